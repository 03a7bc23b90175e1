#include "status/bounded_get.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "status/http_get.h"

namespace status {
namespace {

struct Request {
    SiteAddress site;
    std::string path;
    GetBounds bounds;
};

// Shared by the caller and the worker; whichever lets go last frees it, so a worker that is
// given up on still writes into memory of its own.
struct Exchange {
    explicit Exchange(Request what) : request(std::move(what)) {}
    const Request request;
    std::mutex lock;
    std::condition_variable answered;
    bool done = false;
    std::optional<vorlin::Bytes> body;
    std::atomic<bool> abandoned{false};
};

void Work(const std::shared_ptr<Exchange>& exchange) {
    const Request& request = exchange->request;
    HttpGet get;  // declared first: its handles close last, once the caller has the body
    std::optional<vorlin::Bytes> body;
    try {
        // WinINet's own time-outs let a worker blocked in a receive end soon after it is given up on.
        const HttpGetLimits limits{static_cast<DWORD>(request.bounds.whole.count()), request.bounds.maxBody};
        body = get.Perform(request.site, request.path.c_str(), limits, exchange->abandoned);
    } catch (const std::exception&) {
        body.reset();  // out of memory: no answer
    }
    const std::lock_guard<std::mutex> guard(exchange->lock);
    exchange->body = std::move(body);
    exchange->done = true;
    exchange->answered.notify_all();
}

}  // namespace

std::optional<vorlin::Bytes> GetWithin(const SiteAddress& site, const char* path, const GetBounds& bounds) {
    std::shared_ptr<Exchange> exchange;
    try {
        exchange = std::make_shared<Exchange>(Request{site, std::string(path), bounds});
        // Never joined: after handing over the body it may still be closing its handles, and one
        // that is given up on may hang in WinINet for a while longer.
        std::thread(Work, exchange).detach();
    } catch (const std::exception&) {
        return std::nullopt;  // no memory or no thread: no answer
    }
    std::unique_lock<std::mutex> guard(exchange->lock);
    if (!exchange->answered.wait_for(guard, bounds.whole, [&] { return exchange->done; })) {
        exchange->abandoned = true;
        return std::nullopt;
    }
    return std::move(exchange->body);
}

}  // namespace status
