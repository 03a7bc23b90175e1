// The first look at a picture file offered as a part: its kind from its bytes, its size and a
// camera's orientation from its header, and every refusal before anything is decoded.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "compose/codecs/picture_files.h"
#include "compose/compression/checksums.h"
#include "compose/ownparts/picture_header.h"

namespace {

using compose::PictureFileKind;
using vorlin::Bytes;

// The strings built with an explicit length for the JPEG keep their embedded NULs this way.
Bytes Text(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Overwrites four existing bytes, most significant first; the file never grows, so at + 4 must not
// exceed its size.
void PutBig32(Bytes& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// Writes the low `bytes` bytes, least significant first: with 2 bytes, 60000 becomes 0x60 then
// 0xEA.
void PutLittle(Bytes& file, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

compose::Picture Opaque(int width, int height) {
    return compose::Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xFF336699u)};
}

// A PNG of nothing but its header and end, claiming any size: what a forged file looks like.
Bytes PngClaiming(std::uint32_t width, std::uint32_t height) {
    // Keeps the 8-byte signature and the 25-byte header chunk (length, type, 13 data bytes,
    // checksum), then overwrites its width and height.
    Bytes file = compose::EncodePng(Opaque(16, 16));
    file.resize(33);
    PutBig32(file, 16, width);
    PutBig32(file, 20, height);
    // The checksum covers the chunk's type and data, 17 bytes from offset 12. It is redone so that
    // the file is refused for its size, not as damaged.
    PutBig32(file, 29, compose::Crc32(file.data() + 12, 17));
    const Bytes end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    file.insert(file.end(), end.begin(), end.end());
    return file;
}

// An Exif block (after "Exif\0\0"): a TIFF header in either byte order and IFD0 with one entry.
Bytes ExifBlock(bool little, std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint16_t value,
                std::uint32_t directoryAt = 8, std::uint16_t entries = 1) {
    // 8 bytes of TIFF header, a 2-byte entry count, one 12-byte entry and a zero 4-byte
    // next-directory offset.
    Bytes tiff(8 + 2 + 12 + 4, 0);
    auto word = [&](std::size_t at, std::uint32_t v) {
        if (little) PutLittle(tiff, at, v, 2);
        else { tiff[at] = static_cast<std::uint8_t>(v >> 8); tiff[at + 1] = static_cast<std::uint8_t>(v); }
    };
    auto longWord = [&](std::size_t at, std::uint32_t v) {
        if (little) PutLittle(tiff, at, v, 4);
        else PutBig32(tiff, at, v);
    };
    tiff[0] = tiff[1] = little ? 'I' : 'M';
    word(2, 42);
    // The directory offset counts from the TIFF header's start; 8 is just after it.
    longWord(4, directoryAt);
    // May claim more entries than the one written, as the 65535 case does.
    word(8, entries);
    word(10, tag);
    word(12, type);
    longWord(14, count);
    // A short value sits in the first two bytes of the entry's 4-byte value field, whatever type
    // or count is claimed.
    word(18, value);
    return tiff;
}

// A JPEG's framing: SOI, an Exif APP1 when given, SOF0 of the size, a scan and EOI. The scan's
// data is a few bytes; only the framing matters to the header.
Bytes Jpeg(int width, int height, const Bytes& exif = Bytes()) {
    Bytes file = {0xFF, 0xD8};
    // The big-endian length counts its own two bytes plus the body, not the marker: a 14-byte body
    // gives 16.
    auto segment = [&](std::uint8_t marker, const Bytes& body) {
        const std::size_t length = body.size() + 2;
        file.insert(file.end(), {0xFF, marker, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
        file.insert(file.end(), body.begin(), body.end());
    };
    // This APP0 is 18 bytes with marker and length, so any Exif segment comes second and the
    // reader must walk past it.
    segment(0xE0, Text(std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14)));
    if (!exif.empty()) {
        Bytes body = Text(std::string("Exif\0\0", 6));
        body.insert(body.end(), exif.begin(), exif.end());
        segment(0xE1, body);
    }
    // Precision, then height before width, each big-endian.
    segment(0xC0, {8, static_cast<std::uint8_t>(height >> 8), static_cast<std::uint8_t>(height),
                   static_cast<std::uint8_t>(width >> 8), static_cast<std::uint8_t>(width), 1, 1, 0x11, 0});
    segment(0xDA, {1, 1, 0, 0, 63, 0});
    // The stuffed FF 00 in the scan data must not be taken for a marker.
    file.insert(file.end(), {0x12, 0x34, 0xFF, 0x00, 0x56, 0xFF, 0xD9});
    return file;
}

// A GIF89a of the size: a global palette of two colours and one image of two pixel codes.
Bytes Gif(int width, int height) {
    // The screen width and height are little-endian; the flags say a two-colour global palette
    // follows.
    Bytes file = Text("GIF89a");
    file.insert(file.end(), {static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
                             static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), 0x80, 0, 0});
    file.insert(file.end(), {0, 0, 0, 255, 255, 255});
    file.insert(file.end(), {0x21, 0xF9, 4, 0, 0, 0, 0, 0});  // a graphic control extension
    // The image descriptor starts at offset 27: 13 bytes of header, 6 of palette, then the 8-byte
    // extension at 19.
    file.insert(file.end(), {0x2C, 0, 0, 0, 0, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
                             static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), 0});
    file.insert(file.end(), {2, 2, 0x4C, 0x01, 0, 0x3B});
    return file;
}

// A negative height marks rows stored top first; the header must still report it as positive.
Bytes BmpTopDown(int width, int height) {
    Bytes file = compose::EncodeBmp(Opaque(width, height));
    PutLittle(file, 22, static_cast<std::uint32_t>(-height), 4);
    return file;
}

// An empty reason means acceptance with this kind, size and orientation; orientation 1 is what a
// file without Exif must report.
struct Case {
    const char* what;
    Bytes file;
    const char* reason;  // empty: accepted
    PictureFileKind kind = PictureFileKind::Png;
    int width = 0, height = 0, orientation = 1;
};

void Check(const Case& c) {
    const compose::PictureHeaderCheck check = compose::CheckPictureHeader(c.file);
    if (std::string(c.reason).empty()) {
        ASSERT_TRUE(check.header) << c.what << ": " << check.reason;
        EXPECT_TRUE(check.reason.empty()) << c.what;
        EXPECT_EQ(check.header->kind, c.kind) << c.what;
        EXPECT_EQ(check.header->width, c.width) << c.what;
        EXPECT_EQ(check.header->height, c.height) << c.what;
        EXPECT_EQ(check.header->orientation, c.orientation) << c.what;
    } else {
        EXPECT_FALSE(check.header) << c.what;
        EXPECT_EQ(check.reason, c.reason) << c.what;
    }
}

Bytes Changed(Bytes file, const std::function<void(Bytes&)>& change) {
    change(file);
    return file;
}

Bytes Cut(Bytes file, std::size_t dropped) {
    file.resize(file.size() - dropped);
    return file;
}

constexpr char kIncomplete[] = "文件不完整";
constexpr char kDamaged[] = "文件已损坏";
constexpr char kNotAPicture[] = "不是 PNG、JPEG、GIF 或 BMP 图片";

// Kinds are told by content, so text named .png is refused, and 0xFF fill bytes before a JPEG
// marker are skipped. A GIF whose screen height is smaller than its first image still reports the
// image's 40 × 20.
TEST(PictureHeaderTest, EachFormatIsToldByItsBytesAndSized) {
    const Case cases[] = {
        {"png", compose::EncodePng(Opaque(20, 30)), "", PictureFileKind::Png, 20, 30},
        {"jpeg", Jpeg(640, 480), "", PictureFileKind::Jpeg, 640, 480},
        {"jpeg, orientation 6, Intel order", Jpeg(640, 480, ExifBlock(true, 0x0112, 3, 1, 6)), "", PictureFileKind::Jpeg, 640, 480, 6},
        {"jpeg, orientation 3, Motorola order", Jpeg(64, 48, ExifBlock(false, 0x0112, 3, 1, 3)), "", PictureFileKind::Jpeg, 64, 48, 3},
        {"jpeg, fill bytes before a marker", Changed(Jpeg(50, 40), [](Bytes& f) { f.insert(f.begin() + 2, {0xFF, 0xFF}); }), "",
         PictureFileKind::Jpeg, 50, 40},
        {"gif", Gif(40, 20), "", PictureFileKind::Gif, 40, 20},
        {"gif, first image beyond the logical screen",
         Changed(Gif(40, 20), [](Bytes& f) { PutLittle(f, 8, 16, 2); }), "", PictureFileKind::Gif, 40, 20},
        {"bmp, bottom-up", compose::EncodeBmp(Opaque(32, 17)), "", PictureFileKind::Bmp, 32, 17},
        {"bmp, top-down (negative height)", BmpTopDown(33, 18), "", PictureFileKind::Bmp, 33, 18},
        {"text named .png", Text("这不是图片，只是一段文字。\r\n"), kNotAPicture},
        {"empty", Bytes(), kNotAPicture},
        {"a gif's letters without its version", Text("GIF8zz and more text to be long enough"), kNotAPicture},
    };
    for (const Case& c : cases) Check(c);
}

// Sides must lie in 16 to 8192 and the area within 40 million pixels: 8000 × 6000 is 48 million,
// 8192 × 4096 about 33.5 million. 9000 × 9000 is refused for its side, so that test comes first,
// and sizes print unsigned.
TEST(PictureHeaderTest, TooLargeTooSmallAndTooLongAreRefusedBeforeDecoding) {
    const Case cases[] = {
        {"9000 x 9000", PngClaiming(9000, 9000), "图片太大（9000 × 9000 像素，每边最多 8192 像素）"},
        {"8000 x 6000, 48 megapixels", PngClaiming(8000, 6000), "图片太大（8000 × 6000 像素，最多 4000 万像素）"},
        {"8192 x 4096 is allowed", PngClaiming(8192, 4096), "", PictureFileKind::Png, 8192, 4096},
        {"a side of 4 billion", PngClaiming(0xFFFFFFFFu, 16), "图片太大（4294967295 × 16 像素，每边最多 8192 像素）"},
        {"12 x 40", compose::EncodePng(Opaque(12, 40)), "图片太小（12 × 40 像素，每边至少 16 像素）"},
        {"16 x 16 is allowed", compose::EncodePng(Opaque(16, 16)), "", PictureFileKind::Png, 16, 16},
        {"bmp 2147483647 wide", Changed(compose::EncodeBmp(Opaque(16, 16)), [](Bytes& f) { PutLittle(f, 18, 0x7FFFFFFF, 4); }),
         "图片太大（2147483647 × 16 像素，每边最多 8192 像素）"},
        {"gif 60000 tall", Changed(Gif(20, 20), [](Bytes& f) { PutLittle(f, 8, 60000, 2); }),
         "图片太大（20 × 60000 像素，每边最多 8192 像素）"},
        {"jpeg 9999 wide", Jpeg(9999, 100), "图片太大（9999 × 100 像素，每边最多 8192 像素）"},
    };
    for (const Case& c : cases) Check(c);

    // Left unwritten, the pages of a file over 50 MB cost nothing until read, and it is never read.
    const std::size_t hugeSize = compose::kMaxPictureFileBytes + 1;
    const std::unique_ptr<std::uint8_t[]> huge(new std::uint8_t[hugeSize]);
    // The refusal must come from the length alone, before any byte of the buffer is looked at.
    const compose::PictureHeaderCheck check = compose::CheckPictureHeader(vorlin::ByteView(huge.get(), hugeSize));
    EXPECT_FALSE(check.header);
    EXPECT_EQ(check.reason, "文件太大（51 MB，最多 50 MB）");
}

TEST(PictureHeaderTest, CutAndDamagedFilesAreRefused) {
    // Offsets used below: the PNG width is at 16 to 19, and the next chunk's length is at 33. A
    // JPEG's first length is at 4 and 5, and 2 + 18 + 1 is the frame's marker byte. A GIF's flags
    // are at 10 and its extension at 19; a BMP's info size is at 14, height at 22 and bits a pixel
    // at 28.
    const Case cases[] = {
        {"png cut in its signature", Bytes{0x89, 'P', 'N', 'G', '\r'}, kIncomplete},
        {"png cut in its header", Cut(compose::EncodePng(Opaque(20, 20)), compose::EncodePng(Opaque(20, 20)).size() - 25), kIncomplete},
        {"png without its end", Cut(compose::EncodePng(Opaque(20, 20)), 12), kIncomplete},
        {"png header checksum", Changed(compose::EncodePng(Opaque(20, 20)), [](Bytes& f) { f[19] ^= 1; }), kDamaged},
        {"png chunk length past the end", Changed(compose::EncodePng(Opaque(20, 20)), [](Bytes& f) { PutBig32(f, 33, 0xFFFFFFFFu); }),
         kIncomplete},
        {"jpeg without its end marker", Cut(Jpeg(100, 100), 2), kIncomplete},
        {"jpeg segment longer than the file", Changed(Jpeg(100, 100), [](Bytes& f) { f[4] = f[5] = 0xFF; }), kIncomplete},
        {"jpeg segment length 1", Changed(Jpeg(100, 100), [](Bytes& f) { f[4] = 0; f[5] = 1; }), kDamaged},
        {"jpeg scan before its frame", Changed(Jpeg(100, 100), [](Bytes& f) { f[2 + 18 + 1] = 0xDA; }), kDamaged},
        {"jpeg zero height", Jpeg(100, 0), kDamaged},
        {"gif palette larger than the file", Changed(Gif(20, 20), [](Bytes& f) { f[10] = 0x87; }), kIncomplete},
        {"gif cut in the image data", Cut(Gif(20, 20), 3), kIncomplete},
        {"gif trailer before any image", Changed(Gif(20, 20), [](Bytes& f) { f[19] = 0x3B; }), kDamaged},
        {"bmp rows cut", Cut(compose::EncodeBmp(Opaque(20, 20)), 1), kIncomplete},
        {"bmp info header size 0xFFFFFFF0", Changed(compose::EncodeBmp(Opaque(20, 20)), [](Bytes& f) { PutLittle(f, 14, 0xFFFFFFF0, 4); }),
         kNotAPicture},
        {"bmp of 7 bits a pixel", Changed(compose::EncodeBmp(Opaque(20, 20)), [](Bytes& f) { PutLittle(f, 28, 7, 2); }), kDamaged},
        {"bmp height of -2^31", Changed(compose::EncodeBmp(Opaque(20, 20)), [](Bytes& f) { PutLittle(f, 22, 0x80000000u, 4); }), kDamaged},
    };
    for (const Case& c : cases) Check(c);

    // Cut anywhere, a picture is refused, never read past its end; a GIF needs nothing after its first image.
    for (const Bytes& whole : {compose::EncodePng(Opaque(20, 20)), Jpeg(30, 20, ExifBlock(true, 0x0112, 3, 1, 8)), Gif(20, 20),
                               compose::EncodeBmp(Opaque(20, 20))}) {
        // Each whole file must pass first, so every refusal below comes from the cut alone.
        ASSERT_TRUE(compose::CheckPictureHeader(whole).header);
        // Only the GIF starts with G. Its trailer is not needed, so cuts stop short of it, while
        // the others are refused even when missing only their last byte.
        const std::size_t needed = whole[0] == 'G' ? whole.size() - 1 : whole.size();
        for (std::size_t length = 0; length < needed; ++length) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_FALSE(compose::CheckPictureHeader(cut).header) << whole[0] << " cut at " << length;
        }
    }
}

// Orientation comes only from that tag stored as one short of 1 to 8. Another value, type or tag,
// an out-of-range or overlapping directory, an overlong entry count or a broken TIFF header leaves
// it at 1, and the picture is still accepted.
TEST(PictureHeaderTest, ExifOrientationIsReadWithEveryOffsetBounded) {
    struct Orientation {
        const char* what;
        Bytes exif;
        int orientation;
    };
    const Orientation cases[] = {
        {"each of 1-8", ExifBlock(true, 0x0112, 3, 1, 8), 8},
        {"value 9", ExifBlock(true, 0x0112, 3, 1, 9), 1},
        {"value 0", ExifBlock(false, 0x0112, 3, 1, 0), 1},
        {"as a long, not a short", ExifBlock(true, 0x0112, 4, 1, 6), 1},
        {"another tag", ExifBlock(true, 0x0110, 3, 1, 6), 1},
        {"directory far past the block", ExifBlock(true, 0x0112, 3, 1, 6, 0x7FFFFFF0), 1},
        {"directory inside the TIFF header", ExifBlock(true, 0x0112, 3, 1, 6, 4), 1},
        {"65535 entries claimed", ExifBlock(false, 0x0110, 3, 1, 6, 8, 0xFFFF), 1},
        {"not a TIFF header", Changed(ExifBlock(true, 0x0112, 3, 1, 6), [](Bytes& t) { t[0] = 'X'; }), 1},
        {"cut TIFF header", Bytes{'I', 'I', 42}, 1},
    };
    for (const Orientation& c : cases) {
        Check({c.what, Jpeg(64, 32, c.exif), "", PictureFileKind::Jpeg, 64, 32, c.orientation});
    }
    // Even values use Intel order and odd ones Motorola order.
    for (int value = 1; value <= 8; ++value) {
        const compose::PictureHeaderCheck check = compose::CheckPictureHeader(Jpeg(64, 32, ExifBlock(value % 2 == 0, 0x0112, 3, 1,
                                                                                                       static_cast<std::uint16_t>(value))));
        ASSERT_TRUE(check.header);
        EXPECT_EQ(check.header->orientation, value);
    }
    EXPECT_EQ(compose::CheckPictureHeader(compose::EncodePng(Opaque(20, 20))).header->orientation, 1);
}

}  // namespace
