// What the product web site's reply says: the version it publishes and whether that is another
// than the tool's own. The reply's bytes come from the network: any bytes at all.
#pragma once

#include <string>

#include "core/bytes.h"

namespace status {

// The published version: the reply's body up to its first zero byte, kept as it is otherwise.
std::string PublishedVersion(vorlin::ByteView body);

// Whether the published version is another than the own one (compared byte for byte, as written).
bool NamesAnotherVersion(const std::string& published, const char* ownVersion);

}  // namespace status
