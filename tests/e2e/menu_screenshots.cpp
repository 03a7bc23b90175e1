// Makes the pictures of the context menu and the zoom window for the documentation: the real
// program, a preview, the menu opened from the keyboard, then the zoom window beside the main
// window, the menu with its "动作" submenu open, and the zoom window playing a motion as a strip
// of what it showed at moments apart, each read from the screen. Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/e2e_menu_screenshots.exe [output folder, default docs]
#include <cstdio>
#include <string>
#include <utility>

#include "mainwindow/command_ids.h"
#include "tests/e2e/pictures.h"
#include "tests/support/running_program.h"
#include "zoom/zoom_window.h"

namespace {

using testing_support::Pixels;
using testing_support::PumpUntil;

// The screen inside the rectangle, 0x00RRGGBB, top row first.
Pixels ScreenArea(const RECT& area) {
    Pixels pixels;
    pixels.width = area.right - area.left;
    pixels.height = area.bottom - area.top;
    pixels.rgb.resize(static_cast<std::size_t>(pixels.width) * pixels.height);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, pixels.width, pixels.height);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, pixels.width, pixels.height, screen, area.left, area.top, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    GetDIBits(memory, bitmap, 0, static_cast<UINT>(pixels.height), pixels.rgb.data(), &info, DIB_RGB_COLORS);
    for (unsigned& pixel : pixels.rgb) pixel &= 0xFFFFFF;
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Both windows with a margin around them.
RECT AreaAround(HWND first, HWND second) {
    RECT a, b, both;
    GetWindowRect(first, &a);
    GetWindowRect(second, &b);
    UnionRect(&both, &a, &b);
    InflateRect(&both, 8, 8);
    if (both.left < 0) both.left = 0;
    if (both.top < 0) both.top = 0;
    return both;
}

struct WindowSearch {
    DWORD processId;
    const char* className;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<WindowSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    if (testing_support::ClassNameOf(window) != search->className) return TRUE;
    search->found = window;
    return FALSE;
}

// A visible window of the class that belongs to the process.
HWND WindowOfProcess(DWORD processId, const char* className) {
    WindowSearch search = {processId, className, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK AddMenuRectangle(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<std::pair<DWORD, RECT>*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->first || !IsWindowVisible(window) || testing_support::ClassNameOf(window) != "#32768") {
        return TRUE;
    }
    RECT menu;
    GetWindowRect(window, &menu);
    UnionRect(&search->second, &search->second, &menu);
    return TRUE;
}

// The main window and every menu of the process that is open, with a margin.
RECT AreaAroundMenus(HWND main, DWORD processId) {
    std::pair<DWORD, RECT> search{processId, {}};
    GetWindowRect(main, &search.second);
    EnumWindows(AddMenuRectangle, reinterpret_cast<LPARAM>(&search));
    InflateRect(&search.second, 8, 8);
    if (search.second.left < 0) search.second.left = 0;
    if (search.second.top < 0) search.second.top = 0;
    return search.second;
}

int CountMenus(DWORD processId) {
    int count = 0;
    for (HWND at = GetTopWindow(nullptr); at != nullptr; at = GetWindow(at, GW_HWNDNEXT)) {
        DWORD owner = 0;
        GetWindowThreadProcessId(at, &owner);
        count += owner == processId && IsWindowVisible(at) && testing_support::ClassNameOf(at) == "#32768";
    }
    return count;
}

// Sights of the window's client area side by side, each as the screen showed it.
Pixels Strip(HWND window, int sights, DWORD apartMs) {
    RECT client;
    GetClientRect(window, &client);
    POINT corner = {0, 0};
    ClientToScreen(window, &corner);
    const RECT area = {corner.x, corner.y, corner.x + client.right, corner.y + client.bottom};
    constexpr int kGap = 8;
    Pixels strip;
    strip.width = sights * client.right + (sights - 1) * kGap;
    strip.height = client.bottom;
    strip.rgb.assign(static_cast<std::size_t>(strip.width) * strip.height, 0xFFFFFFu);
    for (int sight = 0; sight < sights; ++sight) {
        if (sight > 0) testing_support::PumpMessages(apartMs);
        const Pixels seen = ScreenArea(area);
        for (int y = 0; y < seen.height; ++y) {
            for (int x = 0; x < seen.width; ++x) {
                strip.rgb[static_cast<std::size_t>(y) * strip.width + sight * (client.right + kGap) + x] = seen.At(x, y);
            }
        }
    }
    return strip;
}

bool Save(const Pixels& pixels, const std::string& path) {
    if (!e2e::WritePngFile(pixels, path)) {
        std::fprintf(stderr, "%s: not written\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : e2e::SourceFolder() + "\\docs";
    CreateDirectoryA(folder.c_str(), nullptr);
    testing_support::RunningProgram program(testing_support::SiteAtStart::Nobody);
    if (!program.WaitUntilReady(20000)) {
        std::fprintf(stderr, "%s\n", program.Problem().c_str());
        return 1;
    }
    program.Choose(testing_support::Selection{22, 7, 9});
    if (!program.Preview() || !program.FinishAnimation()) {
        std::fprintf(stderr, "the preview did not finish\n");
        return 1;
    }
    int failures = 0;

    // The menu key's menu, at the preview.
    PostMessageA(program.Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(program.Main()), -1);
    HWND menu = nullptr;
    PumpUntil([&] { return (menu = WindowOfProcess(program.Id(), "#32768")) != nullptr; }, 3000);
    if (menu == nullptr) {
        std::fprintf(stderr, "the context menu did not open\n");
        ++failures;
    } else {
        testing_support::PumpMessages(300);
        failures += !Save(ScreenArea(AreaAround(program.Main(), menu)), folder + "\\context-menu.png");
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        PumpUntil([&] { return WindowOfProcess(program.Id(), "#32768") == nullptr; }, 3000);
    }

    // The zoom window beside the main window.
    PostMessageA(program.Main(), WM_COMMAND, MAKEWPARAM(mainwindow::kZoomWindow, 0), 0);
    HWND zoomWindow = nullptr;
    PumpUntil([&] { return (zoomWindow = WindowOfProcess(program.Id(), zoom::kZoomClass)) != nullptr; }, 3000);
    if (zoomWindow == nullptr) {
        std::fprintf(stderr, "the zoom window did not open\n");
        ++failures;
    } else {
        testing_support::PumpMessages(300);
        failures += !Save(ScreenArea(AreaAround(program.Main(), zoomWindow)), folder + "\\zoom-window.png");
    }

    // The menu with the motions: down to "动作" (the fourth item) and into its submenu.
    PostMessageA(program.Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(program.Main()), -1);
    menu = nullptr;
    PumpUntil([&] { return (menu = WindowOfProcess(program.Id(), "#32768")) != nullptr; }, 3000);
    if (menu == nullptr) {
        std::fprintf(stderr, "the context menu did not open again\n");
        ++failures;
    } else {
        for (int step = 0; step < 4; ++step) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(menu, WM_KEYDOWN, VK_RIGHT, 0);
        if (!PumpUntil([&] { return CountMenus(program.Id()) >= 2; }, 3000)) {
            std::fprintf(stderr, "the motion submenu did not open\n");
            ++failures;
        } else {
            testing_support::PumpMessages(300);
            failures += !Save(ScreenArea(AreaAroundMenus(program.Main(), program.Id())), folder + "\\motion-menu.png");
        }
        for (int escape = 0; escape < 2; ++escape) {
            if (HWND open = WindowOfProcess(program.Id(), "#32768")) PostMessageA(open, WM_KEYDOWN, VK_ESCAPE, 0);
            testing_support::PumpMessages(100);
        }
        PumpUntil([&] { return WindowOfProcess(program.Id(), "#32768") == nullptr; }, 3000);
    }

    // The zoom window playing 跳跳: what it showed at five moments a tenth of a second apart.
    PostMessageA(program.Main(), WM_COMMAND, MAKEWPARAM(mainwindow::CommandOfMotion(4), 0), 0);
    testing_support::PumpMessages(300);
    if (zoomWindow != nullptr && IsWindow(zoomWindow)) {
        failures += !Save(Strip(zoomWindow, 5, 100), folder + "\\zoom-motion.png");
    }
    return failures == 0 ? 0 : 1;
}
