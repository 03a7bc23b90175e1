#include "compose/preview_command.h"

#include "compose/part_catalogue.h"
#include "forms/settings.h"

namespace compose {
namespace {

struct LayerControls {
    Layer layer;
    const char* list;
    const char* pictureBox;
};

// The order matters: the control handle object acts on one box at a time.
const LayerControls kLayers[] = {
    {Layer::Eyes, "组合框1", "图片框1"},
    {Layer::Gesture, "组合框2", "图片框2"},
    {Layer::Face, "组合框3", "图片框3"},
};

void ShowLayer(forms::Form& form, pngcontrol::ControlHandle& handle, const LayerControls& layer) {
    const long long selection = form.GetNumber(layer.list, forms::setting::Selection);
    const int index = selection < 0 || selection > 0x7FFFFFFF ? -1 : static_cast<int>(selection);
    const PartLookup part = LookUpPart(layer.layer, index);
    switch (part.kind) {
    case PartKind::Nothing:
        return;
    case PartKind::HideLayer:
        // The box keeps its image; it is only hidden.
        form.SetNumber(layer.pictureBox, forms::setting::Visible, 0);
        return;
    case PartKind::Image:
        if (layer.layer == Layer::Gesture) form.SetNumber(layer.pictureBox, forms::setting::Visible, 1);
        handle.AttachPicture(form.ControlWindow(layer.pictureBox));
        handle.SetImageData(part.image);
        return;
    }
}

}  // namespace

void PreviewCommand(forms::Form& form, pngcontrol::ControlHandle& handle) {
    // A running animation has this period already, so it goes on undisturbed.
    form.SetNumber("时钟1", forms::setting::Period, 1);
    for (const LayerControls& layer : kLayers) ShowLayer(form, handle, layer);
}

}  // namespace compose
