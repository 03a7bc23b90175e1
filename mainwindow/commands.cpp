/*
 * RunCommand decodes a command identifier in two ways: size and motion commands by their ranges,
 * and the rest by their own numbers. Before acting, it refuses with a beep while the main window
 * is disabled or a drag runs, or when the command needs a current emoticon and there is none. A
 * size or outline change only updates the state and the caption window. The other commands work on
 * the current recipe: the clipboard ones become a ClipboardJob that StartClipboardJob tries at
 * once and then retries on a timer.
 */
#include "mainwindow/commands.h"

#include "mainwindow/album_commands.h"
#include "mainwindow/caption_commands.h"
#include "mainwindow/clipboard_jobs.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/export_picture.h"
#include "mainwindow/own_parts_commands.h"
#include "mainwindow/recipe_paste.h"
#include "zoom/zoom_window.h"

namespace mainwindow {
namespace {

void CopyPicture(forms::Form& form, const EmoticonState& state, const compose::Recipe& recipe) {
    // On failure, PrepareToLeave has already told the user why. The job carries the recipe without
    // a caption the chosen size cannot show, and the note about it is given only once the copy
    // succeeds.
    std::optional<Leaving> leaving = PrepareToLeave(state, recipe, "复制");
    if (!leaving) return;
    ClipboardJob job;
    job.work = ClipboardWork::PutPicture;
    job.recipe = std::move(leaving->recipe);
    job.look = leaving->look;
    job.captionLeftOff = std::move(leaving->captionLeftOff);
    StartClipboardJob(form, std::move(job));
}

void CopyRecipeCode(forms::Form& form, const compose::Recipe& recipe) {
    ClipboardJob job;
    job.work = ClipboardWork::PutText;
    // The code is fixed now, so a retry while the clipboard is held still puts this recipe, even
    // if the preview changes meanwhile.
    job.text = compose::RecipeCode(recipe);
    StartClipboardJob(form, std::move(job));
}

void PasteRecipeCode(forms::Form& form) {
    ClipboardJob job;
    // The clipboard is read only when an attempt runs, so the text pasted is whatever the
    // clipboard holds at that moment.
    job.work = ClipboardWork::ReadCode;
    StartClipboardJob(form, std::move(job));
}

void ToggleZoom(forms::Form& form, EmoticonState& state, const compose::Recipe& recipe) {
    // The stored handle may name a window closed since, so IsZoomWindow decides whether this press
    // closes the window or opens one.
    if (zoom::IsZoomWindow(state.zoomWindow)) {
        zoom::CloseZoomWindow(state.zoomWindow);
        state.zoomWindow = nullptr;
        return;
    }
    state.zoomWindow = zoom::OpenZoomWindow(form.Window(), recipe, state.captionStyle);
}

// A recipe from elsewhere plays the chosen motion and says the kept caption, as every preview does.
compose::Recipe WithKeptChoices(compose::Recipe recipe, const EmoticonState& state) {
    recipe.motion = state.motion;
    recipe.caption = state.caption;
    return recipe;
}

bool Refused(forms::Form& form, const EmoticonState& state, int command) {
    // A disabled main window means a dialog or notice holds it; commands that do not need the
    // current emoticon pass even when there is none.
    if (!IsWindowEnabled(form.Window()) || state.dragging) return true;
    return NeedsCurrentEmoticon(command) && !state.Current();
}

}  // namespace

bool NeedsCurrentEmoticon(int command) {
    switch (command) {
    case kCopyPicture:
    case kExportPicture:
    case kZoomWindow:
    case kCopyRecipeCode:
    case kAddToAlbum:
    case kCaptionWindow: return true;
    default: return false;
    }
}

bool RunCommand(forms::Form& form, int command) {
    const int size = OutputSizeOfCommand(command);
    const int motion = MotionOfCommand(command);
    // Example: 40113 gives size 96 (index 2) and motion −1 (40113 − 40121 is negative), so it is
    // known. The range 40101–40106 covers copy, export, zoom, random, copy code and paste code.
    const bool known = size != 0 || motion >= 0 || command == kWhiteOutline ||
                       (command >= kCopyPicture && command <= kPasteRecipeCode) || command == kAddToAlbum ||
                       command == kAlbumWindow || command == kCaptionWindow || command == kPartsWindow;
    EmoticonState* state = StateOf(form.Window());
    // A refused known command still returns true, because the beep handled it.
    if (!known || state == nullptr) return false;
    if (Refused(form, *state, command)) {
        MessageBeep(MB_OK);
        return true;
    }
    if (size != 0) {
        state->outputSize = size;
        ShowCaptionEmoticon(*state);
        return true;
    }
    if (motion >= 0) {
        ChooseMotion(form, motion);
        return true;
    }
    if (command == kWhiteOutline) {
        state->outline = !state->outline;
        ShowCaptionEmoticon(*state);
        return true;
    }
    // Commands that need the current emoticon were refused without one, so only commands that
    // ignore the recipe can reach this empty default.
    const compose::Recipe recipe = state->Current().value_or(compose::Recipe());
    switch (command) {
    case kCopyPicture: CopyPicture(form, *state, recipe); break;
    case kExportPicture: ExportPicture(form, *state, recipe); break;
    case kZoomWindow: ToggleZoom(form, *state, recipe); break;
    case kRandomRecipe: ChooseAndPreview(form, WithKeptChoices(RandomRecipe(), *state)); break;
    case kCopyRecipeCode: CopyRecipeCode(form, recipe); break;
    case kPasteRecipeCode: PasteRecipeCode(form); break;
    case kAddToAlbum: AddToAlbum(form, recipe); break;
    case kAlbumWindow: OpenAlbum(form); break;
    case kCaptionWindow: OpenCaptionTool(form, *state); break;
    case kPartsWindow: OpenPartsTool(form, *state); break;
    default: break;
    }
    return true;
}

// Unlike ToggleZoom, this leaves an open zoom window as it is.
void OpenZoom(forms::Form& form) {
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr || !state->Current() || zoom::IsZoomWindow(state->zoomWindow)) return;
    state->zoomWindow = zoom::OpenZoomWindow(form.Window(), *state->Current(), state->captionStyle);
}

}  // namespace mainwindow
