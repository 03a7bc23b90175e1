// The status area of the real program (vorlin_testsite.exe, whose site is the stand-in on
// 127.0.0.1), driven from outside the way a user meets it: start-up check, code, production.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/status/recorded_urls.h"
#include "tests/status/site_control.h"
#include "tests/support/box_watcher.h"
#include "tests/support/running_program.h"

namespace {

using testing_support::BoxWatcher;
using testing_support::PumpMessages;
using testing_support::PumpUntil;
using testing_support::RunningProgram;
using testing_support::SeenBox;
using testing_support::SiteAtStart;
using testing_support::WindowTextOf;

using testing_support::kCodeLabel;
using testing_support::kFetchedVersion;
using testing_support::kPreviewButton;
using testing_support::kProgressBar;
using testing_support::kProgressCaption;

// Generous bounds: far above what a healthy run needs, far below WinINet's own 60 s.
constexpr DWORD kWindowBoundMs = 15000;
// Bounds both CloseAndExpectExit and the wait for the program to leave on its own.
constexpr DWORD kExitBoundMs = 10000;

// The expected Host header, shell URL and notice text are all built from this address.
std::string SiteHost() {
    return status_test::SiteHostText();
}

// gtest builds the streamed detail only when the check fails, so at that point index 0 exists in
// the box list.
void ExpectNoUrlAndNoBox(const BoxWatcher& watcher) {
    EXPECT_EQ(watcher.Count(), 0u) << "a box was shown: " << watcher.Seen()[0].text;
    EXPECT_TRUE(status_test::RecordedUrls().empty()) << status_test::RecordedUrls()[0];
}

void CloseAndExpectExit(const RunningProgram& program) {
    // The preset value is not 0, so the exit code check fails if Close never writes one.
    DWORD exitCode = 12345;
    ASSERT_TRUE(program.Close(kExitBoundMs, &exitCode)) << "the program did not end";
    EXPECT_EQ(exitCode, 0u);
}

// With the "exact" case the site answers 1.7, so the program stays. The code label starts at
// 999999, turns into a six-digit code about five seconds after the check, and changes again later.
// The whole run makes exactly one request, with the checked headers.
TEST(Program, EqualVersionGoesOnAndShowsCodesEveryFiveSeconds) {
    status_test::UseCase("exact");
    status_test::ForgetRecordedUrls();
    RunningProgram program(SiteAtStart::StandIn);
    BoxWatcher boxes(program.Id());
    ASSERT_NE(program.WaitForMainWindow(kWindowBoundMs), nullptr);
    EXPECT_EQ(program.Text(kFetchedVersion), "1.7");
    EXPECT_EQ(program.Text(kCodeLabel), "999999");

    // The first code comes five seconds after the check, not before.
    EXPECT_FALSE(PumpUntil([&] { return program.Text(kCodeLabel) != "999999"; }, 2000)) << "a code came early";
    std::string first = program.Text(kCodeLabel);
    // The assignment inside the predicate keeps the latest text, and the extra 15 s make the 17 s
    // named in the message.
    PumpUntil([&] { return (first = program.Text(kCodeLabel)) != "999999"; }, 15000);
    ASSERT_NE(first, "999999") << "no code within 17 s";
    EXPECT_EQ(first.size(), 6u);
    EXPECT_GE(std::stol(first), 100000);
    EXPECT_LE(std::stol(first), 999999);
    std::string second = first;
    // Starting from the first code, this waits up to 10 s for a different one.
    PumpUntil([&] { return (second = program.Text(kCodeLabel)) != first; }, 10000);
    EXPECT_NE(second, first) << "the code did not change again";

    // One request over the whole run shows that the code timer never fetches again.
    const std::vector<std::string> requests = status_test::ReceivedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(status_test::RequestLine(requests[0]), "GET /1.txt HTTP/1.0");
    EXPECT_EQ(status_test::HeaderValue(requests[0], "User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    EXPECT_EQ(status_test::HeaderValue(requests[0], "Accept"), "*/*");
    EXPECT_EQ(status_test::HeaderValue(requests[0], "Host"), SiteHost());
    ExpectNoUrlAndNoBox(boxes);
    CloseAndExpectExit(program);
}

// With the "newer" case the site answers 1.8. The program shows a notice while its main window is
// still hidden and disabled, passes the site URL to the shell, and exits with 0 without a close
// from the test.
TEST(Program, OtherVersionTellsOpensTheSiteAndCloses) {
    status_test::UseCase("newer");
    status_test::ForgetRecordedUrls();
    RunningProgram program(SiteAtStart::StandIn);
    // The probe runs while the notice is open, and the notes record what the user could meet at
    // that moment.
    BoxWatcher boxes(program.Id(), [&](HWND, SeenBox& seen) {
        HWND window = program.FindMainWindow(false);
        seen.notes.push_back(std::string("window ") + (window ? "exists" : "missing"));
        seen.notes.push_back(std::string("visible=") + (IsWindowVisible(window) ? "yes" : "no"));
        seen.notes.push_back(std::string("enabled=") + (IsWindowEnabled(window) ? "yes" : "no"));
        seen.notes.push_back("fetched=" + WindowTextOf(RunningProgram::ControlIn(window, kFetchedVersion)));
        // 时钟2 still has its first period, 10 s from creation, while the notice is open.
        HWND code = RunningProgram::ControlIn(window, kCodeLabel);
        // Waits inside the probe for the code to change, which shows that timers keep firing
        // through the notice's own message loop.
        PumpUntil([&] { return WindowTextOf(code) != "999999"; }, 15000);
        seen.notes.push_back(std::string("code changed=") + (WindowTextOf(code) != "999999" ? "yes" : "no"));
    });
    // Adds 20 s to the window bound to cover the probe's own wait of up to 15 s.
    ASSERT_TRUE(boxes.WaitForCount(1, kWindowBoundMs + 20000));
    DWORD exitCode = 12345;
    ASSERT_TRUE(program.WaitForExit(kExitBoundMs, &exitCode)) << "the program stayed";
    EXPECT_EQ(exitCode, 0u);
    const SeenBox notice = boxes.Seen()[0];
    EXPECT_EQ(notice.title, "信息：");
    EXPECT_EQ(notice.text, "发现新版本，请前往官网下载");
    EXPECT_FALSE(notice.iconShown);
    EXPECT_EQ(notice.visibleButtons, std::vector<int>{IDOK});
    EXPECT_EQ(notice.notes, (std::vector<std::string>{"window exists", "visible=no", "enabled=no", "fetched=1.8",
                                                      "code changed=yes"}));
    // The URL arrives through a separate shell process, so this polls for it.
    ASSERT_TRUE(status_test::WaitForRecordedUrls(1, 15000));
    // Wine's browser launcher adds the root path before it hands the URL on.
    EXPECT_EQ(status_test::RecordedUrls(), std::vector<std::string>{"http://" + SiteHost() + "/"});
    // Still only one box after the program has gone.
    EXPECT_EQ(boxes.Count(), 1u);
}

// Covers three ways of getting no answer. "closed" keeps the exact case but shuts the listening
// socket. In each case the window must come up within the bound, show an empty version and stay
// enabled.
TEST(Program, NoAnswerLeavesTheToolUsable) {
    for (const char* site : {"closed", "notfound", "silent"}) {
        SCOPED_TRACE(site);
        const bool closedPort = std::string(site) == "closed";
        status_test::UseCase(closedPort ? "exact" : site);
        // Reopened as soon as the window is found, so the later cases and tests find the site
        // listening.
        if (closedPort) status_test::SiteListening(false);
        status_test::ForgetRecordedUrls();
        const auto start = std::chrono::steady_clock::now();
        RunningProgram program(SiteAtStart::StandIn);
        BoxWatcher boxes(program.Id());
        HWND window = program.WaitForMainWindow(kWindowBoundMs);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (closedPort) status_test::SiteListening(true);
        ASSERT_NE(window, nullptr) << "no window within 15 s";
        EXPECT_LT(took.count(), kWindowBoundMs / 1000.0);
        // An empty text means no version was shown.
        EXPECT_EQ(program.Text(kFetchedVersion), "");
        EXPECT_TRUE(IsWindowEnabled(window));
        PumpMessages(500);  // time for a box or a URL that should not come
        ExpectNoUrlAndNoBox(boxes);
        // A worker given up on may still wait for the silent site: it must not hold the exit.
        CloseAndExpectExit(program);
    }
}

// Preview starts one run of the animation. The notice appears at 100% with the bar already at 0
// and the window disabled, and the caption reads 0% once the notice is gone.
TEST(Program, PreviewPlaysOneRunAndAnnouncesIt) {
    status_test::UseCase("exact");
    RunningProgram program(SiteAtStart::StandIn);
    HWND window = program.WaitForMainWindow(kWindowBoundMs);
    ASSERT_NE(window, nullptr);
    HWND caption = program.Control(kProgressCaption);
    HWND bar = program.Control(kProgressBar);
    ASSERT_TRUE(caption && bar && program.Control(kPreviewButton));
    EXPECT_EQ(WindowTextOf(caption), "未制作");
    EXPECT_EQ(program.Text(kPreviewButton), "预览");

    // Created only after the window is up, so the probe reads the controls found above.
    BoxWatcher boxes(program.Id(), [&](HWND, SeenBox& seen) {
        seen.notes.push_back("caption=" + WindowTextOf(caption));
        seen.notes.push_back("bar=" + std::to_string(testing_support::SendBounded(bar, PBM_GETPOS)));
        seen.notes.push_back(std::string("enabled=") + (IsWindowEnabled(window) ? "yes" : "no"));
    });
    // Two clicks in quick succession: the second finds the run going and does not restart it.
    program.Click(kPreviewButton);
    program.Click(kPreviewButton);
    ASSERT_TRUE(boxes.WaitForCount(1, 30000)) << "no completion notice";
    // Leaves room for a second run's notice, which must not appear.
    PumpMessages(1000);  // time for a second run's notice, which should not come
    EXPECT_EQ(boxes.Count(), 1u) << "a second run followed";
    const SeenBox notice = boxes.Seen()[0];
    EXPECT_EQ(notice.title, "Vorlin工具温馨提示");
    EXPECT_EQ(notice.text, "制作成功！Vorlin官网" + SiteHost());
    EXPECT_TRUE(notice.iconShown);
    EXPECT_EQ(notice.visibleButtons, std::vector<int>{IDOK});
    EXPECT_EQ(notice.notes, (std::vector<std::string>{"caption=当前:100%", "bar=0", "enabled=no"}));
    EXPECT_EQ(WindowTextOf(caption), "当前:0%");
    CloseAndExpectExit(program);
}

}  // namespace
