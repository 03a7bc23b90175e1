// Readers of animated GIF and APNG files that share no code with the program's writers: what a
// viewer would show, frame by frame, for tests to hold against the engine's frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compose/pixels/picture.h"

namespace testing_animation {

struct ShownFrame {
    compose::Picture shown;  // the whole screen after the frame is drawn, 0xAARRGGBB
    int delay = 0;           // hundredths of a second
    int left = 0, top = 0, width = 0, height = 0;  // the rectangle the frame stores
    int disposal = 0;        // GIF: 0–3; APNG: dispose_op 0–2
    int blend = 0;           // APNG: blend_op 0–1
    bool hasTransparency = false;  // GIF: the frame names a transparent index
    int transparentIndex = -1;
};

struct Animation {
    std::string error;       // empty when the file reads
    int width = 0, height = 0;
    int loops = -1;          // NETSCAPE2.0 / acTL count (0 is forever); −1 when absent
    int declaredFrames = 0;  // APNG: acTL's count
    compose::Picture defaultImage;  // APNG: the plain PNG image (IDAT)
    std::vector<ShownFrame> frames;
};

Animation ReadAnimatedGif(const std::vector<std::uint8_t>& file);
Animation ReadApng(const std::vector<std::uint8_t>& file);

}  // namespace testing_animation
