#include "mainwindow/preview_tooltip.h"

#include "compose/emoticon/motion.h"
#include "compose/parts/own_parts.h"
#include "pngcontrol/tooltip.h"

namespace mainwindow {

std::string PreviewToolTipText(const compose::Recipe& recipe) {
    const std::string eyes = compose::PartDisplayName(compose::Layer::Eyes, recipe.eyes);
    const std::string gesture = compose::PartDisplayName(compose::Layer::Gesture, recipe.gesture);
    const std::string face = compose::PartDisplayName(compose::Layer::Face, recipe.face);
    const std::string code = compose::RecipeCode(recipe);
    if (eyes.empty() || gesture.empty() || face.empty() || code.empty()) return std::string();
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
