// One HTTP GET through WinINet, sent the way the version check asks for its text.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <optional>

#include "core/bytes.h"
#include "status/site_address.h"

namespace status {

inline constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

struct HttpGetLimits {
    DWORD callTimeoutMs;   // WinINet's own time-out for each send and receive
    std::size_t maxBody;   // body bytes read at most; the rest is never asked for
};

// GET path as HTTP/1.0 with "Accept: */*", never from or into the cache, redirects followed.
// Returns the body of a 2xx answer, cut at limits.maxBody bytes. Returns nothing when there is
// no answer: no connection, a failed request, a status other than 2xx, a read that fails or ends
// before the announced length, or `stop` raised between reads.
std::optional<vorlin::Bytes> HttpGet(const SiteAddress& site, const char* path, const HttpGetLimits& limits,
                                     const std::atomic<bool>& stop);

}  // namespace status
