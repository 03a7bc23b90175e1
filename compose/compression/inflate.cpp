/*
 * Decodes a zlib stream into exactly the number of bytes the caller expects, or fails. InflateZlib
 * checks the two-byte header, then runs an Inflater over the rest. The Inflater reads deflate
 * blocks through one shared BitReader and builds a HuffmanDecoder per code table. It appends
 * everything it decodes to one output buffer that is never allowed past the expected size. After
 * the final block the reader is aligned to a byte, and the big-endian Adler-32 found there must
 * match the output.
 */
#include "compose/compression/inflate.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "compose/compression/checksums.h"
#include "compose/compression/deflate_format.h"

namespace compose {
namespace {

constexpr int kMaxBits = 15;

// Reads bits least significant first; reading past the end marks the input as exhausted.
class BitReader {
public:
    explicit BitReader(vorlin::ByteView input) : data_(input.data), size_(input.size) {}

    // Tops the 64-bit buffer up a byte at a time, so counts up to 16 always fit. On running dry it
    // sets the exhausted flag and returns 0, so callers must check Exhausted() after reading.
    std::uint32_t Bits(int count) {
        while (bitCount_ < count) {
            if (position_ >= size_) {
                exhausted_ = true;
                return 0;
            }
            buffer_ |= static_cast<std::uint64_t>(data_[position_++]) << bitCount_;
            bitCount_ += 8;
        }
        const std::uint32_t value = static_cast<std::uint32_t>(buffer_ & ((1ull << count) - 1));
        buffer_ >>= count;
        bitCount_ -= count;
        return value;
    }
    // One bit, for walking a Huffman code bit by bit.
    std::uint32_t Bit() { return Bits(1); }

    // Drops only the bits left over from a partly read byte. Whole bytes already buffered stay
    // queued, so the stored block's length fields are still read from the right place.
    void AlignToByte() {
        buffer_ >>= bitCount_ % 8;
        bitCount_ -= bitCount_ % 8;
    }
    // Whole bytes left, counting those already pulled into the bit buffer.
    std::size_t BytePosition() const { return position_ - static_cast<std::size_t>(bitCount_ / 8); }
    void SkipTo(std::size_t bytePosition) {
        position_ = bytePosition;
        buffer_ = 0;
        bitCount_ = 0;
    }
    bool Exhausted() const { return exhausted_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::uint64_t buffer_ = 0;
    int bitCount_ = 0;
    bool exhausted_ = false;
};

// A canonical Huffman code, decoded by counting codes per length (small and safe on bad input).
struct HuffmanDecoder {
    // Number of codes of each length; counts[0] is cleared so unused symbols take no code space.
    std::array<std::uint16_t, kMaxBits + 1> counts{};
    // Symbols sorted by code length, then by symbol value, which is the canonical order; 288
    // covers the largest alphabet.
    std::array<std::uint16_t, 288> symbols{};

    // False for a set of lengths that over-subscribes the code space.
    bool Build(const std::uint8_t* lengths, int count) {
        counts.fill(0);
        for (int symbol = 0; symbol < count; ++symbol) ++counts[lengths[symbol]];
        counts[0] = 0;
        // Free code space, doubled at each length and reduced by the codes used there. For lengths
        // {1,1}, left becomes 2-2=0; for {1,1,1} it becomes -1 and the set is rejected. An
        // incomplete set still passes.
        int left = 1;
        for (int length = 1; length <= kMaxBits; ++length) {
            left = left * 2 - counts[length];
            if (left < 0) return false;
        }
        std::array<std::uint16_t, kMaxBits + 2> offsets{};
        // offsets[n] is the index where symbols of length n start, the total of all shorter
        // lengths.
        for (int length = 1; length <= kMaxBits; ++length) offsets[length + 1] = offsets[length] + counts[length];
        for (int symbol = 0; symbol < count; ++symbol) {
            if (lengths[symbol] != 0) symbols[offsets[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
        }
        return true;
    }

    // The next symbol, or -1 for a code that is not in the table.
    int Decode(BitReader& bits) const {
        // Huffman codes arrive most significant bit first. `first` is the smallest canonical code
        // of the current length, and `index` counts the symbols of shorter lengths, so code -
        // first picks within this length's run.
        int code = 0, first = 0, index = 0;
        for (int length = 1; length <= kMaxBits; ++length) {
            code |= static_cast<int>(bits.Bit());
            const int count = counts[length];
            if (code - first < count) return symbols[index + code - first];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
            // An exhausted reader has supplied a zero bit, so the code read is not real.
            if (bits.Exhausted()) return -1;
        }
        return -1;
    }
};

using namespace deflate_format;

class Inflater {
public:
    // Deflate cannot expand data more than about 1032 times, so a forged size asks for no more
    // memory than the stream itself could fill.
    Inflater(vorlin::ByteView deflated, std::size_t expectedSize) : bits_(deflated), limit_(expectedSize) {
        out_.reserve(std::min(expectedSize, deflated.size * 1032 + 1024));
    }

    bool Run() {
        bool last = false;
        while (!last) {
            // Each block header holds the final-block flag and then a two-bit type; type 3 is
            // rejected.
            last = bits_.Bits(1) != 0;
            const std::uint32_t type = bits_.Bits(2);
            if (bits_.Exhausted()) return false;
            bool ok = false;
            switch (type) {
            case 0: ok = StoredBlock(); break;
            case 1: ok = FixedBlock(); break;
            case 2: ok = DynamicBlock(); break;
            default: return false;
            }
            if (!ok || bits_.Exhausted()) return false;
        }
        return true;
    }

    // The Adler-32 starts at the byte after the last block, counted from the start of the deflate
    // data.
    std::size_t EndOfData() {
        bits_.AlignToByte();
        return bits_.BytePosition();
    }
    vorlin::Bytes& Output() { return out_; }

private:
    bool StoredBlock() {
        bits_.AlignToByte();
        const std::uint32_t length = bits_.Bits(16);
        const std::uint32_t complement = bits_.Bits(16);
        // LEN is followed by its ones' complement: a length of 5 must come with 0xFFFA.
        if (bits_.Exhausted() || (length ^ 0xFFFF) != complement) return false;
        for (std::uint32_t i = 0; i < length; ++i) {
            const std::uint32_t byte = bits_.Bits(8);
            if (bits_.Exhausted() || out_.size() >= limit_) return false;
            out_.push_back(static_cast<std::uint8_t>(byte));
        }
        return true;
    }

    bool FixedBlock() {
        std::uint8_t lengths[288 + 30];
        for (int symbol = 0; symbol < 288; ++symbol) {
            // The fixed code's lengths: 0–143 take 8 bits, 144–255 take 9, 256–279 take 7 and
            // 280–287 take 8. All 30 distance codes take 5. These sets fit the code space, so
            // Build's result is not checked.
            lengths[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
        }
        for (int symbol = 0; symbol < 30; ++symbol) lengths[288 + symbol] = 5;
        HuffmanDecoder literals, distances;
        literals.Build(lengths, 288);
        distances.Build(lengths + 288, 30);
        return Codes(literals, distances);
    }

    bool DynamicBlock() {
        // The order in which the code-length code's lengths are sent; those not sent stay 0.
        static constexpr std::uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        const int literalCount = static_cast<int>(bits_.Bits(5)) + 257;
        const int distanceCount = static_cast<int>(bits_.Bits(5)) + 1;
        const int lengthCodeCount = static_cast<int>(bits_.Bits(4)) + 4;
        if (bits_.Exhausted() || literalCount > 286 || distanceCount > 30) return false;
        std::uint8_t codeLengths[19] = {};
        for (int i = 0; i < lengthCodeCount; ++i) codeLengths[kOrder[i]] = static_cast<std::uint8_t>(bits_.Bits(3));
        HuffmanDecoder lengthCode;
        if (bits_.Exhausted() || !lengthCode.Build(codeLengths, 19)) return false;

        // Literal and distance lengths share one array because a repeat code may run across the
        // boundary between them.
        std::uint8_t lengths[286 + 30] = {};
        int filled = 0;
        while (filled < literalCount + distanceCount) {
            const int symbol = lengthCode.Decode(bits_);
            if (symbol < 0) return false;
            if (symbol < 16) {
                lengths[filled++] = static_cast<std::uint8_t>(symbol);
                continue;
            }
            int repeat = 0;
            std::uint8_t value = 0;
            // 16 repeats the previous length 3–6 times; 17 writes 3–10 zeros; 18 writes 11–138
            // zeros (extra bits 127 give 138).
            if (symbol == 16) {
                if (filled == 0) return false;
                value = lengths[filled - 1];
                repeat = 3 + static_cast<int>(bits_.Bits(2));
            } else if (symbol == 17) {
                repeat = 3 + static_cast<int>(bits_.Bits(3));
            } else {
                repeat = 11 + static_cast<int>(bits_.Bits(7));
            }
            if (bits_.Exhausted() || filled + repeat > literalCount + distanceCount) return false;
            while (repeat-- > 0) lengths[filled++] = value;
        }
        if (lengths[256] == 0) return false;  // a block must be able to end
        HuffmanDecoder literals, distances;
        if (!literals.Build(lengths, literalCount) || !distances.Build(lengths + literalCount, distanceCount)) {
            return false;
        }
        return Codes(literals, distances);
    }

    bool Codes(const HuffmanDecoder& literals, const HuffmanDecoder& distances) {
        for (;;) {
            // Past the stream's end the reader gives zeros, which may well be a literal's code: a
            // stream that has ended must not go on making bytes up to the size promised.
            const int symbol = literals.Decode(bits_);
            if (symbol < 0 || bits_.Exhausted()) return false;
            if (symbol < 256) {
                if (out_.size() >= limit_) return false;
                out_.push_back(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == 256) return true;
            const int lengthIndex = symbol - 257;
            // Literal/length symbols 286 and 287 have no length.
            if (lengthIndex >= 29) return false;
            const std::size_t length = kLengthBase[lengthIndex] + bits_.Bits(kLengthExtra[lengthIndex]);
            const int distanceSymbol = distances.Decode(bits_);
            if (distanceSymbol < 0 || distanceSymbol >= 30) return false;
            const std::size_t distance = kDistanceBase[distanceSymbol] + bits_.Bits(kDistanceExtra[distanceSymbol]);
            if (bits_.Exhausted() || distance > out_.size() || out_.size() + length > limit_) return false;
            const std::size_t from = out_.size() - distance;
            // Byte by byte, so a copy may overlap its own output: after "a", distance 1 with
            // length 4 gives "aaaaa".
            for (std::size_t i = 0; i < length; ++i) out_.push_back(out_[from + i]);
        }
    }

    BitReader bits_;
    std::size_t limit_;
    vorlin::Bytes out_;
};

}  // namespace

std::optional<vorlin::Bytes> InflateZlib(vorlin::ByteView stream, std::size_t expectedSize) {
    // The two header bytes and the four checksum bytes need at least 6.
    if (stream.size < 6) return std::nullopt;
    const std::uint8_t method = stream.data[0];
    const std::uint8_t flags = stream.data[1];
    // Deflate with a window of at most 32 KB, a valid header check, and no preset dictionary.
    if ((method & 0x0F) != 8 || (method >> 4) > 7 || ((method << 8) | flags) % 31 != 0 || (flags & 0x20) != 0) {
        return std::nullopt;
    }
    Inflater inflater(vorlin::ByteView(stream.data + 2, stream.size - 2), expectedSize);
    if (!inflater.Run()) return std::nullopt;
    const std::size_t end = 2 + inflater.EndOfData();
    // The checksum must fit after the end of the deflate data; any bytes after it are ignored.
    if (end + 4 > stream.size) return std::nullopt;
    vorlin::Bytes& out = inflater.Output();
    // A stream that ends early is refused as well as one that overflows, which Inflater already
    // stops at the limit.
    if (out.size() != expectedSize) return std::nullopt;
    const std::uint8_t* sum = stream.data + end;
    // The Adler-32 is stored big-endian.
    const std::uint32_t stored = (static_cast<std::uint32_t>(sum[0]) << 24) | (static_cast<std::uint32_t>(sum[1]) << 16) |
                                 (static_cast<std::uint32_t>(sum[2]) << 8) | sum[3];
    if (stored != Adler32(out.data(), out.size())) return std::nullopt;
    return std::move(out);
}

}  // namespace compose
