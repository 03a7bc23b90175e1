#include "mainwindow/save_formats.h"

#include "compose/codecs/bmp_reader.h"
#include "compose/codecs/gif_writer.h"

namespace mainwindow {

std::optional<vorlin::Bytes> EncodeSnapshot(const vorlin::Bytes& bmp, compose::ImageFormat format) {
    if (format == compose::ImageFormat::Bmp) return bmp.empty() ? std::nullopt : std::optional<vorlin::Bytes>(bmp);
    const std::optional<compose::Picture> picture = compose::DecodeBmp24(bmp);
    if (!picture) return std::nullopt;
    if (format == compose::ImageFormat::Gif) {
        // No transparent index: the snapshot is opaque, and a palette entry spent on it would be lost.
        std::vector<std::uint32_t> rgb(picture->pixels);
        for (std::uint32_t& colour : rgb) colour &= 0xFFFFFF;
        return compose::WriteGif(picture->width, picture->height, rgb);
    }
    return compose::EncodePng(*picture);
}

}  // namespace mainwindow
