// The three looks of a caption: the colour of the letters and of the stroke round them. A style is
// a look choice, like the size and the outline, and is not part of the recipe's code.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace compose {

enum class CaptionStyle {
    DarkOnWhite = 1,  // "黑字白边": dark letters, white stroke (the default)
    WhiteOnDark = 2,  // "白字黑边"
    RedOnWhite = 3,   // "红字白边"
};

constexpr int kCaptionStyleCount = 3;

// "黑字白边", "白字黑边" or "红字白边".
const char* CaptionStyleName(CaptionStyle style);

// A style by its name or its number "1"–"3"; nothing for anything else.
std::optional<CaptionStyle> CaptionStyleNamed(std::string_view text);

// Opaque colours 0xFFRRGGBB.
struct CaptionColours {
    std::uint32_t letters;
    std::uint32_t stroke;
};
CaptionColours ColoursOf(CaptionStyle style);

}  // namespace compose
