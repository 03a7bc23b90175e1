// Picture files read back by code of the tests' own, written apart from the engine's codecs so that
// a test never checks the engine with itself: zlib inflate, PNG (every colour type, bit depth and
// interlace), GIF (first frame, LZW) and BMP / packed DIB (24 and 32 bits). Each reader is strict:
// a file that breaks its format's rules reads as nothing, with the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compose/pixels/picture.h"

namespace testing_support {

using ByteList = std::vector<std::uint8_t>;

// What a reader made of a file: the picture (0xAARRGGBB straight alpha, top row first) or why not.
struct ReadPicture {
    std::optional<compose::Picture> picture;
    std::string problem;  // empty when read
    bool hasAlpha = false;  // the file can say "see-through": an alpha channel, tRNS, a transparent index
    explicit operator bool() const { return picture.has_value(); }
};

// The checksums the readers check: CRC-32 of PNG chunks, Adler-32 of zlib streams (also for tests
// that write such files by hand).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);

// A zlib stream (RFC 1950/1951) unpacked, its Adler-32 checked; nothing when it is broken.
std::optional<ByteList> Inflate(const std::uint8_t* data, std::size_t size, std::string* problem = nullptr);

// Undoes the PNG filters of `rowCount` rows in place, each a filter byte and `rowBytes` bytes;
// false on an unknown filter type.
bool UnfilterPngRows(std::uint8_t* rows, std::size_t rowBytes, std::size_t rowCount, std::size_t pixelBytes);

ReadPicture ReadPng(const ByteList& file);
ReadPicture ReadBmp(const ByteList& file);
ReadPicture ReadGif(const ByteList& file);  // the first frame over a clear screen
// By the file's first bytes: PNG, GIF or BMP.
ReadPicture ReadPictureFile(const ByteList& file);

// A GIF's first frame as stored: the palette in force (0xRRGGBB), its transparent index (-1: none)
// and the palette index of every pixel of the logical screen that the frame covers.
struct GifFrame {
    std::string version;  // "GIF89a" or "GIF87a"
    int screenWidth = 0, screenHeight = 0;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint32_t> palette;
    int transparentIndex = -1;
    bool interlaced = false;
    std::vector<int> indices;  // width x height, top row first, interlacing undone
    bool endsAfterFrame = false;  // the trailer follows the frame's data at once
    std::string problem;          // empty when read
};
GifFrame ReadGifFrame(const ByteList& file);
// The codes of one LZW image block unpacked into palette indices; nothing on a broken code. Data
// that ends without the end code gives what it holds; `endCodeSeen` tells which.
std::optional<std::vector<int>> UnpackGifLzw(const ByteList& data, int minimumCodeSize, bool* endCodeSeen = nullptr);

// A packed DIB (the clipboard's CF_DIB / CF_DIBV5, a BMP without its file header) and what its
// header says, so that a test can hold it to the fields it expects.
struct DibHeader {
    std::uint32_t size = 0;  // 40 for BITMAPINFOHEADER, 124 for BITMAPV5HEADER
    std::int32_t width = 0, height = 0;  // a positive height: bottom row first
    int planes = 0, bitCount = 0;
    std::uint32_t compression = 0, colourCount = 0;
    std::uint32_t redMask = 0, greenMask = 0, blueMask = 0, alphaMask = 0;  // from the header or after it
    std::uint32_t colourSpace = 0;  // V4/V5 headers only
};
struct ReadDibResult {
    DibHeader header;
    std::optional<compose::Picture> picture;  // 24-bit: alpha 255; 32-bit: as stored
    std::string problem;
    explicit operator bool() const { return picture.has_value(); }
};
// `pixelsAt`: where the pixels start, counted from the header; 0 for right after the header, its
// masks and colour table.
ReadDibResult ReadDib(const std::uint8_t* data, std::size_t size, std::size_t pixelsAt = 0);
inline ReadDibResult ReadDib(const ByteList& packed) { return ReadDib(packed.data(), packed.size()); }

}  // namespace testing_support
