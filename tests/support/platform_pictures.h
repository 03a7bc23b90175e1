// Picture files as the platform reads and writes them (GDI+): the witness for what other programs on the
// machine get from a file, the clipboard or a drop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compose/pixels/picture.h"

namespace testing_support {

// Starts GDI+ for the life of the test process; the decoders below call it themselves.
void StartPlatformDecoding();

// The file (PNG, GIF, BMP...) decoded by GDI+ to 32-bit straight-alpha pixels; an empty picture
// when GDI+ cannot read it. `hasAlpha`: whether GDI+ calls the file's pixel format one with alpha.
compose::Picture DecodeWithPlatform(const std::uint8_t* data, std::size_t size, bool* hasAlpha = nullptr);
inline compose::Picture DecodeWithPlatform(const std::vector<std::uint8_t>& file, bool* hasAlpha = nullptr) {
    return DecodeWithPlatform(file.data(), file.size(), hasAlpha);
}
// The same for a file GDI+ opens by its path.
compose::Picture DecodeFileWithPlatform(const std::string& path, bool* hasAlpha = nullptr);

// The picture encoded by GDI+'s encoder for the MIME type ("image/png", "image/gif",
// "image/bmp"), from 32-bit ARGB pixels; empty when GDI+ could not.
std::vector<std::uint8_t> EncodeWithPlatform(const compose::Picture& picture, const wchar_t* mimeType);

}  // namespace testing_support
