// Event handlers of the status area: what the main window's bindings call.
#pragma once

#include "forms/form.h"

namespace status {

// Tick of 时钟1: advances 进度条1 by one up to 100; the tick after that empties the bar, stops the
// timer and shows the completion notice. 标签5 shows the position after every tick.
void ProgressTick(forms::Form& form);

// Tick of 时钟2: shows a fresh random six-digit code in 标签9.
void CodeTick(forms::Form& form);

// Created event of the main window: asks the product web site for the current version and, when
// it answers with another text than the own version, tells the user, opens the site and closes.
// Sets 时钟2 to 5000 ms either way.
void VersionCheck(forms::Form& form);

}  // namespace status
