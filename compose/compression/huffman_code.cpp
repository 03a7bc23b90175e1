#include "compose/compression/huffman_code.h"

#include <algorithm>

namespace compose {

std::vector<std::uint8_t> HuffmanLengths(const std::vector<std::uint32_t>& frequencies, int maxBits) {
    const std::size_t symbolCount = frequencies.size();
    std::vector<std::uint8_t> lengths(symbolCount, 0);
    // Leaves by rising frequency: (frequency, symbol).
    std::vector<std::pair<std::uint32_t, std::uint16_t>> leaves;
    for (std::size_t symbol = 0; symbol < symbolCount; ++symbol) {
        if (frequencies[symbol] > 0) leaves.emplace_back(frequencies[symbol], static_cast<std::uint16_t>(symbol));
    }
    if (leaves.size() < 2) {
        // One code alone would be incomplete; pair it with a neighbour.
        const std::size_t used = leaves.empty() ? 0 : leaves[0].second;
        lengths[used] = 1;
        if (symbolCount > 1) lengths[used == 0 ? 1 : 0] = 1;
        return lengths;
    }
    std::sort(leaves.begin(), leaves.end());
    const std::size_t leafCount = leaves.size();

    // Two queues: leaves in order, and the inner nodes, which are made in order of weight too.
    std::vector<std::uint64_t> innerWeight(leafCount - 1);
    std::vector<std::size_t> parent(2 * leafCount - 1);
    std::size_t nextLeaf = 0, nextInner = 0;
    auto takeSmallest = [&](std::size_t made) -> std::size_t {
        if (nextLeaf < leafCount && (nextInner >= made || leaves[nextLeaf].first <= innerWeight[nextInner])) {
            return nextLeaf++;
        }
        return leafCount + nextInner++;
    };
    auto weightOf = [&](std::size_t node) -> std::uint64_t {
        return node < leafCount ? leaves[node].first : innerWeight[node - leafCount];
    };
    for (std::size_t made = 0; made + 1 < leafCount; ++made) {
        const std::size_t a = takeSmallest(made);
        const std::size_t b = takeSmallest(made);
        innerWeight[made] = weightOf(a) + weightOf(b);
        parent[a] = parent[b] = leafCount + made;
    }
    // Parents come after their children, so depths fill in walking down from the root.
    std::vector<int> depth(2 * leafCount - 1, 0);
    for (std::size_t node = 2 * leafCount - 2; node-- > 0;) depth[node] = depth[parent[node]] + 1;

    // Limit the depth: fold deeper leaves to maxBits, then restore the Kraft sum by moving leaves
    // from the deepest shorter level one level down.
    std::vector<std::uint32_t> perLength(static_cast<std::size_t>(maxBits) + 1, 0);
    for (std::size_t leaf = 0; leaf < leafCount; ++leaf) ++perLength[static_cast<std::size_t>(std::min(depth[leaf], maxBits))];
    std::uint64_t kraft = 0;
    for (int length = 1; length <= maxBits; ++length) kraft += static_cast<std::uint64_t>(perLength[length]) << (maxBits - length);
    while (kraft > (1ull << maxBits)) {
        --perLength[maxBits];
        for (int length = maxBits - 1; length > 0; --length) {
            if (perLength[length] > 0) {
                --perLength[length];
                perLength[length + 1] += 2;
                break;
            }
        }
        --kraft;
    }
    // The rarest symbols take the longest codes.
    std::size_t leaf = 0;
    for (int length = maxBits; length >= 1; --length) {
        for (std::uint32_t n = 0; n < perLength[length]; ++n) lengths[leaves[leaf++].second] = static_cast<std::uint8_t>(length);
    }
    return lengths;
}

std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths) {
    int longest = 0;
    for (std::uint8_t length : lengths) longest = std::max<int>(longest, length);
    std::vector<int> perLength(static_cast<std::size_t>(longest) + 1, 0);
    for (std::uint8_t length : lengths) ++perLength[length];
    perLength[0] = 0;
    std::vector<int> next(static_cast<std::size_t>(longest) + 2, 0);
    int code = 0;
    for (int length = 1; length <= longest; ++length) {
        code = (code + perLength[length - 1]) << 1;
        next[length] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol) {
        const int length = lengths[symbol];
        if (length == 0) continue;
        const int value = next[length]++;
        int reversed = 0;
        for (int bit = 0; bit < length; ++bit) reversed |= ((value >> bit) & 1) << (length - 1 - bit);
        codes[symbol] = static_cast<std::uint16_t>(reversed);
    }
    return codes;
}

}  // namespace compose
