/*
 * Chooses an image format from a file name and encodes a Picture in it: GIF through the
 * transparency-aware writer, BMP as a 24-bit bottom-up file that DecodeBmp24 accepts, and PNG
 * through EncodePng. The GIF and BMP encoders first check that the pixel count matches width ×
 * height and return empty bytes otherwise. They lay pixels over white with OverWhite, so BMP loses
 * alpha and GIF keeps only the on/off transparency that IsGifTransparent gives.
 */
#include "compose/codecs/picture_files.h"

#include "compose/codecs/gif_writer.h"
#include "compose/pixels/matte.h"
#include "core/text.h"

namespace compose {
namespace {

bool IsWhole(const Picture& picture) {
    return !picture.empty() && picture.pixels.size() == static_cast<std::size_t>(picture.width) * picture.height;
}

// Whether the extension is the given one (lower-case ASCII), in either case.
bool IsExtension(const char* extension, const char* lowerCase) {
    // Walks both strings together and stops early at a mismatch. The final check makes a prefix
    // such as ".pn" fail against ".png".
    for (; *extension != '\0' && *lowerCase != '\0'; ++extension, ++lowerCase) {
        const char c = *extension >= 'A' && *extension <= 'Z' ? static_cast<char>(*extension - 'A' + 'a') : *extension;
        if (c != *lowerCase) return false;
    }
    return *extension == *lowerCase;
}

void PutLittleEndian(vorlin::Bytes& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

ImageFormat FormatForPath(const std::string& path) {
    const char* extension = nullptr;
    // A separator forgets any dot seen so far, so only a dot in the last path part counts:
    // "shots.v2\face" has none and gives Bmp, while "face.GIF" gives Gif.
    for (const char* at = path.c_str(); *at != '\0'; at = vorlin::NextCharacter(at)) {
        if (*at == '\\' || *at == '/') extension = nullptr;
        if (*at == '.') extension = at;
    }
    if (extension == nullptr) return ImageFormat::Bmp;
    if (IsExtension(extension, ".png")) return ImageFormat::Png;
    if (IsExtension(extension, ".gif")) return ImageFormat::Gif;
    return ImageFormat::Bmp;
}

const char* ExtensionOf(ImageFormat format) {
    switch (format) {
    case ImageFormat::Png: return ".png";
    case ImageFormat::Gif: return ".gif";
    case ImageFormat::Bmp: return ".bmp";
    }
    return ".bmp";
}

vorlin::Bytes EncodeGif(const Picture& picture) {
    if (!IsWhole(picture)) return {};
    std::vector<std::uint32_t> rgb(picture.pixels.size());
    std::vector<bool> transparent(picture.pixels.size());
    for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t pixel = picture.pixels[i];
        transparent[i] = IsGifTransparent(pixel);
        // Transparent pixels get 0 here; their flag alone decides their palette entry.
        rgb[i] = transparent[i] ? 0 : OverWhite(pixel);
    }
    return WriteGifWithTransparency(picture.width, picture.height, rgb, transparent);
}

vorlin::Bytes EncodeBmp(const Picture& picture) {
    if (!IsWhole(picture)) return {};
    constexpr std::size_t kHeaderSize = 14 + 40;
    const std::size_t width = static_cast<std::size_t>(picture.width);
    const std::size_t height = static_cast<std::size_t>(picture.height);
    // Each row pads its 3-byte pixels to a multiple of 4 bytes: width 5 gives 15 bytes, stored as
    // 18.
    const std::size_t stride = (3 * width + 3) / 4 * 4;
    // Zero-filled, so the compression field and the other unset header fields stay 0, and
    // DecodeBmp24 requires compression 0.
    vorlin::Bytes file(kHeaderSize + stride * height, 0);
    file[0] = 'B';
    file[1] = 'M';
    PutLittleEndian(file, 2, static_cast<std::uint32_t>(file.size()), 4);
    PutLittleEndian(file, 10, kHeaderSize, 4);
    PutLittleEndian(file, 14, 40, 4);  // BITMAPINFOHEADER
    PutLittleEndian(file, 18, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(file, 22, static_cast<std::uint32_t>(height), 4);  // positive: bottom row first
    PutLittleEndian(file, 26, 1, 2);
    PutLittleEndian(file, 28, 24, 2);
    PutLittleEndian(file, 34, static_cast<std::uint32_t>(stride * height), 4);
    for (std::size_t y = 0; y < height; ++y) {
        // Picture row y lands height-1-y rows in, because a positive height means the bottom row
        // comes first.
        std::uint8_t* row = file.data() + kHeaderSize + stride * (height - 1 - y);
        const std::uint32_t* pixels = picture.pixels.data() + y * width;
        for (std::size_t x = 0; x < width; ++x) {
            const std::uint32_t rgb = OverWhite(pixels[x]);
            // Stored blue, green, red, the byte order DecodeBmp24 reads back.
            row[3 * x] = static_cast<std::uint8_t>(rgb);
            row[3 * x + 1] = static_cast<std::uint8_t>(rgb >> 8);
            row[3 * x + 2] = static_cast<std::uint8_t>(rgb >> 16);
        }
    }
    return file;
}

vorlin::Bytes EncodePicture(const Picture& picture, ImageFormat format) {
    switch (format) {
    case ImageFormat::Png: return EncodePng(picture);
    case ImageFormat::Gif: return EncodeGif(picture);
    case ImageFormat::Bmp: return EncodeBmp(picture);
    }
    return {};
}

}  // namespace compose
