#include <gtest/gtest.h>

#include "status/site_address.h"

namespace {

TEST(SiteAddress, HostTextsSplitIntoHostAndPort) {
    struct Case { const char* text; bool usable; const char* host; unsigned short port; };
    const Case cases[] = {
        {"vorlin.example", true, "vorlin.example", 80},
        {"127.0.0.1:47917", true, "127.0.0.1", 47917},
        {"www.vorlin.example:8080", true, "www.vorlin.example", 8080},
        {"[::1]:8080", true, "::1", 8080},
        {"[::1]", true, "::1", 80},
        {"::1", true, "::1", 80},
        {"host:65535", true, "host", 65535},
        {"host:1", true, "host", 1},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:", false, "", 0},
        {"host:8o", false, "", 0},
        {":80", false, "", 0},
        {"", false, "", 0},
        {nullptr, false, "", 0},
        {"[::1", false, "", 0},
        {"[::1]x", false, "", 0},
    };
    for (const Case& c : cases) {
        const auto site = status::ParseSiteHost(c.text);
        const char* shown = c.text ? c.text : "(null)";
        // ASSERT stops at the first wrong verdict, and the text, or "(null)", names the failing
        // case.
        ASSERT_EQ(site.has_value(), c.usable) << shown;
        if (!site) continue;
        EXPECT_EQ(site->host, c.host) << shown;
        EXPECT_EQ(site->port, c.port) << shown;
    }
}

TEST(SiteAddress, SiteUrlIsSchemeAndHostWithoutPath) {
    EXPECT_EQ(status::SiteUrl("vorlin.example"), "http://vorlin.example");
    EXPECT_EQ(status::SiteUrl("127.0.0.1:47917"), "http://127.0.0.1:47917");
}

}  // namespace
