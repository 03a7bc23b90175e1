/*
 * Builds and combines affine maps of the plane, finds boxes of non-transparent content, and lays a
 * decoded part over the canvas through such a map. BlendPlaced maps the part's content box forward
 * to bound the canvas pixels it can reach. It then walks those pixels, maps each centre back into
 * the part through the inverse, and samples four neighbours bilinearly with integer weights.
 * Opacity and an optional cover mask scale the sample before the "over" blend, and each canvas
 * row's touched span widens to hold what was written. StoreCover and UniteCover turn canvas alpha
 * into masks that later placements clip to.
 */
#include "compose/pictures/layer_transform.h"

#include <algorithm>
#include <cmath>

namespace compose {
namespace {

constexpr double kPi = 3.14159265358979323846;

// floor for the coordinates met here (far inside int's range), without a library call.
inline int FloorToInt(float value) {
    // Truncation goes toward zero, so a negative non-integer needs one subtracted: -1.5 truncates
    // to -1, and -1.5 < -1 gives -2.
    const int truncated = static_cast<int>(value);
    return truncated - (value < static_cast<float>(truncated));
}

// Only in this case does the placed blend equal BlendOver: nothing moves, nothing fades, nothing
// clips and every column is laid.
bool IsWholeIdentity(const DecodedPart& part, const Placement& placement) {
    return placement.toCanvas.IsIdentity() && placement.opacity >= 1.0f && placement.clip == nullptr &&
           placement.firstColumn <= 0 && placement.endColumn >= part.side;
}

}  // namespace

// The product outer·inner of the two maps as 3×3 matrices with last row 0 0 1. For example,
// Then(Translation(1, 0), ScalingAbout(0, 0, 2, 2)) sends x to 2x + 2.
Affine Then(const Affine& inner, const Affine& outer) {
    Affine m;
    m.a = outer.a * inner.a + outer.b * inner.d;
    m.b = outer.a * inner.b + outer.b * inner.e;
    m.c = outer.a * inner.c + outer.b * inner.f + outer.c;
    m.d = outer.d * inner.a + outer.e * inner.d;
    m.e = outer.d * inner.b + outer.e * inner.e;
    m.f = outer.d * inner.c + outer.e * inner.f + outer.f;
    return m;
}

Affine Inverse(const Affine& map) {
    const double determinant = map.a * map.e - map.b * map.d;
    // A singular map has no inverse and gives the identity instead.
    if (determinant == 0) return Affine{};
    Affine m;
    m.a = map.e / determinant;
    m.b = -map.b / determinant;
    m.d = -map.d / determinant;
    m.e = map.a / determinant;
    // The inverse's translation is minus the inverted linear part applied to the map's
    // translation.
    m.c = -(m.a * map.c + m.b * map.f);
    m.f = -(m.d * map.c + m.e * map.f);
    return m;
}

Affine Translation(double dx, double dy) {
    Affine m;
    m.c = dx;
    m.f = dy;
    return m;
}

Affine ScalingAbout(double x, double y, double sx, double sy) {
    Affine m;
    m.a = sx;
    m.e = sy;
    // Chosen so that (x, y) stays put: with x = 12 and sx = 2, x' = 2·12 + (12 − 24) = 12.
    m.c = x - sx * x;
    m.f = y - sy * y;
    return m;
}

Affine RotationAbout(double x, double y, double degrees) {
    const double angle = degrees * kPi / 180.0;
    const double cosine = std::cos(angle), sine = std::sin(angle);
    Affine m;
    m.a = cosine;
    m.b = -sine;
    m.d = sine;
    m.e = cosine;
    // With b = −sine and d = sine, positive angles turn clockwise when y grows downwards; c and f
    // keep (x, y) fixed.
    m.c = x - cosine * x + sine * y;
    m.f = y - sine * x - cosine * y;
    return m;
}

Box Union(const Box& a, const Box& b) {
    // An empty box adds nothing, whatever its coordinates hold.
    if (a.Empty()) return b;
    if (b.Empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

namespace {

// Widens the box to hold columns [first, end) of row y.
void TakeRow(Box& box, int first, int end, int y) {
    box.left = std::min<double>(box.left, first);
    box.right = std::max<double>(box.right, end);
    box.top = std::min<double>(box.top, y);
    box.bottom = std::max<double>(box.bottom, y + 1);
}

}  // namespace

Box ContentBox(const DecodedPart& part, int firstColumn, int endColumn) {
    // Starts inside out so that the first row found sets every edge; with no row found it stays
    // empty and Box{} is returned.
    Box box{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < part.side; ++y) {
        const RowSpan span = part.rows[static_cast<std::size_t>(y)];
        // The row's span is cut to the requested columns before it counts.
        const int first = std::max<int>(span.first, firstColumn), end = std::min<int>(span.end, endColumn);
        if (first < end) TakeRow(box, first, end, y);
    }
    return box.Empty() ? Box{} : box;
}

Box ContentBox(const Canvas& canvas) {
    Box box{1e9, 1e9, -1e9, -1e9};
    for (int y = 0; y < canvas.side; ++y) {
        const RowSpan span = canvas.rows[static_cast<std::size_t>(y)];
        const CanvasPixel* row = canvas.pixels.data() + static_cast<std::size_t>(y) * canvas.side;
        // The span holds the columns touched, which a faded or clipped part may have left clear.
        int first = span.first, end = span.end;
        while (first < end && row[first].a == 0) ++first;
        while (end > first && row[end - 1].a == 0) --end;
        if (first < end) TakeRow(box, first, end, y);
    }
    return box.Empty() ? Box{} : box;
}

// All four corners are mapped, so a turned box is bounded by the box around its turned corners.
Box MappedBox(const Box& box, const Affine& map) {
    if (box.Empty()) return Box{};
    Box mapped{1e9, 1e9, -1e9, -1e9};
    for (double x : {box.left, box.right}) {
        for (double y : {box.top, box.bottom}) {
            const double mx = map.a * x + map.b * y + map.c, my = map.d * x + map.e * y + map.f;
            mapped.left = std::min(mapped.left, mx);
            mapped.right = std::max(mapped.right, mx);
            mapped.top = std::min(mapped.top, my);
            mapped.bottom = std::max(mapped.bottom, my);
        }
    }
    return mapped;
}

void BlendPlaced(Canvas& canvas, const DecodedPart& part, const Placement& placement) {
    // A part of another side cannot index the canvas row for row, and zero opacity would add
    // nothing.
    if (part.side != canvas.side || placement.opacity <= 0.0f) return;
    if (IsWholeIdentity(part, placement)) {
        BlendOver(canvas, part);
        return;
    }
    const int side = part.side;
    const int firstColumn = std::max(0, placement.firstColumn), endColumn = std::min(side, placement.endColumn);
    Box source = ContentBox(part, firstColumn, endColumn);
    if (source.Empty()) return;
    // Rows past the last repeat it, so the mapped box must reach far enough down to cover where
    // that repeated edge lands.
    if (placement.continuesBelow) source.bottom = 3.0 * side;
    const Box target = MappedBox(source, placement.toCanvas);
    // One extra pixel on each side catches canvas pixels that bilinear taps reach from just
    // outside the box; the rows also stop at endRow.
    const int top = std::max(0, static_cast<int>(std::floor(target.top)) - 1);
    const int bottom = std::min({side, placement.endRow, static_cast<int>(std::ceil(target.bottom)) + 1});
    const int left = std::max(0, static_cast<int>(std::floor(target.left)) - 1);
    const int right = std::min(side, static_cast<int>(std::ceil(target.right)) + 1);
    if (top >= bottom || left >= right) return;

    const Affine back = Inverse(placement.toCanvas);
    const float lastRow = static_cast<float>(side - 1);
    const CanvasPixel* pixels = part.pixels.data();
    auto at = [&](int x, int y) -> const CanvasPixel* {
        if (x < firstColumn || x >= endColumn || y < 0 || y >= side) return nullptr;
        return &pixels[static_cast<std::size_t>(y) * side + x];
    };
    // The source rows that hold anything: taps wholly outside them are skipped cheaply.
    const int sourceTop = static_cast<int>(source.top), sourceBottom = static_cast<int>(std::min<double>(source.bottom, side));
    // One canvas column to the right moves the source point by (back.a, back.d), so the loop adds
    // these steps instead of mapping each pixel.
    const float stepX = static_cast<float>(back.a), stepY = static_cast<float>(back.d);
    // Full opacity rounds to 65536, which skips the scaling below unless a clip is set.
    const std::uint32_t cover65536 = static_cast<std::uint32_t>(std::min(1.0f, placement.opacity) * 65536.0f + 0.5f);
    for (int y = top; y < bottom; ++y) {
        CanvasPixel* row = canvas.pixels.data() + static_cast<std::size_t>(y) * side;
        const std::uint16_t* clipRow =
            placement.clip != nullptr ? placement.clip->data() + static_cast<std::size_t>(y) * side : nullptr;
        RowSpan& touched = canvas.rows[static_cast<std::size_t>(y)];
        // An untouched row starts inside out (side, 0) so that min and max set it from the first
        // pixel written.
        int touchedFirst = touched.first < touched.end ? touched.first : side;
        int touchedEnd = touched.first < touched.end ? touched.end : 0;
        const double cy = y + 0.5;
        // Subtracting 0.5 turns the mapped pixel centre into pixel-index coordinates, where
        // integer values are source pixel centres.
        float sx = static_cast<float>(back.a * (left + 0.5) + back.b * cy + back.c - 0.5);
        float sy = static_cast<float>(back.d * (left + 0.5) + back.e * cy + back.f - 0.5);
        for (int x = left; x < right; ++x, sx += stepX, sy += stepY) {
            const float ty = placement.continuesBelow && sy > lastRow ? lastRow : sy;
            // Written as a negation, so a NaN coordinate also fails the test and is skipped.
            if (!(sx > -2.0f && sx < static_cast<float>(side) + 1 && ty > -2.0f && ty < static_cast<float>(side) + 1)) continue;
            const int x0 = FloorToInt(sx), y0 = FloorToInt(ty);
            // x0 one column left of the range still has its right-hand tap inside it; rows are
            // limited the same way to the rows holding content.
            if (x0 < firstColumn - 1 || x0 >= endColumn || y0 < sourceTop - 1 || y0 >= sourceBottom) continue;
            // Weights in 1/65536 (eight bits a direction), so that a pixel's four taps sum in
            // 32-bit integers: 65025 · 65536 still fits.
            const std::uint32_t wx = static_cast<std::uint32_t>((sx - static_cast<float>(x0)) * 256.0f + 0.5f);
            // For example, ty = 7.25 gives y0 = 7 and wy = 64, so the lower row weighs a quarter;
            // the four weights always sum to 65536.
            const std::uint32_t wy = static_cast<std::uint32_t>((ty - static_cast<float>(y0)) * 256.0f + 0.5f);
            const std::uint32_t w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
            std::uint32_t b = 0, g = 0, r = 0, a = 0;
            auto add = [&](const CanvasPixel& p, std::uint32_t w) {
                b += p.b * w;
                g += p.g * w;
                r += p.r * w;
                a += p.a * w;
            };
            // All four taps lie inside, so they are read directly; four transparent taps add
            // nothing and are skipped.
            if (x0 >= firstColumn && x0 + 1 < endColumn && y0 >= 0 && y0 + 1 < side) {
                const CanvasPixel* p = pixels + static_cast<std::size_t>(y0) * side + x0;
                if ((p[0].a | p[1].a | p[side].a | p[side + 1].a) == 0) continue;
                add(p[0], w00);
                add(p[1], w10);
                add(p[side], w01);
                add(p[side + 1], w11);
            } else {
                // At the edges, taps outside the laid columns or the part count as transparent.
                if (const CanvasPixel* p = at(x0, y0)) add(*p, w00);
                if (const CanvasPixel* p = at(x0 + 1, y0)) add(*p, w10);
                if (const CanvasPixel* p = at(x0, y0 + 1)) add(*p, w01);
                if (const CanvasPixel* p = at(x0 + 1, y0 + 1)) add(*p, w11);
            }
            // Dividing by the weight total 65536, rounded, brings the sum back to canvas units.
            CanvasPixel top{static_cast<std::uint16_t>((b + 32768) >> 16), static_cast<std::uint16_t>((g + 32768) >> 16),
                            static_cast<std::uint16_t>((r + 32768) >> 16), static_cast<std::uint16_t>((a + 32768) >> 16)};
            if (cover65536 < 65536 || clipRow != nullptr) {
                std::uint64_t cover = cover65536;
                // The clip scales cover by the mask's fraction of kCanvasUnit at this canvas
                // pixel.
                if (clipRow != nullptr) cover = cover * clipRow[x] / kCanvasUnit;
                top.b = static_cast<std::uint16_t>((top.b * cover + 32768) >> 16);
                top.g = static_cast<std::uint16_t>((top.g * cover + 32768) >> 16);
                top.r = static_cast<std::uint16_t>((top.r * cover + 32768) >> 16);
                top.a = static_cast<std::uint16_t>((top.a * cover + 32768) >> 16);
            }
            if (top.a == 0) continue;
            CanvasPixel& pixel = row[x];
            // An opaque sample, or one over an empty pixel, replaces what is there outright.
            if (top.a >= kCanvasUnit || pixel.a == 0) {
                pixel = top;
            } else {
                // "Over" in premultiplied canvas units: what lies below is kept in proportion to
                // the sample's transparency.
                const std::uint32_t keep = kCanvasUnit - top.a;
                pixel.b = static_cast<std::uint16_t>(top.b + (pixel.b * keep + kCanvasUnit / 2) / kCanvasUnit);
                pixel.g = static_cast<std::uint16_t>(top.g + (pixel.g * keep + kCanvasUnit / 2) / kCanvasUnit);
                pixel.r = static_cast<std::uint16_t>(top.r + (pixel.r * keep + kCanvasUnit / 2) / kCanvasUnit);
                pixel.a = static_cast<std::uint16_t>(top.a + (pixel.a * keep + kCanvasUnit / 2) / kCanvasUnit);
            }
            touchedFirst = std::min(touchedFirst, x);
            touchedEnd = std::max(touchedEnd, x + 1);
        }
        // The span only grows, since its bounds started from the row's previous span.
        if (touchedFirst < touchedEnd) {
            touched.first = static_cast<std::uint16_t>(touchedFirst);
            touched.end = static_cast<std::uint16_t>(touchedEnd);
        }
    }
}

void StoreCover(const Canvas& canvas, CoverMask& mask) {
    mask.resize(canvas.pixels.size());
    // Each mask entry is the canvas pixel's alpha in canvas units.
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i) mask[i] = canvas.pixels[i].a;
}

void UniteCover(CoverMask& mask, const CoverMask& other) {
    // Masks of different sizes are left as they are.
    if (other.size() != mask.size()) return;
    for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = std::max(mask[i], other[i]);
}

}  // namespace compose
