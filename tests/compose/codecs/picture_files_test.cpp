// Picture files: what each writer puts in a file is what a reader gets back.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "compose/emoticon/composition.h"
#include "compose/codecs/picture_files.h"
#include "compose/codecs/png_decoder.h"
#include "core/whole_file_write.h"
#include "tests/support/files.h"
#include "tests/support/picture_checks.h"
#include "tests/support/picture_readers.h"
#include "tests/support/platform_pictures.h"

namespace {

using compose::ImageFormat;
using compose::Picture;

// A picture with every kind of alpha: clear, faint, either side of 128, nearly and fully opaque,
// and few enough colours over white for a GIF palette to hold them all.
Picture Sampler(int width, int height) {
    // The 12 alphas are cycled by (x + 3y) mod 12, so each row shifts by three. Pixel (1, 2) takes
    // index 7, which is 254, and a 1x1 picture is fully clear. The values sit on both sides of the
    // 128 cut that the GIF checks use.
    static const std::uint32_t kAlphas[] = {0, 1, 40, 127, 128, 129, 200, 254, 255, 255, 255, 0};
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = kAlphas[(x + 3 * y) % 12];
            // Red and green take 0, 80, 160 or 240, and blue takes 0x20 or 0xE0. That makes at
            // most 32 colours, well within a GIF palette.
            const std::uint32_t rgb = (static_cast<std::uint32_t>(x % 4 * 80) << 16) |
                                      (static_cast<std::uint32_t>(y % 4 * 80) << 8) | ((x * y) % 3 == 0 ? 0x20u : 0xE0u);
            // A fully clear pixel is stored as 0, with no colour at all.
            picture.pixels.push_back(alpha == 0 ? 0 : (alpha << 24) | rgb);
        }
    }
    return picture;
}

using testing_support::OverWhite;

class PictureFilesTest : public ::testing::Test {
protected:
    // Starts the platform decoder once for the whole suite, before any test runs.
    static void SetUpTestSuite() { testing_support::StartPlatformDecoding(); }
};

TEST_F(PictureFilesTest, ExtensionsAndFormats) {
    EXPECT_STREQ(compose::ExtensionOf(ImageFormat::Png), ".png");
    EXPECT_STREQ(compose::ExtensionOf(ImageFormat::Gif), ".gif");
    EXPECT_STREQ(compose::ExtensionOf(ImageFormat::Bmp), ".bmp");
    for (ImageFormat format : {ImageFormat::Png, ImageFormat::Gif, ImageFormat::Bmp}) {
        // The format comes back from a path whose folder name is not ASCII. Every format encodes
        // an empty picture as nothing.
        EXPECT_EQ(compose::FormatForPath(std::string("C:\\表情\\E07-G03-F12") + compose::ExtensionOf(format)), format);
        EXPECT_TRUE(compose::EncodePicture(Picture(), format).empty());
    }
}

// Thousands of colours, more than a GIF palette holds.
Picture Rainbow(int side) {
    Picture picture;
    picture.width = picture.height = side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Every fifth diagonal has alpha 100, below 128, so the GIF makes those pixels clear.
            // At side 64, red x*4 and green y*4 give each pixel its own colour, about 4096 in all.
            const std::uint32_t alpha = (x + y) % 5 == 0 ? 100u : 255u;
            picture.pixels.push_back((alpha << 24) | static_cast<std::uint32_t>((x * 4) << 16 | (y * 4) << 8 | ((x + y) * 2)));
        }
    }
    return picture;
}

// A screen snapshot's kind of picture: every pixel opaque, colours varying.
Picture Opaque(int side) {
    Picture picture = Rainbow(side);
    // Setting the top byte makes the pixel opaque and keeps its colour.
    for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
    return picture;
}

// The pictures every writer is tried with: the sampler at odd sizes and real emoticons.
std::vector<std::pair<std::string, Picture>> Pictures() {
    return {{"sampler 1x1", Sampler(1, 1)},
            {"rainbow 64x64", Rainbow(64)},
            {"sampler 25x7", Sampler(25, 7)},
            {"sampler 61x33", Sampler(61, 33)},
            {"E07-G03-F12 at 24", compose::ComposeRecipe({7, 3, 12}, 24)},
            {"E29-G10-F22 at 24", compose::ComposeRecipe({29, 10, 22}, 24)},
            {"E07-G03-F12 at 240", compose::ComposeRecipe({7, 3, 12}, 240)},
            {"E18-G07-F01 at 100", compose::ComposeRecipe({18, 7, 1}, 100)},
            {"opaque 25x25", Opaque(25)}};
}

bool IsOpaque(const Picture& picture) {
    for (std::uint32_t pixel : picture.pixels) {
        if ((pixel >> 24) != 0xFF) return false;
    }
    return true;
}

TEST_F(PictureFilesTest, PngKeepsEveryPixelAndItsAlpha) {
    for (const auto& [name, picture] : Pictures()) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(picture.empty());
        // Bytes 1 to 3 of the PNG signature spell PNG. Byte 25 is the IHDR colour type: 8
        // signature bytes, then chunk length, type, width and height, then bit depth at 24. Type 2
        // is RGB and 6 is RGBA.
        const vorlin::Bytes png = compose::EncodePicture(picture, ImageFormat::Png);
        ASSERT_GT(png.size(), 8u);
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
        // An opaque picture (a screen snapshot) needs no alpha channel: RGB.
        EXPECT_EQ(png[25], IsOpaque(picture) ? 2 : 6);

        const Picture platform = testing_support::DecodeWithPlatform(png);
        ASSERT_EQ(platform.width, picture.width);
        ASSERT_EQ(platform.height, picture.height);
        // Alpha must match everywhere. Colour is checked only where alpha is nonzero, because a
        // clear pixel's colour need not survive the platform decoder.
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            ASSERT_EQ(platform.pixels[i] >> 24, picture.pixels[i] >> 24) << "alpha of pixel " << i;
            if ((picture.pixels[i] >> 24) != 0) {
                ASSERT_EQ(platform.pixels[i], picture.pixels[i]) << "pixel " << i;
            }
        }
        if (IsOpaque(picture)) continue;  // the parts' reader takes RGBA only
        // The engine's own decoder must return the pixels exactly, clear ones included.
        const std::optional<Picture> ours = compose::DecodePng(png);
        ASSERT_TRUE(ours);
        EXPECT_EQ(ours->width, picture.width);
        EXPECT_EQ(ours->pixels, picture.pixels);
    }
}

TEST_F(PictureFilesTest, GifHasOneTransparentIndexAndColoursOverWhite) {
    for (const auto& [name, picture] : Pictures()) {
        SCOPED_TRACE(name);
        const vorlin::Bytes file = compose::EncodePicture(picture, ImageFormat::Gif);
        const testing_support::GifFrame gif = testing_support::ReadGifFrame(file);
        ASSERT_EQ(gif.problem, "");
        EXPECT_EQ(gif.version, "GIF89a");
        EXPECT_TRUE(gif.endsAfterFrame);
        ASSERT_EQ(gif.screenWidth, picture.width);
        ASSERT_EQ(gif.screenHeight, picture.height);
        ASSERT_GE(gif.transparentIndex, 0);
        ASSERT_EQ(gif.indices.size(), picture.pixels.size());
        std::set<std::uint32_t> colours;
        // The distinct colours the GIF has to hold: each pixel at alpha 128 or more, blended over
        // white.
        for (std::uint32_t pixel : picture.pixels) {
            if ((pixel >> 24) >= 128) colours.insert(OverWhite(pixel));
        }
        // With more colours than 255 the palette holds the most frequent; transparency stays exact.
        const bool exactColours = colours.size() <= 255;
        if (name.rfind("sampler", 0) == 0) {
            EXPECT_TRUE(exactColours);
        }
        if (name.rfind("rainbow", 0) == 0) {
            EXPECT_FALSE(exactColours);
        }
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            const bool clear = (picture.pixels[i] >> 24) < 128;
            // Exactly the pixels below alpha 128 use the transparent index: 127 is transparent,
            // while 128 is not.
            ASSERT_EQ(gif.indices[i] == gif.transparentIndex, clear) << "pixel " << i;
            if (!clear && exactColours) {
                ASSERT_EQ(gif.palette[static_cast<std::size_t>(gif.indices[i])], OverWhite(picture.pixels[i])) << i;
            }
        }
        // The platform reads it too: the same opaque colours, and see-through where alpha was low.
        const Picture platform = testing_support::DecodeWithPlatform(file);
        ASSERT_EQ(platform.width, picture.width);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            // The platform sees only fully clear or fully opaque pixels.
            EXPECT_EQ(platform.pixels[i] >> 24, (picture.pixels[i] >> 24) < 128 ? 0u : 255u) << "pixel " << i;
            if ((picture.pixels[i] >> 24) >= 128 && exactColours) {
                EXPECT_EQ(platform.pixels[i], 0xFF000000u | OverWhite(picture.pixels[i]));
            }
        }
    }
}

TEST_F(PictureFilesTest, BmpIsThePictureOverWhite) {
    for (const auto& [name, picture] : Pictures()) {
        SCOPED_TRACE(name);
        const vorlin::Bytes file = compose::EncodePicture(picture, ImageFormat::Bmp);
        ASSERT_GE(file.size(), 54u);
        EXPECT_EQ(file[0], 'B');
        // Byte 28 sits at offset 14 in the info header, after the 14-byte file header. Together
        // the two headers take 54 bytes.
        EXPECT_EQ(file[28], 24);  // bits per pixel
        // Rows are padded to a multiple of 4 bytes. Width 25 gives 75 bytes, rounded to 76, and
        // width 1 gives 4.
        const std::size_t stride = (3 * static_cast<std::size_t>(picture.width) + 3) / 4 * 4;
        EXPECT_EQ(file.size(), 54 + stride * static_cast<std::size_t>(picture.height));
        const Picture platform = testing_support::DecodeWithPlatform(file);
        ASSERT_EQ(platform.width, picture.width);
        ASSERT_EQ(platform.height, picture.height);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            // Every pixel, clear ones included, reads back as its colour over white, opaque.
            ASSERT_EQ(platform.pixels[i], 0xFF000000u | OverWhite(picture.pixels[i])) << "pixel " << i;
        }
    }
}

TEST_F(PictureFilesTest, WrittenFilesReadBack) {
    const Picture picture = compose::ComposeRecipe({2, 7, 16}, 24);
    const testing_support::ScratchFolder folder("picture-files");
    for (ImageFormat format : {ImageFormat::Png, ImageFormat::Gif, ImageFormat::Bmp}) {
        const std::string path = folder.File("E02-G07-F16" + std::string(compose::ExtensionOf(format)));
        // The format is taken from the path's extension, as a save would.
        const vorlin::Bytes bytes = compose::EncodePicture(picture, compose::FormatForPath(path));
        const vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(path, bytes);
        ASSERT_TRUE(outcome.written) << outcome.reason;
        const vorlin::Bytes read = testing_support::ReadFileBytes(path);
        EXPECT_EQ(read, bytes) << path;
        const Picture platform = testing_support::DecodeWithPlatform(read);
        EXPECT_EQ(platform.width, 24) << path;
        // The centre of the face is opaque in every format and keeps its colour.
        const std::uint32_t centre = picture.At(12, 12);
        // The centre pixel is opaque, so over white it stays unchanged. The same expected value
        // then serves PNG, GIF and BMP.
        ASSERT_EQ(centre >> 24, 255u);
        EXPECT_EQ(platform.At(12, 12), centre) << path;
    }
}

}  // namespace
