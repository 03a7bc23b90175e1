/*
 * Composes a still emoticon from a recipe. The face, then the gesture, then the eyes are blended
 * onto a canvas whose side is that of the parts' resolution for the output size. The canvas is
 * then resampled to the requested size. Any missing layer or size mismatch leaves the result
 * empty.
 */
#include "compose/emoticon/composition.h"

#include "compose/emoticon/frame_canvases.h"
#include "compose/pictures/canvas.h"
#include "compose/parts/decoded_parts.h"
#include "compose/pictures/resample.h"
#include "compose/pixels/scratch.h"

namespace compose {

bool IsValidOutputSize(int size) {
    return size >= kMinOutputSize && size <= kMaxOutputSize;
}

bool ComposeStillCanvas(const Recipe& recipe, int size, Canvas& canvas) {
    const PartResolution resolution = ResolutionFor(size);
    // The canvas takes the side of the decoded parts chosen for this size, and each part must
    // match it below.
    canvas.Clear(PartSide(resolution));
    // Bottom to top; gesture 0 ("不使用") lays nothing.
    const struct {
        Layer layer;
        int index;
    } layers[] = {{Layer::Face, recipe.face}, {Layer::Gesture, recipe.gesture}, {Layer::Eyes, recipe.eyes}};
    for (const auto& entry : layers) {
        if (entry.layer == Layer::Gesture && entry.index == 0) continue;
        const DecodedPart* part = FindDecodedPart(entry.layer, entry.index, resolution);
        // One missing or mis-sized layer fails the whole composition rather than drawing a partial
        // face.
        if (part == nullptr || part->side != canvas.side) return false;
        BlendOver(canvas, *part);
    }
    return true;
}

void ComposeRecipeInto(const Recipe& recipe, int size, Picture& picture) {
    // Cleared first, so every early return leaves an empty picture.
    picture.width = picture.height = 0;
    picture.pixels.clear();
    if (!IsValidRecipe(recipe) || !IsValidOutputSize(size)) return;
    // Blended on a borrowed canvas, kept between calls.
    Scratch<Canvas> borrowedCanvas;
    if (!ComposeStillCanvas(recipe, size, *borrowedCanvas)) return;
    Resample(*borrowedCanvas, size, picture);
}

Picture ComposeRecipe(const Recipe& recipe, int size) {
    Picture picture;
    ComposeRecipeInto(recipe, size, picture);
    return picture;
}

}  // namespace compose
