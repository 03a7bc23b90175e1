/*
 * Writes a one-frame GIF89a from 0xRRGGBB pixels. Index builds a palette of at most 256 colours,
 * most frequent first, and gives every pixel a byte index; colours left out take their nearest
 * palette entry. Write emits the header, the global colour table, an optional transparency
 * extension and the image descriptor. Compress then LZW-codes the indices, using StringTable to
 * find known strings and CodeWriter to pack codes into length-prefixed sub-blocks.
 */
#include "compose/gif_writer.h"

#include <algorithm>
#include <unordered_map>

namespace compose {
namespace {

// Indices are single bytes, so the palette holds at most 256 entries.
constexpr std::size_t kMaxColours = 256;
// GIF LZW codes are at most 12 bits wide, so one table holds at most 4096 codes.
constexpr int kMaxCodeSize = 12;

// The picture's colours as a palette and each pixel's index into it.
struct IndexedPicture {
    std::vector<std::uint32_t> palette;
    // One entry per pixel, in the order of the rgb input.
    std::vector<std::uint8_t> indices;
    // -1 when no pixel is transparent.
    int transparentIndex = -1;
};

// Squared RGB distance: 0x102030 against 0x112233 gives 1 + 4 + 9 = 14. The largest value, 3 ×
// 255², fits an int.
int Distance(std::uint32_t a, std::uint32_t b) {
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

// The most frequent colours first, equally frequent ones by colour value; pixels flagged
// transparent take an entry after the colours.
IndexedPicture Index(const std::vector<std::uint32_t>& rgb, const std::vector<bool>* transparent) {
    auto isTransparent = [&](std::size_t pixel) { return transparent != nullptr && (*transparent)[pixel]; };
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (std::size_t pixel = 0; pixel < rgb.size(); ++pixel) {
        // The top byte is masked off, so colours that differ only there count as one.
        if (!isTransparent(pixel)) ++counts[rgb[pixel] & 0xFFFFFF];
    }
    std::vector<std::pair<std::size_t, std::uint32_t>> byFrequency;
    byFrequency.reserve(counts.size());
    for (const auto& [colour, count] : counts) byFrequency.emplace_back(count, colour);
    // Ties are broken by colour value, so the palette does not depend on the hash map's iteration
    // order.
    std::sort(byFrequency.begin(), byFrequency.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });

    IndexedPicture picture;
    // With transparency, one slot is held back for the transparent entry.
    const std::size_t colourSlots = transparent != nullptr ? kMaxColours - 1 : kMaxColours;
    std::unordered_map<std::uint32_t, std::uint8_t> slotOf;
    for (const auto& entry : byFrequency) {
        if (picture.palette.size() == colourSlots) break;
        slotOf[entry.second] = static_cast<std::uint8_t>(picture.palette.size());
        picture.palette.push_back(entry.second);
    }
    if (transparent != nullptr) {
        picture.transparentIndex = static_cast<int>(picture.palette.size());
        picture.palette.push_back(0xFFFFFF);  // shown as white by readers that ignore transparency
    }
    picture.indices.reserve(rgb.size());
    for (std::size_t pixel = 0; pixel < rgb.size(); ++pixel) {
        if (isTransparent(pixel)) {
            picture.indices.push_back(static_cast<std::uint8_t>(picture.transparentIndex));
            continue;
        }
        const std::uint32_t colour = rgb[pixel] & 0xFFFFFF;
        auto found = slotOf.find(colour);
        // A colour with no slot takes the nearest colour slot; the transparent entry is kept out
        // of the search by the bound. On ties the lower, more frequent slot wins. The result is
        // cached, so each colour is searched only once.
        if (found == slotOf.end()) {
            std::size_t best = 0;
            for (std::size_t slot = 1; slot < std::min(picture.palette.size(), colourSlots); ++slot) {
                if (Distance(colour, picture.palette[slot]) < Distance(colour, picture.palette[best])) best = slot;
            }
            found = slotOf.emplace(colour, static_cast<std::uint8_t>(best)).first;
        }
        picture.indices.push_back(found->second);
    }
    return picture;
}

// Packs variable-width codes least significant bit first, in sub-blocks of up to 255 bytes.
class CodeWriter {
public:
    void Put(int code, int width) {
        // Before the call fewer than 8 bits are pending, and a code is at most 12 bits, so the
        // buffer never holds more than 19 bits.
        buffer_ |= static_cast<std::uint32_t>(code) << bits_;
        bits_ += width;
        while (bits_ >= 8) {
            bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
            buffer_ >>= 8;
            bits_ -= 8;
        }
    }
    void AppendBlocksTo(vorlin::Bytes& out) {
        // The last partial byte is padded with zero high bits.
        if (bits_ > 0) bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
        // Each sub-block is preceded by its length: 600 bytes become blocks of 255, 255 and 90,
        // followed by the zero terminator.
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
    // Only the keys are cleared, because a zero key marks a free slot; codes are overwritten by
    // Add.
    void Clear() { std::fill(keys_.begin(), keys_.end(), 0u); }
    int Find(int prefix, std::uint8_t index) const {
        const std::uint32_t key = Key(prefix, index);
        // Linear probing; the table is never more than half full, so an empty slot always ends the
        // search.
        for (std::size_t slot = Slot(key); keys_[slot] != 0; slot = (slot + 1) & (kSlots - 1)) {
            if (keys_[slot] == key) return codes_[slot];
        }
        return -1;
    }
    // Duplicates are not checked: Compress adds a pair only after Find missed it.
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
        // A prefix of up to 4095 shifted by 8 plus 1 stays well within 32 bits and is never 0.
        return ((static_cast<std::uint32_t>(prefix) << 8) | index) + 1;  // 0 marks an empty slot
    }
    // Multiplicative hashing: the product wraps in 32 bits, and bits 19–31 give a slot in 0 …
    // 8191.
    static std::size_t Slot(std::uint32_t key) { return (key * 2654435761u >> 19) & (kSlots - 1); }
    std::vector<std::uint32_t> keys_;
    std::vector<std::uint16_t> codes_;
};

void Compress(const std::vector<std::uint8_t>& indices, int minimumCodeSize, vorlin::Bytes& out) {
    // With minimum size 8: clear is 256, end is 257, the first new code is 258 and codes start at
    // 9 bits.
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    CodeWriter writer;
    StringTable table;
    int nextCode = endCode + 1;
    int codeSize = minimumCodeSize + 1;
    // The stream opens with a clear code, so the reader starts from a fresh table.
    writer.Put(clearCode, codeSize);
    int prefix = -1;
    for (std::uint8_t index : indices) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        const int found = table.Find(prefix, index);
        if (found >= 0) {
            // The current string plus this index is known, so keep extending it.
            prefix = found;
            continue;
        }
        // Emit the longest known string, then record it plus this index as a new code.
        writer.Put(prefix, codeSize);
        if (nextCode < (1 << kMaxCodeSize)) {
            table.Add(prefix, index, nextCode++);
            // Width grows one code late because the reader builds its table one code behind.
            // Adding 511 keeps 9 bits, and adding 512 moves the next emission to 10 bits.
            if (nextCode > (1 << codeSize) && codeSize < kMaxCodeSize) ++codeSize;
        } else {
            // The table is full at 4096 codes: a clear code at the current width resets both sides
            // to the initial width.
            writer.Put(clearCode, codeSize);
            table.Clear();
            nextCode = endCode + 1;
            codeSize = minimumCodeSize + 1;
        }
        prefix = index;
    }
    // Flushes the last string; empty input yields only the clear and end codes.
    if (prefix >= 0) writer.Put(prefix, codeSize);
    writer.Put(endCode, codeSize);
    // The minimum code size byte must precede the data sub-blocks.
    out.push_back(static_cast<std::uint8_t>(minimumCodeSize));
    writer.AppendBlocksTo(out);
}

// GIF stores 16-bit values little-endian.
void PutWord(vorlin::Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

vorlin::Bytes Write(int width, int height, const IndexedPicture& picture) {
    // The smallest table that fits the palette: 3 colours give 2 bits (4 entries), 256 give 8, and
    // an empty palette gives 1.
    int tableBits = 1;  // the colour table holds 2^tableBits entries, at least 2
    while ((1u << tableBits) < picture.palette.size()) ++tableBits;

    vorlin::Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(out, width);
    PutWord(out, height);
    // 0x80 flags a global table; its size field n means 2^(n+1) entries, and the same n is stored
    // as the colour resolution.
    out.push_back(static_cast<std::uint8_t>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));  // global table
    out.push_back(0);  // background colour index
    out.push_back(0);  // no aspect ratio
    for (std::size_t slot = 0; slot < (1u << tableBits); ++slot) {
        // Slots beyond the palette are padded with black.
        const std::uint32_t colour = slot < picture.palette.size() ? picture.palette[slot] : 0;
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour));
    }
    if (picture.transparentIndex >= 0) {
        // Graphic control extension: no disposal, no delay, the transparent index set.
        const std::uint8_t extension[] = {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00,
                                          static_cast<std::uint8_t>(picture.transparentIndex), 0x00};
        out.insert(out.end(), std::begin(extension), std::end(extension));
    }
    out.push_back(0x2C);  // image descriptor: the whole picture, no local table, not interlaced
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, width);
    PutWord(out, height);
    out.push_back(0);
    // GIF requires a minimum code size of at least 2, even for a 2-entry table.
    Compress(picture.indices, std::max(2, tableBits), out);
    // The trailer byte ends the file.
    out.push_back(0x3B);
    return out;
}

}  // namespace

// No pixel is transparent, so all 256 slots are available to colours.
vorlin::Bytes WriteGif(int width, int height, const std::vector<std::uint32_t>& rgb) {
    return Write(width, height, Index(rgb, nullptr));
}

vorlin::Bytes WriteGifWithTransparency(int width, int height, const std::vector<std::uint32_t>& rgb,
                                       const std::vector<bool>& transparent) {
    // Mismatched lengths give empty bytes.
    if (transparent.size() != rgb.size()) return {};
    return Write(width, height, Index(rgb, &transparent));
}

}  // namespace compose
