// A kept part's PNG file read back, whatever the own-parts folder holds now: the part whose
// fingerprint its code names, or a reason; a replaced or damaged file is never taken for it.
#include <cstddef>
#include <cstdint>

#include "compose/ownparts/part_making.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first three bytes are the fingerprint the code names; the rest is the file.
    if (size < 3) return 0;
    const std::uint32_t expected = static_cast<std::uint32_t>(data[0]) << 16 | static_cast<std::uint32_t>(data[1]) << 8 | data[2];
    const compose::PartMaking kept = compose::ReadKeptPart(vorlin::ByteView(data + 3, size - 3), expected);
    if (!kept.part) {
        FUZZ_CHECK(!kept.reason.empty(), "a refusal says why");
        return 0;
    }
    FUZZ_CHECK(kept.part->high.width == 240 && kept.part->high.height == 240, "a kept part is 240 px");
    FUZZ_CHECK(kept.part->standard.width == 24 && kept.part->standard.pixels.size() == 24u * 24u, "its drawing is 24 px");
    FUZZ_CHECK(compose::PartFingerprint(kept.part->high) == expected, "only the part the code names is taken");
    return 0;
}
