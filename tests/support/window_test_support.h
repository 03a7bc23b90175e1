// Helpers for tests that drive real windows, their own or another process's: waiting while
// messages flow, finding and reading windows and message boxes, reading pixels.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/window_finding.h"

namespace testing_support {

// ---- Waiting ----
// Dispatches this thread's messages for the given time.
void PumpMessages(DWORD milliseconds);
// Dispatches this thread's messages until the condition holds or the time is up; returns the
// condition's last value. Also the way to wait on a thread that owns no window.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// ---- Windows of the test's own ----
// A visible topmost white popup of a class of its own (registered on first use): a drag source, a
// drop target, something to click on. nullptr when it could not be made.
HWND CreateTopmostPopup(const char* className, const char* title, WNDPROC procedure, int x, int y, int width,
                        int height);

// ---- Windows of any process ----
// Sends a message without hanging the test on a stuck receiver; -1 when it was not answered in time.
LRESULT SendBounded(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
std::string ClassNameOf(HWND window);
// A window's text in code page 936, read in the wide form (which converts reliably across
// processes); "(no window)" when there is no such window, so that a missing control never
// passes for an empty one.
std::string WindowTextOf(HWND window);
// A wide text in code page 936, the form the tests compare.
std::string NarrowText(const wchar_t* wide);
// The first window below `root` (at any depth) with this identifier and, if given, class.
HWND DescendantWithId(HWND root, int id, const char* className = nullptr);

// ---- Message boxes ----
// Text of a message box (its Static with identifier 0xFFFF); empty when it has none.
std::string MessageBoxText(HWND box);

// A message box as a test saw it.
struct SeenBox {
    HWND window = nullptr;
    std::string title;
    std::string text;                 // the Static with id 0xFFFF
    bool iconShown = false;           // a visible icon Static that shows an icon
    HICON icon = nullptr;             // what that Static shows
    std::vector<int> visibleButtons;  // control ids of the visible buttons
    std::vector<std::string> notes;   // what a test's probe found while the box was open
};
SeenBox ReadBox(HWND box);

// ---- Pixels ----
// Pixels of a window's whole rectangle as displayed, 0x00RRGGBB, top row first.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned> rgb;
    unsigned At(int x, int y) const { return rgb[static_cast<std::size_t>(y * width + x)]; }
};
Pixels CaptureWindow(HWND window);
// The same rectangle read from the screen: under Wine another process's window DC reads black.
Pixels CaptureScreen(HWND window);
// Any rectangle of the screen (screen coordinates).
Pixels CaptureScreenArea(const RECT& area);
// The screen rectangle that holds both windows with a margin around them, kept on the screen.
RECT AreaAroundWindows(HWND first, HWND second, int margin = 8);

inline int Red(unsigned rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
inline int Green(unsigned rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
inline int Blue(unsigned rgb) { return static_cast<int>(rgb & 0xFF); }

// The folder of the running test executable (the build tree's root), without a trailing backslash.
std::string ExecutableFolder();

}  // namespace testing_support
