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
    const std::string folder = e2e::ScreenshotFolder(argc, argv);
    testing_support::RunningProgram program(testing_support::SiteAtStart::Nobody);
    if (!e2e::ReadyForScreenshots(program)) return 1;
    program.Choose(testing_support::Selection{22, 7, 9});
    if (!program.Preview() || !program.FinishAnimation()) {
        std::fprintf(stderr, "the preview did not finish\n");
        return 1;
    }
    int failures = 0;

    // The menu key's menu, at the preview.
    PostMessageA(program.Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(program.Main()), -1);
    HWND menu = nullptr;
    PumpUntil([&] { return (menu = testing_support::TopWindow(program.Id(), "#32768")) != nullptr; }, 3000);
    if (menu == nullptr) {
        std::fprintf(stderr, "the context menu did not open\n");
        ++failures;
    } else {
        testing_support::PumpMessages(300);
        failures += !Save(testing_support::CaptureScreenArea(AreaAround(program.Main(), menu)), folder + "\\context-menu.png");
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        PumpUntil([&] { return testing_support::TopWindow(program.Id(), "#32768") == nullptr; }, 3000);
    }

    // The zoom window beside the main window.
    PostMessageA(program.Main(), WM_COMMAND, MAKEWPARAM(mainwindow::kZoomWindow, 0), 0);
    HWND zoomWindow = nullptr;
    PumpUntil([&] { return (zoomWindow = testing_support::TopWindow(program.Id(), zoom::kZoomClass)) != nullptr; }, 3000);
    if (zoomWindow == nullptr) {
        std::fprintf(stderr, "the zoom window did not open\n");
        ++failures;
    } else {
        testing_support::PumpMessages(300);
        failures += !Save(testing_support::CaptureScreenArea(AreaAround(program.Main(), zoomWindow)), folder + "\\zoom-window.png");
    }
    return failures == 0 ? 0 : 1;
}
