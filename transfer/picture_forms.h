// The forms of a picture that other programs take from the clipboard and from a drop.
#pragma once

#include <windows.h>

#include "compose/pixels/picture.h"
#include "core/bytes.h"

namespace transfer {

// A picture these forms can be made of: not empty, one pixel for each place, small enough that
// every form's size fits in 32 bits.
bool IsWholePicture(const compose::Picture& picture);

// The registered clipboard format "PNG" (the PNG file bytes), as programs with alpha exchange it.
UINT PngClipboardFormat();

// The registered clipboard format "GIF" (the GIF file bytes): a moving emoticon's animation.
UINT GifClipboardFormat();

// CF_DIBV5: a BITMAPV5HEADER (32 bits, bottom-up, BI_BITFIELDS with the masks in the header,
// LCS_sRGB), then the pixels with straight alpha; no colour table and no masks after the header.
std::size_t DibV5Size(const compose::Picture& picture);
void WriteDibV5(const compose::Picture& picture, std::uint8_t* out);  // DibV5Size bytes

// CF_DIB: a BITMAPINFOHEADER (24 bits, bottom-up, BI_RGB), then the picture composited over white,
// rows padded to 4 bytes, for programs that ignore alpha.
std::size_t DibOverWhiteSize(const compose::Picture& picture);
void WriteDibOverWhite(const compose::Picture& picture, std::uint8_t* out);  // DibOverWhiteSize bytes

// The same forms as byte arrays.
vorlin::Bytes DibV5WithAlpha(const compose::Picture& picture);
vorlin::Bytes DibOverWhite(const compose::Picture& picture);

}  // namespace transfer
