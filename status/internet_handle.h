// Owns one WinINet handle (session, connection or request) and closes it once. Handles come
// from WinInet(), so closing one finds the library loaded.
#pragma once

#include <windows.h>
#include <wininet.h>

#include "status/wininet_library.h"

namespace status {

class InternetHandle {
public:
    InternetHandle() = default;
    explicit InternetHandle(HINTERNET handle) : handle_(handle) {}
    ~InternetHandle() {
        if (handle_) WinInet()->InternetCloseHandle(handle_);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;

    void reset(HINTERNET handle) {
        if (handle_) WinInet()->InternetCloseHandle(handle_);
        handle_ = handle;
    }

    HINTERNET get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HINTERNET handle_ = nullptr;
};

}  // namespace status
