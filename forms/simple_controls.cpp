// Controls made from the system's own classes: group box, button, edit box.
#include <windows.h>

#include <commctrl.h>

#include "forms/control_classes.h"
#include "forms/control_kinds.h"

namespace forms {

void GroupBox::Create(HWND parent, int identifier) {
    // Uses the standard button class as a group box. SubclassGroupBox then gives it button-face
    // painting and raises the clicks of its child buttons.
    HWND box = CreateChildWindow(parent, "BUTTON", BS_GROUPBOX | BS_LEFT, 0, identifier, Desc().height);
    SubclassGroupBox(box);
    UseFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

void Button::Create(HWND parent, int identifier) {
    const DWORD tab = Desc().tabStop ? WS_TABSTOP : 0;
    // BS_MULTILINE wraps a long caption over several lines. The tab stop is added only when the
    // description asks for it.
    CreateChildWindow(parent, "BUTTON", BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE | tab, 0,
                      identifier, Desc().height);
    UseFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

void EditBox::Create(HWND parent, int identifier) {
    const DWORD tab = Desc().tabStop ? WS_TABSTOP : 0;
    HWND edit = CreateChildWindow(parent, "EDIT", ES_LEFT | ES_AUTOHSCROLL | tab, WS_EX_CLIENTEDGE,
                                  identifier, Desc().height);
    UseFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    // A limit of 0 raises the text limit to the largest the edit control allows.
    SendMessageA(edit, EM_LIMITTEXT, 0, 0);
    // Puts the caret at the start with nothing selected.
    SendMessageA(edit, EM_SETSEL, 0, 0);
}

}  // namespace forms
