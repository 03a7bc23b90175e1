/*
 * Creates and lays out the small owned tool windows. It works out their outer size from the wanted
 * client size, places them beside the owner within the work area, fills them with controls in the
 * stock GUI font and paints 32-bit pixel buffers into them.
 */
#include "forms/tool_window.h"

#include "core/bitmap_info.h"

namespace forms {
namespace {

constexpr int kGapToOwner = 8;

}  // namespace

HWND CreateToolWindowBesideOwner(HWND owner, const char* className, const char* title, int clientWidth,
                                 int clientHeight, bool holdsControls) {
    // WS_CLIPCHILDREN keeps the window's own painting off its controls. WS_EX_CONTROLPARENT lets
    // dialog navigation such as Tab move into them.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | (holdsControls ? WS_CLIPCHILDREN : 0);
    const DWORD exStyle = WS_EX_TOOLWINDOW | (holdsControls ? WS_EX_CONTROLPARENT : 0);
    RECT outer = {0, 0, clientWidth, clientHeight};
    // Adds the caption and borders for this style, so the client area comes out exactly
    // clientWidth × clientHeight. FALSE because there is no menu.
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    const POINT place = PlaceBesideOwner(owner, width, height);
    // For a popup window, the parent argument makes owner its owner.
    return CreateWindowExA(exStyle, className, title, style, place.x, place.y, width, height, owner, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

void CreateControls(HWND window, const ControlPlace* places, std::size_t count) {
    HINSTANCE instance = GetModuleHandleA(nullptr);
    HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
    for (std::size_t i = 0; i < count; ++i) {
        const ControlPlace& place = places[i];
        HWND control = CreateWindowExA(place.exStyle, place.className, place.text, place.style, place.left, place.top,
                                       place.width, place.height, window,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)), instance, nullptr);
        // A control that cannot be made is skipped. FALSE sets the font without an immediate
        // redraw.
        if (control != nullptr) SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

POINT PlaceBesideOwner(HWND owner, int width, int height) {
    RECT ownerRect = {};
    GetWindowRect(owner, &ownerRect);
    // The screen size is what remains if SystemParametersInfoA does not fill in the work area.
    RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    POINT place = {ownerRect.right + kGapToOwner, ownerRect.top};
    // For example, with a work area ending at 1920, an owner from 1500 to 1800 and a width of 300:
    // 1808 + 300 > 1920, so x becomes 1500 - 8 - 300 = 1192.
    if (place.x + width > work.right) place.x = ownerRect.left - kGapToOwner - width;
    if (place.x < work.left) place.x = work.left;
    if (place.y + height > work.bottom) place.y = work.bottom - height;
    // The top clamp comes last, so a window taller than the work area keeps its caption on screen.
    if (place.y < work.top) place.y = work.top;
    return place;
}

void PaintPixels(HDC dc, int left, int top, int width, int height, const std::uint32_t* pixels) {
    BITMAPINFO info = vorlin::TopDownBitmapInfo(width, height);
    SetDIBitsToDevice(dc, left, top, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), pixels, &info, DIB_RGB_COLORS);
}

}  // namespace forms
