/*
 * Turns a recipe and a look into the bytes of a file. All three public entry points share one
 * private Encode. Each hands it a timing of its own and, when wanted, a place for the first frame.
 * A still recipe with no outline and no caption takes the single-picture path. Everything else
 * goes through ComposeFrames, and only a moving recipe in a format other than BMP becomes an
 * animation.
 */
#include "compose/emoticon/emoticon_file.h"

#include <utility>

#include "compose/codecs/animation_files.h"
#include "compose/emoticon/composition.h"

namespace compose {

namespace {

// The file, its timing, and the first frame when `firstFrame` is given.
vorlin::Bytes Encode(const Recipe& recipe, const Look& look, ImageFormat format, EmoticonTiming& timing,
                     Picture* firstFrame) {
    // Reset first, so every early return reports zero frames and zero hundredths.
    timing = EmoticonTiming{};
    if (!IsValidRecipe(recipe) || !IsValidOutputSize(look.size)) return {};
    vorlin::Bytes file;
    if (recipe.motion == 0 && !look.outline && !ShowsCaption(recipe, look)) {
        Picture still = ComposeRecipe(recipe, look.size);
        file = EncodePicture(still, format);
        if (firstFrame != nullptr) *firstFrame = std::move(still);
    } else {
        Frames frames = ComposeFrames(recipe, look);
        if (frames.empty()) return {};
        // A still with an outline or caption, or any BMP, writes only the first frame; its timing
        // then gets one frame below.
        if (recipe.motion == 0 || format == ImageFormat::Bmp) {
            file = EncodePicture(frames[0].picture, format);
        } else {
            file = format == ImageFormat::Gif ? EncodeAnimatedGif(frames) : EncodeApng(frames);
            timing.frames = static_cast<int>(frames.size());
            // A 16-frame loop at delay 7 sums to 112 hundredths.
            for (const Frame& frame : frames) timing.hundredths += frame.delay;
        }
        // Moved only after encoding, since the encoders read the frames.
        if (firstFrame != nullptr) *firstFrame = std::move(frames[0].picture);
    }
    // A single-picture file counts as one frame lasting 0; an empty file keeps 0 frames.
    if (!file.empty() && timing.frames == 0) timing.frames = 1;
    return file;
}

}  // namespace

vorlin::Bytes EncodeEmoticon(const Recipe& recipe, const Look& look, ImageFormat format, EmoticonTiming& timing) {
    return Encode(recipe, look, format, timing, nullptr);
}

vorlin::Bytes EncodeEmoticon(const Recipe& recipe, const Look& look, ImageFormat format) {
    EmoticonTiming timing;
    return Encode(recipe, look, format, timing, nullptr);
}

EmoticonFile EncodeEmoticonWithFirstFrame(const Recipe& recipe, const Look& look, ImageFormat format) {
    EmoticonFile made;
    EmoticonTiming timing;
    made.bytes = Encode(recipe, look, format, timing, &made.firstFrame);
    return made;
}

}  // namespace compose
