// Makes the picture of the album window for the documentation: the real program with an album of
// eight emoticons, one of them shown in the main window, read from the screen. Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/albumwindow_screenshot.exe [output file, default docs\album-window.png]
#include <cstdio>
#include <string>

#include "tests/albumwindow/album_session.h"
#include "tests/e2e/pictures.h"

namespace {

// The screen inside the rectangle, 0x00RRGGBB, top row first.
testing_support::Pixels ScreenArea(const RECT& area) {
    testing_support::Pixels pixels;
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

const char* const kCodes[] = {"E04-G00-F16",     "E07-G03-F12-M01", "E28-G00-F22-M06", "E09-G07-F09",
                              "E14-G02-F19-M04", "E20-G05-F10",     "E08-G10-F20-M05", "E22-G06-F04-M02"};

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : e2e::SourceFolder() + "\\docs\\album-window.png";
    std::string text;
    for (const char* code : kCodes) text += std::string(code) + "\r\n";
    albumwindow_test::AlbumSession album("screenshot", &text);
    if (!album.Ready()) {
        std::fprintf(stderr, "%s\n", album.Problem().c_str());
        return 1;
    }
    HWND window = album.OpenWithKeys();
    if (window == nullptr) {
        std::fprintf(stderr, "the album window did not open\n");
        return 1;
    }
    album.Keys({VK_DOWN});
    album.Keys({VK_RETURN});  // shows the second entry in the main window
    album.Program().FinishAnimation();
    album.Keys({VK_DOWN});
    testing_support::PumpMessages(500);
    if (!e2e::WritePngFile(ScreenArea(AreaAround(album.Program().Main(), window)), path)) {
        std::fprintf(stderr, "%s: not written\n", path.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    return 0;
}
