// The preview's tooltip: the current emoticon's recipe code and the names of its parts and motion.
#pragma once

#include <string>

#include "compose/emoticon/recipe.h"
#include "forms/form.h"

namespace mainwindow {

// "E07-G03-F12  眼睛：睡觉 · 手势：疑问 · 脸型：白眼": the code, two spaces, then each list's
// item text; a moving recipe adds its motion, "E07-G03-F12-M01  … · 动作：眨眼", and a captioned
// one its caption after its code and at the end, "E07-G03-F12-M01 好的  … · 动作：眨眼 · 配文：好的".
// Empty for a recipe outside the lists or the motions.
std::string PreviewToolTipText(const compose::Recipe& recipe);

// Gives 图片框4, the box the pointer rests on over the preview, this tooltip through the image
// control module's shared tooltip window.
void ShowPreviewToolTip(forms::Form& form, const compose::Recipe& recipe);

}  // namespace mainwindow
