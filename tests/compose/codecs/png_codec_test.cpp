// Our PNG reader and writer: round trips, and damaged files turned away without harm.
#include <gtest/gtest.h>

#include <string>

#include "compose/compression/checksums.h"
#include "compose/compression/deflate.h"
#include "compose/compression/inflate.h"
#include "compose/parts/part_catalogue.h"
#include "compose/codecs/picture_files.h"
#include "compose/codecs/png_decoder.h"

namespace {

using compose::Picture;

// Fills a row-major picture whose alpha climbs from 0 at the left edge to 255 at the right, with
// red, green and blue taken from y, x and their XOR, so rows, columns and the alpha byte all
// differ and a swapped channel or row shows.
Picture Gradient(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The divisor is width − 1 so the last column reaches 255: width 3 gives alphas 0, 127
            // and 255, and a one-pixel-wide picture divides by 1 instead of 0 and stays fully
            // transparent.
            const std::uint32_t alpha = static_cast<std::uint32_t>((x * 255) / (width > 1 ? width - 1 : 1));
            picture.pixels.push_back((alpha << 24) | (static_cast<std::uint32_t>(y * 7 % 256) << 16) |
                                     (static_cast<std::uint32_t>(x * 3 % 256) << 8) | static_cast<std::uint32_t>((x ^ y) & 0xFF));
        }
    }
    return picture;
}

// Reads the four bytes at `at` most significant first, as PNG stores chunk lengths; the caller
// must have four bytes there.
std::uint32_t BigEndian(const vorlin::Bytes& file, std::size_t at) {
    return (static_cast<std::uint32_t>(file[at]) << 24) | (static_cast<std::uint32_t>(file[at + 1]) << 16) |
           (static_cast<std::uint32_t>(file[at + 2]) << 8) | file[at + 3];
}

// Puts a correct checksum on the chunk starting at `at`, so a change inside it reaches the decoder.
void Reseal(vorlin::Bytes& file, std::size_t at) {
    const std::uint32_t length = BigEndian(file, at);
    // A chunk is length (4), type (4), data (length) and CRC (4), and the CRC covers type and
    // data, hence length + 4 bytes from at + 4.
    const std::uint32_t crc = compose::Crc32(file.data() + at + 4, length + 4);
    // Writes the CRC big-endian just past the data; for IHDR at offset 8 with length 13 that is
    // bytes 29 to 32.
    for (int i = 0; i < 4; ++i) file[at + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

TEST(PngCodecTest, RoundTripsPicturesOfManySizes) {
    // The sizes give rows of 1, 3, 24, 240 and 513 pixels; the 1 × 1 picture is fully transparent,
    // the others carry varying alpha.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{24, 24}, std::pair{240, 240}, std::pair{513, 7}}) {
        const Picture picture = Gradient(width, height);
        const vorlin::Bytes png = compose::EncodePng(picture);
        const std::optional<Picture> back = compose::DecodePng(png);
        // The optional must be checked before the dereferences below, and ASSERT ends the test at
        // the first failing size.
        ASSERT_TRUE(back) << width << "x" << height;
        EXPECT_EQ(back->width, width);
        EXPECT_EQ(back->height, height);
        EXPECT_EQ(back->pixels, picture.pixels) << width << "x" << height;
    }
}

TEST(PngCodecTest, OpaquePicturesRoundTripAsRgb) {
    for (auto [width, height] : {std::pair{1, 1}, std::pair{5, 3}, std::pair{240, 240}}) {
        Picture picture = Gradient(width, height);
        // Setting the top byte makes every pixel opaque, the case in which the encoder is expected
        // to drop the alpha channel.
        for (std::uint32_t& pixel : picture.pixels) pixel |= 0xFF000000u;
        const vorlin::Bytes png = compose::EncodePng(picture);
        // Byte 25 is the IHDR colour type: 8 signature bytes, length and type at 8–15, width
        // 16–19, height 20–23, bit depth 24, then colour type 25, where 2 means RGB.
        ASSERT_EQ(png[25], 2) << "stored as 8-bit RGB";
        const std::optional<Picture> back = compose::DecodePng(png);
        ASSERT_TRUE(back) << width << "x" << height;
        EXPECT_EQ(back->pixels, picture.pixels) << width << "x" << height;
        // Cut or with its rows claimed four bytes a pixel, it is refused.
        EXPECT_FALSE(compose::DecodePng(vorlin::ByteView(png.data(), png.size() - 13)));
        // Colour type 6 claims four bytes a pixel while the rows hold three, so the inflated data
        // is too short; resealing IHDR at offset 8 keeps its checksum right, so only that mismatch
        // can cause the refusal.
        vorlin::Bytes claimedRgba = png;
        claimedRgba[25] = 6;
        Reseal(claimedRgba, 8);
        EXPECT_FALSE(compose::DecodePng(claimedRgba));
    }
}

TEST(PngCodecTest, DecodesEveryCataloguePartInBothSizes) {
    // Standard parts are 24 px a side and High ones 240.
    for (auto [resolution, side] : {std::pair{compose::PartResolution::Standard, 24}, std::pair{compose::PartResolution::High, 240}}) {
        int parts = 0;
        for (compose::Layer layer : {compose::Layer::Eyes, compose::Layer::Gesture, compose::Layer::Face}) {
            for (int index = 0; index < compose::PartCount(layer); ++index) {
                const vorlin::ByteView png = compose::PartImage(layer, index, resolution);
                // Only gesture 0 has no image, at both resolutions; every other index must give a
                // non-empty file.
                EXPECT_EQ(png.empty(), layer == compose::Layer::Gesture && index == 0);
                if (png.empty()) continue;
                const std::optional<Picture> picture = compose::DecodePng(png);
                ASSERT_TRUE(picture) << static_cast<int>(layer) << "/" << index << " at " << side;
                EXPECT_EQ(picture->width, side);
                EXPECT_EQ(picture->height, side);
                ++parts;
            }
        }
        // 63 is the sum of PartCount over the three layers less the one empty gesture.
        EXPECT_EQ(parts, 63);
        EXPECT_EQ(compose::PartSide(resolution), side);
    }
    // An index past the end or a negative one gives an empty view rather than failing.
    EXPECT_TRUE(compose::PartImage(compose::Layer::Eyes, 30, compose::PartResolution::High).empty());
    EXPECT_TRUE(compose::PartImage(compose::Layer::Face, -1, compose::PartResolution::Standard).empty());
}

TEST(PngCodecTest, DeflateRoundTripsAwkwardData) {
    std::vector<vorlin::Bytes> inputs;
    inputs.emplace_back();                                  // nothing at all
    inputs.emplace_back(100000, 0x5A);                      // one long run
    vorlin::Bytes noise(70000);
    std::uint32_t state = 12345;
    // A linear congruential step keeps only the top byte of its state, giving the same bytes on
    // every run and little for deflate to match.
    for (auto& byte : noise) byte = static_cast<std::uint8_t>((state = state * 1103515245u + 12345u) >> 24);
    inputs.push_back(noise);                                // incompressible: stored blocks
    vorlin::Bytes text;
    // Cycles the 13-character phrase and adds 1 to every thousandth byte (i = 0, 1000, …), so the
    // repeats break now and then.
    for (int i = 0; i < 5000; ++i) text.push_back(static_cast<std::uint8_t>("the emoticon "[i % 13] + (i % 1000 == 0)));
    inputs.push_back(text);                                 // repeats at many distances
    for (const vorlin::Bytes& input : inputs) {
        const vorlin::Bytes packed = compose::DeflateZlib(input.data(), input.size());
        // The inflater is told the size it should produce.
        const std::optional<vorlin::Bytes> back = compose::InflateZlib(packed, input.size());
        ASSERT_TRUE(back) << input.size();
        EXPECT_EQ(*back, input);
        // For the 70000 noise bytes the bound is 70000 + 70 + 16 = 70086.
        EXPECT_LE(packed.size(), input.size() + input.size() / 1000 + 16) << "never much larger than stored";
    }
    // The 100000-byte run must pack into fewer than 1000 bytes.
    EXPECT_LT(compose::DeflateZlib(inputs[1].data(), inputs[1].size()).size(), 1000u);
}

TEST(PngCodecTest, DamagedFilesAreTurnedAway) {
    // 20 × 10 with varying alpha, so the file is stored with alpha and must decode before any
    // damage.
    const vorlin::Bytes good = compose::EncodePng(Gradient(20, 10));
    ASSERT_TRUE(compose::DecodePng(good));
    // The next line checks that IDAT follows IHDR directly; if it did not, every offset below
    // would be wrong.
    const std::size_t idat = 8 + 25;  // signature, then IHDR of 13 bytes plus 12
    ASSERT_EQ(std::string(good.begin() + idat + 4, good.begin() + idat + 8), "IDAT");
    const std::uint32_t idatLength = BigEndian(good, idat);

    // The damaged cases that Reseal keep their chunk checksum right, so the decoder must find the
    // fault in the header fields, the zlib stream or the row sizes; the others leave a checksum
    // wrong or break the framing. Offsets follow the IHDR layout (16–19 width, 20–23 height, 24
    // bit depth, 25 colour type, 28 interlace); at + 8 is the first zlib byte and at + 8 + n − 1
    // the last Adler-32 byte.
    const struct {
        const char* what;
        void (*damage)(vorlin::Bytes&, std::size_t idat, std::uint32_t idatLength);
    } cases[] = {
        {"empty", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f.clear(); }},
        {"signature", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f[1] = 'Q'; }},
        {"header checksum", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f[20] ^= 1; }},
        {"data checksum", [](vorlin::Bytes& f, std::size_t at, std::uint32_t) { f[at + 12] ^= 0x10; }},
        {"data changed, chunk resealed",
         [](vorlin::Bytes& f, std::size_t at, std::uint32_t n) { f[at + 8 + n / 2] ^= 0x04; Reseal(f, at); }},
        {"zlib header", [](vorlin::Bytes& f, std::size_t at, std::uint32_t) { f[at + 8] = 0x79; Reseal(f, at); }},
        {"adler checksum", [](vorlin::Bytes& f, std::size_t at, std::uint32_t n) { f[at + 8 + n - 1] ^= 1; Reseal(f, at); }},
        {"RGB header over RGBA rows", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f[25] = 2; Reseal(f, 8); }},
        {"palette", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f[25] = 3; Reseal(f, 8); }},
        {"16 bits", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f[24] = 16; Reseal(f, 8); }},
        {"interlaced", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f[28] = 1; Reseal(f, 8); }},
        {"zero width", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f[16] = f[17] = f[18] = f[19] = 0; Reseal(f, 8); }},
        {"huge height", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f[20] = 0x7F; Reseal(f, 8); }},
        {"taller than its data", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f[23] = 11; Reseal(f, 8); }},
        {"chunk longer than the file", [](vorlin::Bytes& f, std::size_t at, std::uint32_t) { f[at] = 0x40; }},
        {"no end chunk", [](vorlin::Bytes& f, std::size_t, std::uint32_t) { f.resize(f.size() - 12); }},
        {"no data", [](vorlin::Bytes& f, std::size_t at, std::uint32_t n) {
             // Erases the whole IDAT chunk, 12 framing bytes plus its n data bytes.
             f.erase(f.begin() + static_cast<std::ptrdiff_t>(at), f.begin() + static_cast<std::ptrdiff_t>(at + 12 + n)); }},
    };
    for (const auto& c : cases) {
        vorlin::Bytes file = good;
        // Each case damages its own copy, so every case starts from the good file.
        c.damage(file, idat, idatLength);
        EXPECT_FALSE(compose::DecodePng(file)) << c.what;
    }
    // Cut anywhere, the file is refused.
    for (std::size_t length = 0; length < good.size(); length += 3) {
        // Lengths run 0, 3, 6 and on below the full size, so the whole file is never offered and
        // every prefix tried must be refused.
        EXPECT_FALSE(compose::DecodePng(vorlin::ByteView(good.data(), length))) << "cut at " << length;
    }
}

// PNG filter types run 0 to 4, so 5 must be refused.
TEST(PngCodecTest, UnknownFilterTypeIsRefused) {
    // One row of one pixel, filter type 5, in an otherwise proper file.
    const std::uint8_t scanline[] = {5, 1, 2, 3, 4};
    const vorlin::Bytes zlib = compose::DeflateZlib(scanline, sizeof scanline);
    // Alpha 4 keeps the picture RGBA, so its one row is a filter byte then R, G, B, A = 1, 2, 3,
    // 4, matching the scanline above.
    vorlin::Bytes file = compose::EncodePng(Picture{1, 1, {0x04010203u}});
    ASSERT_TRUE(compose::DecodePng(file));
    const std::size_t idat = 33;
    const std::uint32_t length = BigEndian(file, idat);
    // Only the low length byte is set, which holds while the zlib stream is under 256 bytes.
    vorlin::Bytes chunk = {0, 0, 0, static_cast<std::uint8_t>(zlib.size()), 'I', 'D', 'A', 'T'};
    chunk.insert(chunk.end(), zlib.begin(), zlib.end());
    // Four zero bytes hold the CRC's place until Reseal fills it.
    chunk.insert(chunk.end(), 4, 0);
    // The encoder's own IDAT, framing included, is swapped for the crafted one.
    file.erase(file.begin() + idat, file.begin() + static_cast<std::ptrdiff_t>(idat + 12 + length));
    file.insert(file.begin() + idat, chunk.begin(), chunk.end());
    Reseal(file, idat);
    EXPECT_FALSE(compose::DecodePng(file));
    vorlin::Bytes fixed = file;
    const std::uint8_t goodLine[] = {0, 1, 2, 3, 4};
    const vorlin::Bytes goodZlib = compose::DeflateZlib(goodLine, sizeof goodLine);
    // The copy overwrites the stream in place, so it must be exactly as long as the chunk's data.
    ASSERT_EQ(goodZlib.size(), zlib.size());
    std::copy(goodZlib.begin(), goodZlib.end(), fixed.begin() + idat + 8);
    Reseal(fixed, idat);
    const std::optional<Picture> picture = compose::DecodePng(fixed);
    ASSERT_TRUE(picture);
    // Bytes 1, 2, 3, 4 under filter 0 decode to alpha 4, red 1, green 2, blue 3.
    EXPECT_EQ(picture->pixels[0], 0x04010203u);
}

}  // namespace
