/*
 * Turns a control description into the control object of its kind, which the caller then owns.
 * Each listed kind maps to exactly one class.
 */
#include "forms/control_kinds.h"

namespace forms {

std::unique_ptr<Control> MakeControl(Form& form, const ControlDesc& desc) {
    switch (desc.kind) {
    case ControlKind::Label: return std::make_unique<Label>(form, desc);
    case ControlKind::GroupBox: return std::make_unique<GroupBox>(form, desc);
    case ControlKind::Button: return std::make_unique<Button>(form, desc);
    case ControlKind::DropDownList: return std::make_unique<DropDownList>(form, desc);
    case ControlKind::PictureBox: return std::make_unique<PictureBox>(form, desc);
    case ControlKind::ProgressBar: return std::make_unique<ProgressBar>(form, desc);
    case ControlKind::EditBox: return std::make_unique<EditBox>(form, desc);
    case ControlKind::Timer: return std::make_unique<Timer>(form, desc);
    case ControlKind::FileDialog: return std::make_unique<FileDialog>(form, desc);
    }
    // Reached only for a kind value that matches none of the cases, such as one cast from an
    // out-of-range number.
    return nullptr;
}

}  // namespace forms
