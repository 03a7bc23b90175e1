/*
 * Turns a recipe and a look into the bytes of one image file: either a single composed picture or
 * an animated loop. The loop's frame count and total delay come back through the timing argument.
 * An invalid recipe or size gives empty bytes and zero timing.
 */
#include "compose/emoticon_file.h"

#include "compose/animation_files.h"
#include "compose/composition.h"

namespace compose {

vorlin::Bytes EncodeEmoticon(const Recipe& recipe, const Look& look, ImageFormat format, EmoticonTiming& timing) {
    // Reset first, so every early return reports no frames.
    timing = EmoticonTiming{};
    if (!IsValidRecipe(recipe) || !IsValidOutputSize(look.size)) return {};
    vorlin::Bytes file;
    if (recipe.motion == 0 && !look.outline) {
        file = EncodePicture(ComposeRecipe(recipe, look.size), format);
    } else {
        const Frames frames = ComposeFrames(recipe, look);
        if (frames.empty()) return {};
        // A still but outlined recipe, and BMP, which holds one picture, both keep only the first
        // frame, which is the still.
        if (recipe.motion == 0 || format == ImageFormat::Bmp) {
            file = EncodePicture(frames[0].picture, format);
        } else {
            file = format == ImageFormat::Gif ? EncodeAnimatedGif(frames) : EncodeApng(frames);
            timing.frames = static_cast<int>(frames.size());
            for (const Frame& frame : frames) timing.hundredths += frame.delay;
        }
    }
    // A single picture counts as one frame with no delay.
    if (!file.empty() && timing.frames == 0) timing.frames = 1;
    return file;
}

// For callers that need only the bytes; the timing is dropped.
vorlin::Bytes EncodeEmoticon(const Recipe& recipe, const Look& look, ImageFormat format) {
    EmoticonTiming timing;
    return EncodeEmoticon(recipe, look, format, timing);
}

}  // namespace compose
