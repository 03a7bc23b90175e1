/*
 * Builds one picture from a recipe. It uses standard parts when the size equals kPartSize and high
 * parts otherwise, blends face, gesture and eyes bottom to top onto a canvas of that part side,
 * then resamples to the size asked for. An invalid recipe or size, or a missing or mismatched
 * part, gives an empty Picture.
 */
#include "compose/composition.h"

#include "compose/canvas.h"
#include "compose/decoded_parts.h"
#include "compose/resample.h"

namespace compose {

bool IsValidOutputSize(int size) {
    return size >= kMinOutputSize && size <= kMaxOutputSize;
}

Picture ComposeRecipe(const Recipe& recipe, int size) {
    if (!IsValidRecipe(recipe) || !IsValidOutputSize(size)) return Picture();
    const PartResolution resolution = size == kPartSize ? PartResolution::Standard : PartResolution::High;
    Canvas canvas(PartSide(resolution));
    // Bottom to top; gesture 0 ("不使用") lays nothing.
    const struct {
        Layer layer;
        int index;
    } layers[] = {{Layer::Face, recipe.face}, {Layer::Gesture, recipe.gesture}, {Layer::Eyes, recipe.eyes}};
    for (const auto& entry : layers) {
        if (entry.layer == Layer::Gesture && entry.index == 0) continue;
        const DecodedPart* part = FindDecodedPart(entry.layer, entry.index, resolution);
        if (part == nullptr || part->side != canvas.side) return Picture();
        BlendOver(canvas, *part);
    }
    return Resample(canvas, size);
}

}  // namespace compose
