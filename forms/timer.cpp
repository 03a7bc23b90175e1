/*
 * Implements the timer control: a hidden child window of the timer class receives the ticks, and
 * period_ decides whether a timer runs. A period of 0 means stopped, and Start does nothing then.
 */
#include <algorithm>
#include <climits>

#include "forms/control_classes.h"
#include "forms/control_kinds.h"
#include "forms/settings.h"

namespace forms {
void Timer::Create(HWND parent, int identifier) {
    CreateChildWindow(parent, kTimerClass, 0, 0, identifier, Desc().height);
    // Negative periods are stored as 0.
    period_ = Desc().extras.period > 0 ? Desc().extras.period : 0;
    Start();
}

void Timer::Start() {
    // No callback is given, so ticks arrive as WM_TIMER at the timer's own window under
    // kTimerIdentifier.
    if (period_ > 0) SetTimer(Window(), kTimerIdentifier, static_cast<UINT>(period_), nullptr);
}

void Timer::SetNumber(int setting, long long value) {
    if (setting != setting::Period) return Control::SetNumber(setting, value);
    // Values are clamped to 0..INT_MAX, so writing -1 or 0 stops the timer.
    const int period = static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
    // Writing the stored period changes nothing, so a running timer keeps its rhythm.
    if (period == period_) return;
    // The old timer is removed before the new period starts.
    if (period_ > 0) KillTimer(Window(), kTimerIdentifier);
    period_ = period;
    Start();
}

long long Timer::GetNumber(int setting) const {
    return setting == setting::Period ? period_ : Control::GetNumber(setting);
}

}  // namespace forms
