// Where the product web site is reached: the host text may carry its own ":port".
#pragma once

#include <optional>
#include <string>

namespace status {

struct SiteAddress {
    std::string host;      // a name or an address, without brackets
    unsigned short port;   // 80 when the host text names none
};

// Splits "name", "name:port", "1.2.3.4:port", "[v6]" or "[v6]:port". Nothing for a text that names
// no host or an unusable port.
std::optional<SiteAddress> ParseSiteHost(const char* hostText);

// "http://" followed by the host text, with no path and no trailing slash: what the browser opens.
std::string SiteUrl(const char* hostText);

}  // namespace status
