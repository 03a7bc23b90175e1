// Figures of the commands of the current emoticon on the real main window in this process: how
// long each holds the GUI thread (the message loop waits that long) and, for the clipboard, how
// long until the picture is there. The goal is a frame (16 ms) at most on the GUI thread.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "app/process_state.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/settings.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/current_emoticon.h"
#include "tests/support/figures.h"

namespace {

using testing_support::WallMilliseconds;

void PumpFor(double milliseconds) {
    const double end = WallMilliseconds() + milliseconds;
    while (WallMilliseconds() < end) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(1);
    }
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double HoldOf(HWND window, int command) {
    const double start = WallMilliseconds();
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    return WallMilliseconds() - start;
}

// Answers the program's notices from a thread of its own and counts those that say another
// program held the clipboard for longer than the patience (the rest are the animation's own).
class NoticeCounter {
public:
    NoticeCounter()
        : thread_([this] {
              while (!stop_) {
                  if (HWND box = FindWindowA("#32770", nullptr)) {
                      if (IsWindowVisible(box)) {
                          char text[256] = {};
                          GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
                          if (std::string(text) == "无法使用剪贴板，请稍后再试") ++count_;
                          PostMessageA(box, WM_COMMAND, IDOK, 0);
                          Sleep(100);
                      }
                  }
                  Sleep(10);
              }
          }) {}
    ~NoticeCounter() {
        stop_ = true;
        thread_.join();
    }
    int Count() const { return count_; }

private:
    std::atomic<bool> stop_{false};
    std::atomic<int> count_{0};
    std::thread thread_;
};

}  // namespace

int main() {
    NoticeCounter notices;
    forms::Initialize();
    app::StartProcessState();
    forms::Form* form = forms::LoadWindow(app::MainWindowDescription());
    if (form == nullptr) return 1;
    HWND window = form->Window();
    PumpFor(100);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(mainwindow::kRandomRecipe, 0), 0);
    PumpFor(50);

    constexpr int kRounds = 25;
    for (int size : mainwindow::kOutputSizes) {
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(mainwindow::CommandOfOutputSize(size), 0), 0);
        std::vector<double> holds, totals;
        for (int round = 0; round < kRounds; ++round) {
            const DWORD before = GetClipboardSequenceNumber();
            const double start = WallMilliseconds();
            holds.push_back(HoldOf(window, mainwindow::kCopyPicture));
            while (GetClipboardSequenceNumber() == before && WallMilliseconds() - start < 3000) PumpFor(0.5);
            totals.push_back(WallMilliseconds() - start);
            PumpFor(100);  // as a user copies: not dozens of times a second
        }
        std::printf("copy %3d px: GUI thread held %.2f ms, picture on the clipboard after %.2f ms (medians of %d)\n",
                    size, Median(holds), Median(totals), kRounds);
    }

    std::vector<double> randomHolds, randomWithZoom, zoomOpen;
    for (int round = 0; round < kRounds; ++round) randomHolds.push_back(HoldOf(window, mainwindow::kRandomRecipe));
    for (int round = 0; round < kRounds; ++round) {
        zoomOpen.push_back(HoldOf(window, mainwindow::kZoomWindow));
        PumpFor(5);
        randomWithZoom.push_back(HoldOf(window, mainwindow::kRandomRecipe));
        HoldOf(window, mainwindow::kZoomWindow);
        PumpFor(5);
    }
    std::printf("random pick and preview: GUI thread held %.2f ms; with the zoom window open %.2f ms\n",
                Median(randomHolds), Median(randomWithZoom));
    std::printf("opening the zoom window: GUI thread held %.2f ms\n", Median(zoomOpen));
    std::printf("notices that the clipboard was held by another program: %d\n", notices.Count());
    DestroyWindow(window);
    return 0;
}
