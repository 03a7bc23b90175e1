// The preview's context menu in the real program, opened the four ways a user opens it and read
// inside the program by the spy: its items, their order, which are greyed before and after the
// first preview, the radio choices of the output size and the motion, and the outline's check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/emoticon/motion.h"
#include "tests/window_e2e/clipboard_reading.h"
#include "tests/window_e2e/sharing_session.h"

namespace window_e2e {
namespace {

using testing_support::PumpMessages;

struct ExpectedItem {
    const char* text;
    bool needsEmoticon;  // greyed until the first preview
    bool hasSubmenu;
};

const ExpectedItem kItems[] = {
    {"复制图片\tCtrl+C", true, false}, {"导出透明 PNG…\tCtrl+E", true, false}, {"输出尺寸", false, true},
    {"动作", false, true},              {"配文…\tCtrl+T", true, false},         {"部件…\tCtrl+P", false, false},
    {"放大预览\tF2", true, false},
    {"随机组合\tF5", false, false},    {"复制配方码", true, false},              {"粘贴配方码\tCtrl+V", false, false},
    {"加入专辑\tCtrl+D", true, false}, {"表情专辑…\tCtrl+L", false, false},
};
const char* const kSizes[] = {"24 px", "48 px", "96 px", "120 px", "240 px", "512 px"};
const char* const kMotions[] = {"静止", "眨眼", "点头", "摇头", "跳跳", "发抖", "心跳", "挥手"};
constexpr char kOutlineItem[] = "白色描边";
// Keyboard steps within the size submenu skip its separator: the outline comes right after the sizes.
constexpr int kOutlineStep = 6;

const MenuOpener kOpeners[] = {MenuOpener::RightClickOnGroup, MenuOpener::RightClickOnPicture,
                               MenuOpener::ShiftF10, MenuOpener::MenuKey};

std::vector<MenuEntry> TopItems(const OpenedMenu& menu) {
    std::vector<MenuEntry> items;
    for (const MenuEntry& entry : menu.items) {
        if (entry.depth == 0 && !entry.separator) items.push_back(entry);
    }
    return items;
}

// The items of the submenu of the top-level item whose text is `parent`, separators included.
std::vector<MenuEntry> SubmenuItems(const OpenedMenu& menu, const std::string& parent) {
    std::vector<MenuEntry> items;
    bool inside = false;
    for (const MenuEntry& entry : menu.items) {
        if (entry.depth == 0) {
            inside = entry.text == parent;
        } else if (inside && entry.depth == 1) {
            items.push_back(entry);
        }
    }
    return items;
}

// The radio items of a submenu against their texts: one of them checked, drawn as a dot.
void ExpectRadioChoice(const std::vector<MenuEntry>& items, const char* const* texts, std::size_t count,
                       const std::string& checked) {
    ASSERT_GE(items.size(), count);
    for (std::size_t at = 0; at < count; ++at) {
        SCOPED_TRACE(texts[at]);
        EXPECT_EQ(items[at].text, texts[at]);
        EXPECT_FALSE(items[at].greyed);
        EXPECT_EQ(items[at].checked, checked == texts[at]);
        // A radio item: its check is drawn as a dot (the others carry no mark at all).
        if (items[at].checked) {
            EXPECT_TRUE(items[at].radio);
        }
    }
}

// What the menu's settings are: the output size, the outline and the motion.
struct Settings {
    const char* size;
    bool outline;
    const char* motion;
};
constexpr Settings kAtStart{"120 px", false, "静止"};

// The items, their order and states; the checked size, outline and motion.
void ExpectMenu(const OpenedMenu& menu, bool emoticonShown, const Settings& settings) {
    const std::vector<MenuEntry> items = TopItems(menu);
    ASSERT_EQ(items.size(), std::size(kItems));
    for (std::size_t at = 0; at < items.size(); ++at) {
        SCOPED_TRACE(kItems[at].text);
        EXPECT_EQ(items[at].text, kItems[at].text);
        EXPECT_EQ(items[at].greyed, kItems[at].needsEmoticon && !emoticonShown);
        EXPECT_EQ(items[at].hasSubmenu, kItems[at].hasSubmenu);
    }
    // No separator at either end, none doubled.
    ASSERT_FALSE(menu.items.empty());
    EXPECT_FALSE(menu.items.front().separator);
    EXPECT_FALSE(menu.items.back().separator);
    for (std::size_t at = 1; at < menu.items.size(); ++at) {
        EXPECT_FALSE(menu.items[at].separator && menu.items[at - 1].separator) << "at " << at;
    }

    const std::vector<MenuEntry> sizes = SubmenuItems(menu, "输出尺寸");
    ASSERT_EQ(sizes.size(), std::size(kSizes) + 2) << "the sizes, a separator and the outline";
    ExpectRadioChoice(sizes, kSizes, std::size(kSizes), settings.size);
    EXPECT_TRUE(sizes[std::size(kSizes)].separator);
    const MenuEntry& outline = sizes.back();
    EXPECT_EQ(outline.text, kOutlineItem);
    EXPECT_FALSE(outline.greyed);
    EXPECT_EQ(outline.checked, settings.outline);
    EXPECT_FALSE(outline.radio) << "a check item, not one of the sizes";

    const std::vector<MenuEntry> motions = SubmenuItems(menu, "动作");
    ASSERT_EQ(motions.size(), std::size(kMotions));
    ExpectRadioChoice(motions, kMotions, std::size(kMotions), settings.motion);
    for (int motion = 0; motion < compose::kMotionCount; ++motion) EXPECT_EQ(motions[motion].text, compose::MotionName(motion));
}

class ContextMenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session_.Ready()) << session_.Problem(); }

    void ExpectEveryOpenerShows(bool emoticonShown, const Settings& settings) {
        for (MenuOpener opener : kOpeners) {
            SCOPED_TRACE(NameOf(opener));
            OpenedMenu menu;
            ASSERT_TRUE(session_.OpenMenu(opener, &menu)) << "no menu opened";
            session_.CloseMenu();
            ExpectMenu(menu, emoticonShown, settings);
        }
    }

    void ExpectSettings(const Settings& settings) {
        OpenedMenu menu;
        ASSERT_TRUE(session_.OpenMenu(MenuOpener::RightClickOnGroup, &menu));
        session_.CloseMenu();
        ExpectMenu(menu, true, settings);
    }

    SharingSession session_;
};

TEST_F(ContextMenuTest, ItemsAreGreyedUntilTheFirstPreviewThenAllWork) {
    ExpectEveryOpenerShows(false, kAtStart);

    // Their keys do nothing yet: no clipboard change, no dialog, no zoom window.
    const DWORD clipboard = GetClipboardSequenceNumber();
    for (const std::vector<WORD>& keys : {std::vector<WORD>{VK_CONTROL, 'C'}, std::vector<WORD>{VK_CONTROL, 'E'},
                                          std::vector<WORD>{VK_F2}}) {
        session_.Keys(keys);
    }
    PumpMessages(700);
    EXPECT_EQ(GetClipboardSequenceNumber(), clipboard);
    EXPECT_TRUE(session_.Program().VisibleBoxes().empty());
    EXPECT_EQ(session_.ZoomWindow(), nullptr);

    ASSERT_TRUE(session_.ShowRecipe(compose::Recipe{7, 3, 12}));
    ExpectEveryOpenerShows(true, kAtStart);
}

TEST_F(ContextMenuTest, OutputSizeIsOneRadioChoiceKeptForTheSession) {
    ASSERT_TRUE(session_.ShowRecipe(compose::Recipe{1, 0, 2}));
    OpenedMenu menu;
    ASSERT_TRUE(session_.OpenMenu(MenuOpener::ShiftF10, &menu));
    session_.CloseMenu();
    const int sizeMenu = SharingSession::PositionOf(menu, "输出尺寸");
    ASSERT_GE(sizeMenu, 0);
    for (int choice : {1, 5, 0, 3}) {
        SCOPED_TRACE(kSizes[choice]);
        ASSERT_TRUE(session_.ChooseFromMenu(sizeMenu, choice));
        ASSERT_TRUE(session_.OpenMenu(MenuOpener::RightClickOnGroup, &menu));
        session_.CloseMenu();
        ExpectMenu(menu, true, Settings{kSizes[choice], false, "静止"});
    }
}

TEST_F(ContextMenuTest, MotionIsOneRadioChoiceKeptForLaterPreviews) {
    ASSERT_TRUE(session_.ShowRecipe(compose::Recipe{1, 0, 2}));
    const int motionMenu = session_.MenuPosition("动作");
    ASSERT_GE(motionMenu, 0);
    const compose::Recipe later[] = {{7, 3, 12}, {29, 10, 22}, {0, 0, 0}};
    int round = 0;
    for (int choice : {1, 7, 3, 0}) {
        SCOPED_TRACE(kMotions[choice]);
        ASSERT_TRUE(session_.ChooseFromMenu(motionMenu, choice));
        ExpectSettings(Settings{"120 px", false, kMotions[choice]});
        // Another emoticon previewed: the motion stays chosen.
        ASSERT_TRUE(session_.ShowRecipe(later[round++ % std::size(later)]));
        ExpectSettings(Settings{"120 px", false, kMotions[choice]});
    }
}

TEST_F(ContextMenuTest, WhiteOutlineIsACheckItemBesideTheSizes) {
    ASSERT_TRUE(session_.ShowRecipe(compose::Recipe{1, 0, 2}));
    const int sizeMenu = session_.MenuPosition("输出尺寸");
    ASSERT_GE(sizeMenu, 0);
    ASSERT_TRUE(session_.ChooseFromMenu(sizeMenu, kOutlineStep));
    ExpectSettings(Settings{"120 px", true, "静止"});
    ASSERT_TRUE(session_.ChooseFromMenu(sizeMenu, 4));  // 240 px leaves the outline on
    ASSERT_TRUE(session_.ShowRecipe(compose::Recipe{7, 3, 12}));
    ExpectSettings(Settings{"240 px", true, "静止"});
    ASSERT_TRUE(session_.ChooseFromMenu(sizeMenu, kOutlineStep));
    ExpectSettings(Settings{"240 px", false, "静止"});
}

}  // namespace
}  // namespace window_e2e
