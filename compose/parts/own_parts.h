// The user's own parts beside the built-in catalogue: pictures the program normalised into full
// layers when the user added them, handed in by the program (the engine reads no folder) and known
// to every road by the kind and fingerprint their code carries ("EU3FA2C1").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/parts/decoded_parts.h"
#include "compose/parts/part_catalogue.h"
#include "core/bytes.h"

namespace compose {

// A recipe's field holds a part number: a list index for a built-in part, or kOwnPartFlag with the
// 24 bits of an own part's fingerprint, so that every field stays one int and no built-in index
// can be mistaken for an own part.
constexpr int kOwnPartFlag = 1 << 24;
constexpr std::uint32_t kFingerprintMask = 0xFFFFFF;

constexpr bool IsOwnPartNumber(int number) {
    return (number & ~static_cast<int>(kFingerprintMask)) == kOwnPartFlag;
}
constexpr int OwnPartNumber(std::uint32_t fingerprint) {
    return kOwnPartFlag | static_cast<int>(fingerprint & kFingerprintMask);
}
constexpr std::uint32_t OwnPartFingerprint(int number) {
    return static_cast<std::uint32_t>(number) & kFingerprintMask;
}

// The letter a layer's field has in a code: E, G or F.
char LayerLetter(Layer layer);

// "EU3FA2C1": the layer's letter, "U" and the fingerprint as six capital hexadecimal digits.
std::string OwnPartCode(Layer layer, std::uint32_t fingerprint);

// The layer and fingerprint of "EU3FA2C1" (letters in either case); nothing for any other text.
struct OwnPartId {
    Layer layer = Layer::Eyes;
    std::uint32_t fingerprint = 0;
};
std::optional<OwnPartId> ParseOwnPartCode(std::string_view code);

// An own part as the program hands it in: its drawing at 240 px and at 24 px as PNG files of
// straight RGBA (those the own-parts folder keeps, already checked), and the name the user gave it.
struct OwnPartDrawings {
    std::string name;  // system code page
    vorlin::Bytes high;      // 240 × 240
    vorlin::Bytes standard;  // 24 × 24
};

// Makes the part known to every road, after those of its layer already known; a part already known
// takes the new name and keeps its drawings and place. Safe from any thread.
void InstallOwnPart(Layer layer, std::uint32_t fingerprint, OwnPartDrawings drawings);

// Forgets the part: recipes naming it no longer compose. Pictures being made from it on other
// threads are finished with what they have.
void UninstallOwnPart(Layer layer, std::uint32_t fingerprint);

// Forgets every own part (a test's clean start, or the program reading its folder anew).
void UninstallAllOwnParts();

bool HasOwnPart(Layer layer, std::uint32_t fingerprint);

// The layer's own parts now known, in the order they were installed.
struct OwnPartEntry {
    std::uint32_t fingerprint = 0;
    std::string name;
};
std::vector<OwnPartEntry> OwnPartsOf(Layer layer);

// The part a list shows at a 0-based index: the built-in items first, then the own parts in their
// order; -1 for an index past them.
int PartAtListIndex(Layer layer, int listIndex);

// Where a part stands in its list (the inverse of PartAtListIndex); -1 when it is not listed.
int ListIndexOfPart(Layer layer, int number);

// The name of a part: the list's text of a built-in one, "自制：<name>" for an own one known here,
// its code for one that is not; empty for a number that is no part.
std::string PartDisplayName(Layer layer, int number);

// The code of an own part this recipe field names that is not known here ("FU3FA2C1"), else empty.
std::string MissingOwnPart(Layer layer, int number);

// An own part's drawing at a resolution: its PNG bytes (valid for the rest of the run) and the
// decoded form the canvas blends, made at its first use. Empty / nothing for a part not known.
vorlin::ByteView OwnPartImage(Layer layer, std::uint32_t fingerprint, PartResolution resolution);
const DecodedPart* FindDecodedOwnPart(Layer layer, std::uint32_t fingerprint, PartResolution resolution);

}  // namespace compose
