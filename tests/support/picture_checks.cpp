/*
 * gtest assertion helpers that compare pictures pixel by pixel and build a failure message. The
 * message gives the number of differing pixels, then coordinates with seen and wanted hex values
 * for at most the first five in row order. SamePicture compares 0xRRGGBB Pixels with a per-channel
 * tolerance, and SameArgb compares compose::Picture values for exact 32-bit equality. OverColour
 * and ColoursOf turn an ARGB picture into Pixels so that it can go through SamePicture.
 */
#include "tests/support/picture_checks.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace testing_support {
namespace {

constexpr int kShownDifferences = 5;

// Upper-case hex padded with zeros to `digits` places: Hex(0xFF, 6) gives "0000FF".
std::string Hex(std::uint32_t value, int digits) {
    char text[16];
    std::snprintf(text, sizeof(text), "%0*X", digits, static_cast<unsigned>(value));
    return text;
}

// Shifts of 16, 8 and 0 pick red, green and blue out of a 0x..RRGGBB value, and 24 picks alpha.
int Channel(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

::testing::AssertionResult SizeDiffers(int width, int height, int expectedWidth, int expectedHeight) {
    return ::testing::AssertionFailure() << "size " << width << "x" << height << ", expected " << expectedWidth << "x"
                                         << expectedHeight;
}

}  // namespace

::testing::AssertionResult SamePicture(const Pixels& actual, const Pixels& expected, int tolerance) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return SizeDiffers(actual.width, actual.height, expected.width, expected.height);
    }
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const unsigned seen = actual.At(x, y);
            const unsigned wanted = expected.At(x, y);
            bool close = true;
            // Alpha is not compared, and every colour channel must be within tolerance. A
            // tolerance of 0 needs equal colours, while 255 accepts any pair.
            for (int shift : {16, 8, 0}) {
                if (std::abs(Channel(seen, shift) - Channel(wanted, shift)) > tolerance) close = false;
            }
            if (close) continue;
            // differing keeps counting past the shown five, so the message carries the true total.
            if (differing++ < kShownDifferences) {
                first << " (" << x << "," << y << ") " << Hex(seen & 0xFFFFFFu, 6) << " not " << Hex(wanted & 0xFFFFFFu, 6) << ";";
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ by more than " << tolerance << ":"
                                         << first.str();
}

::testing::AssertionResult SameArgb(const compose::Picture& actual, const compose::Picture& expected) {
    // The vector sizes are compared as well, so pictures whose stated size matches but whose
    // storage does not fail here, before At is ever used.
    if (actual.width != expected.width || actual.height != expected.height || actual.pixels.size() != expected.pixels.size()) {
        return SizeDiffers(actual.width, actual.height, expected.width, expected.height);
    }
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            if (differing++ < kShownDifferences) {
                first << " (" << x << "," << y << ") " << Hex(actual.At(x, y), 8) << " not " << Hex(expected.At(x, y), 8) << ";";
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " of " << actual.pixels.size() << " pixels differ:" << first.str();
}

std::uint32_t OverColour(std::uint32_t argb, unsigned colour) {
    const int alpha = static_cast<int>(argb >> 24);
    std::uint32_t rgb = 0;
    for (int shift : {16, 8, 0}) {
        // Adding 127 before dividing by 255 rounds to nearest. Red 255 at alpha 128 over black
        // gives (255*128 + 0 + 127) / 255 = 128.
        const int channel = (Channel(argb, shift) * alpha + Channel(colour, shift) * (255 - alpha) + 127) / 255;
        rgb |= static_cast<std::uint32_t>(channel) << shift;
    }
    return rgb;
}

Pixels OverColour(const compose::Picture& picture, unsigned colour) {
    Pixels over;
    over.width = picture.width;
    over.height = picture.height;
    // One entry per pixel, in the same row-major order as picture.pixels.
    for (std::uint32_t argb : picture.pixels) over.rgb.push_back(OverColour(argb, colour));
    return over;
}

Pixels ColoursOf(const compose::Picture& picture) {
    Pixels colours;
    colours.width = picture.width;
    colours.height = picture.height;
    for (std::uint32_t argb : picture.pixels) colours.rgb.push_back(argb & 0xFFFFFFu);
    return colours;
}

}  // namespace testing_support
