// Figures of the "部件" window on the real main window in this process, with the 64 built-in parts
// and 100 own parts (34 eyes, 33 gestures, 33 faces) in an application-data folder of its own:
// from the command to the window painted with the pictures in sight (wall clock, and the processor
// time of the window's thread, which says more on a busy machine). The main window makes every
// picture on a thread of its own once it has read the own parts: the window is opened once that
// is done (as a user opens it, a second or more after the start), when opened again, and right
// at the start, racing the thread (pictures in sight not made yet show the bare board until they are).
// The goal is 150 ms at most. Also what making one picture costs.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/process_state.h"
#include "compose/codecs/picture_files.h"
#include "compose/parts/own_parts.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/current_emoticon.h"
#include "ownparts/own_part_store.h"
#include "partswindow/part_groups.h"
#include "partswindow/part_thumbnails.h"
#include "partswindow/parts_window.h"
#include "tests/support/figures.h"
#include "tests/support/files.h"
#include "tests/support/private_app_data.h"
#include "tests/support/window_test_support.h"

namespace {

constexpr int kOwnParts = 100;

// A different picture for each part: a ring of its own colour and width on a transparent square.
vorlin::Bytes RingPicture(int seed) {
    constexpr int kSide = 120;
    compose::Picture picture;
    picture.width = picture.height = kSide;
    picture.pixels.assign(kSide * kSide, 0);
    const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(seed * 2654435761u & 0xFFFFFF);
    const int outer = 20 + seed % 35, inner = outer - 6 - seed % 9;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int dx = x - kSide / 2, dy = y - kSide / 2, distance = dx * dx + dy * dy;
            if (distance <= outer * outer && distance >= inner * inner) picture.pixels[y * kSide + x] = colour;
        }
    }
    return compose::EncodePng(picture);
}

bool AddOwnParts(const testing_support::ScratchFolder& pictures) {
    for (int part = 0; part < kOwnParts; ++part) {
        const std::string file = pictures / ("part" + std::to_string(part) + ".png");
        const vorlin::Bytes png = RingPicture(part + 1);
        if (!testing_support::WriteFileBytes(file, testing_support::FileBytes(png.begin(), png.end()))) return false;
        ownparts::AddRequest request;
        request.layer = partswindow::kGroupLayers[part % partswindow::kGroupCount];
        request.file = file;
        const ownparts::AddResult added = ownparts::AddOwnPart(ownparts::OwnPartsFolder(), request);
        if (added.outcome != ownparts::AddOutcome::Added) {
            std::fprintf(stderr, "%s\n", added.message.c_str());
            return false;
        }
    }
    return true;
}

forms::Form* LoadMainWindow() {
    forms::Form* form = forms::LoadWindow(app::MainWindowDescription());
    // The own-parts folder is read once the loop runs.
    if (form != nullptr) testing_support::PumpMessages(100);
    return form;
}

struct Opening {
    double wallMs = -1;
    double threadMs = -1;
};

// From the command to the window painted.
Opening OpenAndPaint(HWND main) {
    const double start = testing_support::WallMilliseconds();
    const double startCpu = testing_support::ThreadMicroseconds();
    SendMessageA(main, WM_COMMAND, mainwindow::kPartsWindow, 0);
    HWND window = mainwindow::StateOf(main)->partsWindow;
    if (!partswindow::IsPartsWindow(window)) return Opening();
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return {testing_support::WallMilliseconds() - start, (testing_support::ThreadMicroseconds() - startCpu) / 1000};
}

struct Figures {
    std::vector<double> wall, thread;
    void Add(const Opening& opening) {
        wall.push_back(opening.wallMs);
        thread.push_back(opening.threadMs);
    }
    void Print(const std::string& what) const {
        testing_support::PrintSpread((what + ", wall clock").c_str(), wall);
        testing_support::PrintSpread((what + ", window's thread").c_str(), thread);
    }
};

bool WaitForPicturesAhead(HWND main) {
    return testing_support::PumpUntil([&] { return mainwindow::StateOf(main)->thumbnails.MadeAhead(); }, 60000);
}

void Close(HWND main) {
    DestroyWindow(mainwindow::StateOf(main)->partsWindow);
    testing_support::PumpMessages(20);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 10;
    testing_support::PrivateAppData appData("bench_parts_window");
    testing_support::ScratchFolder pictures("bench_parts_pictures");
    forms::Initialize();
    app::StartProcessState();
    if (!AddOwnParts(pictures)) return 1;
    // Read back from the folder as at the program's start.
    compose::UninstallAllOwnParts();

    Figures madeAhead, again, racing;
    for (int round = 0; round < rounds; ++round) {
        for (bool waiting : {true, false}) {
            forms::Form* form = LoadMainWindow();
            if (form == nullptr) return 1;
            HWND main = form->Window();
            if (waiting && !WaitForPicturesAhead(main)) return 1;
            const Opening opened = OpenAndPaint(main);
            if (opened.wallMs < 0) {
                std::fprintf(stderr, "the parts window did not open\n");
                return 1;
            }
            (waiting ? madeAhead : racing).Add(opened);
            Close(main);
            for (int twice = 0; waiting && twice < 3; ++twice) {
                again.Add(OpenAndPaint(main));
                Close(main);
            }
            DestroyWindow(main);
            testing_support::PumpMessages(20);
        }
    }
    int listed = 0;
    for (compose::Layer layer : partswindow::kGroupLayers) listed += static_cast<int>(partswindow::ListedParts(layer).size());
    std::printf("parts listed: %d (64 built-in, %d own)\n", listed, kOwnParts);
    madeAhead.Print("open to painted, pictures made ahead");
    again.Print("open to painted, opened again");
    racing.Print("open to painted, right at the start");

    std::vector<double> making;
    const double start = testing_support::ThreadMicroseconds();
    for (compose::Layer layer : partswindow::kGroupLayers) {
        for (int number : partswindow::ListedParts(layer)) {
            const double one = testing_support::ThreadMicroseconds();
            partswindow::MakeThumbnail(layer, number);
            making.push_back((testing_support::ThreadMicroseconds() - one) / 1000);
        }
    }
    testing_support::PrintSpread("one picture made, thread time", making);
    std::printf("every picture made: %.1f ms of thread time\n", (testing_support::ThreadMicroseconds() - start) / 1000);
    forms::RunExitList();
    return 0;
}
