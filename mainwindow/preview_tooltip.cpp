#include "mainwindow/preview_tooltip.h"

#include "compose/emoticon/motion.h"
#include "compose/parts/part_catalogue.h"
#include "pngcontrol/tooltip.h"

namespace mainwindow {
namespace {

const char* ItemText(compose::Layer layer, int index) {
    const auto texts = compose::ItemTexts(layer);
    return index >= 0 && static_cast<std::size_t>(index) < texts.size() ? texts[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

}  // namespace

std::string PreviewToolTipText(const compose::Recipe& recipe) {
    const char* eyes = ItemText(compose::Layer::Eyes, recipe.eyes);
    const char* gesture = ItemText(compose::Layer::Gesture, recipe.gesture);
    const char* face = ItemText(compose::Layer::Face, recipe.face);
    const std::string code = compose::RecipeCode(recipe);
    if (eyes == nullptr || gesture == nullptr || face == nullptr || code.empty()) return std::string();
    std::string text = code + "  眼睛：" + eyes + " · 手势：" + gesture + " · 脸型：" + face;
    if (recipe.motion != 0) text += std::string(" · 动作：") + compose::MotionName(recipe.motion);
    if (!recipe.caption.empty()) text += " · 配文：" + recipe.caption;
    return text;
}

void ShowPreviewToolTip(forms::Form& form, const compose::Recipe& recipe) {
    // Straight to the module's tooltip service: attaching 图片框4 to the control handle object
    // would make it a transparent control and change what the preview and save-as show.
    HWND topBox = form.ControlWindow("图片框4");
    if (topBox != nullptr) pngcontrol::SetControlToolTip(topBox, PreviewToolTipText(recipe).c_str(), true);
}

}  // namespace mainwindow
