// What a user sees of the current emoticon beyond the preview in the real program: a random pick
// by F5 and from the menu, the zoom window (F2, the menu, a double click) read back from the
// screen, and the preview's tooltip after the pointer rests on it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "compose/emoticon/motion.h"
#include "tests/e2e/pictures.h"
#include "tests/window_e2e/clipboard_reading.h"
#include "tests/window_e2e/sharing_session.h"
#include "tests/support/user_input.h"

namespace window_e2e {
namespace {

using testing_support::PumpUntil;

constexpr DWORD kWaitMs = 3000;
// The preview blends the 24-px layers one by one; the engine blends them together: a little rounding.
constexpr int kPreviewTolerance = 3;

bool IsLight(unsigned rgb) {
    return testing_support::Red(rgb) >= 0xC0 && testing_support::Green(rgb) >= 0xC0 && testing_support::Blue(rgb) >= 0xC0;
}

int ChannelOver(std::uint32_t argb, unsigned background, int shift) {
    const int alpha = static_cast<int>(argb >> 24);
    return (static_cast<int>((argb >> shift) & 0xFF) * alpha + static_cast<int>((background >> shift) & 0xFF) * (255 - alpha) + 127) / 255;
}

bool CloseTo(unsigned seen, std::uint32_t argb, unsigned background) {
    for (int shift : {16, 8, 0}) {
        if (std::abs(static_cast<int>((seen >> shift) & 0xFF) - ChannelOver(argb, background, shift)) > 1) return false;
    }
    return true;
}

// The zoom window's client area as the screen shows it.
Pixels ClientOnScreen(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return testing_support::CaptureScreenArea(client);
}

// The 240 x 240 client area against the engine's picture: opaque pixels exactly, transparent ones
// on a checkerboard of two light colours, the others blended over one of those two.
::testing::AssertionResult ShowsOverCheckerboard(const Pixels& shown, const compose::Picture& picture) {
    if (shown.width != kZoomSize || shown.height != kZoomSize) {
        return ::testing::AssertionFailure() << "client area " << shown.width << "x" << shown.height;
    }
    std::set<unsigned> background;
    int opaqueWrong = 0, blendWrong = 0, opaque = 0, clear = 0;
    for (int y = 0; y < kZoomSize; ++y) {
        for (int x = 0; x < kZoomSize; ++x) {
            const std::uint32_t argb = picture.At(x, y);
            const unsigned seen = shown.At(x, y);
            if ((argb >> 24) == 0xFF) {
                ++opaque;
                opaqueWrong += seen != (argb & 0xFFFFFFu);
            } else if ((argb >> 24) == 0) {
                ++clear;
                background.insert(seen);
            }
        }
    }
    if (background.size() != 2) return ::testing::AssertionFailure() << background.size() << " colours behind the picture, not 2";
    const unsigned first = *background.begin(), second = *background.rbegin();
    if (!IsLight(first) || !IsLight(second)) return ::testing::AssertionFailure() << "the checkerboard is not light";
    for (int y = 0; y < kZoomSize; ++y) {
        for (int x = 0; x < kZoomSize; ++x) {
            const std::uint32_t argb = picture.At(x, y);
            const unsigned alpha = argb >> 24;
            if (alpha == 0 || alpha == 0xFF) continue;
            blendWrong += !CloseTo(shown.At(x, y), argb, first) && !CloseTo(shown.At(x, y), argb, second);
        }
    }
    if (opaque == 0 || clear == 0) return ::testing::AssertionFailure() << "a picture without opaque or clear pixels proves little";
    if (opaqueWrong > 0 || blendWrong > 0) {
        return ::testing::AssertionFailure() << opaqueWrong << " of " << opaque << " opaque pixels differ, " << blendWrong
                                             << " half-transparent pixels are not blended over the checkerboard";
    }
    return ::testing::AssertionSuccess();
}

// The zoom window repaints in the program's own time, later on a loaded machine: looks again until
// it shows the picture or the wait ends, and tells what the last look found.
::testing::AssertionResult ShowsOverCheckerboardSoon(HWND zoom, const compose::Picture& picture) {
    ::testing::AssertionResult result = ::testing::AssertionFailure();
    PumpUntil(
        [&] {
            result = ShowsOverCheckerboard(ClientOnScreen(zoom), picture);
            return static_cast<bool>(result);
        },
        kWaitMs);
    return result;
}

class CurrentEmoticonTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session_.Ready()) << session_.Problem(); }

    bool ZoomChecked() {
        OpenedMenu menu;
        const int position = session_.MenuPosition("放大预览", &menu);
        int at = -1;
        for (const MenuEntry& entry : menu.items) {
            if (entry.depth == 0 && ++at == position) return entry.checked;
        }
        return false;
    }

    SharingSession session_;
};

TEST_F(CurrentEmoticonTest, RandomPickSetsTheListsAndPreviewsThem) {
    OpenedMenu menu;
    const int randomItem = session_.MenuPosition("随机组合", &menu);
    ASSERT_GE(randomItem, 0);
    compose::Recipe previous = session_.ChosenRecipe();
    int changes = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round % 2 == 0 ? "F5" : "menu");
        const int position = session_.Program().ProgressPosition();
        if (round % 2 == 0) {
            session_.Keys({VK_F5});
        } else {
            ASSERT_TRUE(session_.ChooseFromMenu(randomItem));
        }
        ASSERT_TRUE(PumpUntil([&] { return session_.Program().ProgressPosition() != position; }, kWaitMs))
            << "no preview started";
        const compose::Recipe chosen = session_.ChosenRecipe();
        SCOPED_TRACE(CodeOf(chosen));
        EXPECT_TRUE(chosen.eyes >= 0 && chosen.eyes < 30 && chosen.gesture >= 0 && chosen.gesture < 11 &&
                    chosen.face >= 0 && chosen.face < 23);
        const Pixels shown = session_.Program().PreviewPixels();
        EXPECT_TRUE(e2e::SamePicture(shown, EnginePreview(chosen), kPreviewTolerance)) << "against the engine";
        EXPECT_TRUE(e2e::SamePicture(shown, e2e::ExpectedPreview(SelectionOf(chosen)), kPreviewTolerance))
            << "against the artwork files";
        EXPECT_EQ(IsWindowVisible(session_.Program().Control(testing_support::kGestureBox)) != FALSE,
                  chosen.gesture > 0);
        changes += chosen != previous;
        previous = chosen;
        ASSERT_TRUE(session_.Program().FinishAnimation()) << "the animation did not end with its notice";
    }
    EXPECT_GE(changes, 3) << "four picks among 7,590 recipes hardly repeat";
}

TEST_F(CurrentEmoticonTest, ZoomWindowShowsTheCurrentEmoticonOverACheckerboard) {
    const compose::Recipe first{7, 3, 12};
    ASSERT_TRUE(session_.ShowRecipe(first));
    EXPECT_FALSE(ZoomChecked());

    session_.Keys({VK_F2});
    HWND zoom = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (zoom = session_.ZoomWindow()) != nullptr; }, kWaitMs)) << "F2 opened nothing";
    EXPECT_EQ(GetWindow(zoom, GW_OWNER), session_.Main());
    EXPECT_EQ(testing_support::WindowTextOf(zoom), kZoomTitle);
    EXPECT_TRUE(ZoomChecked());
    EXPECT_TRUE(ShowsOverCheckerboardSoon(zoom, Expected(first, kZoomSize))) << CodeOf(first);

    // It follows the current emoticon.
    const int position = session_.Program().ProgressPosition();
    session_.Keys({VK_F5});
    ASSERT_TRUE(PumpUntil([&] { return session_.Program().ProgressPosition() != position; }, kWaitMs));
    const compose::Recipe picked = session_.ChosenRecipe();
    ASSERT_TRUE(session_.Program().FinishAnimation());
    EXPECT_EQ(session_.ZoomWindow(), zoom);
    EXPECT_TRUE(ShowsOverCheckerboardSoon(zoom, Expected(picked, kZoomSize))) << CodeOf(picked);

    session_.Keys({VK_F2});
    ASSERT_TRUE(PumpUntil([&] { return session_.ZoomWindow() == nullptr; }, kWaitMs)) << "F2 did not close it";
    EXPECT_FALSE(ZoomChecked());

    // A double click on the preview opens it again; the menu item closes it.
    testing_support::DoubleClickAt(testing_support::CentreOf(session_.Program().Control(testing_support::kTopBox)));
    ASSERT_TRUE(PumpUntil([&] { return (zoom = session_.ZoomWindow()) != nullptr; }, kWaitMs))
        << "the double click opened nothing";
    EXPECT_TRUE(ShowsOverCheckerboardSoon(zoom, Expected(picked, kZoomSize)));
    OpenedMenu menu;
    ASSERT_TRUE(session_.ChooseFromMenu(session_.MenuPosition("放大预览", &menu)));
    EXPECT_TRUE(PumpUntil([&] { return session_.ZoomWindow() == nullptr; }, kWaitMs)) << "the menu item did not close it";
    EXPECT_TRUE(IsWindow(session_.Main()));
}

TEST_F(CurrentEmoticonTest, ZoomWindowPlaysAMotionAndHoldsTheStillPicture) {
    ASSERT_TRUE(session_.ShowRecipe(compose::Recipe{7, 3, 12}));
    OpenedMenu menu;
    const int motionMenu = session_.MenuPosition("动作", &menu);
    ASSERT_GE(motionMenu, 0);
    ASSERT_TRUE(session_.ChooseFromMenu(motionMenu, 4));  // 跳跳
    session_.Keys({VK_F2});
    HWND zoom = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (zoom = session_.ZoomWindow()) != nullptr; }, kWaitMs)) << "F2 opened nothing";

    // The screen, looked at again and again for two seconds: the picture moves, over the same
    // checkerboard, while the main window goes on answering.
    std::vector<Pixels> sights;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 2000) {
        testing_support::PumpMessages(40);
        const Pixels sight = ClientOnScreen(zoom);
        bool known = false;
        for (const Pixels& earlier : sights) known = known || earlier.rgb == sight.rgb;
        if (!known) sights.push_back(sight);
        ASSERT_NE(testing_support::SendBounded(session_.Main(), WM_NULL), -1) << "the main window does not answer";
    }
    EXPECT_GE(sights.size(), 2u) << "the zoom window's pixels never changed";
    // Every sight shows the emoticon whole over the checkerboard: none caught the background
    // drawn on its own, which would be a flicker.
    const compose::Picture still = Expected(compose::Recipe{7, 3, 12}, kZoomSize);
    int stillDark = 0;
    for (std::uint32_t argb : still.pixels) stillDark += (argb >> 24) == 0xFF && !IsLight(argb & 0xFFFFFFu);
    for (std::size_t at = 0; at < sights.size(); ++at) {
        int dark = 0;
        for (unsigned rgb : sights[at].rgb) dark += !IsLight(rgb);
        EXPECT_GT(dark, stillDark / 2) << "sight " << at << " shows " << dark << " dark pixels, the still " << stillDark;
    }

    // 静止: the same still picture at every look.
    ASSERT_TRUE(session_.ChooseFromMenu(motionMenu, 0));
    EXPECT_TRUE(ShowsOverCheckerboardSoon(zoom, still));
    const Pixels stillSight = ClientOnScreen(zoom);
    for (int look = 0; look < 5; ++look) {
        testing_support::PumpMessages(150);
        EXPECT_TRUE(ClientOnScreen(zoom).rgb == stillSight.rgb) << "look " << look;
    }
}

TEST_F(CurrentEmoticonTest, TooltipNamesTheRecipeAndItsParts) {
    // The motion is chosen in the "动作" submenu (by its position there) before the preview.
    const compose::Recipe recipes[] = {{7, 3, 12}, {0, 0, 22}, {7, 3, 12, 1}, {20, 0, 1, 7}, {20, 0, 1, 0}};
    OpenedMenu menu;
    const int motionMenu = session_.MenuPosition("动作", &menu);
    ASSERT_GE(motionMenu, 0);
    for (const compose::Recipe& recipe : recipes) {
        SCOPED_TRACE(CodeOf(recipe));
        ASSERT_TRUE(session_.ChooseFromMenu(motionMenu, recipe.motion));
        ASSERT_TRUE(session_.ShowRecipe(recipe));
        std::string expected = CodeOf(recipe) + "  眼睛：" +
                               session_.Program().Items(testing_support::kEyesList)[recipe.eyes] + " · 手势：" +
                               session_.Program().Items(testing_support::kGestureList)[recipe.gesture] + " · 脸型：" +
                               session_.Program().Items(testing_support::kFaceList)[recipe.face];
        if (recipe.motion != 0) expected += std::string(" · 动作：") + compose::MotionName(recipe.motion);
        const std::string text = session_.PreviewTooltip();
        EXPECT_FALSE(text.empty()) << "no tooltip came";
        EXPECT_EQ(text, expected);
    }
}

}  // namespace
}  // namespace window_e2e
