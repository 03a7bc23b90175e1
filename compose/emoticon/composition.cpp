#include "compose/emoticon/composition.h"

#include "compose/pictures/canvas.h"
#include "compose/parts/decoded_parts.h"
#include "compose/pictures/resample.h"
#include "compose/pixels/scratch.h"

namespace compose {

bool IsValidOutputSize(int size) {
    return size >= kMinOutputSize && size <= kMaxOutputSize;
}

void ComposeRecipeInto(const Recipe& recipe, int size, Picture& picture) {
    picture.width = picture.height = 0;
    picture.pixels.clear();
    if (!IsValidRecipe(recipe) || !IsValidOutputSize(size)) return;
    const PartResolution resolution = size == kPartSize ? PartResolution::Standard : PartResolution::High;
    // Blended on a borrowed canvas, kept between calls.
    Scratch<Canvas> borrowedCanvas;
    Canvas& canvas = *borrowedCanvas;
    canvas.Clear(PartSide(resolution));
    // Bottom to top; gesture 0 ("不使用") lays nothing.
    const struct {
        Layer layer;
        int index;
    } layers[] = {{Layer::Face, recipe.face}, {Layer::Gesture, recipe.gesture}, {Layer::Eyes, recipe.eyes}};
    for (const auto& entry : layers) {
        if (entry.layer == Layer::Gesture && entry.index == 0) continue;
        const DecodedPart* part = FindDecodedPart(entry.layer, entry.index, resolution);
        if (part == nullptr || part->side != canvas.side) return;
        BlendOver(canvas, *part);
    }
    Resample(canvas, size, picture);
}

Picture ComposeRecipe(const Recipe& recipe, int size) {
    Picture picture;
    ComposeRecipeInto(recipe, size, picture);
    return picture;
}

}  // namespace compose
