// One control of a loaded window. Each kind of control is a small class behind this interface.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "forms/description.h"

namespace forms {

class Form;

class Control {
public:
    Control(Form& form, const ControlDesc& desc) : form_(form), desc_(desc) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const ControlDesc& Desc() const { return desc_; }
    const char* Name() const { return desc_.name; }
    Form& OwnerForm() const { return form_; }
    HWND Window() const { return window_; }

    // Creates the control's window as a child of parent (the main window or a control), visible
    // when the description shows it and its kind can be shown.
    virtual void Create(HWND parent, int identifier) = 0;
    // Whether the description's visible flag may show it: timers and the file dialog never are.
    virtual bool CanBeShown() const { return true; }
    bool ShownAtStart() const { return CanBeShown() && desc_.visible == Visibility::Shown; }

    // Settings by number. The base class serves the settings common to every kind.
    virtual void SetNumber(int setting, long long value);
    virtual long long GetNumber(int setting) const;
    virtual void SetText(int setting, const std::string& text);
    virtual std::string GetText(int setting) const;

    // The control that owns a window created by this runtime, or nullptr.
    static Control* FromWindow(HWND window);

protected:
    // Creates the window and ties it to this control. Every control gets WS_CHILD | WS_CLIPSIBLINGS,
    // and WS_VISIBLE when it is to be seen: showing it afterwards would cost a round of messages.
    HWND CreateChildWindow(HWND parent, const char* className, DWORD style, DWORD exStyle,
                           int identifier, int height);
    void UseFont(HFONT font);
    // Fills the client area with the control's background colour (labels and picture boxes are opaque).
    void FillBackground(HDC dc) const;

private:
    Form& form_;
    const ControlDesc& desc_;
    HWND window_ = nullptr;
    std::string tag_;
};

std::unique_ptr<Control> MakeControl(Form& form, const ControlDesc& desc);

// The colour a description value stands for: kDefaultColor is the button face.
COLORREF ResolveColor(COLORREF color);

}  // namespace forms
