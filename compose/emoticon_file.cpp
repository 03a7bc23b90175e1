#include "compose/emoticon_file.h"

#include "compose/animation_files.h"
#include "compose/composition.h"

namespace compose {

vorlin::Bytes EncodeEmoticon(const Recipe& recipe, const Look& look, ImageFormat format) {
    if (!IsValidRecipe(recipe) || !IsValidOutputSize(look.size)) return {};
    if (recipe.motion == 0 && !look.outline) return EncodePicture(ComposeRecipe(recipe, look.size), format);
    const Frames frames = ComposeFrames(recipe, look);
    if (frames.empty()) return {};
    if (recipe.motion == 0 || format == ImageFormat::Bmp) return EncodePicture(frames[0].picture, format);
    return format == ImageFormat::Gif ? EncodeAnimatedGif(frames) : EncodeApng(frames);
}

}  // namespace compose
