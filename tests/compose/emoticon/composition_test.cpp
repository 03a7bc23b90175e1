// Composition: the engine's emoticon equals the catalogue's layers blended independently.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "compose/emoticon/composition.h"
#include "compose/emoticon/emoticon_file.h"
#include "compose/parts/part_catalogue.h"
#include "compose/codecs/png_decoder.h"
#include "tests/support/platform_pictures.h"

namespace {

using compose::Layer;
using compose::Picture;
using compose::Recipe;

// A picture file as GDI+ reads it: the witness that shares no code with the engine.
Picture PlatformPicture(vorlin::ByteView file) {
    return testing_support::DecodeWithPlatform(file.data, file.size);
}

// Straight-alpha colour in 0–1 floating point, for a reference blend that shares no code with the engine.
struct Colour {
    double r = 0, g = 0, b = 0, a = 0;
};

Colour ColourOf(std::uint32_t pixel) {
    return {((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0, (pixel >> 24) / 255.0};
}

// The "over" rule on straight colours.
Colour Over(const Colour& top, const Colour& bottom) {
    Colour out;
    out.a = top.a + bottom.a * (1 - top.a);
    if (out.a <= 0) return Colour{};
    auto channel = [&](double t, double b) { return (t * top.a + b * bottom.a * (1 - top.a)) / out.a; };
    out.r = channel(top.r, bottom.r);
    out.g = channel(top.g, bottom.g);
    out.b = channel(top.b, bottom.b);
    return out;
}

// The catalogue's 24-px PNGs of the recipe, decoded by GDI+ and blended face, gesture, eyes.
std::vector<Colour> ReferenceBlend(const Recipe& recipe) {
    std::vector<Colour> canvas(24 * 24);
    const struct {
        Layer layer;
        int index;
    } layers[] = {{Layer::Face, recipe.face}, {Layer::Gesture, recipe.gesture}, {Layer::Eyes, recipe.eyes}};
    for (const auto& entry : layers) {
        const compose::PartLookup part = compose::LookUpPart(entry.layer, entry.index);
        if (part.kind == compose::PartKind::HideLayer) continue;
        const Picture decoded = PlatformPicture(part.image);
        EXPECT_EQ(decoded.width, 24);
        if (decoded.width != 24 || decoded.height != 24) return {};
        for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] = Over(ColourOf(decoded.pixels[i]), canvas[i]);
    }
    return canvas;
}

int Byte(double unit) {
    return static_cast<int>(std::lround(unit * 255));
}

// Limits for the large pictures reduced to 24 px against the 24-px composition. The large parts are
// the same drawings made at ten times the size, not enlargements, so edges differ a little.
// Measured over the recipes below: mean at most 2.17, largest 64.1, at most 3.56 % of values more
// than 16 apart, the same at every size; the limits sit just above.
constexpr double kMeanTolerance = 2.5;
constexpr double kLargestTolerance = 70;
constexpr double kShareTolerance = 0.04;
// The resampler alone: other sizes reduced to 24 px against the 240-px picture reduced the same way.
// Measured: worst mean 0.19 and largest 3.6 (at 512, the cubic's overshoot at hard edges), 0.06 and
// 0.5 at 48.
constexpr double kResampledMeanTolerance = 0.25;
constexpr double kResampledLargestTolerance = 4.5;

class CompositionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::StartPlatformDecoding(); }
};

// Every gesture, "不使用" included, with the first and last eyes and faces and some between.
const Recipe kRecipes[] = {
    {0, 0, 0},   {29, 0, 22}, {0, 1, 22},  {29, 2, 0},  {7, 3, 12},  {13, 4, 5},
    {21, 5, 17}, {3, 6, 9},   {18, 7, 1},  {26, 8, 14}, {9, 9, 20},  {29, 10, 22},
    {0, 10, 0},  {15, 3, 22}, {29, 1, 11},
};

// First in the suite, so that the parts are decoded while several threads ask for them at once.
TEST_F(CompositionTest, ThreadsComposingAtOnceGetTheSamePictures) {
    const int sizes[] = {24, 240, 100};
    constexpr int kThreads = 4;
    std::vector<std::vector<Picture>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&results, &sizes, t] {
            for (const Recipe& recipe : kRecipes) {
                for (int size : sizes) results[static_cast<std::size_t>(t)].push_back(compose::ComposeRecipe(recipe, size));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::size_t at = 0;
    for (const Recipe& recipe : kRecipes) {
        for (int size : sizes) {
            const Picture alone = compose::ComposeRecipe(recipe, size);
            ASSERT_EQ(alone.width, size);
            for (int t = 0; t < kThreads; ++t) {
                const Picture& picture = results[static_cast<std::size_t>(t)][at];
                EXPECT_EQ(picture.width, size);
                EXPECT_TRUE(picture.pixels == alone.pixels) << compose::RecipeCode(recipe) << " at " << size << ", thread " << t;
            }
            ++at;
        }
    }
}

// An export or the zoom window starts threads that compose and end. Their working memory must
// outlive them safely: memory freed wrongly at a thread's end crashed the program now and then,
// so many short threads are run here, each through every stage a file passes (motion frames,
// outline, resampling, both compressions).
TEST_F(CompositionTest, ManyShortThreadsComposeAndEndCleanly) {
    constexpr int kRounds = 400;
    constexpr int kThreads = 4;
    const Recipe recipe{7, 3, 12, 4};
    const vorlin::Bytes gif = compose::EncodeEmoticon(recipe, {24, true}, compose::ImageFormat::Gif);
    const vorlin::Bytes png = compose::EncodeEmoticon(recipe, {24, true}, compose::ImageFormat::Png);
    ASSERT_FALSE(gif.empty());
    ASSERT_FALSE(png.empty());
    int differing = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<vorlin::Bytes> files(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&files, &recipe, t] {
                const compose::ImageFormat format = t % 2 == 0 ? compose::ImageFormat::Gif : compose::ImageFormat::Png;
                files[static_cast<std::size_t>(t)] = compose::EncodeEmoticon(recipe, {24, true}, format);
            });
        }
        for (std::thread& thread : threads) thread.join();
        for (int t = 0; t < kThreads; ++t) differing += files[static_cast<std::size_t>(t)] != (t % 2 == 0 ? gif : png);
    }
    EXPECT_EQ(differing, 0) << "files made on short threads differ from the same files made here";
}

TEST_F(CompositionTest, TwentyFourPixelsEqualTheCataloguePartsBlended) {
    for (const Recipe& recipe : kRecipes) {
        const std::string code = compose::RecipeCode(recipe);
        SCOPED_TRACE(code);
        const Picture picture = compose::ComposeRecipe(recipe, 24);
        ASSERT_EQ(picture.width, 24);
        ASSERT_EQ(picture.height, 24);
        ASSERT_EQ(picture.pixels.size(), 576u);
        const std::vector<Colour> expected = ReferenceBlend(recipe);
        ASSERT_EQ(expected.size(), 576u);
        int opaque = 0, differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const std::uint32_t got = picture.pixels[i];
            const int alpha = Byte(expected[i].a);
            opaque += alpha == 255;
            if (alpha == 0) {
                EXPECT_EQ(got, 0u) << "pixel " << i;  // fully transparent carries no colour
                continue;
            }
            const int channels[4][2] = {{static_cast<int>(got >> 24), alpha},
                                        {static_cast<int>((got >> 16) & 0xFF), Byte(expected[i].r)},
                                        {static_cast<int>((got >> 8) & 0xFF), Byte(expected[i].g)},
                                        {static_cast<int>(got & 0xFF), Byte(expected[i].b)}};
            for (const auto& channel : channels) {
                EXPECT_NEAR(channel[0], channel[1], 1) << "pixel " << i;
                differing += channel[0] != channel[1];
            }
        }
        EXPECT_GT(opaque, 300);  // the face disc is there
        EXPECT_LT(differing, 20);  // ±1 is rounding, not a habit
    }
}

TEST_F(CompositionTest, LayersLieInTheirOrder) {
    // Where the eyes are opaque they hide the face; the gesture lies between.
    const Picture withHands = compose::ComposeRecipe({4, 9, 0}, 24);
    const Picture withoutHands = compose::ComposeRecipe({4, 0, 0}, 24);
    const Picture faceOnly = PlatformPicture(compose::LookUpPart(Layer::Face, 0).image);
    const Picture eyes = PlatformPicture(compose::LookUpPart(Layer::Eyes, 4).image);
    const Picture hands = PlatformPicture(compose::LookUpPart(Layer::Gesture, 9).image);
    ASSERT_EQ(faceOnly.pixels.size(), 576u);
    ASSERT_EQ(eyes.pixels.size(), 576u);
    ASSERT_EQ(hands.pixels.size(), 576u);
    int eyesOnTop = 0, handsOverFace = 0, noHandsNoChange = 0;
    for (std::size_t i = 0; i < 576; ++i) {
        if ((eyes.pixels[i] >> 24) == 255) {
            EXPECT_EQ(withHands.pixels[i], eyes.pixels[i]) << i;
            ++eyesOnTop;
        } else if ((eyes.pixels[i] >> 24) == 0 && (hands.pixels[i] >> 24) == 255) {
            EXPECT_EQ(withHands.pixels[i], hands.pixels[i]) << i;
            ++handsOverFace;
        } else if ((eyes.pixels[i] >> 24) == 0 && (hands.pixels[i] >> 24) == 0) {
            EXPECT_EQ(withHands.pixels[i], withoutHands.pixels[i]) << i;
            if ((faceOnly.pixels[i] >> 24) == 255) {
                EXPECT_EQ(withoutHands.pixels[i], faceOnly.pixels[i]) << i;
            }
            ++noHandsNoChange;
        }
    }
    EXPECT_GT(eyesOnTop, 10);
    EXPECT_GT(handsOverFace, 10);
    EXPECT_GT(noHandsNoChange, 200);
}

// The picture reduced to 24 × 24 by averaging premultiplied colour over the area each small pixel
// covers (whole source pixels for 48, 120 and 240; weighted by overlap for 512).
std::vector<Colour> BoxFilteredTo24(const Picture& picture) {
    const int side = picture.width;
    const double scale = side / 24.0;
    std::vector<Colour> out(24 * 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            Colour sum;  // premultiplied while summing
            for (int sy = static_cast<int>(y * scale); sy < std::min(side, static_cast<int>(std::ceil((y + 1) * scale))); ++sy) {
                const double wy = std::min((y + 1) * scale, sy + 1.0) - std::max(y * scale, static_cast<double>(sy));
                for (int sx = static_cast<int>(x * scale); sx < std::min(side, static_cast<int>(std::ceil((x + 1) * scale))); ++sx) {
                    const double wx = std::min((x + 1) * scale, sx + 1.0) - std::max(x * scale, static_cast<double>(sx));
                    const Colour c = ColourOf(picture.At(sx, sy));
                    const double w = wx * wy / (scale * scale);
                    sum.r += w * c.r * c.a;
                    sum.g += w * c.g * c.a;
                    sum.b += w * c.b * c.a;
                    sum.a += w * c.a;
                }
            }
            out[static_cast<std::size_t>(y * 24 + x)] = sum;
        }
    }
    return out;
}

// How far two 24-px pictures are apart: per channel of premultiplied colour, in 0–255 units.
struct Difference {
    double mean = 0;
    double largest = 0;
    double share = 0;  // of channel values more than kFarApart apart
};

constexpr double kFarApart = 16;

// The 24-px picture's colours, premultiplied as BoxFilteredTo24 gives them.
std::vector<Colour> Premultiplied(const Picture& small) {
    std::vector<Colour> colours;
    colours.reserve(small.pixels.size());
    for (const std::uint32_t pixel : small.pixels) {
        const Colour c = ColourOf(pixel);
        colours.push_back(Colour{c.r * c.a, c.g * c.a, c.b * c.a, c.a});
    }
    return colours;
}

Difference Compare(const std::vector<Colour>& reduced, const std::vector<Colour>& other) {
    Difference d;
    for (std::size_t i = 0; i < reduced.size(); ++i) {
        const double channels[4][2] = {{reduced[i].a, other[i].a}, {reduced[i].r, other[i].r}, {reduced[i].g, other[i].g}, {reduced[i].b, other[i].b}};
        for (const auto& c : channels) {
            const double difference = std::fabs(c[0] - c[1]) * 255;
            d.mean += difference;
            d.largest = std::max(d.largest, difference);
            d.share += difference > kFarApart;
        }
    }
    d.mean /= static_cast<double>(reduced.size() * 4);
    d.share /= static_cast<double>(reduced.size() * 4);
    return d;
}

// The worst figures over all recipes at one size.
struct Figures {
    double sumOfMeans = 0, worstMean = 0, worstLargest = 0, worstShare = 0;
    double resampledMean = 0, resampledLargest = 0;
    int pictures = 0;
};

TEST_F(CompositionTest, LargePicturesAreTheSameEmoticonDrawnLarger) {
    for (int size : {48, 120, 240, 512}) {
        Figures figures;
        for (const Recipe& recipe : kRecipes) {
            SCOPED_TRACE(compose::RecipeCode(recipe) + " at " + std::to_string(size));
            const Picture large = compose::ComposeRecipe(recipe, size);
            ASSERT_EQ(large.width, size);
            ASSERT_EQ(large.height, size);
            ASSERT_EQ(large.pixels.size(), static_cast<std::size_t>(size) * size);
            const int last = size - 1, centre = size / 2;
            for (auto [x, y] : {std::pair{0, 0}, std::pair{last, 0}, std::pair{0, last}, std::pair{last, last}}) {
                EXPECT_EQ(large.At(x, y), 0u) << x << "," << y;  // transparent, no stray colour
            }
            EXPECT_EQ(large.At(centre, centre) >> 24, 255u);

            const std::vector<Colour> reduced = BoxFilteredTo24(large);
            const Difference d = Compare(reduced, Premultiplied(compose::ComposeRecipe(recipe, 24)));
            EXPECT_LT(d.mean, kMeanTolerance);
            EXPECT_LT(d.largest, kLargestTolerance);
            EXPECT_LT(d.share, kShareTolerance);
            const Difference resampled = Compare(reduced, BoxFilteredTo24(compose::ComposeRecipe(recipe, 240)));
            EXPECT_LT(resampled.mean, kResampledMeanTolerance);
            EXPECT_LT(resampled.largest, kResampledLargestTolerance);

            figures.sumOfMeans += d.mean;
            figures.worstMean = std::max(figures.worstMean, d.mean);
            figures.worstLargest = std::max(figures.worstLargest, d.largest);
            figures.worstShare = std::max(figures.worstShare, d.share);
            figures.resampledMean = std::max(figures.resampledMean, resampled.mean);
            figures.resampledLargest = std::max(figures.resampledLargest, resampled.largest);
            ++figures.pictures;
        }
        std::printf("%d px reduced to 24 px against the 24-px composition (premultiplied, 0-255): mean %.2f, "
                    "worst mean %.2f, worst value %.1f, worst share over %g %.2f%%; against 240 px reduced: "
                    "worst mean %.3f, worst value %.2f\n",
                    size, figures.sumOfMeans / figures.pictures, figures.worstMean, figures.worstLargest, kFarApart,
                    100 * figures.worstShare, figures.resampledMean, figures.resampledLargest);
    }
}

// Where the picture's coverage is centred across, as a share of its width.
double CentreOfCoverage(const Picture& picture) {
    double weight = 0, moment = 0;
    for (int x = 0; x < picture.width; ++x) {
        double column = 0;
        for (int y = 0; y < picture.height; ++y) column += (picture.At(x, y) >> 24) / 255.0;
        weight += column;
        moment += column * (x + 0.5);
    }
    return moment / weight / picture.width;
}

TEST_F(CompositionTest, ResizingKeepsPixelCentresInPlace) {
    // A resampler that shifts by half a pixel moves the emoticon sideways: its centre of coverage
    // must stay where the 240-px picture has it, to a quarter of an output pixel.
    const Recipe recipe{10, 0, 10};
    const double expected = CentreOfCoverage(compose::ComposeRecipe(recipe, 240));
    for (int size : {16, 24, 48, 100, 239, 241, 333, 512}) {
        const Picture picture = compose::ComposeRecipe(recipe, size);
        ASSERT_EQ(picture.width, size);
        EXPECT_NEAR(CentreOfCoverage(picture), expected, 0.25 / size) << size;
    }
}

TEST_F(CompositionTest, OurPngReaderAgreesWithThePlatformOnEveryPart) {
    int parts = 0;
    for (compose::PartResolution resolution : {compose::PartResolution::Standard, compose::PartResolution::High}) {
        for (Layer layer : {Layer::Eyes, Layer::Gesture, Layer::Face}) {
            for (int index = 0; index < compose::PartCount(layer); ++index) {
                const vorlin::ByteView png = compose::PartImage(layer, index, resolution);
                if (png.empty()) continue;
                SCOPED_TRACE(std::to_string(static_cast<int>(layer)) + "/" + std::to_string(index));
                const std::optional<Picture> ours = compose::DecodePng(png);
                const Picture platform = PlatformPicture(png);
                ASSERT_TRUE(ours);
                ASSERT_EQ(ours->width, platform.width);
                ASSERT_EQ(ours->pixels.size(), platform.pixels.size());
                for (std::size_t i = 0; i < platform.pixels.size(); ++i) {
                    ASSERT_EQ(ours->pixels[i] >> 24, platform.pixels[i] >> 24) << "alpha of pixel " << i;
                    if ((platform.pixels[i] >> 24) != 0) {
                        ASSERT_EQ(ours->pixels[i], platform.pixels[i]) << "pixel " << i;
                    }
                }
                ++parts;
            }
        }
    }
    EXPECT_EQ(parts, 126);
}

TEST_F(CompositionTest, InvalidRecipeOrSizeGivesNothing) {
    const struct {
        Recipe recipe;
        int size;
    } cases[] = {{{30, 0, 0}, 24}, {{0, 11, 0}, 24}, {{0, 0, 23}, 24}, {{-1, 0, 0}, 24},
                 {{0, 0, 0}, 15},  {{0, 0, 0}, 513}, {{0, 0, 0}, 0},   {{0, 0, 0}, -24}};
    for (const auto& c : cases) {
        const Picture picture = compose::ComposeRecipe(c.recipe, c.size);
        EXPECT_TRUE(picture.empty()) << compose::RecipeCode(c.recipe) << " " << c.size;
        EXPECT_TRUE(picture.pixels.empty());
    }
    EXPECT_TRUE(compose::IsValidOutputSize(16));
    EXPECT_TRUE(compose::IsValidOutputSize(512));
}

}  // namespace
