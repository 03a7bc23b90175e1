// The built-in catalogue: every list item resolves to its picture, decoded by the platform.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "compose/parts/part_catalogue.h"
#include "pngcontrol/gdiplus.h"
#include "pngcontrol/module.h"

namespace {

namespace gp = pngcontrol::gdiplus;
using compose::Layer;
using compose::LookUpPart;
using compose::PartKind;

// Bit that GDI+ sets in any pixel format that carries alpha; every decoded part must have it set.
constexpr gp::PixelFormat kPixelFormatAlpha = 0x00040000;

// A decoded part: 24 x 24 alpha values read back from GDI+.
struct DecodedPart {
    // These stay zero when loading fails, so a failed decode leaves an empty part that fails the
    // size checks instead of crashing.
    UINT width = 0, height = 0;
    gp::PixelFormat format = 0;
    // One entry per pixel, row by row, holding only the top (alpha) byte of each ARGB value GDI+
    // returns.
    std::vector<int> alpha;
    // Row-major lookup with no bounds check: at width 24, (12, 12) reads entry 12 * 24 + 12 = 300.
    // Callers first assert 576 entries.
    int At(int x, int y) const { return alpha[static_cast<std::size_t>(y * static_cast<int>(width) + x)]; }
};

// With GMEM_FIXED the returned handle is also the pointer that memcpy writes to. The stream is
// created with delete-on-release, so releasing it also frees the block.
DecodedPart Decode(vorlin::ByteView png) {
    DecodedPart part;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, png.size);
    memcpy(block, png.data, png.size);
    IStream* stream = nullptr;
    // If no stream can be made, the part comes back empty.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) return part;
    gp::OwnedImage image;
    if (gp::GdipLoadImageFromStream(stream, image.put()) == gp::Ok) {
        gp::GdipGetImageWidth(image.get(), &part.width);
        gp::GdipGetImageHeight(image.get(), &part.height);
        gp::GdipGetImagePixelFormat(image.get(), &part.format);
        for (UINT y = 0; y < part.height; ++y) {
            for (UINT x = 0; x < part.width; ++x) {
                gp::ARGB colour = 0;
                gp::GdipBitmapGetPixel(image.bitmap(), static_cast<INT>(x), static_cast<INT>(y), &colour);
                part.alpha.push_back(static_cast<int>(colour >> 24));
            }
        }
    }
    // The image is dropped before the stream it was loaded from is released.
    image.reset();
    stream->Release();
    return part;
}

class CatalogueTest : public ::testing::Test {
protected:
    // Runs once, before any test in the suite: COM first for the stream calls, then the picture
    // module's set-up.
    static void SetUpTestSuite() {
        CoInitialize(nullptr);
        pngcontrol::InitializeModule();
    }
};

// The three layers that the loops below walk, in this order.
const Layer kLayers[] = {Layer::Eyes, Layer::Gesture, Layer::Face};

TEST_F(CatalogueTest, ListsAndPicturesAgreeIndexByIndex) {
    // 30 + 11 + 23 entries, and gesture 0 has no picture, which leaves the 63 images counted
    // later.
    EXPECT_EQ(compose::PartCount(Layer::Eyes), 30);
    EXPECT_EQ(compose::PartCount(Layer::Gesture), 11);
    EXPECT_EQ(compose::PartCount(Layer::Face), 23);
    for (Layer layer : kLayers) {
        EXPECT_EQ(static_cast<int>(compose::ItemTexts(layer).size()), compose::PartCount(layer));
    }
    // Gesture item 0 is the entry whose lookup reports HideLayer below.
    EXPECT_STREQ(compose::ItemTexts(Layer::Gesture)[0], "不使用");
    EXPECT_STREQ(compose::ItemTexts(Layer::Eyes)[29], "吓");
    EXPECT_STREQ(compose::ItemTexts(Layer::Face)[22], "亲亲");
}

TEST_F(CatalogueTest, IndicesOutsideTheTablesGiveNothing) {
    // For each layer, -1 and its own count, then one far past the end and INT_MIN. Each must give
    // Nothing with no bytes.
    const struct {
        Layer layer;
        int index;
    } outside[] = {{Layer::Eyes, -1}, {Layer::Eyes, 30},    {Layer::Gesture, -1}, {Layer::Gesture, 11},
                   {Layer::Face, -1}, {Layer::Face, 23},    {Layer::Face, 1000},  {Layer::Eyes, -2147483647 - 1}};
    for (const auto& c : outside) {
        const compose::PartLookup part = LookUpPart(c.layer, c.index);
        EXPECT_EQ(part.kind, PartKind::Nothing) << c.index;
        EXPECT_TRUE(part.image.empty());
    }
    // Gesture 0 is inside the table yet has no picture: it is HideLayer, which is distinct from
    // Nothing.
    const compose::PartLookup none = LookUpPart(Layer::Gesture, 0);
    EXPECT_EQ(none.kind, PartKind::HideLayer);
    EXPECT_TRUE(none.image.empty());
}

TEST_F(CatalogueTest, EveryEntryIsItsOwn24By24PictureWithAlpha) {
    // Holds each image's bytes; if two entries were identical, the set would end up smaller than
    // the count.
    std::set<std::vector<std::uint8_t>> seen;
    int images = 0;
    for (Layer layer : kLayers) {
        for (int index = 0; index < compose::PartCount(layer); ++index) {
            const compose::PartLookup part = LookUpPart(layer, index);
            // The lookup still runs for gesture 0, but it has no picture to check.
            if (layer == Layer::Gesture && index == 0) continue;
            SCOPED_TRACE(std::to_string(static_cast<int>(layer)) + "/" + std::to_string(index));
            ASSERT_EQ(part.kind, PartKind::Image);
            // RGBA, not interlaced, no colour-management chunk that would shift the pixels.
            ASSERT_GT(part.image.size, 33u);
            EXPECT_EQ(part.image.data[25], 6);
            EXPECT_EQ(part.image.data[28], 0);
            const std::string bytes(reinterpret_cast<const char*>(part.image.data), part.image.size);
            // Searches every byte, so these four letters appearing anywhere in the file fail the
            // check.
            for (const char* chunk : {"gAMA", "sRGB", "iCCP"}) EXPECT_EQ(bytes.find(chunk), std::string::npos) << chunk;
            const DecodedPart decoded = Decode(part.image);
            EXPECT_EQ(decoded.width, 24u);
            EXPECT_EQ(decoded.height, 24u);
            EXPECT_NE(decoded.format & kPixelFormatAlpha, 0);
            seen.emplace(part.image.begin(), part.image.end());
            ++images;
        }
    }
    // 30 eyes + 10 gestures + 23 faces.
    EXPECT_EQ(images, 63);
    EXPECT_EQ(seen.size(), 63u);  // no two entries share their bytes
}

TEST_F(CatalogueTest, LayersKeepToTheirPlaces) {
    for (int index = 0; index < compose::PartCount(Layer::Face); ++index) {
        SCOPED_TRACE("face " + std::to_string(index));
        const DecodedPart face = Decode(LookUpPart(Layer::Face, index).image);
        // 24 * 24; any other count means the decode failed, and At would read out of range.
        ASSERT_EQ(face.alpha.size(), 576u);
        // The centre and four points 8 px from it along the axes must be opaque.
        for (auto [x, y] : {std::pair{12, 12}, std::pair{12, 4}, std::pair{4, 12}, std::pair{20, 12}, std::pair{12, 20}}) {
            EXPECT_EQ(face.At(x, y), 255) << x << "," << y;
        }
        // The corners and (1, 1) must be clear, so a face never fills the canvas to its edge.
        for (auto [x, y] : {std::pair{0, 0}, std::pair{23, 0}, std::pair{0, 23}, std::pair{23, 23}, std::pair{1, 1}}) {
            EXPECT_EQ(face.At(x, y), 0) << x << "," << y;
        }
    }
    for (int index = 0; index < compose::PartCount(Layer::Eyes); ++index) {
        SCOPED_TRACE("eyes " + std::to_string(index));
        const DecodedPart eyes = Decode(LookUpPart(Layer::Eyes, index).image);
        ASSERT_EQ(eyes.alpha.size(), 576u);
        int drawn = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                // Rows 20 to 23 must be empty for every eyes part.
                if (y >= 20) {
                    EXPECT_EQ(eyes.At(x, y), 0) << x << "," << y;
                }
                drawn += eyes.At(x, y) > 0;
            }
        }
        // Between 9 and 287 visible pixels.
        EXPECT_GT(drawn, 8);
        EXPECT_LT(drawn, 576 / 2);  // only eyes and props, never a whole face
    }
    // Starts at 1 because gesture 0 has no image.
    for (int index = 1; index < compose::PartCount(Layer::Gesture); ++index) {
        SCOPED_TRACE("gesture " + std::to_string(index));
        const DecodedPart hands = Decode(LookUpPart(Layer::Gesture, index).image);
        ASSERT_EQ(hands.alpha.size(), 576u);
        int lowerHalf = 0;
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                // Only the question mark of "疑问" reaches into the top right.
                const bool questionMark = index == 3 && x >= 14;
                // The top seven rows must be clear, except columns 14 to 23 of gesture 3.
                if (y < 7 && !questionMark) {
                    EXPECT_EQ(hands.At(x, y), 0) << x << "," << y;
                }
                // More than 10 pixels must be visible in rows 12 to 23.
                if (y >= 12) lowerHalf += hands.At(x, y) > 0;
            }
        }
        EXPECT_GT(lowerHalf, 10);
    }
}

TEST_F(CatalogueTest, SameTextInTwoListsMeansTwoPictures) {
    const compose::PartLookup eyes = LookUpPart(Layer::Eyes, 0);
    const compose::PartLookup face = LookUpPart(Layer::Face, 0);
    ASSERT_STREQ(compose::ItemTexts(Layer::Eyes)[0], compose::ItemTexts(Layer::Face)[0]);
    // Both the pointers and the contents must differ, so the picture depends on the layer as well
    // as the text.
    EXPECT_NE(eyes.image.data, face.image.data);
    EXPECT_FALSE(eyes.image.size == face.image.size && memcmp(eyes.image.data, face.image.data, eyes.image.size) == 0);
}

}  // namespace
