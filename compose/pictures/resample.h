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

}  // namespace compose
