// Saving a snapshot: the format follows the extension, and a file is written whole or not at all.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "mainwindow/save_formats.h"
#include "core/whole_file_write.h"
#include "pngcontrol/module.h"
#include "tests/support/files.h"
#include "tests/support/platform_pictures.h"

namespace {

using compose::ImageFormat;

// A 24-bit bottom-up BMP file of the given size whose pixels come from colourAt(x, y) (0xRRGGBB).
template <typename ColourAt>
vorlin::Bytes MakeBmp(int width, int height, ColourAt colourAt) {
    // BMP rows are padded to whole 4-byte words, so the bit count is rounded up to a multiple of
    // 32 and turned into bytes; for width 25 that is 600 bits, 19 words, 76 bytes a row, of which
    // 75 hold pixels and 1 is padding.
    const std::size_t stride = ((24u * static_cast<std::size_t>(width) + 31u) / 32u) * 4u;
    // 54 bytes is the 14-byte file header plus the 40-byte info header; the buffer starts zeroed,
    // so every header field not set below (compression, resolution, palette counts) stays 0.
    vorlin::Bytes file(54 + stride * static_cast<std::size_t>(height), 0);
    // Writes value little-endian into the given number of bytes from offset at, as every
    // multi-byte BMP header field is stored.
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    // The file-size field holds the whole buffer, headers and padded rows included.
    put(2, static_cast<std::uint32_t>(file.size()), 4);
    // Pixel data starts right after the two headers, since there is no palette.
    put(10, 54, 4);
    // 40 is the size of the info header that follows, which tells readers which header layout this
    // is.
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(width), 4);
    // A positive height marks the rows as stored bottom-up, which the loop below relies on.
    put(22, static_cast<std::uint32_t>(height), 4);
    // One plane and 24 bits a pixel, which is what makes the stride above 3 bytes a pixel plus
    // padding.
    put(26, 1, 2);
    put(28, 24, 2);
    // The image-size field counts the padding too: 76 × 25 = 1900 bytes for the 25×25 pictures
    // below.
    put(34, static_cast<std::uint32_t>(stride * static_cast<std::size_t>(height)), 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = colourAt(x, y);
            // Row y, counted from the top, goes to stored row height - 1 - y, so the top row is
            // the last one in the file.
            const std::size_t at = 54 + stride * static_cast<std::size_t>(height - 1 - y) + 3u * static_cast<std::size_t>(x);
            // Each pixel is stored blue, green, red, so the low byte of 0xRRGGBB is written first.
            file[at] = static_cast<std::uint8_t>(rgb);
            file[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
            file[at + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
    }
    return file;
}

// The pixels of an encoded file as GDI+ decodes them, 0xAARRGGBB, top row first.
std::vector<std::uint32_t> DecodePixels(const vorlin::Bytes& file, int& width, int& height) {
    // The reference pixels come from the same platform decoder used for the encoded outputs, so
    // the comparisons below depend on the encoders and not on how MakeBmp lays out its file.
    const compose::Picture picture = testing_support::DecodeWithPlatform(file);
    width = picture.width;
    height = picture.height;
    return picture.pixels;
}

class SaveFormatsTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, setting up COM on this thread and the module for
    // every test; neither result is checked.
    static void SetUpTestSuite() {
        CoInitialize(nullptr);
        pngcontrol::InitializeModule();
    }
};

// Only the last extension of the file name counts, letters of either case; no extension, any other
// extension, or ".png" on a folder all fall back to BMP, and a name that is only ".png" is still
// PNG.
TEST_F(SaveFormatsTest, ExtensionChoosesTheFormat) {
    const struct {
        const char* path;
        ImageFormat format;
    } cases[] = {
        {"C:\\a\\b.png", ImageFormat::Png},     {"C:\\a\\b.PNG", ImageFormat::Png},
        {"C:\\a\\b.Gif", ImageFormat::Gif},     {"C:\\a\\b.bmp", ImageFormat::Bmp},
        {"C:\\a\\b", ImageFormat::Bmp},         {"C:\\a\\b.jpg", ImageFormat::Bmp},
        {"C:\\a.png\\b", ImageFormat::Bmp},     {"C:\\a\\b.png.bmp", ImageFormat::Bmp},
        {"C:\\a\\b.bmp.gif", ImageFormat::Gif}, {"C:\\a\\.png", ImageFormat::Png},
        // "\x95\x5C" is one GBK character whose trail byte is '\': the name is not cut there.
        {"C:\\a\\x.png\x95\x5C", ImageFormat::Bmp},
    };
    // The path is streamed into the failure message so a failing row names itself.
    for (const auto& c : cases) EXPECT_EQ(compose::FormatForPath(c.path), c.format) << c.path;
}

TEST_F(SaveFormatsTest, EveryFormatKeepsThePixels) {
    // 128 colours, fewer than a palette holds: GIF must keep every one exactly.
    const vorlin::Bytes bmp = MakeBmp(25, 25, [](int x, int y) {
        // Red takes 8 levels (x % 8 × 30), green 8 levels, blue 2 values (0x40 or 0xC0): 8 × 8 × 2
        // = 128 colours.
        return static_cast<std::uint32_t>((((x % 8) * 30) << 16) | (((y % 8) * 30) << 8) | ((x + y) % 3 == 0 ? 0x40 : 0xC0));
    });
    int width = 0, height = 0;
    const std::vector<std::uint32_t> expected = DecodePixels(bmp, width, height);
    // 25 × 25 = 625 pixels, one per position, top row first.
    ASSERT_EQ(expected.size(), 625u);

    const auto bmpOut = mainwindow::EncodeSnapshot(bmp, ImageFormat::Bmp);
    ASSERT_TRUE(bmpOut);
    // BMP output must equal the input byte for byte, so a BMP snapshot is passed through
    // untouched.
    EXPECT_EQ(*bmpOut, bmp);

    for (ImageFormat format : {ImageFormat::Png, ImageFormat::Gif}) {
        SCOPED_TRACE(format == ImageFormat::Png ? "png" : "gif");
        const auto encoded = mainwindow::EncodeSnapshot(bmp, format);
        ASSERT_TRUE(encoded);
        // Four bytes are enough to tell the formats apart; "GIF8" is shared by both GIF versions'
        // signatures.
        const std::string signature(encoded->begin(), encoded->begin() + 4);
        EXPECT_EQ(signature, format == ImageFormat::Png ? "\x89PNG" : "GIF8");
        int decodedWidth = 0, decodedHeight = 0;
        const std::vector<std::uint32_t> decoded = DecodePixels(*encoded, decodedWidth, decodedHeight);
        EXPECT_EQ(decodedWidth, 25);
        EXPECT_EQ(decodedHeight, 25);
        ASSERT_EQ(decoded.size(), expected.size());
        for (std::size_t i = 0; i < decoded.size(); ++i) {
            // Full alpha is forced onto the reference, so only an opaque pixel of exactly the same
            // colour passes; a GIF palette of 128 colours leaves no room for dithering or
            // rounding.
            ASSERT_EQ(decoded[i], expected[i] | 0xFF000000u) << "pixel " << i;  // opaque, same colour
        }
    }
}

TEST_F(SaveFormatsTest, GifOfAManyColouredPictureIsStillAPicture) {
    // x × 25 + y takes 625 different values, and the products stay below 2^24, so the 625 colours
    // all differ; that is more than a GIF palette can hold, and the test asks only that a whole
    // picture still comes out.
    const vorlin::Bytes bmp = MakeBmp(25, 25, [](int x, int y) { return static_cast<std::uint32_t>(x * 25 + y) * 26843u; });
    const auto encoded = mainwindow::EncodeSnapshot(bmp, ImageFormat::Gif);
    ASSERT_TRUE(encoded);
    int width = 0, height = 0;
    EXPECT_EQ(DecodePixels(*encoded, width, height).size(), 625u);
}

TEST_F(SaveFormatsTest, BrokenSnapshotGivesNothing) {
    // An empty buffer and a 4-byte file that only starts like a BMP both give no value, whatever
    // the target format.
    EXPECT_FALSE(mainwindow::EncodeSnapshot({}, ImageFormat::Bmp));
    EXPECT_FALSE(mainwindow::EncodeSnapshot({'B', 'M', 1, 2}, ImageFormat::Png));
}

// Reads the file's bytes unchanged; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Counts plain files only, so ".", ".." and any subfolder are left out; a folder that cannot be
// searched counts as 0.
int FilesIn(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    int count = 0;
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return count;
}

// Each write either replaces the file's content entirely or leaves its old bytes in place with a
// reason, and in every case leaves no other file behind.
TEST_F(SaveFormatsTest, WholeFileIsWrittenOrNothingChanges) {
    const testing_support::ScratchFolder scratch("save-formats");
    const std::string folder = scratch.Path();
    // A non-ASCII file name checks that the narrow-string path survives the code page on both
    // writing and reading.
    const std::string path = folder + "\\表情.bmp";
    // Counted before anything is written, so the last check can show that exactly one file was
    // added.
    const int before = FilesIn(folder);
    const vorlin::Bytes first = {'o', 'n', 'e'};
    const vorlin::Bytes second = {'t', 'w', 'o', '!'};

    vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(path, first);
    EXPECT_TRUE(outcome.written) << outcome.reason;
    EXPECT_EQ(ReadAll(path), "one");
    outcome = vorlin::WriteWholeFile(path, second);
    EXPECT_TRUE(outcome.written) << outcome.reason;
    EXPECT_EQ(ReadAll(path), "two!");

    // Written with forward slashes, as a command line often gives it, over the existing file.
    std::string slashed = path;
    // Only the separators change; the path still names the same file, which the next read checks
    // through the backslash form.
    for (char& c : slashed) c = c == '\\' ? '/' : c;
    outcome = vorlin::WriteWholeFile(slashed, first);
    EXPECT_TRUE(outcome.written) << outcome.reason;
    EXPECT_EQ(ReadAll(path), "one");
    outcome = vorlin::WriteWholeFile(path, second);
    EXPECT_TRUE(outcome.written) << outcome.reason;

    // Read-only: kept byte for byte, and the user is told why.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    // The read-only attribute must make the write fail rather than be cleared or bypassed.
    outcome = vorlin::WriteWholeFile(path, first);
    EXPECT_FALSE(outcome.written);
    // The reason has to name the read-only state ("只读"), not just report a failure.
    EXPECT_NE(outcome.reason.find("只读"), std::string::npos) << outcome.reason;
    EXPECT_EQ(ReadAll(path), "two!");
    // Cleared again so the later writes and the scratch folder's removal can change the file.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);

    // Held open by another program without sharing: kept as well.
    HANDLE locked = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // Share mode 0 denies every other open, read or write, while this handle lives.
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    outcome = vorlin::WriteWholeFile(path, first);
    // Closed straight after the write, before the checks, so the read below and the folder's
    // cleanup can open the file.
    CloseHandle(locked);
    EXPECT_FALSE(outcome.written);
    // Unlike the read-only case, no particular wording is required, only that some reason is
    // given.
    EXPECT_FALSE(outcome.reason.empty());
    EXPECT_EQ(ReadAll(path), "two!");

    // A folder that does not exist.
    outcome = vorlin::WriteWholeFile(folder + "\\没有\\a.bmp", first);
    // The missing folder is not created; the write must fail instead.
    EXPECT_FALSE(outcome.written);
    // The reason has to mention the folder ("文件夹") so the user knows where the problem is.
    EXPECT_NE(outcome.reason.find("文件夹"), std::string::npos) << outcome.reason;

    // One file is added, the target; failed writes and replaced writes leave no extra file in the
    // folder.
    EXPECT_EQ(FilesIn(folder), before + 1);  // no temporary file left behind
}

}  // namespace
