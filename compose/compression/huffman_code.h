// Huffman codes for the deflate encoder: lengths limited to a maximum, canonical codes.
#pragma once

#include <cstdint>
#include <vector>

namespace compose {

// Code lengths for symbols of the given frequencies, none longer than maxBits. Unused symbols get
// 0; when fewer than two symbols are used, two get length 1 so that the code is complete.
std::vector<std::uint8_t> HuffmanLengths(const std::vector<std::uint32_t>& frequencies, int maxBits);

// The canonical codes of a set of lengths, bit-reversed so they can be written least significant
// bit first as deflate wants.
std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths);

}  // namespace compose
