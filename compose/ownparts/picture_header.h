// The first look at a picture file a user offers as a part: what kind of file its bytes are, how
// large a picture it holds and, for a camera's JPEG, which way up it was taken. Read from the
// header alone, so that a hostile or huge file is refused before anything is decoded or reserved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/bytes.h"

namespace compose {

// What a picture may be to become a part.
constexpr std::uint64_t kMaxPictureFileBytes = 50ull * 1024 * 1024;
constexpr int kMaxPictureSide = 8192;
constexpr std::uint64_t kMaxPicturePixels = 40ull * 1000 * 1000;
constexpr int kMinPictureSide = 16;

enum class PictureFileKind { Png, Jpeg, Gif, Bmp };

struct PictureHeader {
    PictureFileKind kind = PictureFileKind::Png;
    int width = 0;
    int height = 0;
    // The Exif orientation of a JPEG (1–8, 1 as taken); 1 for every other file and a JPEG without one.
    int orientation = 1;
};

// The header of a whole file's bytes, or why it cannot be a part, as the end of a sentence that
// names the file: "不是 PNG、JPEG、GIF 或 BMP 图片", "文件不完整", "文件已损坏", "图片太大（9000 × 9000
// 像素，每边最多 8192 像素）", "图片太小（12 × 40 像素，每边至少 16 像素）", "文件太大（…）". The kind
// is told from the bytes, never from the name. Past the header only the file's framing is walked,
// never its pixels: PNG chunks to IEND, JPEG segments to the first scan and an end marker after it,
// GIF blocks through the first image, the rows of an uncompressed BMP; a file cut short is
// incomplete. Every length read from the file is checked against what is left.
struct PictureHeaderCheck {
    std::optional<PictureHeader> header;
    std::string reason;  // system code page; empty when accepted
};
PictureHeaderCheck CheckPictureHeader(vorlin::ByteView file);

// Why a picture of this size cannot be a part ("图片太大（…）", "图片太小（…）"), or empty.
std::string PictureSizeProblem(std::uint64_t width, std::uint64_t height);

}  // namespace compose
