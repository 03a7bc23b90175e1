// The built-in catalogue of layer pictures: every item of the three lists and its PNG image.
#pragma once

#include "core/bytes.h"
#include "core/span.h"

namespace compose {

enum class Layer { Eyes, Gesture, Face };

enum class PartKind {
    Nothing,    // no entry at this index: the layer stays as it is
    Image,      // the entry's picture
    HideLayer,  // "不使用": the layer is hidden
};

struct PartLookup {
    PartKind kind;
    vorlin::ByteView image;  // constant bytes built into the program, valid for its whole run
};

// The entry of a layer's list at an index (0-based): the built-in items, then the user's own parts
// (compose/parts/own_parts.h) as the list shows them after those; any other index gives Nothing.
PartLookup LookUpPart(Layer layer, int index);

// The built-in items of a layer's list.
int PartCount(Layer layer);

// The two drawings of every part: as the window shows it, and ten times larger for big pictures.
enum class PartResolution { Standard, High };

// The side in pixels of a resolution's drawings: 24 or 240.
int PartSide(PartResolution resolution);

// The drawings a picture `outputSize` pixels wide is made from: those the window shows at their
// own size, so that it gets them pixel for pixel, and the larger ones at every other size.
PartResolution ResolutionFor(int outputSize);

// The PNG bytes of an entry's drawing at a resolution; empty for "不使用" and any index outside
// the layer's table.
vorlin::ByteView PartImage(Layer layer, int index, PartResolution resolution);

// The item texts of a layer's list, in index order.
vorlin::Span<const char* const> ItemTexts(Layer layer);

}  // namespace compose
