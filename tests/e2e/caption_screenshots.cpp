// Makes the picture of the "配文" window for the documentation: the real program, a preview, the
// caption window opened beside the main window with words and a style chosen, read from the
// screen. Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/e2e_caption_screenshots.exe [output folder, default docs]
#include <string>

#include "captionwindow/caption_window.h"
#include "mainwindow/command_ids.h"
#include "tests/e2e/pictures.h"
#include "tests/support/running_program.h"

int main(int argc, char** argv) {
    const std::string folder = e2e::ScreenshotFolder(argc, argv);
    testing_support::RunningProgram program(testing_support::SiteAtStart::Nobody);
    if (!e2e::ReadyForScreenshots(program)) return 1;
    if (!e2e::PreviewForScreenshots(program, testing_support::Selection{7, 3, 12})) return 1;
    PostMessageA(program.Main(), WM_COMMAND, MAKEWPARAM(mainwindow::kCaptionWindow, 0), 0);
    HWND window = e2e::WaitForWindowOf(program, captionwindow::kCaptionClass, "the caption window");
    if (window == nullptr) return 1;
    // The words as the text box is given them; the box reports the change as it does for typing.
    testing_support::SendBounded(GetDlgItem(window, captionwindow::kTextBox), WM_SETTEXT, 0,
                                 reinterpret_cast<LPARAM>(L"我太难了"));
    PostMessageA(GetDlgItem(window, captionwindow::kFirstStyleButton + 2), BM_CLICK, 0, 0);
    testing_support::PumpMessages(500);
    return e2e::SaveScreenAround(program.Main(), window, folder + "\\caption-window.png") ? 0 : 1;
}
