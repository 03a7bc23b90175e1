// What the main window's events run.
#pragma once

#include "core/span.h"
#include "forms/description.h"

namespace app {

vorlin::Span<const forms::EventBinding> MainWindowBindings();

// The messages the main window answers beyond its controls' events: the commands of the current
// emoticon and its context menu.
forms::WindowMessageHandler MainWindowMessages();

}  // namespace app
