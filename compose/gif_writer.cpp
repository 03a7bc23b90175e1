#include "compose/gif_writer.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace compose {
namespace {

constexpr std::size_t kMaxColours = 256;
constexpr int kMaxCodeSize = 12;

// The picture's colours as a palette and each pixel's index into it.
struct IndexedPicture {
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;
};

int Distance(std::uint32_t a, std::uint32_t b) {
    const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
    const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
    const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
    return dr * dr + dg * dg + db * db;
}

IndexedPicture Index(const std::vector<std::uint32_t>& rgb) {
    std::map<std::uint32_t, std::size_t> counts;
    for (std::uint32_t colour : rgb) ++counts[colour & 0xFFFFFF];
    std::vector<std::pair<std::size_t, std::uint32_t>> byFrequency;
    for (const auto& [colour, count] : counts) byFrequency.emplace_back(count, colour);
    std::stable_sort(byFrequency.begin(), byFrequency.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    IndexedPicture picture;
    std::unordered_map<std::uint32_t, std::uint8_t> slotOf;
    for (const auto& entry : byFrequency) {
        if (picture.palette.size() == kMaxColours) break;
        slotOf[entry.second] = static_cast<std::uint8_t>(picture.palette.size());
        picture.palette.push_back(entry.second);
    }
    picture.indices.reserve(rgb.size());
    for (std::uint32_t colour : rgb) {
        colour &= 0xFFFFFF;
        auto found = slotOf.find(colour);
        if (found == slotOf.end()) {
            std::size_t best = 0;
            for (std::size_t slot = 1; slot < picture.palette.size(); ++slot) {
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

void Compress(const std::vector<std::uint8_t>& indices, int minimumCodeSize, vorlin::Bytes& out) {
    const int clearCode = 1 << minimumCodeSize;
    const int endCode = clearCode + 1;
    CodeWriter writer;
    std::map<std::pair<int, std::uint8_t>, int> table;
    int nextCode = endCode + 1;
    int codeSize = minimumCodeSize + 1;
    writer.Put(clearCode, codeSize);
    int prefix = -1;
    for (std::uint8_t index : indices) {
        if (prefix < 0) {
            prefix = index;
            continue;
        }
        const auto found = table.find({prefix, index});
        if (found != table.end()) {
            prefix = found->second;
            continue;
        }
        writer.Put(prefix, codeSize);
        if (nextCode < (1 << kMaxCodeSize)) {
            table[{prefix, index}] = nextCode++;
            if (nextCode > (1 << codeSize) && codeSize < kMaxCodeSize) ++codeSize;
        } else {
            writer.Put(clearCode, codeSize);
            table.clear();
            nextCode = endCode + 1;
            codeSize = minimumCodeSize + 1;
        }
        prefix = index;
    }
    if (prefix >= 0) writer.Put(prefix, codeSize);
    writer.Put(endCode, codeSize);
    out.push_back(static_cast<std::uint8_t>(minimumCodeSize));
    writer.AppendBlocksTo(out);
}

void PutWord(vorlin::Bytes& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

vorlin::Bytes WriteGif(int width, int height, const std::vector<std::uint32_t>& rgb) {
    const IndexedPicture picture = Index(rgb);
    int tableBits = 1;  // the colour table holds 2^tableBits entries, at least 2
    while ((1u << tableBits) < picture.palette.size()) ++tableBits;

    vorlin::Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(out, width);
    PutWord(out, height);
    out.push_back(static_cast<std::uint8_t>(0x80 | ((tableBits - 1) << 4) | (tableBits - 1)));  // global table
    out.push_back(0);  // background colour index
    out.push_back(0);  // no aspect ratio
    for (std::size_t slot = 0; slot < (1u << tableBits); ++slot) {
        const std::uint32_t colour = slot < picture.palette.size() ? picture.palette[slot] : 0;
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour));
    }
    out.push_back(0x2C);  // image descriptor: the whole picture, no local table, not interlaced
    PutWord(out, 0);
    PutWord(out, 0);
    PutWord(out, width);
    PutWord(out, height);
    out.push_back(0);
    Compress(picture.indices, std::max(2, tableBits), out);
    out.push_back(0x3B);
    return out;
}

}  // namespace compose
