/*
 * Each caption style is matched with its name, its number as text and its colours through one
 * table, which every lookup walks in order. The name and colour lookups fall back to the first
 * entry, DarkOnWhite, for a value the table lacks, while the lookup by text gives nothing.
 */
#include "compose/captions/caption_style.h"

namespace compose {
namespace {

struct StyleEntry {
    CaptionStyle style;
    const char* name;
    const char* number;
    CaptionColours colours;
};

// Near-black rather than black: pure black letters on a dark chat background read as a hole.
constexpr StyleEntry kStyles[kCaptionStyleCount] = {
    {CaptionStyle::DarkOnWhite, "黑字白边", "1", {0xFF1E1E1E, 0xFFFFFFFF}},
    {CaptionStyle::WhiteOnDark, "白字黑边", "2", {0xFFFFFFFF, 0xFF1E1E1E}},
    {CaptionStyle::RedOnWhite, "红字白边", "3", {0xFFE0201C, 0xFFFFFFFF}},
};

const StyleEntry& EntryOf(CaptionStyle style) {
    for (const StyleEntry& entry : kStyles) {
        if (entry.style == style) return entry;
    }
    // A style value outside the table, such as one cast from 4, reads as the first style.
    return kStyles[0];
}

}  // namespace

const char* CaptionStyleName(CaptionStyle style) {
    return EntryOf(style).name;
}

std::optional<CaptionStyle> CaptionStyleNamed(std::string_view text) {
    for (const StyleEntry& entry : kStyles) {
        if (text == entry.name || text == entry.number) return entry.style;
    }
    return std::nullopt;
}

CaptionColours ColoursOf(CaptionStyle style) {
    return EntryOf(style).colours;
}

}  // namespace compose
