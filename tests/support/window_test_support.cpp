/*
 * Pumps messages while waiting, makes test windows, reads other windows' text, controls and
 * message boxes, and copies pixels from window or screen device contexts. PumpUntil is the shared
 * wait loop. WindowTextOf reads wide text and converts it through NarrowText into code page 936,
 * and ReadBox combines that with a walk over the box's children. Every capture goes through
 * CopyPixels, which returns 0x00RRGGBB values.
 */
#include "tests/support/window_test_support.h"

#include <algorithm>

#include "core/bitmap_info.h"

namespace testing_support {
namespace {

constexpr DWORD kSendTimeoutMs = 5000;
constexpr UINT kTestCodePage = 936;  // the tests compare GBK texts
constexpr int kBoxTextId = 0xFFFF;

}  // namespace

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
    // A deadline rather than a count of rounds, so time spent inside message handlers counts too.
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    while (!condition()) {
        const ULONGLONG now = GetTickCount64();
        // One last test at the deadline, so a condition met by the final round of messages still
        // counts.
        if (now >= until) return condition();
        // Wakes for this thread's messages at once, and at least every 10 ms to test again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(until - now, 10)),
                                  QS_ALLINPUT);
        MSG message;
        // Drains every queued message, not just one, before testing again. With 25 ms to go, the
        // waits run 10, 10 and 5 ms.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return true;
}

void PumpMessages(DWORD milliseconds) {
    // The condition never holds, so it pumps for the whole time.
    PumpUntil([] { return false; }, milliseconds);
}

HWND CreateTopmostPopup(const char* className, const char* title, WNDPROC procedure, int x, int y, int width,
                        int height) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    windowClass.lpszClassName = className;
    // The result is ignored, so a second call with the same class name reuses the class registered
    // first, procedure included.
    RegisterClassA(&windowClass);
    return CreateWindowExA(WS_EX_TOPMOST, className, title, WS_POPUP | WS_VISIBLE, x, y, width, height, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

LRESULT SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // A send that fails or gets no answer within 5 s gives -1.
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result)) return -1;
    return static_cast<LRESULT>(result);
}

std::string ClassNameOf(HWND window) {
    char name[64] = {};
    // Names longer than 63 characters come back cut.
    GetClassNameA(window, name, sizeof(name));
    return name;
}

std::string NarrowText(const wchar_t* wide) {
    // Length -1 makes the count include the terminator, so 1 or 0 means an empty text or a failed
    // conversion. L"ab" gives 3, and the resize drops the terminator to leave 2 bytes.
    const int size = WideCharToMultiByte(kTestCodePage, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) return std::string();
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(kTestCodePage, 0, wide, -1, &narrow[0], size, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(size - 1));
    return narrow;
}

std::string WindowTextOf(HWND window) {
    if (window == nullptr || !IsWindow(window)) return "(no window)";
    // Text beyond 8191 characters is cut.
    wchar_t wide[8192] = {};
    GetWindowTextW(window, wide, 8192);
    return NarrowText(wide);
}

namespace {

struct IdSearch {
    int id;
    const char* className;
    HWND found;
};

BOOL CALLBACK MatchId(HWND child, LPARAM parameter) {
    auto* search = reinterpret_cast<IdSearch*>(parameter);
    if (GetDlgCtrlID(child) == search->id &&
        (search->className == nullptr || ClassNameOf(child) == search->className)) {
        search->found = child;
        // Stops the walk at the first match. EnumChildWindows visits descendants at every depth.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND DescendantWithId(HWND root, int id, const char* className) {
    IdSearch search{id, className, nullptr};
    EnumChildWindows(root, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string MessageBoxText(HWND box) {
    HWND text = GetDlgItem(box, kBoxTextId);
    return text == nullptr ? std::string() : WindowTextOf(text);
}

namespace {

BOOL CALLBACK ReadBoxChild(HWND child, LPARAM parameter) {
    auto* seen = reinterpret_cast<SeenBox*>(parameter);
    // Hidden children are skipped, so visibleButtons lists only what the user can see, in
    // enumeration order.
    if (!IsWindowVisible(child)) return TRUE;
    const std::string kind = ClassNameOf(child);
    if (kind == "Button") seen->visibleButtons.push_back(GetDlgCtrlID(child));
    if (kind == "Static" && (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        // Wine keeps the icon Static of a box without icon, showing nothing.
        const LRESULT icon = SendBounded(child, STM_GETICON);
        // A timed-out STM_GETICON counts as no icon. If several icon Statics are visible, the last
        // one visited wins.
        seen->icon = icon == -1 ? nullptr : reinterpret_cast<HICON>(icon);
        seen->iconShown = seen->icon != nullptr;
    }
    return TRUE;
}

}  // namespace

SeenBox ReadBox(HWND box) {
    SeenBox seen;
    seen.window = box;
    seen.title = WindowTextOf(box);
    seen.text = MessageBoxText(box);
    // notes stays empty here; a test fills it.
    EnumChildWindows(box, ReadBoxChild, reinterpret_cast<LPARAM>(&seen));
    return seen;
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
    // The bitmap is taken out of the memory DC before GetDIBits, which must not read a bitmap that
    // is selected into a DC.
    SelectObject(memoryDC, previous);
    BITMAPINFO info = vorlin::TopDownBitmapInfo(width, height);
    pixels.rgb.resize(static_cast<std::size_t>(width * height));
    GetDIBits(memoryDC, bitmap, 0, static_cast<UINT>(height), pixels.rgb.data(), &info, DIB_RGB_COLORS);
    // Clears the top byte, which GDI leaves unspecified, so pixels compare by colour alone.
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
    // The window DC covers the whole window, frame included, with its origin at the window's
    // corner.
    Pixels pixels = CopyPixels(windowDC, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
    ReleaseDC(window, windowDC);
    return pixels;
}

Pixels CaptureScreen(HWND window) {
    RECT rect;
    if (!GetWindowRect(window, &rect)) return Pixels();
    // Reads what the screen shows there, including any windows lying over it.
    return CaptureScreenArea(rect);
}

Pixels CaptureScreenArea(const RECT& area) {
    HDC screen = GetDC(nullptr);
    Pixels pixels = CopyPixels(screen, area.left, area.top, area.right - area.left, area.bottom - area.top);
    ReleaseDC(nullptr, screen);
    return pixels;
}

RECT AreaAroundWindows(HWND first, HWND second, int margin) {
    RECT a{}, b{}, both{};
    GetWindowRect(first, &a);
    GetWindowRect(second, &b);
    UnionRect(&both, &a, &b);
    InflateRect(&both, margin, margin);
    // Only the left and top edges are clamped. For windows (2, 5)–(50, 50) and (100, 100)–(150,
    // 150) with margin 8, the union (2, 5)–(150, 150) grows to (−6, −3)–(158, 158) and ends as (0,
    // 0)–(158, 158).
    if (both.left < 0) both.left = 0;
    if (both.top < 0) both.top = 0;
    return both;
}

std::string ExecutableFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    const std::size_t cut = folder.find_last_of("\\/");
    // With no separator in the path, the whole path comes back.
    return cut == std::string::npos ? folder : folder.substr(0, cut);
}

}  // namespace testing_support
