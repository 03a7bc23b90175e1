/*
 * Makes and paints the caption window's preview. LivePicture copies the recipe, puts the typed
 * words in as its caption and asks zoom::StillOverCheckerboard for the still at kLivePictureSize;
 * DrawLivePicture paints such a buffer into the owner-drawn control.
 */
#include "captionwindow/live_picture.h"

#include "captionwindow/caption_window.h"
#include "compose/emoticon/frames.h"
#include "forms/tool_window.h"
#include "zoom/checkerboard.h"

namespace captionwindow {

std::vector<std::uint32_t> LivePicture(const std::optional<compose::Recipe>& recipe, const std::string& caption,
                                       compose::CaptionStyle style, bool outline) {
    // The still picture, which every motion's first frame is, made without the rest of the loop.
    std::optional<compose::Recipe> saying = recipe;
    // Only the copy is changed, so the caller's recipe keeps its own caption.
    if (saying) saying->caption = caption;
    return zoom::StillOverCheckerboard(saying ? &*saying : nullptr,
                                       compose::Look{kLivePictureSize, outline, style});
}

void DrawLivePicture(const DRAWITEMSTRUCT& draw, const std::vector<std::uint32_t>& picture) {
    // Only a full 120 × 120 = 14400-pixel buffer is painted; an empty one, before the first draw,
    // leaves the control untouched.
    if (picture.size() != static_cast<std::size_t>(kLivePictureSize) * kLivePictureSize) return;
    forms::PaintPixels(draw.hDC, draw.rcItem.left, draw.rcItem.top, kLivePictureSize, kLivePictureSize, picture.data());
}

}  // namespace captionwindow
