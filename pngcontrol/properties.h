// The window-property store: every per-window value of the module lives under one of these names.
// Values are pointer-sized so that handles survive the 64-bit build.
#pragma once

#include <windows.h>

namespace pngcontrol {

namespace prop {
inline constexpr char kType[] = "PngControl_Type";
inline constexpr char kWndProc[] = "PngControl_WndProc";
inline constexpr char kCacheBitmap[] = "PngControl_CacheBitmap";
inline constexpr char kBackImage[] = "PngControl_BackImage";
inline constexpr char kBackType[] = "PngControl_BackType";
inline constexpr char kNormalImage[] = "PngControl_NormalImage";
inline constexpr char kOverlImage[] = "PngControl_OverlImage";
inline constexpr char kDownImage[] = "PngControl_DownImage";
inline constexpr char kDisableImage[] = "PngControl_DisableImage";
inline constexpr char kDrawState[] = "Kelvo_DrawState";
inline constexpr char kTextColor[] = "PngControl_TextColor";
inline constexpr char kToolTips[] = "Kelvo_ToolTips";
inline constexpr char kThread[] = "Kelvo_Thread";
inline constexpr char kImage[] = "Kelvo_Image";
inline constexpr char kStream[] = "Kelvo_Stream";
inline constexpr char kHitMove[] = "KelvoHitMove";
// The image the module decoded itself for this control, with the memory beneath it; the module
// releases it when it is replaced or the control goes away (images handed in stay the caller's).
inline constexpr char kDecodedImage[] = "PngControl_DecodedImage";
}  // namespace prop

// What the module treats a window as (the value of PngControl_Type).
enum ControlKind : int {
    kPlainWindow = 0,
    kPictureControl = 2,
    kStateImageControl = 3,
    kTextControl = 4,
};

inline INT_PTR GetPropValue(HWND window, const char* name) {
    return reinterpret_cast<INT_PTR>(GetPropA(window, name));
}

inline BOOL SetPropValue(HWND window, const char* name, INT_PTR value) {
    return SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}

template <typename Handle>
Handle GetPropHandle(HWND window, const char* name) {
    return reinterpret_cast<Handle>(GetPropA(window, name));
}

template <typename Handle>
BOOL SetPropHandle(HWND window, const char* name, Handle value) {
    return SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}

inline int KindOf(HWND window) {
    return window ? static_cast<int>(GetPropValue(window, prop::kType)) : kPlainWindow;
}

}  // namespace pngcontrol
