/*
 * Reads animated GIF and APNG files into Animation values. Each frame keeps its own fields
 * together with the full composited screen after it is drawn, so tests can inspect what a viewer
 * would show frame by frame. Each reader walks the file's blocks or chunks in order and throws
 * Broken through Require on any structural fault; Guarded turns that into the Animation's error
 * text. LZW unpacking, inflating, PNG unfiltering and CRCs come from helpers. This file does the
 * block parsing, the disposal and blend bookkeeping between frames, and the compositing.
 */
#include "tests/support/animation_reader.h"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "tests/support/picture_readers.h"

namespace testing_animation {
namespace {

// Thrown inside the readers; becomes the Animation's error.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void Require(bool condition, const char* what) {
    // Every check in the readers goes through here, and the message reaches Animation::error
    // through Guarded.
    if (!condition) throw Broken(what);
}

// ---- GIF -------------------------------------------------------------------------------------

class ByteReader {
public:
    // Holds a reference, so the vector must outlive the reader.
    explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    std::uint8_t Byte() {
        Require(at_ < bytes_.size(), "file ends early");
        return bytes_[at_++];
    }
    int Word() {
        // This is little-endian: bytes 0x40 0x01 give 320. The low byte is read in its own
        // statement so that the two Byte calls keep their order.
        const int low = Byte();
        return low | (Byte() << 8);
    }
    std::vector<std::uint8_t> SubBlocks() {
        // Each sub-block is a length byte followed by that many bytes, until a zero length. All
        // the data is joined: 02 aa bb 01 cc 00 gives aa bb cc.
        std::vector<std::uint8_t> data;
        for (int length = Byte(); length != 0; length = Byte()) {
            for (int i = 0; i < length; ++i) data.push_back(Byte());
        }
        return data;
    }
    bool AtEnd() const { return at_ >= bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_ = 0;
};

// LZW as GIF packs it, ended by its end code, holding exactly the frame's pixels.
std::vector<int> Unpack(const std::vector<std::uint8_t>& data, int minimumCodeSize, std::size_t pixels) {
    // A code size outside 2..8 is rejected before decoding. A failed unpack, a missing end code
    // and a pixel count other than width*height each get their own error.
    Require(minimumCodeSize >= 2 && minimumCodeSize <= 8, "bad LZW code size");
    bool ended = false;
    std::optional<std::vector<int>> indices = testing_support::UnpackGifLzw(data, minimumCodeSize, &ended);
    Require(indices.has_value(), "code out of order");
    Require(ended, "image data ends without an end code");
    Require(indices->size() == pixels, "image data holds the wrong number of pixels");
    return std::move(*indices);
}

std::vector<std::uint32_t> ColourTable(ByteReader& reader, int entries) {
    std::vector<std::uint32_t> table;
    for (int i = 0; i < entries; ++i) {
        const std::uint32_t r = reader.Byte(), g = reader.Byte(), b = reader.Byte();
        // Each entry is three bytes, R, G and B, packed as an opaque 0xFFRRGGBB value.
        table.push_back(0xFF000000u | (r << 16) | (g << 8) | b);
    }
    return table;
}

void ReadGif(const std::vector<std::uint8_t>& file, Animation& animation) {
    ByteReader reader(file);
    const char signature[] = "GIF89a";
    // Only the GIF89a signature is accepted.
    for (int i = 0; i < 6; ++i) Require(reader.Byte() == static_cast<std::uint8_t>(signature[i]), "not a GIF89a file");
    animation.width = reader.Word();
    animation.height = reader.Word();
    const int flags = reader.Byte();
    reader.Byte();  // background index: shown as transparent, as browsers do
    // The pixel aspect byte is read and ignored.
    reader.Byte();
    std::vector<std::uint32_t> global;
    // Bit 0x80 marks a global colour table of 2^(n+1) entries, where n is the low three bits:
    // flags 0xF7 give 256 entries.
    if (flags & 0x80) global = ColourTable(reader, 1 << ((flags & 7) + 1));

    const std::size_t area = static_cast<std::size_t>(animation.width) * animation.height;
    // The screen starts with every pixel 0, so with alpha 0 it is fully transparent.
    std::vector<std::uint32_t> screen(area, 0);
    // These hold the last graphic control extension. They apply only to the next image and are
    // reset after it.
    int delay = 0, disposal = 0, transparent = -1;
    // What the last frame's disposal does before the next one is drawn.
    int pendingDisposal = 0;
    int pendingLeft = 0, pendingTop = 0, pendingWidth = 0, pendingHeight = 0;
    // A copy of the screen before the pending frame was drawn, restored by disposal 3.
    std::vector<std::uint32_t> beforePending;
    while (true) {
        const int introducer = reader.Byte();
        // The 0x3B trailer ends the loop. A file that ends without it fails in Byte.
        if (introducer == 0x3B) break;
        if (introducer == 0x21) {
            const int label = reader.Byte();
            std::vector<std::uint8_t> body = reader.SubBlocks();
            if (label == 0xF9) {
                Require(body.size() == 4, "graphic control extension of the wrong size");
                // In the packed byte, bits 2..4 hold the disposal and bit 0 the transparency flag.
                // The delay is little-endian in bytes 1..2, and the transparent index is byte 3.
                disposal = (body[0] >> 2) & 7;
                transparent = (body[0] & 1) ? body[3] : -1;
                delay = body[1] | (body[2] << 8);
            } else if (label == 0xFF && body.size() >= 14 && std::memcmp(body.data(), "NETSCAPE2.0", 11) == 0) {
                // The joined body is the 11-byte identifier, then sub-block id 1, then the
                // little-endian loop count.
                Require(body[11] == 1, "NETSCAPE block without a loop count");
                animation.loops = body[12] | (body[13] << 8);
            }
            // Other extensions are skipped once their sub-blocks have been read.
            continue;
        }
        Require(introducer == 0x2C, "unknown block");
        ShownFrame frame;
        frame.left = reader.Word();
        frame.top = reader.Word();
        frame.width = reader.Word();
        frame.height = reader.Word();
        Require(frame.width > 0 && frame.height > 0 && frame.left + frame.width <= animation.width &&
                    frame.top + frame.height <= animation.height,
                "frame outside the screen");
        const int imageFlags = reader.Byte();
        // A local table replaces the global one for this frame only.
        std::vector<std::uint32_t> colours = global;
        if (imageFlags & 0x80) colours = ColourTable(reader, 1 << ((imageFlags & 7) + 1));
        Require(!colours.empty(), "frame without colours");
        // Interlaced frames are rejected, so the drawing below can take the rows in order.
        Require((imageFlags & 0x40) == 0, "interlaced frames are not expected");
        const int codeSize = reader.Byte();
        const std::vector<int> indices =
            Unpack(reader.SubBlocks(), codeSize, static_cast<std::size_t>(frame.width) * frame.height);

        // The previous frame's disposal, then this frame.
        if (pendingDisposal == 2 || pendingDisposal == 3) {
            for (int y = pendingTop; y < pendingTop + pendingHeight; ++y) {
                for (int x = pendingLeft; x < pendingLeft + pendingWidth; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * animation.width + x;
                    screen[at] = pendingDisposal == 2 ? 0 : beforePending[at];
                }
            }
        }
        // The snapshot is taken after disposal and before drawing, which is what disposal 3 will
        // restore later.
        beforePending = screen;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const int index = indices[static_cast<std::size_t>(y) * frame.width + x];
                // A transparent index leaves the pixel beneath it unchanged.
                if (index == transparent) continue;
                Require(index < static_cast<int>(colours.size()), "index past the colour table");
                screen[static_cast<std::size_t>(frame.top + y) * animation.width + frame.left + x] =
                    colours[static_cast<std::size_t>(index)];
            }
        }
        frame.delay = delay;
        frame.disposal = disposal;
        frame.hasTransparency = transparent >= 0;
        frame.transparentIndex = transparent;
        frame.shown.width = animation.width;
        frame.shown.height = animation.height;
        frame.shown.pixels = screen;
        animation.frames.push_back(frame);
        // This frame's disposal and rectangle are kept for the next frame, or dropped if none
        // follows.
        pendingDisposal = disposal;
        pendingLeft = frame.left;
        pendingTop = frame.top;
        pendingWidth = frame.width;
        pendingHeight = frame.height;
        delay = 0;
        disposal = 0;
        transparent = -1;
    }
}

// ---- APNG ------------------------------------------------------------------------------------

std::vector<std::uint8_t> Inflate(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    std::optional<std::vector<std::uint8_t>> out = testing_support::Inflate(data, size, &problem);
    // The helper's problem text becomes the error, prefixed with "image data: ".
    if (!out) throw Broken("image data: " + problem);
    return std::move(*out);
}

std::uint32_t BigEndian(const std::uint8_t* at) {
    // For example, bytes 00 00 01 00 give 256.
    return (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
           (static_cast<std::uint32_t>(at[2]) << 8) | at[3];
}

// Unfilters 8-bit RGBA rows into 0xAARRGGBB pixels.
compose::Picture Unfilter(std::vector<std::uint8_t> data, int width, int height) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Each row is one filter byte followed by width*4 bytes, so a 2x2 image needs (8+1)*2 = 18
    // bytes.
    Require(data.size() == (stride + 1) * static_cast<std::size_t>(height), "image data of the wrong size");
    Require(testing_support::UnfilterPngRows(data.data(), stride, static_cast<std::size_t>(height), 4), "unknown filter");
    compose::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // Skips each row's filter byte and reorders the RGBA bytes into ARGB words.
        const std::uint8_t* row = data.data() + static_cast<std::size_t>(y) * (stride + 1) + 1;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = row + static_cast<std::size_t>(x) * 4;
            picture.pixels.push_back((static_cast<std::uint32_t>(p[3]) << 24) | (static_cast<std::uint32_t>(p[0]) << 16) |
                                     (static_cast<std::uint32_t>(p[1]) << 8) | p[2]);
        }
    }
    return picture;
}

// "over" on 8-bit straight-alpha pixels, rounded.
std::uint32_t Over(std::uint32_t top, std::uint32_t bottom) {
    const double ta = (top >> 24) / 255.0, ba = (bottom >> 24) / 255.0;
    // The result alpha is ta + ba(1-ta). Each channel is divided by it so the colour stays
    // straight. When both pixels are fully transparent, the result is 0.
    const double a = ta + ba * (1 - ta);
    if (a <= 0) return 0;
    std::uint32_t out = static_cast<std::uint32_t>(a * 255 + 0.5) << 24;
    for (int shift = 0; shift <= 16; shift += 8) {
        const double t = ((top >> shift) & 0xFF), b = ((bottom >> shift) & 0xFF);
        // Example: 0x80FF0000 over 0xFF0000FF gives a = 1, red 128 and blue 127, so about
        // 0xFF80007F.
        out |= static_cast<std::uint32_t>((t * ta + b * ba * (1 - ta)) / a + 0.5) << shift;
    }
    return out;
}

void ReadApngFile(const std::vector<std::uint8_t>& file, Animation& animation) {
    static const std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Require(file.size() >= 8 && std::memcmp(file.data(), kSignature, 8) == 0, "not a PNG file");
    std::size_t at = 8;
    // fcTL and fdAT share one counter that must run 0, 1, 2 and so on in file order.
    std::uint32_t expectedSequence = 0;
    bool sawHeader = false, sawEnd = false, sawImageData = false;
    // The frame being gathered. isDefault is set when its fcTL came before any IDAT, so the IDAT
    // data is its image.
    struct Pending {
        ShownFrame frame;
        std::vector<std::uint8_t> data;
        bool open = false;
        bool isDefault = false;
    } pending;
    std::vector<std::uint32_t> screen;
    std::vector<std::uint8_t> defaultData;

    // Draws the pending frame (blend 0 replaces, any other value composites with Over) and records
    // the screen. Disposal then works in APNG numbering: 1 clears the rectangle and 2 restores the
    // copy taken before drawing.
    auto finish = [&]() {
        if (!pending.open) return;
        ShownFrame& frame = pending.frame;
        const compose::Picture part = Unfilter(Inflate(pending.data.data(), pending.data.size()), frame.width, frame.height);
        const std::vector<std::uint32_t> before = screen;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                std::uint32_t& pixel = screen[static_cast<std::size_t>(frame.top + y) * animation.width + frame.left + x];
                const std::uint32_t source = part.At(x, y);
                pixel = frame.blend == 0 ? source : Over(source, pixel);
            }
        }
        frame.shown.width = animation.width;
        frame.shown.height = animation.height;
        frame.shown.pixels = screen;
        animation.frames.push_back(frame);
        if (frame.disposal == 1 || frame.disposal == 2) {
            for (int y = 0; y < frame.height; ++y) {
                for (int x = 0; x < frame.width; ++x) {
                    const std::size_t i = static_cast<std::size_t>(frame.top + y) * animation.width + frame.left + x;
                    screen[i] = frame.disposal == 1 ? 0 : before[i];
                }
            }
        }
        // The reset makes a later call do nothing until a new fcTL opens a frame.
        pending = Pending{};
    };

    while (at < file.size() && !sawEnd) {
        // A chunk is 4 bytes of length, 4 of type, its data and 4 of CRC, so 12 bytes besides the
        // data.
        Require(at + 12 <= file.size(), "chunk runs past the end");
        const std::uint32_t length = BigEndian(file.data() + at);
        Require(at + 12 + length <= file.size(), "chunk runs past the end");
        const std::string type(reinterpret_cast<const char*>(file.data() + at + 4), 4);
        const std::uint8_t* body = file.data() + at + 8;
        // The CRC covers the type and the data but not the length.
        Require(testing_support::Crc32(file.data() + at + 4, length + 4) == BigEndian(body + length), "bad chunk CRC");
        if (type == "IHDR") {
            // IHDR must be 13 bytes with bit depth 8, colour type 6 (RGBA) and no interlace.
            Require(length == 13 && body[8] == 8 && body[9] == 6 && body[12] == 0, "not an 8-bit RGBA PNG");
            animation.width = static_cast<int>(BigEndian(body));
            animation.height = static_cast<int>(BigEndian(body + 4));
            screen.assign(static_cast<std::size_t>(animation.width) * animation.height, 0);
            sawHeader = true;
        } else if (type == "acTL") {
            // acTL may come only after IHDR and before any IDAT.
            Require(sawHeader && !sawImageData && length == 8, "acTL out of place");
            animation.declaredFrames = static_cast<int>(BigEndian(body));
            animation.loops = static_cast<int>(BigEndian(body + 4));
        } else if (type == "fcTL") {
            Require(length == 26, "fcTL of the wrong size");
            Require(BigEndian(body) == expectedSequence++, "sequence number out of order");
            // A new fcTL finishes the previous frame before the new one opens.
            finish();
            pending.open = true;
            pending.isDefault = !sawImageData;
            ShownFrame& frame = pending.frame;
            frame.width = static_cast<int>(BigEndian(body + 4));
            frame.height = static_cast<int>(BigEndian(body + 8));
            frame.left = static_cast<int>(BigEndian(body + 12));
            frame.top = static_cast<int>(BigEndian(body + 16));
            const int numerator = (body[20] << 8) | body[21], denominator = (body[22] << 8) | body[23];
            // The delay is converted to hundredths: 1/10 gives 10, 50/1000 gives 5, and a
            // denominator of 0 is treated as 100.
            frame.delay = denominator == 100 ? numerator : numerator * 100 / (denominator == 0 ? 100 : denominator);
            frame.disposal = body[24];
            frame.blend = body[25];
            Require(frame.width > 0 && frame.height > 0 && frame.left + frame.width <= animation.width &&
                        frame.top + frame.height <= animation.height,
                    "frame outside the image");
        } else if (type == "IDAT") {
            sawImageData = true;
            defaultData.insert(defaultData.end(), body, body + length);
            // IDAT data always feeds the default image, and also feeds the pending frame when its
            // fcTL came first.
            if (pending.open && pending.isDefault) pending.data.insert(pending.data.end(), body, body + length);
        } else if (type == "fdAT") {
            Require(length >= 4 && BigEndian(body) == expectedSequence++, "sequence number out of order");
            Require(pending.open && !pending.isDefault, "fdAT without its fcTL");
            // The first 4 bytes are the sequence number; the rest is frame data.
            pending.data.insert(pending.data.end(), body + 4, body + length);
        } else if (type == "IEND") {
            finish();
            sawEnd = true;
        } else {
            // Unknown chunks are accepted only when ancillary, that is, when bit 0x20 of the first
            // type letter is set.
            Require((type[0] & 0x20) != 0, "unknown critical chunk");
        }
        at += 12 + length;
    }
    // This catches a file that runs out of chunks without IEND, as well as a missing header or
    // image data.
    Require(sawHeader && sawImageData && sawEnd, "PNG without header, image data or end");
    // The default image is decoded at full size from all the IDAT data, whether or not it was also
    // a frame.
    animation.defaultImage = Unfilter(Inflate(defaultData.data(), defaultData.size()), animation.width, animation.height);
}

template <typename Read>
Animation Guarded(const std::vector<std::uint8_t>& file, Read read) {
    Animation animation;
    try {
        read(file, animation);
    } catch (const Broken& broken) {
        animation.error = broken.what();
    }
    return animation;
}

}  // namespace

Animation ReadAnimatedGif(const std::vector<std::uint8_t>& file) {
    return Guarded(file, ReadGif);
}

Animation ReadApng(const std::vector<std::uint8_t>& file) {
    return Guarded(file, ReadApngFile);
}

}  // namespace testing_animation
