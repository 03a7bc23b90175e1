// Functions of system libraries the program needs only now and then (the file dialog, the
// shell). Linked normally they would be loaded, with all they load in turn, before the program
// starts; looked up at their first use they cost nothing until then.
#pragma once

#include <windows.h>

namespace vorlin {

// The function `name` of `library`, loading the library; nullptr when either is missing. The
// library stays loaded for the life of the process.
template <typename Function>
Function LateFunction(const char* library, const char* name) {
    HMODULE module = LoadLibraryA(library);
    if (module == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace vorlin
