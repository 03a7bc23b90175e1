// The system's open and save dialogs, with comdlg32 loaded at their first use: linked, comdlg32
// (and all it loads in turn) would load before the window shows.
#pragma once

#include <windows.h>

#include <commdlg.h>

#include "core/late_function.h"

namespace vorlin {

// What GetOpenFileNameA gives; false also when comdlg32 cannot be loaded.
inline bool ShowOpenFileDialog(OPENFILENAMEA& dialog) {
    static const auto show = LateFunction<decltype(&GetOpenFileNameA)>("comdlg32.dll", "GetOpenFileNameA");
    return show != nullptr && show(&dialog) != FALSE;
}

// What GetSaveFileNameA gives; false also when comdlg32 cannot be loaded.
inline bool ShowSaveFileDialog(OPENFILENAMEA& dialog) {
    static const auto show = LateFunction<decltype(&GetSaveFileNameA)>("comdlg32.dll", "GetSaveFileNameA");
    return show != nullptr && show(&dialog) != FALSE;
}

}  // namespace vorlin
