// The version text the product web site publishes, as the start-up check reads it.
#pragma once

#include <optional>
#include <string>

#include "status/bounded_get.h"

namespace status {

inline constexpr const char* kVersionPath = "/1.txt";

// Five seconds keep a dead or silent site from holding the window back for long; 4 KiB is far
// more than a version text needs, and a text that long can never equal the own version anyway.
inline constexpr GetBounds kVersionCheckBounds{std::chrono::milliseconds(5000), 4096};

// The body of "http://" + hostText + "/1.txt" up to its first zero byte. Nothing when the site
// gave no answer within the bounds (see HttpGet for what counts as an answer).
std::optional<std::string> FetchVersionText(const char* hostText, const GetBounds& bounds = kVersionCheckBounds);

}  // namespace status
