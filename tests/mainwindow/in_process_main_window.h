// The real main window in the test's own process, for the suites that drive its commands and the
// tool windows it opens: the message pump with the program's own input filters, notices answered
// from another thread, the clipboard's text and a window's pixels read back.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "compose/emoticon/recipe.h"
#include "forms/form.h"
#include "mainwindow/current_emoticon.h"

namespace mainwindow_tests {

// This thread's messages through the filters the program's own loop uses (the main window's keys
// and mouse, the caption window's and the parts window's dialog keys).
void Pump(DWORD milliseconds);

struct SeenNotice {
    std::string title;
    std::string text;
};

// The production animation's own notice, which may come up at any time after a preview.
bool IsCompletionNotice(const std::string& text);

// Waits on another thread for a message box of this process other than the completion notice,
// reads it and answers OK (completion notices on the way are answered as well).
std::future<SeenNotice> AnswerNextNotice(DWORD timeoutMs);

// Pumps until the future is ready.
template <typename Value>
Value PumpUntilReady(std::future<Value>& future) {
    while (future.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) Pump(20);
    return future.get();
}

// Lets the production animation run to its end and answers its notice, so that no notice of its
// own holds the window while a test waits for another one.
void FinishAnimation();

// CF_TEXT as it is now; "<held>" when the clipboard cannot be opened.
std::string ClipboardTextNow();

// The client area of a window as displayed, 0x00RRGGBB, top row first.
std::vector<std::uint32_t> ClientPixels(HWND window, int width, int height);

// The main window loaded afresh for each test, destroyed after it.
class InProcessMainWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    HWND Main() const { return form_->Window(); }
    HWND Control(const char* name) const { return form_->ControlWindow(name); }
    mainwindow::EmoticonState& State() const { return *mainwindow::StateOf(Main()); }
    void Command(int command) const { SendMessageA(Main(), WM_COMMAND, MAKEWPARAM(command, 0), 0); }
    compose::Recipe Lists() const;
    void Choose(const compose::Recipe& recipe) const;
    // Runs a clipboard command and lets the retries of one that found the clipboard held run out.
    void ClipboardCommand(int command) const;
    void Preview() const;
    std::string ToolTipText() const;
    // Keys as the keyboard gives them, handled by this thread's loop with the program's filters.
    void Press(const std::vector<WORD>& chord) const;
    // Opens a tool window with Ctrl and its key from the main window: the window once it is open
    // (`opened` says which, or null), or null when it has not opened within two seconds.
    HWND OpenWithCtrl(WORD key, const std::function<HWND()>& opened) const;
    // A tool window as every one the main window opens is: titled, of its class, owned by the main
    // window, a tool window, and beside the main window rather than over it.
    void ExpectToolWindowBeside(HWND window, const std::string& title, const char* className) const;

    forms::Form* form_ = nullptr;
};

}  // namespace mainwindow_tests
