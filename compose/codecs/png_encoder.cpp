// EncodePng of compose/picture_files.h: RGBA (or, for an opaque picture, RGB) PNG files written
// with our own deflate; its pieces
// (compose/png_chunks.h) also make the frames of APNG files.
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "compose/compression/checksums.h"
#include "compose/compression/deflate.h"
#include "compose/codecs/picture_files.h"
#include "compose/codecs/png_chunks.h"
#include "compose/pixels/scratch.h"

namespace compose {
namespace {

constexpr int kFilterCount = 5;

void PutBigEndian(vorlin::Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// The prediction of each filter type from the bytes left, up and up-left of the current one.
template <int Filter>
inline int Predict(int left, int up, int upLeft) {
    switch (Filter) {
    case 1: return left;
    case 2: return up;
    case 3: return (left + up) >> 1;
    case 4: {
        // Paeth, without branches: the neighbour closest to left + up − upLeft. The differences
        // fit 16 bits, which lets the compiler work on eight bytes at a time.
        const std::int16_t p = static_cast<std::int16_t>(up - upLeft);
        const std::int16_t q = static_cast<std::int16_t>(left - upLeft);
        const std::int16_t sum = static_cast<std::int16_t>(p + q);
        const std::int16_t toLeft = static_cast<std::int16_t>(p < 0 ? -p : p);
        const std::int16_t toUp = static_cast<std::int16_t>(q < 0 ? -q : q);
        const std::int16_t toUpLeft = static_cast<std::int16_t>(sum < 0 ? -sum : sum);
        return (toLeft <= toUp && toLeft <= toUpLeft) ? left : (toUp <= toUpLeft ? up : upLeft);
    }
    default: return 0;
    }
}

// Filters one row, into `out` when it is given, and returns the sum of the filtered bytes taken
// as signed values, the usual guess at how well the row will compress. The first pixel has no
// left neighbour, so the loop over the rest needs no test and the compiler can vectorise it.
template <int Filter, bool Store, std::size_t kChannels>
std::uint32_t FilterRow(const std::uint8_t* row, const std::uint8_t* above, std::size_t length, std::uint8_t* out) {
    std::uint32_t cost = 0;
    auto put = [&](std::size_t i, int predicted) {
        const std::uint8_t value = static_cast<std::uint8_t>(row[i] - predicted);
        if (Store) out[i] = value;
        cost += value < 128 ? value : 256u - value;
    };
    for (std::size_t i = 0; i < kChannels && i < length; ++i) put(i, Predict<Filter>(0, above[i], 0));
    for (std::size_t i = kChannels; i < length; ++i) {
        put(i, Predict<Filter>(row[i - kChannels], above[i], above[i - kChannels]));
    }
    return cost;
}

using RowFilter = std::uint32_t (*)(const std::uint8_t*, const std::uint8_t*, std::size_t, std::uint8_t*);
template <bool Store, std::size_t kChannels>
struct RowFilters {
    static constexpr RowFilter table[kFilterCount] = {
        FilterRow<0, Store, kChannels>, FilterRow<1, Store, kChannels>, FilterRow<2, Store, kChannels>,
        FilterRow<3, Store, kChannels>, FilterRow<4, Store, kChannels>};
};
constexpr int kUp = 2;
// The filters weighed for a row that differs from the one above: Sub, Up and Paeth. The guess
// from the sum of magnitudes picks Average for rows it then packs worse, and None wins only for
// clear rows; without them the emoticons' files come out about 3% smaller, and sooner.
constexpr int kWeighedFilters[] = {1, kUp, 4};

// The picture's rows as PNG scanlines, RGBA, each with the filter that makes it smallest, in
// `scanlines`. The filters are weighed without writing their bytes; only the chosen one writes.
template <std::size_t kChannels>
void FilterScanlines(const Picture& picture, vorlin::Bytes& scanlines) {
    const RowFilter* const rowCosts = RowFilters<false, kChannels>::table;
    const RowFilter* const rowFilters = RowFilters<true, kChannels>::table;
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t rowBytes = width * kChannels;
    vorlin::Bytes rgba(rowBytes * 2, 0);  // this row and the one above
    std::uint8_t* above = rgba.data();
    std::uint8_t* row = rgba.data() + rowBytes;
    scanlines.resize((rowBytes + 1) * static_cast<std::size_t>(picture.height));
    std::uint8_t* out = scanlines.data();
    for (int y = 0; y < picture.height; ++y, out += rowBytes + 1) {
        const std::uint32_t* pixels = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        for (std::size_t x = 0; x < width; ++x) {
            std::uint8_t* channel = row + x * kChannels;
            channel[0] = static_cast<std::uint8_t>(pixels[x] >> 16);
            channel[1] = static_cast<std::uint8_t>(pixels[x] >> 8);
            channel[2] = static_cast<std::uint8_t>(pixels[x]);
            if (kChannels == 4) channel[3] = static_cast<std::uint8_t>(pixels[x] >> 24);
        }
        int bestFilter = kUp;
        if (std::memcmp(row, above, rowBytes) == 0) {
            // A row like the one above is all zeros filtered up, and nothing beats that; a clear
            // row is all zeros unfiltered too, and keeps the first filter that gives them.
            std::uint8_t any = 0;
            for (std::size_t i = 0; i < rowBytes; ++i) any |= row[i];
            if (any == 0) bestFilter = 0;
        } else {
            std::uint32_t bestCost = ~0u;
            for (int filter : kWeighedFilters) {
                const std::uint32_t cost = rowCosts[filter](row, above, rowBytes, nullptr);
                if (cost < bestCost) {
                    bestCost = cost;
                    bestFilter = filter;
                }
            }
        }
        out[0] = static_cast<std::uint8_t>(bestFilter);
        rowFilters[bestFilter](row, above, rowBytes, out + 1);
        std::swap(above, row);
    }
}

}  // namespace

void AppendPngChunk(vorlin::Bytes& out, const char* type, const std::uint8_t* body, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), body, body + size);
    PutBigEndian(out, Crc32(out.data() + typeAt, size + 4));
}

void AppendPngStart(vorlin::Bytes& out, int width, int height, PngChannels channels) {
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), std::begin(signature), std::end(signature));
    std::uint8_t header[13] = {};
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = channels == PngChannels::Rgb ? 2 : 6;
    AppendPngChunk(out, "IHDR", header, sizeof header);
}

vorlin::Bytes CompressPngImage(const Picture& picture, PngChannels channels) {
    // Borrowed, kept between files: fresh large blocks cost more than the filtering.
    Scratch<vorlin::Bytes> borrowedScanlines;
    vorlin::Bytes& scanlines = *borrowedScanlines;
    if (channels == PngChannels::Rgb) {
        FilterScanlines<3>(picture, scanlines);
    } else {
        FilterScanlines<4>(picture, scanlines);
    }
    return DeflateZlib(scanlines.data(), scanlines.size());
}

vorlin::Bytes EncodePng(const Picture& picture) {
    if (picture.empty() || picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        return {};
    }
    // A picture with nothing to see through (a screen snapshot) is stored without an alpha channel.
    PngChannels channels = PngChannels::Rgb;
    for (std::uint32_t pixel : picture.pixels) {
        if ((pixel >> 24) != 0xFF) {
            channels = PngChannels::Rgba;
            break;
        }
    }
    const vorlin::Bytes compressed = CompressPngImage(picture, channels);
    // Signature, then IHDR, IDAT and IEND with 12 bytes of length, type and CRC each.
    constexpr std::size_t kFraming = 8 + (12 + 13) + 12 + 12;
    vorlin::Bytes out;
    out.reserve(kFraming + compressed.size());
    AppendPngStart(out, picture.width, picture.height, channels);
    AppendPngChunk(out, "IDAT", compressed.data(), compressed.size());
    AppendPngChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace compose
