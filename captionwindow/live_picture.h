// The caption window's live picture: the current emoticon's still picture with the typed words,
// as every road out of the program draws it, at 120 px over the zoom window's checkerboard.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compose/captions/caption_style.h"
#include "compose/emoticon/recipe.h"

namespace captionwindow {

// kLivePictureSize² pixels, 0x00RRGGBB, top row first: the recipe's first frame (its still
// picture) with `caption` in that style and with the outline when asked; the bare checkerboard
// without a recipe.
std::vector<std::uint32_t> LivePicture(const std::optional<compose::Recipe>& recipe, const std::string& caption,
                                       compose::CaptionStyle style, bool outline);

// Paints the picture into the owner-drawn picture control.
void DrawLivePicture(const DRAWITEMSTRUCT& draw, const std::vector<std::uint32_t>& picture);

}  // namespace captionwindow
