#include "status/http_get.h"

#include <algorithm>

namespace status {
namespace {

// Reload and no cache write keep the local cache out of it both ways, and no cookies the cookie
// store (looking there costs WinINet a few milliseconds of the window's start); the pragma asks
// any proxy the system configures to go to the server too.
constexpr DWORD kRequestFlags =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES;

constexpr std::size_t kReadChunk = 1024;

// Only the connection and request handles honour these (the session handle ignores them).
void SetTimeouts(const WinInetFunctions& net, HINTERNET handle, DWORD milliseconds) {
    for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
        DWORD value = milliseconds;
        net.InternetSetOptionA(handle, option, &value, sizeof value);
    }
}

std::optional<DWORD> QueryNumber(const WinInetFunctions& net, HINTERNET request, DWORD what) {
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!net.HttpQueryInfoA(request, what | HTTP_QUERY_FLAG_NUMBER, &value, &size, nullptr)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<vorlin::Bytes> HttpGet::Perform(const SiteAddress& site, const char* path, const HttpGetLimits& limits,
                                              const std::atomic<bool>& stop) {
    const WinInetFunctions* library = WinInet();
    if (library == nullptr) return std::nullopt;
    const WinInetFunctions& net = *library;
    session_.reset(net.InternetOpenA(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!session_) return std::nullopt;
    connection_.reset(net.InternetConnectA(session_.get(), site.host.c_str(), site.port, nullptr, nullptr,
                                           INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection_) return std::nullopt;
    SetTimeouts(net, connection_.get(), limits.callTimeoutMs);

    const char* acceptTypes[] = {"*/*", nullptr};
    request_.reset(
        net.HttpOpenRequestA(connection_.get(), "GET", path, "HTTP/1.0", nullptr, acceptTypes, kRequestFlags, 0));
    if (!request_) return std::nullopt;
    SetTimeouts(net, request_.get(), limits.callTimeoutMs);
    if (!net.HttpSendRequestA(request_.get(), nullptr, 0, nullptr, 0)) return std::nullopt;

    const std::optional<DWORD> status = QueryNumber(net, request_.get(), HTTP_QUERY_STATUS_CODE);
    if (!status || *status < 200 || *status > 299) return std::nullopt;
    const std::optional<DWORD> announced = QueryNumber(net, request_.get(), HTTP_QUERY_CONTENT_LENGTH);

    vorlin::Bytes body;
    while (body.size() < limits.maxBody) {
        if (stop.load()) return std::nullopt;
        const std::size_t have = body.size();
        const DWORD want = static_cast<DWORD>(std::min(kReadChunk, limits.maxBody - have));
        body.resize(have + want);
        DWORD got = 0;
        if (!net.InternetReadFile(request_.get(), body.data() + have, want, &got)) return std::nullopt;
        body.resize(have + got);
        if (got == 0) break;  // the server has sent all of it
    }
    // A connection that ends early reads like a normal end: only the announced length tells.
    if (announced && body.size() < std::min<std::size_t>(*announced, limits.maxBody)) return std::nullopt;
    return body;
}

}  // namespace status
