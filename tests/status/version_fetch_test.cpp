// The fetch of the version text against the stand-in site: what counts as an answer, what the
// text is, what reaches the server, and that a silent or slow site cannot hold the check for long.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "status/http_get.h"
#include "status/version_fetch.h"
#include "tests/status/site_control.h"

namespace {

using status_test::HeaderValue;
using status_test::ReceivedRequests;
using status_test::RequestLine;
using status_test::SiteHostText;
using status_test::UseCase;

// Far below WinINet's own 60 s, far above the 5 s bound: only a missing bound can exceed it.
constexpr double kGenerousSeconds = 15.0;

struct Timed {
    std::optional<std::string> text;
    double seconds;
};

Timed FetchTimed(const std::string& host) {
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> text = status::FetchVersionText(host.c_str());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    return {std::move(text), took.count()};
}

struct Case {
    const char* name;
    bool answered;
    std::string text;  // when answered
};

TEST(VersionFetch, AnswersAndTextsForEachKindOfSite) {
    const Case cases[] = {
        {"exact", true, "1.7"},
        {"newline", true, "1.7\n"},
        {"blank", true, "1.7 "},
        {"bom", true, "\xEF\xBB\xBF" "1.7"},
        {"zero", true, "1.7"},
        {"newer", true, "1.8"},
        {"empty", true, ""},
        {"gbk", true, "新版本"},
        {"big", true, std::string(4096, 'x')},        // 10 MB: only the first 4 KiB are read
        {"big_zero", true, "1.7"},                    // the zero byte ends the text before the cut
        {"exactly_4k", true, std::string(4096, 'y')},
        {"redirect", true, "1.7"},
        {"redirect_newer", true, "2.0"},
        {"notfound", false, ""},
        {"error_same", false, ""},                    // a 500 is no answer even with "1.7" as body
        {"truncated", false, ""},                     // ends before the announced length
        {"trickle", false, ""},                       // each piece in time, the whole too late
        {"silent", false, ""},                        // accepts, never answers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseCase(c.name);
        const Timed got = FetchTimed(SiteHostText());
        ASSERT_EQ(got.text.has_value(), c.answered);
        if (c.answered) {
            EXPECT_EQ(*got.text, c.text);
        }
        EXPECT_LT(got.seconds, kGenerousSeconds);
        EXPECT_FALSE(ReceivedRequests().empty()) << "the site was never asked";
    }
}

TEST(VersionFetch, ClosedPortIsNoAnswer) {
    UseCase("exact");
    status_test::SiteListening(false);
    const Timed got = FetchTimed(SiteHostText());
    status_test::SiteListening(true);
    EXPECT_FALSE(got.text.has_value());
    EXPECT_LT(got.seconds, kGenerousSeconds);
    // The same site answers once it listens again: the port, not the client, made the difference.
    EXPECT_EQ(FetchTimed(SiteHostText()).text, std::optional<std::string>("1.7"));
}

TEST(VersionFetch, UnusableHostTextIsNoAnswer) {
    for (const char* host : {"", "127.0.0.1:0", "127.0.0.1:notaport"}) {
        EXPECT_FALSE(status::FetchVersionText(host).has_value()) << host;
    }
}

TEST(VersionFetch, RequestOnTheWire) {
    UseCase("exact");
    ASSERT_TRUE(status::FetchVersionText(SiteHostText().c_str()).has_value());
    const auto requests = ReceivedRequests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string& request = requests[0];
    EXPECT_EQ(RequestLine(request), "GET /1.txt HTTP/1.0");
    EXPECT_EQ(HeaderValue(request, "User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)");
    EXPECT_EQ(HeaderValue(request, "Accept"), "*/*");
    EXPECT_EQ(HeaderValue(request, "Host"), SiteHostText());
    EXPECT_EQ(HeaderValue(request, "Pragma"), "no-cache");
}

TEST(VersionFetch, EveryFetchReachesTheServer) {
    UseCase("exact");
    for (int round = 0; round < 3; ++round) ASSERT_TRUE(status::FetchVersionText(SiteHostText().c_str()));
    EXPECT_EQ(ReceivedRequests().size(), 3u) << "an answer came from a cache";
}

TEST(VersionFetch, CookiesAreNeitherKeptNorSent) {
    UseCase("cookie");
    for (int round = 0; round < 2; ++round) ASSERT_TRUE(status::FetchVersionText(SiteHostText().c_str()));
    const auto requests = ReceivedRequests();
    ASSERT_EQ(requests.size(), 2u);
    for (const std::string& request : requests) EXPECT_EQ(HeaderValue(request, "Cookie"), "(missing)") << request;
}

TEST(VersionFetch, RedirectIsFollowedWithTheSameRequest) {
    UseCase("redirect");
    ASSERT_EQ(status::FetchVersionText(SiteHostText().c_str()), std::optional<std::string>("1.7"));
    const auto requests = ReceivedRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(RequestLine(requests[0]), "GET /1.txt HTTP/1.0");
    EXPECT_EQ(RequestLine(requests[1]), "GET /moved.txt HTTP/1.0");
    EXPECT_EQ(HeaderValue(requests[1], "User-Agent"), status::kUserAgent);
}

TEST(VersionFetch, ShorterBoundGivesUpSoonerAndLeavesTheWorkerBehind) {
    UseCase("silent");
    const status::GetBounds quick{std::chrono::milliseconds(300), 4096};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(status::FetchVersionText(SiteHostText().c_str(), quick).has_value());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 5.0);  // the default bound would be 5 s; this one is 0.3 s
    // The worker given up on still hangs in the silent site; a new check does not wait for it.
    UseCase("exact");
    EXPECT_EQ(status::FetchVersionText(SiteHostText().c_str()), std::optional<std::string>("1.7"));
}

TEST(VersionFetch, BodyCutAtTheLimit) {
    UseCase("newer");
    const status::GetBounds tiny{std::chrono::milliseconds(5000), 2};
    EXPECT_EQ(status::FetchVersionText(SiteHostText().c_str(), tiny), std::optional<std::string>("1."));
}

}  // namespace
