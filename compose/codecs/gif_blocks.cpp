#include "compose/codecs/gif_blocks.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "compose/pixels/scratch.h"

namespace compose {
namespace {

constexpr int kMaxCodeSize = 12;

// Packs variable-width codes least significant bit first, in sub-blocks of up to 255 bytes.
class CodeWriter {
public:
    void Put(int code, int width) {
        buffer_ |= static_cast<std::uint32_t>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    void AppendBlocksTo(vorlin::Bytes& out) {
        if (bits_ > 0) bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
        for (std::size_t at = 0; at < bytes_.size(); at += 255) {
            const std::size_t length = std::min<std::size_t>(255, bytes_.size() - at);
            out.push_back(static_cast<std::uint8_t>(length));
            out.insert(out.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes_.begin() + static_cast<std::ptrdiff_t>(at + length));
        }
        out.push_back(0);
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::uint32_t buffer_ = 0;
    int bits_ = 0;
};

// The LZW string table: (prefix code, next index) → code, in an open-addressed array that is
// cheap to clear when the table starts over.
class StringTable {
public:
    StringTable() : keys_(kSlots, 0), codes_(kSlots, 0) {}
    void Clear() { std::fill(keys_.begin(), keys_.end(), 0u); }
    int Find(int prefix, std::uint8_t index) const {
        const std::uint32_t key = Key(prefix, index);
        for (std::size_t slot = Slot(key); keys_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
            if (keys_[slot] == key) return codes_[slot];
        }
        return -1;
    }
    void Add(int prefix, std::uint8_t index, int code) {
        const std::uint32_t key = Key(prefix, index);
        std::size_t slot = Slot(key);
        while (keys_[slot] != 0) slot = (slot + 1) & (kSlots - 1);
        keys_[slot] = key;
        codes_[slot] = static_cast<std::uint16_t>(code);
    }

private:
    static constexpr std::size_t kSlots = 1 << 13;  // twice the most codes a table holds
    static std::uint32_t Key(int prefix, std::uint8_t index) {
        return ((static_cast<std::uint32_t>(prefix) << 8) | index) + 1;  // 0 marks an empty slot
    }
    static std::size_t Slot(std::uint32_t key) { return (key * 2654435761u >> 19) & (kSlots - 1); }
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint16_t> codes_;
};

}  // namespace

void AppendGifImageData(const std::uint8_t* indices, std::size_t count, int minimumCodeSize, vorlin::Bytes& out) {
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    CodeWriter writer;
    // A borrowed table: clearing it costs less than making it.
    Scratch<StringTable> borrowedTable;
    StringTable& table = *borrowedTable;
    table.Clear();
    int nextCode = endCode + 1;
    int codeSize = minimumCodeSize + 1;
    writer.Put(clearCode, codeSize);
    int prefix = -1;
    for (std::size_t at = 0; at < count; ++at) {
        const std::uint8_t index = indices[at];
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        const int found = table.Find(prefix, index);
        if (found >= 0) {
            prefix = found;
            continue;
        }
        writer.Put(prefix, codeSize);
        if (nextCode < (1 << kMaxCodeSize)) {
            table.Add(prefix, index, nextCode++);
            if (nextCode > (1 << codeSize) && codeSize < kMaxCodeSize) ++codeSize;
        } else {
            writer.Put(clearCode, codeSize);
            table.Clear();
            nextCode = endCode + 1;
            codeSize = minimumCodeSize + 1;
        }
        prefix = index;
    }
    if (prefix >= 0) {
        writer.Put(prefix, codeSize);
        // A reader adds an entry for this last code too (for any code but the first after a
        // clear) and widens its codes when that fills the width: the end code comes wider then.
        if (nextCode > endCode + 1 && nextCode == (1 << codeSize) && codeSize < kMaxCodeSize) ++codeSize;
    }
    writer.Put(endCode, codeSize);
    out.push_back(static_cast<std::uint8_t>(minimumCodeSize));
    writer.AppendBlocksTo(out);
}

void AppendGifWord(vorlin::Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

int AppendGifScreen(vorlin::Bytes& out, int width, int height, const std::vector<std::uint32_t>& colours) {
    int tableBits = 1;  // the colour table holds 2^tableBits entries, at least 2
    while ((1u << tableBits) < colours.size()) ++tableBits;
    const std::uint8_t signature[] = {'G', 'I', 'F', '8', '9', 'a'};
    out.insert(out.end(), std::begin(signature), std::end(signature));
    AppendGifWord(out, width);
    AppendGifWord(out, height);
    out.push_back(static_cast<std::uint8_t>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));  // global table
    out.push_back(0);  // background colour index
    out.push_back(0);  // no aspect ratio
    for (std::size_t slot = 0; slot < (1u << tableBits); ++slot) {
        const std::uint32_t colour = slot < colours.size() ? colours[slot] : 0;
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour));
    }
    return tableBits;
}

}  // namespace compose
