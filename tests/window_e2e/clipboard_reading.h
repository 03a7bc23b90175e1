// The clipboard as another program finds it, and the pictures in its formats decoded.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "compose/picture.h"
#include "tests/support/window_test_support.h"

namespace window_e2e {

using Bytes = std::vector<std::uint8_t>;

struct ClipboardContents {
    bool opened = false;  // false: someone held it open the whole time
    std::vector<UINT> formats;
    bool hasPng = false, hasDibV5 = false, hasDib = false, hasText = false, hasGif = false;
    Bytes png;    // the registered format "PNG"
    Bytes dibV5;  // CF_DIBV5
    Bytes dib;    // CF_DIB
    std::string text;  // CF_TEXT
    Bytes gif;         // the registered format "GIF"
    std::vector<std::string> files;  // CF_HDROP, full paths (system code page)
};

UINT PngClipboardFormat();
UINT GifClipboardFormat();
ClipboardContents ReadClipboard();
// Empties the clipboard and puts text (system code page) there; false when it could not.
bool PutClipboardText(const std::string& text);

// PNG file bytes (or any file GDI+ reads) to straight-alpha pixels; empty when they do not decode.
compose::Picture DecodePicture(const Bytes& file, bool* hasAlpha = nullptr);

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

// The picture over a plain colour (0x00RRGGBB), rounded to nearest, as a screen shows it.
testing_support::Pixels OverColour(const compose::Picture& picture, unsigned colour);
// Drops alpha.
testing_support::Pixels ColoursOf(const compose::Picture& picture);

// Pixel-exact comparison of two straight-alpha pictures, alpha included; says where they differ.
::testing::AssertionResult SameArgb(const compose::Picture& actual, const compose::Picture& expected);

}  // namespace window_e2e
