#include "mainwindow/preview_command.h"

#include "compose/parts/part_catalogue.h"
#include "forms/settings.h"

namespace mainwindow {
namespace {

struct LayerControls {
    compose::Layer layer;
    const char* list;
    const char* pictureBox;
};

// The order matters: the control handle object acts on one box at a time.
const LayerControls kLayers[] = {
    {compose::Layer::Eyes, "组合框1", "图片框1"},
    {compose::Layer::Gesture, "组合框2", "图片框2"},
    {compose::Layer::Face, "组合框3", "图片框3"},
};

void ShowLayer(forms::Form& form, pngcontrol::ControlHandle& handle, const LayerControls& layer) {
    const long long selection = form.GetNumber(layer.list, forms::setting::Selection);
    const int index = selection < 0 || selection > 0x7FFFFFFF ? -1 : static_cast<int>(selection);
    const compose::PartLookup part = compose::LookUpPart(layer.layer, index);
    switch (part.kind) {
    case compose::PartKind::Nothing:
        return;
    case compose::PartKind::HideLayer:
        // The box keeps its image; it is only hidden.
        form.SetNumber(layer.pictureBox, forms::setting::Visible, 0);
        return;
    case compose::PartKind::Image:
        if (layer.layer == compose::Layer::Gesture) form.SetNumber(layer.pictureBox, forms::setting::Visible, 1);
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

}  // namespace mainwindow
