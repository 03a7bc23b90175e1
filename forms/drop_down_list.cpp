/*
 * Builds the drop-down list on the system COMBOBOX class and serves its selection setting; other
 * settings go to the base class. Create adds the description's items in list order and selects the
 * first.
 */
#include <algorithm>

#include "forms/control_kinds.h"
#include "forms/settings.h"

namespace forms {
namespace {

// The dropped-down list and the selection field together.
constexpr int kMinimumCreatedHeight = 160;

}  // namespace

void DropDownList::Create(HWND parent, int identifier) {
    const DWORD tab = Desc().tabStop ? WS_TABSTOP : 0;
    // The created height covers the selection field and the dropped-down list together, so it is
    // never below 160.
    HWND list = CreateChildWindow(parent, "COMBOBOX", CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | tab, 0,
                                  identifier, std::max(Desc().height, kMinimumCreatedHeight));
    UseFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    const LRESULT itemHeight = SendMessageA(list, CB_GETITEMHEIGHT, 0, 0);
    if (itemHeight > 0) SendMessageA(list, CB_SETITEMHEIGHT, 0, itemHeight + 1);
    for (const char* item : Desc().extras.items) {
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    SendMessageA(list, CB_SETCURSEL, 0, 0);
}

void DropDownList::SetNumber(int setting, long long value) {
    if (setting != setting::Selection) return Control::SetNumber(setting, value);
    const long long last = static_cast<long long>(SendMessageA(Window(), CB_GETCOUNT, 0, 0)) - 1;
    // Clamped to -1 through count - 1: with three items, 7 selects index 2, and -5 becomes -1,
    // which clears the selection.
    const long long index = std::max(-1LL, std::min(value, last));
    SendMessageA(Window(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

long long DropDownList::GetNumber(int setting) const {
    if (setting != setting::Selection) return Control::GetNumber(setting);
    const LRESULT index = SendMessageA(Window(), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : static_cast<long long>(index);
}

}  // namespace forms
