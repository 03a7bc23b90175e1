// WinINet, loaded by the version check's worker thread when it first needs it. Linked normally,
// WinINet (and shell32 and the rest it loads in turn) would be loaded on the window's thread
// before the program starts, holding back the window the check does not need until it is built.
#pragma once

#include <windows.h>
#include <wininet.h>

namespace status {

struct WinInetFunctions {
    decltype(&::InternetOpenA) InternetOpenA;
    decltype(&::InternetConnectA) InternetConnectA;
    decltype(&::InternetSetOptionA) InternetSetOptionA;
    decltype(&::HttpOpenRequestA) HttpOpenRequestA;
    decltype(&::HttpSendRequestA) HttpSendRequestA;
    decltype(&::HttpQueryInfoA) HttpQueryInfoA;
    decltype(&::InternetReadFile) InternetReadFile;
    decltype(&::InternetCloseHandle) InternetCloseHandle;
};

// WinINet's functions, loading it on the first call (from any thread); nullptr when the library
// or one of them is missing. It stays loaded for the life of the process.
const WinInetFunctions* WinInet();

}  // namespace status
