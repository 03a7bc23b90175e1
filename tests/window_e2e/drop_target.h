// A window of the test process that takes drops, as a chat window or a folder would, and keeps
// what it was given.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <string>
#include <vector>

#include "tests/window_e2e/clipboard_reading.h"

namespace window_e2e {

struct ReceivedDrop {
    bool entered = false;  // a drag came over the window
    bool dropped = false;
    std::vector<CLIPFORMAT> offered;  // the formats the data object lists
    std::vector<std::string> files;   // CF_HDROP, full paths (system code page)
    Bytes firstFile;                  // the first file's bytes, read at the drop
    Bytes png;                        // "PNG"
    Bytes dibV5;                      // CF_DIBV5
};

class DropTargetWindow {
public:
    // A visible top-level window of this thread at the given screen rectangle, registered for drops.
    // The thread must have called OleInitialize and must pump messages while a drag goes on.
    explicit DropTargetWindow(const RECT& place);
    ~DropTargetWindow();
    DropTargetWindow(const DropTargetWindow&) = delete;
    DropTargetWindow& operator=(const DropTargetWindow&) = delete;

    bool Ready() const { return registered_; }
    HWND Window() const { return window_; }
    const ReceivedDrop& Received() const;

private:
    HWND window_ = nullptr;
    class Target;
    Target* target_ = nullptr;
    bool registered_ = false;
};

// OleInitialize for the test thread, undone at the end of the scope.
class OleScope {
public:
    OleScope() : ok_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~OleScope() {
        if (ok_) OleUninitialize();
    }
    OleScope(const OleScope&) = delete;
    OleScope& operator=(const OleScope&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace window_e2e
