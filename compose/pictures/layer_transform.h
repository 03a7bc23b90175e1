// Laying a part over the canvas moved, turned, scaled or faded: what every motion is made of.
#pragma once

#include <cstdint>
#include <vector>

#include "compose/pictures/canvas.h"
#include "compose/parts/decoded_parts.h"

namespace compose {

// A map of the plane, x' = a·x + b·y + c, y' = d·x + e·y + f, in pixel units with (0, 0) at the
// top-left corner of the top-left pixel.
struct Affine {
    double a = 1, b = 0, c = 0;
    double d = 0, e = 1, f = 0;

    bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 0 && e == 1 && f == 0; }
};

// `outer` after `inner`: a point goes through inner first.
Affine Then(const Affine& inner, const Affine& outer);
Affine Inverse(const Affine& map);
Affine Translation(double dx, double dy);
// Scales by (sx, sy) keeping the point (x, y) where it is.
Affine ScalingAbout(double x, double y, double sx, double sy);
// Turns by `degrees` clockwise on screen (y grows downwards) about the point (x, y).
Affine RotationAbout(double x, double y, double degrees);

// A box in the same units: [left, right) × [top, bottom).
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left || bottom <= top; }
};

// The smallest box holding both (an empty box holds nothing).
Box Union(const Box& a, const Box& b);

// The box of the part's pixels that are not fully transparent, between columns [first, end).
Box ContentBox(const DecodedPart& part, int firstColumn = 0, int endColumn = 1 << 30);

// The box of the canvas's pixels that are not fully transparent.
Box ContentBox(const Canvas& canvas);

// The smallest box holding the box mapped.
Box MappedBox(const Box& box, const Affine& map);

// An alpha per canvas pixel in canvas units (kCanvasUnit is full), side × side.
using CoverMask = std::vector<std::uint16_t>;

// How one part is laid.
struct Placement {
    Affine toCanvas;               // part pixels to canvas pixels
    float opacity = 1.0f;          // 0–1
    const CoverMask* clip = nullptr;  // the part shows only as much as the mask covers
    bool continuesBelow = false;   // rows past the part's last one repeat it (an arm coming in)
    int firstColumn = 0;           // the part's columns laid: [firstColumn, endColumn)
    int endColumn = 1 << 30;
    int endRow = 1 << 30;          // the canvas's rows laid: [0, endRow)
};

// Lays the part over the canvas (the "over" rule) as the placement says, sampling the part
// bilinearly. The identity placement of a whole opaque-faded part is BlendOver exactly.
void BlendPlaced(Canvas& canvas, const DecodedPart& part, const Placement& placement);

// The canvas's alpha as a mask, for later parts to be clipped to what lies below them.
void StoreCover(const Canvas& canvas, CoverMask& mask);

// The larger of the two masks' alphas, into `mask`.
void UniteCover(CoverMask& mask, const CoverMask& other);

}  // namespace compose
