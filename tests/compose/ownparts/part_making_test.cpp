// A user's picture made into a part: turned upright, its plain background taken away without a
// halo, placed as its shape asks, the same part from the same pixels, and kept files read back.
#include <gtest/gtest.h>

#include <cmath>

#include "compose/codecs/picture_files.h"
#include "compose/codecs/png_decoder.h"
#include "compose/ownparts/own_part_index.h"
#include "compose/ownparts/part_making.h"
#include "compose/ownparts/working_picture.h"

namespace {

using compose::Layer;
using compose::Picture;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFD02020u, kBlack = 0xFF000000u, kBlue = 0xFF2040E0u;

std::uint32_t Alpha(std::uint32_t pixel) { return pixel >> 24; }
std::uint32_t Brightest(std::uint32_t pixel) {
    return std::max({(pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF});
}

Picture Filled(int width, int height, std::uint32_t colour) {
    return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, colour)};
}

void FillRect(Picture& picture, int left, int top, int right, int bottom, std::uint32_t colour) {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = colour;
    }
}

// A red disc ringed in black on white paper, its edges smoothed as a drawing program does (each
// pixel the mean of 4 × 4 samples), wider than tall.
Picture DrawingOnWhite() {
    Picture picture = Filled(200, 120, kWhite);
    const double cx = 100, cy = 60, inner = 36, outer = 44;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            double r = 0, g = 0, b = 0;
            for (int s = 0; s < 16; ++s) {
                const double d = std::hypot(x + (s % 4 + 0.5) / 4 - cx, y + (s / 4 + 0.5) / 4 - cy);
                const std::uint32_t colour = d < inner ? kRed : d < outer ? kBlack : kWhite;
                r += (colour >> 16) & 0xFF;
                g += (colour >> 8) & 0xFF;
                b += colour & 0xFF;
            }
            picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
                0xFF000000u | (static_cast<std::uint32_t>(r / 16 + 0.5) << 16) | (static_cast<std::uint32_t>(g / 16 + 0.5) << 8) |
                static_cast<std::uint32_t>(b / 16 + 0.5);
        }
    }
    return picture;
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive; all 0 when clear
};

// The box of the pixels at least as opaque as `least`: the faint corners an enlargement's cubic
// leaves beside sharp corners (alpha 1 or 2) are left out by default.
Box ContentBox(const Picture& picture, std::uint32_t least = 8) {
    Box box{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Alpha(picture.At(x, y)) < least) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box.right == 0 ? Box{} : box;
}

compose::MadePart Made(const Picture& picture, Layer layer, bool keepBackground = false, int orientation = 1) {
    compose::PartMaking making = compose::MakePart(picture, {layer, orientation, keepBackground});
    EXPECT_TRUE(making.part) << making.reason;
    EXPECT_TRUE(making.reason.empty());
    if (!making.part) return compose::MadePart{};
    EXPECT_EQ(making.part->high.width, 240);
    EXPECT_EQ(making.part->high.height, 240);
    EXPECT_EQ(making.part->standard.width, 24);
    EXPECT_EQ(making.part->fingerprint, compose::PartFingerprint(making.part->high));
    return *making.part;
}

TEST(PartMakingTest, ABackgroundOfPaperIsTakenAwayWithoutAHalo) {
    const compose::MadePart part = Made(DrawingOnWhite(), Layer::Face);
    const Picture& high = part.high;
    for (auto [x, y] : {std::pair{0, 0}, std::pair{239, 0}, std::pair{0, 239}, std::pair{239, 239}, std::pair{40, 40}}) {
        EXPECT_EQ(Alpha(high.At(x, y)), 0u) << x << "," << y;
    }
    // The disc fills the head's box: its middle is red and opaque, its ring black.
    EXPECT_EQ(ContentBox(high).left, compose::PlaceOf(Layer::Face).left);
    EXPECT_EQ(Alpha(high.At(125, 125)), 255u);
    EXPECT_GT((high.At(125, 125) >> 16) & 0xFF, 180u);
    EXPECT_LT(Brightest(high.At(125, 125 - 93)), 40u) << "the ring";
    // The edge is soft, and every pixel there is as dark as the ring it fades from: no white left in it.
    int soft = 0;
    for (std::uint32_t pixel : high.pixels) {
        if (Alpha(pixel) == 0 || Alpha(pixel) == 255) continue;
        ++soft;
        EXPECT_LT(Brightest(pixel), 60u) << std::hex << pixel;
    }
    EXPECT_GT(soft, 200);

    // Kept on request: the paper stays, opaque and white, in the place the picture is fitted to.
    const compose::MadePart kept = Made(DrawingOnWhite(), Layer::Face, true);
    EXPECT_EQ(kept.high.At(30, 125), kWhite);
    EXPECT_EQ(Alpha(kept.high.At(5, 5)), 0u) << "outside the place";
    EXPECT_NE(kept.fingerprint, part.fingerprint);
}

TEST(PartMakingTest, OnlyAnOpaquePictureWithAFlatBorderLosesItsBackground) {
    Picture unevenBorder = DrawingOnWhite();
    FillRect(unevenBorder, 0, 0, 60, 3, 0xFF808080u);  // grey along part of the top edge
    EXPECT_EQ(Made(unevenBorder, Layer::Face).high.At(30, 125), kWhite);

    Picture notOpaque = DrawingOnWhite();
    notOpaque.pixels[500] = 0xFEFFFFFFu;
    EXPECT_EQ(Made(notOpaque, Layer::Face).high.At(30, 125), kWhite);

    // The white inside a ring the flood cannot reach, like an eye's, is drawing and stays.
    Picture eye = Filled(100, 60, kWhite);
    FillRect(eye, 20, 10, 80, 50, kBlack);
    FillRect(eye, 30, 20, 70, 40, kWhite);
    const Picture high = Made(eye, Layer::Eyes).high;
    const compose::PartPlace place = compose::PlaceOf(Layer::Eyes);
    EXPECT_EQ(high.At((place.left + place.right) / 2, (place.top + place.bottom) / 2), kWhite);
}

TEST(PartMakingTest, ASquarePictureIsTheWholeCanvas) {
    Picture square = Filled(100, 100, 0);
    FillRect(square, 10, 10, 30, 30, kBlue);
    const Picture high = Made(square, Layer::Gesture).high;
    const Box box = ContentBox(high);
    EXPECT_NEAR(box.left, 24, 1);
    EXPECT_NEAR(box.top, 24, 1);
    EXPECT_NEAR(box.right, 72, 1);
    EXPECT_NEAR(box.bottom, 72, 1);
    EXPECT_EQ(high.At(48, 48), kBlue);
}

TEST(PartMakingTest, OtherShapesAreTrimmedAndFittedIntoTheirKindsPlace) {
    for (Layer layer : {Layer::Eyes, Layer::Gesture, Layer::Face}) {
        const compose::PartPlace place = compose::PlaceOf(layer);
        EXPECT_TRUE(place.left >= 0 && place.right <= 240 && place.top >= 0 && place.bottom <= 240);
        for (bool wide : {true, false}) {
            // 4 : 1 (or 1 : 3) content in a larger clear picture: the margins are trimmed away.
            Picture picture = Filled(wide ? 300 : 100, wide ? 100 : 300, 0);
            if (wide) FillRect(picture, 50, 20, 250, 70, kRed);
            else FillRect(picture, 30, 40, 60, 130, kRed);
            const Box box = ContentBox(Made(picture, layer).high);
            const std::string what = std::string(compose::LayerWord(layer)) + (wide ? " wide" : " tall");
            if (wide) {
                EXPECT_NEAR(box.left, place.left, 1) << what;
                EXPECT_NEAR(box.right, place.right, 1) << what;
                EXPECT_NEAR((box.right - box.left) / 4.0, box.bottom - box.top, 2.5) << what;
            } else {
                EXPECT_NEAR(box.top, place.top, 1) << what;
                EXPECT_NEAR(box.bottom, place.bottom, 1) << what;
                EXPECT_NEAR((box.bottom - box.top) / 3.0, box.right - box.left, 2.5) << what;
            }
            EXPECT_NEAR(box.left + box.right, place.left + place.right, 2) << what << ": centred across";
            EXPECT_NEAR(box.top + box.bottom, place.top + place.bottom, 2) << what << ": centred down";
        }
    }
}

TEST(PartMakingTest, NothingToSeeIsRefused) {
    for (const Picture& picture : {Filled(50, 30, 0), Filled(50, 30, 0x00FFFFFFu), Filled(64, 64, kWhite)}) {
        const compose::PartMaking making = compose::MakePart(picture, {Layer::Eyes, 1, false});
        EXPECT_FALSE(making.part);
        EXPECT_EQ(making.reason, "图片完全透明");
    }
    // White paper alone is a part when its background is kept.
    EXPECT_EQ(Made(Filled(64, 64, kWhite), Layer::Face, true).high.At(120, 120), kWhite);

    const compose::PartMaking tiny = compose::MakePart(Filled(15, 40, kRed), {Layer::Eyes, 1, false});
    EXPECT_FALSE(tiny.part);
    EXPECT_EQ(tiny.reason, "图片太小（15 × 40 像素，每边至少 16 像素）");
}

TEST(PartMakingTest, TheSamePixelsGiveTheSamePartEverywhere) {
    const compose::MadePart first = Made(DrawingOnWhite(), Layer::Eyes);
    const compose::MadePart second = Made(DrawingOnWhite(), Layer::Eyes);
    EXPECT_EQ(first.fingerprint, second.fingerprint);
    EXPECT_EQ(compose::PartDrawings(first, "a").high, compose::PartDrawings(second, "b").high);
    EXPECT_EQ(compose::PartDrawings(first, "a").standard, compose::PartDrawings(second, "b").standard);
    // Users' codes are made of this number: a change of the making or its resampler changes them all.
    EXPECT_EQ(first.fingerprint, 0xDECC6Eu) << std::hex << first.fingerprint;

    Picture changed = first.high;
    changed.pixels[120 * 240 + 120] ^= 1;
    EXPECT_NE(compose::PartFingerprint(changed), first.fingerprint);
    EXPECT_EQ(compose::PartFingerprint(first.high) & ~0xFFFFFFu, 0u);
}

TEST(PartMakingTest, EachExifOrientationIsTurnedUpright) {
    // Where the stored picture's top-left and top-right pixels are seen, by the orientation's meaning.
    enum Corner { TL, TR, BL, BR };
    const Corner seen[9][2] = {{}, {TL, TR}, {TR, TL}, {BR, BL}, {BL, BR}, {TL, BL}, {TR, BR}, {BR, TR}, {BL, TL}};
    Picture stored = Filled(3, 2, 0xFF000000u);
    stored.pixels[0] = 0xFF000001u;  // top-left
    stored.pixels[2] = 0xFF000002u;  // top-right
    for (int orientation = 1; orientation <= 8; ++orientation) {
        const Picture upright = compose::Upright(stored, orientation);
        ASSERT_EQ(upright.width, orientation >= 5 ? 2 : 3);
        ASSERT_EQ(upright.height, orientation >= 5 ? 3 : 2);
        auto at = [&](Corner corner) {
            return upright.At(corner == TR || corner == BR ? upright.width - 1 : 0, corner == BL || corner == BR ? upright.height - 1 : 0);
        };
        EXPECT_EQ(at(seen[orientation][0]), 0xFF000001u) << orientation;
        EXPECT_EQ(at(seen[orientation][1]), 0xFF000002u) << orientation;
    }
    EXPECT_EQ(compose::Upright(stored, 9).pixels, stored.pixels);

    // A camera held upright stores its picture lying on its side (orientation 6): red on the left
    // of the stored picture is the top of the part.
    Picture photo = Filled(80, 40, kBlue);
    FillRect(photo, 0, 0, 40, 40, kRed);
    const Picture high = Made(photo, Layer::Face, false, 6).high;
    const compose::PartPlace place = compose::PlaceOf(Layer::Face);
    EXPECT_EQ(high.At(125, place.top + 10), kRed);
    EXPECT_EQ(high.At(125, place.bottom - 10), kBlue);
}

TEST(PartMakingTest, LargePicturesAreReducedByWholeBoxes) {
    // 2050 wide needs a factor of 3: the last box holds one column. Transparent pixels lend no colour.
    Picture large = Filled(2050, 30, 0);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 2050; x += 3) large.pixels[static_cast<std::size_t>(y) * 2050 + x] = kRed;
    }
    const Picture reduced = compose::ReducedForWork(large);
    EXPECT_EQ(reduced.width, 684);
    EXPECT_EQ(reduced.height, 10);
    EXPECT_EQ(reduced.At(0, 0), 0x55D02020u);
    EXPECT_EQ(reduced.At(683, 9), kRed);  // the last box: column 2049 only
    EXPECT_EQ(compose::ReducedForWork(Filled(1024, 300, kRed)).width, 1024);

    Picture photo = Filled(3000, 2000, 0xFFE8E4DCu);  // a plain wall
    FillRect(photo, 900, 500, 2100, 1850, kBlue);
    const compose::MadePart part = Made(photo, Layer::Face);
    EXPECT_EQ(Alpha(part.high.At(22, 125)), 0u) << "the wall is gone";
    EXPECT_EQ(part.high.At(125, 125), kBlue);
}

TEST(PartMakingTest, KeptPartsAreReadBackOnlyWhenWhole) {
    const compose::MadePart part = Made(DrawingOnWhite(), Layer::Gesture);
    const compose::OwnPartDrawings drawings = compose::PartDrawings(part, "猫");
    EXPECT_EQ(drawings.name, "猫");
    const compose::PartMaking back = compose::ReadKeptPart(drawings.high, part.fingerprint);
    ASSERT_TRUE(back.part) << back.reason;
    EXPECT_EQ(back.part->high.pixels, part.high.pixels);
    EXPECT_EQ(back.part->standard.pixels, part.standard.pixels);
    EXPECT_EQ(compose::EncodePng(back.part->standard), drawings.standard);

    // An opaque part is kept as 24-bit RGB and read back the same.
    const compose::MadePart opaque = Made(Filled(50, 50, kBlue), Layer::Face, true);
    const compose::PartMaking opaqueBack = compose::ReadKeptPart(compose::PartDrawings(opaque, "蓝").high, opaque.fingerprint);
    ASSERT_TRUE(opaqueBack.part) << opaqueBack.reason;
    EXPECT_EQ(opaqueBack.part->high.pixels, opaque.high.pixels);

    Picture altered = part.high;
    altered.pixels[0] = kRed;
    const struct {
        const char* what;
        vorlin::Bytes file;
        const char* reason;
    } refused[] = {
        {"truncated", vorlin::Bytes(drawings.high.begin(), drawings.high.begin() + static_cast<std::ptrdiff_t>(drawings.high.size() / 2)),
         "已损坏"},
        {"empty", vorlin::Bytes(), "已损坏"},
        {"the 24-px drawing", drawings.standard, "已损坏"},
        {"another picture", compose::EncodePng(altered), "已被替换"},
        {"a BMP", compose::EncodeBmp(part.high), "已损坏"},
    };
    for (const auto& c : refused) {
        const compose::PartMaking read = compose::ReadKeptPart(c.file, part.fingerprint);
        EXPECT_FALSE(read.part) << c.what;
        EXPECT_EQ(read.reason, c.reason) << c.what;
    }
    EXPECT_EQ(compose::ReadKeptPart(drawings.high, part.fingerprint ^ 1).reason, "已被替换");
}

TEST(PartMakingTest, TheTemplateShowsTheThreePlaces) {
    const Picture picture = compose::PartTemplate();
    ASSERT_EQ(picture.width, 240);
    ASSERT_EQ(picture.height, 240);
    for (std::uint32_t pixel : picture.pixels) ASSERT_EQ(Alpha(pixel), 255u);
    const std::uint32_t ground = picture.At(4, 4);
    EXPECT_GT(Brightest(ground), 230u);
    // Each place's outline runs along its edges in a colour of its own.
    std::uint32_t outlines[3];
    for (Layer layer : {Layer::Eyes, Layer::Gesture, Layer::Face}) {
        const compose::PartPlace place = compose::PlaceOf(layer);
        const std::uint32_t outline = picture.At(place.left, place.bottom - 1);
        outlines[static_cast<int>(layer)] = outline;
        EXPECT_NE(outline, ground);
        EXPECT_EQ(picture.At(place.right - 1, place.bottom - 1), outline);
    }
    EXPECT_NE(outlines[0], outlines[1]);
    EXPECT_NE(outlines[1], outlines[2]);
    EXPECT_NE(outlines[0], outlines[2]);
}

}  // namespace
