// The album's commands of the main window: "加入专辑" (Ctrl+D) and "表情专辑…" (Ctrl+L).
#pragma once

#include "compose/emoticon/recipe.h"
#include "forms/form.h"

namespace mainwindow {

// Adds the current emoticon, with its motion, to the album (read from its file at the first use).
void AddToAlbum(forms::Form& form, const compose::Recipe& recipe);

// Opens the album window, or brings it to the front.
void OpenAlbum(forms::Form& form);

}  // namespace mainwindow
