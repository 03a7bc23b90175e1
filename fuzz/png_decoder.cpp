// Our PNG reader on any bytes: it decodes a picture of the size its header gives, or refuses.
// What it decodes, our encoder writes again and the reader reads back the same.
#include <cstddef>
#include <cstdint>

#include "compose/codecs/picture_files.h"
#include "compose/codecs/png_decoder.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<compose::Picture> picture = compose::DecodePng(vorlin::ByteView(data, size));
    if (!picture) return 0;
    FUZZ_CHECK(picture->width > 0 && picture->height > 0, "a decoded picture has a size");
    FUZZ_CHECK(picture->pixels.size() == static_cast<std::size_t>(picture->width) * picture->height,
               "a decoded picture has a pixel for every place");
    const vorlin::Bytes again = compose::EncodePng(*picture);
    const std::optional<compose::Picture> back = compose::DecodePng(again);
    FUZZ_CHECK(back && back->width == picture->width && back->height == picture->height &&
                   back->pixels == picture->pixels,
               "what we write, we read back the same");
    return 0;
}
