#include "zoom/zoom_window.h"

#include <cstdint>
#include <vector>

#include "compose/composition.h"
#include "zoom/checkerboard.h"

namespace zoom {
namespace {

// The picture shown, owned by the window through this property and freed with it.
constexpr char kPictureProperty[] = "Vorlin_ZoomPicture";
constexpr int kGapToOwner = 8;

using ShownPicture = std::vector<std::uint32_t>;  // kZoomSize × kZoomSize, 0x00RRGGBB

ShownPicture* PictureOf(HWND window) { return static_cast<ShownPicture*>(GetPropA(window, kPictureProperty)); }

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const ShownPicture* picture = PictureOf(window);
    if (picture != nullptr && picture->size() == static_cast<std::size_t>(kZoomSize) * kZoomSize) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = kZoomSize;
        info.bmiHeader.biHeight = -kZoomSize;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        SetDIBitsToDevice(dc, 0, 0, kZoomSize, kZoomSize, 0, 0, 0, kZoomSize, picture->data(), &info, DIB_RGB_COLORS);
    }
    EndPaint(window, &paint);
}

void OnNcDestroy(HWND window) {
    delete PictureOf(window);
    RemovePropA(window, kPictureProperty);
}

LRESULT CALLBACK ZoomProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: OnPaint(window); return 0;
    case WM_ERASEBKGND: return 1;  // the picture covers the whole client area
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;  // the keys stay with the main window
    case WM_NCDESTROY: OnNcDestroy(window); break;
    default: break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterZoomClass() {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    if (GetClassInfoExA(GetModuleHandleA(nullptr), kZoomClass, &windowClass)) return;
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = ZoomProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kZoomClass;
    RegisterClassExA(&windowClass);
}

// Beside the owner: to its right, or to its left when the work area ends first; never off screen.
POINT PlaceBeside(HWND owner, int width, int height) {
    RECT ownerRect = {};
    GetWindowRect(owner, &ownerRect);
    RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    POINT place = {ownerRect.right + kGapToOwner, ownerRect.top};
    if (place.x + width > work.right) place.x = ownerRect.left - kGapToOwner - width;
    if (place.x < work.left) place.x = work.left;
    if (place.y + height > work.bottom) place.y = work.bottom - height;
    if (place.y < work.top) place.y = work.top;
    return place;
}

}  // namespace

bool IsZoomWindow(HWND window) {
    return window != nullptr && IsWindow(window) && GetPropA(window, kPictureProperty) != nullptr;
}

HWND OpenZoomWindow(HWND owner, const compose::Recipe& recipe) {
    RegisterZoomClass();
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    const DWORD exStyle = WS_EX_TOOLWINDOW;
    RECT outer = {0, 0, kZoomSize, kZoomSize};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const POINT place = PlaceBeside(owner, width, height);
    HWND window = CreateWindowExA(exStyle, kZoomClass, kZoomTitle, style, place.x, place.y, width, height, owner,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (window == nullptr) return nullptr;
    auto* picture = new ShownPicture();
    if (!SetPropA(window, kPictureProperty, picture)) {
        delete picture;
        DestroyWindow(window);
        return nullptr;
    }
    ShowRecipe(window, recipe);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

void ShowRecipe(HWND zoomWindow, const compose::Recipe& recipe) {
    ShownPicture* picture = IsZoomWindow(zoomWindow) ? PictureOf(zoomWindow) : nullptr;
    if (picture == nullptr) return;
    compose::Picture composed = compose::ComposeRecipe(recipe, kZoomSize);
    if (composed.empty()) {
        // Nothing to show: the bare checkerboard, never the last recipe's picture.
        composed.width = composed.height = kZoomSize;
        composed.pixels.assign(static_cast<std::size_t>(kZoomSize) * kZoomSize, 0);
    }
    *picture = OverCheckerboard(composed);
    InvalidateRect(zoomWindow, nullptr, FALSE);
}

void CloseZoomWindow(HWND zoomWindow) {
    if (IsZoomWindow(zoomWindow)) DestroyWindow(zoomWindow);
}

}  // namespace zoom
