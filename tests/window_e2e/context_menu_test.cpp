// The preview's context menu in the real program, opened the four ways a user opens it and read
// inside the program by the spy: its items, their order, which are greyed before and after the
// first preview, and the radio choice of the output size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window_e2e/clipboard_reading.h"
#include "tests/window_e2e/sharing_session.h"

namespace window_e2e {
namespace {

using testing_support::PumpMessages;

struct ExpectedItem {
    const char* text;
    bool needsEmoticon;  // greyed until the first preview
};

const ExpectedItem kItems[] = {
    {"复制图片\tCtrl+C", true}, {"导出透明 PNG…\tCtrl+E", true}, {"输出尺寸", false},
    {"放大预览\tF2", true},     {"随机组合\tF5", false},          {"复制配方码", true},
    {"粘贴配方码\tCtrl+V", false}, {"加入专辑\tCtrl+D", true},      {"表情专辑…\tCtrl+L", false},
};
const char* const kSizes[] = {"24 px", "48 px", "96 px", "120 px", "240 px", "512 px"};
constexpr int kSizeMenuPosition = 2;  // among the items that are not separators

const MenuOpener kOpeners[] = {MenuOpener::RightClickOnGroup, MenuOpener::RightClickOnPicture,
                               MenuOpener::ShiftF10, MenuOpener::MenuKey};

std::vector<MenuEntry> TopItems(const OpenedMenu& menu) {
    std::vector<MenuEntry> items;
    for (const MenuEntry& entry : menu.items) {
        if (entry.depth == 0 && !entry.separator) items.push_back(entry);
    }
    return items;
}

std::vector<MenuEntry> SizeItems(const OpenedMenu& menu) {
    std::vector<MenuEntry> items;
    for (const MenuEntry& entry : menu.items) {
        if (entry.depth == 1) items.push_back(entry);
    }
    return items;
}

// The items, their order and states; the checked size.
void ExpectMenu(const OpenedMenu& menu, bool emoticonShown, const char* checkedSize) {
    const std::vector<MenuEntry> items = TopItems(menu);
    ASSERT_EQ(items.size(), std::size(kItems));
    for (std::size_t at = 0; at < items.size(); ++at) {
        SCOPED_TRACE(kItems[at].text);
        EXPECT_EQ(items[at].text, kItems[at].text);
        EXPECT_EQ(items[at].greyed, kItems[at].needsEmoticon && !emoticonShown);
        EXPECT_EQ(items[at].hasSubmenu, static_cast<int>(at) == kSizeMenuPosition);
    }
    // No separator at either end, none doubled.
    ASSERT_FALSE(menu.items.empty());
    EXPECT_FALSE(menu.items.front().separator);
    EXPECT_FALSE(menu.items.back().separator);
    for (std::size_t at = 1; at < menu.items.size(); ++at) {
        EXPECT_FALSE(menu.items[at].separator && menu.items[at - 1].separator) << "at " << at;
    }

    const std::vector<MenuEntry> sizes = SizeItems(menu);
    ASSERT_EQ(sizes.size(), std::size(kSizes));
    for (std::size_t at = 0; at < sizes.size(); ++at) {
        SCOPED_TRACE(kSizes[at]);
        EXPECT_EQ(sizes[at].text, kSizes[at]);
        EXPECT_FALSE(sizes[at].greyed);
        EXPECT_EQ(sizes[at].checked, std::string(kSizes[at]) == checkedSize);
        // A radio item: its check is drawn as a dot (the others carry no mark at all).
        if (sizes[at].checked) {
            EXPECT_TRUE(sizes[at].radio);
        }
    }
}

class ContextMenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session_.Ready()) << session_.Problem(); }

    void ExpectEveryOpenerShows(bool emoticonShown, const char* checkedSize) {
        for (MenuOpener opener : kOpeners) {
            SCOPED_TRACE(NameOf(opener));
            OpenedMenu menu;
            ASSERT_TRUE(session_.OpenMenu(opener, &menu)) << "no menu opened";
            session_.CloseMenu();
            ExpectMenu(menu, emoticonShown, checkedSize);
        }
    }

    SharingSession session_;
};

TEST_F(ContextMenuTest, ItemsAreGreyedUntilTheFirstPreviewThenAllWork) {
    ExpectEveryOpenerShows(false, "120 px");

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
    ExpectEveryOpenerShows(true, "120 px");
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
        ExpectMenu(menu, true, kSizes[choice]);
    }
}

}  // namespace
}  // namespace window_e2e
