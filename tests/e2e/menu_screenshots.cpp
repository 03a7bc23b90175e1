// Makes the pictures of the context menu and the zoom window for the documentation: the real
// program, a preview, the menu opened from the keyboard, then the zoom window beside the main
// window, each read from the screen. Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/e2e_menu_screenshots.exe [output folder, default docs]
#include <cstdio>
#include <string>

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
    return failures == 0 ? 0 : 1;
}
