// EncodeApng of compose/animation_files.h. The first frame is the PNG's own image, so a reader
// that knows nothing of animation shows the still; each later frame stores the rectangle where it
// differs from the one before and replaces that rectangle (alpha and all), leaving the rest.
#include <algorithm>

#include "compose/codecs/animation_files.h"
#include "compose/codecs/png_chunks.h"

namespace compose {
namespace {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool SameSizes(const Frames& frames) {
    if (frames.empty()) return false;
    const int width = frames[0].picture.width, height = frames[0].picture.height;
    if (width <= 0 || height <= 0) return false;
    for (const Frame& frame : frames) {
        const Picture& p = frame.picture;
        if (p.width != width || p.height != height || p.pixels.size() != static_cast<std::size_t>(width) * height) {
            return false;
        }
    }
    return true;
}

// The rectangle of pixels that differ; one pixel for pictures alike, as a frame has at least one.
Rect Changed(const Picture& before, const Picture& after) {
    int left = after.width, top = after.height, right = -1, bottom = -1;
    for (int y = 0; y < after.height; ++y) {
        const std::uint32_t* a = before.pixels.data() + static_cast<std::size_t>(y) * after.width;
        const std::uint32_t* b = after.pixels.data() + static_cast<std::size_t>(y) * after.width;
        for (int x = 0; x < after.width; ++x) {
            if (a[x] == b[x]) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {0, 0, 1, 1};
    return {left, top, right - left + 1, bottom - top + 1};
}

Picture Cut(const Picture& picture, const Rect& rect) {
    Picture part;
    part.width = rect.width;
    part.height = rect.height;
    part.pixels.reserve(static_cast<std::size_t>(rect.width) * rect.height);
    for (int y = rect.top; y < rect.top + rect.height; ++y) {
        const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width + rect.left;
        part.pixels.insert(part.pixels.end(), row, row + rect.width);
    }
    return part;
}

void AppendFrameControl(vorlin::Bytes& out, std::uint32_t& sequence, const Rect& rect, int delay) {
    std::vector<std::uint8_t> body;
    PutBigEndian(body, sequence++, 4);
    PutBigEndian(body, static_cast<std::uint32_t>(rect.width), 4);
    PutBigEndian(body, static_cast<std::uint32_t>(rect.height), 4);
    PutBigEndian(body, static_cast<std::uint32_t>(rect.left), 4);
    PutBigEndian(body, static_cast<std::uint32_t>(rect.top), 4);
    PutBigEndian(body, static_cast<std::uint32_t>(std::clamp(delay, 1, 0xFFFF)), 2);  // hundredths
    PutBigEndian(body, 100, 2);
    body.push_back(0);  // dispose: leave the frame in place
    body.push_back(0);  // blend: the frame replaces what is there, alpha included
    AppendPngChunk(out, "fcTL", body.data(), body.size());
}

}  // namespace

vorlin::Bytes EncodeApng(const Frames& frames) {
    if (!SameSizes(frames)) return {};
    const Picture& first = frames[0].picture;
    vorlin::Bytes out;
    AppendPngStart(out, first.width, first.height);
    std::vector<std::uint8_t> control;
    PutBigEndian(control, static_cast<std::uint32_t>(frames.size()), 4);
    PutBigEndian(control, 0, 4);  // plays forever
    AppendPngChunk(out, "acTL", control.data(), control.size());

    std::uint32_t sequence = 0;
    AppendFrameControl(out, sequence, {0, 0, first.width, first.height}, frames[0].delay);
    const vorlin::Bytes image = CompressPngImage(first);
    AppendPngChunk(out, "IDAT", image.data(), image.size());
    for (std::size_t f = 1; f < frames.size(); ++f) {
        const Rect rect = Changed(frames[f - 1].picture, frames[f].picture);
        AppendFrameControl(out, sequence, rect, frames[f].delay);
        const vorlin::Bytes data = CompressPngImage(Cut(frames[f].picture, rect));
        std::vector<std::uint8_t> body;
        body.reserve(4 + data.size());
        PutBigEndian(body, sequence++, 4);
        body.insert(body.end(), data.begin(), data.end());
        AppendPngChunk(out, "fdAT", body.data(), body.size());
    }
    AppendPngChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace compose
