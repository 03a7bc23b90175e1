// A caption drawn: its letters in their colour inside a stroke of the style's other colour, an
// eighth of the letter size thick all round, round at the corners, anti-aliased; laid over a
// picture with the "over" rule; kept in a cache that never mixes up sources.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "compose/captions/caption_drawing.h"
#include "compose/captions/caption_layout.h"
#include "compose/captions/drawn_captions.h"
#include "tests/support/synthetic_glyphs.h"

namespace {

using compose::CaptionLayer;
using compose::CaptionStyle;
using testing_support::InstalledGlyphs;
using testing_support::SyntheticGlyphs;

const CaptionStyle kStyles[] = {CaptionStyle::DarkOnWhite, CaptionStyle::WhiteOnDark, CaptionStyle::RedOnWhite};

// The layer's pixel at a place of the square: transparent outside its rows.
std::uint32_t At(const CaptionLayer& layer, int x, int y) {
    if (y < layer.top || y >= layer.top + layer.band.height || x < 0 || x >= layer.size) return 0;
    return layer.band.At(x, y - layer.top);
}

TEST(CaptionDrawingTest, EachStyleDrawsItsLettersInsideARoundStrokeAnEighthOfTheirSize) {
    SyntheticGlyphs glyphs;
    compose::CaptionLayout layout;
    ASSERT_TRUE(compose::LayOutCaption("好的", 240, glyphs, layout));
    ASSERT_EQ(layout.letterSize, 48);
    const int reach = compose::StrokeReach(48);  // 6
    for (CaptionStyle style : kStyles) {
        SCOPED_TRACE(compose::CaptionStyleName(style));
        const compose::CaptionColours colours = compose::ColoursOf(style);
        CaptionLayer layer;
        ASSERT_TRUE(compose::DrawCaption("好的", 240, style, glyphs, layer));
        EXPECT_EQ(layer.top, layout.top);
        EXPECT_EQ(layer.top + layer.band.height, layout.bottom);
        EXPECT_EQ(layer.letterSize, 48);
        EXPECT_EQ(layer.lines, 1);

        int letterPixels = 0, strokePixels = 0, rimPixels = 0;
        for (std::uint32_t pixel : layer.band.pixels) {
            letterPixels += pixel == colours.letters;
            strokePixels += pixel == colours.stroke;
            rimPixels += (pixel >> 24) > 0 && (pixel >> 24) < 255;
        }
        EXPECT_GT(letterPixels, 500);
        EXPECT_GT(strokePixels, 500);
        EXPECT_GT(rimPixels, 100) << "the stroke's rim is not anti-aliased";

        for (const compose::PlacedLetter& letter : layout.letters) {
            for (int y = 0; y < letter.mask.height; ++y) {
                for (int x = 0; x < letter.mask.width; ++x) {
                    if (letter.mask.coverage[static_cast<std::size_t>(y) * letter.mask.width + x] != 255) continue;
                    ASSERT_EQ(At(layer, letter.x + x, letter.y + y), colours.letters) << "letter pixel " << x << "," << y;
                }
            }
        }

        // Out from the middle of the first letter's left side: the stroke's colour, then its rim,
        // then nothing.
        const compose::PlacedLetter& first = layout.letters[0];
        const int left = first.x, middle = first.y + first.mask.height / 2;
        for (int k = 1; k < reach; ++k) EXPECT_EQ(At(layer, left - k, middle), colours.stroke) << k << " pixels out";
        EXPECT_EQ(At(layer, left - reach - 1, middle), 0u);
        // Off the letter's top-left corner: straight out the stroke is whole, diagonally as far
        // out it has ended, as a disc's sweep does (a square one would still cover it).
        const int top = first.y, out = reach - 1;
        EXPECT_EQ(At(layer, left - out, top), colours.stroke);
        EXPECT_EQ(At(layer, left, top - out), colours.stroke);
        EXPECT_EQ(At(layer, left - out, top - out), 0u);
        EXPECT_GT(At(layer, left - out / 2, top - out / 2) >> 24, 0u);
    }
}

TEST(CaptionDrawingTest, TheCaptionCoversItsLayoutsBoxOnlyAndAllOfIt) {
    SyntheticGlyphs glyphs;
    for (int size : {96, 240}) {
        for (const char* text : {"OK", "好好学习天天向上今天也要开开心心"}) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(size));
            compose::CaptionLayout layout;
            ASSERT_TRUE(compose::LayOutCaption(text, size, glyphs, layout));
            CaptionLayer layer;
            ASSERT_TRUE(compose::DrawCaption(text, size, CaptionStyle::DarkOnWhite, glyphs, layer));
            int left = size, right = 0, top = size, bottom = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    if ((At(layer, x, y) >> 24) == 0) continue;
                    left = std::min(left, x);
                    right = std::max(right, x + 1);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y + 1);
                }
            }
            // The stroke's rim stops short of its full reach where a letter's edge pixel is faint.
            EXPECT_TRUE(left >= layout.left && left <= layout.left + 1) << left;
            EXPECT_TRUE(right <= layout.right && right >= layout.right - 1) << right;
            EXPECT_TRUE(top >= layout.top && top <= layout.top + 1) << top;
            EXPECT_TRUE(bottom <= layout.bottom && bottom >= layout.bottom - 1) << bottom;
        }
    }
}

TEST(CaptionDrawingTest, ALayerLiesOverThePictureByTheOverRule) {
    CaptionLayer layer;
    layer.size = 2;
    layer.top = 1;
    layer.band.width = 2;
    layer.band.height = 1;
    layer.band.pixels = {0x80FFFFFFu, 0xFF102030u};
    compose::Picture picture;
    picture.width = picture.height = 2;
    picture.pixels = {0xFF00FF00u, 0x40FF0000u, 0xFF0000FFu, 0x40FF0000u};
    compose::LayCaption(layer, picture);
    EXPECT_EQ(picture.pixels[0], 0xFF00FF00u);  // above the layer
    EXPECT_EQ(picture.pixels[1], 0x40FF0000u);
    // Half-opaque white over opaque blue: half way between them.
    EXPECT_EQ(picture.pixels[2], 0xFF8080FFu);
    EXPECT_EQ(picture.pixels[3], 0xFF102030u);  // opaque over anything
    // Over a faint pixel: alpha a + b(1 − a), colour weighted by what each shows.
    picture.pixels[3] = 0x40FF0000u;
    layer.band.pixels[1] = 0x80000000u;
    compose::LayCaption(layer, picture);
    const double alpha = 0x80 / 255.0 + (0x40 / 255.0) * (1 - 0x80 / 255.0);
    const double red = 255 * (0x40 / 255.0) * (1 - 0x80 / 255.0) / alpha;
    EXPECT_EQ(picture.pixels[3] >> 24, static_cast<std::uint32_t>(std::lround(alpha * 255)));
    EXPECT_EQ((picture.pixels[3] >> 16) & 0xFF, static_cast<std::uint32_t>(std::lround(red)));
    EXPECT_EQ(picture.pixels[3] & 0xFFFF, 0u);
}

TEST(CaptionDrawingTest, TheCacheGivesWhatDrawingGivesAndDrawsItOnce) {
    SyntheticGlyphs glyphs;
    InstalledGlyphs installed(&glyphs);
    for (int size : {120, 240}) {
        for (CaptionStyle style : kStyles) {
            SCOPED_TRACE(std::to_string(size) + " " + compose::CaptionStyleName(style));
            CaptionLayer drawn;
            ASSERT_TRUE(compose::DrawCaption("收到收到", size, style, glyphs, drawn));
            const std::shared_ptr<const CaptionLayer> cached = compose::DrawnCaption("收到收到", size, style);
            ASSERT_NE(cached, nullptr);
            EXPECT_EQ(cached->top, drawn.top);
            EXPECT_TRUE(cached->band.pixels == drawn.band.pixels);
            const long long asked = glyphs.GlyphsAsked();
            EXPECT_EQ(compose::DrawnCaption("收到收到", size, style), cached);
            EXPECT_EQ(glyphs.GlyphsAsked(), asked) << "drawn again";
        }
    }
}

TEST(CaptionDrawingTest, WhatOneSourceDrewIsNeverTakenForAnothers) {
    SyntheticGlyphs glyphs;
    SyntheticGlyphs lacking({"到"});
    SyntheticGlyphs withoutFont({}, true);
    {
        InstalledGlyphs installed(&glyphs);
        EXPECT_NE(compose::DrawnCaption("收到", 240, CaptionStyle::DarkOnWhite), nullptr);
    }
    for (compose::GlyphSource* source : {static_cast<compose::GlyphSource*>(&lacking), static_cast<compose::GlyphSource*>(&withoutFont),
                                         static_cast<compose::GlyphSource*>(nullptr)}) {
        InstalledGlyphs installed(source);
        EXPECT_EQ(compose::DrawnCaption("收到", 240, CaptionStyle::DarkOnWhite), nullptr);
    }
    // The same source installed again draws again, the same.
    InstalledGlyphs installed(&glyphs);
    const long long asked = glyphs.GlyphsAsked();
    const std::shared_ptr<const CaptionLayer> again = compose::DrawnCaption("收到", 240, CaptionStyle::DarkOnWhite);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(glyphs.GlyphsAsked(), asked);
    CaptionLayer drawn;
    ASSERT_TRUE(compose::DrawCaption("收到", 240, CaptionStyle::DarkOnWhite, glyphs, drawn));
    EXPECT_TRUE(again->band.pixels == drawn.band.pixels);
}

}  // namespace
