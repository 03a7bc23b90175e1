// The file formats the preview's snapshot can be saved in, chosen by the file name's extension.
#pragma once

#include <optional>

#include "compose/codecs/picture_files.h"
#include "core/bytes.h"

namespace mainwindow {

// The BMP snapshot (a 24-bit bottom-up BMP file) in the given format, the same pixels in each:
// BMP is the snapshot itself; PNG and GIF are written by the engine's writers, opaque, GIF with
// every colour exactly when the picture has at most 256. Nothing when the snapshot is not one.
std::optional<vorlin::Bytes> EncodeSnapshot(const vorlin::Bytes& bmp, compose::ImageFormat format);

}  // namespace mainwindow
