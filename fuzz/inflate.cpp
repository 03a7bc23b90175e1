// The inflater on any zlib stream and any promised size: it gives exactly that many bytes or
// nothing. What it gives, our deflater packs again and the inflater unpacks the same.
#include <cstddef>
#include <cstdint>

#include "compose/compression/deflate.h"
#include "compose/compression/inflate.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first three bytes promise the size, as a PNG header promises its rows' bytes.
    if (size < 3) return 0;
    const std::size_t promised = static_cast<std::size_t>(data[0]) | static_cast<std::size_t>(data[1]) << 8 |
                                 static_cast<std::size_t>(data[2]) << 16;
    const std::optional<vorlin::Bytes> out = compose::InflateZlib(vorlin::ByteView(data + 3, size - 3), promised);
    if (!out) return 0;
    FUZZ_CHECK(out->size() == promised, "the inflater gives what was promised or nothing");
    const vorlin::Bytes packed = compose::DeflateZlib(out->data(), out->size());
    const std::optional<vorlin::Bytes> back = compose::InflateZlib(packed, promised);
    FUZZ_CHECK(back && *back == *out, "what we pack, we unpack the same");
    return 0;
}
