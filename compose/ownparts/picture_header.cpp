#include "compose/ownparts/picture_header.h"

#include <cstring>

#include "compose/compression/checksums.h"
#include "core/text.h"

namespace compose {
namespace {

constexpr char kNotAPicture[] = "不是 PNG、JPEG、GIF 或 BMP 图片";
constexpr char kIncomplete[] = "文件不完整";
constexpr char kDamaged[] = "文件已损坏";

// The bytes of a file read with every offset checked against its size: a read past the end
// gives false, never a byte beyond it.
class Reader {
public:
    explicit Reader(vorlin::ByteView file) : file_(file) {}

    std::size_t size() const { return file_.size; }
    bool Has(std::size_t at, std::size_t count) const { return at <= file_.size && count <= file_.size - at; }
    const std::uint8_t* At(std::size_t at) const { return file_.data + at; }

    std::uint32_t Big16(std::size_t at) const { return (file_.data[at] << 8) | file_.data[at + 1]; }
    std::uint32_t Big32(std::size_t at) const { return (Big16(at) << 16) | Big16(at + 2); }
    std::uint32_t Little16(std::size_t at) const { return file_.data[at] | (file_.data[at + 1] << 8); }
    std::uint32_t Little32(std::size_t at) const { return Little16(at) | (Little16(at + 2) << 16); }

private:
    vorlin::ByteView file_;
};

struct Found {
    const char* problem = nullptr;  // null when the picture was found
    std::uint64_t width = 0, height = 0;
    int orientation = 1;
};

Found Problem(const char* problem) {
    Found found;
    found.problem = problem;
    return found;
}

// A file whose bytes begin as the signature does, as far as the file goes: a file cut inside its
// signature is incomplete, not another kind of file.
bool StartsWith(const Reader& file, const char* signature, std::size_t length, std::size_t atLeast) {
    const std::size_t compared = file.size() < length ? file.size() : length;
    return compared >= atLeast && std::memcmp(file.At(0), signature, compared) == 0;
}

// PNG: the IHDR chunk first (its checksum checked), then every chunk's length walked to IEND.
Found ReadPng(const Reader& file) {
    if (!file.Has(0, 33)) return Problem(kIncomplete);
    if (file.Big32(8) != 13 || std::memcmp(file.At(12), "IHDR", 4) != 0) return Problem(kDamaged);
    if (Crc32(file.At(12), 17) != file.Big32(29)) return Problem(kDamaged);
    Found found;
    found.width = file.Big32(16);
    found.height = file.Big32(20);
    if (found.width == 0 || found.height == 0) return Problem(kDamaged);
    for (std::size_t at = 33;;) {
        if (!file.Has(at, 12)) return Problem(kIncomplete);
        const std::uint32_t length = file.Big32(at);
        if (!file.Has(at + 12, length)) return Problem(kIncomplete);
        if (std::memcmp(file.At(at + 4), "IEND", 4) == 0) return found;
        at += 12 + static_cast<std::size_t>(length);
    }
}

// The orientation tag (0x0112) of an Exif block: a TIFF header, then IFD0's entries. Every offset
// is checked against the block; anything unreadable, or a value outside 1–8, is 1.
int ExifOrientation(const std::uint8_t* tiff, std::size_t size) {
    if (size < 8) return 1;
    const bool little = tiff[0] == 'I' && tiff[1] == 'I';
    if (!little && !(tiff[0] == 'M' && tiff[1] == 'M')) return 1;
    const Reader block(vorlin::ByteView(tiff, size));
    auto word = [&](std::size_t at) { return little ? block.Little16(at) : block.Big16(at); };
    auto longWord = [&](std::size_t at) { return little ? block.Little32(at) : block.Big32(at); };
    if (word(2) != 42) return 1;
    const std::size_t directory = longWord(4);
    if (directory < 8 || !block.Has(directory, 2)) return 1;
    const std::size_t entries = word(directory);
    for (std::size_t i = 0; i < entries; ++i) {
        const std::size_t entry = directory + 2 + 12 * i;
        if (!block.Has(entry, 12)) return 1;
        if (word(entry) != 0x0112) continue;
        const bool oneShort = word(entry + 2) == 3 && longWord(entry + 4) == 1;
        const std::uint32_t value = oneShort ? word(entry + 8) : 0;
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 1;
    }
    return 1;
}

bool IsFrameHeader(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: segment by segment from the start to the frame header (SOFn), reading the Exif
// orientation on the way; then an end marker must follow the first scan.
Found ReadJpeg(const Reader& file) {
    Found found;
    bool sawFrame = false;
    bool sawExif = false;
    std::size_t at = 2;
    for (;;) {
        if (!file.Has(at, 2)) return Problem(kIncomplete);
        if (*file.At(at) != 0xFF) return Problem(kDamaged);
        while (file.Has(at + 1, 1) && *file.At(at + 1) == 0xFF) ++at;  // fill bytes
        if (!file.Has(at, 2)) return Problem(kIncomplete);
        const std::uint8_t marker = *file.At(at + 1);
        at += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length follows
        if (marker == 0xD8 || marker == 0xD9 || marker == 0x00) return Problem(kDamaged);
        if (!file.Has(at, 2)) return Problem(kIncomplete);
        const std::size_t length = file.Big16(at);
        if (length < 2) return Problem(kDamaged);
        if (!file.Has(at, length)) return Problem(kIncomplete);
        const std::uint8_t* body = file.At(at + 2);
        const std::size_t bodySize = length - 2;
        if (marker == 0xE1 && !sawExif && bodySize >= 6 && std::memcmp(body, "Exif\0\0", 6) == 0) {
            sawExif = true;
            found.orientation = ExifOrientation(body + 6, bodySize - 6);
        } else if (IsFrameHeader(marker)) {
            if (bodySize < 6) return Problem(kDamaged);
            found.height = (body[1] << 8) | body[2];
            found.width = (body[3] << 8) | body[4];
            if (found.width == 0 || found.height == 0) return Problem(kDamaged);  // a height given later (DNL) too
            sawFrame = true;
        } else if (marker == 0xDA) {
            if (!sawFrame) return Problem(kDamaged);
            // The scans' data runs to the end marker, which a cut file lacks; sought from the end,
            // where it almost always is (inside the data a marker byte is never followed by D9).
            const std::size_t scan = at + length;
            for (std::size_t end = file.size(); end >= scan + 2; --end) {
                if (*file.At(end - 2) == 0xFF && *file.At(end - 1) == 0xD9) return found;
            }
            return Problem(kIncomplete);
        }
        at += length;
    }
}

// The sub-blocks of a GIF block after `at`, to the empty one that ends them; the offset after it.
bool SkipSubBlocks(const Reader& file, std::size_t& at) {
    for (;;) {
        if (!file.Has(at, 1)) return false;
        const std::size_t length = *file.At(at);
        ++at;
        if (length == 0) return true;
        if (!file.Has(at, length)) return false;
        at += length;
    }
}

// GIF: the logical screen, then blocks up to the first image, whose data must be whole. The
// picture is the logical screen, or the first image where that is larger or the screen is empty.
Found ReadGif(const Reader& file) {
    if (!file.Has(0, 13)) return Problem(kIncomplete);
    if (std::memcmp(file.At(0), "GIF87a", 6) != 0 && std::memcmp(file.At(0), "GIF89a", 6) != 0) return Problem(kNotAPicture);
    Found found;
    found.width = file.Little16(6);
    found.height = file.Little16(8);
    const std::uint8_t screenFlags = *file.At(10);
    std::size_t at = 13;
    if (screenFlags & 0x80) at += 3u << ((screenFlags & 7) + 1);
    for (;;) {
        if (!file.Has(at, 1)) return Problem(kIncomplete);
        const std::uint8_t introducer = *file.At(at);
        if (introducer == 0x21) {
            at += 2;
            if (!SkipSubBlocks(file, at)) return Problem(kIncomplete);
        } else if (introducer == 0x2C) {
            if (!file.Has(at, 10)) return Problem(kIncomplete);
            const std::uint64_t right = file.Little16(at + 1) + file.Little16(at + 5);
            const std::uint64_t bottom = file.Little16(at + 3) + file.Little16(at + 7);
            const std::uint8_t imageFlags = *file.At(at + 9);
            at += 10;
            if (imageFlags & 0x80) at += 3u << ((imageFlags & 7) + 1);
            at += 1;  // the LZW code size
            if (!SkipSubBlocks(file, at)) return Problem(kIncomplete);
            if (right > found.width) found.width = right;
            if (bottom > found.height) found.height = bottom;
            if (found.width == 0 || found.height == 0) return Problem(kDamaged);
            return found;
        } else {
            return Problem(kDamaged);  // a trailer before any image, or no block at all
        }
    }
}

// BMP: the file header, the info header of any version (a negative height is a top-down
// picture), and, for uncompressed rows, the whole of their bytes.
Found ReadBmp(const Reader& file) {
    if (!file.Has(0, 18)) return Problem(kIncomplete);
    const std::uint32_t infoSize = file.Little32(14);
    if (infoSize != 12 && infoSize != 16 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 64 &&
        infoSize != 108 && infoSize != 124) {
        return Problem(kNotAPicture);
    }
    if (!file.Has(14, infoSize)) return Problem(kIncomplete);
    Found found;
    std::uint32_t planes = 0, bitsPerPixel = 0, compression = 0;
    if (infoSize == 12) {
        found.width = file.Little16(18);
        found.height = file.Little16(20);
        planes = file.Little16(22);
        bitsPerPixel = file.Little16(24);
    } else {
        const std::int32_t width = static_cast<std::int32_t>(file.Little32(18));
        const std::int32_t height = static_cast<std::int32_t>(file.Little32(22));
        if (width <= 0 || height == 0 || height == INT32_MIN) return Problem(kDamaged);
        found.width = static_cast<std::uint64_t>(width);
        found.height = height < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(height)) : static_cast<std::uint64_t>(height);
        planes = file.Little16(26);
        bitsPerPixel = file.Little16(28);
        if (infoSize >= 20) compression = file.Little32(30);
    }
    const bool knownDepth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 ||
                            bitsPerPixel == 24 || bitsPerPixel == 32;
    if (planes != 1 || !knownDepth || found.width == 0 || found.height == 0) return Problem(kDamaged);
    // Too large a picture is refused by its size; its rows need not be counted (nor overflow).
    if (found.width > static_cast<std::uint64_t>(kMaxPictureSide) || found.height > static_cast<std::uint64_t>(kMaxPictureSide)) {
        return found;
    }
    const std::uint64_t pixelsAt = file.Little32(10);
    const bool plainRows = compression == 0 || compression == 3 || compression == 6;  // RGB, bit fields
    if (plainRows) {
        const std::uint64_t rowBytes = (found.width * bitsPerPixel + 31) / 32 * 4;
        if (pixelsAt + rowBytes * found.height > file.size()) return Problem(kIncomplete);
    } else if (pixelsAt >= file.size()) {
        return Problem(kIncomplete);
    }
    return found;
}

std::string SizeText(std::uint64_t width, std::uint64_t height) {
    return vorlin::DecimalText(static_cast<long long>(width)) + " × " + vorlin::DecimalText(static_cast<long long>(height)) +
           " 像素";
}

}  // namespace

std::string PictureSizeProblem(std::uint64_t width, std::uint64_t height) {
    const std::uint64_t most = static_cast<std::uint64_t>(kMaxPictureSide), least = static_cast<std::uint64_t>(kMinPictureSide);
    if (width > most || height > most) return "图片太大（" + SizeText(width, height) + "，每边最多 8192 像素）";
    if (width * height > kMaxPicturePixels) return "图片太大（" + SizeText(width, height) + "，最多 4000 万像素）";
    if (width < least || height < least) return "图片太小（" + SizeText(width, height) + "，每边至少 16 像素）";
    return std::string();
}

PictureHeaderCheck CheckPictureHeader(vorlin::ByteView file) {
    PictureHeaderCheck check;
    if (file.size > kMaxPictureFileBytes) {
        const std::uint64_t megabytes = (file.size + (1u << 20) - 1) >> 20;
        check.reason = "文件太大（" + vorlin::DecimalText(static_cast<long long>(megabytes)) + " MB，最多 50 MB）";
        return check;
    }
    const Reader reader(file.empty() ? vorlin::ByteView() : file);
    PictureHeader header;
    Found found;
    if (StartsWith(reader, "\x89PNG\r\n\x1A\n", 8, 4)) {
        header.kind = PictureFileKind::Png;
        found = ReadPng(reader);
    } else if (StartsWith(reader, "\xFF\xD8\xFF", 3, 3)) {
        header.kind = PictureFileKind::Jpeg;
        found = ReadJpeg(reader);
    } else if (StartsWith(reader, "GIF8", 4, 4)) {
        header.kind = PictureFileKind::Gif;
        found = ReadGif(reader);
    } else if (StartsWith(reader, "BM", 2, 2)) {
        header.kind = PictureFileKind::Bmp;
        found = ReadBmp(reader);
    } else {
        found.problem = kNotAPicture;
    }
    if (found.problem) {
        check.reason = found.problem;
        return check;
    }
    check.reason = PictureSizeProblem(found.width, found.height);
    if (!check.reason.empty()) return check;
    header.width = static_cast<int>(found.width);
    header.height = static_cast<int>(found.height);
    header.orientation = found.orientation;
    check.header = header;
    return check;
}

}  // namespace compose
