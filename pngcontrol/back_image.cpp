/*
 * Keeps a picture control's shown image in the kBackImage property and, for an image the module
 * decoded, its owning DecodedImage in kDecodedImage. InstallBackImage swaps both and repaints.
 * ReleaseControlResources frees them and the cache bitmap when the control is destroyed.
 */
#include "pngcontrol/back_image.h"

#include "pngcontrol/live_counts.h"
#include "pngcontrol/paint.h"
#include "pngcontrol/properties.h"

namespace pngcontrol {
namespace {

void DropDecodedImage(HWND control) {
    auto* decoded = GetPropHandle<DecodedImage*>(control, prop::kDecodedImage);
    if (!decoded) return;
    // Removed before the delete so the property never names freed memory.
    RemovePropA(control, prop::kDecodedImage);
    delete decoded;
}

}  // namespace

void InstallBackImage(HWND control, gdiplus::GpImage* image, std::unique_ptr<DecodedImage> decoded) {
    // No window to hold it (never attached, or destroyed): the decoded image goes at once.
    if (!control || !SetPropHandle(control, prop::kBackImage, image)) return;

    const auto* previous = GetPropHandle<DecodedImage*>(control, prop::kDecodedImage);
    // A previous decoding is kept only while it is still the image shown, as when the same image
    // is installed again.
    if (previous && previous->image() != image) DropDecodedImage(control);
    // If the property cannot be set, decoded keeps ownership and frees the image on return.
    if (decoded && SetPropHandle(control, prop::kDecodedImage, decoded.get())) {
        decoded.release();  // now held by the window property until replaced or destroyed
    }
    RefreshArea(control);
}

void ReleaseControlResources(HWND control) {
    if (const auto* decoded = GetPropHandle<DecodedImage*>(control, prop::kDecodedImage)) {
        // A caller's image stays in place; only the module's own image is unset before it is
        // freed.
        if (GetPropHandle<gdiplus::GpImage*>(control, prop::kBackImage) == decoded->image()) {
            RemovePropA(control, prop::kBackImage);
        }
        DropDecodedImage(control);
    }
    if (HBITMAP cache = GetPropHandle<HBITMAP>(control, prop::kCacheBitmap)) {
        RemovePropA(control, prop::kCacheBitmap);
        DeleteObject(cache);
        live::AddCacheBitmap(-1);
    }
}

}  // namespace pngcontrol
