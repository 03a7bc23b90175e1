#include "pngcontrol/live_counts.h"

namespace pngcontrol {
namespace {
LiveCounts g_counts;  // GUI thread only, like everything in the module
}

LiveCounts CurrentLiveCounts() { return g_counts; }

namespace live {
void AddDecodedImage(int delta) { g_counts.decodedImages += delta; }
void AddMemoryBlock(int delta) { g_counts.memoryBlocks += delta; }
void AddCacheBitmap(int delta) { g_counts.cacheBitmaps += delta; }
}  // namespace live

}  // namespace pngcontrol
