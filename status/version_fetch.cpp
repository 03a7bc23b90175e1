/*
 * Chains the three steps of the version check: parse the host text, make a bounded GET of
 * kVersionPath, and cut the body down to text. A failure in either of the first two steps returns
 * nothing, so a caller cannot tell an unusable host from a silent site.
 */
#include "status/version_fetch.h"

#include "status/site_address.h"
#include "status/version_reply.h"

namespace status {

std::optional<std::string> FetchVersionText(const char* hostText, const GetBounds& bounds) {
    const std::optional<SiteAddress> site = ParseSiteHost(hostText);
    if (!site) return std::nullopt;
    const std::optional<vorlin::Bytes> body = GetWithin(*site, kVersionPath, bounds);
    if (!body) return std::nullopt;
    return PublishedVersion(*body);
}

}  // namespace status
