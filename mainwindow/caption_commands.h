// "配文…": the caption the main window keeps for its emoticons, the tool window that chooses it,
// and what the roads out of the window do with it at sizes too small for words.
#pragma once

#include <optional>
#include <string>

#include "compose/emoticon/recipe.h"
#include "forms/form.h"
#include "mainwindow/current_emoticon.h"

namespace mainwindow {

// Opens the caption window for the current emoticon, with the kept caption in its text box, or
// brings the open one to the front.
void OpenCaptionTool(forms::Form& form, EmoticonState& state);

// An open caption window shows the current emoticon with the size and outline now chosen.
void ShowCaptionEmoticon(const EmoticonState& state);

// The recipe as it leaves the window at the output size: without its caption below the size
// captions need (the engine draws none there, and the file's name must not promise the words).
compose::Recipe AsItLeaves(const compose::Recipe& recipe, int outputSize);

// The caption `recipe` lost on its way out at `outputSize`; empty when it kept it or had none.
std::string CaptionLeftOff(const compose::Recipe& recipe, int outputSize);

// An emoticon on its way out of the window through a copy, a drag or an export.
struct Leaving {
    compose::Recipe recipe;      // as it leaves (AsItLeaves)
    compose::Look look;          // the look now chosen
    std::string captionLeftOff;  // for TellCaptionLeftOff once it has left
};

// The current emoticon as it leaves through `road` ("复制", "拖出", "导出"), or nothing when its
// caption would be drawn but its letters cannot be written (no font, a character the font lacks):
// the user is told why, for it must not leave without its words as if all were well.
std::optional<Leaving> PrepareToLeave(const EmoticonState& state, const compose::Recipe& current, const char* road);

// Tells the user, once for each caption and size, that the emoticon left through `road`
// ("复制", "拖出", "导出") without the caption: nothing when `caption` is empty.
void TellCaptionLeftOff(forms::Form& form, const std::string& caption, int outputSize, const char* road);

}  // namespace mainwindow
