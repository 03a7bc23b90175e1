// One HTTP GET through WinINet, sent the way the version check asks for its text.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <optional>

#include "core/bytes.h"
#include "status/internet_handle.h"
#include "status/site_address.h"

namespace status {

inline constexpr const char* kUserAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

struct HttpGetLimits {
    DWORD callTimeoutMs;   // WinINet's own time-out for each send and receive
    std::size_t maxBody;   // body bytes read at most; the rest is never asked for
};

// Keeps its WinINet handles until it is destroyed: closing a request whose body was not read to
// the end can take WinINet a long while (it reads the rest away), so the body is handed out first.
class HttpGet {
public:
    HttpGet() = default;
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // GET path as HTTP/1.0 with "Accept: */*", never from or into the cache or the cookie store,
    // redirects followed.
    // Returns the body of a 2xx answer, cut at limits.maxBody bytes. Returns nothing when there
    // is no answer: no connection, a failed request, a status other than 2xx, a read that fails
    // or ends before the announced length, or `stop` raised between reads. Call once.
    std::optional<vorlin::Bytes> Perform(const SiteAddress& site, const char* path, const HttpGetLimits& limits,
                                         const std::atomic<bool>& stop);

private:
    // Closed in reverse order: request, connection, session.
    InternetHandle session_;
    InternetHandle connection_;
    InternetHandle request_;
};

}  // namespace status
