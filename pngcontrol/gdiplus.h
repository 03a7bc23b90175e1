// The GDI+ flat interface, loaded at run time from "GdiPlus.dll" by name. Each function is looked
// up at its first call; a function that cannot be found is a fatal run-time error
// (pngcontrol/fatal_error.h). Only the few types these functions need are declared here.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <cstdint>

namespace pngcontrol::gdiplus {

enum GpStatus : int { Ok = 0 };

// Opaque handles, never made by us. A bitmap is an image, as in the flat interface's own headers.
struct GpImage {};
struct GpBitmap : GpImage {};
struct GpGraphics;

using REAL = float;
using ARGB = DWORD;
using PixelFormat = INT;

constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

constexpr UINT ImageLockModeRead = 1;
constexpr UINT ImageLockModeWrite = 2;

struct GdiplusStartupInput {
    UINT32 GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

struct GpRect {
    INT X, Y, Width, Height;
};

struct BitmapData {
    UINT Width;
    UINT Height;
    INT Stride;
    PixelFormat PixelFormat;
    void* Scan0;
    UINT_PTR Reserved;
};

struct ImageCodecInfo {
    CLSID Clsid;
    GUID FormatID;
    const WCHAR* CodecName;
    const WCHAR* DllName;
    const WCHAR* FormatDescription;
    const WCHAR* FilenameExtension;
    const WCHAR* MimeType;
    DWORD Flags;
    DWORD Version;
    DWORD SigCount;
    DWORD SigSize;
    const BYTE* SigPattern;
    const BYTE* SigMask;
};

struct EncoderParameter {
    GUID Guid;
    ULONG NumberOfValues;
    ULONG Type;
    void* Value;
};

struct EncoderParameters {
    UINT Count;
    EncoderParameter Parameter[1];
};

// Used by the module itself.
GpStatus GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
GpStatus GdipLoadImageFromStream(IStream* stream, GpImage** image);
GpStatus GdipImageSelectActiveFrame(GpImage* image, const GUID* dimension, UINT frameIndex);
GpStatus GdipGetImageDimension(GpImage* image, REAL* width, REAL* height);
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP bitmap, HPALETTE palette, GpBitmap** result);
GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipDisposeImage(GpImage* image);

// For encoding and inspecting pictures (the save-as command, tests).
GpStatus GdipGetImageEncodersSize(UINT* count, UINT* size);
GpStatus GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo* encoders);
GpStatus GdipSaveImageToStream(GpImage* image, IStream* stream, const CLSID* encoder, const EncoderParameters* parameters);
GpStatus GdipSaveImageToFile(GpImage* image, const WCHAR* fileName, const CLSID* encoder, const EncoderParameters* parameters);
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus GdipBitmapLockBits(GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format, BitmapData* locked);
GpStatus GdipBitmapUnlockBits(GpBitmap* bitmap, BitmapData* locked);
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
GpStatus GdipImageGetFrameCount(GpImage* image, const GUID* dimension, UINT* count);
GpStatus GdipImageGetFrameDimensionsCount(GpImage* image, UINT* count);
GpStatus GdipImageGetFrameDimensionsList(GpImage* image, GUID* dimensions, UINT count);

// Whether "GdiPlus.dll" could be loaded: callers that must not end the process on its absence (the
// decoding of users' pictures) ask first.
bool LibraryAvailable();

// Starts GDI+ the first time it is called in the process, from whichever thread; GDI+ is never shut
// down. False when it would not start.
bool StartOnce();

// The address of any function of "GdiPlus.dll"; a fatal run-time error when it cannot be found.
FARPROC LookupFunction(const char* name);

// A GDI+ image (or bitmap) that its holder disposes.
class OwnedImage {
public:
    OwnedImage() = default;
    explicit OwnedImage(GpImage* image) : image_(image) {}
        ~OwnedImage() { reset(); }
    OwnedImage(OwnedImage&& other) noexcept : image_(other.release()) {}
    OwnedImage& operator=(OwnedImage&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;

    GpImage* get() const { return image_; }
    GpBitmap* bitmap() const { return static_cast<GpBitmap*>(image_); }
    explicit operator bool() const { return image_ != nullptr; }
    GpImage* release() {
        GpImage* image = image_;
        image_ = nullptr;
        return image;
    }
    void reset(GpImage* image = nullptr) {
        if (image_ && image_ != image) GdipDisposeImage(image_);
        image_ = image;
    }
    // For the out-parameters of the creating functions: disposes what was held.
    GpImage** put() {
        reset();
        return &image_;
    }

private:
    GpImage* image_ = nullptr;
};

// A GDI+ graphics object that its holder deletes.
class OwnedGraphics {
public:
    explicit OwnedGraphics(HDC dc) { GdipCreateFromHDC(dc, &graphics_); }
    ~OwnedGraphics() {
        if (graphics_) GdipDeleteGraphics(graphics_);
    }
    OwnedGraphics(const OwnedGraphics&) = delete;
    OwnedGraphics& operator=(const OwnedGraphics&) = delete;
    GpGraphics* get() const { return graphics_; }

private:
    GpGraphics* graphics_ = nullptr;
};

}  // namespace pngcontrol::gdiplus
