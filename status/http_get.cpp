#include "status/http_get.h"

#include <algorithm>

namespace status {
namespace {

// Reload and no cache write keep the local cache out of it both ways; the pragma asks any
// proxy the system configures to go to the server too.
constexpr DWORD kRequestFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;

constexpr std::size_t kReadChunk = 1024;

// Only the connection and request handles honour these (the session handle ignores them).
void SetTimeouts(HINTERNET handle, DWORD milliseconds) {
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        DWORD value = milliseconds;
        InternetSetOptionA(handle, option, &value, sizeof value);
    }
}

std::optional<DWORD> QueryNumber(HINTERNET request, DWORD what) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!HttpQueryInfoA(request, what | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr)) return std::nullopt;
    return value;
}

}  // namespace

void HttpGet::OpenSession() {
    if (!session_) session_.reset(InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
}

std::optional<vorlin::Bytes> HttpGet::Perform(const SiteAddress& site, const char* path, const HttpGetLimits& limits,
                                              const std::atomic<bool>& stop) {
    OpenSession();
    if (!session_) return std::nullopt;
    connection_.reset(InternetConnectA(session_.get(), site.host.c_str(), site.port, nullptr, nullptr,
                                       INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection_) return std::nullopt;
    SetTimeouts(connection_.get(), limits.callTimeoutMs);

    const char* acceptTypes[] = {"*/*", nullptr};
    request_.reset(HttpOpenRequestA(connection_.get(), "GET", path, "HTTP/1.0", nullptr, acceptTypes, kRequestFlags, 0));
    if (!request_) return std::nullopt;
    SetTimeouts(request_.get(), limits.callTimeoutMs);
    if (!HttpSendRequestA(request_.get(), nullptr, 0, nullptr, 0)) return std::nullopt;

    const std::optional<DWORD> status = QueryNumber(request_.get(), HTTP_QUERY_STATUS_CODE);
    if (!status || *status < 200 || *status > 299) return std::nullopt;
    const std::optional<DWORD> announced = QueryNumber(request_.get(), HTTP_QUERY_CONTENT_LENGTH);

    vorlin::Bytes body;
    while (body.size() < limits.maxBody) {
        if (stop.load()) return std::nullopt;
        const std::size_t have = body.size();
        const DWORD want = static_cast<DWORD>(std::min(kReadChunk, limits.maxBody - have));
        body.resize(have + want);
        DWORD got = 0;
        if (!InternetReadFile(request_.get(), body.data() + have, want, &got)) return std::nullopt;
        body.resize(have + got);
        if (got == 0) break;  // the server has sent all of it
    }
    // A connection that ends early reads like a normal end: only the announced length tells.
    if (announced && body.size() < std::min<std::size_t>(*announced, limits.maxBody)) return std::nullopt;
    return body;
}

}  // namespace status
