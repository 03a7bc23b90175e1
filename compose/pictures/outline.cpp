#include "compose/pictures/outline.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compose/pictures/canvas.h"
#include "compose/parts/canvas_pixel.h"
#include "compose/pictures/resample.h"
#include "compose/pixels/matte.h"
#include "compose/pixels/scratch.h"

namespace compose {
namespace {

// A place within the band's reach around a pixel and its distance, in 1/255 of a pixel.
struct Reach {
    int dx = 0;
    int dy = 0;
    int distance = 0;
};

// Every offset closer than width + 1.5, nearest first, so that the search for a pixel's band can
// stop once no further offset can cover it more.
std::vector<Reach> ReachOf(int width) {
    std::vector<Reach> reach;
    const int doubledLimit = 2 * width + 3;
    for (int dy = -width - 1; dy <= width + 1; ++dy) {
        for (int dx = -width - 1; dx <= width + 1; ++dx) {
            const int squared = dx * dx + dy * dy;
            if (squared == 0 || 4 * squared >= doubledLimit * doubledLimit) continue;
            reach.push_back({dx, dy, static_cast<int>(std::lround(std::sqrt(static_cast<double>(squared)) * 255))});
        }
    }
    std::stable_sort(reach.begin(), reach.end(), [](const Reach& a, const Reach& b) { return a.distance < b.distance; });
    return reach;
}

// The offsets of one band width, kept between calls: most calls ask for the width of the last.
struct ReachTable {
    int width = -1;
    std::vector<Reach> reach;
};

// The columns and rows [left, right) × [top, bottom) that hold any visible pixel.
struct Bounds {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return left >= right || top >= bottom; }
};

Bounds VisibleBounds(const Picture& picture) {
    Bounds bounds{picture.width, picture.height, 0, 0};
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        int first = 0;
        while (first < picture.width && (row[first] >> 24) == 0) ++first;
        if (first == picture.width) continue;
        int last = picture.width - 1;
        while ((row[last] >> 24) == 0) --last;
        bounds.left = std::min(bounds.left, first);
        bounds.right = std::max(bounds.right, last + 1);
        bounds.top = std::min(bounds.top, y);
        bounds.bottom = y + 1;
    }
    return bounds;
}

// The side the picture is shrunk to so that `margin` (OutlineMargin) fits between its shape and
// the canvas's edges; the picture's own side when it fits already. Scaling is about the centre
// and keeps the parity of the side, so that the smaller picture sits centred on whole pixels.
int InnerSideFor(const Picture& picture, int margin) {
    const int side = picture.width;
    if (picture.height != side) return side;  // the resampler works on squares; every emoticon is one
    const Bounds bounds = VisibleBounds(picture);
    if (bounds.empty()) return side;
    const int nearest = std::min({bounds.left, bounds.top, side - bounds.right, side - bounds.bottom});
    if (nearest >= margin) return side;
    // The farthest visible edge from the centre must come to lie `margin` inside the canvas.
    const double centre = side / 2.0;
    const double farthest = centre - nearest;
    double scale = (centre - margin) / farthest;
    int inner = static_cast<int>(std::floor(scale * side));
    if ((side - inner) % 2 != 0) --inner;
    return std::max(inner, 2 - side % 2);
}

// The picture resampled to inner × inner and laid centred on a transparent canvas of its own side.
Picture Shrunk(const Picture& picture, int inner) {
    const int side = picture.width;
    Scratch<Canvas> borrowedCanvas;
    Canvas& canvas = *borrowedCanvas;
    canvas.Clear(side);
    for (int y = 0; y < side; ++y) {
        const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * side;
        CanvasPixel* target = canvas.pixels.data() + static_cast<std::size_t>(y) * side;
        int first = side, end = 0;
        for (int x = 0; x < side; ++x) {
            if ((row[x] >> 24) == 0) continue;
            target[x] = Premultiplied(row[x]);
            first = std::min(first, x);
            end = x + 1;
        }
        if (first < end) canvas.rows[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end)};
    }
    Picture out;
    const int offset = (side - inner) / 2;
    ResampleOnto(canvas, inner, side, offset, offset, out);
    return out;
}

// The band's coverage (0–255) of every pixel. Each edge pixel of the shape covers the pixels
// around it by how far they lie inside width + ½ of its edge; a partly covered edge pixel places
// its edge by its alpha, which keeps the band's rim as smooth as the picture's own. The half pixel
// is what the picture's own soft rim hides of the band, and what one-bit GIF transparency cuts
// from its outer rim: with it the white that shows is the full width. Pixels inside the
// shape cover nothing a nearer edge pixel does not cover more.
void BandCoverage(const Picture& picture, int width, std::vector<std::uint8_t>& band) {
    const int w = picture.width, h = picture.height;
    band.assign(static_cast<std::size_t>(w) * h, 0);
    Scratch<ReachTable> table;
    if (table->width != width) {
        table->reach = ReachOf(width);
        table->width = width;
    }
    const std::vector<Reach>& reach = table->reach;
    const std::uint32_t* pixels = picture.pixels.data();
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = pixels + static_cast<std::size_t>(y) * w;
        const std::uint32_t* above = y > 0 ? row - w : nullptr;
        const std::uint32_t* below = y + 1 < h ? row + w : nullptr;
        for (int x = 0; x < w; ++x) {
            const int alpha = static_cast<int>(row[x] >> 24);
            if (alpha == 0) continue;
            const bool inside = alpha == 255 && x > 0 && x + 1 < w && above != nullptr && below != nullptr &&
                                (row[x - 1] >> 24) == 255 && (row[x + 1] >> 24) == 255 && (above[x] >> 24) == 255 &&
                                (below[x] >> 24) == 255;
            if (inside) continue;
            // Faint pixels (a soft shadow's tail) call for a faint band only.
            const int strength = std::min(255, 2 * alpha);
            const int reachOfEdge = width * 255 + 128 + alpha;
            for (const Reach& r : reach) {
                const int byDistance = reachOfEdge - r.distance;
                if (byDistance <= 0) break;  // farther offsets cover even less
                const int cover = std::min(strength, byDistance);
                const int px = x + r.dx, py = y + r.dy;
                if (px < 0 || py < 0 || px >= w || py >= h) continue;
                std::uint8_t& value = band[static_cast<std::size_t>(py) * w + px];
                if (cover > value) value = static_cast<std::uint8_t>(cover > 255 ? 255 : cover);
            }
        }
    }
}

void LayBand(Picture& picture, int width) {
    Scratch<std::vector<std::uint8_t>> borrowedBand;
    std::vector<std::uint8_t>& band = *borrowedBand;
    BandCoverage(picture, width, band);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        // The band is white of its coverage, laid under the picture.
        if (band[i] != 0) picture.pixels[i] = Over(picture.pixels[i], 0xFFFFFFu | std::uint32_t{band[i]} << 24);
    }
}

}  // namespace

int OutlineWidth(int size) {
    return std::max(1, static_cast<int>(std::lround(size / 120.0)));
}

int OutlineMargin(int size) {
    return OutlineWidth(size) + 2;
}

int OutlineInnerSide(const Picture& picture) {
    if (picture.empty()) return 0;
    return InnerSideFor(picture, OutlineMargin(std::max(picture.width, picture.height)));
}

Picture WithOutline(const Picture& picture, int innerSide) {
    if (picture.empty()) return picture;
    const int width = OutlineWidth(std::max(picture.width, picture.height));
    Picture out = innerSide > 0 && innerSide < picture.width && picture.width == picture.height
                      ? Shrunk(picture, innerSide)
                      : picture;
    LayBand(out, width);
    return out;
}

Picture WithOutline(const Picture& picture) {
    return WithOutline(picture, OutlineInnerSide(picture));
}

void AddOutline(Frames& frames) {
    int inner = 0;
    for (const Frame& frame : frames) {
        const int side = OutlineInnerSide(frame.picture);
        if (side > 0 && (inner == 0 || side < inner)) inner = side;
    }
    for (Frame& frame : frames) frame.picture = WithOutline(frame.picture, inner);
}

}  // namespace compose
