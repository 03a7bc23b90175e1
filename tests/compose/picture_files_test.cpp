// Picture files: what each writer puts in a file is what a reader gets back.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "compose/composition.h"
#include "compose/picture_files.h"
#include "compose/png_decoder.h"
#include "compose/whole_file_write.h"
#include "platform_pictures.h"

namespace {

using compose::ImageFormat;
using compose::Picture;

// A picture with every kind of alpha: clear, faint, either side of 128, nearly and fully opaque,
// and few enough colours over white for a GIF palette to hold them all.
Picture Sampler(int width, int height) {
    // Twelve alphas chosen by (x + 3y) % 12: (1, 0) gets 1, (0, 1) gets 127 and (1, 1) gets 128.
    // There are five alphas of 128 or more, times 4 reds, 4 greens and 2 blues, so there are at
    // most 160 colours over white. That fits within the 255 palette colours the GIF check allows.
    static const std::uint32_t kAlphas[] = {0, 1, 40, 127, 128, 129, 200, 254, 255, 255, 255, 0};
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t alpha = kAlphas[(x + 3 * y) % 12];
            const std::uint32_t rgb = (static_cast<std::uint32_t>(x % 4 * 80) << 16) |
                                      (static_cast<std::uint32_t>(y % 4 * 80) << 8) | ((x * y) % 3 == 0 ? 0x20u : 0xE0u);
            // A clear pixel is stored as plain 0, so the project's PNG decoder can be required to
            // return it exactly.
            picture.pixels.push_back(alpha == 0 ? 0 : (alpha << 24) | rgb);
        }
    }
    return picture;
}

// Blends each channel over white with weight alpha / 255 and rounds the result; the result's alpha
// byte is 0. For example, blue 0x20 at alpha 128 gives 32 * 128 / 255 + 127 = 143.06, which rounds
// to 143.
std::uint32_t OverWhite(std::uint32_t pixel) {
    const double alpha = (pixel >> 24) / 255.0;
    std::uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const double channel = ((pixel >> shift) & 0xFF) * alpha + 255.0 * (1 - alpha);
        out |= static_cast<std::uint32_t>(std::lround(channel)) << shift;
    }
    return out;
}

class PictureFilesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_pictures::StartPlatformDecoding(); }
};

TEST_F(PictureFilesTest, ExtensionsAndFormats) {
    EXPECT_STREQ(compose::ExtensionOf(ImageFormat::Png), ".png");
    EXPECT_STREQ(compose::ExtensionOf(ImageFormat::Gif), ".gif");
    EXPECT_STREQ(compose::ExtensionOf(ImageFormat::Bmp), ".bmp");
    for (ImageFormat format : {ImageFormat::Png, ImageFormat::Gif, ImageFormat::Bmp}) {
        // A path with a non-ASCII folder must map back to the format whose extension it ends with.
        EXPECT_EQ(compose::FormatForPath(std::string("C:\\表情\\E07-G03-F12") + compose::ExtensionOf(format)), format);
        // An empty picture encodes to no bytes in all three formats.
        EXPECT_TRUE(compose::EncodePicture(Picture(), format).empty());
    }
}

// Thousands of colours, more than a GIF palette holds.
Picture Rainbow(int side) {
    Picture picture;
    picture.width = picture.height = side;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Every fifth diagonal gets alpha 100, which is under 128, so the GIF makes it
            // transparent.
            const std::uint32_t alpha = (x + y) % 5 == 0 ? 100u : 255u;
            // Red x * 4, green y * 4, blue (x + y) * 2; all stay below 256 at side 64. Each pixel
            // has its own red-green pair, giving far more than 255 opaque colours.
            picture.pixels.push_back((alpha << 24) | static_cast<std::uint32_t>((x * 4) << 16 | (y * 4) << 8 | ((x + y) * 2)));
        }
    }
    return picture;
}

// A screen snapshot's kind of picture: every pixel opaque, colours varying.
Picture Opaque(int side) {
    Picture picture = Rainbow(side);
    // Sets alpha to 255 everywhere, including the rainbow's alpha-100 diagonals, so IsOpaque
    // holds.
    for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
    return picture;
}

// The pictures every writer is tried with: the sampler at odd sizes and real emoticons.
std::vector<std::pair<std::string, Picture>> Pictures() {
    // Each recipe name spells its three part indices, so E07-G03-F12 is {7, 3, 12}.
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

// Also true for an empty picture.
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
        const vorlin::Bytes png = compose::EncodePicture(picture, ImageFormat::Png);
        ASSERT_GT(png.size(), 8u);
        // Bytes 1 to 3 of the PNG signature.
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
        // An opaque picture (a screen snapshot) needs no alpha channel: RGB.
        EXPECT_EQ(png[25], IsOpaque(picture) ? 2 : 6);

        const Picture platform = testing_pictures::DecodeWithPlatform(png);
        ASSERT_EQ(platform.width, picture.width);
        ASSERT_EQ(platform.height, picture.height);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            ASSERT_EQ(platform.pixels[i] >> 24, picture.pixels[i] >> 24) << "alpha of pixel " << i;
            // The colour of a fully clear pixel is not compared against the platform; only its
            // zero alpha is.
            if ((picture.pixels[i] >> 24) != 0) {
                ASSERT_EQ(platform.pixels[i], picture.pixels[i]) << "pixel " << i;
            }
        }
        if (IsOpaque(picture)) continue;  // the parts' reader takes RGBA only
        // Unlike the platform check, the project's decoder must reproduce every pixel value, clear
        // ones included.
        const std::optional<Picture> ours = compose::DecodePng(png);
        ASSERT_TRUE(ours);
        EXPECT_EQ(ours->width, picture.width);
        EXPECT_EQ(ours->pixels, picture.pixels);
    }
}

// A GIF file read by hand: its palette, its transparent index and the index of every pixel.
struct ParsedGif {
    int width = 0, height = 0;
    std::vector<std::uint32_t> palette;
    // Stays -1 unless a graphic control extension with its transparency flag is found.
    int transparentIndex = -1;
    std::vector<int> indices;
};

// A little-endian 16-bit field.
int Word(const vorlin::Bytes& file, std::size_t at) {
    return file[at] | (file[at + 1] << 8);
}

// Reads codes least significant bit first. The table starts with the roots plus two empty slots
// for the clear and end codes, so the first added code is end + 1. With minimumCodeSize 8, clear
// is 256, end is 257 and codes start at 9 bits. They become 10 bits once the table holds 512
// entries, growing to at most 12 bits and 4096 entries.
std::vector<int> DecodeLzw(const std::vector<std::uint8_t>& data, int minimumCodeSize) {
    const int clear = 1 << minimumCodeSize, end = clear + 1;
    std::vector<std::vector<int>> table;
    auto reset = [&] {
        table.assign(static_cast<std::size_t>(end + 1), {});
        for (int i = 0; i < clear; ++i) table[static_cast<std::size_t>(i)] = {i};
    };
    reset();
    int codeSize = minimumCodeSize + 1;
    std::vector<int> out, previous;
    std::size_t bit = 0;
    // Stops when fewer bits remain than one code needs, or at the end code.
    while (bit + static_cast<std::size_t>(codeSize) <= data.size() * 8) {
        int code = 0;
        for (int i = 0; i < codeSize; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        // A clear code restores the roots and the starting width, and forgets the previous string
        // so the next code adds no entry.
        if (code == clear) {
            reset();
            codeSize = minimumCodeSize + 1;
            previous.clear();
            continue;
        }
        if (code == end) break;
        std::vector<int> entry;
        if (code < static_cast<int>(table.size())) {
            entry = table[static_cast<std::size_t>(code)];
        } else if (code == static_cast<int>(table.size()) && !previous.empty()) {
            entry = previous;
            entry.push_back(previous[0]);
        } else {
            // Any other code fails the test and stops decoding, leaving the output short so the
            // size check also fails.
            ADD_FAILURE() << "bad LZW code " << code;
            break;
        }
        out.insert(out.end(), entry.begin(), entry.end());
        // After the first code, each code adds previous + first value of the current entry; the
        // table stops growing at 4096.
        if (!previous.empty() && table.size() < 4096) {
            previous.push_back(entry[0]);
            table.push_back(previous);
            // The width grows when the next code to be assigned needs one more bit.
            if (static_cast<int>(table.size()) == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        previous = entry;
    }
    return out;
}

ParsedGif ParseGif(const vorlin::Bytes& file) {
    ParsedGif gif;
    EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");
    gif.width = Word(file, 6);
    gif.height = Word(file, 8);
    const int flags = file[10];
    // 6 bytes of signature plus the 7-byte logical screen descriptor.
    std::size_t at = 13;
    if (flags & 0x80) {
        // The low three bits n give 2^(n+1) entries of 3 bytes each: n = 7 gives 256.
        const int entries = 2 << (flags & 7);
        for (int i = 0; i < entries; ++i, at += 3) {
            gif.palette.push_back((static_cast<std::uint32_t>(file[at]) << 16) | (file[at + 1] << 8) | file[at + 2]);
        }
    }
    while (at < file.size() && file[at] == 0x21) {
        // Label 0xF9 with block size 4 marks a graphic control extension. Bit 0 of its packed byte
        // flags transparency, and the transparent index is its fourth data byte.
        if (file[at + 1] == 0xF9 && file[at + 2] == 4 && (file[at + 3] & 1)) gif.transparentIndex = file[at + 6];
        // Skips the introducer and label, then each length-prefixed sub-block up to the zero
        // terminator.
        at += 2;
        while (file[at] != 0) at += 1 + file[at];
        ++at;
    }
    // The image separator; the LZW minimum code size is read at offset 10, right after the 10-byte
    // image descriptor.
    EXPECT_EQ(file[at], 0x2C);
    const int minimumCodeSize = file[at + 10];
    at += 11;
    std::vector<std::uint8_t> data;
    // Concatenates the length-prefixed data sub-blocks until the zero-length one.
    while (file[at] != 0) {
        data.insert(data.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 1),
                    file.begin() + static_cast<std::ptrdiff_t>(at + 1 + file[at]));
        at += 1 + file[at];
    }
    // The trailer must follow the image data at once, so the file holds exactly one image.
    EXPECT_EQ(file[at + 1], 0x3B);
    gif.indices = DecodeLzw(data, minimumCodeSize);
    return gif;
}

TEST_F(PictureFilesTest, GifHasOneTransparentIndexAndColoursOverWhite) {
    for (const auto& [name, picture] : Pictures()) {
        SCOPED_TRACE(name);
        const vorlin::Bytes file = compose::EncodePicture(picture, ImageFormat::Gif);
        const ParsedGif gif = ParseGif(file);
        ASSERT_EQ(gif.width, picture.width);
        ASSERT_EQ(gif.height, picture.height);
        // A transparent index is required even when the picture is fully opaque, as the opaque
        // 25x25 picture is.
        ASSERT_GE(gif.transparentIndex, 0);
        ASSERT_EQ(gif.indices.size(), picture.pixels.size());
        std::set<std::uint32_t> colours;
        for (std::uint32_t pixel : picture.pixels) {
            // Only pixels with alpha 128 or more are drawn, and the GIF shows them as seen over
            // white.
            if ((pixel >> 24) >= 128) colours.insert(OverWhite(pixel));
        }
        // With more colours than 255 the palette holds the most frequent; transparency stays exact.
        const bool exactColours = colours.size() <= 255;
        // Sampler pictures must fit the palette and rainbow ones must not, so both of the
        // encoder's palette cases are exercised.
        if (name.rfind("sampler", 0) == 0) {
            EXPECT_TRUE(exactColours);
        }
        if (name.rfind("rainbow", 0) == 0) {
            EXPECT_FALSE(exactColours);
        }
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            const bool clear = (picture.pixels[i] >> 24) < 128;
            // Alpha 127 must land on the transparent index and 128 on a palette colour; no drawn
            // pixel may share the transparent index.
            ASSERT_EQ(gif.indices[i] == gif.transparentIndex, clear) << "pixel " << i;
            if (!clear && exactColours) {
                ASSERT_EQ(gif.palette[static_cast<std::size_t>(gif.indices[i])], OverWhite(picture.pixels[i])) << i;
            }
        }
        // The platform reads it too: the same opaque colours, and see-through where alpha was low.
        const Picture platform = testing_pictures::DecodeWithPlatform(file);
        ASSERT_EQ(platform.width, picture.width);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            // The platform reads GIF alpha back as only 0 or 255.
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
        // After the 14-byte file header, offset 28 is the info header's bits-per-pixel field.
        EXPECT_EQ(file[28], 24);  // bits per pixel
        // Rows are padded to a multiple of 4 bytes: width 25 needs 75 bytes and pads to 76, and
        // width 1 pads 3 to 4.
        const std::size_t stride = (3 * static_cast<std::size_t>(picture.width) + 3) / 4 * 4;
        // 54 bytes are the 14-byte file header plus the 40-byte info header; nothing follows the
        // rows.
        EXPECT_EQ(file.size(), 54 + stride * static_cast<std::size_t>(picture.height));
        const Picture platform = testing_pictures::DecodeWithPlatform(file);
        ASSERT_EQ(platform.width, picture.width);
        ASSERT_EQ(platform.height, picture.height);
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            // 24-bit pixels have no alpha, so every pixel, clear ones included, reads back opaque
            // as its over-white colour; a clear pixel reads back as 0xFFFFFFFF.
            ASSERT_EQ(platform.pixels[i], 0xFF000000u | OverWhite(picture.pixels[i])) << "pixel " << i;
        }
    }
}

// CreateDirectoryA fails when the folder already exists; its result is not checked, so the path is
// returned either way.
std::string TemporaryFolder() {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "vorlin-picture-files";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

TEST_F(PictureFilesTest, WrittenFilesReadBack) {
    const Picture picture = compose::ComposeRecipe({2, 7, 16}, 24);
    const std::string folder = TemporaryFolder();
    for (ImageFormat format : {ImageFormat::Png, ImageFormat::Gif, ImageFormat::Bmp}) {
        const std::string path = folder + "\\E02-G07-F16" + compose::ExtensionOf(format);
        // The format is chosen from the path's extension.
        const vorlin::Bytes bytes = compose::EncodePicture(picture, compose::FormatForPath(path));
        const compose::WriteOutcome outcome = compose::WriteWholeFile(path, bytes);
        ASSERT_TRUE(outcome.written) << outcome.reason;
        std::ifstream in(path, std::ios::binary);
        const vorlin::Bytes read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(read, bytes) << path;
        const Picture platform = testing_pictures::DecodeWithPlatform(read);
        EXPECT_EQ(platform.width, 24) << path;
        // The centre of the face is opaque in every format and keeps its colour.
        const std::uint32_t centre = picture.At(12, 12);
        // Being opaque, the centre is unchanged by the over-white flattening of GIF and BMP, so
        // one expected value serves all three formats.
        ASSERT_EQ(centre >> 24, 255u);
        EXPECT_EQ(platform.At(12, 12), centre) << path;
        // The stream is closed first so the file is no longer held open when it is deleted.
        in.close();
        DeleteFileA(path.c_str());
    }
    // RemoveDirectoryA only removes an empty folder, which is why each file is deleted inside the
    // loop.
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
