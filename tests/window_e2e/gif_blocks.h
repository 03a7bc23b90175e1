// A GIF file's block structure, walked by the test's own code: how many frames it holds, how long
// each stays and whether it loops, without decoding a pixel.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace window_e2e {

struct GifBlocks {
    std::string version;      // "GIF89a" or "GIF87a"
    int width = 0, height = 0;  // the logical screen
    int frames = 0;             // image descriptors
    std::vector<int> delays;    // from each frame's Graphic Control Extension, hundredths of a second
    bool loops = false;         // a NETSCAPE2.0 application extension is there
    int loopCount = -1;         // its count, 0 for forever
    std::string problem;        // empty when the file is whole and well formed
};

GifBlocks ReadGifBlocks(const std::vector<std::uint8_t>& file);

}  // namespace window_e2e
