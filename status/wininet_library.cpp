/*
 * Resolves WinINet's eight entry points by name on the first request and caches the filled table
 * in a function-local static. The lookup therefore runs once per process, and every later caller
 * gets the same pointer.
 */
#include "status/wininet_library.h"

#include "core/late_function.h"

namespace status {
namespace {

template <typename Function>
bool Find(const char* name, Function& function) {
    // LateFunction is asked by library and export name; its result is stored into the table's
    // field before it is tested.
    function = vorlin::LateFunction<Function>("wininet.dll", name);
    return function != nullptr;
}

const WinInetFunctions* LoadWinInet() {
    static WinInetFunctions functions;
    WinInetFunctions& f = functions;
    // The && chain stops at the first name that cannot be found, leaving the later fields unset.
    // The partly filled table is never handed out, because nullptr is returned instead. WinInet
    // caches that answer, so a failed load is never retried.
    const bool all = Find("InternetOpenA", f.InternetOpenA) &&
                     Find("InternetConnectA", f.InternetConnectA) &&
                     Find("InternetSetOptionA", f.InternetSetOptionA) &&
                     Find("HttpOpenRequestA", f.HttpOpenRequestA) &&
                     Find("HttpSendRequestA", f.HttpSendRequestA) &&
                     Find("HttpQueryInfoA", f.HttpQueryInfoA) &&
                     Find("InternetReadFile", f.InternetReadFile) &&
                     Find("InternetCloseHandle", f.InternetCloseHandle);
    return all ? &functions : nullptr;
}

}  // namespace

const WinInetFunctions* WinInet() {
    // Initialised once, whichever worker thread asks first.
    static const WinInetFunctions* const loaded = LoadWinInet();
    return loaded;
}

}  // namespace status
