/*
 * Lists each group's part numbers, built-in indices first and then one number per own-part entry
 * made from its fingerprint, and gives each part's code and hover text, telling own parts from
 * built-in ones by their number.
 */
#include "partswindow/part_groups.h"

#include <cstdio>

#include "compose/parts/own_parts.h"

namespace partswindow {

std::vector<int> ListedParts(compose::Layer layer) {
    std::vector<int> parts;
    const int builtIn = compose::PartCount(layer);
    const std::vector<compose::OwnPartEntry> own = compose::OwnPartsOf(layer);
    parts.reserve(static_cast<std::size_t>(builtIn) + own.size());
    for (int index = 0; index < builtIn; ++index) parts.push_back(index);
    for (const compose::OwnPartEntry& entry : own) parts.push_back(compose::OwnPartNumber(entry.fingerprint));
    return parts;
}

std::string PartCode(compose::Layer layer, int number) {
    if (compose::IsOwnPartNumber(number)) return compose::OwnPartCode(layer, compose::OwnPartFingerprint(number));
    char code[8];
    // The code is the layer's letter and the number's last two digits, zero-padded: part 7 of a
    // layer whose letter is E gives "E07".
    std::snprintf(code, sizeof code, "%c%02d", compose::LayerLetter(layer), number % 100);
    return code;
}

std::string PartTip(compose::Layer layer, int number) {
    return compose::PartDisplayName(layer, number) + "  " + PartCode(layer, number);
}

}  // namespace partswindow
