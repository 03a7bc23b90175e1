// Taking away the plain background a drawing or a photo stands on: the paper a drawing was made
// on, the wall behind a cat.
#pragma once

#include "compose/pixels/picture.h"

namespace compose {

// How far, in any one channel, a pixel may be from the background colour and still be background.
constexpr int kBackgroundTolerance = 40;

// When the picture is wholly opaque and every pixel of its border lies within the tolerance of the
// border's mean colour, that background is taken away: every pixel within the tolerance that a
// flood from the border reaches (four ways, with a stack of its own, never recursion) becomes
// clear, and each pixel beside the cleared area becomes a soft edge. An edge pixel is taken as a
// blend of the colour beside it over the background: it gets the alpha of that blend and its
// colour with the background taken out, so no light halo is left. Background the flood cannot
// reach, such as the white of an eye ringed by its outline, stays. True when the background was
// taken away; the picture is unchanged otherwise.
bool RemoveFlatBackground(Picture& picture);

}  // namespace compose
