// Figures of the status area: how long the version check takes for each kind of site, how long
// the production animation runs, what a code tick costs. Run through run_status_bench.sh.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "core/site.h"
#include "forms/settings.h"
#include "status/status_handlers.h"
#include "status/version_fetch.h"
#include "tests/support/box_watcher.h"
#include "tests/status/site_control.h"
#include "tests/status/status_window.h"
#include "tests/support/figures.h"

namespace {
// The host that vorlin::SiteHost reports. HandlerFigures points it at the test site before any
// status window loads.
std::string g_siteHost = "vorlin.example";
}

// The pointer stays valid only until g_siteHost is next assigned.
const char* vorlin::SiteHost() {
    return g_siteHost.c_str();
}

namespace {

using Clock = std::chrono::steady_clock;

// Keeps fractions: a 1500 us call reads 1.5, not 1.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each kind picks a test-site case and runs its rounds of fetches, counting those that returned a
// value. Slow kinds get fewer rounds because each fetch can take seconds.
void FetchFigures() {
    struct Kind { const char* site; int rounds; const char* label; };
    const Kind kinds[] = {
        {"exact", 20, "fetch \"1.7\""},
        {"redirect", 10, "fetch through a redirect"},
        {"big", 10, "fetch a 10 MB body (4 KiB read)"},
        {"notfound", 10, "fetch a 404 (no answer)"},
        {"truncated", 10, "fetch a body cut short (no answer)"},
        {"closed", 10, "fetch from a closed port (no answer)"},
        {"trickle", 2, "fetch a body trickling for 9 s (no answer)"},
        {"silent", 2, "fetch from a silent server (no answer)"},
    };
    for (const Kind& kind : kinds) {
        // "closed" has no case of its own. It reuses "exact" with the site not listening, and
        // listening is restored afterwards so later kinds find the port open.
        const bool closedPort = std::string(kind.site) == "closed";
        status_test::UseCase(closedPort ? "exact" : kind.site);
        if (closedPort) status_test::SiteListening(false);
        std::vector<double> samples;
        int answered = 0;
        for (int round = 0; round < kind.rounds; ++round) {
            const auto start = Clock::now();
            // The time is recorded whether or not an answer came.
            answered += status::FetchVersionText(status_test::SiteHostText().c_str()).has_value() ? 1 : 0;
            samples.push_back(MillisecondsSince(start));
        }
        if (closedPort) status_test::SiteListening(true);
        testing_support::PrintSpread(kind.label, samples);
        // The empty label pads the count under the label column of the spread above.
        std::printf("%-48s answered %d of %d\n", "", answered, kind.rounds);
    }
}

// The handler is passed as a bare function, so it leaves its time here. It is read right after
// each load.
double g_handlerMs = 0;

void TimedVersionCheck(forms::Form& form) {
    const auto start = Clock::now();
    status::VersionCheck(form);
    g_handlerMs = MillisecondsSince(start);
}

void HandlerFigures() {
    g_siteHost = status_test::SiteHostText();
    for (const char* site : {"exact", "silent"}) {
        status_test::UseCase(site);
        std::vector<double> handler, shown;
        for (int round = 0; round < 3; ++round) {
            const auto start = Clock::now();
            // Only the first slot is filled, with the timed version check. The "shown" time runs
            // until LoadStatusWindow returns.
            forms::Form* form = status_test::LoadStatusWindow({TimedVersionCheck, nullptr, nullptr, 10000});
            shown.push_back(MillisecondsSince(start));
            handler.push_back(g_handlerMs);
            // A window that failed to load is not discarded, but its times are still kept.
            if (form) status_test::DiscardWindow(form->Window());
        }
        testing_support::PrintSpread((std::string("created handler, site \"") + site + "\"").c_str(), handler);
        testing_support::PrintSpread((std::string("window shown after load, site \"") + site + "\"").c_str(), shown);
    }
}

int g_ticks = 0;

// Counts each tick before passing it on to the real production tick.
void CountedProgressTick(forms::Form& form) {
    ++g_ticks;
    status::ProgressTick(form);
}

void ProgressFigures() {
    std::vector<double> runs;
    for (int round = 0; round < 3; ++round) {
        g_ticks = 0;
        forms::Form* form = status_test::LoadStatusWindow({nullptr, CountedProgressTick, nullptr, 10000});
        Clock::time_point noticeAt{};
        // The watcher notes the moment any message box appears in this process.
        testing_support::BoxWatcher watcher(GetCurrentProcessId(), [&](HWND, testing_support::SeenBox&) { noticeAt = Clock::now(); });
        const auto start = Clock::now();
        // Setting the period of "时钟1" to 1 starts the production run. It is timed from here until
        // the first notice box.
        form->SetNumber("时钟1", forms::setting::Period, 1);
        // Messages are pumped, up to 60000 ms, so the window's timer can fire and the box can
        // appear.
        testing_support::PumpUntil([&] { return watcher.Count() >= 1; }, 60000);
        runs.push_back(std::chrono::duration<double, std::milli>(noticeAt - start).count());
        status_test::DiscardWindow(form->Window());
    }
    testing_support::PrintSpread("production run, period 1 to notice (101 ticks)", runs);
}

void CodeFigures() {
    forms::Form* form = status_test::LoadStatusWindow({nullptr, nullptr, nullptr, 10000});
    constexpr int kCalls = 10000;
    const auto start = Clock::now();
    // ms × 1000 / calls gives microseconds per tick. For example, 25 ms over 10000 ticks is 2.5
    // us.
    for (int call = 0; call < kCalls; ++call) status::CodeTick(*form);
    std::printf("%-48s %.2f us per tick over %d ticks\n", "code tick (reseed, draw, caption)",
                MillisecondsSince(start) * 1000.0 / kCalls, kCalls);
    status_test::DiscardWindow(form->Window());
}

}  // namespace

int main() {
    FetchFigures();
    HandlerFigures();
    ProgressFigures();
    CodeFigures();
    return 0;
}
