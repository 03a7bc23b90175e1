// One palette for the pictures of an animated GIF, and every pixel's place in it.
#pragma once

#include <cstdint>
#include <vector>

namespace compose {

struct GifPalette {
    std::vector<std::uint32_t> colours;  // 0xRRGGBB; the transparent entry follows them
    int TransparentIndex() const { return static_cast<int>(colours.size()); }
};

// Counts the colours of all the pictures (0xAARRGGBB, straight alpha) as a GIF shows them: pixels
// under half opacity transparent, the others laid over white. Keeps at most `maxColours`: all of
// them when there are no more, else the most frequent (equally frequent ones by value). Then
// writes each picture's palette indices into `indices` (transparent pixels take the entry after
// the colours, others their colour or the nearest kept one). The pictures are read as they are,
// not copied: fresh blocks of a picture's size cost more than the counting.
GifPalette IndexGifPictures(const std::vector<const std::vector<std::uint32_t>*>& pictures, int maxColours,
                            std::vector<std::vector<std::uint8_t>>& indices);

}  // namespace compose
