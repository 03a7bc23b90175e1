/*
 * The main window's two album commands both go through the album keeper that albumwindow::AlbumOf
 * gives for the main window's handle. Each call hands it the same links back into the main window:
 * how to show a double-clicked entry and how to read the chosen look. When no keeper comes back,
 * neither command does anything.
 */
#include "mainwindow/album_commands.h"

#include "albumwindow/album_window.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/recipe_paste.h"

namespace mainwindow {
namespace {

// A double-clicked album entry: chosen and previewed as a pasted code is.
void ShowAlbumEntry(HWND mainWindow, const compose::Recipe& recipe) {
    forms::Form* form = forms::Form::FromWindow(mainWindow);
    // An entry is not shown when the window has no form, the main window is disabled, or
    // RefusedForMissingPart refuses the recipe.
    if (form == nullptr || !IsWindowEnabled(mainWindow) || RefusedForMissingPart(recipe)) return;
    ChooseAndPreview(*form, recipe);
}

compose::Look ChosenLook(HWND mainWindow) {
    const EmoticonState* state = StateOf(mainWindow);
    // Without emoticon state, the album gets a fixed look: 240, false and dark on white.
    return state != nullptr ? state->ChosenLook() : compose::Look{240, false, compose::CaptionStyle::DarkOnWhite};
}

albumwindow::MainWindowLinks Links() {
    albumwindow::MainWindowLinks links;
    links.showEntry = ShowAlbumEntry;
    links.chosenLook = ChosenLook;
    return links;
}

}  // namespace

void AddToAlbum(forms::Form& form, const compose::Recipe& recipe) {
    albumwindow::AlbumKeeper* keeper = albumwindow::AlbumOf(form.Window(), Links());
    if (keeper != nullptr) albumwindow::AddRecipe(*keeper, recipe);
}

void OpenAlbum(forms::Form& form) {
    albumwindow::AlbumKeeper* keeper = albumwindow::AlbumOf(form.Window(), Links());
    if (keeper != nullptr) albumwindow::OpenAlbumWindow(*keeper);
}

}  // namespace mainwindow
