/*
 * Registers a window class in the executable's module only when GetClassInfoExA finds no class of
 * that name. Repeated calls therefore keep the first registration.
 */
#include "forms/window_class.h"

namespace forms {

void RegisterWindowClassOnce(const char* name, WNDPROC procedure, HBRUSH background) {
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof(windowClass);
    if (GetClassInfoExA(GetModuleHandleA(nullptr), name, &windowClass)) return;
    // cbSize is set again before registering. The class style stays 0, and no icon is set.
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    RegisterClassExA(&windowClass);
}

}  // namespace forms
