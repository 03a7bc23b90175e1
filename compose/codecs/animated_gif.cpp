// EncodeAnimatedGif of compose/animation_files.h.
//
// Every frame after the first stores only the rectangle where the picture on screen changes, with
// the transparent index wherever a pixel stays as it is. A frame after which some pixel turns
// transparent is disposed to the background, so that nothing of it stays behind; the next frame
// then redraws what of that rectangle it shows.
#include <algorithm>

#include "compose/codecs/animation_files.h"
#include "compose/codecs/gif_blocks.h"
#include "compose/codecs/gif_palette.h"

namespace compose {
namespace {

constexpr int kMinDelay = 2;  // browsers show 0 and 1 as 10

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;  // [left, right) × [top, bottom)
    bool Empty() const { return right <= left || bottom <= top; }
    void Include(int x, int y) {
        if (Empty()) {
            *this = {x, y, x + 1, y + 1};
            return;
        }
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
    }
    void Include(const Rect& other) {
        if (other.Empty()) return;
        if (Empty()) {
            *this = other;
            return;
        }
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

bool SameSizes(const Frames& frames) {
    if (frames.empty()) return false;
    const int width = frames[0].picture.width, height = frames[0].picture.height;
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return false;
    for (const Frame& frame : frames) {
        const Picture& p = frame.picture;
        if (p.width != width || p.height != height || p.pixels.size() != static_cast<std::size_t>(width) * height) {
            return false;
        }
    }
    return true;
}

// The pixels that are opaque in `before` and transparent in `after`: what only a disposal clears.
Rect Vanishing(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, int width,
               std::uint8_t clear) {
    Rect rect;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i] != clear && after[i] == clear) rect.Include(static_cast<int>(i % width), static_cast<int>(i / width));
    }
    return rect;
}

void AppendLoopForever(vorlin::Bytes& out) {
    const std::uint8_t block[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                                  0x03, 0x01, 0x00, 0x00, 0x00};
    out.insert(out.end(), std::begin(block), std::end(block));
}

void AppendFrameControl(vorlin::Bytes& out, bool restoreBackground, int delay, int transparentIndex) {
    out.push_back(0x21);
    out.push_back(0xF9);
    out.push_back(0x04);
    // Disposal 2 (restore to background) or 1 (leave in place), and the transparent index in use.
    out.push_back(static_cast<std::uint8_t>(((restoreBackground ? 2 : 1) << 2) | 0x01));
    AppendGifWord(out, std::clamp(delay, kMinDelay, 0xFFFF));
    out.push_back(static_cast<std::uint8_t>(transparentIndex));
    out.push_back(0x00);
}

}  // namespace

vorlin::Bytes EncodeAnimatedGif(const Frames& frames, int maxColours) {
    if (!SameSizes(frames)) return {};
    const int width = frames[0].picture.width, height = frames[0].picture.height;
    const std::size_t count = frames.size();

    std::vector<const std::vector<std::uint32_t>*> pictures;
    for (const Frame& frame : frames) pictures.push_back(&frame.picture.pixels);
    std::vector<std::vector<std::uint8_t>> indexed;
    const GifPalette palette = IndexGifPictures(pictures, maxColours, indexed);
    const std::uint8_t clear = static_cast<std::uint8_t>(palette.TransparentIndex());

    // A frame is disposed to the background when a pixel of it is transparent in the next one
    // (the last one's next is the first, for viewers that do not clear the screen between loops);
    // its rectangle must then cover those pixels.
    std::vector<Rect> mustClear(count);
    for (std::size_t f = 0; f < count && count > 1; ++f) {
        mustClear[f] = Vanishing(indexed[f], indexed[(f + 1) % count], width, clear);
    }

    std::vector<std::uint32_t> table = palette.colours;
    table.push_back(0xFFFFFF);  // the transparent entry, white for readers that ignore transparency
    vorlin::Bytes out;
    const int tableBits = AppendGifScreen(out, width, height, table);
    if (count > 1) AppendLoopForever(out);

    std::vector<std::uint8_t> screen(static_cast<std::size_t>(width) * height, clear);  // what a viewer shows
    std::vector<std::uint8_t> stored;
    for (std::size_t f = 0; f < count; ++f) {
        const std::vector<std::uint8_t>& target = indexed[f];
        Rect rect;
        if (f == 0) {
            rect = {0, 0, width, height};
        } else {
            for (int y = 0; y < height; ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * width;
                for (int x = 0; x < width; ++x) {
                    if (target[row + x] != screen[row + x]) rect.Include(x, y);
                }
            }
        }
        rect.Include(mustClear[f]);
        if (rect.Empty()) rect = {0, 0, 1, 1};  // a frame like the one before still has its delay

        stored.clear();
        for (int y = rect.top; y < rect.bottom; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * width;
            for (int x = rect.left; x < rect.right; ++x) {
                const std::uint8_t want = target[row + x];
                // Unchanged pixels are left to show through: long runs of one index pack well.
                stored.push_back(want == screen[row + x] ? clear : want);
                screen[row + x] = want;
            }
        }
        const bool restore = !mustClear[f].Empty();
        AppendFrameControl(out, restore, frames[f].delay, clear);
        out.push_back(0x2C);
        AppendGifWord(out, rect.left);
        AppendGifWord(out, rect.top);
        AppendGifWord(out, rect.right - rect.left);
        AppendGifWord(out, rect.bottom - rect.top);
        out.push_back(0);  // the global table, not interlaced
        AppendGifImageData(stored.data(), stored.size(), std::max(2, tableBits), out);
        if (restore) {
            for (int y = rect.top; y < rect.bottom; ++y) {
                std::fill(screen.begin() + static_cast<std::ptrdiff_t>(y) * width + rect.left,
                          screen.begin() + static_cast<std::ptrdiff_t>(y) * width + rect.right, clear);
            }
        }
    }
    out.push_back(0x3B);
    return out;
}

}  // namespace compose
