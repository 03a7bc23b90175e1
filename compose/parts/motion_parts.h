// The pieces the motions move on their own, beside the catalogue's whole parts: a face's head and
// features, the props some parts carry (Z's, tears, …), closed eyes for the styles with lids.
#pragma once

#include "compose/parts/decoded_parts.h"
#include "compose/parts/part_catalogue.h"

namespace compose {

// What a part carries besides itself, each animated in its own way.
enum class PropKind { None, Zzz, Tear, Sweat, Question, Fright, Heart };

// Whether an eye style can close its eyes; Unknown for parts the list does not mention.
enum class Lids { Unknown, Lidded, Lidless };

struct PartTraits {
    PropKind prop = PropKind::None;
    Lids lids = Lids::Unknown;
};

// The traits the built-in list gives the part (all defaults for a part it does not list).
PartTraits TraitsOf(Layer layer, int index);

enum class Piece {
    Head,      // a face without its features: the disc that stays round
    Features,  // a face's mouth, cheeks and the like
    Base,      // eyes or hands without their prop
    Prop,      // the prop of a face, eyes or hands
    Closed,    // the eyes closed, without prop
    Drop,      // the drop that runs down a part's tears: the motions bring it in, the still has none
};

// A piece of the part at a resolution, decoded at its first use; nothing when it is not drawn.
const DecodedPart* FindMotionPiece(Layer layer, int index, Piece piece, PartResolution resolution);

}  // namespace compose
