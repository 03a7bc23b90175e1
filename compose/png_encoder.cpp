// EncodePng of compose/picture_files.h: RGBA PNG files written with our own deflate.
#include <cstdlib>
#include <cstring>

#include "compose/checksums.h"
#include "compose/deflate.h"
#include "compose/picture_files.h"

namespace compose {
namespace {

constexpr std::size_t kChannels = 4;
constexpr int kFilterCount = 5;

void PutBigEndian(vorlin::Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(vorlin::Bytes& out, const char* type, const std::uint8_t* body, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), body, body + size);
    PutBigEndian(out, Crc32(out.data() + typeAt, size + 4));
}

// The prediction of each filter type from the bytes left, up and up-left of the current one.
template <int Filter>
inline int Predict(int left, int up, int upLeft) {
    switch (Filter) {
    case 1: return left;
    case 2: return up;
    case 3: return (left + up) >> 1;
    case 4: {
        // Paeth, without branches: the neighbour closest to left + up − upLeft.
        const int toLeft = std::abs(up - upLeft);
        const int toUp = std::abs(left - upLeft);
        const int toUpLeft = std::abs(left + up - 2 * upLeft);
        return (toLeft <= toUp && toLeft <= toUpLeft) ? left : (toUp <= toUpLeft ? up : upLeft);
    }
    default: return 0;
    }
}

// Filters one row into `out` and returns the sum of the filtered bytes taken as signed values,
// the usual guess at how well the row will compress. The first pixel has no left neighbour, so
// the loop over the rest needs no test and the compiler can vectorise it.
template <int Filter>
std::uint32_t FilterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t length, std::uint8_t* out) {
    std::uint32_t cost = 0;
    auto put = [&](std::size_t i, int predicted) {
        const std::uint8_t value = static_cast<std::uint8_t>(row[i] - predicted);
        out[i] = value;
        cost += value < 128 ? value : 256u - value;
    };
    for (std::size_t i = 0; i < kChannels && i < length; ++i) put(i, Predict<Filter>(0, above[i], 0));
    for (std::size_t i = kChannels; i < length; ++i) {
        put(i, Predict<Filter>(row[i - kChannels], above[i], above[i - kChannels]));
    }
    return cost;
}

using RowFilter = std::uint32_t (*)(const std::uint8_t*, const std::uint8_t*, std::size_t, std::uint8_t*);
constexpr RowFilter kRowFilters[kFilterCount] = {FilterRow<0>, FilterRow<1>, FilterRow<2>, FilterRow<3>, FilterRow<4>};

// The picture's rows as PNG scanlines, RGBA, each with the filter that makes it smallest, in
// `scanlines`.
void FilterScanlines(const Picture& picture, vorlin::Bytes& scanlines) {
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t rowBytes = width * kChannels;
    vorlin::Bytes rgba(rowBytes * 2, 0);  // this row and the one above
    std::uint8_t* above = rgba.data();
    std::uint8_t* row = rgba.data() + rowBytes;
    vorlin::Bytes candidates(rowBytes * kFilterCount);
    scanlines.clear();
    scanlines.reserve((rowBytes + 1) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* pixels = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            row[x * 4 + 0] = static_cast<std::uint8_t>(pixels[x] >> 16);
            row[x * 4 + 1] = static_cast<std::uint8_t>(pixels[x] >> 8);
            row[x * 4 + 2] = static_cast<std::uint8_t>(pixels[x]);
            row[x * 4 + 3] = static_cast<std::uint8_t>(pixels[x] >> 24);
        }
        int bestFilter = 0;
        std::uint32_t bestCost = ~0u;
        for (int filter = 0; filter < kFilterCount; ++filter) {
            const std::uint32_t cost = kRowFilters[filter](row, above, rowBytes, candidates.data() + filter * rowBytes);
            if (cost < bestCost) {
                bestCost = cost;
                bestFilter = filter;
            }
        }
        scanlines.push_back(static_cast<std::uint8_t>(bestFilter));
        const std::uint8_t* chosen = candidates.data() + bestFilter * rowBytes;
        scanlines.insert(scanlines.end(), chosen, chosen + rowBytes);
        std::swap(above, row);
    }
}

}  // namespace

vorlin::Bytes EncodePng(const Picture& picture) {
    if (picture.empty() || picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        return {};
    }
    vorlin::Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(picture.width) >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(picture.height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    PutChunk(out, "IHDR", header, sizeof header);
    // Kept with the thread between files: fresh large blocks cost more than the filtering.
    thread_local vorlin::Bytes scanlines;
    FilterScanlines(picture, scanlines);
    const vorlin::Bytes compressed = DeflateZlib(scanlines.data(), scanlines.size());
    PutChunk(out, "IDAT", compressed.data(), compressed.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace compose
