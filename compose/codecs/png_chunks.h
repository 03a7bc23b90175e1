// The pieces of PNG files, shared by the still PNG and the APNG writer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "compose/pixels/picture.h"
#include "core/bytes.h"

namespace compose {

// A chunk: its length, the four letters of its type, the body and the CRC of type and body.
void AppendPngChunk(vorlin::Bytes& out, const char* type, const std::uint8_t* body, std::size_t size);

// The channels of a PNG's pixels: RGBA, or RGB for a picture without a pixel to see through.
enum class PngChannels { Rgba, Rgb };

// The PNG signature and the IHDR of an 8-bit picture of width × height.
void AppendPngStart(vorlin::Bytes& out, int width, int height, PngChannels channels = PngChannels::Rgba);

// The picture's rows (RGBA, or RGB), each with its best filter, as one zlib stream: the body of IDAT (or
// of fdAT after its sequence number). The picture must be whole.
vorlin::Bytes CompressPngImage(const Picture& picture, PngChannels channels = PngChannels::Rgba);

}  // namespace compose
