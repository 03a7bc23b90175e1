#include "compose/captions/caption_stroke.h"

#include <algorithm>
#include <cmath>

#include "compose/pixels/scratch.h"

namespace compose {
namespace {

// A pixel within the disc's reach of another and its distance, in 1/256 pixel.
struct Offset {
    int dx = 0;
    int dy = 0;
    int distance256 = 0;
};

// Every offset a pixel of full coverage reaches (closer than the radius and one pixel), nearest
// first, so that the sweep from a pixel stops at the first offset it no longer covers. Kept
// between calls: the frames and copies of one caption share a radius.
struct OffsetTable {
    int radius256 = -1;
    std::vector<Offset> offsets;
};

void Fill(OffsetTable& table, int radius256) {
    table.radius256 = radius256;
    table.offsets.clear();
    const int limit256 = radius256 + 256;
    const int reach = limit256 / 256 + 1;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int distance256 = static_cast<int>(std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy)) * 256));
            if (distance256 < limit256) table.offsets.push_back({dx, dy, distance256});
        }
    }
    std::stable_sort(table.offsets.begin(), table.offsets.end(),
                     [](const Offset& a, const Offset& b) { return a.distance256 < b.distance256; });
}

}  // namespace

void SweepDisc(const std::vector<std::uint8_t>& letters, int width, int height, int radius256,
               std::vector<std::uint8_t>& stroke) {
    stroke.assign(letters.size(), 0);
    Scratch<OffsetTable> table;
    if (table->radius256 != radius256) Fill(*table, radius256);
    const std::vector<Offset>& offsets = table->offsets;
    auto at = [&](int x, int y) { return letters[static_cast<std::size_t>(y) * width + x]; };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int coverage = at(x, y);
            if (coverage == 0) continue;
            // A pixel inside a letter reaches nothing its neighbour towards any other pixel does
            // not reach farther: only edge pixels sweep.
            const bool inside = coverage == 255 && x > 0 && y > 0 && x + 1 < width && y + 1 < height && at(x - 1, y) == 255 &&
                                at(x + 1, y) == 255 && at(x, y - 1) == 255 && at(x, y + 1) == 255;
            if (inside) {
                stroke[static_cast<std::size_t>(y) * width + x] = 255;
                continue;
            }
            // The edge lies (1 − coverage) of a pixel short of the pixel's far side.
            const int reach256 = radius256 + (coverage * 256 + 127) / 255;
            for (const Offset& offset : offsets) {
                const int value = reach256 - offset.distance256;
                if (value <= 0) break;
                const int px = x + offset.dx, py = y + offset.dy;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                const int cover = value >= 256 ? 255 : (value * 255 + 128) / 256;
                std::uint8_t& target = stroke[static_cast<std::size_t>(py) * width + px];
                if (cover > target) target = static_cast<std::uint8_t>(cover);
            }
        }
    }
}

}  // namespace compose
