// The commands of the current emoticon on the real main window, in this process: the state they
// keep, what they put on the clipboard, the zoom window, the tooltip and the notices they give.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <set>
#include <string>
#include <thread>

#include "app/main_window.h"
#include "app/process_state.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/emoticon_file.h"
#include "compose/emoticon/frames.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/settings.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/input_filter.h"
#include "mainwindow/preview_tooltip.h"
#include "pngcontrol/tooltip.h"
#include "tests/mainwindow/engine_pictures.h"
#include "tests/mainwindow/in_process_main_window.h"
#include "tests/support/clipboard.h"
#include "tests/support/files.h"
#include "tests/support/picture_readers.h"
#include "tests/support/window_test_support.h"
#include "transfer/copied_files.h"
#include "transfer/drag_folder.h"
#include "transfer/drag_out.h"
#include "zoom/checkerboard.h"
#include "zoom/zoom_window.h"

namespace {

using mainwindow_tests::AnswerNextNotice;
using mainwindow_tests::ClientPixels;
using mainwindow_tests::ClipboardTextNow;
using mainwindow_tests::EngineFile;
using mainwindow_tests::FinishAnimation;
using mainwindow_tests::FirstFrame;
using mainwindow_tests::Pump;
using mainwindow_tests::SeenNotice;
using testing_support::PumpUntil;
using testing_support::ReadClipboardPng;
using testing_support::WindowTextOf;

// A popup menu of this process as another thread of it saw it (a popup menu can only be read from
// inside its own process under Wine).
struct SeenMenu {
    // Filled in only when a menu window turns up before the timeout; otherwise opened stays false
    // and place and items stay empty. place is the menu's screen rectangle. items keeps menu
    // order, and a separator comes out as an empty string because its text buffer is zeroed and
    // never written.
    bool opened = false;
    RECT place = {};
    std::vector<std::string> items;
};

// EnumWindows callback that keeps enumerating by returning TRUE until it meets a visible top-level
// window of this process with the system popup-menu class "#32768". It stores that handle through
// data, which must point to an HWND, and returns FALSE to stop. The 16-byte buffer is enough for
// that class name; a longer name is truncated and cannot match.
BOOL CALLBACK MatchPopupMenu(HWND window, LPARAM data) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char className[16] = {};
    GetClassNameA(window, className, sizeof(className));
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || strcmp(className, "#32768") != 0) {
        return TRUE;
    }
    *reinterpret_cast<HWND*>(data) = window;
    return FALSE;
}

// Returns the first open popup menu of this process, or nullptr when none is showing at the moment
// of the call.
HWND OpenPopupMenu() {
    HWND found = nullptr;
    EnumWindows(MatchPopupMenu, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Waits for a popup menu, reads its items and closes it with Escape.
std::future<SeenMenu> ReadAndCloseNextMenu(DWORD timeoutMs) {
    // Runs on its own thread, so the test thread can keep pumping messages while a menu is up. The
    // callers here pump until the future is ready. The thread polls every 10 ms until a menu shows
    // or timeoutMs passes.
    return std::async(std::launch::async, [timeoutMs] {
        SeenMenu seen;
        const DWORD start = GetTickCount();
        HWND window = nullptr;
        // The subtraction is unsigned, so the elapsed time stays right even if the tick count
        // wraps between the two reads.
        while (window == nullptr && GetTickCount() - start < timeoutMs) {
            window = OpenPopupMenu();
            if (window == nullptr) Sleep(10);
        }
        if (window == nullptr) return seen;
        seen.opened = true;
        GetWindowRect(window, &seen.place);
        // MN_GETHMENU asks the menu window for the menu it shows, so the items can be read by
        // position.
        HMENU menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
        for (int index = 0; index < GetMenuItemCount(menu); ++index) {
            char text[128] = {};
            // The text includes any tab-separated accelerator, so an item reads as "复制图片\tCtrl+C".
            // A submenu entry reads as its own caption.
            GetMenuStringA(menu, static_cast<UINT>(index), text, sizeof(text), MF_BYPOSITION);
            seen.items.push_back(text);
        }
        // Escape is posted rather than sent, so the menu's own loop on the window's thread handles
        // it and closes the menu.
        PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
        return seen;
    });
}

using testing_support::ClipboardHolder;

// The ASSERT only ends this helper, not the calling test, when the clipboard cannot be written.
void PutTextOnClipboard(const std::string& text) {
    ASSERT_TRUE(testing_support::PutClipboardText(text));
}

// Every test here drives the real main window through the fixture's helpers. Command and
// ClipboardCommand run a menu command, Choose sets the three lists, and Preview runs the preview.
// State and Lists read back what the window keeps.
class MenuWindowTest : public mainwindow_tests::InProcessMainWindow {};

// With no current emoticon, the three commands must leave the clipboard sequence number unchanged,
// because any clipboard write would raise it. There must also be no zoom window, no tooltip
// property on the preview box, and a clock period of 0, meaning nothing animates.
TEST_F(MenuWindowTest, BeforeTheFirstPreviewThereIsNothingToCopyZoomOrHover) {
    const DWORD before = GetClipboardSequenceNumber();
    for (int command : {mainwindow::kCopyPicture, mainwindow::kCopyRecipeCode, mainwindow::kZoomWindow}) ClipboardCommand(command);
    Pump(100);
    EXPECT_FALSE(State().Current());
    EXPECT_EQ(GetClipboardSequenceNumber(), before);
    EXPECT_FALSE(zoom::IsZoomWindow(State().zoomWindow));
    EXPECT_EQ(GetPropA(Control("图片框4"), "Kelvo_ToolTips"), nullptr);
    EXPECT_EQ(form_->GetNumber("时钟1", forms::setting::Period), 0);
}

// The tooltip begins with the code, each field written with two digits, so {7, 3, 12} gives
// "E07-G03-F12". rfind from position 0 returning 0 checks that prefix.
TEST_F(MenuWindowTest, PreviewMakesTheListsTheCurrentEmoticonWithItsTooltip) {
    Choose({7, 3, 12});
    Preview();
    ASSERT_TRUE(State().Current());
    EXPECT_EQ(*State().Current(), (compose::Recipe{7, 3, 12}));
    EXPECT_EQ(ToolTipText(), mainwindow::PreviewToolTipText({7, 3, 12}));
    EXPECT_EQ(ToolTipText().rfind("E07-G03-F12  眼睛：", 0), 0u);
    // A list at -1 keeps that layer's part, as the preview does.
    form_->SetNumber("组合框1", forms::setting::Selection, -1);
    form_->SetNumber("组合框3", forms::setting::Selection, 4);
    Preview();
    EXPECT_EQ(*State().Current(), (compose::Recipe{7, 3, 4}));
    EXPECT_EQ(ToolTipText(), mainwindow::PreviewToolTipText({7, 3, 4}));
}

// The motion lives in State separately from the current recipe. It becomes the recipe's fourth
// field at the next preview, and the code gains "-M01" for motion 1.
TEST_F(MenuWindowTest, ChosenMotionStaysForLaterPreviewsWithItsTooltipAndCode) {
    EXPECT_EQ(State().motion, 0);
    Command(mainwindow::CommandOfMotion(1));  // before any preview: kept for the first one
    EXPECT_EQ(State().motion, 1);
    EXPECT_FALSE(State().Current());
    Choose({7, 3, 12});
    Preview();
    ASSERT_TRUE(State().Current());
    EXPECT_EQ(*State().Current(), (compose::Recipe{7, 3, 12, 1}));
    EXPECT_EQ(ToolTipText(), "E07-G03-F12-M01  眼睛：睡觉 · 手势：疑问 · 脸型：白眼 · 动作：眨眼");
    ClipboardCommand(mainwindow::kCopyRecipeCode);
    EXPECT_EQ(ClipboardTextNow(), "E07-G03-F12-M01");

    // Another motion: the tooltip follows at once, without a preview.
    Command(mainwindow::CommandOfMotion(6));
    EXPECT_EQ(ToolTipText(), mainwindow::PreviewToolTipText({7, 3, 12, 6}));
    Choose({20, 0, 1});
    Preview();
    EXPECT_EQ(*State().Current(), (compose::Recipe{20, 0, 1, 6}));
    // A random pick keeps it too.
    Command(mainwindow::kRandomRecipe);
    // A random pick only replaces the three list parts; motion 6 stays.
    EXPECT_EQ(State().Current()->motion, 6);
    EXPECT_EQ(ToolTipText(), mainwindow::PreviewToolTipText(*State().Current()));

    // Back to the still picture: the tooltip as it always was.
    Command(mainwindow::CommandOfMotion(0));
    // Lists() carries no motion, so its tooltip is the still picture's, with no "动作" part and a
    // three-part code.
    EXPECT_EQ(ToolTipText(), mainwindow::PreviewToolTipText(Lists()));
    EXPECT_EQ(ToolTipText().find("动作"), std::string::npos);
    ClipboardCommand(mainwindow::kCopyRecipeCode);
    EXPECT_EQ(ClipboardTextNow(), compose::RecipeCode(Lists()));
}

// Each command flips the outline, so three toggles give true, false, true. The output size and the
// motion must stay as they were.
TEST_F(MenuWindowTest, WhiteOutlineIsSwitchedOnAndOffByItsItem) {
    EXPECT_FALSE(State().outline);
    for (bool expected : {true, false, true}) {
        Command(mainwindow::kWhiteOutline);
        EXPECT_EQ(State().outline, expected);
    }
    EXPECT_EQ(State().outputSize, mainwindow::kDefaultOutputSize);
    EXPECT_EQ(State().motion, 0);
}

// Eight random picks must each be valid, fill the lists and become the current recipe. At least
// one of them must differ from the first.
TEST_F(MenuWindowTest, RandomPickSetsTheListsAndRunsThePreview) {
    bool differed = false;
    compose::Recipe first{};
    for (int round = 0; round < 8; ++round) {
        Command(mainwindow::kRandomRecipe);
        const compose::Recipe chosen = Lists();
        ASSERT_TRUE(compose::IsValidRecipe(chosen));
        ASSERT_TRUE(State().Current());
        EXPECT_EQ(*State().Current(), chosen);
        if (round == 0) first = chosen;
        differed = differed || chosen != first;
    }
    EXPECT_TRUE(differed);
    EXPECT_EQ(form_->GetNumber("时钟1", forms::setting::Period), 1);  // the animation plays
}

// The size commands persist, so the cases run in order: the default of 120 first, then 24, then
// 512. Each copy must match the composer's own picture at that size, pixel for pixel.
TEST_F(MenuWindowTest, CopyPutsThePictureAtTheOutputSizeOnTheClipboard) {
    Choose({7, 3, 12});
    Preview();
    struct Case {
        int sizeCommand;  // 0: the default size
        int size;
    };
    for (const Case& c : {Case{0, 120}, Case{mainwindow::CommandOfOutputSize(24), 24}, Case{mainwindow::CommandOfOutputSize(512), 512}}) {
        SCOPED_TRACE(c.size);
        if (c.sizeCommand != 0) Command(c.sizeCommand);
        ClipboardCommand(mainwindow::kCopyPicture);
        const auto picture = ReadClipboardPng();
        ASSERT_TRUE(picture);
        const compose::Picture expected = compose::ComposeRecipe({7, 3, 12}, c.size);
        EXPECT_EQ(picture->width, c.size);
        EXPECT_EQ(picture->height, c.size);
        EXPECT_TRUE(picture->pixels == expected.pixels);
    }
}

// Any earlier copy of the GIF is deleted first, so the byte comparison reads the file this copy
// wrote. {120, false} stands for the default size with no outline, matching the state after
// Preview.
TEST_F(MenuWindowTest, CopyWithAMotionPutsItsGifFileFirstAndTheStillPictureAfterIt) {
    const compose::Recipe recipe{7, 3, 12, 1};
    const std::string copied = transfer::CopiedFolder() + "\\E07-G03-F12-M01.gif";
    DeleteFileA(copied.c_str());
    Choose(recipe);
    Command(mainwindow::CommandOfMotion(recipe.motion));
    Preview();
    ClipboardCommand(mainwindow::kCopyPicture);
    const testing_support::ClipboardContents now = testing_support::ReadClipboard();
    // RegisterClipboardFormatA returns the same id for a name already registered, so these ids can
    // be compared with the formats the window put on the clipboard.
    const std::vector<UINT> leading = {CF_HDROP, RegisterClipboardFormatA("GIF"), RegisterClipboardFormatA("PNG"), CF_DIBV5, CF_DIB};
    ASSERT_GE(now.formats.size(), leading.size());
    EXPECT_TRUE(std::equal(leading.begin(), leading.end(), now.formats.begin())) << "file, GIF, PNG, DIBV5, DIB in this order";
    ASSERT_EQ(now.files, std::vector<std::string>{copied});
    const std::vector<std::uint8_t> engineGif = EngineFile(recipe, {120, false}, compose::ImageFormat::Gif);
    EXPECT_FALSE(engineGif.empty());
    EXPECT_TRUE(testing_support::ReadFileBytes(copied) == engineGif) << "the file is the engine's GIF";
    EXPECT_TRUE(now.gif == engineGif) << "\"GIF\" holds the same bytes";
    const auto png = ReadClipboardPng();
    ASSERT_TRUE(png);
    EXPECT_TRUE(png->pixels == FirstFrame(recipe, {120, false}).pixels) << "the picture forms hold the first frame";

    // The still picture again: the clipboard as it always was, no file.
    Command(mainwindow::CommandOfMotion(0));
    ClipboardCommand(mainwindow::kCopyPicture);
    const testing_support::ClipboardContents still = testing_support::ReadClipboard();
    EXPECT_TRUE(still.files.empty());
    EXPECT_TRUE(still.gif.empty());
    ASSERT_GE(still.formats.size(), 3u);
    // Without a motion the PNG form comes first, and no file drop or "GIF" form is offered.
    EXPECT_EQ(still.formats[0], RegisterClipboardFormatA("PNG"));
    EXPECT_TRUE(ReadClipboardPng()->pixels == compose::ComposeRecipe({7, 3, 12}, 120).pixels);
    DeleteFileA(copied.c_str());
}

// Size 240 and the outline are set once and hold for both passes. Motion 0 checks the still
// picture and motion 4 checks the first frame and the GIF. The second pixel check proves the
// outline really changes the picture.
TEST_F(MenuWindowTest, WhiteOutlineGoesWithCopiesOfStillAndMovingEmoticons) {
    Choose({20, 0, 1});
    Preview();
    Command(mainwindow::CommandOfOutputSize(240));
    Command(mainwindow::kWhiteOutline);
    for (int motion : {0, 4}) {
        SCOPED_TRACE(motion);
        const compose::Recipe recipe{20, 0, 1, motion};
        Command(mainwindow::CommandOfMotion(motion));
        ClipboardCommand(mainwindow::kCopyPicture);
        const auto png = ReadClipboardPng();
        ASSERT_TRUE(png);
        const compose::Picture outlined = FirstFrame(recipe, {240, true});
        EXPECT_TRUE(png->pixels == outlined.pixels) << "the outlined picture";
        EXPECT_FALSE(png->pixels == FirstFrame(recipe, {240, false}).pixels) << "the outline shows";
        if (motion != 0) {
            EXPECT_TRUE(testing_support::ReadClipboard().gif == EngineFile(recipe, {240, true}, compose::ImageFormat::Gif));
        }
    }
    // Only the moving pass writes a file into the copied folder, so only that GIF is removed.
    DeleteFileA((transfer::CopiedFolder() + "\\E20-G00-F01-M04.gif").c_str());
}

// The command is posted, so it runs during Pump while the holder still has the clipboard. After 50
// ms nothing may have changed. Once the holder's scope ends, the copy must land within a second.
TEST_F(MenuWindowTest, CopyWaitsForAProgramThatHoldsTheClipboardBriefly) {
    Choose({1, 0, 2});
    Preview();
    const DWORD before = GetClipboardSequenceNumber();
    {
        ClipboardHolder holder(200);
        PostMessageA(Main(), WM_COMMAND, mainwindow::kCopyRecipeCode, 0);
        Pump(50);
        EXPECT_EQ(GetClipboardSequenceNumber(), before);
    }
    EXPECT_TRUE(PumpUntil([&] { Pump(10); return GetClipboardSequenceNumber() != before; }, 1000));
    EXPECT_EQ(ClipboardTextNow(), "E01-G00-F02");
}

// FinishAnimation keeps the animation's own notice from arriving in place of the clipboard notice.
// AnswerNextNotice starts before the command so that it catches the notice.
TEST_F(MenuWindowTest, ClipboardHeldTooLongGivesANoticeAndChangesNothing) {
    Choose({1, 0, 2});
    Preview();
    FinishAnimation();
    PutTextOnClipboard("before");
    const DWORD before = GetClipboardSequenceNumber();
    auto notice = AnswerNextNotice(5000);
    {
        ClipboardHolder holder(3000);
        PostMessageA(Main(), WM_COMMAND, mainwindow::kCopyRecipeCode, 0);
        // The loop runs on meanwhile: the notice comes from a timer tick, not a wait.
        Pump(100);
        // After 100 ms of pumping no notice may have come yet, so the window does not give up at
        // its first failed try.
        ASSERT_EQ(notice.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
        while (notice.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) Pump(20);
    }
    const SeenNotice seen = notice.get();
    EXPECT_EQ(seen.title, "Vorlin工具温馨提示");
    EXPECT_EQ(seen.text, "无法使用剪贴板，请稍后再试");
    Pump(100);
    // The text put there before the command is still on the clipboard, and the sequence number is
    // unchanged.
    EXPECT_EQ(GetClipboardSequenceNumber(), before);
    EXPECT_EQ(ClipboardTextNow(), "before");
}

// Lower case, surrounding spaces and a trailing CRLF are accepted. Copying the code back gives the
// upper-case form.
TEST_F(MenuWindowTest, PastedCodeIsChosenAndPreviewed) {
    PutTextOnClipboard("  e05-g00-f03 \r\n");
    ClipboardCommand(mainwindow::kPasteRecipeCode);
    EXPECT_EQ(Lists(), (compose::Recipe{5, 0, 3}));
    ASSERT_TRUE(State().Current());
    EXPECT_EQ(*State().Current(), (compose::Recipe{5, 0, 3}));
    ClipboardCommand(mainwindow::kCopyRecipeCode);
    EXPECT_EQ(ClipboardTextNow(), "E05-G00-F03");
}

// A missing motion and "M00" both give motion 0. A lower-case "m" is read like "M". A paste sets
// the lists, State().motion and the current recipe together.
TEST_F(MenuWindowTest, PastedCodeChoosesItsMotionOrTheStillPicture) {
    struct Case {
        const char* text;
        compose::Recipe recipe;
    };
    const Case cases[] = {
        {"E07-G03-F12-M01", {7, 3, 12, 1}},
        {"e00-g10-f22-m07", {0, 10, 22, 7}},
        {"E05-G00-F03", {5, 0, 3, 0}},  // no motion: the still picture
        {"E05-G00-F03-M04", {5, 0, 3, 4}},
        {"E05-G00-F03-M00", {5, 0, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PutTextOnClipboard(c.text);
        ClipboardCommand(mainwindow::kPasteRecipeCode);
        EXPECT_EQ(Lists(), (compose::Recipe{c.recipe.eyes, c.recipe.gesture, c.recipe.face}));
        EXPECT_EQ(State().motion, c.recipe.motion);
        ASSERT_TRUE(State().Current());
        EXPECT_EQ(*State().Current(), c.recipe);
        EXPECT_EQ(ToolTipText(), mainwindow::PreviewToolTipText(c.recipe));
        ClipboardCommand(mainwindow::kCopyRecipeCode);
        EXPECT_EQ(ClipboardTextNow(), compose::RecipeCode(c.recipe));
    }
}

// Each of these texts must produce a notice that carries the parser's own non-empty reason after
// "配方码无效：". The lists and the current recipe, motion 2 included, stay as they were.
TEST_F(MenuWindowTest, BadCodeGetsItsReasonAndChangesNothing) {
    Choose({2, 4, 6});
    Command(mainwindow::CommandOfMotion(2));
    Preview();
    FinishAnimation();
    for (const char* text : {"E99-G00-F00", "E02-G04-F06-M08", "E02-G04-F06-M", "hello", ""}) {
        SCOPED_TRACE(text);
        PutTextOnClipboard(text);
        auto notice = AnswerNextNotice(5000);
        PostMessageA(Main(), WM_COMMAND, mainwindow::kPasteRecipeCode, 0);
        while (notice.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) Pump(20);
        const SeenNotice seen = notice.get();
        EXPECT_EQ(seen.title, "Vorlin工具温馨提示");
        EXPECT_EQ(seen.text, "配方码无效：" + compose::ParseRecipeCode(text).reason);
        EXPECT_GT(compose::ParseRecipeCode(text).reason.size(), 0u);
        Pump(50);
        EXPECT_EQ(Lists(), (compose::Recipe{2, 4, 6}));
        EXPECT_EQ(*State().Current(), (compose::Recipe{2, 4, 6, 2}));
    }
}

// The zoom window must have the zoom class and the main window as owner. It must be a tool window
// to the right of the main window, with a square client of kZoomSize, and it must not take the
// foreground.
TEST_F(MenuWindowTest, ZoomWindowShowsTheEmoticonEnlargedBesideTheMainWindow) {
    Choose({7, 3, 12});
    Preview();
    Command(mainwindow::kZoomWindow);
    HWND zoomWindow = State().zoomWindow;
    ASSERT_TRUE(zoom::IsZoomWindow(zoomWindow));
    EXPECT_EQ(WindowTextOf(zoomWindow), "放大预览");
    char className[64] = {};
    GetClassNameA(zoomWindow, className, sizeof(className));
    EXPECT_STREQ(className, zoom::kZoomClass);
    EXPECT_EQ(GetWindow(zoomWindow, GW_OWNER), Main());
    EXPECT_TRUE(GetWindowLongPtrA(zoomWindow, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT mainRect, zoomRect, client;
    GetWindowRect(Main(), &mainRect);
    GetWindowRect(zoomWindow, &zoomRect);
    GetClientRect(zoomWindow, &client);
    EXPECT_GE(zoomRect.left, mainRect.right);  // beside, not over the main window
    EXPECT_EQ(client.right, zoom::kZoomSize);
    EXPECT_EQ(client.bottom, zoom::kZoomSize);
    EXPECT_NE(GetForegroundWindow(), zoomWindow);

    for (const compose::Recipe& recipe : {compose::Recipe{7, 3, 12}, compose::Recipe{20, 0, 1}}) {
        Choose(recipe);
        Preview();
        // UpdateWindow paints any pending update before the pixels are read, so the check sees the
        // new recipe over the checkerboard.
        UpdateWindow(zoomWindow);
        const auto shown = ClientPixels(zoomWindow, zoom::kZoomSize, zoom::kZoomSize);
        const auto expected = zoom::OverCheckerboard(compose::ComposeRecipe(recipe, zoom::kZoomSize));
        EXPECT_TRUE(shown == expected) << compose::RecipeCode(recipe);
    }
    // The same command closes an open zoom window. The main window and the current recipe are left
    // alone.
    Command(mainwindow::kZoomWindow);
    EXPECT_FALSE(IsWindow(zoomWindow));
    EXPECT_TRUE(IsWindow(Main()));
    EXPECT_EQ(*State().Current(), (compose::Recipe{20, 0, 1}));
}

TEST_F(MenuWindowTest, ZoomWindowPlaysTheMotionFrameByFrameAndHoldsTheStillPicture) {
    const compose::Recipe recipe{7, 3, 12, 4};
    Choose(recipe);
    Command(mainwindow::CommandOfMotion(recipe.motion));
    Preview();
    FinishAnimation();  // its notice would hold this thread while the zoom window plays
    Command(mainwindow::kZoomWindow);
    HWND zoomWindow = State().zoomWindow;
    ASSERT_TRUE(zoom::IsZoomWindow(zoomWindow));
    // The expected frames are composed at the zoom size with every other look setting left at its
    // default.
    compose::Look look;
    look.size = zoom::kZoomSize;
    const compose::Frames frames = compose::ComposeFrames(recipe, look);
    ASSERT_GT(frames.size(), 1u);
    std::vector<std::vector<std::uint32_t>> expected;
    for (const compose::Frame& frame : frames) expected.push_back(zoom::OverCheckerboard(frame.picture));

    UpdateWindow(zoomWindow);
    EXPECT_TRUE(ClientPixels(zoomWindow, zoom::kZoomSize, zoom::kZoomSize) == expected.front()) << "it starts at frame 0";
    // The frames are made off the message loop; the window plays them once they are there.
    ASSERT_TRUE(PumpUntil([&] { Pump(10); return ClientPixels(zoomWindow, zoom::kZoomSize, zoom::kZoomSize) != expected.front(); }, 5000))
        << "it never moved";
    // Over two loops every sight is one of the frames, whole, and more than one of them shows.
    int loopMs = 0;
    // The delays are in hundredths of a second, as in GIF, so they are multiplied by 10. For
    // example, four frames of delay 10 make a 400 ms loop and an 800 ms watch.
    for (const compose::Frame& frame : frames) loopMs += frame.delay * 10;
    std::set<std::size_t> seen;
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < static_cast<DWORD>(2 * loopMs)) {
        Pump(15);
        const auto shown = ClientPixels(zoomWindow, zoom::kZoomSize, zoom::kZoomSize);
        const auto match = std::find(expected.begin(), expected.end(), shown);
        // Any sight that is not exactly one frame, such as a half-drawn or blended picture, fails
        // at once.
        ASSERT_NE(match, expected.end()) << "a sight that is no frame after " << GetTickCount() - start << " ms";
        seen.insert(static_cast<std::size_t>(match - expected.begin()));
    }
    // Short motions only have to show all of their frames; longer ones must show at least three
    // distinct frames.
    EXPECT_GE(seen.size(), std::min<std::size_t>(frames.size(), 3)) << "it does not play";

    // The still picture: the same pixels however long one looks.
    Command(mainwindow::CommandOfMotion(0));
    UpdateWindow(zoomWindow);
    const auto still = zoom::OverCheckerboard(compose::ComposeRecipe({7, 3, 12}, zoom::kZoomSize));
    // This int look hides the compose::Look above. Five reads 120 ms apart must all show the still
    // picture, so no frame timer may keep painting.
    for (int look = 0; look < 5; ++look) {
        Pump(120);
        EXPECT_TRUE(ClientPixels(zoomWindow, zoom::kZoomSize, zoom::kZoomSize) == still) << "look " << look;
    }
}

// WM_CLOSE destroys the zoom window directly. The main window stays visible and the current recipe
// is kept. The next command then opens a fresh window rather than closing one.
TEST_F(MenuWindowTest, ClosingTheZoomWindowChangesNothingElse) {
    Choose({3, 2, 1});
    Preview();
    Command(mainwindow::kZoomWindow);
    HWND zoomWindow = State().zoomWindow;
    ASSERT_TRUE(zoom::IsZoomWindow(zoomWindow));
    SendMessageA(zoomWindow, WM_CLOSE, 0, 0);
    Pump(50);
    EXPECT_FALSE(IsWindow(zoomWindow));
    EXPECT_TRUE(IsWindowVisible(Main()));
    EXPECT_EQ(*State().Current(), (compose::Recipe{3, 2, 1}));
    Command(mainwindow::kZoomWindow);  // opens a new one
    EXPECT_TRUE(zoom::IsZoomWindow(State().zoomWindow));
}

// While the eyes list is dropped down, F5 must not run the preview, so the open list keeps its
// keys. Once it is closed, F5 previews the lists, and F2 on a button opens the zoom window.
TEST_F(MenuWindowTest, KeysRunTheirCommandsExceptInAnOpenDropDownList) {
    HWND eyesList = Control("组合框1");
    SetFocus(eyesList);
    SendMessageA(eyesList, CB_SHOWDROPDOWN, TRUE, 0);
    Pump(50);
    ASSERT_TRUE(SendMessageA(eyesList, CB_GETDROPPEDSTATE, 0, 0));
    PostMessageA(eyesList, WM_KEYDOWN, VK_F5, 0);
    Pump(50);
    EXPECT_FALSE(State().Current());
    SendMessageA(eyesList, CB_SHOWDROPDOWN, FALSE, 0);
    Pump(50);
    PostMessageA(eyesList, WM_KEYDOWN, VK_F5, 0);
    Pump(50);
    ASSERT_TRUE(State().Current());
    EXPECT_EQ(*State().Current(), Lists());
    PostMessageA(Control("按钮1"), WM_KEYDOWN, VK_F2, 0);
    Pump(50);
    EXPECT_TRUE(zoom::IsZoomWindow(State().zoomWindow));
}

// With the main window disabled, as a modal dialog leaves it, neither the random pick nor the zoom
// command may act. The lists and the zoom state stay unchanged.
TEST_F(MenuWindowTest, CommandsWaitWhileTheWindowIsHeldByADialog) {
    Choose({3, 2, 1});
    Preview();
    EnableWindow(Main(), FALSE);
    Command(mainwindow::kRandomRecipe);
    Command(mainwindow::kZoomWindow);
    EnableWindow(Main(), TRUE);
    EXPECT_EQ(Lists(), (compose::Recipe{3, 2, 1}));
    EXPECT_FALSE(zoom::IsZoomWindow(State().zoomWindow));
}

// The first click pair comes before any preview, so there is nothing to zoom. After the preview a
// single click opens nothing, and the second click pair opens the zoom window. No capture may be
// left behind at any point.
TEST_F(MenuWindowTest, DoubleClickOnThePreviewOpensTheZoomWindow) {
    HWND topBox = Control("图片框4");
    PostMessageA(topBox, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(topBox, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(topBox, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(topBox, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump(50);
    EXPECT_FALSE(zoom::IsZoomWindow(State().zoomWindow));  // nothing to show yet
    Preview();
    PostMessageA(topBox, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(topBox, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump(50);
    EXPECT_FALSE(zoom::IsZoomWindow(State().zoomWindow));  // one click: nothing new
    EXPECT_EQ(GetCapture(), nullptr);
    PostMessageA(topBox, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(topBox, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump(50);
    EXPECT_TRUE(zoom::IsZoomWindow(State().zoomWindow));
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(MenuWindowTest, ContextMenuOpensOnThePreviewGroupAndFromTheKeyboard) {
    RECT group, topBox;
    GetWindowRect(Control("分组框3"), &group);
    GetWindowRect(Control("图片框4"), &topBox);
    // The point is taken in screen coordinates for the expected corner, then turned into
    // main-window client coordinates for the message.
    POINT inGroup = {group.left + 6, group.bottom - 6};  // the group's own frame, no box there
    ScreenToClient(Main(), &inGroup);
    struct Case {
        const char* what;
        HWND window;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool opens;
        POINT corner;  // where the menu's corner should be
    };
    // The expected corner is the click point for right clicks. For the menu key it is the preview
    // box's bottom-left corner.
    const Case cases[] = {
        {"right click on the preview", Control("图片框4"), WM_RBUTTONUP, 0, MAKELPARAM(5, 5), true,
         {topBox.left + 5, topBox.top + 5}},
        {"right click on the group's frame", Main(), WM_RBUTTONUP, 0, MAKELPARAM(inGroup.x, inGroup.y), true,
         {group.left + 6, group.bottom - 6}},
        {"menu key", Control("组合框1"), WM_KEYUP, VK_APPS, 0, true, {topBox.left, topBox.bottom}},
        {"right click on the lists' group", Main(), WM_RBUTTONUP, 0, MAKELPARAM(12, 150), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // When no menu is expected, only 400 ms are spent waiting, since the future then always
        // runs to its timeout.
        auto menu = ReadAndCloseNextMenu(c.opens ? 3000 : 400);
        PostMessageA(c.window, c.message, c.wParam, c.lParam);
        while (menu.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) Pump(20);
        const SeenMenu seen = menu.get();
        Pump(50);
        EXPECT_EQ(seen.opened, c.opens);
        // The Escape posted by the reader must have closed the menu before the next case starts.
        EXPECT_EQ(OpenPopupMenu(), nullptr);
        // Position and items are only checked for a menu that should open and did; a missing menu
        // has already failed on opened.
        if (!c.opens || !seen.opened) continue;
        EXPECT_LE(std::abs(seen.place.left - c.corner.x), 2);
        EXPECT_LE(std::abs(seen.place.top - c.corner.y), 2);
        // Each "" is a separator. Items with a submenu show no accelerator.
        const std::vector<std::string> expected = {"复制图片\tCtrl+C", "导出透明 PNG…\tCtrl+E", "输出尺寸", "动作",
                                                   "配文…\tCtrl+T", "部件…\tCtrl+P", "",
                                                   "放大预览\tF2", "随机组合\tF5", "", "复制配方码",
                                                   "粘贴配方码\tCtrl+V", "", "加入专辑\tCtrl+D",
                                                   "表情专辑…\tCtrl+L"};
        EXPECT_EQ(seen.items, expected);
    }
}

using testing_support::FileExists;

// The left button pressed on the preview, moved right by each distance in turn and released, as
// the preview's messages tell it (the button is not really down: a drag that starts ends at once).
void PressAndMove(HWND box, std::initializer_list<int> moves) {
    // The press is at (5, 5) and each move is measured from x = 5. The release uses the last
    // distance, so moves must not be empty.
    PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    Pump(20);
    for (int distance : moves) {
        // With the capture the moves come to the box whichever window is under the pointer.
        PostMessageA(box, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5 + distance, 5));
        Pump(20);
    }
    PostMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(5 + *(moves.end() - 1), 5));
    Pump(50);
}

// SM_CXDRAG is the system's horizontal drag width. Half of it stays within the distance, and half
// + 10 goes beyond it.
TEST_F(MenuWindowTest, PressAndMoveBeyondTheDragDistanceDragsTheEmoticonOut) {
    Choose({7, 3, 12});
    Preview();
    Command(mainwindow::CommandOfOutputSize(96));
    transfer::RemoveDragFolder();
    const std::string dragged = transfer::DragFolder() + "\\E07-G03-F12.png";
    const int half = GetSystemMetrics(SM_CXDRAG) / 2;

    // Within the drag distance: a click, nothing new.
    PressAndMove(Control("图片框4"), {half});
    EXPECT_FALSE(FileExists(dragged));
    EXPECT_EQ(GetCapture(), nullptr);

    // Beyond it: the drag starts with the picture at the output size, named by its code. (A
    // second press within the double-click time would be a double click instead.)
    Pump(GetDoubleClickTime() + 100);
    PressAndMove(Control("图片框4"), {half, half + 1, half + 10});
    // The drag writes the picture at the set output size of 96 into the drag folder, named by its
    // code.
    ASSERT_TRUE(FileExists(dragged));
    const auto picture = testing_support::ReadPng(testing_support::ReadFileBytes(dragged)).picture;
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 96);
    EXPECT_TRUE(picture->pixels == compose::ComposeRecipe({7, 3, 12}, 96).pixels);
    EXPECT_EQ(GetCapture(), nullptr);
    // The drag has ended by now, so the window must no longer count itself as dragging. The two
    // presses must not have opened the zoom window either.
    EXPECT_FALSE(State().dragging);
    EXPECT_FALSE(zoom::IsZoomWindow(State().zoomWindow));
    transfer::RemoveDragFolder();
    EXPECT_FALSE(FileExists(dragged));
}

// With a motion, the dragged file is the engine's GIF at the default 120 with no outline, and no
// PNG is written beside it.
TEST_F(MenuWindowTest, DragOfAMovingEmoticonCarriesItsGifFile) {
    const compose::Recipe recipe{7, 3, 12, 2};
    Choose(recipe);
    Command(mainwindow::CommandOfMotion(recipe.motion));
    Preview();
    transfer::RemoveDragFolder();
    const std::string dragged = transfer::DragFolder() + "\\E07-G03-F12-M02.gif";
    PressAndMove(Control("图片框4"), {GetSystemMetrics(SM_CXDRAG) + 10});
    ASSERT_TRUE(FileExists(dragged));
    EXPECT_FALSE(FileExists(transfer::DragFolder() + "\\E07-G03-F12-M02.png"));
    EXPECT_TRUE(testing_support::ReadFileBytes(dragged) == EngineFile(recipe, {120, false}, compose::ImageFormat::Gif));
    EXPECT_FALSE(State().dragging);
    transfer::RemoveDragFolder();
}

}  // namespace
