#include "tests/support/window_test_support.h"

namespace testing_support {

void PumpMessages(DWORD milliseconds) {
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(1);
    } while (GetTickCount() - start < milliseconds);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start >= timeoutMs) return condition();
        PumpMessages(5);
    }
    return true;
}

namespace {

struct DialogSearch {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectDialog(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<DialogSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    char className[32] = {};
    GetClassNameA(window, className, sizeof(className));
    if (owner == search->processId && IsWindowVisible(window) && lstrcmpA(className, "#32770") == 0) {
        search->found.push_back(window);
    }
    return TRUE;
}

}  // namespace

std::vector<HWND> VisibleDialogs(DWORD processId) {
    DialogSearch search{processId, {}};
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string WindowTextOf(HWND window) {
    // The wide form converts reliably across processes; the tests compare GBK texts.
    wchar_t wide[1024] = {};
    GetWindowTextW(window, wide, 1024);
    char narrow[2048] = {};
    WideCharToMultiByte(936, 0, wide, -1, narrow, sizeof(narrow), nullptr, nullptr);
    return narrow;
}

std::string MessageBoxText(HWND box) {
    return WindowTextOf(GetDlgItem(box, 0xFFFF));
}

namespace {

// Copies width x height pixels from (x, y) of a device context.
Pixels CopyPixels(HDC source, int x, int y, int width, int height) {
    Pixels pixels;
    pixels.width = width;
    pixels.height = height;
    HDC memoryDC = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateCompatibleBitmap(source, width, height);
    HGDIOBJ previous = SelectObject(memoryDC, bitmap);
    BitBlt(memoryDC, 0, 0, width, height, source, x, y, SRCCOPY);
    SelectObject(memoryDC, previous);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.rgb.resize(static_cast<std::size_t>(width * height));
    GetDIBits(memoryDC, bitmap, 0, static_cast<UINT>(height), pixels.rgb.data(), &info, DIB_RGB_COLORS);
    for (unsigned& value : pixels.rgb) value &= 0x00FFFFFF;
    DeleteObject(bitmap);
    DeleteDC(memoryDC);
    return pixels;
}

}  // namespace

Pixels CaptureWindow(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return Pixels();
    HDC windowDC = GetWindowDC(window);
    Pixels pixels = CopyPixels(windowDC, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(window, windowDC);
    return pixels;
}

Pixels CaptureScreen(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return Pixels();
    HDC screen = GetDC(nullptr);
    Pixels pixels = CopyPixels(screen, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(nullptr, screen);
    return pixels;
}

std::string ExecutableFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    const std::size_t cut = folder.find_last_of("\\/");
    return cut == std::string::npos ? folder : folder.substr(0, cut);
}

}  // namespace testing_support
