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

int Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

// Filters one row with the given filter type into `out`; returns the sum of the filtered bytes
// taken as signed values, the usual guess at how well the row will compress.
std::uint32_t FilterRow(int filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t length,
                        std::uint8_t* out) {
    std::uint32_t cost = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int left = i >= kChannels ? row[i - kChannels] : 0;
        const int up = above[i];
        const int upLeft = i >= kChannels ? above[i - kChannels] : 0;
        int predicted = 0;
        switch (filter) {
        case 1: predicted = left; break;
        case 2: predicted = up; break;
        case 3: predicted = (left + up) >> 1; break;
        case 4: predicted = Paeth(left, up, upLeft); break;
        default: break;
        }
        const std::uint8_t value = static_cast<std::uint8_t>(row[i] - predicted);
        out[i] = value;
        cost += value < 128 ? value : 256u - value;
    }
    return cost;
}

// The picture's rows as PNG scanlines, RGBA, each with the filter that makes it smallest.
vorlin::Bytes FilteredScanlines(const Picture& picture) {
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t rowBytes = width * kChannels;
    vorlin::Bytes rgba(rowBytes * 2, 0);  // this row and the one above
    std::uint8_t* above = rgba.data();
    std::uint8_t* row = rgba.data() + rowBytes;
    vorlin::Bytes candidates(rowBytes * kFilterCount);
    vorlin::Bytes scanlines;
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
            const std::uint32_t cost = FilterRow(filter, row, above, rowBytes, candidates.data() + filter * rowBytes);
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
    return scanlines;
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
    const vorlin::Bytes scanlines = FilteredScanlines(picture);
    const vorlin::Bytes compressed = DeflateZlib(scanlines.data(), scanlines.size());
    PutChunk(out, "IDAT", compressed.data(), compressed.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace compose
