// An HTTP GET with a hard bound on its whole time, connection and reading together.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>

#include "core/bytes.h"
#include "status/site_address.h"

namespace status {

struct GetBounds {
    std::chrono::milliseconds whole;  // the caller waits no longer than this
    std::size_t maxBody;              // body bytes read at most
};

// Runs the GET on a worker thread and waits for its answer at most bounds.whole. A worker still
// busy then is told to stop and left to end on its own; the caller gets nothing.
std::optional<vorlin::Bytes> GetWithin(const SiteAddress& site, const char* path, const GetBounds& bounds);

// Starts, ahead of time, the worker that the next GetWithin call hands its GET to, and lets it
// open its WinINet session: the thread start and the session set-up then overlap whatever the
// caller does meanwhile, while nothing goes out on the network before GetWithin is called.
// Does nothing when such a worker is waiting already. Call it from the thread that calls GetWithin.
void PrepareGetWorker();

}  // namespace status
