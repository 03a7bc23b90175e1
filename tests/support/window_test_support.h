// Helpers for tests that drive real windows: pumping messages, waiting, reading pixels and boxes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Dispatches this thread's messages for the given time.
void PumpMessages(DWORD milliseconds);

// Pumps messages until the condition holds or the time is up; returns the condition's last value.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// The visible top-level dialog windows (#32770) of a process.
std::vector<HWND> VisibleDialogs(DWORD processId);

// Text of a message box (its Static with identifier 0xFFFF), in the system code page.
std::string MessageBoxText(HWND box);
std::string WindowTextOf(HWND window);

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

inline int Red(unsigned rgb) { return static_cast<int>((rgb >> 16) & 0xFF); }
inline int Green(unsigned rgb) { return static_cast<int>((rgb >> 8) & 0xFF); }
inline int Blue(unsigned rgb) { return static_cast<int>(rgb & 0xFF); }

// The folder of the running test executable (the build tree's root), without a trailing backslash.
std::string ExecutableFolder();

}  // namespace testing_support
