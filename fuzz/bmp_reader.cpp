// The BMP reader on any bytes: an opaque picture of the header's size, or nothing. What it reads,
// our BMP writer writes again and the reader reads back the same.
#include <cstddef>
#include <cstdint>

#include "compose/codecs/bmp_reader.h"
#include "compose/codecs/picture_files.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<compose::Picture> picture = compose::DecodeBmp24(vorlin::ByteView(data, size));
    if (!picture) return 0;
    FUZZ_CHECK(picture->pixels.size() == static_cast<std::size_t>(picture->width) * picture->height,
               "a read picture has a pixel for every place");
    // Every pixel came from three bytes of the file.
    FUZZ_CHECK(picture->pixels.size() * 3 <= size, "no picture larger than its file");
    for (std::uint32_t pixel : picture->pixels) FUZZ_CHECK(pixel >> 24 == 0xFF, "a BMP's pixels are opaque");
    const vorlin::Bytes again = compose::EncodeBmp(*picture);
    const std::optional<compose::Picture> back = compose::DecodeBmp24(again);
    FUZZ_CHECK(back && back->width == picture->width && back->height == picture->height &&
                   back->pixels == picture->pixels,
               "what we write, we read back the same");
    return 0;
}
