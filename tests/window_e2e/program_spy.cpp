/*
 * Attaches to the program's window thread to watch it from inside. A named shared area is created,
 * sized as spy::SharedArea and named from the thread id. Then a WH_CALLWNDPROCRET hook and a
 * WH_GETMESSAGE hook from the spy library are installed on that thread. This side only reads the
 * area, polling its counters while pumping its own messages. WaitForMenu copies the newest menu
 * snapshot once the snapshot count passes a count the caller took earlier. CollectTimings posts a
 * registered message and waits for the timing counter to change. Each setup failure leaves a
 * reason in problem_.
 */
#include "tests/window_e2e/program_spy.h"

#include "tests/support/window_test_support.h"

namespace window_e2e {
namespace {

constexpr const char* kSpyLibraryName = "vorlin_window_spy.dll";

MenuEntry EntryOf(const spy::ItemRecord& record) {
    MenuEntry entry;
    // strnlen is bounded by the record's array, so a name that fills it without a terminator is
    // still cut there.
    entry.text.assign(record.text, strnlen(record.text, sizeof(record.text)));
    entry.id = record.id;
    entry.depth = record.depth;
    entry.separator = (record.type & MFT_SEPARATOR) != 0;
    entry.radio = (record.type & MFT_RADIOCHECK) != 0;
    entry.greyed = (record.state & MFS_GRAYED) != 0;
    entry.checked = (record.state & MFS_CHECKED) != 0;
    entry.hasSubmenu = record.hasSubmenu != 0;
    return entry;
}

HOOKPROC HookProcedure(HMODULE library, const char* name) {
    if (library == nullptr) return nullptr;
    // The FARPROC from GetProcAddress passes through a plain function pointer type before becoming
    // a HOOKPROC. A missing library or export gives null.
    return reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

}  // namespace

std::string SpyLibraryPath() {
    return testing_support::ExecutableFolder() + "\\" + kSpyLibraryName;
}

ProgramSpy::ProgramSpy(HWND window) {
    const DWORD threadId = GetWindowThreadProcessId(window, nullptr);
    if (threadId == 0) {
        problem_ = "no thread runs the window";
        return;
    }
    // INVALID_HANDLE_VALUE backs the area with the paging file. The name comes from the thread id,
    // which ties the area to the hooked thread.
    mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(spy::SharedArea),
                                  spy::AreaNameFor(threadId).text);
    if (mapping_ == nullptr) {
        problem_ = "cannot make the shared area (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    area_ = static_cast<spy::SharedArea*>(MapViewOfFile(mapping_, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(spy::SharedArea)));
    library_ = LoadLibraryA(SpyLibraryPath().c_str());
    const HOOKPROC menuProcedure = HookProcedure(library_, spy::kMenuHookName);
    const HOOKPROC queueProcedure = HookProcedure(library_, spy::kQueueHookName);
    if (area_ == nullptr || menuProcedure == nullptr || queueProcedure == nullptr) {
        problem_ = "cannot load " + SpyLibraryPath();
        return;
    }
    // Both hooks are limited to the program's window thread. library_ is loaded here so its handle
    // can be passed as the hook module.
    menuHook_ = SetWindowsHookExA(WH_CALLWNDPROCRET, menuProcedure, library_, threadId);
    queueHook_ = SetWindowsHookExA(WH_GETMESSAGE, queueProcedure, library_, threadId);
    if (!Installed()) problem_ = "SetWindowsHookEx failed (error " + std::to_string(GetLastError()) + ")";
}

// The hooks are removed before the library holding their procedures is freed, and the view is
// unmapped before the mapping handle closes.
ProgramSpy::~ProgramSpy() {
    if (queueHook_ != nullptr) UnhookWindowsHookEx(queueHook_);
    if (menuHook_ != nullptr) UnhookWindowsHookEx(menuHook_);
    if (library_ != nullptr) FreeLibrary(library_);
    if (area_ != nullptr) UnmapViewOfFile(area_);
    if (mapping_ != nullptr) CloseHandle(mapping_);
}

long ProgramSpy::MenusOpened() const {
    // Without a mapped area the count reads as 0.
    return area_ == nullptr ? 0 : area_->snapshotsTaken;
}

bool ProgramSpy::WaitForMenu(long alreadySeen, DWORD timeoutMs, OpenedMenu* menu) const {
    if (!Installed()) return false;
    // alreadySeen is the count the caller took before opening the menu, so only a newer snapshot
    // ends the wait.
    if (!testing_support::PumpUntil([&] { return MenusOpened() > alreadySeen; }, timeoutMs)) return false;
    // Keeps the snapshot reads below from being done before the counter was seen to rise.
    MemoryBarrier();
    // Snapshots sit in a ring of kSnapshotSlots slots, and the newest is at count minus one modulo
    // the slot count. With 3 taken, that is slot 2 for any ring of more than 2 slots.
    const spy::MenuSnapshot& snapshot = area_->snapshots[(MenusOpened() - 1) % spy::kSnapshotSlots];
    menu->items.clear();
    for (int at = 0; at < snapshot.itemCount; ++at) menu->items.push_back(EntryOf(snapshot.items[at]));
    return true;
}

std::vector<double> ProgramSpy::CollectTimings(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!Installed()) return {};
    // The counter is read before posting, so a change means this request's rounds have finished.
    const long before = area_->timingsDone;
    if (!PostMessageA(window, message, wParam, lParam)) return {};
    // The rounds may take a while.
    if (!testing_support::PumpUntil([&] { return area_->timingsDone != before; }, 120000)) return {};
    MemoryBarrier();
    // Copies exactly timingCount values from the area.
    return std::vector<double>(area_->timingsMs, area_->timingsMs + area_->timingCount);
}

std::vector<double> ProgramSpy::TimeRepaints(HWND window, int rounds) const {
    // Here rounds goes in wParam, while TimeCommands puts the command in wParam and rounds in
    // lParam.
    return CollectTimings(window, RegisterWindowMessageA(spy::kTimeRepaintMessage), static_cast<WPARAM>(rounds), 0);
}

std::vector<double> ProgramSpy::TimeCommands(HWND window, UINT command, int rounds) const {
    return CollectTimings(window, RegisterWindowMessageA(spy::kTimeCommandMessage), command,
                          static_cast<LPARAM>(rounds));
}

}  // namespace window_e2e
