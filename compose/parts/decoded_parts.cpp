/*
 * Turns a catalogue PNG into premultiplied canvas pixels with a visible span per row, and caches
 * one decoding per resolution, layer and built-in entry for the rest of the run. FindDecodedPart
 * hands own-part numbers to the own-parts register and decodes built-in entries under a once flag,
 * so concurrent first calls decode only once.
 */
#include "compose/parts/decoded_parts.h"

#include <memory>
#include <mutex>

#include "compose/codecs/png_decoder.h"
#include "compose/parts/own_parts.h"

namespace compose {
namespace {

constexpr int kLayers = 3;
constexpr int kResolutions = 2;
constexpr int kMostEntries = 30;

// One decoded part and the flag that makes sure it is decoded exactly once.
struct Slot {
    std::once_flag once;
    std::unique_ptr<DecodedPart> part;
};

}  // namespace

std::unique_ptr<DecodedPart> DecodePart(vorlin::ByteView png, int side) {
    std::optional<Picture> picture = DecodePng(png);
    // A picture of any other side, such as 240 px where 24 is asked, gives nothing; it is never
    // scaled.
    if (!picture || picture->width != side || picture->height != side) return nullptr;
    auto part = std::make_unique<DecodedPart>();
    part->side = side;
    part->pixels.reserve(picture->pixels.size());
    for (std::uint32_t pixel : picture->pixels) part->pixels.push_back(Premultiplied(pixel));
    part->rows.resize(static_cast<std::size_t>(side));
    for (int y = 0; y < side; ++y) {
        const std::uint32_t* row = picture->pixels.data() + static_cast<std::size_t>(y) * side;
        // Spans come from the straight alpha byte before premultiplying: alphas 0,0,255,128,0 give
        // first 2 and end 4, and an all-transparent row gives first == end == side.
        int first = 0, end = side;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        part->rows[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end)};
    }
    return part;
}

const DecodedPart* FindDecodedPart(Layer layer, int index, PartResolution resolution) {
    static Slot slots[kResolutions][kLayers][kMostEntries];
    if (IsOwnPartNumber(index)) return FindDecodedOwnPart(layer, OwnPartFingerprint(index), resolution);
    if (index < 0 || index >= PartCount(layer) || index >= kMostEntries) return nullptr;
    Slot& slot = slots[static_cast<int>(resolution)][static_cast<int>(layer)][index];
    // A failed or empty decode leaves the slot null for good, since the once flag is never reset.
    std::call_once(slot.once, [&] {
        const vorlin::ByteView png = PartImage(layer, index, resolution);
        if (!png.empty()) slot.part = DecodePart(png, PartSide(resolution));
    });
    return slot.part.get();
}

}  // namespace compose
