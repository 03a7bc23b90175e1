// Changes the size of a composed canvas in one step, without the dark fringes of straight-alpha
// filtering and without the half-pixel shift of the platform's scaler.
#pragma once

#include "compose/pictures/canvas.h"
#include "compose/pixels/picture.h"

namespace compose {

// The canvas at size × size straight-alpha pixels. Smaller sizes average the area each output
// pixel covers; larger ones interpolate with a Catmull-Rom cubic; the same size copies. Pixel
// centres are kept aligned: output pixel x looks at source position (x + 0.5) · side / size − 0.5.
// The result goes into `picture`, whose storage is reused.
void Resample(const Canvas& canvas, int size, Picture& picture);

// The canvas resampled to side × side and laid with its top-left corner at (left, top) of a
// transparent square of `size`; rows that fall outside the square are cut. Laid in place, it is
// Resample itself.
void ResampleOnto(const Canvas& canvas, int side, int size, int left, int top, Picture& picture);

}  // namespace compose
