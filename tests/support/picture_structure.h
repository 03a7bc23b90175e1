// What a PNG or GIF file says about itself, read block by block by the tests' own reader (no
// pixels; GDI+ decodes those): size, colour type, animation, frames, delays, loops, transparency.
#pragma once

#include <string>
#include <vector>

#include "core/bytes.h"

namespace album_test {

struct GifFrameInfo {
    int delay = 0;        // hundredths of a second, from the frame's graphic control extension
    int disposal = 0;
    bool transparent = false;
};

struct PictureStructure {
    std::string problem;  // why the file is not a well-formed PNG or GIF; empty when it is
    char format = '?';    // 'P' PNG, 'G' GIF
    int width = 0, height = 0;
    // PNG
    int colourType = -1;
    bool hasTransparencyChunk = false;
    bool animated = false;  // an acTL chunk
    // GIF
    int globalColours = 0;
    int loopCount = -1;  // from the NETSCAPE2.0 block; -1 without one
    std::vector<GifFrameInfo> frames;
};

PictureStructure ReadPictureStructure(vorlin::ByteView file);

}  // namespace album_test
