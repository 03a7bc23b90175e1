// "配文" in the real program, driven from this second process with the keys and the mouse a user
// has: the menu item and Ctrl+T, words typed (the live picture read from the screen), a phrase and
// a style picked, 确定 / Enter, 清除, Esc, refusals told as text, and the words carried by the
// tooltip, the recipe code, copies, exports and drags, and their absence at 24 px told once. The
// letters are the system's own fonts, found by the program itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captionwindow/caption_window.h"
#include "compose/captions/caption_text.h"
#include "tests/e2e/save_dialog.h"
#include "tests/support/user_input.h"
#include "tests/window_e2e/clipboard_reading.h"
#include "tests/window_e2e/drop_target.h"
#include "tests/window_e2e/sharing_session.h"
#include "transfer/copied_files.h"
#include "zoom/checkerboard.h"

namespace window_e2e {
namespace {

using testing_support::PumpUntil;
using testing_support::SeenBox;
using testing_support::WindowTextOf;

constexpr DWORD kWaitMs = 3000;
const compose::Recipe kShown{7, 3, 12};
// Clear of the main window (top-left corner) and of the tool windows beside it.
constexpr RECT kDropPlace{560, 420, 760, 580};

std::string CurrentTestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

class CaptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session_.Ready()) << session_.Problem();
        ASSERT_TRUE(session_.ShowRecipe(kShown));
    }

    // The program's visible caption window; nullptr when there is none.
    HWND CaptionWindow() {
        return testing_support::TopWindow(session_.Program().Id(), captionwindow::kCaptionClass, captionwindow::kCaptionTitle);
    }

    HWND OpenByKeys() {
        session_.Keys({VK_CONTROL, 'T'});
        HWND window = nullptr;
        PumpUntil([&] { return (window = CaptionWindow()) != nullptr; }, kWaitMs);
        return window;
    }

    bool Gone(HWND window) {
        return PumpUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, kWaitMs);
    }

    static HWND Item(HWND window, int id) { return GetDlgItem(window, id); }
    static std::string Status(HWND window) { return WindowTextOf(Item(window, captionwindow::kStatusLine)); }
    // What the text box holds: asked of the box itself (its window text is only what it was made with).
    static std::string Words(HWND window) {
        wchar_t wide[128] = {};
        testing_support::SendBounded(Item(window, captionwindow::kTextBox), WM_GETTEXT, 128, reinterpret_cast<LPARAM>(wide));
        return testing_support::NarrowText(wide);
    }

    // The live picture as the screen shows it.
    static Pixels LivePicture(HWND window) { return testing_support::CaptureScreen(Item(window, captionwindow::kLivePicture)); }

    // Waits until the live picture differs from `before`, and gives it.
    static Pixels ChangedPicture(HWND window, const Pixels& before) {
        Pixels now;
        PumpUntil([&] { return (now = LivePicture(window)).rgb != before.rgb; }, kWaitMs);
        return now;
    }

    void Type(HWND window, const std::wstring& text) {
        testing_support::BringToFront(window);
        testing_support::TypeText(text);
    }

    // A key pressed in the window: it is brought to the front first, as a late focus change of the
    // window system would otherwise send the key elsewhere.
    void Press(HWND window, WORD key) {
        testing_support::BringToFront(window);
        testing_support::PressKeys({key});
    }

    void Click(HWND control) {
        testing_support::BringToFront(GetAncestor(control, GA_ROOT));
        testing_support::LeftClickAt(testing_support::CentreOf(control));
    }

    // Runs a menu item by its text and waits for the clipboard to change.
    bool CopyFromMenu(const char* item) {
        const int position = session_.MenuPosition(item);
        const DWORD before = GetClipboardSequenceNumber();
        if (position < 0 || !session_.ChooseFromMenu(position)) return false;
        return PumpUntil([&] { return GetClipboardSequenceNumber() != before; }, kWaitMs);
    }

    std::string CopiedCode() { return CopyFromMenu("复制配方码") ? ReadClipboard().text : "<no copy>"; }

    bool CopyPicture() {
        const DWORD before = GetClipboardSequenceNumber();
        session_.Keys({VK_CONTROL, 'C'});
        return PumpUntil([&] { return GetClipboardSequenceNumber() != before; }, kWaitMs);
    }

    // Pastes a code and lets the preview it starts end.
    bool Paste(const char* code) {
        if (!PutClipboardText(code)) return false;
        const int position = session_.Program().ProgressPosition();
        session_.Keys({VK_CONTROL, 'V'});
        return PumpUntil([&] { return session_.Program().ProgressPosition() != position; }, kWaitMs) &&
               session_.Program().FinishAnimation();
    }

    // The preview's tooltip after the pointer comes to rest on it.
    std::string ToolTip() { return session_.PreviewTooltip(); }

    SharingSession session_;
};

TEST_F(CaptionTest, TheItemAfterTheMotionsAndCtrlTOpenTheCaptionWindowAndEscClosesIt) {
    OpenedMenu menu;
    ASSERT_TRUE(session_.OpenMenu(MenuOpener::ShiftF10, &menu));
    session_.CloseMenu();
    const int motions = SharingSession::PositionOf(menu, "动作");
    const int caption = SharingSession::PositionOf(menu, "配文…\tCtrl+T");
    ASSERT_GE(motions, 0);
    EXPECT_EQ(caption, motions + 1) << "directly after the 动作 submenu";

    ASSERT_TRUE(session_.ChooseFromMenu(caption));
    HWND window = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (window = CaptionWindow()) != nullptr; }, kWaitMs)) << "the item opened nothing";
    EXPECT_EQ(GetWindow(window, GW_OWNER), session_.Main());
    EXPECT_TRUE(PumpUntil([&] { return GetForegroundWindow() == window; }, kWaitMs)) << "not ready for the words";
    RECT mainRect, own;
    GetWindowRect(session_.Main(), &mainRect);
    GetWindowRect(window, &own);
    EXPECT_GE(own.left, mainRect.right) << "beside the main window";
    Press(window, VK_ESCAPE);
    EXPECT_TRUE(Gone(window)) << "Esc did not close it";

    window = OpenByKeys();
    ASSERT_NE(window, nullptr) << "Ctrl+T opened nothing";
    PostMessageA(Item(window, IDCANCEL), BM_CLICK, 0, 0);
    EXPECT_TRUE(Gone(window)) << "取消 did not close it";
    EXPECT_EQ(CopiedCode(), "E07-G03-F12") << "nothing was kept";
}

TEST_F(CaptionTest, RefusedWordsAreToldAsTextAndNeverKept) {
    HWND window = OpenByKeys();
    ASSERT_NE(window, nullptr);
    Type(window, L"一二三四五六七八九十一二三四五六七");
    EXPECT_TRUE(PumpUntil([&] { return Status(window) == "配文最多 16 个字"; }, kWaitMs)) << Status(window);
    Press(window, VK_RETURN);
    testing_support::PumpMessages(300);
    EXPECT_TRUE(IsWindowVisible(window)) << "Enter kept refused words";
    EXPECT_EQ(Status(window), "配文最多 16 个字");
    Press(window, VK_ESCAPE);
    EXPECT_TRUE(Gone(window));
    EXPECT_EQ(CopiedCode(), "E07-G03-F12");
}

// From here on the words must be written: these need a Chinese font the program finds.
TEST_F(CaptionTest, TypedWordsShowAtOnceAndEnterKeepsThemForTheTooltipTheCodeAndTheCopy) {
    HWND window = OpenByKeys();
    ASSERT_NE(window, nullptr);
    // Once it is on the screen: the checkerboard's light corner shows, and two looks alike.
    Pixels bare;
    ASSERT_TRUE(PumpUntil(
        [&] {
            const Pixels earlier = LivePicture(window);
            testing_support::PumpMessages(100);
            bare = LivePicture(window);
            return bare.rgb == earlier.rgb && bare.At(0, 0) == zoom::kCheckerLight;
        },
        kWaitMs))
        << "the live picture did not come to rest on the screen with the checkerboard's light corner";
    Type(window, L"好");
    const Pixels one = ChangedPicture(window, bare);
    EXPECT_NE(one.rgb, bare.rgb) << "the first character did not show";
    Type(window, L"的");
    const Pixels two = ChangedPicture(window, one);
    EXPECT_NE(two.rgb, one.rgb) << "the second character did not show";
    EXPECT_EQ(Words(window), "好的");
    EXPECT_EQ(Status(window), "") << "the words are refused";

    // Each style looks different, and the last one chosen is the one kept.
    Click(Item(window, captionwindow::kFirstStyleButton + 2));
    const Pixels red = ChangedPicture(window, two);
    EXPECT_NE(red.rgb, two.rgb) << "红字白边 looks like 黑字白边";
    Click(Item(window, captionwindow::kFirstStyleButton));
    EXPECT_EQ(ChangedPicture(window, red).rgb, two.rgb) << "黑字白边 again";

    Press(window, VK_RETURN);
    ASSERT_TRUE(Gone(window)) << "Enter did not keep the words: " << Status(window);
    EXPECT_EQ(CopiedCode(), "E07-G03-F12 好的");
    const std::vector<std::string> items[] = {session_.Program().Items(testing_support::kEyesList),
                                              session_.Program().Items(testing_support::kGestureList),
                                              session_.Program().Items(testing_support::kFaceList)};
    EXPECT_EQ(ToolTip(), "E07-G03-F12 好的  眼睛：" + items[0][7] + " · 手势：" + items[1][3] + " · 脸型：" + items[2][12] +
                             " · 配文：好的");

    // The copy at the output size (120 px, the live picture's) is what the live picture showed.
    ASSERT_TRUE(CopyPicture());
    const compose::Picture copied = DecodePicture(ReadClipboard().png);
    ASSERT_EQ(copied.width, captionwindow::kLivePictureSize);
    const std::vector<std::uint32_t> overBoard = zoom::OverCheckerboard(copied);
    EXPECT_TRUE(std::vector<unsigned>(overBoard.begin(), overBoard.end()) == two.rgb) << "the copy is not what was shown";
}

TEST_F(CaptionTest, APickedPhraseIsKeptUntilClearedAndEscLeavesIt) {
    HWND window = OpenByKeys();
    ASSERT_NE(window, nullptr);
    HWND phrases = Item(window, captionwindow::kPhraseList);
    RECT item{};
    ASSERT_NE(testing_support::SendBounded(phrases, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item)), -1);
    POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(phrases, &centre);
    testing_support::BringToFront(window);
    testing_support::LeftClickAt(centre);
    EXPECT_TRUE(PumpUntil([&] { return Words(window) == "晚安"; }, kWaitMs)) << Words(window);
    Click(Item(window, IDOK));
    ASSERT_TRUE(Gone(window)) << Status(window);
    EXPECT_EQ(CopiedCode(), "E07-G03-F12 晚安");

    // Other words typed and then Esc: the kept ones stay.
    window = OpenByKeys();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Words(window), "晚安");
    Type(window, L"早安");
    EXPECT_TRUE(PumpUntil([&] { return Words(window) != "晚安"; }, kWaitMs)) << "the typed words did not arrive";
    Press(window, VK_ESCAPE);
    ASSERT_TRUE(Gone(window)) << Words(window);
    EXPECT_EQ(CopiedCode(), "E07-G03-F12 晚安");

    // 清除: no words from now on, for later previews too.
    window = OpenByKeys();
    ASSERT_NE(window, nullptr);
    Click(Item(window, captionwindow::kClearButton));
    ASSERT_TRUE(Gone(window));
    EXPECT_EQ(CopiedCode(), "E07-G03-F12");
    ASSERT_TRUE(session_.ShowRecipe({20, 0, 1}));
    EXPECT_EQ(CopiedCode(), "E20-G00-F01");
}

TEST_F(CaptionTest, CopiesExportsAndDragsAreNamedWithTheWordsAndLeaveWithoutThemAt24Px) {
    OleScope ole;
    ASSERT_TRUE(ole.Ok());
    DropTargetWindow target(kDropPlace);
    ASSERT_TRUE(target.Ready());
    e2e::ScratchFolder folder(CurrentTestName());
    const compose::Recipe moving{7, 3, 12, 1, "好的"};
    const std::string stem = "E07-G03-F12-M01 好的";
    ASSERT_TRUE(Paste("E07-G03-F12-M01 好的"));
    EXPECT_EQ(CopiedCode(), stem) << "the pasted words are kept";

    ASSERT_TRUE(CopyPicture());
    const ClipboardContents copied = ReadClipboard();
    ASSERT_EQ(copied.files, std::vector<std::string>{transfer::CopiedFolder() + "\\" + stem + ".gif"});
    const Bytes gif = e2e::ReadFileBytes(copied.files.front());
    EXPECT_FALSE(gif.empty());

    session_.Keys({VK_CONTROL, 'E'});
    const e2e::SaveDialog dialog = e2e::WaitForSaveDialog(session_.Program());
    ASSERT_TRUE(dialog.Shown()) << "no save dialog";
    EXPECT_EQ(e2e::NameInBox(dialog), stem + ".gif");
    e2e::TypeName(dialog, folder.File(stem + ".gif"));
    e2e::Press(dialog.saveButton);
    ASSERT_TRUE(e2e::WaitForSaveToEnd(session_.Program(), dialog));
    EXPECT_TRUE(session_.Program().Notices().empty());
    EXPECT_TRUE(e2e::ReadFileBytes(folder.File(stem + ".gif")) == gif) << "the export and the copy differ";

    ASSERT_TRUE(session_.Front());
    testing_support::DragWithLeftButton(testing_support::CentreOf(session_.Program().Control(testing_support::kTopBox)),
                                        testing_support::CentreOf(target.Window()));
    ASSERT_TRUE(PumpUntil([&] { return target.Received().dropped; }, 5000)) << "nothing was dropped";
    ASSERT_EQ(target.Received().files.size(), 1u);
    const std::string& dropped = target.Received().files.front();
    EXPECT_EQ(dropped.substr(dropped.find_last_of('\\') + 1), stem + ".gif");
    EXPECT_TRUE(target.Received().firstFile == gif) << "the drag and the copy differ";

    // At 24 px the emoticon leaves without the words, named without them, and the user is told once.
    ASSERT_TRUE(session_.ChooseOutputSize(0)) << "24 px was not chosen";
    ASSERT_TRUE(CopyPicture());
    const SeenBox notice = session_.Program().AnswerNotice(kWaitMs);
    EXPECT_EQ(notice.title, testing_support::kNoticeTitle);
    EXPECT_EQ(notice.text, "输出尺寸为 24 px，表情已不带配文复制（配文需 96 px 以上的输出尺寸）");
    ASSERT_TRUE(session_.Program().WaitUntilSettled(kWaitMs));
    EXPECT_EQ(ReadClipboard().files, std::vector<std::string>{transfer::CopiedFolder() + "\\E07-G03-F12-M01.gif"});
    ASSERT_TRUE(CopyPicture());
    testing_support::PumpMessages(500);
    EXPECT_TRUE(session_.Program().Notices().empty()) << "told twice";
    EXPECT_EQ(CopiedCode(), stem) << "the code keeps the words";
    DeleteFileA((transfer::CopiedFolder() + "\\" + stem + ".gif").c_str());
    DeleteFileA((transfer::CopiedFolder() + "\\E07-G03-F12-M01.gif").c_str());
}

}  // namespace
}  // namespace window_e2e
