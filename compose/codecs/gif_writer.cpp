/*
 * Turns a picture of 0xRRGGBB values into a complete single-frame GIF89a file in two steps: Index
 * builds a palette ordered by frequency and maps each pixel to an entry, then Write lays out the
 * screen, an optional graphic control extension, the image descriptor, the LZW image data and the
 * trailer byte in one buffer. The two public functions differ only in whether a flag vector
 * reaches Index, which then reserves the last palette entry for transparency.
 */
#include "compose/codecs/gif_writer.h"

#include "compose/codecs/gif_blocks.h"

#include <algorithm>
#include <unordered_map>

namespace compose {
namespace {

// The most entries a GIF colour table holds; with transparency, one of them goes to the
// transparent entry.
constexpr std::size_t kMaxColours = 256;

// The picture's colours as a palette and each pixel's index into it.
struct IndexedPicture {
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;
    // Stays -1 when no flags were given, which tells Write to leave out the graphic control
    // extension.
    int transparentIndex = -1;
};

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
        // The top byte is masked off, so values that differ only there count as one colour.
        if (!isTransparent(pixel)) ++counts[rgb[pixel] & 0xFFFFFF];
    }
    std::vector<std::pair<std::size_t, std::uint32_t>> byFrequency;
    byFrequency.reserve(counts.size());
    for (const auto& [colour, count] : counts) byFrequency.emplace_back(count, colour);
    std::sort(byFrequency.begin(), byFrequency.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });

    IndexedPicture picture;
    // With flags and 300 colours, for example, 255 colour entries are kept plus the transparent
    // one, 256 in all.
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
        if (found == slotOf.end()) {
            std::size_t best = 0;
            // Only the colour entries are searched, never the transparent one, and a tie keeps the
            // lower, more frequent slot. The answer is stored in slotOf, so each dropped colour is
            // searched only once.
            for (std::size_t slot = 1; slot < std::min(picture.palette.size(), colourSlots); ++slot) {
                if (Distance(colour, picture.palette[slot]) < Distance(colour, picture.palette[best])) best = slot;
            }
            found = slotOf.emplace(colour, static_cast<std::uint8_t>(best)).first;
        }
        picture.indices.push_back(found->second);
    }
    return picture;
}

vorlin::Bytes Write(int width, int height, const IndexedPicture& picture) {
    vorlin::Bytes out;
    const int tableBits = AppendGifScreen(out, width, height, picture.palette);
    if (picture.transparentIndex >= 0) {
        // Graphic control extension: no disposal, no delay, the transparent index set.
        const std::uint8_t extension[] = {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00,
                                          static_cast<std::uint8_t>(picture.transparentIndex), 0x00};
        out.insert(out.end(), std::begin(extension), std::end(extension));
    }
    out.push_back(0x2C);  // image descriptor: the whole picture, no local table, not interlaced
    AppendGifWord(out, 0);
    AppendGifWord(out, 0);
    AppendGifWord(out, width);
    AppendGifWord(out, height);
    out.push_back(0);
    // GIF needs a minimum code size of at least 2: a two-colour palette gives tableBits 1, so 2 is
    // used.
    AppendGifImageData(picture.indices.data(), picture.indices.size(), std::max(2, tableBits), out);
    // The trailer byte that ends the file.
    out.push_back(0x3B);
    return out;
}

}  // namespace

vorlin::Bytes WriteGif(int width, int height, const std::vector<std::uint32_t>& rgb) {
    return Write(width, height, Index(rgb, nullptr));
}

vorlin::Bytes WriteGifWithTransparency(int width, int height, const std::vector<std::uint32_t>& rgb,
                                       const std::vector<bool>& transparent) {
    // Lengths that do not match give an empty result rather than a file.
    if (transparent.size() != rgb.size()) return {};
    return Write(width, height, Index(rgb, &transparent));
}

}  // namespace compose
