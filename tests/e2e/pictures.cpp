#include "tests/e2e/pictures.h"

#include <objbase.h>
#include <gdiplus.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#ifndef VORLIN_SOURCE_DIR
#error "VORLIN_SOURCE_DIR must name the source tree"
#endif

namespace e2e {
namespace {

void StartGdiplus() {
    static const bool started = [] {
        ULONG_PTR token = 0;
        Gdiplus::GdiplusStartupInput input;
        // Kept for the life of the test program: images are decoded until it ends.
        return Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }();
    (void)started;
}

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size() + 1, L'\0');
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, &wide[0], static_cast<int>(wide.size()));
    wide.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return wide;
}

bool EncoderFor(const wchar_t* mimeType, CLSID* clsid) {
    UINT count = 0, size = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<std::uint8_t> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
    for (UINT index = 0; index < count; ++index) {
        if (lstrcmpiW(encoders[index].MimeType, mimeType) == 0) {
            *clsid = encoders[index].Clsid;
            return true;
        }
    }
    return false;
}

int Channel(unsigned rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFF);
}

// Source "over" destination for one channel, rounded to nearest.
int Over(int source, int destination, int alpha) {
    return (source * alpha + destination * (255 - alpha) + 127) / 255;
}

void DrawOver(Pixels& canvas, const Image& layer) {
    for (int y = 0; y < layer.height && y < canvas.height; ++y) {
        for (int x = 0; x < layer.width && x < canvas.width; ++x) {
            const std::uint32_t source = layer.argb[static_cast<std::size_t>(y * layer.width + x)];
            const int alpha = static_cast<int>(source >> 24);
            unsigned& target = canvas.rgb[static_cast<std::size_t>(y * canvas.width + x)];
            unsigned blended = 0;
            for (int shift : {16, 8, 0}) {
                blended |= static_cast<unsigned>(Over(Channel(source, shift), Channel(target, shift), alpha)) << shift;
            }
            target = blended;
        }
    }
}

std::string Hex(unsigned rgb) {
    char text[16];
    std::snprintf(text, sizeof(text), "%06X", rgb & 0xFFFFFFu);
    return text;
}

}  // namespace

std::string SourceFolder() {
    std::string path = "Z:" VORLIN_SOURCE_DIR;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

Image DecodeImageFile(const std::string& path) {
    StartGdiplus();
    Image image;
    Gdiplus::Bitmap bitmap(Wide(path).c_str());
    if (bitmap.GetLastStatus() != Gdiplus::Ok) return image;
    const int width = static_cast<int>(bitmap.GetWidth());
    const int height = static_cast<int>(bitmap.GetHeight());
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return image;
    image.width = width;
    image.height = height;
    image.formatHasAlpha = Gdiplus::IsAlphaPixelFormat(bitmap.GetPixelFormat()) != FALSE;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                 static_cast<std::ptrdiff_t>(y) * data.Stride);
        image.argb.insert(image.argb.end(), row, row + width);
    }
    bitmap.UnlockBits(&data);
    return image;
}

std::string PartFile(const char* layer, int index) {
    char name[32];
    std::snprintf(name, sizeof(name), "%s_%02d.png", layer, index);
    return SourceFolder() + "\\assets\\parts\\" + name;
}

Pixels ComposeLayers(const Selection& layers, int width, int height, unsigned background) {
    Pixels canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.rgb.assign(static_cast<std::size_t>(width * height), background);
    // Bottom to top, as the user sees the layers.
    if (layers.face >= 0) DrawOver(canvas, DecodeImageFile(PartFile("face", layers.face)));
    if (layers.gesture > 0) DrawOver(canvas, DecodeImageFile(PartFile("gesture", layers.gesture)));
    if (layers.eyes >= 0) DrawOver(canvas, DecodeImageFile(PartFile("eyes", layers.eyes)));
    return canvas;
}

Pixels ExpectedPreview(const Selection& layers) {
    return ComposeLayers(layers, 25, 25, kWhite);
}

::testing::AssertionResult SamePicture(const Pixels& actual, const Pixels& expected, int tolerance) {
    if (actual.width != expected.width || actual.height != expected.height) {
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << ", expected "
                                             << expected.width << "x" << expected.height;
    }
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const unsigned seen = actual.At(x, y);
            const unsigned wanted = expected.At(x, y);
            bool close = true;
            for (int shift : {16, 8, 0}) {
                if (std::abs(Channel(seen, shift) - Channel(wanted, shift)) > tolerance) close = false;
            }
            if (close) continue;
            if (differing++ < 5) first << " (" << x << "," << y << ") " << Hex(seen) << " not " << Hex(wanted) << ";";
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ by more than " << tolerance << ":"
                                         << first.str();
}

Pixels FromImage(const Image& image) {
    Pixels pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    for (std::uint32_t argb : image.argb) pixels.rgb.push_back(argb & 0xFFFFFFu);
    return pixels;
}

Pixels Enlarge(const Pixels& picture, int factor) {
    Pixels large;
    large.width = picture.width * factor;
    large.height = picture.height * factor;
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) large.rgb.push_back(picture.At(x / factor, y / factor));
    }
    return large;
}

bool WritePngFile(const Pixels& picture, const std::string& path) {
    StartGdiplus();
    CLSID png;
    if (!EncoderFor(L"image/png", &png)) return false;
    std::vector<std::uint32_t> opaque;
    for (unsigned rgb : picture.rgb) opaque.push_back(0xFF000000u | rgb);
    Gdiplus::Bitmap bitmap(picture.width, picture.height, picture.width * 4, PixelFormat32bppRGB,
                           reinterpret_cast<BYTE*>(opaque.data()));
    return bitmap.Save(Wide(path).c_str(), &png, nullptr) == Gdiplus::Ok;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace e2e
