/*
 * Real windows and screen reads for tests. Stage makes a popup that either paints its Pattern
 * pixel by pixel in WM_PAINT or is only erased with a class brush of the pattern's colour, and it
 * reads pixels back through a DIB section. Settle drains the thread's queue until it stays empty.
 * MessageLog subclasses a window. The shared static procedure finds the log and the procedure to
 * forward to in two process-wide maps keyed by HWND, one for live logs and one for replaced
 * procedures.
 */
#include "stage.h"

#include <map>

#include "core/bitmap_info.h"

namespace pngtest {
namespace {

// Windows of this class go through Stage::Procedure.
constexpr char kStageClass[] = "VorlinTestStage";
// This class uses DefWindowProcA, so such a window shows only what its class brush erases.
constexpr char kBrushStageClass[] = "VorlinTestBrushStage";

void RegisterClasses() {
    // Registration happens once per process; a second RegisterClassExA with the same names would
    // fail.
    static bool done = false;
    if (done) return;
    done = true;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = Stage::Procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kStageClass;
    RegisterClassExA(&windowClass);
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.lpszClassName = kBrushStageClass;
    RegisterClassExA(&windowClass);
}

// Built on first use and shared by every MessageLog of the process.
std::map<HWND, MessageLog*>& Logs() {
    static std::map<HWND, MessageLog*> logs;
    return logs;
}

}  // namespace

Pattern Solid(Rgb colour) {
    return [colour](int, int) { return colour; };
}

Pattern Checker(Rgb a, Rgb b) {
    // Parity of the 4-pixel cell: (0,0) to (3,3) give a, (4,0) gives b, (4,4) gives a again.
    return [a, b](int x, int y) { return ((x / 4) + (y / 4)) % 2 ? b : a; };
}

Rgb Blend(Rgb dst, Rgba src) {
    // A rounded integer blend: src channel 255 at alpha 128 over 0 gives (32640 + 127) / 255 =
    // 128.
    auto mix = [&](int s, int d) { return (s * src.a + d * (255 - src.a) + 127) / 255; };
    return Rgb{mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b)};
}

Rgb ToRgb(Rgba colour) { return Rgb{colour.r, colour.g, colour.b}; }

Stage::Stage(int width, int height, Pattern pattern, Painting painting)
    : pattern_(std::move(pattern)), width_(width), height_(height) {
    RegisterClasses();
    const char* className = kStageClass;
    if (painting == Painting::ByClassBrush) {
        // Only the pattern's colour at (0,0) becomes the brush, so a ByClassBrush stage looks
        // right only with a uniform pattern.
        const Rgb colour = pattern_(0, 0);
        brush_ = CreateSolidBrush(RGB(colour.r, colour.g, colour.b));
        className = kBrushStageClass;
    }
    // Away from the pointer's place at the screen centre, so no tooltip or hover gets in the way.
    window_ = CreateWindowExA(0, className, "stage", WS_POPUP, 40, 40, width, height, nullptr, nullptr,
                              GetModuleHandleA(nullptr), this);
    // The class was registered without a brush, so it is set here, before ShowWindow, so that the
    // first erase already uses it.
    if (brush_) SetClassLongPtrA(window_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush_));
    // Set only after creation, so messages sent during CreateWindowExA find no stage; Procedure
    // checks for null before painting.
    SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    // Shown without activation, so focus stays where it was.
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    // UpdateWindow paints at once; Settle then handles whatever else was queued before a test
    // reads the screen.
    UpdateWindow(window_);
    Settle();
}

Stage::~Stage() {
    // A test may already have destroyed the window.
    if (IsWindow(window_)) DestroyWindow(window_);
    Settle();
    // The brush is deleted only after the window is gone and its messages are handled, so no last
    // erase can use a deleted brush.
    if (brush_) DeleteObject(brush_);
}

HWND Stage::AddChild(int x, int y, int width, int height, HWND parent, DWORD style) {
    return CreateWindowExA(0, "Static", "", style, x, y, width, height, parent ? parent : window_, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

LRESULT CALLBACK Stage::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* stage = reinterpret_cast<Stage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_PAINT && stage) {
        stage->Paint();
        return 0;
    }
    // The background is reported as erased without drawing, because Paint covers every pixel;
    // filling first would show a flash of another colour.
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

void Stage::Paint() {
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(window_, &paint);
    // A top-down DIB makes row 0 the top row, matching the index y * width + x.
    BITMAPINFO info = vorlin::TopDownBitmapInfo(width_, height_);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width_ * height_));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Rgb c = pattern_(x, y);
            // A 32-bit DIB pixel is 0x00RRGGBB, blue in the low byte.
            pixels[static_cast<size_t>(y * width_ + x)] =
                static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b);
        }
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(width_), static_cast<DWORD>(height_), 0, 0, 0,
                      static_cast<UINT>(height_), pixels.data(), &info, DIB_RGB_COLORS);
    EndPaint(window_, &paint);
}

Rgb Stage::Pixel(int x, int y) const { return Read(x, y, 1, 1)[0]; }

std::vector<Rgb> Stage::Read(int left, int top, int width, int height) const {
    HDC screen = GetDC(window_);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = vorlin::TopDownBitmapInfo(width, height);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The copy comes from the window's DC, so it is what is on screen at those client coordinates.
    BitBlt(memory, 0, 0, width, height, screen, left, top, SRCCOPY);
    // GDI may batch the BitBlt; flushing makes sure the bits are written before they are read.
    GdiFlush();
    std::vector<Rgb> out;
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        const std::uint32_t p = pixels[i];
        out.push_back(Rgb{static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                          static_cast<int>(p & 0xFF)});
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window_, screen);
    return out;
}

void Settle() {
    int quiet = 0;
    // At most 400 rounds. The loop stops after 3 rounds in a row found nothing, and each empty
    // round sleeps 5 ms, so the shortest stop is about 15 ms after the last message.
    for (int round = 0; round < 400 && quiet < 3; ++round) {
        MSG msg;
        bool any = false;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            any = true;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        quiet = any ? 0 : quiet + 1;
        if (!any) Sleep(5);
    }
}

// The procedure each logged window had before its log, kept after the log is gone in case
// someone subclassed the window after the log and still passes messages to it.
namespace {
std::map<HWND, WNDPROC>& PreviousProcedures() {
    static std::map<HWND, WNDPROC> previous;
    return previous;
}
}  // namespace

MessageLog::MessageLog(HWND window) : window_(window) {
    // The log is registered before the procedure is swapped, so a message that arrives at once
    // finds it.
    Logs()[window] = this;
    previous_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageLog::Procedure)));
    PreviousProcedures()[window] = previous_;
}

MessageLog::~MessageLog() {
    Logs().erase(window_);
    // The old procedure is put back only if the log is still first in the chain. Otherwise a later
    // subclass would be cut off, so the log's procedure stays in the chain and forwards through
    // PreviousProcedures with no log.
    if (IsWindow(window_) &&
        GetWindowLongPtrA(window_, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&MessageLog::Procedure)) {
        SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        PreviousProcedures().erase(window_);
    }
}

int MessageLog::Count(UINT message) const {
    int count = 0;
    // A true comparison adds 1.
    for (const Entry& e : entries) count += e.message == message;
    return count;
}

LRESULT CALLBACK MessageLog::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto previous = PreviousProcedures().find(window);
    if (previous == PreviousProcedures().end()) return DefWindowProcA(window, message, wParam, lParam);
    const WNDPROC next = previous->second;
    // WM_NCDESTROY is a window's last message, so its entries go; `next` was copied first, so the
    // message can still be forwarded.
    if (message == WM_NCDESTROY) PreviousProcedures().erase(previous);
    auto found = Logs().find(window);
    if (found == Logs().end()) return CallWindowProcA(next, window, message, wParam, lParam);

    MessageLog* log = found->second;
    std::uintptr_t detail = 0;
    if (message == WM_WINDOWPOSCHANGING) detail = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
    if (message == WM_STYLECHANGED) detail = static_cast<std::uintptr_t>(wParam);
    // One counter for every log, so sequences order messages across windows.
    static long sequence = 0;
    log->entries.push_back(Entry{message, wParam, lParam, detail, ++sequence});
    if (message == WM_NCDESTROY) Logs().erase(found);
    // Listed messages get answerResult here and never reach the next procedure.
    if (std::find(log->answered.begin(), log->answered.end(), message) != log->answered.end()) return log->answerResult;
    return CallWindowProcA(next, window, message, wParam, lParam);
}

}  // namespace pngtest
