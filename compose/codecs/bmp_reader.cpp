#include "compose/codecs/bmp_reader.h"

namespace compose {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kLargestSide = 1 << 15;
// Width × height × 4 bytes within 256 MB, whatever the file's size.
constexpr std::uint64_t kLargestPixelCount = 1ull << 26;

std::uint32_t ReadLittleEndian(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | at[i];
    return value;
}

}  // namespace

std::optional<Picture> DecodeBmp24(vorlin::ByteView file) {
    if (file.size < kFileHeaderSize + kInfoHeaderSize || file.data[0] != 'B' || file.data[1] != 'M') return std::nullopt;
    const std::uint8_t* bytes = file.data;
    const std::size_t pixelOffset = ReadLittleEndian(bytes + 10, 4);
    const auto width = static_cast<std::int32_t>(ReadLittleEndian(bytes + 18, 4));
    const auto height = static_cast<std::int32_t>(ReadLittleEndian(bytes + 22, 4));
    const std::uint32_t bitCount = ReadLittleEndian(bytes + 28, 2);
    const std::uint32_t compression = ReadLittleEndian(bytes + 30, 4);
    // Top-down files (negative height) are not made here; refusing them keeps the reader small.
    if (width <= 0 || height <= 0 || width > kLargestSide || height > kLargestSide || bitCount != 24 ||
        compression != 0) {
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kLargestPixelCount) return std::nullopt;
    // The rows must be in the file before memory is taken for them; counted in 64 bits, so that no
    // offset or size wraps in the 32-bit program.
    const std::uint64_t stride = ((24u * static_cast<std::uint64_t>(width) + 31u) / 32u) * 4u;
    if (pixelOffset < kFileHeaderSize + kInfoHeaderSize || pixelOffset > file.size ||
        stride * static_cast<std::uint64_t>(height) > file.size - pixelOffset) {
        return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::size_t rowOffset = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height - 1 - y);
        const std::uint8_t* row = bytes + pixelOffset + rowOffset;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* bgr = row + 3 * x;
            picture.pixels.push_back(0xFF000000u | (static_cast<std::uint32_t>(bgr[2]) << 16) |
                                     (static_cast<std::uint32_t>(bgr[1]) << 8) | bgr[0]);
        }
    }
    return picture;
}

}  // namespace compose
