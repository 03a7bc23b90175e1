/*
 * Reads PNG, GIF and BMP bytes into a compose::Picture of 0xAARRGGBB pixels, or returns a text
 * problem instead of a picture for malformed input. A PNG goes from a chunk walk, to its joined
 * IDAT bodies, through the zlib Inflate, through per-row unfiltering, and finally to sample
 * conversion. Inflate is a small deflate decoder over BitReader and canonical Huffman tables, and
 * interlaced PNG passes are scattered to their pixels. A GIF yields its first image, whose LZW
 * codes are unpacked into palette indices and placed on the logical screen. A BMP has its file
 * header checked and hands the rest to ReadDib.
 */
#include "tests/support/picture_readers.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace testing_support {
namespace {

// ---- Inflate ----

constexpr int kMaxCodeBits = 15;

// Serves deflate's stream, in which bits are read lowest first. Bytes are shifted into buffer_
// above the bits already held, and Bits takes from the bottom. Once the data ends, overrun_ stays
// set and reads return 0, so callers can check Overrun() after a group of reads instead of after
// each one.
class BitReader {
public:
    BitReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next `count` bits, first bit lowest; sets Overrun() when the data ends first.
    unsigned Bits(int count) {
        // Callers ask for at most 13 bits and fewer than 8 are left over, so held_ never passes 20
        // and the 32-bit buffer loses nothing. Bits(0), used for codes without extra bits, returns
        // 0 and reads nothing.
        while (held_ < count) {
            if (at_ >= size_) {
                overrun_ = true;
                return 0;
            }
            buffer_ |= static_cast<std::uint32_t>(data_[at_++]) << held_;
            held_ += 8;
        }
        // With buffer 0b10110 holding 5 bits, Bits(3) returns 0b110 = 6 and leaves 0b10 with 2
        // bits held.
        const unsigned value = buffer_ & ((1u << count) - 1u);
        buffer_ >>= count;
        held_ -= count;
        return value;
    }
    // Bits are only ever taken a byte at a time, so fewer than 8 are held: dropping them aligns.
    void ToByteBoundary() {
        buffer_ = 0;
        held_ = 0;
    }
    bool Byte(std::uint8_t* value) {
        // Byte reads straight from the data and ignores the bit buffer, so it is only right after
        // ToByteBoundary has emptied it, as in stored blocks and before the checksum.
        if (at_ >= size_) return overrun_ = true, false;
        *value = data_[at_++];
        return true;
    }
    bool Overrun() const { return overrun_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::uint32_t buffer_ = 0;
    int held_ = 0;
    bool overrun_ = false;
};

// A canonical Huffman code: how many codes of each length, and the symbols in code order.
struct HuffmanCode {
    // count[n] is how many symbols have an n-bit code; count[0] collects the unused symbols with
    // length 0.
    std::array<int, kMaxCodeBits + 1> count{};
    // Symbols sorted by code length, and by symbol value within one length; this is the order
    // canonical codes are handed out in. Slots past the used symbols stay 0.
    std::vector<int> symbols;
};

// False when the lengths ask for more codes than there are (an over-subscribed code).
bool BuildCode(HuffmanCode& code, const int* lengths, int symbolCount) {
    code.count.fill(0);
    code.symbols.assign(static_cast<std::size_t>(symbolCount), 0);
    for (int symbol = 0; symbol < symbolCount; ++symbol) ++code.count[static_cast<std::size_t>(lengths[symbol])];
    // left counts the codes still free. It starts as one empty prefix, doubles with each extra bit
    // and loses the codes used at that length. Lengths {1,2,2} go 2-1=1, then 2-2=0: complete.
    // Lengths {1,1,1} go 2-3=-1: refused. A set with codes left over is accepted.
    int left = 1;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        left = left * 2 - code.count[static_cast<std::size_t>(length)];
        if (left < 0) return false;
    }
    // offsets[n] becomes the first slot in symbols for n-bit codes. Lengths {2,1,3,3} for symbols
    // A to D give counts 1,1,2 and offsets 0,1,2 for lengths 1,2,3, so symbols becomes B, A, C, D.
    std::array<int, kMaxCodeBits + 2> offsets{};
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        offsets[static_cast<std::size_t>(length + 1)] = offsets[static_cast<std::size_t>(length)] + code.count[static_cast<std::size_t>(length)];
    }
    for (int symbol = 0; symbol < symbolCount; ++symbol) {
        if (lengths[symbol] != 0) code.symbols[static_cast<std::size_t>(offsets[static_cast<std::size_t>(lengths[symbol])]++)] = symbol;
    }
    return true;
}

// The next symbol, or -1 for a code the table does not hold.
int DecodeSymbol(BitReader& bits, const HuffmanCode& code) {
    // Reads one bit per step, the code's top bit first. value holds the code so far, first is the
    // first code of the current length, and index is where that length's symbols begin in symbols.
    // A code belongs to this length when value is below first plus count. With B=0, A=10, C=110,
    // D=111 from the example above, bits 1,1,0 give value 6 at length 3 where first is 6, so the
    // result is symbols[2], C.
    int value = 0, first = 0, index = 0;
    for (int length = 1; length <= kMaxCodeBits; ++length) {
        value |= static_cast<int>(bits.Bits(1));
        if (bits.Overrun()) return -1;
        const int count = code.count[static_cast<std::size_t>(length)];
        if (value - count < first) return code.symbols[static_cast<std::size_t>(index + (value - first))];
        index += count;
        first = (first + count) << 1;
        value <<= 1;
    }
    return -1;
}

// Deflate's base values and extra-bit counts for length symbols 257 to 285 and distance symbols 0
// to 29. The decoded value is the base plus the number read from that many extra bits.
constexpr int kLengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                               35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int kDistanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129,
                                 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int kDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool InflateCodes(BitReader& bits, const HuffmanCode& lengths, const HuffmanCode& distances, ByteList& out,
                  std::string& problem) {
    // Literals below 256 are written straight out, 256 ends the block, and symbols from 257 up
    // start a length and distance pair that copies earlier output.
    for (;;) {
        int symbol = DecodeSymbol(bits, lengths);
        if (symbol < 0) return problem = "a length code outside the table", false;
        if (symbol < 256) {
            out.push_back(static_cast<std::uint8_t>(symbol));
            continue;
        }
        if (symbol == 256) return true;
        symbol -= 257;
        // Symbols 286 and 287 exist in the fixed table but name no length, and so are refused.
        if (symbol >= 29) return problem = "length symbol " + std::to_string(symbol + 257), false;
        // Symbol 265 is index 8: base 11 plus one extra bit gives a length of 11 or 12.
        const int length = kLengthBase[symbol] + static_cast<int>(bits.Bits(kLengthExtra[symbol]));
        const int distanceSymbol = DecodeSymbol(bits, distances);
        if (distanceSymbol < 0 || distanceSymbol >= 30) return problem = "a distance code outside the table", false;
        const std::size_t distance =
            static_cast<std::size_t>(kDistanceBase[distanceSymbol]) + bits.Bits(kDistanceExtra[distanceSymbol]);
        // A short read makes Bits return 0 instead of failing, so one check here covers the extra
        // bits and the distance code.
        if (bits.Overrun()) return problem = "the data ends inside a block", false;
        if (distance > out.size()) return problem = "a distance before the start", false;
        // Bytes are copied one at a time from the growing output, so a distance shorter than the
        // length repeats a pattern: distance 1 and length 4 after "a" append "aaaa".
        for (int i = 0; i < length; ++i) out.push_back(out[out.size() - distance]);
    }
}

bool FixedCodes(HuffmanCode& lengths, HuffmanCode& distances) {
    int lengthBits[288];
    for (int symbol = 0; symbol < 288; ++symbol) {
        // Fixed literal and length code: 8 bits for symbols 0 to 143, 9 bits for 144 to 255, 7
        // bits for 256 to 279 and 8 bits for 280 to 287. Both fixed tables are rebuilt for each
        // fixed block.
        lengthBits[symbol] = symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8;
    }
    int distanceBits[30];
    for (int& bits : distanceBits) bits = 5;
    return BuildCode(lengths, lengthBits, 288) && BuildCode(distances, distanceBits, 30);
}

bool DynamicCodes(BitReader& bits, HuffmanCode& lengths, HuffmanCode& distances, std::string& problem) {
    // The order in which the lengths of the code-length code arrive; entries beyond codeCount stay
    // 0.
    static constexpr int kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    const int lengthCount = static_cast<int>(bits.Bits(5)) + 257;
    const int distanceCount = static_cast<int>(bits.Bits(5)) + 1;
    const int codeCount = static_cast<int>(bits.Bits(4)) + 4;
    // Five bits allow up to 288 length codes and 32 distance codes, but only 286 and 30 are valid,
    // and the buffers below are sized for those.
    if (lengthCount > 286 || distanceCount > 30) return problem = "too many codes in a dynamic block", false;
    int codeBits[19] = {};
    for (int i = 0; i < codeCount; ++i) codeBits[kOrder[i]] = static_cast<int>(bits.Bits(3));
    HuffmanCode codeCode;
    if (!BuildCode(codeCode, codeBits, 19)) return problem = "an over-subscribed code-length code", false;
    // Length and distance code lengths are read as one run, so a repeat may carry over from the
    // last length code into the first distance code.
    int all[286 + 30] = {};
    for (int at = 0; at < lengthCount + distanceCount;) {
        const int symbol = DecodeSymbol(bits, codeCode);
        if (symbol < 0) return problem = "a code-length code outside the table", false;
        if (symbol < 16) {
            all[at++] = symbol;
            continue;
        }
        // 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros, and 18 writes 11
        // to 138 zeros; for 17 and 18, repeated stays 0.
        int repeated = 0, times = 0;
        if (symbol == 16) {
            if (at == 0) return problem = "a repeat with nothing before it", false;
            repeated = all[at - 1];
            times = 3 + static_cast<int>(bits.Bits(2));
        } else if (symbol == 17) {
            times = 3 + static_cast<int>(bits.Bits(3));
        } else {
            times = 11 + static_cast<int>(bits.Bits(7));
        }
        if (at + times > lengthCount + distanceCount) return problem = "code lengths run past their count", false;
        while (times-- > 0) all[at++] = repeated;
    }
    // Without a code for symbol 256, no block could end.
    if (all[256] == 0) return problem = "no end-of-block code", false;
    // Each code is built from its own part of all; the distance lengths start at index
    // lengthCount.
    if (!BuildCode(lengths, all, lengthCount) || !BuildCode(distances, all + lengthCount, distanceCount)) {
        return problem = "an over-subscribed code", false;
    }
    return true;
}

// ---- Byte order ----

std::uint32_t Big32(const std::uint8_t* at) {
    // Big-endian reads serve PNG and zlib fields; the little-endian readers below serve GIF and
    // BMP.
    return static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16 |
           static_cast<std::uint32_t>(at[2]) << 8 | at[3];
}
std::uint32_t Little32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[3]) << 24 | static_cast<std::uint32_t>(at[2]) << 16 |
           static_cast<std::uint32_t>(at[1]) << 8 | at[0];
}
int Little16(const std::uint8_t* at) {
    return at[0] | at[1] << 8;
}

ReadPicture Failed(const std::string& problem) {
    // Only the problem is set; the other fields keep their defaults.
    ReadPicture result;
    result.problem = problem;
    return result;
}

// ---- PNG ----

struct PngHeader {
    std::uint32_t width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    int Channels() const {
        // Samples per pixel by colour type: one for grey and for a palette index, two for grey
        // with alpha, three for RGB and four for RGBA. ReadPng rejects other colour types through
        // AllowedDepth before this is asked.
        switch (colourType) {
            case 0: case 3: return 1;
            case 4: return 2;
            case 2: return 3;
            default: return 4;
        }
    }
};

bool AllowedDepth(int colourType, int depth) {
    // Bit depths allowed for each colour type; any other colour type is refused.
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: case 4: case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Returns whichever of left, up and up-left lies nearest to left + up - upLeft, preferring left
// and then up on ties. For a=10, b=20, c=15, p is 15 and the distances are 5, 5 and 0, so the
// result is c.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p, pb = p > b ? p - b : b - p, pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}


// One sample of a row: `index` counts samples from the row's start.
unsigned Sample(const std::uint8_t* line, std::size_t index, int depth) {
    // 16-bit samples are two big-endian bytes. Depths below 8 pack several samples per byte,
    // starting from the high bits: at depth 2, index 5 is bit 10, so it lies in byte 1 and is
    // shifted right by 8-2-2=4.
    if (depth == 16) return static_cast<unsigned>(line[2 * index] << 8 | line[2 * index + 1]);
    if (depth == 8) return line[index];
    const std::size_t bit = index * static_cast<std::size_t>(depth);
    return (line[bit / 8] >> (8 - depth - static_cast<int>(bit % 8))) & ((1u << depth) - 1u);
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    // The table is built once, on the first call, with eight shift-and-xor steps for each byte
    // value and the constant as divisor; after that each data byte costs one lookup. The register
    // starts as all ones and is inverted at the end.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> made{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            made[n] = c;
        }
        return made;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size) {
    // a is 1 plus the sum of the bytes and b is the sum of the successive a values, both taken mod
    // 65521 at every step so nothing overflows. Bytes 1,2 take a to 2 then 4 and b to 2 then 6,
    // giving 0x00060004.
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521u;
        b = (b + a) % 65521u;
    }
    return b << 16 | a;
}

// Each row is a filter byte followed by rowBytes data bytes, and rows are restored in place from
// the top. up and up-left therefore read bytes of the row above that are already restored. left
// reaches back pixelBytes and reads 0 before the first pixel, as up does on the first row. One
// unknown filter byte fails the whole image.
bool UnfilterPngRows(std::uint8_t* rows, std::size_t rowBytes, std::size_t rowCount, std::size_t pixelBytes) {
    const std::uint8_t* previous = nullptr;
    for (std::size_t y = 0; y < rowCount; ++y) {
        std::uint8_t* row = rows + y * (rowBytes + 1);
        const int filter = row[0];
        std::uint8_t* line = row + 1;
        for (std::size_t x = 0; x < rowBytes; ++x) {
            const int left = x >= pixelBytes ? line[x - pixelBytes] : 0;
            const int up = previous != nullptr ? previous[x] : 0;
            const int upLeft = previous != nullptr && x >= pixelBytes ? previous[x - pixelBytes] : 0;
            int predicted = 0;
            switch (filter) {
                case 0: break;
                case 1: predicted = left; break;
                case 2: predicted = up; break;
                // The average is taken on ints, so 255 and 255 give 255 rather than wrapping.
                case 3: predicted = (left + up) / 2; break;
                case 4: predicted = Paeth(left, up, upLeft); break;
                default: return false;
            }
            // The addition wraps modulo 256, which undoes the subtraction the encoder made.
            line[x] = static_cast<std::uint8_t>(line[x] + predicted);
        }
        previous = line;
    }
    return true;
}

// Checks the two-byte zlib header, then decodes deflate blocks up to the one marked last. It then
// compares the big-endian Adler-32 that follows with one computed over the whole output. Problems
// reach the caller through problemOut with a "zlib stream: " prefix; with a null problemOut only
// the empty result tells of them.
std::optional<ByteList> Inflate(const std::uint8_t* data, std::size_t size, std::string* problemOut) {
    std::string problem;
    ByteList out;
    const auto fail = [&](const std::string& why) -> std::optional<ByteList> {
        if (problemOut != nullptr) *problemOut = "zlib stream: " + why;
        return std::nullopt;
    };
    if (size < 6) return fail("shorter than its header and checksum");
    // The low four bits of the first byte must name deflate (8), and the window field above them
    // may be at most 7.
    if ((data[0] & 0x0F) != 8 || (data[0] >> 4) > 7) return fail("not deflate");
    // The two header bytes, read as a big-endian number, must be a multiple of 31.
    if ((data[0] * 256 + data[1]) % 31 != 0) return fail("header check fails");
    if (data[1] & 0x20) return fail("asks for a preset dictionary");
    BitReader bits(data + 2, size - 2);
    for (bool last = false; !last;) {
        last = bits.Bits(1) != 0;
        const unsigned kind = bits.Bits(2);
        if (bits.Overrun()) return fail("ends before its last block");
        // A stored block starts at the next byte boundary with a little-endian length and its
        // ones' complement, followed by that many raw bytes.
        if (kind == 0) {
            bits.ToByteBoundary();
            std::uint8_t b[4];
            for (std::uint8_t& byte : b) {
                if (!bits.Byte(&byte)) return fail("ends inside a stored block's length");
            }
            const int length = b[0] | b[1] << 8, complement = b[2] | b[3] << 8;
            if ((length ^ 0xFFFF) != complement) return fail("a stored block's length does not match its complement");
            for (int i = 0; i < length; ++i) {
                std::uint8_t byte = 0;
                if (!bits.Byte(&byte)) return fail("ends inside a stored block");
                out.push_back(byte);
            }
        } else if (kind == 1 || kind == 2) {
            HuffmanCode lengths, distances;
            // A dynamic block sends its tables before its codes. Both kinds then decode into the
            // same out, so a block may copy bytes written by earlier blocks.
            if (kind == 1 ? !FixedCodes(lengths, distances) : !DynamicCodes(bits, lengths, distances, problem)) {
                return fail(problem);
            }
            if (!InflateCodes(bits, lengths, distances, out, problem)) return fail(problem);
        } else {
            return fail("block type 3");
        }
    }
    // Bits left over in the last byte are padding before the checksum.
    bits.ToByteBoundary();
    std::uint8_t b[4];
    for (std::uint8_t& byte : b) {
        if (!bits.Byte(&byte)) return fail("ends before its Adler-32");
    }
    if (Big32(b) != Adler32(out.data(), out.size())) return fail("Adler-32 does not match");
    return out;
}

ReadPicture ReadPng(const ByteList& file) {
    static constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
    // Chunks are walked in file order, each being a length, a type, a body and a CRC, until IEND.
    // The walk keeps the header, palette and transparency and joins every IDAT body. Bytes after
    // IEND are not read.
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0) return Failed("no PNG signature");
    PngHeader header;
    ByteList compressed;
    std::vector<std::uint32_t> palette;  // 0xAARRGGBB
    std::vector<std::uint8_t> transparency;
    bool seenHeader = false, seenEnd = false, hasTransparency = false;
    for (std::size_t at = 8; at < file.size() && !seenEnd;) {
        // A chunk needs at least 12 bytes: 4 for the length, 4 for the type and 4 for the CRC.
        if (file.size() - at < 12) return Failed("a chunk is cut short");
        const std::uint32_t length = Big32(&file[at]);
        // The subtraction keeps a huge length from wrapping the end position.
        if (length > file.size() - at - 12) return Failed("a chunk runs past the end of the file");
        const std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const std::uint8_t* body = &file[at + 8];
        // The CRC covers the type and the body but not the length.
        if (Crc32(&file[at + 4], length + 4) != Big32(body + length)) return Failed("the CRC of " + type + " is wrong");
        // IHDR must come first; after that, only a second IHDR is refused.
        if (!seenHeader && type != "IHDR") return Failed("the first chunk is " + type + ", not IHDR");
        if (type == "IHDR") {
            if (seenHeader || length != 13) return Failed("a bad IHDR");
            header.width = Big32(body);
            header.height = Big32(body + 4);
            header.depth = body[8];
            header.colourType = body[9];
            header.interlace = body[12];
            // Zero sizes and sides above 2^24 pixels are refused.
            if (header.width == 0 || header.height == 0 || header.width > 1u << 24 || header.height > 1u << 24) {
                return Failed("size " + std::to_string(header.width) + " x " + std::to_string(header.height));
            }
            if (!AllowedDepth(header.colourType, header.depth)) return Failed("colour type and bit depth do not go together");
            if (body[10] != 0 || body[11] != 0 || header.interlace > 1) return Failed("unknown compression, filter or interlace method");
            seenHeader = true;
        } else if (type == "PLTE") {
            // A palette holds 1 to 256 RGB triples. Its entries start opaque, and tRNS may lower
            // their alpha when pixels are read.
            if (length % 3 != 0 || length == 0 || length / 3 > 256) return Failed("a bad PLTE");
            for (std::uint32_t i = 0; i < length; i += 3) {
                palette.push_back(0xFF000000u | static_cast<std::uint32_t>(body[i]) << 16 | static_cast<std::uint32_t>(body[i + 1]) << 8 | body[i + 2]);
            }
        } else if (type == "tRNS") {
            // tRNS is kept as raw bytes: alpha values per entry for palette pictures, or a 16-bit
            // key colour for grey and RGB pictures.
            transparency.assign(body, body + length);
            hasTransparency = true;
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), body, body + length);
        } else if (type == "IEND") {
            seenEnd = true;
        } else if ((type[0] & 0x20) == 0) {
            return Failed("an unknown critical chunk " + type);
        }
        at += 12 + length;
    }
    if (!seenEnd) return Failed("no IEND");
    if (compressed.empty()) return Failed("no IDAT");
    if (header.colourType == 3 && palette.empty()) return Failed("a palette picture without PLTE");
    std::string problem;
    std::optional<ByteList> raw = Inflate(compressed.data(), compressed.size(), &problem);
    if (!raw) return Failed(problem);

    const int channels = header.Channels();
    // Bytes per whole pixel, at least 1, used as the filter's left offset: 16-bit RGBA gives 8 and
    // 2-bit grey gives 1.
    const std::size_t pixelBytes = std::max<std::size_t>(1, static_cast<std::size_t>(channels * header.depth) / 8);
    compose::Picture picture;
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.height);
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    // At depth 4, maxSample is 15, so sample 10 scales to 10*255/15 = 170.
    const unsigned maxSample = (1u << header.depth) - 1u;
    const auto scale = [&](unsigned sample) -> std::uint32_t {
        // To 8 bits: 16-bit samples keep their high byte, small ones are stretched over 0..255.
        return header.depth == 16 ? sample >> 8 : sample * 255u / maxSample;
    };

    struct Pass {
        int x0, y0, dx, dy;
    };
    // Each Pass is a start column and row plus the step between pixels. The seven Adam7 passes
    // together place every pixel once, and a plain picture is a single pass from 0,0 with step 1.
    static constexpr Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static constexpr Pass kWhole[1] = {{0, 0, 1, 1}};
    const Pass* passes = header.interlace ? kAdam7 : kWhole;
    const int passCount = header.interlace ? 7 : 1;
    std::size_t at = 0;
    for (int p = 0; p < passCount; ++p) {
        const Pass pass = passes[p];
        // Columns in this pass are x0, x0+dx and so on below width, counted with rounding up. A
        // 5-pixel-wide picture has (5-4+8-1)/8 = 1 column in the second pass; a 3-wide one has
        // none.
        const std::size_t columns = header.width > static_cast<std::uint32_t>(pass.x0)
                                        ? (header.width - static_cast<std::uint32_t>(pass.x0) + static_cast<std::uint32_t>(pass.dx) - 1) / static_cast<std::uint32_t>(pass.dx) : 0;
        const std::size_t rows = header.height > static_cast<std::uint32_t>(pass.y0)
                                     ? (header.height - static_cast<std::uint32_t>(pass.y0) + static_cast<std::uint32_t>(pass.dy) - 1) / static_cast<std::uint32_t>(pass.dy) : 0;
        // An empty pass has no rows and so no filter bytes in the data; it is skipped without
        // moving at.
        if (columns == 0 || rows == 0) continue;
        const std::size_t rowBytes = (columns * static_cast<std::size_t>(channels * header.depth) + 7) / 8;
        // Written as a subtraction so it cannot wrap; at never passes raw->size().
        if (raw->size() - at < (rowBytes + 1) * rows) return Failed("the image data is shorter than the picture");
        std::uint8_t* data = raw->data() + at;
        if (!UnfilterPngRows(data, rowBytes, rows, pixelBytes)) return Failed("an unknown filter type");
        for (std::size_t row = 0; row < rows; ++row) {
            const std::uint8_t* line = data + row * (rowBytes + 1) + 1;
            const std::size_t y = static_cast<std::size_t>(pass.y0) + row * static_cast<std::size_t>(pass.dy);
            for (std::size_t column = 0; column < columns; ++column) {
                const std::size_t x = static_cast<std::size_t>(pass.x0) + column * static_cast<std::size_t>(pass.dx);
                const std::size_t first = column * static_cast<std::size_t>(channels);
                std::uint32_t argb = 0;
                switch (header.colourType) {
                    case 0: {
                        const unsigned grey = Sample(line, first, header.depth);
                        // The grey key is compared with the raw sample before scaling, as a 16-bit
                        // value even at smaller depths.
                        const bool keyed = hasTransparency && transparency.size() >= 2 &&
                                           grey == static_cast<unsigned>(transparency[0] << 8 | transparency[1]);
                        const std::uint32_t g = scale(grey);
                        argb = (keyed ? 0u : 0xFF000000u) | g << 16 | g << 8 | g;
                        break;
                    }
                    case 2: {
                        const unsigned r = Sample(line, first, header.depth), g = Sample(line, first + 1, header.depth),
                                       b = Sample(line, first + 2, header.depth);
                        const bool keyed = hasTransparency && transparency.size() >= 6 &&
                                           r == static_cast<unsigned>(transparency[0] << 8 | transparency[1]) &&
                                           g == static_cast<unsigned>(transparency[2] << 8 | transparency[3]) &&
                                           b == static_cast<unsigned>(transparency[4] << 8 | transparency[5]);
                        argb = (keyed ? 0u : 0xFF000000u) | scale(r) << 16 | scale(g) << 8 | scale(b);
                        break;
                    }
                    case 3: {
                        const unsigned index = Sample(line, first, header.depth);
                        // One index past the palette fails the whole picture. Indices beyond the
                        // tRNS entries stay opaque.
                        if (index >= palette.size()) return Failed("a palette index past the palette");
                        argb = palette[index];
                        if (index < transparency.size()) argb = (argb & 0xFFFFFFu) | static_cast<std::uint32_t>(transparency[index]) << 24;
                        break;
                    }
                    case 4: {
                        const std::uint32_t g = scale(Sample(line, first, header.depth));
                        argb = scale(Sample(line, first + 1, header.depth)) << 24 | g << 16 | g << 8 | g;
                        break;
                    }
                    default:
                        // Colour type 6: samples arrive as red, green, blue and alpha and are
                        // reordered into ARGB.
                        argb = scale(Sample(line, first + 3, header.depth)) << 24 | scale(Sample(line, first, header.depth)) << 16 |
                               scale(Sample(line, first + 1, header.depth)) << 8 | scale(Sample(line, first + 2, header.depth));
                        break;
                }
                // y*width+x places interlaced pixels directly; the single plain pass fills rows in
                // order.
                picture.pixels[y * header.width + x] = argb;
            }
        }
        at += (rowBytes + 1) * rows;
    }
    // The passes together must use up the decompressed data exactly.
    if (at != raw->size()) return Failed("image data goes on after the picture");
    ReadPicture result;
    result.picture = std::move(picture);
    // Says the picture may hold transparency, judged from the colour type or a tRNS chunk, not
    // that any pixel is actually transparent.
    result.hasAlpha = header.colourType == 4 || header.colourType == 6 || hasTransparency;
    return result;
}

// ---- GIF ----

std::optional<std::vector<int>> UnpackGifLzw(const ByteList& data, int minimumCodeSize, bool* endCodeSeen) {
    // Codes are read lowest bit first at a width one above minimumCodeSize, which grows to at most
    // 12 bits.
    if (endCodeSeen != nullptr) *endCodeSeen = false;
    if (minimumCodeSize < 2 || minimumCodeSize > 8) return std::nullopt;
    // Codes below clear are the roots, clear resets the table and end stops decoding. With
    // minimumCodeSize 2 these are 0 to 3, 4 and 5, and the first added entry is 6.
    const int clear = 1 << minimumCodeSize, end = clear + 1;
    // Each entry: the code it extends (-1 for a root) and its last index; strings are read backwards.
    std::vector<int> prefix, last, lengths;
    const auto reset = [&] {
        // The table keeps slots for clear and end, so new entries start at end+1. Those two codes
        // are handled before lookup and are never spelled.
        prefix.assign(static_cast<std::size_t>(end + 1), -1);
        last.assign(static_cast<std::size_t>(end + 1), 0);
        lengths.assign(static_cast<std::size_t>(end + 1), 1);
        for (int i = 0; i < clear; ++i) last[static_cast<std::size_t>(i)] = i;
    };
    reset();
    int codeSize = minimumCodeSize + 1;
    int previous = -1;
    std::vector<int> out;
    std::vector<int> entry;
    const auto spell = [&](int code) {
        // Sizes entry from the stored length, then fills it back to front by following the prefix
        // links to the root.
        entry.assign(static_cast<std::size_t>(lengths[static_cast<std::size_t>(code)]), 0);
        for (std::size_t i = entry.size(); i-- > 0; code = prefix[static_cast<std::size_t>(code)]) entry[i] = last[static_cast<std::size_t>(code)];
    };
    // Decoding stops when fewer than codeSize bits are left, so padding bits at the end are
    // ignored.
    for (std::size_t bit = 0; bit + static_cast<std::size_t>(codeSize) <= data.size() * 8;) {
        int code = 0;
        for (int i = 0; i < codeSize; ++i, ++bit) code |= ((data[bit / 8] >> (bit % 8)) & 1) << i;
        if (code == clear) {
            reset();
            codeSize = minimumCodeSize + 1;
            previous = -1;
            continue;
        }
        if (code == end) {
            if (endCodeSeen != nullptr) *endCodeSeen = true;
            return out;
        }
        const int tableSize = static_cast<int>(prefix.size());
        // A code already in the table spells its own string. The only code allowed beyond it is
        // tableSize, the entry about to be added: the previous string plus its own first index.
        // Anything else, tableSize straight after a clear included, makes the stream broken.
        if (code < tableSize) {
            spell(code);
        } else if (code == tableSize && previous >= 0) {
            spell(previous);
            entry.push_back(entry.front());
        } else {
            return std::nullopt;
        }
        out.insert(out.end(), entry.begin(), entry.end());
        // From the second code after a clear on, each code adds the previous string plus the first
        // index of the current one. The table stops growing at 4096 entries. Codes widen when the
        // table reaches the next power of two: at minimumCodeSize 2, width 3 becomes 4 once
        // entries 6 and 7 make 8.
        if (previous >= 0 && tableSize < 4096) {
            prefix.push_back(previous);
            last.push_back(entry.front());
            lengths.push_back(lengths[static_cast<std::size_t>(previous)] + 1);
            if (static_cast<int>(prefix.size()) == (1 << codeSize) && codeSize < 12) ++codeSize;
        }
        previous = code;
    }
    // No end code: what came is all there is.
    return out;
}

// Reads the header and global colour table, then skips extensions while noting a transparent index
// from a graphic control extension. It decodes only the first image descriptor; endsAfterFrame
// records whether the trailer follows at once. On failure the problem is set, and fields read
// before it keep their values.
GifFrame ReadGifFrame(const ByteList& file) {
    GifFrame frame;
    const auto fail = [&](const std::string& why) {
        frame.problem = why;
        return frame;
    };
    // 13 bytes cover the signature and the logical screen descriptor read below.
    if (file.size() < 13 || (std::memcmp(file.data(), "GIF89a", 6) != 0 && std::memcmp(file.data(), "GIF87a", 6) != 0)) {
        return fail("no GIF signature");
    }
    frame.version.assign(reinterpret_cast<const char*>(file.data()), 6);
    frame.screenWidth = Little16(&file[6]);
    frame.screenHeight = Little16(&file[8]);
    const int flags = file[10];
    std::size_t at = 13;
    const auto readTable = [&](int sizeBits, std::vector<std::uint32_t>& table) {
        // A table has 2 << sizeBits entries of three bytes each: size bits 7 give 256 colours and
        // 0 gives 2.
        const std::size_t entries = std::size_t{2} << sizeBits;
        if (file.size() - at < entries * 3) return false;
        table.clear();
        for (std::size_t i = 0; i < entries; ++i, at += 3) {
            table.push_back(static_cast<std::uint32_t>(file[at]) << 16 | static_cast<std::uint32_t>(file[at + 1]) << 8 | file[at + 2]);
        }
        return true;
    };
    if ((flags & 0x80) && !readTable(flags & 7, frame.palette)) return fail("the global colour table is cut short");
    // Sub-blocks are a length byte followed by that many bytes, ending at a zero length, which is
    // consumed too. Running off the end of the file fails.
    const auto skipSubBlocks = [&](ByteList* collected) {
        while (at < file.size() && file[at] != 0) {
            const std::size_t length = file[at];
            if (file.size() - at - 1 < length) return false;
            if (collected != nullptr) collected->insert(collected->end(), file.begin() + static_cast<std::ptrdiff_t>(at + 1), file.begin() + static_cast<std::ptrdiff_t>(at + 1 + length));
            at += 1 + length;
        }
        if (at >= file.size()) return false;
        ++at;
        return true;
    };
    for (;;) {
        if (at >= file.size()) return fail("the file ends before an image");
        const int introducer = file[at];
        if (introducer == 0x3B) return fail("the trailer comes before any image");
        if (introducer == 0x21) {
            if (file.size() - at < 2) return fail("an extension is cut short");
            const int label = file[at + 1];
            at += 2;
            // Only a graphic control extension with a 4-byte block and the transparency flag set
            // gives a transparent index; a later one overwrites an earlier one.
            if (label == 0xF9 && at + 5 < file.size() && file[at] == 4 && (file[at + 1] & 1)) frame.transparentIndex = file[at + 4];
            if (!skipSubBlocks(nullptr)) return fail("an extension is cut short");
            continue;
        }
        if (introducer != 0x2C) return fail("an unknown block " + std::to_string(introducer));
        if (file.size() - at < 11) return fail("the image descriptor is cut short");
        frame.left = Little16(&file[at + 1]);
        frame.top = Little16(&file[at + 3]);
        frame.width = Little16(&file[at + 5]);
        frame.height = Little16(&file[at + 7]);
        const int imageFlags = file[at + 9];
        frame.interlaced = (imageFlags & 0x40) != 0;
        // The descriptor's ten bytes are the separator, left, top, width, height and flags.
        at += 10;
        // A local table replaces the global one in frame.palette.
        if ((imageFlags & 0x80) && !readTable(imageFlags & 7, frame.palette)) return fail("the local colour table is cut short");
        if (frame.palette.empty()) return fail("no colour table");
        if (at >= file.size()) return fail("no LZW code size");
        const int minimumCodeSize = file[at++];
        ByteList data;
        if (!skipSubBlocks(&data)) return fail("the image data is cut short");
        // Only looks at the next byte; nothing is consumed.
        frame.endsAfterFrame = at < file.size() && file[at] == 0x3B;
        std::optional<std::vector<int>> indices = UnpackGifLzw(data, minimumCodeSize);
        if (!indices) return fail("a broken LZW code");
        // A count other than width times height fails, but the indices are kept in frame for the
        // caller to inspect.
        if (indices->size() != static_cast<std::size_t>(frame.width) * frame.height) {
            frame.indices = std::move(*indices);
            return fail(std::to_string(frame.indices.size()) + " pixels for a " + std::to_string(frame.width) + " x " +
                        std::to_string(frame.height) + " frame");
        }
        if (!frame.interlaced) {
            frame.indices = std::move(*indices);
        } else {
            frame.indices.assign(indices->size(), 0);
            std::size_t row = 0;
            // Interlaced rows arrive as every 8th row from 0, every 8th from 4, every 4th from 2
            // and then every 2nd from 1. row counts rows in arrival order, and each is copied to
            // its real y: a 5-row frame arrives as rows 0, 4, 2, 1, 3.
            for (const auto& [start, step] : {std::pair<int, int>{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
                for (int y = start; y < frame.height; y += step, ++row) {
                    std::copy_n(indices->begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(frame.width)), frame.width,
                                frame.indices.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * frame.width));
                }
            }
        }
        return frame;
    }
}

ReadPicture ReadGif(const ByteList& file) {
    const GifFrame frame = ReadGifFrame(file);
    if (!frame.problem.empty()) return Failed(frame.problem);
    // The logical screen becomes the picture size, and the frame must lie within it. Pixels
    // outside the frame stay 0, transparent black.
    if (frame.left + frame.width > frame.screenWidth || frame.top + frame.height > frame.screenHeight) {
        return Failed("the frame reaches past the logical screen");
    }
    compose::Picture picture;
    picture.width = frame.screenWidth;
    picture.height = frame.screenHeight;
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const int index = frame.indices[static_cast<std::size_t>(y) * frame.width + x];
            // Transparent pixels stay 0 and are not checked against the colour table.
            if (index == frame.transparentIndex) continue;
            if (index >= static_cast<int>(frame.palette.size())) return Failed("a colour index past the colour table");
            picture.pixels[static_cast<std::size_t>(frame.top + y) * picture.width + frame.left + x] =
                0xFF000000u | frame.palette[static_cast<std::size_t>(index)];
        }
    }
    ReadPicture result;
    result.picture = std::move(picture);
    result.hasAlpha = frame.transparentIndex >= 0;
    return result;
}

// ---- BMP and DIB ----

ReadDibResult ReadDib(const std::uint8_t* data, std::size_t size, std::size_t pixelsAt) {
    // Parses a DIB header at data, then reads the rows into top-down ARGB pixels. Only
    // uncompressed 24-bit or 32-bit pixels, or 32-bit BI_BITFIELDS with the masks required below,
    // are read. A pixelsAt of 0 means the pixels follow the header, any masks and the colour
    // table; ReadBmp passes the offset taken from its file header instead.
    ReadDibResult result;
    DibHeader& header = result.header;
    const auto fail = [&](const std::string& why) {
        result.problem = why;
        return result;
    };
    if (size < 40) return fail("shorter than a header: " + std::to_string(size) + " bytes");
    header.size = Little32(data);
    if (header.size < 40 || header.size > size) return fail("a header of " + std::to_string(header.size) + " bytes");
    header.width = static_cast<std::int32_t>(Little32(data + 4));
    header.height = static_cast<std::int32_t>(Little32(data + 8));
    header.planes = Little16(data + 12);
    header.bitCount = Little16(data + 14);
    header.compression = Little32(data + 16);
    header.colourCount = Little32(data + 32);
    std::size_t after = header.size;
    // Headers of 56 bytes or more carry all four masks in the header; those of 108 bytes or more
    // also carry a colour space.
    if (header.size >= 56) {
        header.redMask = Little32(data + 40);
        header.greenMask = Little32(data + 44);
        header.blueMask = Little32(data + 48);
        header.alphaMask = Little32(data + 52);
    }
    if (header.size >= 108) header.colourSpace = Little32(data + 56);
    // A 40-byte header with BI_BITFIELDS has its three masks right after it, which moves the
    // colour table and the default pixel start on by 12 bytes.
    if (header.size == 40 && header.compression == 3 /* BI_BITFIELDS */) {
        if (size < 52) return fail("the masks are cut short");
        header.redMask = Little32(data + 40);
        header.greenMask = Little32(data + 44);
        header.blueMask = Little32(data + 48);
        after += 12;
    }
    after += static_cast<std::size_t>(header.colourCount) * 4;
    if (pixelsAt == 0) pixelsAt = after;
    if (header.bitCount != 24 && header.bitCount != 32) return fail(std::to_string(header.bitCount) + " bits per pixel");
    const bool bitfields = header.compression == 3;
    if (header.compression != 0 && !(bitfields && header.bitCount == 32)) {
        return fail("compression " + std::to_string(header.compression) + " with " + std::to_string(header.bitCount) + " bits");
    }
    if (bitfields && (header.redMask != 0x00FF0000 || header.greenMask != 0x0000FF00 || header.blueMask != 0x000000FF)) {
        return fail("colour masks other than 00FF0000 0000FF00 000000FF");
    }
    const std::int64_t width = header.width;
    const std::int64_t height = header.height < 0 ? -static_cast<std::int64_t>(header.height) : header.height;
    // Rows are padded to whole 4-byte words: 3 pixels at 24 bits take 9 bytes and are stored as
    // 12.
    const std::size_t stride = (static_cast<std::size_t>(width) * static_cast<std::size_t>(header.bitCount) + 31) / 32 * 4;
    // Sides above 65536 are refused, and every row must fit in the bytes after pixelsAt.
    if (width <= 0 || height <= 0 || width > 1 << 16 || height > 1 << 16 || pixelsAt > size ||
        size - pixelsAt < stride * static_cast<std::size_t>(height)) {
        return fail("size " + std::to_string(width) + "x" + std::to_string(height) + " does not fit " + std::to_string(size) + " bytes");
    }
    compose::Picture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    // A positive height stores the bottom row first, so picture row y is read from stored row
    // height-1-y. A negative height is already top-down.
    const bool bottomUp = header.height > 0;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* row = data + pixelsAt + stride * static_cast<std::size_t>(bottomUp ? picture.height - 1 - y : y);
        for (int x = 0; x < picture.width; ++x) {
            if (header.bitCount == 32) {
                const std::uint32_t stored = Little32(row + 4 * static_cast<std::size_t>(x));
                // Without an alpha mask the fourth byte means nothing and the pixel is opaque.
                const bool alpha = bitfields && header.alphaMask == 0xFF000000u;
                picture.pixels.push_back(alpha ? stored : 0xFF000000u | (stored & 0xFFFFFFu));
            } else {
                // 24-bit pixels are stored as blue, green, red.
                const std::uint8_t* bgr = row + 3 * static_cast<std::size_t>(x);
                picture.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(bgr[2]) << 16 | static_cast<std::uint32_t>(bgr[1]) << 8 | bgr[0]);
            }
        }
    }
    result.picture = std::move(picture);
    return result;
}

ReadPicture ReadBmp(const ByteList& file) {
    // The 14-byte file header must give the file's exact size and a pixel offset past room for a
    // 40-byte info header. That offset is then passed to ReadDib counted from the info header.
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') return Failed("no BMP signature");
    if (Little32(&file[2]) != file.size()) return Failed("the size in the file header is not the file's size");
    const std::size_t pixelsAt = Little32(&file[10]);
    if (pixelsAt < 14 + 40) return Failed("the pixels start inside the headers");
    ReadDibResult dib = ReadDib(file.data() + 14, file.size() - 14, pixelsAt - 14);
    if (!dib) return Failed(dib.problem);
    ReadPicture result;
    result.picture = std::move(dib.picture);
    result.hasAlpha = dib.header.bitCount == 32 && dib.header.compression == 3 && dib.header.alphaMask != 0;
    return result;
}

ReadPicture ReadPictureFile(const ByteList& file) {
    // The reader is chosen from the first bytes alone, and each reader checks its full signature
    // itself: a file starting "GIF" but not "GIF87a" or "GIF89a" fails in ReadGifFrame.
    if (file.size() >= 8 && file[0] == 137 && file[1] == 'P') return ReadPng(file);
    if (file.size() >= 6 && file[0] == 'G' && file[1] == 'I' && file[2] == 'F') return ReadGif(file);
    if (file.size() >= 2 && file[0] == 'B' && file[1] == 'M') return ReadBmp(file);
    return Failed("neither PNG, GIF nor BMP");
}

}  // namespace testing_support
