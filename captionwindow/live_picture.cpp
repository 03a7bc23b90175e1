#include "captionwindow/live_picture.h"

#include "captionwindow/caption_window.h"
#include "compose/emoticon/frames.h"
#include "forms/tool_window.h"
#include "zoom/checkerboard.h"

namespace captionwindow {

std::vector<std::uint32_t> LivePicture(const std::optional<compose::Recipe>& recipe, const std::string& caption,
                                       compose::CaptionStyle style, bool outline) {
    compose::Picture picture;
    if (recipe) {
        // The still picture, which every motion's first frame is, made without the rest of the loop.
        compose::Recipe saying = *recipe;
        saying.caption = caption;
        compose::Look look;
        look.size = kLivePictureSize;
        look.outline = outline;
        look.captionStyle = style;
        picture = compose::ComposeRecipe(saying, look);
    }
    if (picture.width != kLivePictureSize || picture.height != kLivePictureSize) {
        picture.width = picture.height = kLivePictureSize;
        picture.pixels.assign(static_cast<std::size_t>(kLivePictureSize) * kLivePictureSize, 0);
    }
    return zoom::OverCheckerboard(picture);
}

void DrawLivePicture(const DRAWITEMSTRUCT& draw, const std::vector<std::uint32_t>& picture) {
    if (picture.size() != static_cast<std::size_t>(kLivePictureSize) * kLivePictureSize) return;
    forms::PaintPixels(draw.hDC, draw.rcItem.left, draw.rcItem.top, kLivePictureSize, kLivePictureSize, picture.data());
}

}  // namespace captionwindow
