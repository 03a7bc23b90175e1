// Another program holding the clipboard open: a thread of the test that opens it and keeps it.
#pragma once

#include <windows.h>

#include <thread>

namespace window_e2e {

class ClipboardHolder {
public:
    // Returns once the clipboard is open (Holding()) or could not be opened within a second.
    explicit ClipboardHolder(DWORD holdMs);
    // Closes the clipboard if it is still held.
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool Holding() const { return opened_; }

private:
    HANDLE release_ = nullptr;
    HANDLE openedEvent_ = nullptr;
    bool opened_ = false;
    std::thread thread_;
};

}  // namespace window_e2e
