#include "compose/compression/deflate.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "compose/compression/checksums.h"
#include "compose/compression/deflate_format.h"
#include "compose/compression/huffman_code.h"
#include "compose/pixels/scratch.h"

namespace compose {
namespace {

constexpr std::size_t kWindow = 32768;
constexpr std::size_t kWindowMask = kWindow - 1;
constexpr int kMostHashBits = 15;
constexpr int kMinMatch = 3;
// Chains link positions that share their first four bytes: in RGBA rows three equal bytes (zeros
// above all) are too common to tell good candidates from bad, and a 3-byte match is rarely worth it.
constexpr std::size_t kHashedBytes = 4;
constexpr int kMaxMatch = 258;
// Search effort: candidates tried per position, and the lengths at which searching stops.
constexpr int kMaxChain = 64;
constexpr int kGoodEnough = 128;      // a match this long ends the search
constexpr int kNoLazyAbove = 8;       // after a match this long the next position is not tried
constexpr int kEnterWholeMatch = 128;   // matches up to this long enter all their positions
constexpr std::size_t kEnteredTail = 32;  // longer ones their last positions only
constexpr std::size_t kBlockSymbols = 32768;

constexpr int kLiteralCodes = 286;
constexpr int kDistanceCodes = 30;
constexpr int kEndOfBlock = 256;

using namespace deflate_format;

// Symbol tables from match length (3–258) and distance (1–32768) to their codes.
struct CodeTables {
    std::uint8_t lengthCode[kMaxMatch + 1] = {};
    std::uint8_t distanceCodeSmall[512] = {};  // distances 1–512
    std::uint8_t distanceCodeLarge[256] = {};  // (distance − 1) >> 7 for larger ones
    CodeTables() {
        for (int code = 0; code < 29; ++code) {
            const int end = code == 28 ? kMaxMatch + 1 : kLengthBase[code + 1];
            for (int length = kLengthBase[code]; length < end; ++length) lengthCode[length] = static_cast<std::uint8_t>(code);
        }
        lengthCode[kMaxMatch] = 28;
        for (int code = 0; code < 30; ++code) {
            const int first = kDistanceBase[code], count = 1 << kDistanceExtra[code];
            for (int distance = first; distance < first + count; ++distance) {
                if (distance <= 512) distanceCodeSmall[distance - 1] = static_cast<std::uint8_t>(code);
                if (distance > 512) distanceCodeLarge[(distance - 1) >> 7] = static_cast<std::uint8_t>(code);
            }
        }
    }
    int DistanceCode(int distance) const {
        return distance <= 512 ? distanceCodeSmall[distance - 1] : distanceCodeLarge[(distance - 1) >> 7];
    }
};

const CodeTables& Codes() {
    static const CodeTables tables;
    return tables;
}

// One LZ77 symbol: a literal byte (distance 0) or a match of length 3–258 at a distance.
struct Symbol {
    std::uint16_t literalOrLength;
    std::uint16_t distance;
};

class BitWriter {
public:
    explicit BitWriter(vorlin::Bytes& out) : out_(out) {}
    void Put(std::uint32_t value, int count) {
        buffer_ |= static_cast<std::uint64_t>(value) << bitCount_;
        bitCount_ += count;
        while (bitCount_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(buffer_));
            buffer_ >>= 8;
            bitCount_ -= 8;
        }
    }
    void AlignToByte() {
        if (bitCount_ > 0) Put(0, 8 - bitCount_);
    }

private:
    vorlin::Bytes& out_;
    std::uint64_t buffer_ = 0;
    int bitCount_ = 0;
};

// The code lengths of a dynamic block as the code-length alphabet writes them: symbols 0–18,
// each with its extra bits.
struct LengthRun {
    std::uint8_t symbol;
    std::uint8_t extra;
};

std::vector<LengthRun> RunLengths(const std::vector<std::uint8_t>& lengths) {
    std::vector<LengthRun> runs;
    std::size_t at = 0;
    while (at < lengths.size()) {
        const std::uint8_t value = lengths[at];
        std::size_t run = 1;
        while (at + run < lengths.size() && lengths[at + run] == value) ++run;
        at += run;
        if (value == 0) {
            while (run >= 11) {
                const std::size_t take = std::min<std::size_t>(run, 138);
                runs.push_back({18, static_cast<std::uint8_t>(take - 11)});
                run -= take;
            }
            if (run >= 3) {
                runs.push_back({17, static_cast<std::uint8_t>(run - 3)});
                run = 0;
            }
            while (run-- > 0) runs.push_back({0, 0});
        } else {
            runs.push_back({value, 0});
            --run;
            while (run >= 3) {
                const std::size_t take = std::min<std::size_t>(run, 6);
                runs.push_back({16, static_cast<std::uint8_t>(take - 3)});
                run -= take;
            }
            while (run-- > 0) runs.push_back({value, 0});
        }
    }
    return runs;
}

class BlockWriter {
public:
    explicit BlockWriter(BitWriter& bits) : bits_(bits) {}

    // Writes the symbols covering input[begin, end) as one block, in whichever form is smallest.
    void Write(const std::vector<Symbol>& symbols, const std::uint8_t* input, std::size_t begin, std::size_t end,
               bool last) {
        std::vector<std::uint32_t> literalFrequency(kLiteralCodes, 0), distanceFrequency(kDistanceCodes, 0);
        const CodeTables& tables = Codes();
        std::uint64_t extraBits = 0;
        for (const Symbol& symbol : symbols) {
            if (symbol.distance == 0) {
                ++literalFrequency[symbol.literalOrLength];
                continue;
            }
            const int lengthCode = tables.lengthCode[symbol.literalOrLength];
            const int distanceCode = tables.DistanceCode(symbol.distance);
            ++literalFrequency[257 + lengthCode];
            ++distanceFrequency[distanceCode];
            extraBits += kLengthExtra[lengthCode] + kDistanceExtra[distanceCode];
        }
        ++literalFrequency[kEndOfBlock];

        std::vector<std::uint8_t> literalLengths = HuffmanLengths(literalFrequency, 15);
        std::vector<std::uint8_t> distanceLengths = HuffmanLengths(distanceFrequency, 15);
        std::size_t literalCount = kLiteralCodes, distanceCount = kDistanceCodes;
        while (literalCount > 257 && literalLengths[literalCount - 1] == 0) --literalCount;
        while (distanceCount > 1 && distanceLengths[distanceCount - 1] == 0) --distanceCount;
        std::vector<std::uint8_t> allLengths(literalLengths.begin(), literalLengths.begin() + static_cast<std::ptrdiff_t>(literalCount));
        allLengths.insert(allLengths.end(), distanceLengths.begin(), distanceLengths.begin() + static_cast<std::ptrdiff_t>(distanceCount));
        const std::vector<LengthRun> runs = RunLengths(allLengths);
        std::vector<std::uint32_t> runFrequency(19, 0);
        for (const LengthRun& run : runs) ++runFrequency[run.symbol];
        const std::vector<std::uint8_t> runLengths = HuffmanLengths(runFrequency, 7);
        static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        std::size_t runCodeCount = 19;
        while (runCodeCount > 4 && runLengths[kOrder[runCodeCount - 1]] == 0) --runCodeCount;

        std::uint64_t dynamicBits = 3 + 5 + 5 + 4 + 3 * runCodeCount + extraBits;
        for (const LengthRun& run : runs) {
            dynamicBits += runLengths[run.symbol] + (run.symbol == 16 ? 2 : run.symbol == 17 ? 3 : run.symbol == 18 ? 7 : 0);
        }
        std::uint64_t fixedBits = 3 + extraBits;
        for (int code = 0; code < kLiteralCodes; ++code) {
            dynamicBits += static_cast<std::uint64_t>(literalFrequency[code]) * literalLengths[code];
            fixedBits += static_cast<std::uint64_t>(literalFrequency[code]) * FixedLiteralLength(code);
        }
        for (int code = 0; code < kDistanceCodes; ++code) {
            dynamicBits += static_cast<std::uint64_t>(distanceFrequency[code]) * distanceLengths[code];
            fixedBits += static_cast<std::uint64_t>(distanceFrequency[code]) * 5;
        }
        const std::size_t rawSize = end - begin;
        const std::uint64_t storedBits = 3 + 7 + (rawSize / 65535 + 1) * 32 + 8 * static_cast<std::uint64_t>(rawSize);

        if (storedBits < dynamicBits && storedBits < fixedBits) {
            WriteStored(input + begin, rawSize, last);
        } else if (fixedBits <= dynamicBits) {
            bits_.Put(last ? 1 : 0, 1);
            bits_.Put(1, 2);
            std::vector<std::uint8_t> fixedLiterals(288), fixedDistances(30, 5);
            for (int code = 0; code < 288; ++code) fixedLiterals[code] = static_cast<std::uint8_t>(FixedLiteralLength(code));
            WriteSymbols(symbols, fixedLiterals, fixedDistances);
        } else {
            bits_.Put(last ? 1 : 0, 1);
            bits_.Put(2, 2);
            bits_.Put(static_cast<std::uint32_t>(literalCount - 257), 5);
            bits_.Put(static_cast<std::uint32_t>(distanceCount - 1), 5);
            bits_.Put(static_cast<std::uint32_t>(runCodeCount - 4), 4);
            for (std::size_t i = 0; i < runCodeCount; ++i) bits_.Put(runLengths[kOrder[i]], 3);
            const std::vector<std::uint16_t> runCodes = CanonicalCodes(runLengths);
            for (const LengthRun& run : runs) {
                bits_.Put(runCodes[run.symbol], runLengths[run.symbol]);
                if (run.symbol == 16) bits_.Put(run.extra, 2);
                if (run.symbol == 17) bits_.Put(run.extra, 3);
                if (run.symbol == 18) bits_.Put(run.extra, 7);
            }
            WriteSymbols(symbols, literalLengths, distanceLengths);
        }
    }

private:
    static int FixedLiteralLength(int code) { return code < 144 ? 8 : code < 256 ? 9 : code < 280 ? 7 : 8; }

    void WriteSymbols(const std::vector<Symbol>& symbols, const std::vector<std::uint8_t>& literalLengths,
                      const std::vector<std::uint8_t>& distanceLengths) {
        const std::vector<std::uint16_t> literalCodes = CanonicalCodes(literalLengths);
        const std::vector<std::uint16_t> distanceCodes = CanonicalCodes(distanceLengths);
        const CodeTables& tables = Codes();
        for (const Symbol& symbol : symbols) {
            if (symbol.distance == 0) {
                bits_.Put(literalCodes[symbol.literalOrLength], literalLengths[symbol.literalOrLength]);
                continue;
            }
            const int lengthCode = tables.lengthCode[symbol.literalOrLength];
            bits_.Put(literalCodes[257 + lengthCode], literalLengths[257 + lengthCode]);
            bits_.Put(symbol.literalOrLength - kLengthBase[lengthCode], kLengthExtra[lengthCode]);
            const int distanceCode = tables.DistanceCode(symbol.distance);
            bits_.Put(distanceCodes[distanceCode], distanceLengths[distanceCode]);
            bits_.Put(symbol.distance - kDistanceBase[distanceCode], kDistanceExtra[distanceCode]);
        }
        bits_.Put(literalCodes[kEndOfBlock], literalLengths[kEndOfBlock]);
    }

    void WriteStored(const std::uint8_t* data, std::size_t size, bool last) {
        do {
            const std::size_t take = std::min<std::size_t>(size, 65535);
            const bool final = last && take == size;
            bits_.Put(final ? 1 : 0, 1);
            bits_.Put(0, 2);
            bits_.AlignToByte();
            bits_.Put(static_cast<std::uint32_t>(take), 16);
            bits_.Put(static_cast<std::uint32_t>(take ^ 0xFFFF), 16);
            for (std::size_t i = 0; i < take; ++i) bits_.Put(data[i], 8);
            data += take;
            size -= take;
        } while (size > 0);
    }

    BitWriter& bits_;
};

// Finds earlier occurrences of the bytes at a position through chains of positions that share
// the hash of their first four bytes.
class MatchFinder {
public:
    // The chains' storage: the latest position of each hash, and each position's predecessor.
    struct Tables {
        std::vector<std::int32_t> head;
        std::vector<std::int32_t> previous;
    };

    // Small inputs get small tables, so that a 24-px picture does not pay for a 32 KB window.
    MatchFinder(const std::uint8_t* data, std::size_t size, Tables& tables)
        : data_(data), size_(size), head_(tables.head), previous_(tables.previous) {
        int hashBits = 8;
        while (hashBits < kMostHashBits && (std::size_t{1} << hashBits) < size) ++hashBits;
        hashShift_ = 32 - hashBits;
        head_.assign(std::size_t{1} << hashBits, -1);
        previous_.resize(std::max<std::size_t>(1, std::min(kWindow, size)));
    }

    // Enters the position into its chain and returns the chain's earlier head (−1 for none).
    std::int32_t Insert(std::size_t position) {
        if (position + kHashedBytes > size_) return -1;
        const std::uint32_t hash = Hash(data_ + position);
        const std::int32_t earlier = head_[hash];
        previous_[position & kWindowMask] = earlier;
        head_[hash] = static_cast<std::int32_t>(position);
        return earlier;
    }

    // The longest match for the position, starting at a candidate from Insert and trying at most
    // `chainLimit` candidates; length 0 if none.
    std::pair<int, int> Longest(std::size_t position, std::int32_t candidate, int chainLimit) const {
        const std::size_t most = std::min<std::size_t>(kMaxMatch, size_ - position);
        if (most < kHashedBytes) return {0, 0};
        // Chains join positions whose first four bytes hash alike, so matches start at four bytes.
        std::size_t best = kHashedBytes - 1;
        int bestDistance = 0;
        const std::uint8_t* here = data_ + position;
        const std::uint32_t start = Load32(here);
        // A candidate can beat the best so far only if it agrees on the four bytes that end one
        // past it; with the first four, that test turns most candidates away in two loads.
        std::uint32_t end = start;
        const std::int32_t oldest = position >= kWindow ? static_cast<std::int32_t>(position - kWindow) : -1;
        for (int chain = 0; chain < chainLimit && candidate > oldest; ++chain) {
            const std::uint8_t* there = data_ + candidate;
            if (Load32(there + best - 3) == end && Load32(there) == start) {
                const std::size_t length = CommonLength(here, there, most);
                if (length > best) {
                    best = length;
                    bestDistance = static_cast<int>(position - static_cast<std::size_t>(candidate));
                    if (length >= static_cast<std::size_t>(kGoodEnough) || length == most) break;
                    end = Load32(here + best - 3);
                }
            }
            const std::int32_t next = previous_[static_cast<std::size_t>(candidate) & kWindowMask];
            if (next >= candidate) break;  // the slot was reused: the chain ends here
            candidate = next;
        }
        if (bestDistance == 0) return {0, 0};
        return {static_cast<int>(best), bestDistance};
    }

private:
    std::uint32_t Hash(const std::uint8_t* at) const {
        std::uint32_t four;
        std::memcpy(&four, at, kHashedBytes);
        return (four * 2654435761u) >> hashShift_;
    }

    static std::uint32_t Load32(const std::uint8_t* at) {
        std::uint32_t four;
        std::memcpy(&four, at, 4);
        return four;
    }

    static std::size_t CommonLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t most) {
        std::size_t length = 0;
        while (length + 8 <= most) {
            std::uint64_t x, y;
            std::memcpy(&x, a + length, 8);
            std::memcpy(&y, b + length, 8);
            if (x != y) return length + static_cast<std::size_t>(__builtin_ctzll(x ^ y) / 8);
            length += 8;
        }
        while (length < most && a[length] == b[length]) ++length;
        return length;
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::vector<std::int32_t>& head_;
    std::vector<std::int32_t>& previous_;
    int hashShift_ = 0;
};

}  // namespace

vorlin::Bytes DeflateZlib(const std::uint8_t* data, std::size_t size) {
    vorlin::Bytes out;
    out.reserve(size / 4 + 64);
    out.push_back(0x78);  // deflate, 32 KB window
    out.push_back(0xDA);  // best-compression level note, header check
    BitWriter bits(out);
    BlockWriter blocks(bits);
    // Borrowed working storage: fresh large blocks cost more than the packing.
    Scratch<MatchFinder::Tables> borrowedTables;
    Scratch<std::vector<Symbol>> borrowedSymbols;
    MatchFinder::Tables& tables = *borrowedTables;
    std::vector<Symbol>& symbols = *borrowedSymbols;
    MatchFinder finder(data, size, tables);
    symbols.clear();
    symbols.reserve(kBlockSymbols + 1);
    std::size_t blockBegin = 0;
    auto emit = [&](Symbol symbol, std::size_t endOfInput) {
        symbols.push_back(symbol);
        if (symbols.size() >= kBlockSymbols) {
            blocks.Write(symbols, data, blockBegin, endOfInput, false);
            symbols.clear();
            blockBegin = endOfInput;
        }
    };

    // Lazy matching: a match found at one position is held back while the next position is
    // tried; a longer match there wins and the held byte goes out as a literal.
    bool holding = false;
    std::pair<int, int> held{0, 0};
    std::size_t position = 0;
    while (position < size) {
        const std::int32_t candidate = finder.Insert(position);
        std::pair<int, int> match{0, 0};
        if (!holding) {
            match = finder.Longest(position, candidate, kMaxChain);
        } else if (held.first < kNoLazyAbove) {
            match = finder.Longest(position, candidate, kMaxChain);
        }
        if (holding && held.first >= kMinMatch && match.first <= held.first) {
            const std::size_t end = position - 1 + static_cast<std::size_t>(held.first);
            emit({static_cast<std::uint16_t>(held.first), static_cast<std::uint16_t>(held.second)}, end);
            // Inside a long match (clear margins, repeated rows) every position would find the
            // same bytes again: only its tail joins the chains, for the matches that follow.
            const std::size_t firstEntered = held.first <= kEnterWholeMatch ? position + 1 : end - kEnteredTail;
            for (std::size_t p = firstEntered; p < end; ++p) finder.Insert(p);
            position = end;
            holding = false;
            continue;
        }
        if (holding) emit({data[position - 1], 0}, position);
        holding = true;
        held = match;
        ++position;
    }
    if (holding) emit({data[size - 1], 0}, size);
    blocks.Write(symbols, data, blockBegin, size, true);
    bits.AlignToByte();

    const std::uint32_t adler = Adler32(data, size);
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(adler >> shift));
    return out;
}

}  // namespace compose
