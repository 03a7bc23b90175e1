/*
 * Reads a PNG in two passes. The first walks the chunks, checking each CRC, taking size and
 * channel layout from IHDR, joining every IDAT body into one zlib stream and stopping at IEND. The
 * second inflates that stream, undoes each row's filter against the already unfiltered row above,
 * and packs every pixel into a 32-bit word: alpha in the top byte, then red, green, blue. Any
 * failure gives nothing, never a partial picture.
 */
#include "compose/codecs/png_decoder.h"

#include <cstdlib>
#include <cstring>

#include "compose/compression/checksums.h"
#include "compose/compression/inflate.h"

namespace compose {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Far beyond any emoticon; keeps a forged header from asking for gigabytes.
constexpr std::uint32_t kMaxSide = 8192;
// Width × height × 4 bytes within 64 MB: the rows are unpacked whole before the picture is made.
constexpr std::uint64_t kMaxPixels = 4096ull * 4096;

// PNG numbers are stored most significant byte first: bytes 00 00 01 00 give 256.
std::uint32_t BigEndian(const std::uint8_t* at) {
    return (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
           (static_cast<std::uint32_t>(at[2]) << 8) | at[3];
}

bool IsChunk(const std::uint8_t* type, const char* name) {
    return std::memcmp(type, name, 4) == 0;
}

// Picks the neighbour closest to left + up − upLeft, with ties going to left, then up. For
// example, left 10, up 20 and upLeft 15 give an estimate of 15 and distances 5, 5 and 0, so upLeft
// wins.
int Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Undoes one row's filter in place; `previous` is the row above, already unfiltered (zeros for the
// first); `channels` bytes make a pixel.
bool Unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* previous, std::size_t length, std::size_t channels) {
    switch (filter) {
    case 0: return true;
    case 1:
        // The first pixel's left neighbour is zero and adds nothing. Working left to right in
        // place is correct because row[i - channels] is already unfiltered when it is read.
        for (std::size_t i = channels; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - channels]);
        return true;
    case 2:
        for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + previous[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < length; ++i) {
            const int left = i >= channels ? row[i - channels] : 0;
            // The sum is taken in int, so 255 + 255 is halved before it is cut to a byte.
            row[i] = static_cast<std::uint8_t>(row[i] + ((left + previous[i]) >> 1));
        }
        return true;
    case 4:
        for (std::size_t i = 0; i < length; ++i) {
            const int left = i >= channels ? row[i - channels] : 0;
            const int upLeft = i >= channels ? previous[i - channels] : 0;
            row[i] = static_cast<std::uint8_t>(row[i] + Paeth(left, previous[i], upLeft));
        }
        return true;
    // A filter byte above 4 makes the whole file fail.
    default: return false;
    }
}

}  // namespace

std::optional<Picture> DecodePng(vorlin::ByteView file) {
    if (file.size < sizeof kSignature || std::memcmp(file.data, kSignature, sizeof kSignature) != 0) return std::nullopt;
    std::uint32_t width = 0, height = 0;
    std::size_t channels = 4;
    bool seenHeader = false, seenEnd = false;
    vorlin::Bytes zlibStream;
    std::size_t at = sizeof kSignature;
    while (!seenEnd) {
        // Each chunk needs at least 12 bytes: its length, type and CRC. The checks below keep `at`
        // within the file.
        if (file.size - at < 12) return std::nullopt;
        const std::uint32_t length = BigEndian(file.data + at);
        const std::uint8_t* type = file.data + at + 4;
        // The check is written as a subtraction, so a forged length near 2^32 cannot wrap the sum.
        if (length > file.size - at - 12) return std::nullopt;
        const std::uint8_t* body = type + 4;
        // The CRC covers the type and the body, not the length.
        if (Crc32(type, length + 4) != BigEndian(body + length)) return std::nullopt;
        if (!seenHeader && !IsChunk(type, "IHDR")) return std::nullopt;
        if (IsChunk(type, "IHDR")) {
            if (seenHeader || length != 13) return std::nullopt;
            seenHeader = true;
            width = BigEndian(body);
            height = BigEndian(body + 4);
            // 8-bit RGBA, or 8-bit RGB as the writer stores a picture without a pixel to see through.
            const bool eightBit = body[8] == 8 && (body[9] == 6 || body[9] == 2);
            // This is set before validation; any other colour type is rejected just below.
            channels = body[9] == 6 ? 4 : 3;
            const bool standard = body[10] == 0 && body[11] == 0 && body[12] == 0;  // deflate, adaptive filters, not interlaced
            // The pixel cap is stricter than the side cap. For example, 8192 × 2048 fits both, but
            // 8192 × 4096 fails.
            if (!eightBit || !standard || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
                static_cast<std::uint64_t>(width) * height > kMaxPixels) {
                return std::nullopt;
            }
        } else if (IsChunk(type, "IDAT")) {
            // The image data may be split across several IDAT chunks; their bodies form one stream
            // in order.
            zlibStream.insert(zlibStream.end(), body, body + length);
        } else if (IsChunk(type, "IEND")) {
            seenEnd = true;
        } else if ((type[0] & 0x20) == 0) {
            return std::nullopt;  // a critical chunk this reader does not know, such as a palette
        }
        at += 12 + length;
    }

    // For example, a width of 24 in RGBA gives 96 bytes per row, and each line is 97 with its
    // filter byte.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
    std::optional<vorlin::Bytes> raw = InflateZlib(zlibStream, (rowBytes + 1) * height);
    if (!raw) return std::nullopt;

    Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    vorlin::Bytes zeros(rowBytes, 0);
    const std::uint8_t* previous = zeros.data();
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* line = raw->data() + y * (rowBytes + 1);
        std::uint8_t* row = line + 1;
        if (!Unfilter(line[0], row, previous, rowBytes, channels)) return std::nullopt;
        std::uint32_t* out = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint8_t* rgba = row + x * channels;
            // RGB pixels are taken as fully opaque.
            const std::uint32_t alpha = channels == 4 ? rgba[3] : 0xFF;
            out[x] = (alpha << 24) | (static_cast<std::uint32_t>(rgba[0]) << 16) | (static_cast<std::uint32_t>(rgba[1]) << 8) | rgba[2];
        }
        // This points into `raw` at the row just unfiltered, so the next row's Up, Average and
        // Paeth read true values.
        previous = row;
    }
    return picture;
}

}  // namespace compose
