#include "compose/codecs/gif_palette.h"

#include <algorithm>
#include <cmath>

#include "compose/pixels/matte.h"

namespace compose {
namespace {

// Colours and a number for each, in an open-addressed table that grows as it fills: thousands of
// colours over a million pixels are counted without a node per colour.
class ColourTable {
public:
    ColourTable() { Reset(1 << 12); }

    std::uint32_t& operator[](std::uint32_t colour) {
        if ((count_ + 1) * 2 > keys_.size()) Grow();
        std::size_t slot = Slot(colour);
        const std::uint32_t key = colour + 1;  // 0 marks an empty slot
        while (keys_[slot] != 0 && keys_[slot] != key) slot = (slot + 1) & (keys_.size() - 1);
        if (keys_[slot] == 0) {
            keys_[slot] = key;
            values_[slot] = 0;
            ++count_;
        }
        return values_[slot];
    }

    template <typename Visit>
    void ForEach(Visit visit) {
        for (std::size_t slot = 0; slot < keys_.size(); ++slot) {
            if (keys_[slot] != 0) visit(keys_[slot] - 1, values_[slot]);
        }
    }

    std::size_t size() const { return count_; }

private:
    void Reset(std::size_t slots) {
        keys_.assign(slots, 0);
        values_.assign(slots, 0);
        count_ = 0;
    }
    void Grow() {
        std::vector<std::uint32_t> keys = std::move(keys_), values = std::move(values_);
        Reset(keys.size() * 2);
        for (std::size_t slot = 0; slot < keys.size(); ++slot) {
            if (keys[slot] != 0) (*this)[keys[slot] - 1] = values[slot];
        }
    }
    std::size_t Slot(std::uint32_t colour) const {
        return static_cast<std::size_t>((colour * 2654435761u) >> 7) & (keys_.size() - 1);
    }

    std::vector<std::uint32_t> keys_, values_;
    std::size_t count_ = 0;
};

int Channel(std::uint32_t colour, int shift) {
    return static_cast<int>((colour >> shift) & 0xFF);
}

// The nearest kept colour by squared distance, searched outwards from the green value, where
// most of an emoticon's colours differ.
class NearestColour {
public:
    explicit NearestColour(const std::vector<std::uint32_t>& colours) {
        for (std::size_t i = 0; i < colours.size(); ++i) byGreen_.push_back({Channel(colours[i], 8), colours[i], static_cast<int>(i)});
        std::sort(byGreen_.begin(), byGreen_.end(), [](const Entry& a, const Entry& b) {
            return a.green != b.green ? a.green < b.green : a.index < b.index;
        });
    }

    int Of(std::uint32_t colour) const {
        const int green = Channel(colour, 8);
        const auto start = std::lower_bound(byGreen_.begin(), byGreen_.end(), green,
                                            [](const Entry& entry, int value) { return entry.green < value; });
        int best = -1, bestDistance = 1 << 30;
        auto consider = [&](const Entry& entry) {
            const int dr = Channel(colour, 16) - Channel(entry.colour, 16);
            const int dg = green - entry.green;
            const int db = Channel(colour, 0) - Channel(entry.colour, 0);
            const int distance = dr * dr + dg * dg + db * db;
            if (distance < bestDistance || (distance == bestDistance && entry.index < best)) {
                bestDistance = distance;
                best = entry.index;
            }
        };
        for (auto it = start; it != byGreen_.end(); ++it) {
            const int dg = it->green - green;
            if (dg * dg > bestDistance) break;
            consider(*it);
        }
        for (auto it = start; it != byGreen_.begin();) {
            --it;
            const int dg = green - it->green;
            if (dg * dg > bestDistance) break;
            consider(*it);
        }
        return best;
    }

private:
    struct Entry {
        int green;
        std::uint32_t colour;
        int index;
    };
    std::vector<Entry> byGreen_;
};

int Distance(std::uint32_t a, std::uint32_t b) {
    const int dr = Channel(a, 16) - Channel(b, 16), dg = Channel(a, 8) - Channel(b, 8), db = Channel(a, 0) - Channel(b, 0);
    return dr * dr + dg * dg + db * db;
}

// All the colours when they fit. Otherwise the most frequent ones keep the flat areas exact, and
// the last quarter of the places goes to colours far from all of those (small parts in colours
// of their own, a heart's red) so that no part takes a colour quite unlike its own: one at a time,
// the colour whose distance to the palette, weighted by the root of how often it occurs, is
// largest. Colours are grouped by their top five bits a channel for this search.
std::vector<std::uint32_t> ChoosePalette(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& byFrequency,
                                         std::size_t most) {
    std::vector<std::uint32_t> colours;
    if (byFrequency.size() <= most) {
        for (const auto& entry : byFrequency) colours.push_back(entry.second);
        return colours;
    }
    const std::size_t frequent = most - most / 4;
    for (std::size_t i = 0; i < frequent; ++i) colours.push_back(byFrequency[i].second);

    struct Group {
        std::uint32_t colour;  // its most frequent member
        double weight;
        int distance;  // to the nearest palette colour
    };
    std::vector<Group> groups;
    std::vector<int> groupOf(1 << 15, -1);
    for (std::size_t i = frequent; i < byFrequency.size(); ++i) {
        const std::uint32_t colour = byFrequency[i].second;
        const int key = static_cast<int>(((colour >> 9) & 0x7C00) | ((colour >> 6) & 0x3E0) | ((colour >> 3) & 0x1F));
        if (groupOf[static_cast<std::size_t>(key)] < 0) {
            groupOf[static_cast<std::size_t>(key)] = static_cast<int>(groups.size());
            groups.push_back({colour, 0.0, 0});
        }
        groups[static_cast<std::size_t>(groupOf[static_cast<std::size_t>(key)])].weight += byFrequency[i].first;
    }
    const NearestColour nearest(colours);
    for (Group& group : groups) {
        group.weight = std::sqrt(group.weight);
        group.distance = Distance(group.colour, colours[static_cast<std::size_t>(nearest.Of(group.colour))]);
    }
    while (colours.size() < most) {
        std::size_t best = groups.size();
        double bestScore = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const double score = groups[g].weight * groups[g].distance;
            if (score > bestScore) {
                bestScore = score;
                best = g;
            }
        }
        if (best == groups.size()) break;  // every group has its colour
        const std::uint32_t added = groups[best].colour;
        colours.push_back(added);
        for (Group& group : groups) group.distance = std::min(group.distance, Distance(group.colour, added));
    }
    // Fill what is left, if anything, with the next most frequent colours not yet in.
    for (std::size_t i = frequent; i < byFrequency.size() && colours.size() < most; ++i) {
        if (std::find(colours.begin(), colours.end(), byFrequency[i].second) == colours.end()) {
            colours.push_back(byFrequency[i].second);
        }
    }
    return colours;
}

}  // namespace

GifPalette IndexGifPictures(const std::vector<const std::vector<std::uint32_t>*>& pictures, int maxColours,
                            std::vector<std::vector<std::uint8_t>>& indices) {
    maxColours = std::clamp(maxColours, 2, 255);
    ColourTable table;
    for (const std::vector<std::uint32_t>* picture : pictures) {
        std::uint32_t last = 0;
        std::uint32_t* lastCount = nullptr;
        for (std::uint32_t pixel : *picture) {
            if (IsGifTransparent(pixel)) continue;
            if (pixel != last || lastCount == nullptr) {
                lastCount = &table[OverWhite(pixel)];
                last = pixel;
            }
            // The pointer stays good until the next look-up, which may grow the table.
            ++*lastCount;
        }
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> byFrequency;  // (count, colour)
    byFrequency.reserve(table.size());
    table.ForEach([&](std::uint32_t colour, std::uint32_t count) { byFrequency.emplace_back(count, colour); });
    std::sort(byFrequency.begin(), byFrequency.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });

    GifPalette palette;
    palette.colours = ChoosePalette(byFrequency, static_cast<std::size_t>(maxColours));
    // Every counted colour learns its index: its own slot, or the nearest kept colour's.
    const NearestColour nearest(palette.colours);
    for (const auto& entry : byFrequency) table[entry.second] = static_cast<std::uint32_t>(nearest.Of(entry.second));

    const std::uint8_t clear = static_cast<std::uint8_t>(palette.TransparentIndex());
    indices.resize(pictures.size());
    for (std::size_t p = 0; p < pictures.size(); ++p) {
        const std::vector<std::uint32_t>& picture = *pictures[p];
        std::vector<std::uint8_t>& out = indices[p];
        out.resize(picture.size());
        std::uint32_t last = 0;
        std::uint8_t lastIndex = clear;
        for (std::size_t i = 0; i < picture.size(); ++i) {
            const std::uint32_t pixel = picture[i];
            if (pixel != last || i == 0) {
                last = pixel;
                lastIndex = IsGifTransparent(pixel) ? clear : static_cast<std::uint8_t>(table[OverWhite(pixel)]);
            }
            out[i] = lastIndex;
        }
    }
    return palette;
}

}  // namespace compose
