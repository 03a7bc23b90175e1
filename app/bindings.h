// What the main window's events run.
#pragma once

#include "core/span.h"
#include "forms/description.h"

namespace app {

vorlin::Span<const forms::EventBinding> MainWindowBindings();

}  // namespace app
