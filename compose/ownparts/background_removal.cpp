#include "compose/ownparts/background_removal.h"

#include <cstdlib>
#include <vector>

namespace compose {
namespace {

enum : std::uint8_t { kInside = 0, kBackground = 1, kEdge = 2 };

int Channel(std::uint32_t pixel, int channel) {
    return static_cast<int>((pixel >> (8 * channel)) & 0xFF);
}

// The largest difference of one colour channel (blue, green, red) between two pixels.
int Distance(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int c = 0; c < 3; ++c) {
        const int d = std::abs(Channel(a, c) - Channel(b, c));
        if (d > most) most = d;
    }
    return most;
}

// The border's mean colour, when every border pixel lies within the tolerance of it.
bool FlatBorderColour(const Picture& picture, std::uint32_t& colour) {
    std::vector<std::size_t> border;
    const int w = picture.width, h = picture.height;
    for (int x = 0; x < w; ++x) {
        border.push_back(static_cast<std::size_t>(x));
        border.push_back(static_cast<std::size_t>(h - 1) * w + x);
    }
    for (int y = 1; y + 1 < h; ++y) {
        border.push_back(static_cast<std::size_t>(y) * w);
        border.push_back(static_cast<std::size_t>(y) * w + w - 1);
    }
    std::uint64_t sums[3] = {0, 0, 0};
    for (std::size_t at : border) {
        for (int c = 0; c < 3; ++c) sums[c] += static_cast<std::uint64_t>(Channel(picture.pixels[at], c));
    }
    colour = 0xFF000000u;
    for (int c = 0; c < 3; ++c) colour |= static_cast<std::uint32_t>((sums[c] + border.size() / 2) / border.size()) << (8 * c);
    for (std::size_t at : border) {
        if (Distance(picture.pixels[at], colour) > kBackgroundTolerance) return false;
    }
    return true;
}

// Marks every pixel within the tolerance of the background colour that the border reaches.
std::vector<std::uint8_t> Flood(const Picture& picture, std::uint32_t background) {
    const int w = picture.width, h = picture.height;
    std::vector<std::uint8_t> state(picture.pixels.size(), kInside);
    // The pixels reached whose neighbours are still to be looked at. A working picture has at most
    // 1024 × 1024 pixels, so 32-bit places do; reserved whole, the stack is never copied as it grows.
    std::vector<std::uint32_t> pending;
    pending.reserve(picture.pixels.size());
    auto reach = [&](std::uint32_t at) {
        if (state[at] == kInside && Distance(picture.pixels[at], background) <= kBackgroundTolerance) {
            state[at] = kBackground;
            pending.push_back(at);
        }
    };
    const std::uint32_t width = static_cast<std::uint32_t>(w);
    for (std::uint32_t x = 0; x < width; ++x) {
        reach(x);
        reach(static_cast<std::uint32_t>(h - 1) * width + x);
    }
    for (std::uint32_t y = 0; y < static_cast<std::uint32_t>(h); ++y) {
        reach(y * width);
        reach(y * width + width - 1);
    }
    while (!pending.empty()) {
        const std::uint32_t at = pending.back();
        pending.pop_back();
        const int x = static_cast<int>(at % w), y = static_cast<int>(at / w);
        if (x > 0) reach(at - 1);
        if (x + 1 < w) reach(at + 1);
        if (y > 0) reach(at - width);
        if (y + 1 < h) reach(at + width);
    }
    return state;
}

// The colour an edge pixel is a blend of: the mean of the inside pixels around it, or nothing.
bool ColourBeside(const Picture& picture, const std::vector<std::uint8_t>& state, int x, int y, int beside[3]) {
    int sums[3] = {0, 0, 0}, count = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= picture.width || ny >= picture.height) continue;
            const std::size_t at = static_cast<std::size_t>(ny) * picture.width + nx;
            if (state[at] != kInside) continue;
            for (int c = 0; c < 3; ++c) sums[c] += Channel(picture.pixels[at], c);
            ++count;
        }
    }
    if (count == 0) return false;
    for (int c = 0; c < 3; ++c) beside[c] = (sums[c] + count / 2) / count;
    return true;
}

// An edge pixel as colour · a + background · (1 − a): the alpha a (0–255) and the colour. The
// alpha is the blend's share along the line from the background to the colour beside, and never
// less than the least alpha that explains the pixel with a colour inside 0–255.
std::uint32_t SoftEdgePixel(std::uint32_t pixel, std::uint32_t background, const int* beside) {
    int alpha = 0;
    for (int c = 0; c < 3; ++c) {
        const int difference = Channel(pixel, c) - Channel(background, c);
        const int room = difference > 0 ? 255 - Channel(background, c) : Channel(background, c);
        if (difference != 0 && room > 0) {
            const int least = (std::abs(difference) * 255 + room - 1) / room;
            if (least > alpha) alpha = least;
        }
    }
    if (beside) {
        long long along = 0, length = 0;
        for (int c = 0; c < 3; ++c) {
            const long long toBeside = beside[c] - Channel(background, c);
            along += (Channel(pixel, c) - Channel(background, c)) * toBeside;
            length += toBeside * toBeside;
        }
        if (length > 0) {
            const long long share = (along * 255 + length / 2) / length;
            if (share > alpha) alpha = share > 255 ? 255 : static_cast<int>(share);
        }
    }
    if (alpha <= 0) return 0;
    std::uint32_t result = static_cast<std::uint32_t>(alpha) << 24;
    for (int c = 0; c < 3; ++c) {
        // colour = background + (pixel − background) · 255 / alpha, rounded half away from zero.
        const int b = Channel(background, c);
        const int scaled = (Channel(pixel, c) - b) * 255;
        const int value = b + (scaled >= 0 ? (scaled + alpha / 2) / alpha : -((-scaled + alpha / 2) / alpha));
        result |= static_cast<std::uint32_t>(value < 0 ? 0 : value > 255 ? 255 : value) << (8 * c);
    }
    return result;
}

}  // namespace

bool RemoveFlatBackground(Picture& picture) {
    if (picture.empty()) return false;
    for (std::uint32_t pixel : picture.pixels) {
        if ((pixel >> 24) != 0xFF) return false;
    }
    std::uint32_t background = 0;
    if (!FlatBorderColour(picture, background)) return false;
    std::vector<std::uint8_t> state = Flood(picture, background);

    const int w = picture.width, h = picture.height;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * w + x;
            if (state[at] != kInside) continue;
            const bool besideBackground = (x > 0 && state[at - 1] == kBackground) || (x + 1 < w && state[at + 1] == kBackground) ||
                                          (y > 0 && state[at - w] == kBackground) || (y + 1 < h && state[at + w] == kBackground);
            if (besideBackground) state[at] = kEdge;
        }
    }
    // Edges are worked out from the inside pixels around them, which stay as they are.
    std::vector<std::uint32_t> edges;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * w + x;
            if (state[at] != kEdge) continue;
            int beside[3];
            const bool hasBeside = ColourBeside(picture, state, x, y, beside);
            edges.push_back(SoftEdgePixel(picture.pixels[at], background, hasBeside ? beside : nullptr));
        }
    }
    std::size_t edge = 0;
    for (std::size_t at = 0; at < picture.pixels.size(); ++at) {
        if (state[at] == kBackground) picture.pixels[at] = 0;
        else if (state[at] == kEdge) picture.pixels[at] = edges[edge++];
    }
    return true;
}

}  // namespace compose
