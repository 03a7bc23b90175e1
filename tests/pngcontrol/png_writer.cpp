/*
 * Builds a PNG byte stream from a Picture by hand. EncodePng writes the signature, an IHDR for
 * 8-bit RGBA, one IDAT holding every scanline behind a filter byte of 0, and an empty IEND.
 * PutChunk frames each chunk with a big-endian length and a CRC-32. StoredZlib wraps the scanlines
 * in a zlib header, stored deflate blocks and an Adler-32 trailer, so the data is never
 * compressed.
 */
#include "png_writer.h"

#include <algorithm>
#include <string>

#include "tests/support/picture_readers.h"

namespace pngtest {
namespace {

// Most significant byte first, as PNG and zlib need: 10 becomes 00 00 00 0A.
void PutBigEndian(vorlin::Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The CRC covers the four type bytes and the data but not the length, which is why type and data
// are joined in `typed` before being appended.
void PutChunk(vorlin::Bytes& out, const char* type, const vorlin::Bytes& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    vorlin::Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    PutBigEndian(out, testing_support::Crc32(typed.data(), typed.size()));
}

// A zlib stream of stored (uncompressed) deflate blocks.
vorlin::Bytes StoredZlib(const vorlin::Bytes& raw) {
    // 0x78 0x01 is a zlib header for deflate with a 32K window whose check bits hold: 0x7801 is
    // 30721, which is 31 × 991.
    vorlin::Bytes out{0x78, 0x01};
    size_t offset = 0;
    // A do-while, so that empty input still gives one final block of length 0. For 70000 bytes: a
    // block of 65535, not last, then one of 4465, marked last.
    do {
        const size_t length = std::min<size_t>(raw.size() - offset, 65535);
        const bool last = offset + length == raw.size();
        // Bit 0 is the final-block flag; the other bits stay 0, which selects a stored block.
        out.push_back(last ? 1 : 0);
        // LEN is little-endian, and NLEN, its ones' complement, follows in the next two bytes.
        out.push_back(static_cast<std::uint8_t>(length & 0xFF));
        out.push_back(static_cast<std::uint8_t>(length >> 8));
        out.push_back(static_cast<std::uint8_t>(~length & 0xFF));
        out.push_back(static_cast<std::uint8_t>((~length >> 8) & 0xFF));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    // The trailer is the Adler-32 of the uncompressed bytes, stored big-endian.
    PutBigEndian(out, testing_support::Adler32(raw.data(), raw.size()));
    return out;
}

}  // namespace

// When right <= left or bottom <= top a loop never runs and the picture is unchanged.
void Picture::Fill(int left, int top, int right, int bottom, Rgba colour) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) at(x, y) = colour;
}

vorlin::Bytes EncodePng(const Picture& picture) {
    vorlin::Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    vorlin::Bytes header;
    PutBigEndian(header, static_cast<std::uint32_t>(picture.width));
    PutBigEndian(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);

    vorlin::Bytes raw;
    // Each row is 1 filter byte plus 4 bytes a pixel: a width of 3 gives 13 bytes a row.
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < picture.width; ++x) {
            const Rgba& p = picture.at(x, y);
            raw.insert(raw.end(), {p.r, p.g, p.b, p.a});
        }
    }
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace pngtest
