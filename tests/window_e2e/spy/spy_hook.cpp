// The spy library: hooks that a test installs on the running program's GUI thread. The
// WH_CALLWNDPROCRET hook reads menus, the WH_GETMESSAGE hook runs timings. A popup menu is read when its window (#32768) has been shown, with the states it is shown
// with: a menu tracked with TPM_NONOTIFY sends its owner no WM_INITMENUPOPUP, and one that does is
// read after the owner has handled it.
#include <windows.h>

#include "tests/window_e2e/spy/spy_area.h"

namespace {

// The block the test created before it hooked the thread; mapped on first use and released when
// the library leaves the program.
class MappedArea {
public:
    ~MappedArea() {
        if (area_ != nullptr) UnmapViewOfFile(area_);
        if (mapping_ != nullptr) CloseHandle(mapping_);
    }

    spy::SharedArea* Get() {
        if (area_ != nullptr || tried_) return area_;
        tried_ = true;
        mapping_ = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, spy::AreaNameFor(GetCurrentThreadId()).text);
        if (mapping_ == nullptr) return nullptr;
        area_ = static_cast<spy::SharedArea*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(spy::SharedArea)));
        return area_;
    }

private:
    HANDLE mapping_ = nullptr;
    spy::SharedArea* area_ = nullptr;
    bool tried_ = false;
};

MappedArea g_area;  // one per program the library is loaded into

void RecordItems(HMENU menu, int depth, spy::MenuSnapshot& snapshot) {
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count && snapshot.itemCount < spy::kMaxItems; ++position) {
        spy::ItemRecord& record = snapshot.items[snapshot.itemCount++];
        record = spy::ItemRecord{};
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING | MIIM_ID | MIIM_STATE | MIIM_FTYPE | MIIM_SUBMENU;
        info.dwTypeData = record.text;
        info.cch = sizeof(record.text) - 1;
        if (!GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) continue;
        record.id = info.wID;
        record.type = info.fType;
        record.state = info.fState;
        record.depth = depth;
        record.hasSubmenu = info.hSubMenu != nullptr;
        if (info.hSubMenu != nullptr) RecordItems(info.hSubMenu, depth + 1, snapshot);
    }
}

bool IsMenuWindow(HWND window) {
    char className[16] = {};
    return GetClassNameA(window, className, sizeof(className)) > 0 && lstrcmpA(className, "#32768") == 0;
}

bool Shown(const CWPRETSTRUCT& message) {
    if (message.message == WM_SHOWWINDOW) return message.wParam != FALSE;
    if (message.message != WM_WINDOWPOSCHANGED) return false;
    return (reinterpret_cast<const WINDOWPOS*>(message.lParam)->flags & SWP_SHOWWINDOW) != 0;
}

void RecordMenu(spy::SharedArea& area, HWND menuWindow) {
    const auto menu = reinterpret_cast<HMENU>(SendMessageA(menuWindow, MN_GETHMENU, 0, 0));
    if (menu == nullptr) return;
    spy::MenuSnapshot& snapshot = area.snapshots[area.snapshotsTaken % spy::kSnapshotSlots];
    snapshot.itemCount = 0;
    RecordItems(menu, 0, snapshot);
    MemoryBarrier();
    InterlockedIncrement(&area.snapshotsTaken);
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

template <typename Work>
void TimeRounds(spy::SharedArea& area, int rounds, Work work) {
    area.timingCount = 0;
    for (int round = 0; round < rounds && round < spy::kMaxTimings; ++round) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        work();
        QueryPerformanceCounter(&end);
        area.timingsMs[area.timingCount++] = Milliseconds(start, end);
    }
    MemoryBarrier();
    InterlockedIncrement(&area.timingsDone);
}

void ObserveSent(const CWPRETSTRUCT& message) {
    if (!Shown(message) || !IsMenuWindow(message.hwnd)) return;
    if (spy::SharedArea* area = g_area.Get()) RecordMenu(*area, message.hwnd);
}

void ObserveTaken(const MSG& message) {
    static const UINT timeRepaint = RegisterWindowMessageA(spy::kTimeRepaintMessage);
    static const UINT timeCommand = RegisterWindowMessageA(spy::kTimeCommandMessage);
    if (message.message != timeRepaint && message.message != timeCommand) return;
    spy::SharedArea* area = g_area.Get();
    if (area == nullptr) return;
    if (message.message == timeRepaint) {
        TimeRounds(*area, static_cast<int>(message.wParam), [&] {
            InvalidateRect(message.hwnd, nullptr, TRUE);
            UpdateWindow(message.hwnd);
        });
    } else {
        TimeRounds(*area, static_cast<int>(message.lParam),
                   [&] { SendMessageA(message.hwnd, WM_COMMAND, message.wParam, 0); });
    }
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK SpyAfterMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) ObserveSent(*reinterpret_cast<const CWPRETSTRUCT*>(lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK SpyTakenMessage(int code, WPARAM wParam, LPARAM lParam) {
    // Once per message: a peek that leaves it in the queue passes here too.
    if (code == HC_ACTION && wParam == PM_REMOVE) ObserveTaken(*reinterpret_cast<const MSG*>(lParam));
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
