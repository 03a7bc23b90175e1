// The first look at a picture file a user offers as a part (PNG, JPEG with its Exif orientation,
// GIF, BMP): a header within the limits, or a reason. Nothing accepted is larger than the limits
// allow or smaller than a part can be made from.
#include <cstddef>
#include <cstdint>

#include "compose/ownparts/picture_header.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const compose::PictureHeaderCheck check = compose::CheckPictureHeader(vorlin::ByteView(data, size));
    if (!check.header) {
        FUZZ_CHECK(!check.reason.empty(), "a refusal says why");
        return 0;
    }
    const compose::PictureHeader& header = *check.header;
    FUZZ_CHECK(check.reason.empty(), "an accepted file has no reason against it");
    FUZZ_CHECK(header.width >= compose::kMinPictureSide && header.height >= compose::kMinPictureSide, "not too small");
    FUZZ_CHECK(header.width <= compose::kMaxPictureSide && header.height <= compose::kMaxPictureSide, "not too wide");
    FUZZ_CHECK(static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height) <=
                   compose::kMaxPicturePixels,
               "not too many pixels");
    FUZZ_CHECK(header.orientation >= 1 && header.orientation <= 8, "an orientation Exif knows");
    FUZZ_CHECK(header.kind == compose::PictureFileKind::Jpeg || header.orientation == 1, "only a JPEG is turned");
    return 0;
}
