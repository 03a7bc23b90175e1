// The production animation on a real window: 时钟1 drives ProgressTick, a watcher thread reads
// and answers the completion notice the way a user would see it.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/site.h"
#include "forms/settings.h"
#include "status/status_handlers.h"
#include "tests/support/box_watcher.h"
#include "tests/status/status_window.h"

const char* vorlin::SiteHost() {
    return "progress.vorlin.example:8080";
}

namespace {

using forms::setting::Caption;
using forms::setting::Period;
using forms::setting::Position;
using testing_support::BoxWatcher;
using testing_support::PumpMessages;
using testing_support::PumpUntil;
using testing_support::SeenBox;
using testing_support::WindowTextOf;

// What the ticks left behind, recorded on the GUI thread after each tick.
struct TickLog {
    std::atomic<int> ticks{0};
    std::vector<std::string> captions;  // 标签5 after each tick
    std::vector<long long> positions;   // 进度条1 after each tick
    int restartAtTick = 0;              // a second start (period 1 again) after this tick; 0 none
};
TickLog* g_log = nullptr;

void LoggedProgressTick(forms::Form& form) {
    const int tick = ++g_log->ticks;
    status::ProgressTick(form);
    g_log->captions.push_back(form.GetText("标签5", Caption));
    g_log->positions.push_back(form.GetNumber("进度条1", Position));
    if (tick == g_log->restartAtTick) form.SetNumber("时钟1", Period, 1);
}

// Looks at the window while the completion notice is open: the bar, the caption, whether the
// window takes input, whether the animation holds still and whether the code still changes.
BoxWatcher::Probe WindowProbe(const forms::Form& form) {
    HWND window = form.Window();
    HWND bar = form.ControlWindow("进度条1");
    HWND caption = form.ControlWindow("标签5");
    HWND code = form.ControlWindow("标签9");
    return [=](HWND, SeenBox& seen) {
        seen.notes.push_back("ticks=" + std::to_string(g_log->ticks.load()));
        seen.notes.push_back("bar=" + std::to_string(SendMessageA(bar, PBM_GETPOS, 0, 0)));
        seen.notes.push_back("caption=" + WindowTextOf(caption));
        seen.notes.push_back(std::string("enabled=") + (IsWindowEnabled(window) ? "yes" : "no"));
        const std::string firstCode = WindowTextOf(code);
        std::string laterCode = firstCode;
        PumpUntil([&] { return (laterCode = WindowTextOf(code)) != firstCode; }, 3000);
        seen.notes.push_back(std::string("code changed=") + (laterCode != firstCode ? "yes" : "no"));
        // A timer still running would go on ticking through the notice's own message loop.
        seen.notes.push_back("ticks later=" + std::to_string(g_log->ticks.load()));
        seen.notes.push_back("bar later=" + std::to_string(SendMessageA(bar, PBM_GETPOS, 0, 0)));
        seen.notes.push_back("caption later=" + WindowTextOf(caption));
    };
}

std::string Percent(long long position) {
    return "当前:" + std::to_string(position) + "%";
}

// Starts the animation the way the preview command does and waits until the run has ended.
void RunToCompletion(forms::Form& form, TickLog& log, int expectedTicks) {
    form.SetNumber("时钟1", Period, 1);
    ASSERT_TRUE(PumpUntil([&] { return log.ticks.load() >= expectedTicks && form.GetNumber("时钟1", Period) == 0; },
                          60000))
        << "ticks so far: " << log.ticks.load();
    PumpMessages(300);  // a timer left running would show up as further ticks
}

struct RunCase {
    long long startPosition;
    int ticks;                      // ticks until the notice, inclusive
    const char* captionAtNotice;    // 标签5 while the notice is open
};

TEST(ProgressTick, RunsFromTheStartPositionToTheNotice) {
    const RunCase cases[] = {
        {0, 101, "当前:100%"},
        {95, 6, "当前:100%"},
        {100, 1, "未制作"},
        {150, 1, "未制作"},  // a stored position above 100 ends the run at once
    };
    for (const RunCase& c : cases) {
        SCOPED_TRACE("start at " + std::to_string(c.startPosition));
        TickLog log;
        g_log = &log;
        forms::Form* form = status_test::LoadStatusWindow({nullptr, LoggedProgressTick, status::CodeTick, 100});
        ASSERT_NE(form, nullptr);
        form->SetNumber("进度条1", Position, c.startPosition);
        BoxWatcher watcher(GetCurrentProcessId(), WindowProbe(*form));
        RunToCompletion(*form, log, c.ticks);

        EXPECT_EQ(log.ticks.load(), c.ticks);
        ASSERT_EQ(log.captions.size(), static_cast<std::size_t>(c.ticks));
        for (int tick = 1; tick < c.ticks; ++tick) {
            EXPECT_EQ(log.positions[tick - 1], c.startPosition + tick) << "tick " << tick;
            EXPECT_EQ(log.captions[tick - 1], Percent(c.startPosition + tick)) << "tick " << tick;
        }
        EXPECT_EQ(log.positions.back(), 0);
        EXPECT_EQ(log.captions.back(), "当前:0%");
        EXPECT_EQ(WindowTextOf(form->ControlWindow("标签5")), "当前:0%");
        EXPECT_EQ(SendMessageA(form->ControlWindow("进度条1"), PBM_GETPOS, 0, 0), 0);
        EXPECT_EQ(form->GetNumber("时钟1", Period), 0);

        ASSERT_TRUE(PumpUntil([&] { return watcher.Count() >= 1; }, 5000));
        const std::vector<SeenBox> boxes = watcher.Seen();
        ASSERT_EQ(boxes.size(), 1u);
        const SeenBox& notice = boxes[0];
        EXPECT_EQ(notice.title, "Vorlin工具温馨提示");
        EXPECT_EQ(notice.text, "制作成功！Vorlin官网progress.vorlin.example:8080");
        EXPECT_TRUE(notice.iconShown);
        EXPECT_EQ(notice.icon, LoadIcon(nullptr, IDI_INFORMATION));
        EXPECT_EQ(notice.visibleButtons, std::vector<int>{IDOK});
        const std::vector<std::string> expectedNotes = {
            "ticks=" + std::to_string(c.ticks),
            "bar=0",  // the bar is already empty
            std::string("caption=") + c.captionAtNotice,
            "enabled=no",
            "code changed=yes",
            "ticks later=" + std::to_string(c.ticks),
            "bar later=0",
            std::string("caption later=") + c.captionAtNotice,
        };
        EXPECT_EQ(notice.notes, expectedNotes);
        status_test::DiscardWindow(form->Window());
    }
}

TEST(ProgressTick, SecondStartWhileRunningDoesNotRestartAndALaterOneDoes) {
    TickLog log;
    log.restartAtTick = 50;
    g_log = &log;
    forms::Form* form = status_test::LoadStatusWindow({nullptr, LoggedProgressTick, nullptr, 10000});
    ASSERT_NE(form, nullptr);
    BoxWatcher watcher;
    RunToCompletion(*form, log, 101);
    EXPECT_EQ(log.ticks.load(), 101);
    ASSERT_EQ(log.positions.size(), 101u);
    for (int tick = 1; tick <= 100; ++tick) EXPECT_EQ(log.positions[tick - 1], tick) << "tick " << tick;
    EXPECT_EQ(log.captions.front(), "当前:1%");
    EXPECT_EQ(log.captions[99], "当前:100%");
    EXPECT_EQ(log.captions.back(), "当前:0%");

    // A start after a completed run plays the whole run again, from 0.
    log.restartAtTick = 0;
    RunToCompletion(*form, log, 202);
    EXPECT_EQ(log.ticks.load(), 202);
    ASSERT_EQ(log.positions.size(), 202u);
    EXPECT_EQ(log.positions[101], 1);
    EXPECT_EQ(log.captions[101], "当前:1%");
    EXPECT_EQ(log.captions.back(), "当前:0%");
    ASSERT_TRUE(PumpUntil([&] { return watcher.Count() >= 2; }, 5000));
    EXPECT_EQ(watcher.Count(), 2u);
    status_test::DiscardWindow(form->Window());
}

TEST(ProgressTick, LabelShowsItsFormCaptionUntilTheFirstTick) {
    TickLog log;
    g_log = &log;
    forms::Form* form = status_test::LoadStatusWindow({nullptr, LoggedProgressTick, nullptr, 10000});
    ASSERT_NE(form, nullptr);
    PumpMessages(100);
    EXPECT_EQ(WindowTextOf(form->ControlWindow("标签5")), "未制作");
    EXPECT_EQ(log.ticks.load(), 0);
    form->SetNumber("时钟1", Period, 1);
    ASSERT_TRUE(PumpUntil([&] { return log.ticks.load() >= 1; }, 5000));
    form->SetNumber("时钟1", Period, 0);
    EXPECT_EQ(log.captions.front(), "当前:1%");
    EXPECT_EQ(WindowTextOf(form->ControlWindow("标签5")), log.captions.back());
    status_test::DiscardWindow(form->Window());
}

}  // namespace
