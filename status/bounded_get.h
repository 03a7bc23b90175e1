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

}  // namespace status
