// A fetch whose worker was made ready ahead of time: the worker stays silent until it is asked,
// serves exactly the next fetch, and keeps to the same bound.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

#include "status/version_fetch.h"
#include "tests/status/site_control.h"

namespace {

using status_test::ReceivedRequests;
using status_test::RequestLine;
using status_test::SiteHostText;
using status_test::UseCase;

TEST(PreparedFetch, NothingGoesOutBeforeTheFetchAsks) {
    UseCase("exact");
    status::PrepareVersionFetch();
    Sleep(500);  // ample time for a worker that sent on its own to reach the site
    EXPECT_TRUE(ReceivedRequests().empty());
    EXPECT_EQ(status::FetchVersionText(SiteHostText().c_str()), std::optional<std::string>("1.7"));
    const auto requests = ReceivedRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(RequestLine(requests[0]), "GET /1.txt HTTP/1.0");
}

TEST(PreparedFetch, PreparingTwiceStillGivesOneRequestPerFetch) {
    UseCase("newer");
    status::PrepareVersionFetch();
    status::PrepareVersionFetch();
    EXPECT_EQ(status::FetchVersionText(SiteHostText().c_str()), std::optional<std::string>("1.8"));
    EXPECT_EQ(ReceivedRequests().size(), 1u);
    // The prepared worker is used up: the next fetch starts its own and is answered the same way.
    EXPECT_EQ(status::FetchVersionText(SiteHostText().c_str()), std::optional<std::string>("1.8"));
    EXPECT_EQ(ReceivedRequests().size(), 2u);
}

TEST(PreparedFetch, BoundHoldsFromTheFetchOn) {
    status::PrepareVersionFetch();
    UseCase("silent");
    const status::GetBounds quick{std::chrono::milliseconds(300), 4096};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(status::FetchVersionText(SiteHostText().c_str(), quick).has_value());
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 5.0);  // the default bound would be 5 s; this one is 0.3 s
}

TEST(PreparedFetch, ClosedPortIsNoAnswer) {
    UseCase("exact");
    status::PrepareVersionFetch();
    status_test::SiteListening(false);
    EXPECT_FALSE(status::FetchVersionText(SiteHostText().c_str()).has_value());
    status_test::SiteListening(true);
}

}  // namespace
