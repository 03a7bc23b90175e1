/*
 * Defines the flat GDI+ entry points by loading the library once and resolving each function by
 * name at that function's first call. Every wrapper goes through Resolve and LookupFunction, so a
 * missing library or function ends the process through RaiseFatalError rather than returning a
 * status; LibraryAvailable lets a caller check first. StartOnce starts GDI+ a single time, and its
 * outcome is remembered for the rest of the process.
 */
#include "pngcontrol/gdiplus.h"

#include <string>

#include "pngcontrol/fatal_error.h"

namespace pngcontrol::gdiplus {
namespace {

HMODULE Library() {
    // Loaded once and kept: GDI+ is never shut down, so its code must stay mapped.
    static HMODULE library = LoadLibraryA("GdiPlus.dll");
    // Null when the library cannot be loaded; the static holds that result, so a failed load is
    // not retried.
    return library;
}

// Function addresses come back as FARPROC; going through void(*)() says the cast is meant.
template <typename Fn>
Fn Resolve(const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(LookupFunction(name)));
}

}  // namespace

FARPROC LookupFunction(const char* name) {
    HMODULE library = Library();
    // GetProcAddress is only tried on a loaded library, so both failures reach the same fatal
    // path.
    FARPROC function = library ? GetProcAddress(library, name) : nullptr;
    if (!function) {
        // The message differs by cause (a function missing from a loaded library, or the library
        // itself not loading), and each message names the function asked for.
        const std::string message = library ? std::string("GdiPlus.dll 中找不到函数 ") + name
                                            : std::string("无法加载 GdiPlus.dll（需要函数 ") + name + "）";
        RaiseFatalError(message.c_str());
    }
    // Never null here, since RaiseFatalError does not return.
    return function;
}

// Each wrapper looks its function up once, at its first call.
#define VORLIN_GDIPLUS_FUNCTION(name, params, args)                       \
    GpStatus name params {                                                \
        using Fn = GpStatus(WINAPI*) params;                              \
        static const Fn function = Resolve<Fn>(#name);                    \
        return function args;                                             \
    }

// The parameter list is written twice, once as types with names and once as the call's arguments.
// Both must match the header's declaration, or the macro defines a new overload and the declared
// function is left undefined.
VORLIN_GDIPLUS_FUNCTION(GdiplusStartup, (ULONG_PTR* token, const GdiplusStartupInput* input, void* output),
                        (token, input, output))
VORLIN_GDIPLUS_FUNCTION(GdipLoadImageFromStream, (IStream* stream, GpImage** image), (stream, image))
VORLIN_GDIPLUS_FUNCTION(GdipImageSelectActiveFrame, (GpImage* image, const GUID* dimension, UINT frameIndex),
                        (image, dimension, frameIndex))
VORLIN_GDIPLUS_FUNCTION(GdipGetImageDimension, (GpImage* image, REAL* width, REAL* height), (image, width, height))
VORLIN_GDIPLUS_FUNCTION(GdipCreateFromHDC, (HDC dc, GpGraphics** graphics), (dc, graphics))
VORLIN_GDIPLUS_FUNCTION(GdipCreateBitmapFromHBITMAP, (HBITMAP bitmap, HPALETTE palette, GpBitmap** result),
                        (bitmap, palette, result))
VORLIN_GDIPLUS_FUNCTION(GdipDrawImageRect,
                        (GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height),
                        (graphics, image, x, y, width, height))
VORLIN_GDIPLUS_FUNCTION(GdipDrawImageRectI, (GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height),
                        (graphics, image, x, y, width, height))
VORLIN_GDIPLUS_FUNCTION(GdipDeleteGraphics, (GpGraphics* graphics), (graphics))
VORLIN_GDIPLUS_FUNCTION(GdipDisposeImage, (GpImage* image), (image))

VORLIN_GDIPLUS_FUNCTION(GdipGetImageEncodersSize, (UINT* count, UINT* size), (count, size))
VORLIN_GDIPLUS_FUNCTION(GdipGetImageEncoders, (UINT count, UINT size, ImageCodecInfo* encoders),
                        (count, size, encoders))
VORLIN_GDIPLUS_FUNCTION(GdipSaveImageToStream,
                        (GpImage* image, IStream* stream, const CLSID* encoder, const EncoderParameters* parameters),
                        (image, stream, encoder, parameters))
VORLIN_GDIPLUS_FUNCTION(GdipSaveImageToFile,
                        (GpImage* image, const WCHAR* fileName, const CLSID* encoder, const EncoderParameters* parameters),
                        (image, fileName, encoder, parameters))
VORLIN_GDIPLUS_FUNCTION(GdipCreateBitmapFromScan0,
                        (INT width, INT height, INT stride, PixelFormat format, BYTE* scan0, GpBitmap** bitmap),
                        (width, height, stride, format, scan0, bitmap))
VORLIN_GDIPLUS_FUNCTION(GdipCreateBitmapFromStream, (IStream* stream, GpBitmap** bitmap), (stream, bitmap))
VORLIN_GDIPLUS_FUNCTION(GdipBitmapLockBits,
                        (GpBitmap* bitmap, const GpRect* rect, UINT flags, PixelFormat format, BitmapData* locked),
                        (bitmap, rect, flags, format, locked))
VORLIN_GDIPLUS_FUNCTION(GdipBitmapUnlockBits, (GpBitmap* bitmap, BitmapData* locked), (bitmap, locked))
VORLIN_GDIPLUS_FUNCTION(GdipBitmapGetPixel, (GpBitmap* bitmap, INT x, INT y, ARGB* color), (bitmap, x, y, color))
VORLIN_GDIPLUS_FUNCTION(GdipBitmapSetPixel, (GpBitmap* bitmap, INT x, INT y, ARGB color), (bitmap, x, y, color))
VORLIN_GDIPLUS_FUNCTION(GdipGetImageWidth, (GpImage* image, UINT* width), (image, width))
VORLIN_GDIPLUS_FUNCTION(GdipGetImageHeight, (GpImage* image, UINT* height), (image, height))
VORLIN_GDIPLUS_FUNCTION(GdipGetImagePixelFormat, (GpImage* image, PixelFormat* format), (image, format))
VORLIN_GDIPLUS_FUNCTION(GdipImageGetFrameCount, (GpImage* image, const GUID* dimension, UINT* count),
                        (image, dimension, count))
VORLIN_GDIPLUS_FUNCTION(GdipImageGetFrameDimensionsCount, (GpImage* image, UINT* count), (image, count))
VORLIN_GDIPLUS_FUNCTION(GdipImageGetFrameDimensionsList, (GpImage* image, GUID* dimensions, UINT count),
                        (image, dimensions, count))

#undef VORLIN_GDIPLUS_FUNCTION

bool LibraryAvailable() { return Library() != nullptr; }

bool StartOnce() {
    // A local static is started by one thread while any other waits for it.
    static const bool started = [] {
        // The token that a shutdown would need is not kept, as GDI+ is never shut down.
        ULONG_PTR token = 0;
        // The defaults ask for version 1, with the background thread and external codecs left on.
        const GdiplusStartupInput input;
        // The outcome, failure included, is fixed at the first call: a start that fails is not
        // tried again.
        return GdiplusStartup(&token, &input, nullptr) == Ok;
    }();
    return started;
}

}  // namespace pngcontrol::gdiplus
