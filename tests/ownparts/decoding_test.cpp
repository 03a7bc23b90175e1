// Users' picture files decoded by the system's decoders: each kind of file gives its pixels, in
// straight alpha, at the size its header says; a GIF tells its frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "compose/ownparts/picture_header.h"
#include "decoding/picture_decoding.h"
#include "tests/fixtures/ownpart_fixtures.h"

namespace {

using testing_fixtures::OwnPartFixture;

struct Probe {
    int x, y;
    std::uint32_t argb;
};

// Each channel within the tolerance (a JPEG's colours are near, not exact).
bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int da = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (da > tolerance || da < -tolerance) return false;
    }
    return true;
}

TEST(PictureDecoding, EachKindOfFileGivesItsPixels) {
    const struct {
        const char* file;
        compose::PictureFileKind kind;
        int width, height, orientation, frames, tolerance;
        Probe probes[3];
    } cases[] = {
        // Alpha: a red disc with a soft rim on a clear ground.
        {"alpha.png", compose::PictureFileKind::Png, 64, 48, 1, 1, 0,
         {{32, 24, 0xFFFF0000}, {0, 0, 0x00000000}, {63, 47, 0x00000000}}},
        // Palette with tRNS: clear, opaque blue, half-clear green.
        {"palette_trns.png", compose::PictureFileKind::Png, 40, 40, 1, 1, 0,
         {{0, 0, 0x00000000}, {10, 10, 0xFF0000FF}, {10, 28, 0x8000FF00}}},
        // 16 bits a sample.
        {"deep16.png", compose::PictureFileKind::Png, 32, 32, 1, 1, 0,
         {{16, 16, 0xFF00FF00}, {0, 0, 0x00000000}, {8, 8, 0xFF00FF00}}},
        // A camera's JPEG comes as stored; its orientation is the header's to tell.
        {"orient6.jpg", compose::PictureFileKind::Jpeg, 64, 32, 6, 1, 24,
         {{32, 4, 0xFFFF0000}, {32, 28, 0xFF0000FF}, {2, 2, 0xFFFF0000}}},
        // The first of three frames: a magenta disc on a clear ground.
        {"frames.gif", compose::PictureFileKind::Gif, 32, 32, 1, 3, 0,
         {{16, 16, 0xFFFF00FF}, {0, 0, 0x00000000}, {16, 8, 0xFFFF00FF}}},
        {"picture.bmp", compose::PictureFileKind::Bmp, 48, 24, 1, 1, 0,
         {{4, 4, 0xFFFFFF00}, {40, 20, 0xFF00FFFF}, {23, 0, 0xFFFFFF00}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const testing_support::FileBytes file = OwnPartFixture(c.file);
        ASSERT_FALSE(file.empty());
        const compose::PictureHeaderCheck header = compose::CheckPictureHeader(file);
        ASSERT_TRUE(header.header.has_value()) << header.reason;
        EXPECT_EQ(header.header->kind, c.kind);
        EXPECT_EQ(header.header->orientation, c.orientation);
        const decoding::DecodedFile decoded = decoding::DecodePictureBytes(file, header.header->width, header.header->height);
        ASSERT_TRUE(decoded.picture.has_value()) << decoded.reason;
        EXPECT_EQ(decoded.reason, "");
        EXPECT_EQ(decoded.frames, c.frames);
        ASSERT_EQ(decoded.picture->width, c.width);
        ASSERT_EQ(decoded.picture->height, c.height);
        ASSERT_EQ(decoded.picture->pixels.size(), static_cast<std::size_t>(c.width * c.height));
        for (const Probe& probe : c.probes) {
            const std::uint32_t pixel = decoded.picture->At(probe.x, probe.y);
            // A clear pixel's colour is no one's business.
            const std::uint32_t seen = (probe.argb >> 24) == 0 ? pixel & 0xFF000000 : pixel;
            EXPECT_TRUE(Near(seen, probe.argb, c.tolerance))
                << "(" << probe.x << ", " << probe.y << ") is " << std::hex << pixel << ", not " << probe.argb;
        }
    }
}

TEST(PictureDecoding, APictureOfAnotherSizeThanItsHeaderSaysIsRefused) {
    const testing_support::FileBytes file = OwnPartFixture("alpha.png");
    const decoding::DecodedFile decoded = decoding::DecodePictureBytes(file, 64, 64);
    EXPECT_FALSE(decoded.picture.has_value());
    EXPECT_EQ(decoded.reason, "解码出的图片（64 × 48 像素）与文件头所说的（64 × 64 像素）不符");
}

TEST(PictureDecoding, BytesNoDecoderReadsAreRefusedWithAReason) {
    const testing_support::FileBytes huge = OwnPartFixture("huge_header.png");
    const testing_support::FileBytes cases[] = {
        OwnPartFixture("text.png"),
        testing_support::FileBytes(100, 0xFF),
        // A PNG's signature and header, then nothing.
        testing_support::FileBytes(huge.begin(), huge.begin() + 33),
    };
    for (const testing_support::FileBytes& file : cases) {
        const decoding::DecodedFile decoded = decoding::DecodePictureBytes(file, 64, 48);
        EXPECT_FALSE(decoded.picture.has_value());
        EXPECT_NE(decoded.reason, "");
    }
}

}  // namespace
