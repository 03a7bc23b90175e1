/*
 * Describes the main window as data. A static table lists each control's name, kind, number,
 * parent group, place, visibility, tab stop and text, with extras from small helpers that set only
 * the fields they need. Build assembles the WindowDesc, and MainWindowDescription keeps it in a
 * function-local static built on first use. The caption string and control table are static too,
 * so the pointers the description holds stay valid for the whole process.
 */
#include "app/main_window.h"

#include <string>

#include "app/app_assets.h"
#include "app/bindings.h"
#include "compose/parts/part_catalogue.h"
#include "core/site.h"

namespace app {
namespace {

using forms::ControlDesc;
using forms::ControlExtras;
using forms::ControlKind;
using forms::Visibility;

constexpr auto Shown = Visibility::Shown;
constexpr auto Hidden = Visibility::Hidden;

constexpr COLORREF kSiteBlue = RGB(0, 136, 255);
constexpr COLORREF kVersionGreen = RGB(0, 224, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The negative heights follow the LOGFONT rule, where a negative value is the character height.
const forms::FontDesc kVersionFont = {-12, 0, FW_BOLD, false, false, "微软雅黑"};
const forms::FontDesc kSiteFont = {-12, 0, FW_NORMAL, false, false, ""};

// Built by a lambda that runs once, so each field can be set by name on a const object.
const forms::FileDialogDesc kSaveDialog = [] {
    forms::FileDialogDesc dialog;
    dialog.type = 1;
    dialog.defaultExt = ".png|.bmp|.gif";
    dialog.promptCreate = true;
    dialog.fileMustExist = false;
    dialog.promptOverwrite = true;
    dialog.pathMustExist = true;
    dialog.noChangeDir = false;
    return dialog;
}();

// Each helper starts from a default ControlExtras and fills only its own fields. For example,
// Items gives a drop-down its layer's texts from the part catalogue and a white background.
ControlExtras TextColor(COLORREF color, const forms::FontDesc* font = nullptr) {
    ControlExtras extras;
    extras.textColor = color;
    extras.font = font;
    return extras;
}

ControlExtras Period(int milliseconds) {
    ControlExtras extras;
    extras.period = milliseconds;
    return extras;
}

ControlExtras WhiteBox(vorlin::ByteView cursor = {}) {
    ControlExtras extras;
    extras.backColor = kWhite;
    extras.cursor = cursor;
    return extras;
}

ControlExtras Items(compose::Layer layer) {
    ControlExtras extras;
    extras.items = compose::ItemTexts(layer);
    extras.backColor = kWhite;
    return extras;
}

ControlExtras Dialog() {
    ControlExtras extras;
    extras.fileDialog = &kSaveDialog;
    return extras;
}

forms::WindowDesc Build() {
    // Static because the control table keeps only its c_str pointer.
    static const std::string siteCaption = std::string("官网：") + vorlin::SiteHost();

    // A non-null parent names a group box in this table, and the child's left and top are inside
    // that group. The four picture boxes sit on one spot inside "预览", and only 图片框4 gets the
    // built-in pointer.
    static const ControlDesc controls[] = {
        // name          kind                       number     parent      left top  w    h    visible tab    text
        {"标签4",       ControlKind::Label,        369191022, nullptr,    248, 208, 24,  24,  Hidden, false, "标签"},
        {"编辑框1",     ControlKind::EditBox,      369190986, nullptr,    24,  312, 224, 24,  Shown,  true,  ""},
        {"通用对话框1", ControlKind::FileDialog,   369170784, nullptr,    184, 280, 26,  26,  Hidden, false, nullptr, Dialog()},
        {"按钮2",       ControlKind::Button,       369170779, "分组框1",  72,  120, 60,  32,  Shown,  true,  "另存为"},
        {"标签12",      ControlKind::Label,        369170546, nullptr,    160, 148, 56,  16,  Shown,  false, "动态指令：", TextColor(kSiteBlue)},
        {"标签11",      ControlKind::Label,        369170547, nullptr,    8,   248, 256, 24,  Shown,  false, "标签"},
        {"标签9",       ControlKind::Label,        369170548, nullptr,    220, 148, 36,  16,  Shown,  false, "999999", TextColor(kSiteBlue)},
        {"时钟2",       ControlKind::Timer,        369170549, nullptr,    288, 320, 24,  24,  Hidden, false, nullptr, Period(10000)},
        {"标签8",       ControlKind::Label,        369170550, nullptr,    160, 128, 84,  16,  Shown,  false, "版本： Ver1.7", TextColor(kVersionGreen, &kVersionFont)},
        {"标签6",       ControlKind::Label,        369170551, nullptr,    160, 112, 100, 16,  Shown,  false, siteCaption.c_str(), TextColor(kSiteBlue, &kSiteFont)},
        {"时钟1",       ControlKind::Timer,        369170552, nullptr,    360, 320, 40,  32,  Hidden, false, nullptr, Period(0)},
        {"分组框4",     ControlKind::GroupBox,     369170553, nullptr,    8,   168, 256, 40,  Shown,  false, "制作进度"},
        {"标签5",       ControlKind::Label,        369170554, "分组框4",  202, 16,  52,  16,  Shown,  false, "未制作"},
        {"进度条1",     ControlKind::ProgressBar,  369170555, "分组框4",  8,   15,  192, 20,  Shown,  false, nullptr},
        {"分组框3",     ControlKind::GroupBox,     369170556, nullptr,    160, 8,   100, 100, Shown,  false, "预览"},
        {"图片框4",     ControlKind::PictureBox,   369170557, "分组框3",  35,  35,  25,  25,  Shown,  false, nullptr, WhiteBox(PicturePointerFile())},
        {"图片框3",     ControlKind::PictureBox,   369170558, "分组框3",  35,  35,  30,  30,  Shown,  false, nullptr, WhiteBox()},
        {"图片框2",     ControlKind::PictureBox,   369170559, "分组框3",  35,  35,  30,  30,  Shown,  false, nullptr, WhiteBox()},
        {"图片框1",     ControlKind::PictureBox,   369170560, "分组框3",  35,  35,  30,  30,  Shown,  false, nullptr, WhiteBox()},
        {"分组框1",     ControlKind::GroupBox,     369170561, nullptr,    8,   8,   144, 160, Shown,  false, "功能"},
        {"按钮1",       ControlKind::Button,       369170562, "分组框1",  8,   120, 60,  32,  Shown,  true,  "预览"},
        {"组合框3",     ControlKind::DropDownList, 369170563, "分组框1",  40,  88,  96,  20,  Shown,  true,  nullptr, Items(compose::Layer::Face)},
        {"组合框2",     ControlKind::DropDownList, 369170564, "分组框1",  40,  56,  96,  20,  Shown,  true,  nullptr, Items(compose::Layer::Gesture)},
        {"组合框1",     ControlKind::DropDownList, 369170565, "分组框1",  40,  24,  96,  20,  Shown,  true,  nullptr, Items(compose::Layer::Eyes)},
        {"标签3",       ControlKind::Label,        369170566, "分组框1",  8,   88,  32,  24,  Shown,  false, "脸型"},
        {"标签2",       ControlKind::Label,        369170567, "分组框1",  8,   56,  24,  24,  Shown,  false, "手势"},
        {"标签1",       ControlKind::Label,        369170568, "分组框1",  8,   24,  32,  24,  Shown,  false, "眼睛"},
    };

    // The {} leaves every field not set below at its zero value.
    forms::WindowDesc window = {};
    window.name = "Vorlin表情合成机";
    window.number = 1375797249;
    window.title = "Vorlin表情合成机";
    window.width = 271;
    window.height = 240;
    window.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    window.icon = AppIconFile();
    window.controls = controls;
    window.events = MainWindowBindings();
    window.messages = MainWindowMessages();
    return window;
}

}  // namespace

// Built on the first call; every call returns the same object.
const forms::WindowDesc& MainWindowDescription() {
    static const forms::WindowDesc description = Build();
    return description;
}

}  // namespace app
