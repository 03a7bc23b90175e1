// The file formats a snapshot can be saved in, chosen by the file name's extension.
#pragma once

#include <optional>
#include <string>

#include "compose/picture_files.h"
#include "core/bytes.h"

namespace compose {

// The BMP snapshot (a 24-bit bottom-up BMP file) in the given format, the same pixels in each:
// BMP is the snapshot itself; PNG is opaque 24-bit; GIF keeps every colour exactly, with a palette
// of its own, when the picture has at most 256 colours. Nothing when encoding fails.
std::optional<vorlin::Bytes> EncodeSnapshot(const vorlin::Bytes& bmp, ImageFormat format);

}  // namespace compose
