/*
 * Walks a GIF's block structure without decoding image data: the header and logical screen first,
 * then blocks until the trailer. A Reader tracks the position and reports running off the end, as
 * -1 from Byte and Word or as false from Has, Skip and SkipSubBlocks. Each such case ends the walk
 * with a problem text, and whatever was counted by then stays in the result. A graphic control
 * extension sets the delay that the next image descriptor takes, and a NETSCAPE2.0 application
 * extension sets the loop fields.
 */
#include "tests/window_e2e/gif_blocks.h"

#include <cstring>

namespace window_e2e {
namespace {

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    // Also true for a count of 0 at the very end.
    bool Has(std::size_t count) const { return at_ + count <= bytes_.size(); }
    int Byte() { return Has(1) ? bytes_[at_++] : -1; }
    int Word() {
        if (!Has(2)) return -1;
        // Little-endian: bytes 0x2C 0x01 give 300.
        const int value = bytes_[at_] | bytes_[at_ + 1] << 8;
        at_ += 2;
        return value;
    }
    bool Skip(std::size_t count) {
        if (!Has(count)) return false;
        at_ += count;
        return true;
    }
    // Data sub-blocks up to their terminator; false when the file ends first.
    bool SkipSubBlocks(std::vector<std::uint8_t>* first = nullptr) {
        for (bool isFirst = true;; isFirst = false) {
            const int size = Byte();
            if (size < 0) return false;
            if (size == 0) return true;
            if (!Has(static_cast<std::size_t>(size))) return false;
            // Only the first sub-block is kept, since the graphic control and looping data each
            // fit in one.
            if (isFirst && first != nullptr) first->assign(bytes_.begin() + at_, bytes_.begin() + at_ + size);
            at_ += static_cast<std::size_t>(size);
        }
    }
    // The caller checks Has before reading through this pointer.
    const std::uint8_t* Here() const { return bytes_.data() + at_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

// Bit 7 flags a colour table, and the low three bits give 2^(n+1) entries of three bytes each. For
// example, flags 0xF7 give 3 × 256 = 768 bytes.
int ColourTableBytes(int flags) { return (flags & 0x80) ? 3 * (1 << ((flags & 7) + 1)) : 0; }

}  // namespace

GifBlocks ReadGifBlocks(const std::vector<std::uint8_t>& file) {
    GifBlocks gif;
    Reader in(file);
    // 13 bytes: 6 of signature, 4 of screen size, then flags, background and aspect.
    if (!in.Has(13)) {
        gif.problem = "shorter than a GIF header";
        return gif;
    }
    gif.version.assign(reinterpret_cast<const char*>(in.Here()), 6);
    in.Skip(6);
    if (gif.version != "GIF89a" && gif.version != "GIF87a") {
        gif.problem = "no GIF signature";
        return gif;
    }
    gif.width = in.Word();
    gif.height = in.Word();
    const int screenFlags = in.Byte();
    in.Skip(2);  // background colour, aspect
    if (!in.Skip(static_cast<std::size_t>(ColourTableBytes(screenFlags)))) {
        gif.problem = "the global colour table is cut off";
        return gif;
    }
    // -1 marks a frame that no graphic control extension came before. It is reset after each frame
    // so a delay is never carried over to the next one.
    int pendingDelay = -1;
    for (;;) {
        const int introducer = in.Byte();
        if (introducer == 0x3B) return gif;  // trailer
        if (introducer == 0x21) {
            const int label = in.Byte();
            if (label == 0xF9) {
                std::vector<std::uint8_t> control;
                // A graphic control block is 4 bytes: flags, delay low, delay high and transparent
                // index.
                if (!in.SkipSubBlocks(&control) || control.size() != 4) {
                    gif.problem = "a broken graphic control extension";
                    return gif;
                }
                // Delay bytes 0x0A 0x00 give 10 hundredths of a second.
                pendingDelay = control[1] | control[2] << 8;
            } else if (label == 0xFF) {
                std::vector<std::uint8_t> identifier;
                // The identifier block must declare size 11, so 12 bytes are needed: the size byte
                // plus the identifier.
                if (!in.Has(12) || in.Byte() != 11) {
                    gif.problem = "a broken application extension";
                    return gif;
                }
                identifier.assign(in.Here(), in.Here() + 11);
                in.Skip(11);
                std::vector<std::uint8_t> data;
                if (!in.SkipSubBlocks(&data)) {
                    gif.problem = "a broken application extension";
                    return gif;
                }
                // Only sub-block id 1 followed by a 16-bit count sets the loop fields. A count of
                // 0 means forever.
                if (std::memcmp(identifier.data(), "NETSCAPE2.0", 11) == 0 && data.size() == 3 && data[0] == 1) {
                    gif.loops = true;
                    gif.loopCount = data[1] | data[2] << 8;
                }
            } else if (label < 0 || !in.SkipSubBlocks()) {
                gif.problem = "a broken extension";
                return gif;
            }
        } else if (introducer == 0x2C) {
            if (!in.Has(9)) {
                gif.problem = "an image descriptor is cut off";
                return gif;
            }
            // Skips left, top, width and height to reach the flags byte.
            in.Skip(8);
            const int flags = in.Byte();
            // The byte between the table and the data is only checked for presence, not its value.
            if (!in.Skip(static_cast<std::size_t>(ColourTableBytes(flags))) || in.Byte() < 0 || !in.SkipSubBlocks()) {
                gif.problem = "frame " + std::to_string(gif.frames) + " is cut off";
                return gif;
            }
            ++gif.frames;
            gif.delays.push_back(pendingDelay);
            pendingDelay = -1;
        } else {
            gif.problem = introducer < 0 ? "no trailer" : "an unknown block";
            return gif;
        }
    }
}

}  // namespace window_e2e
