#include "albumwindow/album_list.h"

#include <cstdint>
#include <string>
#include <vector>

#include "compose/emoticon/composition.h"
#include "compose/emoticon/motion.h"
#include "compose/parts/own_parts.h"
#include "forms/tool_window.h"

namespace albumwindow {
namespace {

constexpr int kMargin = 3;
constexpr int kTextGap = 8;

const compose::Picture& ThumbnailOf(AlbumWindowState& state, const compose::Recipe& recipe) {
    // A moving entry shows its still picture, which is also its first frame; words are not drawn
    // that small, so entries that differ only in them share one picture.
    compose::Recipe still = recipe;
    still.motion = 0;
    still.caption.clear();
    const std::string code = compose::RecipeCode(still);
    auto found = state.thumbnails.find(code);
    if (found != state.thumbnails.end()) return found->second;
    return state.thumbnails.emplace(code, compose::ComposeRecipe(still, kThumbnailSize)).first->second;
}

// The picture over white, as the 32-bit rows SetDIBitsToDevice takes.
std::vector<std::uint32_t> OverWhite(const compose::Picture& picture) {
    std::vector<std::uint32_t> rows(picture.pixels.size());
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const std::uint32_t pixel = picture.pixels[at];
        const std::uint32_t alpha = pixel >> 24;
        std::uint32_t blended = 0;
        for (int shift = 0; shift <= 16; shift += 8) {
            const std::uint32_t channel = (pixel >> shift) & 0xFF;
            blended |= ((channel * alpha + 255 * (255 - alpha) + 127) / 255) << shift;
        }
        rows[at] = blended;
    }
    return rows;
}

void DrawThumbnail(HDC dc, int left, int top, const compose::Picture& picture) {
    RECT square = {left, top, left + kThumbnailSize, top + kThumbnailSize};
    if (picture.empty() || picture.width != kThumbnailSize || picture.height != kThumbnailSize) {
        FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        return;
    }
    const std::vector<std::uint32_t> rows = OverWhite(picture);
    forms::PaintPixels(dc, left, top, kThumbnailSize, kThumbnailSize, rows.data());
}

// The code without its caption, which has a line of its own: a caption of 16 characters after
// the code and the motion would not fit the list's width.
std::string CodeLine(const compose::Recipe& recipe) {
    compose::Recipe wordless = recipe;
    wordless.caption.clear();
    std::string line = compose::RecipeCode(wordless);
    if (recipe.motion != 0) line += std::string("  动作 ") + compose::MotionName(recipe.motion);
    const std::string missing = compose::RecipeMissingPart(recipe);
    if (!missing.empty()) line += "（缺少自制部件 " + missing + "）";
    return line;
}

std::string PartsLine(const compose::Recipe& recipe) {
    return "眼睛 " + compose::PartDisplayName(compose::Layer::Eyes, recipe.eyes) + " · 手势 " +
           compose::PartDisplayName(compose::Layer::Gesture, recipe.gesture) + " · 脸型 " +
           compose::PartDisplayName(compose::Layer::Face, recipe.face);
}

// Two lines beside the picture, the code and the parts; a captioned entry's words go between them.
void DrawTexts(HDC dc, RECT area, const compose::Recipe& recipe) {
    std::vector<std::string> lines = {CodeLine(recipe), PartsLine(recipe)};
    if (!recipe.caption.empty()) lines.insert(lines.begin() + 1, "配文 " + recipe.caption);
    const int count = static_cast<int>(lines.size());
    const int height = area.bottom - area.top;
    for (int i = 0; i < count; ++i) {
        RECT line = {area.left, area.top + height * i / count, area.right, area.top + height * (i + 1) / count};
        // The first line sits on the middle, the last hangs from it, a middle one is centred.
        const UINT place = i == 0 ? DT_BOTTOM : (i == count - 1 ? DT_TOP : DT_VCENTER);
        DrawTextA(dc, lines[static_cast<std::size_t>(i)].c_str(), -1, &line,
                  DT_LEFT | place | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

}  // namespace

void FillEntryList(HWND list, const compose::Album& album) {
    SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const compose::Recipe& recipe : album.entries) {
        const std::string code = compose::RecipeCode(recipe);
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(code.c_str()));
    }
    SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void MeasureEntry(MEASUREITEMSTRUCT& measure) { measure.itemHeight = kEntryHeight; }

void DrawEntry(AlbumWindowState& state, const DRAWITEMSTRUCT& draw) {
    HDC dc = draw.hDC;
    RECT line = draw.rcItem;
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &line, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    const std::vector<compose::Recipe>* entries = state.keeper ? &state.keeper->album.entries : nullptr;
    if (entries != nullptr && draw.itemID != static_cast<UINT>(-1) && draw.itemID < entries->size()) {
        const compose::Recipe& recipe = (*entries)[draw.itemID];
        DrawThumbnail(dc, line.left + kMargin, line.top + kMargin, ThumbnailOf(state, recipe));
        RECT texts = {line.left + kMargin + kThumbnailSize + kTextGap, line.top + kMargin, line.right - kMargin,
                      line.bottom - kMargin};
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColour = SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawTexts(dc, texts, recipe);
        SetTextColor(dc, oldColour);
        SetBkMode(dc, oldMode);
    }
    if (draw.itemState & ODS_FOCUS) DrawFocusRect(dc, &line);
}

int SelectedEntry(HWND list) {
    const LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
    return index == LB_ERR ? -1 : static_cast<int>(index);
}

}  // namespace albumwindow
