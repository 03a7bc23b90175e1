// Making a part from the pixels a decoder would hand over, whatever they are: a 240-px part with
// its 24-px drawing and the fingerprint of its pixels, or a reason. What it makes, kept as the PNG
// files the program keeps, reads back as the same part.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "compose/ownparts/part_making.h"
#include "fuzz/fuzz_check.h"

namespace {

// A picture of up to 300 × 300 (the sides from the first two bytes, the choice from the third),
// its pixels the rest of the bytes four at a time, repeated as far as needed.
compose::Picture PictureOf(const std::uint8_t* data, std::size_t size, compose::PartMakingChoice& choice) {
    compose::Picture picture;
    picture.width = 1 + data[0] % 300;
    picture.height = 1 + data[1] % 300;
    choice.layer = static_cast<compose::Layer>(data[2] % 3);
    choice.orientation = 1 + (data[2] >> 2) % 8;
    choice.keepBackground = (data[2] & 0x80) != 0;
    const std::uint8_t* bytes = data + 3;
    const std::size_t count = (size - 3) / 4;
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint8_t* p = bytes + 4 * (i % count);
        picture.pixels[i] = static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
                            static_cast<std::uint32_t>(p[2]) << 8 | p[3];
    }
    return picture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7) return 0;
    compose::PartMakingChoice choice;
    const compose::Picture picture = PictureOf(data, size, choice);
    const compose::PartMaking making = compose::MakePart(picture, choice);
    if (!making.part) {
        FUZZ_CHECK(!making.reason.empty(), "a refusal says why");
        return 0;
    }
    const compose::MadePart& part = *making.part;
    FUZZ_CHECK(part.high.width == 240 && part.high.height == 240 && part.high.pixels.size() == 240u * 240u,
               "a part is 240 px");
    FUZZ_CHECK(part.standard.width == 24 && part.standard.height == 24 && part.standard.pixels.size() == 24u * 24u,
               "its drawing is 24 px");
    FUZZ_CHECK(part.fingerprint == compose::PartFingerprint(part.high) && part.fingerprint <= 0xFFFFFFu,
               "the fingerprint is its pixels'");
    FUZZ_CHECK(std::any_of(part.high.pixels.begin(), part.high.pixels.end(), [](std::uint32_t p) { return p >> 24 != 0; }),
               "a part shows something");
    const compose::OwnPartDrawings drawings = compose::PartDrawings(part, "fuzz");
    const compose::PartMaking kept = compose::ReadKeptPart(drawings.high, part.fingerprint);
    FUZZ_CHECK(kept.part && kept.part->high.pixels == part.high.pixels && kept.part->fingerprint == part.fingerprint,
               "the kept file reads back as the same part");
    return 0;
}
