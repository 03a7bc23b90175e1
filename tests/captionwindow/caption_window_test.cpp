// The "配文" tool window on the real main window, in this process, driven with the keys and the
// mouse: words typed and picked, styles chosen, the live picture read back from the screen, and
// what "确定", "清除", "取消" and Esc leave in the main window (its tooltip, its codes, its copies,
// drags, zoom window and album). The letters are the tests' synthetic ones, so that the words show
// whatever fonts the machine has.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "albumwindow/album_keeper.h"
#include "captionwindow/caption_checks.h"
#include "captionwindow/caption_window.h"
#include "captionwindow/ready_phrases.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/emoticon_file.h"
#include "compose/emoticon/frames.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/preview_tooltip.h"
#include "tests/captionwindow/test_letters.h"
#include "tests/mainwindow/engine_pictures.h"
#include "tests/mainwindow/in_process_main_window.h"
#include "tests/support/clipboard.h"
#include "tests/support/files.h"
#include "tests/support/picture_readers.h"
#include "tests/support/private_app_data.h"
#include "tests/support/user_input.h"
#include "tests/support/window_test_support.h"
#include "transfer/copied_files.h"
#include "transfer/drag_folder.h"
#include "transfer/drag_out.h"
#include "zoom/checkerboard.h"
#include "zoom/zoom_window.h"

namespace {

using captionwindow::kLivePictureSize;
using compose::CaptionStyle;
using mainwindow_tests::AnswerNextNotice;
using mainwindow_tests::ClientPixels;
using mainwindow_tests::ClipboardTextNow;
using mainwindow_tests::EngineFile;
using mainwindow_tests::FirstFrame;
using mainwindow_tests::Pump;
using mainwindow_tests::PumpUntilReady;
using mainwindow_tests::SeenNotice;
using testing_support::PumpUntil;
using testing_support::ReadClipboardPng;
using testing_support::WindowTextOf;

using Shown = std::vector<std::uint32_t>;

const compose::Recipe kShown{7, 3, 12};

// The still picture the live picture must show: the engine's first frame of the recipe with the
// words, at 120 px, over the zoom window's checkerboard.
Shown Expected(const compose::Recipe& recipe, const std::string& words, CaptionStyle style = CaptionStyle::DarkOnWhite,
               bool outline = false) {
    compose::Recipe still = recipe;
    still.motion = 0;
    still.caption = words;
    return zoom::OverCheckerboard(FirstFrame(still, {kLivePictureSize, outline, style}));
}

// Pixels of the status line that are clearly red: a refusal is written in red.
int RedPixels(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    int red = 0;
    for (std::uint32_t rgb : ClientPixels(control, client.right, client.bottom)) {
        red += testing_support::Red(rgb) >= 150 && testing_support::Green(rgb) < 80 && testing_support::Blue(rgb) < 80;
    }
    return red;
}

class CaptionWindowTest : public mainwindow_tests::InProcessMainWindow {
protected:
    static void SetUpTestSuite() {
        InProcessMainWindow::SetUpTestSuite();
        captionwindow_tests::UseTestLetters();
    }

    void SetUp() override {
        InProcessMainWindow::SetUp();
        captionwindow_tests::UseTestLetters();
        // At the screen's left edge, as the program's end-to-end tests place it: room beside it.
        SetWindowPos(Main(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Previews the recipe and lets the production animation end: its notice would hold this thread.
    void Show(const compose::Recipe& recipe) {
        Choose(recipe);
        Preview();
        mainwindow_tests::FinishAnimation();
    }

    // Characters as a keyboard or an input method hands them over, one by one, taken by this
    // thread's loop with the program's filters.
    void Type(const std::wstring& text) {
        for (wchar_t character : text) {
            testing_support::SendCharacter(character);
            Pump(20);
        }
    }

    // Opens the caption window with Ctrl+T from the main window.
    HWND Open() {
        return OpenWithCtrl('T', [&] {
            return captionwindow::IsCaptionWindow(State().captionWindow) ? State().captionWindow : nullptr;
        });
    }

    static HWND Item(HWND window, int id) { return GetDlgItem(window, id); }

    // Clicks a control of the caption window with the left button, at its centre.
    void Click(HWND control) {
        testing_support::LeftClickAt(testing_support::CentreOf(control));
        Pump(40);
    }

    static Shown LivePicture(HWND window) {
        HWND picture = Item(window, captionwindow::kLivePicture);
        UpdateWindow(picture);
        return ClientPixels(picture, kLivePictureSize, kLivePictureSize);
    }

    static std::string Status(HWND window) { return WindowTextOf(Item(window, captionwindow::kStatusLine)); }

    // Types the words and keeps them with "确定".
    void KeepWords(const std::wstring& words) {
        HWND window = Open();
        ASSERT_NE(window, nullptr);
        Type(words);
        Click(Item(window, captionwindow::kKeepButton));
        ASSERT_FALSE(IsWindow(window)) << "确定 left the window open: " << Status(window);
    }

    std::string CopiedCode() {
        ClipboardCommand(mainwindow::kCopyRecipeCode);
        return ClipboardTextNow();
    }
};

TEST_F(CaptionWindowTest, OpensBesideTheMainWindowWithTheFocusInItsTextBox) {
    // Before the first preview there is no emoticon to say anything: the key only beeps.
    EXPECT_EQ(Open(), nullptr);
    Show(kShown);
    HWND window = Open();
    ASSERT_NE(window, nullptr) << "Ctrl+T opened nothing";
    ExpectToolWindowBeside(window, "配文", captionwindow::kCaptionClass);
    EXPECT_EQ(GetForegroundWindow(), window);
    EXPECT_EQ(GetFocus(), Item(window, captionwindow::kTextBox));
    EXPECT_EQ(WindowTextOf(Item(window, captionwindow::kTextBox)), "");
    EXPECT_EQ(Status(window), "");

    // The phrases, all of them in sight; the styles by name, the default chosen; the buttons.
    HWND phrases = Item(window, captionwindow::kPhraseList);
    ASSERT_EQ(SendMessageA(phrases, LB_GETCOUNT, 0, 0), static_cast<LRESULT>(captionwindow::kReadyPhraseCount));
    RECT listClient{};
    GetClientRect(phrases, &listClient);
    for (int at = 0; at < static_cast<int>(captionwindow::kReadyPhraseCount); ++at) {
        char text[32] = {};
        SendMessageA(phrases, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
        EXPECT_STREQ(text, captionwindow::kReadyPhrases[at]);
        RECT item{};
        SendMessageA(phrases, LB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
        EXPECT_TRUE(item.left >= 0 && item.right <= listClient.right && item.bottom <= listClient.bottom)
            << captionwindow::kReadyPhrases[at] << " is out of sight";
    }
    const char* const styles[] = {"黑字白边", "白字黑边", "红字白边"};
    for (int at = 0; at < 3; ++at) {
        HWND button = Item(window, captionwindow::kFirstStyleButton + at);
        EXPECT_EQ(WindowTextOf(button), styles[at]);
        EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), at == 0 ? BST_CHECKED : BST_UNCHECKED) << styles[at];
    }
    EXPECT_EQ(WindowTextOf(Item(window, IDOK)), "确定");
    EXPECT_EQ(WindowTextOf(Item(window, captionwindow::kClearButton)), "清除");
    EXPECT_EQ(WindowTextOf(Item(window, IDCANCEL)), "取消");
    EXPECT_TRUE(LivePicture(window) == Expected(kShown, "")) << "the current emoticon, without words yet";

    // The menu item and Ctrl+T again bring the same window to the front.
    Command(mainwindow::kCaptionWindow);
    EXPECT_EQ(State().captionWindow, window);
    EXPECT_EQ(IsWindow(window), TRUE);
}

TEST_F(CaptionWindowTest, TheLivePictureFollowsEveryKeystroke) {
    Show(kShown);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    const Shown bare = LivePicture(window);
    ASSERT_TRUE(bare == Expected(kShown, ""));
    // Typed one character at a time: after each, the picture says what the box holds.
    struct Step {
        const wchar_t* typed;
        const char* box;
    };
    const Step steps[] = {{L"我", "我"}, {L"太", "我太"}, {L"难", "我太难"}, {L"了", "我太难了"}, {L"!", "我太难了!"}};
    Shown before = bare;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.box);
        Type(step.typed);
        EXPECT_EQ(WindowTextOf(Item(window, captionwindow::kTextBox)), step.box);
        EXPECT_EQ(Status(window), "");
        const Shown now = LivePicture(window);
        EXPECT_TRUE(now == Expected(kShown, step.box)) << "not the engine's picture of these words";
        EXPECT_FALSE(now == before) << "the picture did not change with the keystroke";
        before = now;
    }
    // Back to no words, the picture is the bare emoticon again.
    for (int at = 0; at < 5; ++at) Press({VK_BACK});
    EXPECT_EQ(WindowTextOf(Item(window, captionwindow::kTextBox)), "");
    EXPECT_TRUE(LivePicture(window) == bare);
}

TEST_F(CaptionWindowTest, APhraseIsPickedWithOneClick) {
    Show(kShown);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    Type(L"随便");
    HWND phrases = Item(window, captionwindow::kPhraseList);
    for (int at : {3, 20, 0, 14}) {
        const std::string phrase = captionwindow::kReadyPhrases[at];
        SCOPED_TRACE(phrase);
        RECT item{};
        SendMessageA(phrases, LB_GETITEMRECT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&item));
        POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        ClientToScreen(phrases, &centre);
        testing_support::LeftClickAt(centre);
        Pump(40);
        EXPECT_EQ(WindowTextOf(Item(window, captionwindow::kTextBox)), phrase) << "the phrase replaces the words";
        EXPECT_TRUE(LivePicture(window) == Expected(kShown, phrase));
    }
    // Words typed after it: no phrase is chosen any more, and the same phrase clicked again comes back.
    SetFocus(Item(window, captionwindow::kTextBox));
    Press({VK_END});
    Type(L"呀");
    EXPECT_EQ(WindowTextOf(Item(window, captionwindow::kTextBox)), "冲呀");
    EXPECT_EQ(SendMessageA(phrases, LB_GETCURSEL, 0, 0), LB_ERR);
    RECT item{};
    SendMessageA(phrases, LB_GETITEMRECT, 14, reinterpret_cast<LPARAM>(&item));
    POINT centre{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(phrases, &centre);
    Pump(GetDoubleClickTime() + 100);  // a click of its own, not the second of a double click
    testing_support::LeftClickAt(centre);
    Pump(40);
    EXPECT_EQ(WindowTextOf(Item(window, captionwindow::kTextBox)), "冲");
    // Typed in full, a phrase is shown chosen in the list.
    SetFocus(Item(window, captionwindow::kTextBox));
    Press({VK_BACK});
    Type(L"晚安");
    EXPECT_EQ(SendMessageA(phrases, LB_GETCURSEL, 0, 0), 3);
    // Enter keeps the words, wherever the focus is.
    SetFocus(phrases);
    Press({VK_RETURN});
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(State().caption, "晚安");

    // A double click on a phrase picks it and keeps it at once.
    window = Open();
    ASSERT_NE(window, nullptr);
    phrases = Item(window, captionwindow::kPhraseList);
    SendMessageA(phrases, LB_GETITEMRECT, 20, reinterpret_cast<LPARAM>(&item));
    centre = POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(phrases, &centre);
    testing_support::DoubleClickAt(centre);
    Pump(60);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(State().caption, "我太难了");
}

TEST_F(CaptionWindowTest, EachStyleIsShownAndKeptWithTheWords) {
    Show(kShown);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    Type(L"好耶");
    const CaptionStyle styles[] = {CaptionStyle::WhiteOnDark, CaptionStyle::RedOnWhite, CaptionStyle::DarkOnWhite,
                                   CaptionStyle::RedOnWhite};
    std::vector<Shown> seen;
    for (CaptionStyle style : styles) {
        SCOPED_TRACE(compose::CaptionStyleName(style));
        Click(Item(window, captionwindow::kFirstStyleButton + static_cast<int>(style) - 1));
        const Shown now = LivePicture(window);
        EXPECT_TRUE(now == Expected(kShown, "好耶", style));
        seen.push_back(now);
    }
    EXPECT_FALSE(seen[0] == seen[1]) << "白字黑边 and 红字白边 look alike";
    EXPECT_FALSE(seen[1] == seen[2]) << "红字白边 and 黑字白边 look alike";
    EXPECT_FALSE(seen[0] == seen[2]) << "白字黑边 and 黑字白边 look alike";
    EXPECT_TRUE(seen[3] == seen[1]) << "红字白边 chosen again";
    Click(Item(window, IDOK));
    ASSERT_FALSE(IsWindow(window));
    EXPECT_EQ(State().caption, "好耶");
    EXPECT_EQ(State().captionStyle, CaptionStyle::RedOnWhite);

    // Opened again, the window shows what is kept.
    window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WindowTextOf(Item(window, captionwindow::kTextBox)), "好耶");
    EXPECT_EQ(SendMessageA(Item(window, captionwindow::kFirstStyleButton + 2), BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_TRUE(LivePicture(window) == Expected(kShown, "好耶", CaptionStyle::RedOnWhite));
}

TEST_F(CaptionWindowTest, KeptWordsGoWithTheTooltipTheCodeAndLaterPreviews) {
    Show(kShown);
    ASSERT_NO_FATAL_FAILURE(KeepWords(L"好的"));
    EXPECT_EQ(State().caption, "好的");
    EXPECT_EQ(State().captionStyle, CaptionStyle::DarkOnWhite);
    EXPECT_EQ(*State().Current(), (compose::Recipe{7, 3, 12, 0, "好的"}));
    EXPECT_EQ(ToolTipText(), "E07-G03-F12 好的  眼睛：睡觉 · 手势：疑问 · 脸型：白眼 · 配文：好的");
    EXPECT_EQ(CopiedCode(), "E07-G03-F12 好的");

    // A motion, another preview and a random pick keep the words, as they keep the motion.
    Command(mainwindow::CommandOfMotion(1));
    EXPECT_EQ(ToolTipText(), "E07-G03-F12-M01 好的  眼睛：睡觉 · 手势：疑问 · 脸型：白眼 · 动作：眨眼 · 配文：好的");
    EXPECT_EQ(CopiedCode(), "E07-G03-F12-M01 好的");
    Choose({20, 0, 1});
    Preview();
    EXPECT_EQ(*State().Current(), (compose::Recipe{20, 0, 1, 1, "好的"}));
    Command(mainwindow::kRandomRecipe);
    ASSERT_TRUE(State().Current());
    EXPECT_EQ(State().Current()->caption, "好的");
    EXPECT_EQ(ToolTipText(), mainwindow::PreviewToolTipText(*State().Current()));
    mainwindow_tests::FinishAnimation();
}

TEST_F(CaptionWindowTest, ClearRemovesTheWordsAndCancelOrEscLeavesThem) {
    Show(kShown);
    ASSERT_NO_FATAL_FAILURE(KeepWords(L"晚安"));
    struct Case {
        const char* how;
        bool clears;
    };
    const Case cases[] = {{"Esc", false}, {"取消", false}, {"the close box", false}, {"清除", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        HWND window = Open();
        ASSERT_NE(window, nullptr);
        Press({VK_BACK});
        Type(L"早安");
        Click(Item(window, captionwindow::kFirstStyleButton + 1));
        if (std::string(c.how) == "Esc") {
            Press({VK_ESCAPE});
        } else if (std::string(c.how) == "取消") {
            Click(Item(window, IDCANCEL));
        } else if (std::string(c.how) == "the close box") {
            SendMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            Pump(30);
        } else {
            Click(Item(window, captionwindow::kClearButton));
        }
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(State().caption, c.clears ? "" : "晚安");
        EXPECT_EQ(State().captionStyle, CaptionStyle::DarkOnWhite) << "the style chosen there was not kept";
        EXPECT_EQ(CopiedCode(), c.clears ? "E07-G03-F12" : "E07-G03-F12 晚安");
        EXPECT_EQ(ToolTipText(), mainwindow::PreviewToolTipText(*State().Current()));
        EXPECT_EQ(ToolTipText().find("配文") == std::string::npos, c.clears);
    }
}

TEST_F(CaptionWindowTest, RefusedWordsAreToldInRedAndNeverKept) {
    Show(kShown);
    ASSERT_NO_FATAL_FAILURE(KeepWords(L"收到"));
    struct Case {
        const wchar_t* typed;
        std::string reason;
    };
    const Case cases[] = {
        {L"一二三四五六七八九十一二三四五六七", "配文最多 16 个字"},
        {L"喵了个咪", "字体里没有“喵”这个字，写不出这条配文"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        HWND window = Open();
        ASSERT_NE(window, nullptr);
        Type(c.typed);
        EXPECT_EQ(Status(window), c.reason);
        EXPECT_GT(RedPixels(Item(window, captionwindow::kStatusLine)), 20) << "the refusal is not written in red";
        EXPECT_TRUE(LivePicture(window) == Expected(kShown, "")) << "refused words are never drawn";
        Click(Item(window, IDOK));
        EXPECT_TRUE(IsWindow(window)) << "确定 took refused words";
        EXPECT_EQ(Status(window), c.reason);
        EXPECT_EQ(GetFocus(), Item(window, captionwindow::kTextBox)) << "back to the words to mend them";
        Press({VK_ESCAPE});
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(State().caption, "收到");
    }

    // Without letters at all the words are refused with the sentence that says there is no font.
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    compose::InstallGlyphSource(nullptr);
    Press({VK_BACK});
    Type(L"好");
    EXPECT_EQ(Status(window), compose::kNoCaptionFont);
    EXPECT_GT(RedPixels(Item(window, captionwindow::kStatusLine)), 20);
    captionwindow_tests::UseTestLetters();
    Press({VK_ESCAPE});
}

TEST_F(CaptionWindowTest, KeptWordsTheLettersCanNoLongerWriteDoNotLeaveAndSaySo) {
    Show(kShown);
    ASSERT_NO_FATAL_FAILURE(KeepWords(L"好的"));
    ASSERT_TRUE(testing_support::PutClipboardText("before"));
    compose::InstallGlyphSource(nullptr);  // as on a machine whose font has gone
    struct Case {
        int command;
        const char* road;
    };
    for (const Case& c : {Case{mainwindow::kCopyPicture, "复制"}, Case{mainwindow::kExportPicture, "导出"}}) {
        SCOPED_TRACE(c.road);
        auto notice = AnswerNextNotice(5000);
        PostMessageA(Main(), WM_COMMAND, static_cast<WPARAM>(c.command), 0);
        EXPECT_EQ(PumpUntilReady(notice).text, std::string("无法") + c.road + "带配文的表情：" + compose::kNoCaptionFont);
        Pump(100);
        EXPECT_TRUE(testing_support::VisibleDialogs(GetCurrentProcessId()).empty()) << "no save dialog after it";
    }
    EXPECT_EQ(ClipboardTextNow(), "before");
    // Too small for words, the emoticon leaves as ever, without them.
    Command(mainwindow::CommandOfOutputSize(48));
    auto told = AnswerNextNotice(5000);
    Command(mainwindow::kCopyPicture);
    EXPECT_EQ(PumpUntilReady(told).text, captionwindow::CaptionLeftOffText(48, "复制"));
    captionwindow_tests::UseTestLetters();
}

TEST_F(CaptionWindowTest, TheLivePictureFollowsTheCurrentEmoticonAndItsOutline) {
    Show(kShown);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    Type(L"抱抱");
    Choose({20, 0, 1});
    Preview();
    EXPECT_TRUE(LivePicture(window) == Expected({20, 0, 1}, "抱抱")) << "another preview";
    Command(mainwindow::kWhiteOutline);
    EXPECT_TRUE(LivePicture(window) == Expected({20, 0, 1}, "抱抱", CaptionStyle::DarkOnWhite, true)) << "the outline";
    Command(mainwindow::CommandOfMotion(4));
    EXPECT_TRUE(LivePicture(window) == Expected({20, 0, 1}, "抱抱", CaptionStyle::DarkOnWhite, true))
        << "a motion's first frame is the still picture";
    EXPECT_EQ(State().caption, "") << "nothing is kept before 确定";
    mainwindow_tests::FinishAnimation();
}

TEST_F(CaptionWindowTest, SizesTooSmallForWordsAreNotedAndToldOnceWhenTheEmoticonLeaves) {
    Show(kShown);
    ASSERT_NO_FATAL_FAILURE(KeepWords(L"好的"));
    Command(mainwindow::CommandOfOutputSize(24));
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Status(window), captionwindow::SmallSizeNote(24));
    EXPECT_EQ(RedPixels(Item(window, captionwindow::kStatusLine)), 0) << "a note, not a refusal";
    Press({VK_ESCAPE});

    struct Case {
        int size;
        const char* notice;  // told after the copy, or nullptr
    };
    const Case cases[] = {
        {24, "输出尺寸为 24 px，表情已不带配文复制（配文需 96 px 以上的输出尺寸）"},
        {24, nullptr},  // told once is enough
        {48, "输出尺寸为 48 px，表情已不带配文复制（配文需 96 px 以上的输出尺寸）"},
        {120, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        Command(mainwindow::CommandOfOutputSize(c.size));
        auto notice = AnswerNextNotice(c.notice != nullptr ? 5000 : 800);
        const DWORD before = GetClipboardSequenceNumber();
        Command(mainwindow::kCopyPicture);
        const SeenNotice seen = PumpUntilReady(notice);
        EXPECT_EQ(seen.text, c.notice != nullptr ? c.notice : "");
        PumpUntil([&] { Pump(5); return GetClipboardSequenceNumber() != before; }, 3000);
        const auto png = ReadClipboardPng();
        ASSERT_TRUE(png);
        const compose::Recipe left = {7, 3, 12, 0, c.size < 96 ? "" : "好的"};
        EXPECT_TRUE(png->pixels == FirstFrame(left, {c.size}).pixels) << "the picture as it leaves";
        // The code still carries the words: they go with the emoticon at any size it is made again.
        EXPECT_EQ(CopiedCode(), "E07-G03-F12 好的");
    }
}

TEST_F(CaptionWindowTest, FilesOfACaptionedEmoticonAreNamedWithItsWords) {
    Show(kShown);
    ASSERT_NO_FATAL_FAILURE(KeepWords(L"好?的"));
    Command(mainwindow::CommandOfMotion(1));
    const compose::Recipe moving{7, 3, 12, 1, "好?的"};
    const std::string copied = transfer::CopiedFolder() + "\\E07-G03-F12-M01 好_的.gif";
    DeleteFileA(copied.c_str());
    ClipboardCommand(mainwindow::kCopyPicture);
    const testing_support::ClipboardContents contents = testing_support::ReadClipboard();
    EXPECT_EQ(contents.files, std::vector<std::string>{copied});
    EXPECT_TRUE(testing_support::ReadFileBytes(copied) == EngineFile(moving, {120}, compose::ImageFormat::Gif))
        << "the engine's GIF with the words";
    DeleteFileA(copied.c_str());

    // A drag of the still picture: "<code> <words>.png".
    Command(mainwindow::CommandOfMotion(0));
    transfer::RemoveDragFolder();
    HWND box = Control("图片框4");
    PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    Pump(20);
    PostMessageA(box, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5 + GetSystemMetrics(SM_CXDRAG) + 10, 5));
    Pump(20);
    PostMessageA(box, WM_LBUTTONUP, 0, MAKELPARAM(5 + GetSystemMetrics(SM_CXDRAG) + 10, 5));
    Pump(50);
    const std::string dragged = transfer::DragFolder() + "\\E07-G03-F12 好_的.png";
    ASSERT_TRUE(testing_support::FileExists(dragged));
    const auto picture = testing_support::ReadPng(testing_support::ReadFileBytes(dragged)).picture;
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->pixels == FirstFrame({7, 3, 12, 0, "好?的"}, {120}).pixels);
    transfer::RemoveDragFolder();

    // Too small for the words: the file leaves without them, and is named without them.
    Command(mainwindow::CommandOfMotion(1));
    Command(mainwindow::CommandOfOutputSize(48));
    const std::string small = transfer::CopiedFolder() + "\\E07-G03-F12-M01.gif";
    DeleteFileA(small.c_str());
    auto notice = AnswerNextNotice(5000);
    Command(mainwindow::kCopyPicture);
    EXPECT_EQ(PumpUntilReady(notice).text, captionwindow::CaptionLeftOffText(48, "复制"));
    PumpUntil([&] { Pump(5); return State().clipboard.work == mainwindow::ClipboardWork::None; }, 3000);
    EXPECT_EQ(testing_support::ReadClipboard().files, std::vector<std::string>{small});
    EXPECT_TRUE(testing_support::ReadFileBytes(small) == EngineFile({7, 3, 12, 1}, {48}, compose::ImageFormat::Gif));
    DeleteFileA(small.c_str());
}

TEST_F(CaptionWindowTest, APastedCodeBringsItsWordsOrNone) {
    Show(kShown);
    struct Case {
        const char* text;
        compose::Recipe recipe;
    };
    const Case cases[] = {
        {"E07-G03-F12 好的", {7, 3, 12, 0, "好的"}},
        {"e05-g00-f03-m02  我太难了 ", {5, 0, 3, 2, "我太难了"}},
        {"E05-G00-F03", {5, 0, 3, 0, ""}},  // without words: no caption, as without a motion 静止
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(testing_support::PutClipboardText(c.text));
        ClipboardCommand(mainwindow::kPasteRecipeCode);
        EXPECT_EQ(State().caption, c.recipe.caption);
        ASSERT_TRUE(State().Current());
        EXPECT_EQ(*State().Current(), c.recipe);
        EXPECT_EQ(ToolTipText(), mainwindow::PreviewToolTipText(c.recipe));
        EXPECT_EQ(CopiedCode(), compose::RecipeCode(c.recipe));
        mainwindow_tests::FinishAnimation();
    }
    // Words the letters cannot write are refused as when typed; nothing changes.
    ASSERT_TRUE(testing_support::PutClipboardText("E07-G03-F12 喵"));
    auto notice = AnswerNextNotice(5000);
    PostMessageA(Main(), WM_COMMAND, mainwindow::kPasteRecipeCode, 0);
    EXPECT_EQ(PumpUntilReady(notice).text, "配方码无效：字体里没有“喵”这个字，写不出这条配文");
    Pump(50);
    EXPECT_EQ(*State().Current(), (compose::Recipe{5, 0, 3}));
}

TEST_F(CaptionWindowTest, TheZoomWindowAndTheAlbumCarryTheWordsAndTheirStyle) {
    // Another APPDATA for the album the main window keeps, so that the user's own stays untouched.
    testing_support::PrivateAppData appData("caption-album");
    Show(kShown);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    Type(L"加油");
    Click(Item(window, captionwindow::kFirstStyleButton + 1));
    Click(Item(window, IDOK));
    ASSERT_FALSE(IsWindow(window));

    Command(mainwindow::kZoomWindow);
    HWND zoomWindow = State().zoomWindow;
    ASSERT_TRUE(zoom::IsZoomWindow(zoomWindow));
    UpdateWindow(zoomWindow);
    const compose::Recipe captioned{7, 3, 12, 0, "加油"};
    const auto shown = ClientPixels(zoomWindow, zoom::kZoomSize, zoom::kZoomSize);
    EXPECT_TRUE(shown ==
                zoom::OverCheckerboard(FirstFrame(captioned, {zoom::kZoomSize, false, CaptionStyle::WhiteOnDark})));
    EXPECT_FALSE(shown == zoom::OverCheckerboard(FirstFrame(kShown, {zoom::kZoomSize}))) << "the words do not show";

    // Cleared, the zoom window follows at once.
    window = Open();
    ASSERT_NE(window, nullptr);
    Click(Item(window, captionwindow::kClearButton));
    UpdateWindow(zoomWindow);
    EXPECT_TRUE(ClientPixels(zoomWindow, zoom::kZoomSize, zoom::kZoomSize) ==
                zoom::OverCheckerboard(FirstFrame(kShown, {zoom::kZoomSize})));

    // Kept again and added to the album: the entry says the words.
    ASSERT_NO_FATAL_FAILURE(KeepWords(L"加油"));
    Command(mainwindow::kAddToAlbum);
    Pump(50);
    const albumwindow::AlbumKeeper* keeper = albumwindow::ExistingAlbumOf(Main());
    ASSERT_NE(keeper, nullptr);
    ASSERT_FALSE(keeper->album.entries.empty());
    EXPECT_EQ(keeper->album.entries.back(), captioned);
}

}  // namespace
