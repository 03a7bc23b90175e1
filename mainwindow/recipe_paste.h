// Choosing an emoticon from outside the lists: a pasted recipe code, or a random pick. Either
// sets the three lists and the motion and then runs the preview exactly as a click on "预览" does.
#pragma once

#include <string>

#include "compose/emoticon/recipe.h"
#include "forms/form.h"

namespace mainwindow {

// Selects the recipe's parts in the three lists (each where its list shows it), chooses its motion and caption (none when it has none)
// and raises the click of "预览".
void ChooseAndPreview(forms::Form& form, const compose::Recipe& recipe);

// The clipboard's text, trimmed of white space: a recipe code is chosen and previewed, its motion
// and caption too (静止 and no caption for a code without them); anything else, and a caption
// whose letters cannot be written, gets the notice "配方码无效：" with the reason, a code naming an
// own part this machine lacks the notice "本机没有自制部件 FU3FA2C1", and nothing changes.
void PasteRecipeText(forms::Form& form, const std::string& text);

// Tells the user when the recipe names an own part this machine lacks ("本机没有自制部件
// FU3FA2C1"); true then, and the recipe must not be chosen.
bool RefusedForMissingPart(const compose::Recipe& recipe);

// Eyes, gesture (including "不使用") and face, each uniformly from its whole list, independently;
// still.
compose::Recipe RandomRecipe();

// The text without leading and trailing spaces, tabs and line breaks.
std::string TrimmedText(const std::string& text);

}  // namespace mainwindow
