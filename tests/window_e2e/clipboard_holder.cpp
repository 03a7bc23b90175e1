/*
 * Opens the clipboard on a thread of its own and keeps it open until the destructor sets release_
 * or holdMs passes. The constructor blocks on openedEvent_ for up to two seconds, until that
 * thread has opened the clipboard or given up.
 */
#include "tests/window_e2e/clipboard_holder.h"

namespace window_e2e {

ClipboardHolder::ClipboardHolder(DWORD holdMs)
    : release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), openedEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    thread_ = std::thread([this, holdMs] {
        const DWORD start = GetTickCount();
        bool open = false;
        while (!(open = OpenClipboard(nullptr) != FALSE) && GetTickCount() - start < 1000) Sleep(5);
        if (!open) {
            SetEvent(openedEvent_);
            return;
        }
        opened_ = true;
        SetEvent(openedEvent_);
        WaitForSingleObject(release_, holdMs);
        CloseClipboard();
    });
    WaitForSingleObject(openedEvent_, 2000);
}

ClipboardHolder::~ClipboardHolder() {
    SetEvent(release_);
    if (thread_.joinable()) thread_.join();
    CloseHandle(release_);
    CloseHandle(openedEvent_);
}

}  // namespace window_e2e
