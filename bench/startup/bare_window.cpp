// The floors the program's start-up is measured against: a window of the main window's size and
// style with nothing in it, or with the main window's 27 controls made in plain Win32
// (VORLIN_BENCH_WITH_CONTROLS). Each is built twice; the second build first starts the libraries
// the program uses (OLE, common controls, GDI+, WinINet), so the two show what those cost on
// their own.
#include <windows.h>

#include <commctrl.h>
#include <ole2.h>
#include <wininet.h>

#include <cstdint>

#ifdef VORLIN_BENCH_WITH_CONTROLS
#include "bench/startup/bare_controls.h"
#endif

namespace {

constexpr const char* kClassName = "VorlinBenchBareWindow";

#ifdef VORLIN_BENCH_WITH_LIBRARIES
// GDI+ is loaded by name, as the program loads it.
struct GdiplusStartupInput {
    UINT32 version = 1;
    void* debugCallback = nullptr;
    BOOL suppressBackgroundThread = FALSE;
    BOOL suppressExternalCodecs = FALSE;
};
using GdiplusStartupFunction = int(WINAPI*)(ULONG_PTR*, const GdiplusStartupInput*, void*);

void StartLibraries() {
    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    if (HMODULE gdiplus = LoadLibraryA("GdiPlus.dll")) {
        auto startup = reinterpret_cast<GdiplusStartupFunction>(
            reinterpret_cast<void*>(GetProcAddress(gdiplus, "GdiplusStartup")));
        ULONG_PTR token = 0;
        const GdiplusStartupInput input;
        if (startup != nullptr) startup(&token, &input, nullptr);
    }
    // Kept open for the life of the process, like a session the program might hold.
    InternetOpenA("Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)", INTERNET_OPEN_TYPE_PRECONFIG, nullptr,
                  nullptr, 0);
}
#endif

LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef VORLIN_BENCH_WITH_LIBRARIES
    StartLibraries();
#endif
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = BareProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassA(&windowClass)) return 1;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    HWND window = CreateWindowExA(0, kClassName, "bare", style, CW_USEDEFAULT, CW_USEDEFAULT, 271, 240, nullptr, nullptr,
                                  instance, nullptr);
    if (window == nullptr) return 1;
#ifdef VORLIN_BENCH_WITH_CONTROLS
    AddBareControls(window);
#endif
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return 0;
}
