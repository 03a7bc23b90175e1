/*
 * Runs the real main window inside the test's own process. A pump passes each message through the
 * program's three input filters before dispatching it, and background threads find and answer this
 * process's message boxes while the test thread keeps pumping. Helpers read back the clipboard's
 * text and a window's displayed pixels. The fixture starts the forms runtime and the process state
 * once per suite, loads a fresh main window before each test and destroys it afterwards. Its
 * members send commands, clicks and keys and then pump, so that their effects have landed before
 * the test looks.
 */
#include "tests/mainwindow/in_process_main_window.h"

#include <commctrl.h>

#include "app/main_window.h"
#include "app/process_state.h"
#include "captionwindow/caption_window.h"
#include "core/bitmap_info.h"
#include "forms/runtime.h"
#include "forms/settings.h"
#include "mainwindow/input_filter.h"
#include "partswindow/parts_window.h"
#include "pngcontrol/tooltip.h"
#include "tests/support/user_input.h"
#include "tests/support/window_test_support.h"

namespace mainwindow_tests {

using testing_support::PumpUntil;
using testing_support::WindowTextOf;

// Always drains the queue at least once, even for 0 ms. A message claimed by any filter is neither
// translated nor dispatched.
void Pump(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (mainwindow::FilterMainWindowInput(message)) continue;
            if (captionwindow::FilterCaptionWindowInput(message)) continue;
            if (partswindow::FilterPartsWindowInput(message)) continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(5);
    } while (GetTickCount() - start < milliseconds);
}

bool IsCompletionNotice(const std::string& text) { return text.rfind("制作成功", 0) == 0; }

// Runs on its own thread because a box blocks the thread that showed it, which must keep pumping,
// for example through PumpUntilReady. Every box found is answered. Completion notices are skipped
// with a 50 ms pause so the same box is not read twice, and on timeout an empty SeenNotice is
// returned.
std::future<SeenNotice> AnswerNextNotice(DWORD timeoutMs) {
    return std::async(std::launch::async, [timeoutMs] {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < timeoutMs) {
            for (HWND box : testing_support::VisibleDialogs(GetCurrentProcessId())) {
                SeenNotice seen{WindowTextOf(box), testing_support::MessageBoxText(box)};
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                if (!IsCompletionNotice(seen.text)) return seen;
                Sleep(50);  // until it has gone
            }
            Sleep(10);
        }
        return SeenNotice{};
    });
}

// Waits up to 5 s for the completion notice only and leaves other boxes alone. If none comes, the
// assertion fails the test. The 50 ms pump afterwards lets the answered box close.
void FinishAnimation() {
    auto answered = std::async(std::launch::async, [] {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 5000) {
            for (HWND box : testing_support::VisibleDialogs(GetCurrentProcessId())) {
                if (!IsCompletionNotice(testing_support::MessageBoxText(box))) continue;
                PostMessageA(box, WM_COMMAND, IDOK, 0);
                return true;
            }
            Sleep(10);
        }
        return false;
    });
    // Pumping keeps this thread's windows running, so the animation can reach its end and show its
    // notice.
    ASSERT_TRUE(PumpUntilReady(answered));
    Pump(50);
}

std::string ClipboardTextNow() {
    // OpenClipboard fails while another window holds the clipboard open.
    if (!OpenClipboard(nullptr)) return "<held>";
    std::string text;
    if (HANDLE block = GetClipboardData(CF_TEXT)) {
        // The text is copied into the string before the block is unlocked.
        text = static_cast<const char*>(GlobalLock(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return text;
}

// Copies the displayed client area into a compatible bitmap with BitBlt, then reads it as top-down
// 32-bit values. The bitmap is deselected before GetDIBits, which requires a bitmap not selected
// into a DC. Clearing the top byte leaves only RGB to compare.
std::vector<std::uint32_t> ClientPixels(HWND window, int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    HDC windowDc = GetDC(window);
    HDC memory = CreateCompatibleDC(windowDc);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, width, height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info = vorlin::TopDownBitmapInfo(width, height);
    GetDIBits(memory, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    for (auto& pixel : pixels) pixel &= 0xFFFFFF;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, windowDc);
    return pixels;
}

void InProcessMainWindow::SetUpTestSuite() {
    forms::Initialize();
    app::StartProcessState();
}

void InProcessMainWindow::SetUp() {
    form_ = forms::LoadWindow(app::MainWindowDescription());
    ASSERT_NE(form_, nullptr);
    Pump(100);
}

void InProcessMainWindow::TearDown() {
    // Destroys the window directly, and the pump then handles the messages that destruction
    // queues.
    if (form_ != nullptr && form_->Window() != nullptr) DestroyWindow(form_->Window());
    Pump(50);
}

compose::Recipe InProcessMainWindow::Lists() const {
    return {static_cast<int>(form_->GetNumber("组合框1", forms::setting::Selection)),
            static_cast<int>(form_->GetNumber("组合框2", forms::setting::Selection)),
            static_cast<int>(form_->GetNumber("组合框3", forms::setting::Selection))};
}

void InProcessMainWindow::Choose(const compose::Recipe& recipe) const {
    form_->SetNumber("组合框1", forms::setting::Selection, recipe.eyes);
    form_->SetNumber("组合框2", forms::setting::Selection, recipe.gesture);
    form_->SetNumber("组合框3", forms::setting::Selection, recipe.face);
}

void InProcessMainWindow::ClipboardCommand(int command) const {
    Command(command);
    // Pumps until the clipboard work goes back to None, with a 3 s limit. The result of the wait
    // is ignored.
    PumpUntil([&] { Pump(5); return State().clipboard.work == mainwindow::ClipboardWork::None; }, 3000);
}

void InProcessMainWindow::Preview() const {
    SendMessageA(Control("按钮1"), BM_CLICK, 0, 0);
    Pump(50);
}

void InProcessMainWindow::Press(const std::vector<WORD>& chord) const {
    testing_support::SendKeys(chord);
    Pump(60);
}

// Brings the main window to the front first, because keyboard input goes to the foreground window.
// opened is asked once more after the wait, so the result is null if the window still has not
// appeared.
HWND InProcessMainWindow::OpenWithCtrl(WORD key, const std::function<HWND()>& opened) const {
    testing_support::BringToFront(Main());
    Press({VK_CONTROL, key});
    testing_support::PumpUntil([&] { Pump(5); return opened() != nullptr; }, 2000);
    return opened();
}

void InProcessMainWindow::ExpectToolWindowBeside(HWND window, const std::string& title, const char* className) const {
    EXPECT_EQ(testing_support::WindowTextOf(window), title);
    EXPECT_EQ(testing_support::ClassNameOf(window), className);
    EXPECT_EQ(GetWindow(window, GW_OWNER), Main());
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT mainRect, own;
    GetWindowRect(Main(), &mainRect);
    GetWindowRect(window, &own);
    // Only the left edge is checked: the tool window must start at or right of the main window's
    // right edge.
    EXPECT_GE(own.left, mainRect.right) << "beside, not over the main window";
}

std::string InProcessMainWindow::ToolTipText() const {
    // The wide form: the narrow one gives no more than 80 bytes of the text.
    wchar_t text[1024] = {};
    TTTOOLINFOW tool = {};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // The tool is identified by the picture box's window alone. The text buffer holds 1024 wide
    // characters, and its size is passed in characters.
    tool.hwnd = Control("图片框4");
    tool.lpszText = text;
    SendMessageW(pngcontrol::SharedToolTipWindow(), TTM_GETTEXTW, sizeof(text) / sizeof(text[0]), reinterpret_cast<LPARAM>(&tool));
    return testing_support::NarrowText(text);
}

}  // namespace mainwindow_tests
