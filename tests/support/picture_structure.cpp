/*
 * Reads the block structure of a PNG or GIF file without decoding pixels. ReadPictureStructure
 * picks a reader by the file's signature. The PNG reader walks the chunks, checking each CRC and
 * noting IHDR, tRNS, acTL and IEND. The GIF reader walks the blocks after the header and global
 * palette, holding graphic control values until the next image descriptor claims them as a frame.
 * On a problem, the result still carries whatever was read before it.
 */
#include "tests/support/picture_structure.h"

#include <cstdint>
#include <cstring>

namespace album_test {
namespace {

// The caller must make sure four bytes are readable at `at`.
std::uint32_t BigEndian(const std::uint8_t* at) {
    return (static_cast<std::uint32_t>(at[0]) << 24) | (static_cast<std::uint32_t>(at[1]) << 16) |
           (static_cast<std::uint32_t>(at[2]) << 8) | at[3];
}

int LittleEndian16(const std::uint8_t* at) {
    return at[0] | (at[1] << 8);
}

// Bitwise reflected CRC-32; `0u - (crc & 1u)` is all ones only when the low bit is set, so the
// polynomial is XORed in just then.
std::uint32_t Crc(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

PictureStructure ReadPng(vorlin::ByteView file) {
    PictureStructure s;
    s.format = 'P';
    // Skips the 8-byte signature, which the caller has already matched.
    std::size_t at = 8;
    bool sawHeader = false, sawEnd = false;
    // A chunk is 4 length bytes, 4 type bytes, the body and a 4-byte CRC, so 12 + length; a tail
    // shorter than 12 bytes is ignored.
    while (at + 12 <= file.size) {
        const std::uint32_t length = BigEndian(file.data + at);
        // Written as a subtraction so that a huge length cannot overflow `at + 12 + length`.
        if (length > file.size - at - 12) {
            s.problem = "a chunk runs past the end";
            return s;
        }
        const std::uint8_t* type = file.data + at + 4;
        const std::uint8_t* body = type + 4;
        // The CRC covers the type and body, not the length.
        if (Crc(type, length + 4) != BigEndian(body + length)) {
            s.problem = "chunk " + std::string(reinterpret_cast<const char*>(type), 4) + " has a wrong CRC";
            return s;
        }
        // An IHDR of any other length is passed over, so it ends as "no IHDR"; byte 8 is the bit
        // depth, byte 9 the colour type.
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            sawHeader = true;
            s.width = static_cast<int>(BigEndian(body));
            s.height = static_cast<int>(BigEndian(body + 4));
            s.colourType = body[9];
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            s.hasTransparencyChunk = true;
        } else if (std::memcmp(type, "acTL", 4) == 0) {
            s.animated = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            sawEnd = true;
        }
        at += 12 + length;
    }
    if (!sawHeader) s.problem = "no IHDR";
    // When both chunks are missing, this later message replaces "no IHDR".
    if (!sawEnd) s.problem = "no IEND";
    return s;
}

// Skips a run of sub-blocks; false when they run past the end.
bool SkipSubBlocks(vorlin::ByteView file, std::size_t& at) {
    // Each sub-block is a size byte and that many bytes; a size of 0 ends the run, and running
    // past the end returns false.
    while (at < file.size) {
        const std::size_t size = file.data[at++];
        if (size == 0) return true;
        at += size;
    }
    return false;
}

PictureStructure ReadGif(vorlin::ByteView file) {
    PictureStructure s;
    s.format = 'G';
    if (file.size < 13) {
        s.problem = "too short";
        return s;
    }
    s.width = LittleEndian16(file.data + 6);
    s.height = LittleEndian16(file.data + 8);
    const std::uint8_t packed = file.data[10];
    std::size_t at = 13;
    if (packed & 0x80) {
        // For example, packed & 7 = 7 gives 256 colours, which skips 768 bytes.
        s.globalColours = 1 << ((packed & 7) + 1);
        at += 3u * static_cast<std::size_t>(s.globalColours);
    }
    GifFrameInfo pending;
    while (at < file.size) {
        const std::uint8_t introducer = file.data[at++];
        if (introducer == 0x3B) return s;  // the trailer
        if (introducer == 0x21 && at < file.size) {
            const std::uint8_t label = file.data[at++];
            // `at` is on the extension's size byte (4), so flags sit at at + 1 and the delay at at
            // + 2.
            if (label == 0xF9 && at + 6 <= file.size && file.data[at] == 4) {
                const std::uint8_t flags = file.data[at + 1];
                pending.disposal = (flags >> 2) & 7;
                pending.transparent = (flags & 1) != 0;
                pending.delay = LittleEndian16(file.data + at + 2);
            } else if (label == 0xFF && at + 12 <= file.size && file.data[at] == 11 &&
                       std::memcmp(file.data + at + 1, "NETSCAPE2.0", 11) == 0) {
                // The NETSCAPE data sub-block has size 3 and id 1, then the loop count.
                const std::size_t sub = at + 12;
                if (sub + 4 <= file.size && file.data[sub] == 3 && file.data[sub + 1] == 1) {
                    s.loopCount = LittleEndian16(file.data + sub + 2);
                }
            }
            if (!SkipSubBlocks(file, at)) break;
            continue;
        }
        if (introducer == 0x2C && at + 9 <= file.size) {
            const std::uint8_t imagePacked = file.data[at + 8];
            at += 9;
            if (imagePacked & 0x80) at += 3u * (1u << ((imagePacked & 7) + 1));
            ++at;  // the LZW minimum code size
            if (!SkipSubBlocks(file, at)) break;
            // A frame is kept only if its image data ends inside the file; its pending values then
            // reset to defaults.
            s.frames.push_back(pending);
            pending = GifFrameInfo();
            continue;
        }
        // Reached for an unknown introducer or a block header cut short by the end of the file.
        s.problem = "an unknown block";
        return s;
    }
    s.problem = "no trailer";
    return s;
}

}  // namespace

PictureStructure ReadPictureStructure(vorlin::ByteView file) {
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size >= 8 && std::memcmp(file.data, kPng, 8) == 0) return ReadPng(file);
    if (file.size >= 6 && (std::memcmp(file.data, "GIF89a", 6) == 0 || std::memcmp(file.data, "GIF87a", 6) == 0)) {
        return ReadGif(file);
    }
    PictureStructure s;
    s.problem = "neither PNG nor GIF";
    return s;
}

}  // namespace album_test
