// "预览": composes the emoticon that the three lists describe in the preview area.
#pragma once

#include "forms/form.h"
#include "pngcontrol/control_handle.h"

namespace mainwindow {

// Starts the production animation, then hands the eyes, gesture and face picture boxes, in that
// order, the catalogue images of their lists' selections. A selection outside its table leaves
// that layer as it was; "不使用" hides the gesture box.
void PreviewCommand(forms::Form& form, pngcontrol::ControlHandle& handle);

}  // namespace mainwindow
