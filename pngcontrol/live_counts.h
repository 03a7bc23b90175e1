// Counts of the GDI and GDI+ objects this module holds between calls (decoded images, memory
// blocks with their streams, background cache bitmaps). Windows reports no GDI object counts
// under Wine, so tests and the benchmark watch these to see that nothing piles up.
#pragma once

namespace pngcontrol {

struct LiveCounts {
    long decodedImages = 0;
    long memoryBlocks = 0;
    long cacheBitmaps = 0;
};

LiveCounts CurrentLiveCounts();

namespace live {
void AddDecodedImage(int delta);
void AddMemoryBlock(int delta);
void AddCacheBitmap(int delta);
}  // namespace live

}  // namespace pngcontrol
