// The spy library hooked into the running program's GUI thread, seen from the test: the popup
// menus the program opened and timings taken inside the program.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/window_e2e/spy/spy_area.h"

namespace window_e2e {

// A menu item as the program prepared it.
struct MenuEntry {
    std::string text;  // GBK, e.g. "复制图片\tCtrl+C"
    UINT id = 0;
    int depth = 0;  // 1 for the items of a submenu
    bool separator = false;
    bool greyed = false;
    bool checked = false;
    bool radio = false;
    bool hasSubmenu = false;
};

struct OpenedMenu {
    std::vector<MenuEntry> items;
};

class ProgramSpy {
public:
    // Hooks the thread that runs `window` (the program's GUI thread).
    explicit ProgramSpy(HWND window);
    ~ProgramSpy();
    ProgramSpy(const ProgramSpy&) = delete;
    ProgramSpy& operator=(const ProgramSpy&) = delete;

    bool Installed() const { return menuHook_ != nullptr && queueHook_ != nullptr && area_ != nullptr; }
    const std::string& Problem() const { return problem_; }

    // How many popup menus the program has shown since the hook was installed.
    long MenusOpened() const;
    // Waits until more than `alreadySeen` menus have opened; the last one, or nothing (no items).
    bool WaitForMenu(long alreadySeen, DWORD timeoutMs, OpenedMenu* menu) const;

    // Figures in milliseconds, taken on the program's thread; empty when the program did not answer.
    std::vector<double> TimeRepaints(HWND window, int rounds) const;
    std::vector<double> TimeCommands(HWND window, UINT command, int rounds) const;

private:
    std::vector<double> CollectTimings(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;

    HANDLE mapping_ = nullptr;
    spy::SharedArea* area_ = nullptr;
    HMODULE library_ = nullptr;
    HHOOK menuHook_ = nullptr;
    HHOOK queueHook_ = nullptr;
    std::string problem_;
};

// The spy library's path: next to the test executable.
std::string SpyLibraryPath();

}  // namespace window_e2e
