/*
 * Parses the directory of an .ico or .cur file held in memory and passes its first image to
 * CreateIconFromResourceEx. FindFirstImage checks the 6-byte header: the reserved word is 0, the
 * type is the expected one and there is at least one entry. It then reads the first 16-byte entry
 * with little-endian helpers and checks the image's offset and size against the buffer.
 * IconFromFile passes the image bytes as they are, while CursorFromFile first builds a copy that
 * starts with the hot spot.
 */
#include "forms/icon_file.h"

#include <cstring>

namespace forms {
namespace {

constexpr std::size_t kDirectorySize = 6;
constexpr std::size_t kEntrySize = 16;
constexpr WORD kIconType = 1;
constexpr WORD kCursorType = 2;

// Little-endian, as the file stores them: bytes 0x10, 0x02 give 0x0210.
WORD ReadWord(const std::uint8_t* at) { return static_cast<WORD>(at[0] | (at[1] << 8)); }
DWORD ReadDword(const std::uint8_t* at) {
    return static_cast<DWORD>(at[0]) | (static_cast<DWORD>(at[1]) << 8) | (static_cast<DWORD>(at[2]) << 16) |
           (static_cast<DWORD>(at[3]) << 24);
}

struct FirstImage {
    const std::uint8_t* bits = nullptr;
    DWORD size = 0;
    WORD hotSpotX = 0, hotSpotY = 0;  // the entry's planes and bit count fields of a cursor file
    int width = 0, height = 0;
};

// Only the first entry is read, whatever entry count the header gives beyond being nonzero.
bool FindFirstImage(vorlin::ByteView file, WORD expectedType, FirstImage& image) {
    if (file.size < kDirectorySize + kEntrySize) return false;
    if (ReadWord(file.data) != 0 || ReadWord(file.data + 2) != expectedType || ReadWord(file.data + 4) == 0) return false;
    const std::uint8_t* entry = file.data + kDirectorySize;
    // A stored width or height of 0 stands for 256.
    image.width = entry[0] == 0 ? 256 : entry[0];
    image.height = entry[1] == 0 ? 256 : entry[1];
    image.hotSpotX = ReadWord(entry + 4);
    image.hotSpotY = ReadWord(entry + 6);
    image.size = ReadDword(entry + 8);
    const DWORD offset = ReadDword(entry + 12);
    // Comparing the size with file.size - offset, once the offset is known to fit, keeps the sum
    // from overflowing. An entry that points past the end or holds no bytes is rejected.
    if (offset > file.size || image.size > file.size - offset || image.size == 0) return false;
    image.bits = file.data + offset;
    return true;
}

}  // namespace

HICON IconFromFile(vorlin::ByteView file, int width, int height) {
    FirstImage image;
    if (!FindFirstImage(file, kIconType, image)) return nullptr;
    // The caller's width and height choose the drawn size; the entry's own dimensions are not used
    // for icons.
    return CreateIconFromResourceEx(const_cast<PBYTE>(image.bits), image.size, TRUE, 0x00030000, width, height,
                                    LR_DEFAULTCOLOR);
}

HCURSOR CursorFromFile(vorlin::ByteView file) {
    FirstImage image;
    if (!FindFirstImage(file, kCursorType, image)) return nullptr;
    // A cursor resource is the image preceded by its hot spot.
    vorlin::Bytes resource(4 + image.size);
    // The hot spot is written low byte first, so x = 0x0105 becomes the bytes 0x05, 0x01.
    resource[0] = static_cast<std::uint8_t>(image.hotSpotX & 0xFF);
    resource[1] = static_cast<std::uint8_t>(image.hotSpotX >> 8);
    resource[2] = static_cast<std::uint8_t>(image.hotSpotY & 0xFF);
    resource[3] = static_cast<std::uint8_t>(image.hotSpotY >> 8);
    std::memcpy(resource.data() + 4, image.bits, image.size);
    // FALSE marks the resource as a cursor, drawn at the size its directory entry gives.
    return reinterpret_cast<HCURSOR>(CreateIconFromResourceEx(resource.data(), static_cast<DWORD>(resource.size()),
                                                              FALSE, 0x00030000, image.width, image.height,
                                                              LR_DEFAULTCOLOR));
}

}  // namespace forms
