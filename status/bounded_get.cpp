#include "status/bounded_get.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "status/http_get.h"

namespace status {
namespace {

// Shared by the caller and the worker; whichever lets go last frees it, so a worker that is
// given up on still writes into memory of its own.
struct Exchange {
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::optional<vorlin::Bytes> body;
    std::atomic<bool> abandoned{false};
};

void Work(const std::shared_ptr<Exchange>& exchange, const SiteAddress& site, const std::string& path,
          const GetBounds& bounds) {
    HttpGet get;  // declared first: its handles close last, once the caller has the body
    std::optional<vorlin::Bytes> body;
    try {
        // WinINet's own time-outs let a worker blocked in a receive end soon after it is given up on.
        const HttpGetLimits limits{static_cast<DWORD>(bounds.whole.count()), bounds.maxBody};
        body = get.Perform(site, path.c_str(), limits, exchange->abandoned);
    } catch (const std::exception&) {
        body.reset();  // out of memory: no answer
    }
    const std::lock_guard<std::mutex> guard(exchange->lock);
    exchange->body = std::move(body);
    exchange->done = true;
    exchange->finished.notify_all();
}

}  // namespace

std::optional<vorlin::Bytes> GetWithin(const SiteAddress& site, const char* path, const GetBounds& bounds) {
    auto exchange = std::make_shared<Exchange>();
    try {
        // Never joined: after handing over the body it may still be closing its handles, and one
        // that is given up on may hang in WinINet for a while longer.
        std::thread(Work, exchange, site, std::string(path), bounds).detach();
    } catch (const std::system_error&) {
        return std::nullopt;
    }
    std::unique_lock<std::mutex> guard(exchange->lock);
    if (!exchange->finished.wait_for(guard, bounds.whole, [&] { return exchange->done; })) {
        exchange->abandoned = true;
        return std::nullopt;
    }
    return std::move(exchange->body);
}

}  // namespace status
