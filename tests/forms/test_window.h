// A small window description with one control of each kind the settings tests need.
#pragma once

#include "forms/description.h"

namespace forms_test {

// Thirty items, so the list's highest index is 29, the value the Selection clamp tests read back.
inline const char* const kThirtyItems[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",
                                           "10", "11", "12", "13", "14", "15", "16", "17", "18", "19",
                                           "20", "21", "22", "23", "24", "25", "26", "27", "28", "29"};

// Only the items are set; every other extra keeps its default.
inline forms::ControlExtras ListItems() {
    forms::ControlExtras extras;
    extras.items = kThirtyItems;
    return extras;
}

// Used with 0, so the timer starts stopped until a test writes a Period.
inline forms::ControlExtras Timer(int period) {
    forms::ControlExtras extras;
    extras.period = period;
    return extras;
}

// The description is built once by an immediately invoked lambda and kept in a static, so the
// pointer stored in extras.fileDialog stays valid after the return.
inline forms::ControlExtras SaveDialog() {
    static const forms::FileDialogDesc dialog = [] {
        forms::FileDialogDesc settings;
        settings.type = 1;
        settings.promptOverwrite = true;
        settings.pathMustExist = true;
        return settings;
    }();
    forms::ControlExtras extras;
    extras.fileDialog = &dialog;
    return extras;
}

// The control table is static for the same reason. It gives ids 1 to 6 to a hidden label captioned
// "起始", a hidden timer, a shown progress bar, list and picture box, and a hidden file dialog.
inline forms::WindowDesc TestWindow(vorlin::Span<const forms::EventBinding> events) {
    using forms::ControlKind;
    using forms::Visibility;
    static const forms::ControlDesc controls[] = {
        {"标签", ControlKind::Label, 1, nullptr, 10, 10, 80, 16, Visibility::Hidden, false, "起始"},
        {"时钟", ControlKind::Timer, 2, nullptr, 0, 0, 10, 10, Visibility::Hidden, false, nullptr, Timer(0)},
        {"进度条", ControlKind::ProgressBar, 3, nullptr, 10, 30, 100, 20, Visibility::Shown, false, nullptr},
        {"列表", ControlKind::DropDownList, 4, nullptr, 10, 60, 100, 20, Visibility::Shown, true, nullptr, ListItems()},
        {"图片框", ControlKind::PictureBox, 5, nullptr, 120, 10, 30, 30, Visibility::Shown, false, nullptr},
        {"对话框", ControlKind::FileDialog, 6, nullptr, 0, 0, 10, 10, Visibility::Hidden, false, nullptr, SaveDialog()},
    };
    forms::WindowDesc window = {};
    window.name = "测试窗口";
    window.title = "测试窗口";
    window.width = 240;
    window.height = 160;
    window.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
    window.controls = controls;
    window.events = events;
    return window;
}

}  // namespace forms_test
