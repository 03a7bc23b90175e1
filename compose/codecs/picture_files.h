// Files of a composed picture, in the format a file name's extension asks for.
#pragma once

#include <string>

#include "compose/pixels/picture.h"
#include "core/bytes.h"

namespace compose {

enum class ImageFormat { Bmp, Png, Gif };

// ".png" gives PNG and ".gif" GIF, in any case; anything else (".bmp", no extension, another one)
// gives BMP. The extension is found code-page aware: a GBK trail byte may have the value of '\'.
ImageFormat FormatForPath(const std::string& path);

// The extension written for a format: ".png", ".gif", ".bmp".
const char* ExtensionOf(ImageFormat format);

// Each writer gives the whole file, or nothing for an empty picture.

// 32-bit RGBA PNG with the picture's alpha exactly; a picture without a pixel to see through is
// stored as 24-bit RGB.
vorlin::Bytes EncodePng(const Picture& picture);
// GIF89a with one transparent index: alpha < 128 is transparent, every other pixel opaque over
// white; the palette is the picture's own colours.
vorlin::Bytes EncodeGif(const Picture& picture);
// 24-bit bottom-up BMP, the picture over white.
vorlin::Bytes EncodeBmp(const Picture& picture);

vorlin::Bytes EncodePicture(const Picture& picture, ImageFormat format);

}  // namespace compose
