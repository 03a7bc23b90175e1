// The current emoticon's rules that need no running window: which recipe the preview leaves, the
// tooltip's text, the context menu for a state, export names, drag distance and the zoom picture.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "compose/emoticon/composition.h"
#include "compose/emoticon/motion.h"
#include "mainwindow/caption_commands.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/context_menu.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/export_picture.h"
#include "mainwindow/preview_mouse.h"
#include "mainwindow/preview_tooltip.h"
#include "mainwindow/recipe_paste.h"
#include "zoom/checkerboard.h"

namespace {

using mainwindow::ShownParts;

// A recipe exists only when all three layers are at 0 or above. The default ShownParts and {3, -1,
// 4} both give none.
TEST(CurrentEmoticon, NoneBeforeEveryLayerHasBeenShown) {
    EXPECT_FALSE(mainwindow::RecipeOf(ShownParts{}));
    EXPECT_FALSE(mainwindow::RecipeOf(ShownParts{3, -1, 4}));
    const auto recipe = mainwindow::RecipeOf(ShownParts{3, 0, 4});
    ASSERT_TRUE(recipe);
    EXPECT_EQ(*recipe, (compose::Recipe{3, 0, 4}));
}

// Each selection inside its list replaces its layer, and -1 keeps the layer's part. Selections of
// 30, 11 and 23, just past the lists' last entries, leave {1, 2, 3} untouched. For example, {1, 2,
// 3} with -1, 5 and 7 becomes {1, 5, 7}.
TEST(CurrentEmoticon, PreviewTakesEverySelectionThatIsAnEntry) {
    struct Case {
        ShownParts before;
        long long eyes, gesture, face;
        ShownParts after;
    };
    const Case cases[] = {
        {{}, 0, 0, 0, {0, 0, 0}},
        {{1, 2, 3}, 29, 10, 22, {29, 10, 22}},
        {{1, 2, 3}, -1, 5, 7, {1, 5, 7}},     // a list at -1 keeps its layer's part
        {{1, 2, 3}, 4, -1, -1, {4, 2, 3}},
        {{1, 2, 3}, 30, 11, 23, {1, 2, 3}},   // beyond the lists: nothing changes
        {{}, -1, 0, 0, {-1, 0, 0}},           // never shown eyes stay unknown
    };
    for (const Case& c : cases) {
        const ShownParts after = mainwindow::AfterPreview(c.before, c.eyes, c.gesture, c.face);
        EXPECT_EQ(after.eyes, c.after.eyes);
        EXPECT_EQ(after.gesture, c.after.gesture);
        EXPECT_EQ(after.face, c.after.face);
    }
}

// The text is the code with two-digit parts, two spaces, then the part names joined by " · ". Eyes
// 30 lies outside the list, so the text is empty.
TEST(PreviewToolTip, CodeThenTheNamesOfTheParts) {
    EXPECT_EQ(mainwindow::PreviewToolTipText({0, 0, 0}), "E00-G00-F00  眼睛：惊讶 · 手势：不使用 · 脸型：惊讶");
    EXPECT_EQ(mainwindow::PreviewToolTipText({29, 1, 22}).rfind("E29-G01-F22  眼睛：吓 · 手势：", 0), 0u);
    EXPECT_EQ(mainwindow::PreviewToolTipText({30, 0, 0}), "");
}

// A motion adds "-Mxx" to the code and a "动作：" name. The loop checks every motion from 1 against
// RecipeCode and MotionName, since motion 0 adds nothing. Motion 8 is invalid and gives an empty
// text.
TEST(PreviewToolTip, AMovingEmoticonAddsItsMotion) {
    EXPECT_EQ(mainwindow::PreviewToolTipText({7, 3, 12, 1}),
              "E07-G03-F12-M01  眼睛：睡觉 · 手势：疑问 · 脸型：白眼 · 动作：眨眼");
    for (int motion = 1; motion < compose::kMotionCount; ++motion) {
        const std::string text = mainwindow::PreviewToolTipText({0, 0, 0, motion});
        EXPECT_EQ(text, compose::RecipeCode({0, 0, 0, motion}) + "  眼睛：惊讶 · 手势：不使用 · 脸型：惊讶 · 动作：" +
                            compose::MotionName(motion));
    }
    EXPECT_EQ(mainwindow::PreviewToolTipText({0, 0, 0, 8}), "");
}

// The menu as the user reads it: text, grey and check state of every item, submenu included.
struct SeenItem {
    std::string text;  // "-" for a separator
    UINT id;
    bool greyed;
    bool checked;
};

// Flattens the menu in display order. Each item of a submenu follows its parent with "> "
// prefixed, so a separator inside a submenu reads "> -". Top-level separators keep no id or state.
// The buffer takes up to 127 characters of text.
std::vector<SeenItem> ReadMenu(HMENU menu) {
    std::vector<SeenItem> items;
    for (int index = 0; index < GetMenuItemCount(menu); ++index) {
        char text[128] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU;
        info.dwTypeData = text;
        info.cch = sizeof(text);
        GetMenuItemInfoA(menu, static_cast<UINT>(index), TRUE, &info);
        if (info.fType & MFT_SEPARATOR) {
            items.push_back({"-", 0, false, false});
            continue;
        }
        items.push_back({text, info.wID, (info.fState & MFS_GRAYED) != 0, (info.fState & MFS_CHECKED) != 0});
        if (info.hSubMenu != nullptr) {
            for (const SeenItem& sub : ReadMenu(info.hSubMenu)) items.push_back({"> " + sub.text, sub.id, sub.greyed, sub.checked});
        }
    }
    return items;
}

// With no emoticon, only the items that need one are greyed. The defaults check 120 px and 静止. An
// expected id of 0 marks a submenu header or separator whose id is not compared.
TEST(ContextMenu, ItemsInOrderGreyedWhileThereIsNoEmoticon) {
    mainwindow::EmoticonState state;
    HMENU built = mainwindow::BuildContextMenu(state);
    const std::vector<SeenItem> items = ReadMenu(built);
    DestroyMenu(built);
    const std::vector<SeenItem> expected = {
        {"复制图片\tCtrl+C", mainwindow::kCopyPicture, true, false},
        {"导出透明 PNG…\tCtrl+E", mainwindow::kExportPicture, true, false},
        {"输出尺寸", 0, false, false},
        {"> 24 px", mainwindow::kFirstOutputSize + 0, false, false},
        {"> 48 px", mainwindow::kFirstOutputSize + 1, false, false},
        {"> 96 px", mainwindow::kFirstOutputSize + 2, false, false},
        {"> 120 px", mainwindow::kFirstOutputSize + 3, false, true},
        {"> 240 px", mainwindow::kFirstOutputSize + 4, false, false},
        {"> 512 px", mainwindow::kFirstOutputSize + 5, false, false},
        {"> -", 0, false, false},
        {"> 白色描边", mainwindow::kWhiteOutline, false, false},
        {"动作", 0, false, false},
        {"> 静止", mainwindow::kFirstMotion + 0, false, true},
        {"> 眨眼", mainwindow::kFirstMotion + 1, false, false},
        {"> 点头", mainwindow::kFirstMotion + 2, false, false},
        {"> 摇头", mainwindow::kFirstMotion + 3, false, false},
        {"> 跳跳", mainwindow::kFirstMotion + 4, false, false},
        {"> 发抖", mainwindow::kFirstMotion + 5, false, false},
        {"> 心跳", mainwindow::kFirstMotion + 6, false, false},
        {"> 挥手", mainwindow::kFirstMotion + 7, false, false},
        {"配文…\tCtrl+T", mainwindow::kCaptionWindow, true, false},
        {"部件…\tCtrl+P", mainwindow::kPartsWindow, false, false},
        {"-", 0, false, false},
        {"放大预览\tF2", mainwindow::kZoomWindow, true, false},
        {"随机组合\tF5", mainwindow::kRandomRecipe, false, false},
        {"-", 0, false, false},
        {"复制配方码", mainwindow::kCopyRecipeCode, true, false},
        {"粘贴配方码\tCtrl+V", mainwindow::kPasteRecipeCode, false, false},
        {"-", 0, false, false},
        {"加入专辑\tCtrl+D", mainwindow::kAddToAlbum, true, false},
        {"表情专辑…\tCtrl+L", mainwindow::kAlbumWindow, false, false},
    };
    // The sizes are asserted first so the loop can index both vectors.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        SCOPED_TRACE(expected[index].text);
        EXPECT_EQ(items[index].text, expected[index].text);
        if (expected[index].id != 0) {
            EXPECT_EQ(items[index].id, expected[index].id);
        }
        EXPECT_EQ(items[index].greyed, expected[index].greyed);
        EXPECT_EQ(items[index].checked, expected[index].checked);
    }
}

// With parts shown, nothing is greyed. Among the checked items, only the size commands have a
// nonzero OutputSizeOfCommand, so exactly one of them must be checked: the one for 512.
TEST(ContextMenu, EverythingEnabledOnceThereIsAnEmoticonAndTheSizeIsChecked) {
    mainwindow::EmoticonState state;
    state.shown = {7, 3, 12};
    state.outputSize = 512;
    HMENU built = mainwindow::BuildContextMenu(state);
    const std::vector<SeenItem> items = ReadMenu(built);
    DestroyMenu(built);
    int checkedSizes = 0;
    for (const SeenItem& item : items) {
        EXPECT_FALSE(item.greyed) << item.text;
        if (item.checked && mainwindow::OutputSizeOfCommand(static_cast<int>(item.id)) != 0) {
            ++checkedSizes;
            EXPECT_EQ(item.text, "> 512 px");
            EXPECT_EQ(item.id, static_cast<UINT>(mainwindow::CommandOfOutputSize(512)));
        }
    }
    EXPECT_EQ(checkedSizes, 1);
}

// The checked items of a menu built for this state, by command.
std::vector<UINT> CheckedCommands(const mainwindow::EmoticonState& state) {
    HMENU built = mainwindow::BuildContextMenu(state);
    const std::vector<SeenItem> items = ReadMenu(built);
    DestroyMenu(built);
    std::vector<UINT> checked;
    for (const SeenItem& item : items) {
        if (item.checked) checked.push_back(item.id);
    }
    return checked;
}

// The expected order is size, outline, motion, because the outline item sits after the sizes in
// the same submenu and the motions follow in the next submenu.
TEST(ContextMenu, TheChosenMotionAndTheOutlineAreChecked) {
    struct Case {
        int motion;
        bool outline;
        int size;
    };
    const Case cases[] = {{0, false, 120}, {1, false, 24}, {7, true, 240}, {4, true, 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(compose::MotionName(c.motion));
        mainwindow::EmoticonState state;
        state.shown = {1, 2, 3};
        state.motion = c.motion;
        state.outline = c.outline;
        state.outputSize = c.size;
        std::vector<UINT> expected = {static_cast<UINT>(mainwindow::CommandOfOutputSize(c.size))};
        if (c.outline) expected.push_back(mainwindow::kWhiteOutline);
        expected.push_back(static_cast<UINT>(mainwindow::CommandOfMotion(c.motion)));
        EXPECT_EQ(CheckedCommands(state), expected);
    }
}

// Motion commands and motions map to each other both ways, and no motion command reads as an
// output size. Commands just outside the motion range, and the outline command, give -1. Motions
// outside the range give command 0.
TEST(Motions, CommandsAndMotionsMatchBothWays) {
    for (int motion = 0; motion < compose::kMotionCount; ++motion) {
        EXPECT_EQ(mainwindow::MotionOfCommand(mainwindow::CommandOfMotion(motion)), motion);
        EXPECT_EQ(mainwindow::OutputSizeOfCommand(mainwindow::CommandOfMotion(motion)), 0);
    }
    EXPECT_EQ(mainwindow::MotionOfCommand(mainwindow::kFirstMotion - 1), -1);
    EXPECT_EQ(mainwindow::MotionOfCommand(mainwindow::kFirstMotion + compose::kMotionCount), -1);
    EXPECT_EQ(mainwindow::MotionOfCommand(mainwindow::kWhiteOutline), -1);
    EXPECT_EQ(mainwindow::OutputSizeOfCommand(mainwindow::kWhiteOutline), 0);
    EXPECT_EQ(mainwindow::CommandOfMotion(compose::kMotionCount), 0);
    EXPECT_EQ(mainwindow::CommandOfMotion(-1), 0);
}

// Current is empty until parts are shown, and the chosen motion becomes the recipe's fourth field.
TEST(CurrentEmoticon, PlaysTheChosenMotion) {
    mainwindow::EmoticonState state;
    state.motion = 3;
    EXPECT_FALSE(state.Current());
    state.shown = {7, 3, 12};
    ASSERT_TRUE(state.Current());
    EXPECT_EQ(*state.Current(), (compose::Recipe{7, 3, 12, 3}));
    EXPECT_EQ(compose::RecipeCode(*state.Current()), "E07-G03-F12-M03");
}

// The caption follows the code after a space, and the tooltip adds "配文：". With motion 0 the code
// has no "-M" part. Clearing the caption drops it from the code.
TEST(CurrentEmoticon, SaysTheKeptCaptionInItsCodeAndTooltip) {
    mainwindow::EmoticonState state;
    state.caption = "好的";
    EXPECT_FALSE(state.Current());
    state.shown = {7, 3, 12};
    state.motion = 1;
    ASSERT_TRUE(state.Current());
    EXPECT_EQ(*state.Current(), (compose::Recipe{7, 3, 12, 1, "好的"}));
    EXPECT_EQ(compose::RecipeCode(*state.Current()), "E07-G03-F12-M01 好的");
    EXPECT_EQ(mainwindow::PreviewToolTipText(*state.Current()),
              "E07-G03-F12-M01 好的  眼睛：睡觉 · 手势：疑问 · 脸型：白眼 · 动作：眨眼 · 配文：好的");
    EXPECT_EQ(mainwindow::PreviewToolTipText({7, 3, 12, 0, "我太难了"}),
              "E07-G03-F12 我太难了  眼睛：睡觉 · 手势：疑问 · 脸型：白眼 · 配文：我太难了");
    state.caption.clear();
    EXPECT_EQ(compose::RecipeCode(*state.Current()), "E07-G03-F12-M01");
}

// At 24 and 48 px the caption is left off, and from 96 px up it stays. CaptionLeftOff returns what
// was dropped, which is empty when the caption is kept or there is none.
TEST(CurrentEmoticon, LeavesWithoutItsCaptionOnlyBelowTheSizeCaptionsNeed) {
    const compose::Recipe captioned{7, 3, 12, 2, "好的"};
    struct Case {
        int size;
        bool keepsCaption;
    };
    for (const Case& c : {Case{24, false}, Case{48, false}, Case{96, true}, Case{120, true}, Case{512, true}}) {
        SCOPED_TRACE(c.size);
        const compose::Recipe leaving = mainwindow::AsItLeaves(captioned, c.size);
        EXPECT_EQ(leaving, (compose::Recipe{7, 3, 12, 2, c.keepsCaption ? "好的" : ""}));
        EXPECT_EQ(mainwindow::CaptionLeftOff(captioned, c.size), c.keepsCaption ? "" : "好的");
        EXPECT_EQ(mainwindow::CaptionLeftOff({7, 3, 12, 2}, c.size), "") << "nothing to leave off";
    }
}

// Every listed size round-trips through its command. Commands just outside the size range, and the
// size 100, which is not listed, map to 0.
TEST(OutputSizes, CommandsAndSizesMatchBothWays) {
    for (int size : mainwindow::kOutputSizes) EXPECT_EQ(mainwindow::OutputSizeOfCommand(mainwindow::CommandOfOutputSize(size)), size);
    EXPECT_EQ(mainwindow::OutputSizeOfCommand(mainwindow::kFirstOutputSize - 1), 0);
    EXPECT_EQ(mainwindow::OutputSizeOfCommand(mainwindow::kFirstOutputSize + mainwindow::kOutputSizeCount), 0);
    EXPECT_EQ(mainwindow::CommandOfOutputSize(100), 0);
    for (int size : mainwindow::kOutputSizes) EXPECT_TRUE(compose::IsValidOutputSize(size)) << size;
}

// An offset that points at the end of the path, or 0, means the name has no extension. In that
// case the filter picks one: 1 gives png, 2 gives gif, 3 gives bmp, and 9 falls back to png.
// "face." has offset 12, its length, so "bmp" follows the existing dot without doubling it. An
// offset inside the name keeps the name as written.
TEST(ExportName, AnExtensionIsAddedOnlyWhenTheNameHasNone) {
    struct Case {
        const char* path;
        unsigned extensionOffset;
        unsigned filter;
        const char* written;
    };
    const Case cases[] = {
        {"C:\\out\\E01-G02-F03.png", 19, 1, "C:\\out\\E01-G02-F03.png"},
        {"C:\\out\\face", 11, 1, "C:\\out\\face.png"},  // offset at the end: no extension
        {"C:\\out\\face", 0, 2, "C:\\out\\face.gif"},
        {"C:\\out\\face.", 12, 3, "C:\\out\\face.bmp"},
        {"C:\\out\\face.bmp", 12, 1, "C:\\out\\face.bmp"},  // the name's own extension wins
        {"C:\\out\\face.jpg", 12, 2, "C:\\out\\face.jpg"},
        {"C:\\out\\face", 11, 9, "C:\\out\\face.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(mainwindow::PathWithExtension(c.path, c.extensionOffset, c.filter), c.written) << c.path;
}

// The cases show that a move counts only beyond half the width or height from the start point.
// With 4, a step of 2 stays inside and 3 goes beyond. With 10, a step of 5 stays inside.
TEST(DragDistance, BeyondTheCentredRectangleOfTheSystemMetrics) {
    const POINT from = {100, 100};
    EXPECT_FALSE(mainwindow::BeyondDistance(from, {100, 100}, 4, 4));
    EXPECT_FALSE(mainwindow::BeyondDistance(from, {102, 98}, 4, 4));
    EXPECT_TRUE(mainwindow::BeyondDistance(from, {103, 100}, 4, 4));
    EXPECT_TRUE(mainwindow::BeyondDistance(from, {100, 97}, 4, 4));
    EXPECT_FALSE(mainwindow::BeyondDistance(from, {105, 100}, 10, 4));
}

// Spaces, tabs, CR and LF are removed at both ends, and blanks inside the text are kept.
TEST(PastedText, TrimmedOfBlanksAroundIt) {
    EXPECT_EQ(mainwindow::TrimmedText("  E01-G02-F03\r\n"), "E01-G02-F03");
    EXPECT_EQ(mainwindow::TrimmedText("\tE01 G02\t"), "E01 G02");
    EXPECT_EQ(mainwindow::TrimmedText(" \r\n "), "");
    EXPECT_EQ(mainwindow::TrimmedText(""), "");
}

// Over 3000 random recipes, every entry of lists sized 30, 11 and 23 must come up. Validity is
// asserted first, so indexing the arrays stays in bounds.
TEST(RandomRecipe, EveryPartOfEveryListComesUp) {
    bool eyes[30] = {}, gestures[11] = {}, faces[23] = {};
    for (int round = 0; round < 3000; ++round) {
        const compose::Recipe recipe = mainwindow::RandomRecipe();
        ASSERT_TRUE(compose::IsValidRecipe(recipe));
        eyes[recipe.eyes] = gestures[recipe.gesture] = faces[recipe.face] = true;
    }
    for (bool seen : eyes) EXPECT_TRUE(seen);
    for (bool seen : gestures) EXPECT_TRUE(seen);
    for (bool seen : faces) EXPECT_TRUE(seen);
}

// An opaque pixel keeps its RGB, and a transparent pixel shows the checkerboard. Indices 1, 8 and
// 16 show that the squares are 8 pixels wide and start light.
TEST(ZoomPicture, TransparencyShowsTheCheckerboard) {
    compose::Picture picture;
    picture.width = 20;
    picture.height = 1;
    picture.pixels.assign(20, 0x00000000);        // fully transparent
    picture.pixels[0] = 0xFFFF0000;               // opaque red
    picture.pixels[9] = 0x800000FF;               // half blue over a dark square
    const auto shown = zoom::OverCheckerboard(picture);
    ASSERT_EQ(shown.size(), 20u);
    EXPECT_EQ(shown[0], 0xFF0000u);
    EXPECT_EQ(shown[1], zoom::kCheckerLight);
    EXPECT_EQ(shown[8], zoom::kCheckerDark);
    EXPECT_EQ(shown[16], zoom::kCheckerLight);
    const unsigned dark = zoom::kCheckerDark & 0xFF;
    // Alpha 0x80 is 128, so each channel is (source × 128 + dark × 127 + 127) / 255. Red and green
    // have source 0, and blue has source 255.
    EXPECT_EQ(shown[9], ((dark * 127 + 127) / 255) << 16 | ((dark * 127 + 127) / 255) << 8 | ((255 * 128 + dark * 127 + 127) / 255));
}

}  // namespace
