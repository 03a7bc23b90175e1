// The version reply from the network: the published version is the body up to its first zero
// byte, and only the own version's exact text is taken for it.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_check.h"
#include "status/version_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string published = status::PublishedVersion(vorlin::ByteView(data, size));
    FUZZ_CHECK(published.size() <= size, "the version is no longer than the reply");
    FUZZ_CHECK(published.find('\0') == std::string::npos, "the version ends at the first zero byte");
    FUZZ_CHECK(published.empty() || std::memcmp(published.data(), data, published.size()) == 0,
               "the version is the reply's beginning");
    FUZZ_CHECK(published.size() == size || data[published.size()] == 0, "the version stops only at a zero byte");
    const bool another = status::NamesAnotherVersion(published, "1.7");
    FUZZ_CHECK(another == (published != "1.7"), "only 1.7 is the own version");
    return 0;
}
