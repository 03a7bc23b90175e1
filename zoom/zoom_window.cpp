#include "zoom/zoom_window.h"

#include <cstdint>
#include <vector>

#include "compose/frames.h"
#include "zoom/checkerboard.h"

namespace zoom {
namespace {

// The loop shown, owned by the window through this property and freed with it.
constexpr char kShowProperty[] = "Vorlin_ZoomPicture";
constexpr UINT_PTR kFrameTimer = 1;
constexpr int kGapToOwner = 8;
constexpr UINT kMsPerDelayUnit = 10;  // frame delays are in hundredths of a second

using ShownPicture = std::vector<std::uint32_t>;  // kZoomSize × kZoomSize, 0x00RRGGBB

// Every frame is blended over the checkerboard once, when the emoticon changes: a tick only
// chooses the next one and a paint copies it to the screen in one go, so the checkerboard is
// never drawn on its own and nothing flickers.
struct ZoomShow {
    std::vector<ShownPicture> frames;
    std::vector<int> delays;  // hundredths of a second, one per frame
    std::size_t shown = 0;
};

ZoomShow* ShowOf(HWND window) { return static_cast<ZoomShow*>(GetPropA(window, kShowProperty)); }

UINT DelayMs(const ZoomShow& show, std::size_t frame) {
    const int delay = frame < show.delays.size() ? show.delays[frame] : 0;
    return static_cast<UINT>(delay > 0 ? delay : 1) * kMsPerDelayUnit;
}

void PaintPicture(HDC dc, const ShownPicture& picture) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kZoomSize;
    info.bmiHeader.biHeight = -kZoomSize;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    SetDIBitsToDevice(dc, 0, 0, kZoomSize, kZoomSize, 0, 0, 0, kZoomSize, picture.data(), &info, DIB_RGB_COLORS);
}

void OnPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    const ZoomShow* show = ShowOf(window);
    if (show != nullptr && show->shown < show->frames.size()) {
        const ShownPicture& picture = show->frames[show->shown];
        if (picture.size() == static_cast<std::size_t>(kZoomSize) * kZoomSize) PaintPicture(dc, picture);
    }
    EndPaint(window, &paint);
}

// The next frame, shown for its own delay.
void OnFrameTimer(HWND window) {
    ZoomShow* show = ShowOf(window);
    if (show == nullptr || show->frames.size() < 2) {
        KillTimer(window, kFrameTimer);
        return;
    }
    show->shown = (show->shown + 1) % show->frames.size();
    SetTimer(window, kFrameTimer, DelayMs(*show, show->shown), nullptr);
    InvalidateRect(window, nullptr, FALSE);
}

void OnNcDestroy(HWND window) {
    KillTimer(window, kFrameTimer);
    delete ShowOf(window);
    RemovePropA(window, kShowProperty);
}

LRESULT CALLBACK ZoomProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: OnPaint(window); return 0;
    case WM_ERASEBKGND: return 1;  // the picture covers the whole client area
    case WM_TIMER:
        if (wParam == kFrameTimer) OnFrameTimer(window);
        return 0;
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

// The recipe's frames over the checkerboard; the bare checkerboard, never the last recipe's
// picture, when there is nothing to show.
ZoomShow ShowFor(const compose::Recipe& recipe) {
    ZoomShow show;
    compose::Look look;
    look.size = kZoomSize;
    for (const compose::Frame& frame : compose::ComposeFrames(recipe, look)) {
        if (frame.picture.width != kZoomSize || frame.picture.height != kZoomSize) continue;
        show.frames.push_back(OverCheckerboard(frame.picture));
        show.delays.push_back(frame.delay);
    }
    if (show.frames.empty()) {
        compose::Picture nothing;
        nothing.width = nothing.height = kZoomSize;
        nothing.pixels.assign(static_cast<std::size_t>(kZoomSize) * kZoomSize, 0);
        show.frames.push_back(OverCheckerboard(nothing));
        show.delays.push_back(0);
    }
    return show;
}

}  // namespace

bool IsZoomWindow(HWND window) {
    return window != nullptr && IsWindow(window) && GetPropA(window, kShowProperty) != nullptr;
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
    auto* show = new ZoomShow();
    if (!SetPropA(window, kShowProperty, show)) {
        delete show;
        DestroyWindow(window);
        return nullptr;
    }
    ShowRecipe(window, recipe);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    return window;
}

void ShowRecipe(HWND zoomWindow, const compose::Recipe& recipe) {
    ZoomShow* show = IsZoomWindow(zoomWindow) ? ShowOf(zoomWindow) : nullptr;
    if (show == nullptr) return;
    *show = ShowFor(recipe);
    // The loop starts again at its first frame, the still picture.
    KillTimer(zoomWindow, kFrameTimer);
    if (show->frames.size() > 1) SetTimer(zoomWindow, kFrameTimer, DelayMs(*show, 0), nullptr);
    InvalidateRect(zoomWindow, nullptr, FALSE);
}

void CloseZoomWindow(HWND zoomWindow) {
    if (IsZoomWindow(zoomWindow)) DestroyWindow(zoomWindow);
}

}  // namespace zoom
