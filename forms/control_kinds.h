// The nine kinds of control a window description may hold.
#pragma once

#include <string>

#include "forms/control.h"
#include "core/gdi_handles.h"

namespace forms {

// Opaque text on the button face, one line, left-aligned, vertically centred.
class Label final : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int identifier) override;
    void SetText(int setting, const std::string& text) override;
    std::string GetText(int setting) const override;
    void Paint(HDC dc) const;

private:
    std::string caption_;
    vorlin::OwnedFont ownFont_;
    HFONT font_ = nullptr;
};

class GroupBox final : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int identifier) override;
};

class Button final : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int identifier) override;
};

class DropDownList final : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int identifier) override;
    void SetNumber(int setting, long long value) override;
    long long GetNumber(int setting) const override;
};

// White box that paints its background colour at every paint; may carry its own mouse pointer.
class PictureBox final : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int identifier) override;
    void Paint(HDC dc) const;
    HCURSOR Cursor() const { return cursor_.Get(); }

private:
    vorlin::OwnedCursor cursor_;
};

class ProgressBar final : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int identifier) override;
    void SetNumber(int setting, long long value) override;
    long long GetNumber(int setting) const override;

private:
    int position_ = 0;  // as stored, which may lie beyond the shown range
};

class EditBox final : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int identifier) override;
};

// A hidden window that owns one system timer and raises a tick event per WM_TIMER.
class Timer final : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int identifier) override;
    bool CanBeShown() const override { return false; }
    void SetNumber(int setting, long long value) override;
    long long GetNumber(int setting) const override;

private:
    void Start();
    int period_ = 0;
};

// The common file dialog: a component without a window; its settings apply when it is opened.
class FileDialog final : public Control {
public:
    using Control::Control;
    void Create(HWND parent, int identifier) override;
    bool CanBeShown() const override { return false; }
    void SetNumber(int setting, long long value) override;
    long long GetNumber(int setting) const override;
    void SetText(int setting, const std::string& text) override;
    std::string GetText(int setting) const override;
    bool Open(HWND owner);

private:
    FileDialogDesc settings_;
    std::string title_, fileName_, filter_, initialDir_, defaultExt_;
};

// Splits a filter text "description|pattern|..." into the double-NUL-terminated pairs the
// common dialog takes: trailing white space removed, "||" appended unless already there.
std::string DialogFilterPairs(const std::string& filter);

}  // namespace forms
