// Figures of the "配文" window on the real main window in this process: from a character reaching
// the text box to the live picture painted with it (the words checked, the emoticon composed with
// them at 120 px, the picture control repainted), for words of one to sixteen characters and after
// a style change. The goal is 50 ms at most from keystroke to picture. The letters are the ones the
// program installs; without a font the tests' synthetic letters stand in, and the figures say so.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/process_state.h"
#include "captionwindow/caption_window.h"
#include "compose/captions/glyph_source.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/settings.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/current_emoticon.h"
#include "tests/captionwindow/test_letters.h"
#include "tests/support/figures.h"
#include "tests/support/window_test_support.h"

namespace {

// One character into the text box as the message loop hands it over, then the picture painted.
double KeystrokeToPicture(HWND textBox, HWND picture, wchar_t character) {
    const double start = testing_support::WallMilliseconds();
    SendMessageW(textBox, WM_CHAR, character, 1);
    UpdateWindow(picture);
    return testing_support::WallMilliseconds() - start;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    forms::Initialize();
    app::StartProcessState();
    const char* letters = "the program's letters";
    if (!compose::CaptionLettersProblem("好的").empty()) {
        captionwindow_tests::UseTestLetters();
        letters = "the tests' synthetic letters (no font found)";
    }
    std::printf("letters: %s\n", letters);
    std::fflush(stdout);
    forms::Form* form = forms::LoadWindow(app::MainWindowDescription());
    if (form == nullptr) return 1;
    HWND main = form->Window();
    form->SetNumber("组合框1", forms::setting::Selection, 7);
    form->SetNumber("组合框2", forms::setting::Selection, 3);
    form->SetNumber("组合框3", forms::setting::Selection, 12);
    SendMessageA(form->ControlWindow("按钮1"), BM_CLICK, 0, 0);
    // The production animation is not measured here; stopped, it leaves no notice to hold the loop.
    form->SetNumber("时钟1", forms::setting::Period, 0);
    SendMessageA(main, WM_COMMAND, mainwindow::kCaptionWindow, 0);
    HWND window = mainwindow::StateOf(main)->captionWindow;
    if (!captionwindow::IsCaptionWindow(window)) {
        std::fprintf(stderr, "the caption window did not open\n");
        return 1;
    }
    HWND textBox = GetDlgItem(window, captionwindow::kTextBox);
    HWND picture = GetDlgItem(window, captionwindow::kLivePicture);
    testing_support::PumpMessages(200);

    // The first round meets every character and letter size for the first time: the font is made
    // and each glyph rasterised then. Later rounds find them in the caches.
    const std::wstring words = L"我太难了今天也要加油好的谢谢晚安";  // sixteen characters
    std::vector<double> cold, first, growing, full;
    for (int round = 0; round <= rounds; ++round) {
        SetWindowTextA(textBox, "");
        testing_support::PumpMessages(5);
        for (std::size_t at = 0; at < words.size(); ++at) {
            const double ms = KeystrokeToPicture(textBox, picture, words[at]);
            if (round == 0) {
                cold.push_back(ms);
            } else {
                (at == 0 ? first : at + 1 == words.size() ? full : growing).push_back(ms);
            }
        }
    }
    testing_support::PrintSpread("keystroke to picture, first round (cold)", cold);
    testing_support::PrintSpread("keystroke to picture, first character", first);
    testing_support::PrintSpread("keystroke to picture, 2-15 characters", growing);
    testing_support::PrintSpread("keystroke to picture, 16th character", full);

    std::vector<double> styles;
    for (int round = 0; round < rounds; ++round) {
        for (int style = 0; style < compose::kCaptionStyleCount; ++style) {
            HWND button = GetDlgItem(window, captionwindow::kFirstStyleButton + style);
            const double start = testing_support::WallMilliseconds();
            SendMessageA(button, BM_CLICK, 0, 0);
            UpdateWindow(picture);
            styles.push_back(testing_support::WallMilliseconds() - start);
        }
    }
    testing_support::PrintSpread("style click to picture", styles);
    DestroyWindow(main);
    testing_support::PumpMessages(50);
    forms::RunExitList();
    return 0;
}
