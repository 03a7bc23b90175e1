// What another program reads from the clipboard or a drop: the platform's pictures and helpers
// from tests/support, and packed DIBs held to the form the program must give them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "compose/pixels/picture.h"
#include "tests/support/clipboard.h"
#include "tests/support/picture_checks.h"
#include "tests/support/platform_pictures.h"

namespace window_e2e {

using Bytes = std::vector<std::uint8_t>;
using testing_support::ClipboardContents;
using testing_support::ColoursOf;
using testing_support::GifClipboardFormat;
using testing_support::OverColour;
using testing_support::PngClipboardFormat;
using testing_support::PutClipboardText;
using testing_support::ReadClipboard;
using testing_support::SameArgb;

// PNG file bytes (or any file GDI+ reads) to straight-alpha pixels; empty when they do not decode.
inline compose::Picture DecodePicture(const Bytes& file, bool* hasAlpha = nullptr) {
    return testing_support::DecodeWithPlatform(file, hasAlpha);
}

// A packed DIB to straight-alpha pixels, or why it is not the expected kind. A 32-bit
// BITMAPV5HEADER DIB must use BI_BITFIELDS with the masks 00FF0000/0000FF00/000000FF/FF000000;
// a 24-bit DIB gives alpha 255.
struct DecodedDib {
    compose::Picture picture;
    std::string problem;  // empty when decoded
    int bitCount = 0;
    DWORD headerSize = 0;
};
DecodedDib DecodeDib(const Bytes& packed);

}  // namespace window_e2e
