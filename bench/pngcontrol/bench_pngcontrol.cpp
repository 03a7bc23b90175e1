// Benchmark of the transparent image controls: the cost of one paint of a 30 x 30 control, and the
// process memory, handle counts and the module's live objects after many SetImageData calls.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "pngcontrol/control_handle.h"
#include "pngcontrol/gdiplus.h"
#include "pngcontrol/live_counts.h"
#include "pngcontrol/mem_stream.h"
#include "pngcontrol/module.h"

namespace {

namespace gp = pngcontrol::gdiplus;

// Paints the update area pale blue and answers WM_ERASEBKGND with 1, so no separate erase happens.
// Every other message goes to DefWindowProcA.
LRESULT CALLBACK StageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(window, &paint);
        // The brush is made and deleted on each paint, so the stage itself adds nothing to the GDI
        // count that PrintState reports.
        HBRUSH brush = CreateSolidBrush(RGB(230, 240, 250));
        FillRect(dc, &paint.rcPaint, brush);
        DeleteObject(brush);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcA(window, message, wParam, lParam);
}

// Drains every pending message without waiting for more.
void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// PNG files from a folder (the catalogue's artwork), read at run time.
std::vector<vorlin::Bytes> ReadPngFiles(const std::string& folder) {
    std::vector<vorlin::Bytes> files;
    WIN32_FIND_DATAA found{};
    // Only *.png files are taken, in the order the search returns them. A file that cannot be
    // opened still adds an empty entry.
    HANDLE search = FindFirstFileA((folder + "\\*.png").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return files;
    do {
        std::ifstream in(folder + "\\" + found.cFileName, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return files;
}

// 24 x 24 pictures with partly transparent pixels, encoded as PNG by GDI+.
std::vector<vorlin::Bytes> MakePngs(int count) {
    // GDI+ is asked twice: first for the encoder count and buffer size, then to fill a buffer of
    // that size.
    UINT encoderCount = 0, size = 0;
    gp::GdipGetImageEncodersSize(&encoderCount, &size);
    std::vector<BYTE> buffer(size);
    auto* encoders = reinterpret_cast<gp::ImageCodecInfo*>(buffer.data());
    gp::GdipGetImageEncoders(encoderCount, size, encoders);
    // If no PNG encoder is found, the loop below makes nothing, and main stops on the empty list.
    const CLSID* png = nullptr;
    for (UINT i = 0; i < encoderCount; ++i)
        if (std::wstring(encoders[i].MimeType) == L"image/png") png = &encoders[i].Clsid;

    std::vector<vorlin::Bytes> pngs;
    for (int n = 0; n < count && png; ++n) {
        gp::GpBitmap* bitmap = nullptr;
        gp::GdipCreateBitmapFromScan0(24, 24, 0, gp::PixelFormat32bppARGB, nullptr, &bitmap);
        gp::OwnedImage image(bitmap);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x) {
                // Alpha steps by 11 along each diagonal, for example 11 at x = y = 0 with n = 1.
                // Red is n × 40 mod 256, and green and blue are fixed at 0x80 and 0xFF.
                const gp::ARGB alpha = static_cast<gp::ARGB>(((x + y + n) * 11) % 256);
                gp::GdipBitmapSetPixel(bitmap, x, y, alpha << 24 | static_cast<gp::ARGB>(n * 40 % 256) << 16 | 0x80FF);
            }
        pngcontrol::MemStream memory;
        gp::GdipSaveImageToStream(image.get(), memory.Open(vorlin::ByteView{}, false), png, nullptr);
        pngs.push_back(memory.ToBytes());
    }
    return pngs;
}

// Private committed memory, summed over the address space: Wine's GetProcessMemoryInfo reports
// no private usage (its working set is the Linux resident size).
double PrivateCommittedKiB() {
    double total = 0;
    MEMORY_BASIC_INFORMATION region{};
    // Walks the address space from 0, region by region, until VirtualQuery fails past the end. The
    // break on a zero size stops an endless loop on the same address.
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof(region)) == sizeof(region);
         at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += static_cast<double>(region.RegionSize);
        if (region.RegionSize == 0) break;
    }
    return total / 1024.0;
}

void PrintState(const char* when) {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    // cb carries the size of the extended structure, so that PrivateUsage is filled in through the
    // base-type pointer.
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
    const pngcontrol::LiveCounts live = pngcontrol::CurrentLiveCounts();
    std::printf("%-25s private usage %.0f KiB, private committed %.0f KiB, working set %.0f KiB, GDI %lu, USER %lu, "
                "module: images %ld, blocks %ld, cache bitmaps %ld\n",
                when, memory.PrivateUsage / 1024.0, PrivateCommittedKiB(), memory.WorkingSetSize / 1024.0,
                GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS),
                live.decodedImages, live.memoryBlocks, live.cacheBitmaps);
}

// Divides the counter ticks by the counter frequency to give seconds.
double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    pngcontrol::InitializeModule();

    // A folder argument supplies real files; otherwise 16 generated pictures are used.
    std::vector<vorlin::Bytes> pngs = argc > 1 ? ReadPngFiles(argv[1]) : MakePngs(16);
    if (pngs.empty()) {
        std::printf("no PNG files\n");
        return 1;
    }
    std::printf("%zu PNG pictures (%s), first %zu bytes\n", pngs.size(), argc > 1 ? argv[1] : "generated",
                pngs[0].size());

    WNDCLASSEXA stageClass{};
    stageClass.cbSize = sizeof(stageClass);
    stageClass.lpfnWndProc = StageProc;
    stageClass.hInstance = GetModuleHandleA(nullptr);
    stageClass.lpszClassName = "VorlinBenchStage";
    RegisterClassExA(&stageClass);
    // The stage is a 120 × 80 popup. All three child boxes lie on the same 30 × 30 spot.
    HWND stage = CreateWindowExA(0, "VorlinBenchStage", "bench", WS_POPUP | WS_VISIBLE, 40, 40, 120, 80, nullptr,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
    HWND boxes[3];
    for (HWND& box : boxes)
        box = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, stage, nullptr, nullptr, nullptr);
    Pump();

    // One paint of a 30 x 30 control: capture, composition off screen, copy back.
    pngcontrol::ControlHandle handle;
    handle.AttachPicture(boxes[0]);
    handle.SetImageData(pngs[0]);
    Pump();
    // RDW_UPDATENOW paints synchronously inside RedrawWindow, so the measured time contains the
    // whole paint.
    const int paints = 2000;
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < paints; ++i) RedrawWindow(boxes[0], nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    QueryPerformanceCounter(&end);
    std::printf("one paint of a 30x30 control: %.1f us (mean of %d)\n", Seconds(start, end) * 1e6 / paints, paints);

    // A refresh as after a new image: the parent's area beneath and the control.
    QueryPerformanceCounter(&start);
    for (int i = 0; i < paints; ++i) {
        // The back image is set again to the value the control's PngControl_BackImage property
        // holds. Then the pending paints of the parent and of the control run at once.
        handle.SetBackImage(reinterpret_cast<gp::GpImage*>(handle.GetProperty("PngControl_BackImage")));
        UpdateWindow(stage);
        UpdateWindow(boxes[0]);
    }
    QueryPerformanceCounter(&end);
    std::printf("refresh of parent area and control: %.1f us (mean of %d)\n", Seconds(start, end) * 1e6 / paints,
                paints);

    PrintState("before SetImageData");
    // The checkpoints are cumulative because done carries over: 10 calls, then 990 more, then 9000
    // more, with the state printed at each.
    const int checkpoints[] = {10, 1000, 10000};
    int done = 0;
    QueryPerformanceCounter(&start);
    for (int checkpoint : checkpoints) {
        for (; done < checkpoint; ++done) {
            // The attachment moves round the three boxes, and the pictures cycle modulo their
            // count.
            handle.AttachPicture(boxes[done % 3]);
            handle.SetImageData(pngs[static_cast<size_t>(done) % pngs.size()]);
            Pump();
        }
        char when[64];
        std::snprintf(when, sizeof(when), "after %d SetImageData", checkpoint);
        PrintState(when);
    }
    QueryPerformanceCounter(&end);
    // The mean over all 10000 calls also includes the time of the PrintState calls in between.
    std::printf("SetImageData with its repaint: %.1f us each\n", Seconds(start, end) * 1e6 / done);
    DestroyWindow(stage);
    Pump();
    // Printed after the stage and its children are destroyed and their messages pumped, but before
    // ReleaseModuleState, so the module's remaining live objects show.
    PrintState("after the window is gone");
    pngcontrol::ReleaseModuleState();
    return 0;
}
