#include "status/bounded_get.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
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
    std::mutex lock;
    std::condition_variable changed;  // a request was handed over, or the answer is in
    std::optional<Request> request;
    bool done = false;
    std::optional<vorlin::Bytes> body;
    std::atomic<bool> abandoned{false};
};

void Work(const std::shared_ptr<Exchange>& exchange) {
    HttpGet get;  // declared first: its handles close last, once the caller has the body
    get.OpenSession();
    Request request;
    {
        std::unique_lock<std::mutex> guard(exchange->lock);
        exchange->changed.wait(guard, [&] { return exchange->request.has_value(); });
        request = *exchange->request;
    }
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
    exchange->changed.notify_all();
}

// Never joined: after handing over the body it may still be closing its handles, and one that
// is given up on may hang in WinINet for a while longer.
std::shared_ptr<Exchange> StartWorker() {
    auto exchange = std::make_shared<Exchange>();
    try {
        std::thread(Work, exchange).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return exchange;
}

// The worker PrepareGetWorker started and no GetWithin has taken yet.
std::shared_ptr<Exchange>& PreparedExchange() {
    static std::shared_ptr<Exchange> prepared;
    return prepared;
}

}  // namespace

void PrepareGetWorker() {
    std::shared_ptr<Exchange>& prepared = PreparedExchange();
    if (!prepared) prepared = StartWorker();
}

std::optional<vorlin::Bytes> GetWithin(const SiteAddress& site, const char* path, const GetBounds& bounds) {
    std::shared_ptr<Exchange> exchange = std::exchange(PreparedExchange(), nullptr);
    if (!exchange) exchange = StartWorker();
    if (!exchange) return std::nullopt;
    std::unique_lock<std::mutex> guard(exchange->lock);
    exchange->request = Request{site, std::string(path), bounds};
    exchange->changed.notify_all();
    if (!exchange->changed.wait_for(guard, bounds.whole, [&] { return exchange->done; })) {
        exchange->abandoned = true;
        return std::nullopt;
    }
    return std::move(exchange->body);
}

}  // namespace status
