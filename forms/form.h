// A window loaded from its description: its controls are addressed by name, their settings by number.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/description.h"
#include "core/gdi_handles.h"

namespace forms {

class Control;

class Form {
public:
    explicit Form(const WindowDesc& desc);
    ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    HWND Window() const { return window_; }
    const WindowDesc& Description() const { return desc_; }

    // The handle of the control's own window; nullptr for an unknown name or a kind without a window.
    HWND ControlWindow(const char* name) const;

    // Settings by control name and setting number (forms/settings.h). Writing never fails:
    // out-of-range values are clamped by the kind's rules; unknown controls or settings are ignored.
    void SetNumber(const char* control, int setting, long long value);
    long long GetNumber(const char* control, int setting) const;
    void SetText(const char* control, int setting, const std::string& text);
    std::string GetText(const char* control, int setting) const;

    // Opens the file dialog component; true when the user confirmed a file name.
    bool OpenFileDialog(const char* control);

    // Queues the closing of the window: it takes effect when the message loop delivers it.
    void Close();

    // The form a window (or any of its controls) belongs to, or nullptr.
    static Form* FromWindow(HWND window);

    // Used by the runtime while building and running the window.
    void Build();
    void RaiseEvent(const char* source, EventKind event);
    void OnWindowDestroyed();

private:
    Control* Find(const char* name) const;
    // For each control, the index of the control named as its parent; none for the main window.
    using ControlParents = std::vector<std::optional<std::size_t>>;
    ControlParents ParentIndexes() const;
    // Creates the control at this index of the description, after its parent, and notes the
    // window it was made in.
    void CreateControl(std::size_t index, std::size_t depth, const ControlParents& parents,
                       std::vector<HWND>& parentWindows);
    // Creates them all, each parent's children in list order; gives the window each was made in.
    std::vector<HWND> CreateAllControls();
    // Puts the controls in the description's stacking order.
    void StackControls(const std::vector<HWND>& parentWindows);

    const WindowDesc& desc_;
    HWND window_ = nullptr;
    vorlin::OwnedIcon bigIcon_, smallIcon_;
    std::vector<std::unique_ptr<Control>> controls_;  // in list order
};

}  // namespace forms
