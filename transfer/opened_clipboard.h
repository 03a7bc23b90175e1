// The clipboard opened for one short hand-over, and closed again whatever happens.
#pragma once

#include <windows.h>

#include "transfer/global_block.h"

namespace transfer {

class OpenedClipboard {
public:
    // One attempt: another program holding the clipboard open makes this fail at once.
    explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard() {
        if (open_) CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;

    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// Puts the block on the opened clipboard. The clipboard owns it from then on; when it refuses,
// the holder keeps it and frees it.
inline bool HandOverToClipboard(UINT format, OwnedGlobal& block) {
    if (SetClipboardData(format, block.Get()) == nullptr) return false;
    block.Release();
    return true;
}

}  // namespace transfer
