/*
 * Resizes a square canvas into a square straight-alpha picture in two separable passes. FilterFor
 * builds one table of taps and weights for an axis: area averaging when shrinking, Catmull-Rom
 * when enlarging. Because the canvas is square, the same table serves rows and columns. Resample
 * sums the contributing canvas rows into a borrowed row of premultiplied channels, then filters
 * that row across and turns each sum back into straight alpha. ResampleOnto resamples into a
 * borrowed picture first and then copies its rows into a transparent square.
 */
#include "compose/pictures/resample.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "compose/pixels/scratch.h"

namespace compose {
namespace {

// The source pixels one output pixel draws on along an axis, and their weights (summing to 1).
struct Taps {
    int first = 0;
    int count = 0;
    // Index in AxisFilter::weights of this output pixel's first weight; the next `count` weights
    // belong to it.
    std::size_t weightAt = 0;
};

// The weights of every output pixel sit in one flat array that each Taps points into, so one table
// covers a whole axis.
struct AxisFilter {
    std::vector<Taps> taps;
    std::vector<float> weights;
};

// Each output pixel averages the source interval it covers, weighted by overlap.
AxisFilter AreaFilter(int sourceSide, int size) {
    AxisFilter filter;
    const double scale = static_cast<double>(sourceSide) / size;
    for (int out = 0; out < size; ++out) {
        const double begin = out * scale, end = (out + 1) * scale;
        Taps taps;
        taps.first = static_cast<int>(std::floor(begin));
        // Going from 5 to 2 gives a scale of 2.5. Output 0 covers 0 to 2.5, so it takes sources 0,
        // 1 and 2 with overlaps 1, 1 and 0.5, which become weights 0.4, 0.4 and 0.2. The last tap
        // is clamped to the final source pixel.
        const int last = std::min(sourceSide - 1, static_cast<int>(std::ceil(end)) - 1);
        taps.weightAt = filter.weights.size();
        for (int source = taps.first; source <= last; ++source) {
            const double overlap = std::min(end, source + 1.0) - std::max(begin, static_cast<double>(source));
            filter.weights.push_back(static_cast<float>(overlap / scale));
        }
        taps.count = last - taps.first + 1;
        filter.taps.push_back(taps);
    }
    return filter;
}

double CatmullRom(double distance) {
    const double d = std::fabs(distance);
    if (d < 1.0) return 1.5 * d * d * d - 2.5 * d * d + 1.0;
    if (d < 2.0) return -0.5 * d * d * d + 2.5 * d * d - 4.0 * d + 2.0;
    return 0.0;
}

// Each output pixel interpolates the four source pixels around its centre; beyond the edge the
// edge pixel repeats, which for these transparent-edged pictures is simply transparency.
AxisFilter CubicFilter(int sourceSide, int size) {
    AxisFilter filter;
    const double scale = static_cast<double>(sourceSide) / size;
    for (int out = 0; out < size; ++out) {
        // Centres stay aligned. Going from 120 to 240 gives a scale of 0.5, so output 0 sits at
        // −0.25. Its base is then −1, and its taps −2 to 1 reach past the left edge.
        const double centre = (out + 0.5) * scale - 0.5;
        const int base = static_cast<int>(std::floor(centre));
        double weights[4];
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            weights[k] = CatmullRom(centre - (base - 1 + k));
            // The weights are divided by their sum later, so the four always total exactly 1.
            sum += weights[k];
        }
        // The edge repeat folds taps outside the picture onto the edge pixel.
        const int first = std::max(0, base - 1), last = std::min(sourceSide - 1, base + 2);
        Taps taps{first, last - first + 1, filter.weights.size()};
        // The slots start at zero because clamped taps land on the same edge slot and are added
        // together.
        filter.weights.resize(filter.weights.size() + static_cast<std::size_t>(taps.count), 0.0f);
        for (int k = 0; k < 4; ++k) {
            const int source = std::clamp(base - 1 + k, 0, sourceSide - 1);
            filter.weights[taps.weightAt + static_cast<std::size_t>(source - first)] +=
                static_cast<float>(weights[k] / sum);
        }
        filter.taps.push_back(taps);
    }
    return filter;
}

AxisFilter FilterFor(int sourceSide, int size) {
    // Shrinking averages areas; an equal or larger size interpolates.
    return size < sourceSide ? AreaFilter(sourceSide, size) : CubicFilter(sourceSide, size);
}

// Four premultiplied channels in canvas units.
struct Channels {
    float b = 0, g = 0, r = 0, a = 0;
};

// Negative values from cubic undershoot become 0, and so does NaN, because it fails `value > 0`.
// Values are capped at `most` and then rounded half up.
std::uint32_t Rounded(float value, float most) {
    if (!(value > 0.0f)) return 0;
    if (value > most) value = most;
    return static_cast<std::uint32_t>(value + 0.5f);
}

std::uint32_t StraightPixel(const Channels& c) {
    // Cubic overshoot can push alpha past one canvas unit, so it is capped there before
    // unpremultiplying.
    const float alpha = std::min(c.a, static_cast<float>(kCanvasUnit));
    const std::uint32_t alpha8 = Rounded(alpha / 255.0f, 255.0f);
    // Anything under half an 8-bit alpha step becomes fully transparent black instead of a colour
    // divided by almost nothing.
    if (alpha8 == 0) return 0;
    const float toStraight = 255.0f / alpha;
    return (alpha8 << 24) | (Rounded(c.r * toStraight, 255.0f) << 16) | (Rounded(c.g * toStraight, 255.0f) << 8) |
           Rounded(c.b * toStraight, 255.0f);
}

}  // namespace

void Resample(const Canvas& canvas, int size, Picture& picture) {
    if (size == canvas.side) {
        // The same size needs no filtering.
        StorePicture(canvas, picture);
        return;
    }
    const int side = canvas.side;
    const AxisFilter filter = FilterFor(side, size);
    picture.width = picture.height = size;
    // Resizing keeps the picture's storage when it is already large enough.
    picture.pixels.resize(static_cast<std::size_t>(size) * size);

    // Down first, one output row at a time, into a row of the canvas's width; then across,
    // straight into the picture. The row is borrowed, kept between calls.
    Scratch<std::vector<Channels>> borrowedRow;
    std::vector<Channels>& row = *borrowedRow;
    row.resize(static_cast<std::size_t>(side));
    for (int y = 0; y < size; ++y) {
        const Taps& down = filter.taps[static_cast<std::size_t>(y)];
        const float* downWeights = filter.weights.data() + down.weightAt;
        std::uint32_t* out = picture.pixels.data() + static_cast<std::size_t>(y) * size;

        // The columns the contributing rows have touched; everything else is transparent.
        int first = side, end = 0;
        for (int k = 0; k < down.count; ++k) {
            const RowSpan span = canvas.rows[static_cast<std::size_t>(down.first + k)];
            if (span.first >= span.end) continue;
            first = std::min<int>(first, span.first);
            end = std::max<int>(end, span.end);
        }
        // No contributing row has any pixels, so the whole output row is transparent and both
        // passes are skipped.
        if (first >= end) {
            std::fill(out, out + size, 0u);
            continue;
        }
        // Only the touched columns are cleared. The pass across never reads beyond [first, end),
        // so stale values elsewhere in the row do no harm.
        std::fill(row.begin() + first, row.begin() + end, Channels{});
        for (int k = 0; k < down.count; ++k) {
            const RowSpan span = canvas.rows[static_cast<std::size_t>(down.first + k)];
            const float weight = downWeights[k];
            const CanvasPixel* source = canvas.pixels.data() + static_cast<std::size_t>(down.first + k) * side;
            for (int x = span.first; x < span.end; ++x) {
                Channels& c = row[static_cast<std::size_t>(x)];
                c.b += weight * source[x].b;
                c.g += weight * source[x].g;
                c.r += weight * source[x].r;
                c.a += weight * source[x].a;
            }
        }

        for (int x = 0; x < size; ++x) {
            const Taps& across = filter.taps[static_cast<std::size_t>(x)];
            const int from = std::max(across.first, first);
            // Each tap is clipped to the touched columns; the columns outside would contribute
            // zero anyway.
            const int to = std::min(across.first + across.count, end);
            if (from >= to) {
                out[x] = 0;
                continue;
            }
            const float* weights = filter.weights.data() + across.weightAt;
            Channels sum;
            for (int source = from; source < to; ++source) {
                const Channels& c = row[static_cast<std::size_t>(source)];
                const float weight = weights[source - across.first];
                sum.b += weight * c.b;
                sum.g += weight * c.g;
                sum.r += weight * c.r;
                sum.a += weight * c.a;
            }
            out[x] = StraightPixel(sum);
        }
    }
}

void ResampleOnto(const Canvas& canvas, int side, int size, int left, int top, Picture& picture) {
    // Only same-size placement at the origin goes straight to Resample.
    if (side == size && left == 0 && top == 0) {
        Resample(canvas, size, picture);
        return;
    }
    Scratch<Picture> borrowedSmall;
    Picture& small = *borrowedSmall;
    Resample(canvas, side, small);
    picture.width = picture.height = size;
    // The square starts fully transparent, and the resampled rows are then copied over it.
    picture.pixels.assign(static_cast<std::size_t>(size) * size, 0u);
    for (int y = 0; y < side; ++y) {
        const int row = top + y;
        // Rows above or below the square are skipped; columns are copied whole from `left` on.
        if (row < 0 || row >= size) continue;
        std::memcpy(picture.pixels.data() + static_cast<std::size_t>(row) * size + left,
                    small.pixels.data() + static_cast<std::size_t>(y) * side, static_cast<std::size_t>(side) * 4);
    }
}

}  // namespace compose
