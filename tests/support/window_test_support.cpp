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

Pixels CaptureWindow(HWND window) {
    Pixels pixels;
    RECT rect;
    if (!GetWindowRect(window, &rect)) return pixels;
    pixels.width = rect.right - rect.left;
    pixels.height = rect.bottom - rect.top;
    HDC windowDC = GetWindowDC(window);
    HDC memoryDC = CreateCompatibleDC(windowDC);
    HBITMAP bitmap = CreateCompatibleBitmap(windowDC, pixels.width, pixels.height);
    HGDIOBJ previous = SelectObject(memoryDC, bitmap);
    BitBlt(memoryDC, 0, 0, pixels.width, pixels.height, windowDC, 0, 0, SRCCOPY);
    SelectObject(memoryDC, previous);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = pixels.width;
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    pixels.rgb.resize(static_cast<std::size_t>(pixels.width * pixels.height));
    GetDIBits(memoryDC, bitmap, 0, static_cast<UINT>(pixels.height), pixels.rgb.data(), &info, DIB_RGB_COLORS);
    for (unsigned& value : pixels.rgb) value &= 0x00FFFFFF;
    DeleteObject(bitmap);
    DeleteDC(memoryDC);
    ReleaseDC(window, windowDC);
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
