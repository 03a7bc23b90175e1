/*
 * Turns the configured host text into the host and port for the HTTP connection, and into the
 * address the browser opens. ParseSiteHost first splits off the host, either the text between
 * brackets or everything before a single colon. It then hands any ":port" tail to ParsePort, which
 * accepts only 1 to 65535, and uses port 80 when there is no tail. SiteUrl does no checking at
 * all: it only puts the scheme in front of the text as it is.
 */
#include "status/site_address.h"

#include <cstring>

namespace status {
namespace {

// The port used when the host text carries no ":port" tail.
constexpr unsigned short kHttpPort = 80;

// At most five digits, so the value can never overflow before the range check: the largest input
// is 99999. Leading zeros are accepted, so "080" gives 80. "0" and "65536" both fail the range
// check.
std::optional<unsigned short> ParsePort(const std::string& digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    unsigned long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value == 0 || value > 65535) return std::nullopt;
    return static_cast<unsigned short>(value);
}

}  // namespace

std::optional<SiteAddress> ParseSiteHost(const char* hostText) {
    // A null pointer is read as an empty text, which then fails the empty-host check below.
    const std::string text = hostText ? hostText : "";
    std::string host;
    std::string rest;  // what follows the host: empty or ":port"
    if (!text.empty() && text.front() == '[') {
        // For example, "[::1]:8080" has its ']' at 4, which gives the host "::1" and the rest
        // ":8080". "[::1]" leaves the rest empty, so port 80 is used. "[]" gives an empty host,
        // and "[::1]x" fails the check for a leading colon.
        const std::size_t close = text.find(']');
        if (close == std::string::npos) return std::nullopt;
        host = text.substr(1, close - 1);
        rest = text.substr(close + 1);
    } else {
        // For example, "example.com:8080" splits at its only colon into "example.com" and ":8080".
        // "example.com:" leaves just ":", and ParsePort then rejects the empty digit string. ":80"
        // gives an empty host.
        const std::size_t colon = text.find(':');
        // More than one colon is a bare IPv6 address, which cannot carry a port without brackets.
        if (colon != std::string::npos && text.find(':', colon + 1) == std::string::npos) {
            host = text.substr(0, colon);
            rest = text.substr(colon);
        } else {
            // Either no colon at all, or several colons, as in "fe80::1". The whole text becomes
            // the host, and the port is 80.
            host = text;
        }
    }
    if (host.empty()) return std::nullopt;
    if (rest.empty()) return SiteAddress{host, kHttpPort};
    if (rest.front() != ':') return std::nullopt;
    const std::optional<unsigned short> port = ParsePort(rest.substr(1));
    if (!port) return std::nullopt;
    return SiteAddress{host, *port};
}

std::string SiteUrl(const char* hostText) {
    return std::string("http://") + (hostText ? hostText : "");
}

}  // namespace status
