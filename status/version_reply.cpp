/*
 * Names the version check's two questions about a reply, each answered by a single core text
 * helper.
 */
#include "status/version_reply.h"

#include "core/text.h"

namespace status {

std::string PublishedVersion(vorlin::ByteView body) {
    return vorlin::TextFromBytes(body);
}

bool NamesAnotherVersion(const std::string& published, const char* ownVersion) {
    return !vorlin::SameText(published.c_str(), ownVersion);
}

}  // namespace status
