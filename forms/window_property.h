// Objects a window owns through a window property: the main window's state and each tool window's
// live there, where the window's messages find them, and go with the window.
#pragma once

#include <windows.h>

#include <memory>

namespace forms {

// Gives `window` the object under `property`; nullptr, the object freed, when it cannot be given.
template <typename Object>
Object* AttachToWindow(HWND window, const char* property, std::unique_ptr<Object> object) {
    if (window == nullptr || !SetPropA(window, property, object.get())) return nullptr;
    return object.release();
}

// The object the window owns under `property`, or nullptr.
template <typename Object>
Object* AttachedTo(HWND window, const char* property) {
    return window != nullptr ? static_cast<Object*>(GetPropA(window, property)) : nullptr;
}

// Takes the object back from the window (on its WM_DESTROY or WM_NCDESTROY); freed with the result.
template <typename Object>
std::unique_ptr<Object> DetachFromWindow(HWND window, const char* property) {
    return std::unique_ptr<Object>(window != nullptr ? static_cast<Object*>(RemovePropA(window, property)) : nullptr);
}

}  // namespace forms
