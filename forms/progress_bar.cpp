/*
 * Implements the progress bar on the common-controls progress class. It keeps the stored position
 * apart from the position the bar shows.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "forms/control_kinds.h"
#include "forms/settings.h"

namespace forms {
namespace {

constexpr long long kHighestStoredPosition = 32767;

}  // namespace

void ProgressBar::Create(HWND parent, int identifier) {
    HWND bar = CreateChildWindow(parent, PROGRESS_CLASSA, PBS_SMOOTH, WS_EX_CLIENTEDGE, identifier,
                                 Desc().height);
    // The range is set before the first position, so that first value is clamped against the same
    // range the control itself uses.
    SendMessageA(bar, PBM_SETRANGE32, Desc().extras.rangeMin, Desc().extras.rangeMax);
    SetNumber(setting::Position, Desc().extras.position);
}

void ProgressBar::SetNumber(int setting, long long value) {
    if (setting != setting::Position) return Control::SetNumber(setting, value);
    // Storage is limited to 0..32767 and display to the bar's range. For example, 40000 is stored
    // as 32767 and shown as 100 in a range of 0..100, while -5 is stored as 0 and shown as 10 in a
    // range of 10..50. GetNumber returns the stored value.
    position_ = static_cast<int>(std::clamp(value, 0LL, kHighestStoredPosition));
    const int shown = std::clamp(position_, Desc().extras.rangeMin, Desc().extras.rangeMax);
    SendMessageA(Window(), PBM_SETPOS, static_cast<WPARAM>(shown), 0);
}

long long ProgressBar::GetNumber(int setting) const {
    return setting == setting::Position ? position_ : Control::GetNumber(setting);
}

}  // namespace forms
