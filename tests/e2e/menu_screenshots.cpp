// Makes the pictures of the context menu and the zoom window for the documentation: the real
// program, a preview, the menu opened from the keyboard, then the zoom window beside the main
// window, the menu with its "动作" submenu open, and the zoom window playing a motion as a strip
// of what it showed at moments apart, each read from the screen. Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/e2e_menu_screenshots.exe [output folder, default docs]
#include <cstdio>
#include <string>

#include "mainwindow/command_ids.h"
#include "tests/e2e/pictures.h"
#include "tests/support/running_program.h"
#include "tests/support/window_finding.h"
#include "zoom/zoom_window.h"

namespace {

using testing_support::Pixels;
using testing_support::PumpUntil;

// The main window and every menu of the process that is open, with a margin.
RECT AreaAroundMenus(HWND main, DWORD processId) {
    RECT area;
    GetWindowRect(main, &area);
    for (HWND menu : testing_support::TopWindows({processId, "#32768"})) {
        RECT rectangle;
        GetWindowRect(menu, &rectangle);
        UnionRect(&area, &area, &rectangle);
    }
    InflateRect(&area, 8, 8);
    if (area.left < 0) area.left = 0;
    if (area.top < 0) area.top = 0;
    return area;
}

std::size_t CountMenus(DWORD processId) {
    return testing_support::TopWindows({processId, "#32768"}).size();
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
        const Pixels seen = testing_support::CaptureScreenArea(area);
        for (int y = 0; y < seen.height; ++y) {
            for (int x = 0; x < seen.width; ++x) {
                strip.rgb[static_cast<std::size_t>(y) * strip.width + sight * (client.right + kGap) + x] = seen.At(x, y);
            }
        }
    }
    return strip;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = e2e::ScreenshotFolder(argc, argv);
    testing_support::RunningProgram program(testing_support::SiteAtStart::Nobody);
    if (!e2e::ReadyForScreenshots(program)) return 1;
    if (!e2e::PreviewForScreenshots(program, testing_support::Selection{22, 7, 9})) return 1;
    int failures = 0;

    // The menu key's menu, at the preview.
    PostMessageA(program.Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(program.Main()), -1);
    HWND menu = e2e::WaitForWindowOf(program, "#32768", "the context menu");
    if (menu == nullptr) {
        ++failures;
    } else {
        testing_support::PumpMessages(300);
        failures += !e2e::SaveScreenAround(program.Main(), menu, folder + "\\context-menu.png");
        PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0);
        PumpUntil([&] { return testing_support::TopWindow(program.Id(), "#32768") == nullptr; }, 3000);
    }

    // The zoom window beside the main window.
    PostMessageA(program.Main(), WM_COMMAND, MAKEWPARAM(mainwindow::kZoomWindow, 0), 0);
    HWND zoomWindow = e2e::WaitForWindowOf(program, zoom::kZoomClass, "the zoom window");
    if (zoomWindow == nullptr) {
        ++failures;
    } else {
        testing_support::PumpMessages(300);
        failures += !e2e::SaveScreenAround(program.Main(), zoomWindow, folder + "\\zoom-window.png");
    }

    // The menu with the motions: down to "动作" (the fourth item) and into its submenu.
    PostMessageA(program.Main(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(program.Main()), -1);
    menu = e2e::WaitForWindowOf(program, "#32768", "the context menu (a second time)");
    if (menu == nullptr) {
        ++failures;
    } else {
        for (int step = 0; step < 4; ++step) PostMessageA(menu, WM_KEYDOWN, VK_DOWN, 0);
        PostMessageA(menu, WM_KEYDOWN, VK_RIGHT, 0);
        if (!PumpUntil([&] { return CountMenus(program.Id()) >= 2; }, 3000)) {
            std::fprintf(stderr, "the motion submenu did not open\n");
            ++failures;
        } else {
            testing_support::PumpMessages(300);
            const RECT area = AreaAroundMenus(program.Main(), program.Id());
            failures += !e2e::SaveScreenshot(testing_support::CaptureScreenArea(area), folder + "\\motion-menu.png");
        }
        for (int escape = 0; escape < 2; ++escape) {
            if (HWND open = testing_support::TopWindow(program.Id(), "#32768")) PostMessageA(open, WM_KEYDOWN, VK_ESCAPE, 0);
            testing_support::PumpMessages(100);
        }
        PumpUntil([&] { return testing_support::TopWindow(program.Id(), "#32768") == nullptr; }, 3000);
    }

    // The zoom window playing 跳跳: what it showed at five moments a tenth of a second apart.
    PostMessageA(program.Main(), WM_COMMAND, MAKEWPARAM(mainwindow::CommandOfMotion(4), 0), 0);
    testing_support::PumpMessages(300);
    if (zoomWindow != nullptr && IsWindow(zoomWindow)) {
        failures += !e2e::SaveScreenshot(Strip(zoomWindow, 5, 100), folder + "\\zoom-motion.png");
    }
    return failures == 0 ? 0 : 1;
}
