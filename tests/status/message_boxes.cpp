/*
 * Finds, reads and answers the message boxes of one process from a background thread. BoxWatcher's
 * thread polls top-level windows every 10 ms for a visible dialog of the process. It reads the
 * title, text, icon and visible buttons, calls the probe, posts a click to IDOK and waits for the
 * box to go. It then stores the result under the mutex and wakes WaitForCount. PumpUntil and
 * PumpFor keep the test thread's own messages flowing meanwhile.
 */
#include "tests/status/message_boxes.h"

#include <algorithm>
#include <chrono>

namespace status_test {
namespace {

constexpr int kBoxTextId = 0xFFFF;

std::string ClassOf(HWND window) {
    // 64 characters are plenty for the class names compared here; a longer name would be cut
    // short.
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct BoxSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchBox(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<BoxSearch*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) && ClassOf(window) == "#32770") {
        search->found = window;
        // FALSE stops EnumWindows at the first match, so only one box is taken per search.
        return FALSE;
    }
    return TRUE;
}

HWND FindBox(DWORD processId) {
    BoxSearch search{processId, nullptr};
    EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK ReadChild(HWND child, LPARAM context) {
    auto* seen = reinterpret_cast<SeenBox*>(context);
    // Hidden children are skipped, so a button the box hides never enters visibleButtons.
    if (!IsWindowVisible(child)) return TRUE;
    const std::string kind = ClassOf(child);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (kind == "Button") seen->visibleButtons.push_back(GetDlgCtrlID(child));
    if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON) {
        // Wine keeps the icon Static of a box without icon, showing nothing.
        DWORD_PTR icon = 0;
        // A 2-second timeout that gives up on a hung box, so the watcher thread cannot block here;
        // if the call fails, icon stays 0 and iconShown false.
        SendMessageTimeoutA(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 2000, &icon);
        seen->icon = reinterpret_cast<HICON>(icon);
        seen->iconShown = seen->icon != nullptr;
    }
    return TRUE;
}

SeenBox ReadBox(HWND box) {
    SeenBox seen;
    seen.title = WindowText(box);
    seen.text = WindowText(GetDlgItem(box, kBoxTextId));
    EnumChildWindows(box, ReadChild, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

}  // namespace

std::string WindowText(HWND window) {
    // A null window gives a marker text rather than an empty string, so a box with no 0xFFFF
    // Static shows up as such in its text.
    if (window == nullptr) return "(no window)";
    char text[8192] = {};
    // The text is cut at 8191 characters.
    GetWindowTextA(window, text, sizeof text);
    return text;
}

BoxWatcher::BoxWatcher(DWORD processId, Probe probe)
    : processId_(processId), probe_(std::move(probe)), thread_([this] { Watch(); }) {}

BoxWatcher::~BoxWatcher() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        // The flag is read only at the top of each round, so the join may wait for a box being
        // handled, up to about ten seconds of waiting for it to close.
        stopping_ = true;
    }
    thread_.join();
}

void BoxWatcher::Watch() {
    while (true) {
        {
            const std::lock_guard<std::mutex> guard(lock_);
            if (stopping_) return;
        }
        HWND box = FindBox(processId_);
        if (box == nullptr) {
            Sleep(10);
            continue;
        }
        SeenBox seen = ReadBox(box);
        if (probe_) probe_(box, seen);
        // Posted, never sent: a sent click would wait on the box's own modal loop.
        PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        // Up to 1000 waits of 10 ms, so a box that never closes still lets the loop go on.
        for (int waited = 0; waited < 1000 && IsWindow(box) && IsWindowVisible(box); ++waited) Sleep(10);
        const std::lock_guard<std::mutex> guard(lock_);
        // The box is recorded only after it has gone or the wait ran out, so Count never gets
        // ahead of the box being answered.
        seen_.push_back(std::move(seen));
        changed_.notify_all();
    }
}

std::vector<SeenBox> BoxWatcher::Seen() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return seen_;
}

std::size_t BoxWatcher::Count() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return seen_.size();
}

bool BoxWatcher::WaitForCount(std::size_t count, DWORD timeoutMs) const {
    std::unique_lock<std::mutex> guard(lock_);
    // The predicate form ignores spurious wakeups and returns at once when the count was already
    // reached before the call.
    return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return seen_.size() >= count; });
}

bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= until) return false;
        // Waits up to 10 ms, or less if input arrives, then dispatches everything queued; `done`
        // is checked again between rounds.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<ULONGLONG>(until - now, 10)),
                                  QS_ALLINPUT);
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
    return true;
}

void PumpFor(DWORD milliseconds) {
    // The condition never holds, so this pumps until the time is up.
    PumpUntil([] { return false; }, milliseconds);
}

}  // namespace status_test
