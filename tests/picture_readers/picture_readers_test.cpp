// The tests' picture readers agree with GDI+ on every file both read, and refuse broken files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/codecs/picture_files.h"
#include "tests/support/files.h"
#include "tests/support/picture_readers.h"
#include "tests/support/platform_pictures.h"

namespace {

using compose::Picture;
using testing_support::ByteList;
using testing_support::ReadPicture;

// Builds a Windows-style path to the source tree. The compile-time VORLIN_SOURCE_DIR is joined to
// "Z:" as one literal, and every forward slash becomes a backslash, so "/src/x" gives "Z:\src\x".
std::string SourceFolder() {
    std::string path = "Z:" VORLIN_SOURCE_DIR;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

// Alpha everywhere, colours where alpha is not 0 (GDI+ keeps no colour under full transparency).
::testing::AssertionResult SameAsPlatform(const ReadPicture& ours, const Picture& platform) {
    // A refused read fails first and carries our reader's own reason, so the size and pixel checks
    // never touch an absent picture.
    if (!ours) return ::testing::AssertionFailure() << "our reader refused it: " << ours.problem;
    if (platform.empty()) return ::testing::AssertionFailure() << "GDI+ could not read it";
    const Picture& picture = *ours.picture;
    if (picture.width != platform.width || picture.height != platform.height) {
        return ::testing::AssertionFailure() << picture.width << "x" << picture.height << ", GDI+ " << platform.width << "x"
                                             << platform.height;
    }
    // The loop walks our pixel list and indexes the platform list at the same positions. It relies
    // on both holding width times height entries once their sizes have matched.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t a = picture.pixels[i], b = platform.pixels[i];
        // Pixels are 0xAARRGGBB words. 0x00FF0000 against 0x00000000 passes because both alphas
        // are 0. 0x80FF0000 against 0x80FE0000 fails because a visible pixel must match in full.
        if ((a >> 24) != (b >> 24) || ((a >> 24) != 0 && a != b)) {
            return ::testing::AssertionFailure() << "pixel " << i << ": " << std::hex << a << ", GDI+ " << b;
        }
    }
    return ::testing::AssertionSuccess();
}

// Every alpha from clear to opaque, many colours: filters, palettes and long codes all get used.
Picture Gradient(int width, int height, bool withAlpha) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Alpha ramps from 0 at the first column to 255 at the last. For width 64, x=32 gives
            // 32*255/63 = 129. A width of 1 divides by 1 instead of 0, so the lone column gets
            // alpha 0.
            const std::uint32_t alpha = withAlpha ? static_cast<std::uint32_t>((x * 255) / (width > 1 ? width - 1 : 1)) : 255u;
            // Red is x*37, green is y*53 and blue is x xor y, each kept to 8 bits. For x=7, y=2
            // that gives red 259&0xFF = 3, green 106 and blue 5.
            const std::uint32_t rgb = static_cast<std::uint32_t>((x * 37) & 0xFF) << 16 |
                                      static_cast<std::uint32_t>((y * 53) & 0xFF) << 8 | static_cast<std::uint32_t>((x ^ y) & 0xFF);
            picture.pixels.push_back(alpha << 24 | rgb);
        }
    }
    return picture;
}

TEST(PictureReadersTest, ArtworkReadsAsGdiplusReadsIt) {
    const std::string folder = SourceFolder() + "\\assets\\parts";
    std::vector<std::string> names;
    // The empty subfolder and "hd\" are both scanned. Each kept name carries its subfolder prefix,
    // so folder + "\\" + name reaches the file again.
    for (const std::string& subfolder : {std::string(), std::string("hd\\")}) {
        for (const std::string& name : testing_support::NamesIn(folder + "\\" + subfolder)) {
            // Requiring more than four characters skips a bare ".png" and keeps the compare offset
            // from going below zero.
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) names.push_back(subfolder + name);
        }
    }
    // The lower bound catches a wrong folder, which would otherwise leave the loop empty and let
    // the test pass with nothing checked.
    ASSERT_GE(names.size(), 60u) << folder;
    for (const std::string& name : names) {
        const ByteList file = testing_support::ReadFileBytes(folder + "\\" + name);
        bool platformAlpha = false;
        // GDI+ reports through the out parameter whether it saw alpha, and this is checked against
        // our reader's hasAlpha below.
        const Picture platform = testing_support::DecodeWithPlatform(file, &platformAlpha);
        const ReadPicture ours = testing_support::ReadPng(file);
        EXPECT_TRUE(SameAsPlatform(ours, platform)) << name;
        EXPECT_EQ(ours.hasAlpha, platformAlpha) << name;
    }
}

// Pairs a label for the failure trace with an encoder function, so every writer's output goes
// through the same checks.
struct Writer {
    const char* name;
    ByteList (*encode)(const Picture&);
};

ByteList EnginePng(const Picture& p) { return compose::EncodePicture(p, compose::ImageFormat::Png); }
ByteList EngineGif(const Picture& p) { return compose::EncodePicture(p, compose::ImageFormat::Gif); }
ByteList EngineBmp(const Picture& p) { return compose::EncodePicture(p, compose::ImageFormat::Bmp); }
ByteList PlatformPng(const Picture& p) { return testing_support::EncodeWithPlatform(p, L"image/png"); }
ByteList PlatformBmp(const Picture& p) { return testing_support::EncodeWithPlatform(p, L"image/bmp"); }

TEST(PictureReadersTest, FilesOfEveryWriterReadAsGdiplusReadsThem) {
    // Wine's GDI+ writes GIFs without pixels: its GIF encoder is left out.
    const Writer writers[] = {{"engine PNG", EnginePng}, {"engine GIF", EngineGif}, {"engine BMP", EngineBmp},
                              {"GDI+ PNG", PlatformPng}, {"GDI+ BMP", PlatformBmp}};
    // Only the 64x40 picture has varying alpha. The others are opaque, in the smallest, an odd and
    // a long thin size.
    const std::pair<const char*, Picture> pictures[] = {{"1x1", Gradient(1, 1, false)},
                                                        {"opaque 37x19", Gradient(37, 19, false)},
                                                        {"see-through 64x40", Gradient(64, 40, true)},
                                                        {"opaque 300x7", Gradient(300, 7, false)}};
    for (const Writer& writer : writers) {
        for (const auto& [size, picture] : pictures) {
            // Labels any failure inside this iteration with the writer and the picture size.
            SCOPED_TRACE(std::string(writer.name) + ", " + size);
            const ByteList file = writer.encode(picture);
            ASSERT_FALSE(file.empty());
            // The same ReadPictureFile call takes the PNG, GIF and BMP files alike.
            EXPECT_TRUE(SameAsPlatform(testing_support::ReadPictureFile(file), testing_support::DecodeWithPlatform(file)));
        }
    }
}

// Checks decoded pixels against the source pixels themselves rather than against GDI+. Colour is
// compared only where alpha is not 0, and alpha is compared everywhere.
TEST(PictureReadersTest, PngPixelsAreThoseWritten) {
    for (bool withAlpha : {false, true}) {
        const Picture picture = Gradient(29, 31, withAlpha);
        for (const ByteList& file : {EnginePng(picture), PlatformPng(picture)}) {
            const ReadPicture read = testing_support::ReadPng(file);
            ASSERT_TRUE(read) << read.problem;
            for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
                if ((picture.pixels[i] >> 24) != 0) {
                    ASSERT_EQ(read.picture->pixels[i], picture.pixels[i]) << i;
                }
                ASSERT_EQ(read.picture->pixels[i] >> 24, picture.pixels[i] >> 24) << i;
            }
        }
    }
}

TEST(PictureReadersTest, BrokenFilesAreRefusedWithAReason) {
    const Picture picture = Gradient(20, 12, true);
    for (const ByteList& file : {EnginePng(picture), PlatformPng(picture), EngineGif(picture), EngineBmp(picture)}) {
        // The uncut file must read first, so a refusal of a cut can only come from the cut.
        ASSERT_TRUE(testing_support::ReadPictureFile(file));
        // Cut anywhere, no file reads (a GIF or BMP cut inside its last byte included).
        for (std::size_t length = 0; length + 1 < file.size(); length += 1 + length / 16) {
            const ReadPicture cut = testing_support::ReadPictureFile(ByteList(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(length)));
            EXPECT_FALSE(cut) << "cut at " << length << " of " << file.size();
            // The reason is checked only on refused reads, so an unexpected success is reported
            // just once.
            if (!cut) {
                EXPECT_FALSE(cut.problem.empty());
            }
        }
    }
    // A PNG with one changed byte inside its image data fails its CRC.
    ByteList png = EnginePng(picture);
    // In a PNG the IEND chunk takes the last 12 bytes and the chunk before it ends with a 4-byte
    // CRC. Offset size-20 therefore lies in the last four data bytes of that chunk, when it is the
    // image data chunk.
    png[png.size() - 20] ^= 0x01;
    const ReadPicture changed = testing_support::ReadPng(png);
    EXPECT_FALSE(changed);
    // The reason must mention the CRC, so a refusal for any other cause still fails.
    EXPECT_NE(changed.problem.find("CRC"), std::string::npos) << changed.problem;
}

}  // namespace
