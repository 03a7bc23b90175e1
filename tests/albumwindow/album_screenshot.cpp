// Makes the picture of the album window for the documentation: the real program with an album of
// eight emoticons, one of them shown in the main window, read from the screen. Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/albumwindow_screenshot.exe [output file, default docs\album-window.png]
#include <cstdio>
#include <string>

#include "tests/albumwindow/album_session.h"
#include "tests/e2e/pictures.h"
#include "tests/support/window_test_support.h"

namespace {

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
    return e2e::SaveScreenAround(album.Program().Main(), window, path) ? 0 : 1;
}
