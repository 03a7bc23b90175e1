// The start-up check on a real window against the stand-in site: notice or not (read from the
// real box), the URL the shell was handed, the window kept or closed, 标签4 and 时钟2.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "core/site.h"
#include "forms/runtime.h"
#include "forms/settings.h"
#include "status/own_version.h"
#include "status/status_handlers.h"
#include "tests/support/box_watcher.h"
#include "tests/status/recorded_urls.h"
#include "tests/status/site_control.h"
#include "tests/status/status_window.h"

namespace {
std::string g_siteHost;
}

const char* vorlin::SiteHost() {
    return g_siteHost.c_str();
}

namespace {

using forms::setting::Caption;
using forms::setting::Period;
using testing_support::BoxWatcher;
using testing_support::PumpMessages;
using testing_support::PumpUntil;
using testing_support::SeenBox;
using testing_support::WindowTextOf;

// What the created handler left, read on the GUI thread as soon as it returned.
struct CheckOutcome {
    bool ran = false;
    std::string fetchedLabel;   // 标签4
    long long codePeriod = -1;  // 时钟2
    std::string ownVersion;
    bool shownDuringCheck = true;
    double seconds = 0;
};
CheckOutcome g_outcome;

// The window under check and its code label, for the watcher thread.
std::atomic<HWND> g_window{nullptr};
std::atomic<HWND> g_codeLabel{nullptr};

void TimedVersionCheck(forms::Form& form) {
    status::ReleaseOwnVersionText();
    g_window = form.Window();
    g_codeLabel = form.ControlWindow("标签9");
    const auto start = std::chrono::steady_clock::now();
    status::VersionCheck(form);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    g_outcome.ran = true;
    g_outcome.seconds = took.count();
    g_outcome.fetchedLabel = form.GetText("标签4", Caption);
    g_outcome.codePeriod = form.GetNumber("时钟2", Period);
    g_outcome.ownVersion = status::OwnVersionText();
    g_outcome.shownDuringCheck = IsWindowVisible(form.Window()) != FALSE;
}

// While the update notice is open: does the (still hidden) window take input, does the code move?
BoxWatcher::Probe WindowProbe() {
    return [](HWND, SeenBox& seen) {
        seen.notes.push_back(std::string("enabled=") + (IsWindowEnabled(g_window.load()) ? "yes" : "no"));
        HWND code = g_codeLabel.load();
        const std::string first = WindowTextOf(code);
        PumpUntil([&] { return WindowTextOf(code) != first; }, 3000);
        seen.notes.push_back(std::string("code changed=") + (WindowTextOf(code) != first ? "yes" : "no"));
    };
}

struct Case {
    const char* site;        // case of site_server.py, or "closed" for a port nobody listens on
    bool update;             // the update path: notice, browser, close
    std::string fetched;     // 标签4 afterwards
};

// Far below WinINet's own 60 s default, far above the 5 s bound.
constexpr double kGenerousSeconds = 15.0;

void RunCase(const Case& c) {
    g_siteHost = status_test::SiteHostText();
    status_test::ForgetRecordedUrls();
    const bool closedPort = std::string(c.site) == "closed";
    status_test::UseCase(closedPort ? "exact" : c.site);
    if (closedPort) status_test::SiteListening(false);
    g_outcome = CheckOutcome();

    BoxWatcher watcher(GetCurrentProcessId(), WindowProbe());
    forms::Form* form = status_test::LoadStatusWindow({TimedVersionCheck, nullptr, status::CodeTick, 50});
    HWND window = form ? form->Window() : nullptr;
    if (closedPort) status_test::SiteListening(true);

    ASSERT_TRUE(g_outcome.ran);
    EXPECT_EQ(g_outcome.fetchedLabel, c.fetched);
    EXPECT_EQ(g_outcome.codePeriod, 5000);
    EXPECT_EQ(g_outcome.ownVersion, "1.7");
    EXPECT_FALSE(g_outcome.shownDuringCheck);
    EXPECT_LT(g_outcome.seconds, kGenerousSeconds);
    EXPECT_FALSE(closedPort ? !status_test::ReceivedRequests().empty() : status_test::ReceivedRequests().empty())
        << "requests the site received";

    if (c.update) {
        EXPECT_TRUE(PumpUntil([&] { return window == nullptr || !IsWindow(window); }, 10000)) << "window kept";
        ASSERT_TRUE(status_test::WaitForRecordedUrls(1, 15000)) << "no URL reached the shell";
        // Wine's browser launcher adds the root path before it hands the URL on.
        EXPECT_EQ(status_test::RecordedUrls(), std::vector<std::string>{"http://" + g_siteHost + "/"});
        const std::vector<SeenBox> boxes = watcher.Seen();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "信息：");
        EXPECT_EQ(boxes[0].text, "发现新版本，请前往官网下载");
        EXPECT_FALSE(boxes[0].iconShown);
        EXPECT_EQ(boxes[0].visibleButtons, std::vector<int>{IDOK});
        EXPECT_EQ(boxes[0].notes, (std::vector<std::string>{"enabled=no", "code changed=yes"}));
    } else {
        ASSERT_NE(window, nullptr);
        PumpMessages(500);
        EXPECT_TRUE(IsWindow(window) && IsWindowVisible(window)) << "window closed";
        EXPECT_EQ(watcher.Count(), 0u) << "a notice was shown: " << watcher.Seen()[0].text;
        EXPECT_TRUE(status_test::RecordedUrls().empty()) << status_test::RecordedUrls()[0];
        EXPECT_EQ(WindowTextOf(form->ControlWindow("标签9")), "999999") << "the 5 s period restarted the timer";
        status_test::DiscardWindow(window);
    }
}

TEST(VersionCheck, AnswersOfTheSite) {
    const Case cases[] = {
        {"exact", false, "1.7"},
        {"zero", false, "1.7"},
        {"big_zero", false, "1.7"},
        {"redirect", false, "1.7"},
        {"newline", true, "1.7\n"},
        {"blank", true, "1.7 "},
        {"bom", true, "\xEF\xBB\xBF" "1.7"},
        {"newer", true, "1.8"},
        {"empty", true, ""},
        {"redirect_newer", true, "2.0"},
        {"big", true, std::string(4096, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        RunCase(c);
    }
}

TEST(VersionCheck, NoAnswerSkipsTheUpdate) {
    const Case cases[] = {
        {"closed", false, ""},
        {"notfound", false, ""},
        {"error_same", false, ""},
        {"truncated", false, ""},
        {"trickle", false, ""},
        {"silent", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        RunCase(c);
    }
}

TEST(VersionCheck, RequestOnTheWire) {
    g_siteHost = status_test::SiteHostText();
    status_test::UseCase("exact");
    forms::Form* form = status_test::LoadStatusWindow({TimedVersionCheck, nullptr, nullptr, 10000});
    ASSERT_NE(form, nullptr);
    const std::vector<std::string> requests = status_test::ReceivedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(status_test::RequestLine(requests[0]), "GET /1.txt HTTP/1.0");
    EXPECT_EQ(status_test::HeaderValue(requests[0], "User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    EXPECT_EQ(status_test::HeaderValue(requests[0], "Accept"), "*/*");
    status_test::DiscardWindow(form->Window());
}

}  // namespace
