// The main window "Vorlin表情合成机" as data: its settings, its 27 controls and its event bindings.
#pragma once

#include "forms/description.h"

namespace app {

const forms::WindowDesc& MainWindowDescription();

}  // namespace app
