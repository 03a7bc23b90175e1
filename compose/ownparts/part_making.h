// A picture the user offers, made into a part like the built-in ones: a full 240-px layer of
// straight RGBA in its kind's place, its 24-px drawing, and the fingerprint its code carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "compose/parts/own_parts.h"
#include "compose/parts/part_catalogue.h"
#include "compose/pixels/picture.h"

namespace compose {

struct MadePart {
    Picture high;      // 240 × 240
    Picture standard;  // 24 × 24, resampled from `high`
    std::uint32_t fingerprint = 0;  // 24 bits, of `high`'s pixels
};

// How the picture is made into a part.
struct PartMakingChoice {
    Layer layer = Layer::Eyes;
    int orientation = 1;          // Exif orientation to undo first (1–8)
    bool keepBackground = false;  // keep a flat border colour instead of removing it
};

// The part made from a decoded picture (straight RGBA, any size the header check let through):
// turned upright; an opaque picture whose border is one flat colour has that background removed
// (unless kept) by a flood from the border, with a soft one-pixel edge and no halo; a square picture
// is scaled to the whole canvas; any other shape is trimmed to its content and fitted, keeping its
// proportions, into its kind's place. Deterministic: the same pixels give the same part and
// fingerprint on every machine. Nothing, and why (the end of a sentence naming the file), for a
// picture that is wholly transparent (or becomes so) or too small.
struct PartMaking {
    std::optional<MadePart> part;
    std::string reason;  // system code page
};
PartMaking MakePart(const Picture& picture, const PartMakingChoice& choice);

// The fingerprint of a 240-px part's pixels: 24 bits, the same on every machine.
std::uint32_t PartFingerprint(const Picture& high);

// The PNG files an own part is kept and handed to the engine in (compose/parts/own_parts.h).
OwnPartDrawings PartDrawings(const MadePart& part, std::string name);

// A part read back from its kept 240-px PNG file: decoded with the engine's own reader, checked to
// be 240 × 240 and to carry the fingerprint its code names (a damaged or replaced file is refused),
// its 24-px drawing made again. Nothing, and why, otherwise.
PartMaking ReadKeptPart(vorlin::ByteView png, std::uint32_t expectedFingerprint);

// Where each kind sits on the 240-px canvas: the head's box, the eyes' band, the hands' area.
struct PartPlace {
    int left = 0, top = 0, right = 0, bottom = 0;
};
PartPlace PlaceOf(Layer layer);

// The template: a 240-px picture that shows the three places over a light ground, for drawing new
// parts on.
Picture PartTemplate();

}  // namespace compose
