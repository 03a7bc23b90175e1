// A window held as data: the form runtime builds a top-level window and its controls from this.
#pragma once

#include <windows.h>

#include <cstdint>
#include "core/span.h"

#include "core/bytes.h"

namespace forms {

class Form;

enum class ControlKind { Label, GroupBox, Button, DropDownList, PictureBox, ProgressBar, EditBox, Timer, FileDialog };

enum class Visibility { Hidden, Shown };

// COLORREF that stands for the system default colour, painted as COLOR_BTNFACE.
constexpr COLORREF kDefaultColor = 0xFF000000;

struct FontDesc {
    LONG height;
    LONG width;
    LONG weight;
    bool italic;
    bool underline;
    const char* face;
};

// Settings of the file dialog component, by their numbers 8 to 19.
struct FileDialogDesc {
    int type = 1;                     // 8: 1 save-file dialog, 0 open-file dialog
    const char* title = "";           // 9
    const char* fileName = "";        // 10
    const char* filter = "";          // 11
    int initialFilter = 0;            // 12
    const char* initialDir = "";      // 13
    const char* defaultExt = "";      // 14
    bool promptCreate = false;        // 15
    bool fileMustExist = false;       // 16
    bool promptOverwrite = false;     // 17
    bool pathMustExist = false;       // 18
    bool noChangeDir = false;         // 19
};

// Settings that only some kinds of control carry.
struct ControlExtras {
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF backColor = kDefaultColor;
    const FontDesc* font = nullptr;                 // nullptr: DEFAULT_GUI_FONT
    vorlin::Span<const char* const> items = {};        // drop-down list items, in index order
    int period = 0;                                 // timer period in milliseconds, 0 stopped
    int rangeMin = 0, rangeMax = 100, position = 0; // progress bar
    const FileDialogDesc* fileDialog = nullptr;
    vorlin::ByteView cursor = {};                   // a .cur file: the control's own mouse pointer
};

struct ControlDesc {
    const char* name;
    ControlKind kind;
    std::uint32_t number;
    const char* parent;  // name of the parent control, nullptr for the window itself
    int left, top, width, height;
    Visibility visible;
    bool tabStop;
    const char* text;
    ControlExtras extras = {};
};

enum class EventKind { Created, Click, Tick };

using EventHandler = void (*)(Form& form);

// Answers a message of the window before the runtime does: true when it was handled, with the
// result in `result`; false lets the runtime handle it as usual.
using WindowMessageHandler = bool (*)(Form& form, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

struct EventBinding {
    const char* source;  // control name, nullptr for the window itself
    EventKind event;
    EventHandler handler;
};

struct WindowDesc {
    const char* name;
    std::uint32_t number;
    const char* title;
    int width, height;       // outer size; the window opens centred on the screen
    DWORD style;
    vorlin::ByteView icon;   // an .ico file, 32 x 32; empty for the system's default
    vorlin::Span<const ControlDesc> controls;   // in list order: it decides creation and stacking
    vorlin::Span<const EventBinding> events;
    WindowMessageHandler messages = nullptr;  // nullptr: the runtime handles every message
};

}  // namespace forms
