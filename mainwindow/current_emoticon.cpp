/*
 * Keeps one EmoticonState per main window: AttachState creates it under a window property, StateOf
 * finds it, and ReleaseState detaches it after joining its threads. Each preview feeds the lists'
 * selections through AfterPreview, which keeps a layer's earlier part unless the new number names
 * a part that exists. Current then builds the recipe from the shown parts with the kept motion and
 * caption. Changes of motion, caption or parts end in ShowCurrent.
 */
#include "mainwindow/current_emoticon.h"

#include <memory>

#include "compose/parts/own_parts.h"
#include "compose/parts/part_catalogue.h"
#include "forms/settings.h"
#include "forms/window_property.h"
#include "mainwindow/caption_commands.h"
#include "mainwindow/own_parts_commands.h"
#include "mainwindow/preview_tooltip.h"
#include "zoom/zoom_window.h"

namespace mainwindow {
namespace {

int ShownAfter(compose::Layer layer, int before, long long number) {
    // Example: before 3 and number −1 (no selection) gives 3. An own part number is kept only
    // while that fingerprint's part is still there; a built-in number must be below the layer's
    // count and not of the Nothing kind.
    if (number < 0 || number > 0x7FFFFFFF) return before;
    const int part = static_cast<int>(number);
    if (compose::IsOwnPartNumber(part)) return compose::HasOwnPart(layer, compose::OwnPartFingerprint(part)) ? part : before;
    if (part >= compose::PartCount(layer)) return before;
    return compose::LookUpPart(layer, part).kind == compose::PartKind::Nothing ? before : part;
}

}  // namespace

void ShowCurrent(forms::Form& form, const EmoticonState& state) {
    const std::optional<compose::Recipe> current = state.Current();
    // The caption and parts windows update even without a current emoticon; the tooltip and the
    // zoom window need a recipe.
    ShowCaptionEmoticon(state);
    ShowPartsInTool(state);
    if (!current) return;
    ShowPreviewToolTip(form, *current);
    if (zoom::IsZoomWindow(state.zoomWindow)) zoom::ShowRecipe(state.zoomWindow, *current, state.captionStyle);
}

ShownParts AfterPreview(const ShownParts& before, long long eyes, long long gesture, long long face) {
    ShownParts after;
    after.eyes = ShownAfter(compose::Layer::Eyes, before.eyes, eyes);
    after.gesture = ShownAfter(compose::Layer::Gesture, before.gesture, gesture);
    after.face = ShownAfter(compose::Layer::Face, before.face, face);
    return after;
}

std::optional<compose::Recipe> RecipeOf(const ShownParts& shown, int motion, const std::string& caption) {
    // Until every box has shown a part there is no current emoticon, and commands needing one are
    // refused.
    if (shown.eyes < 0 || shown.gesture < 0 || shown.face < 0) return std::nullopt;
    compose::Recipe recipe;
    recipe.eyes = shown.eyes;
    recipe.gesture = shown.gesture;
    recipe.face = shown.face;
    recipe.motion = motion;
    recipe.caption = caption;
    return recipe;
}

void AttachState(HWND mainWindow) {
    // A second call keeps the existing state rather than replacing it.
    if (mainWindow == nullptr || StateOf(mainWindow) != nullptr) return;
    // Freed by ReleaseState when the window is destroyed.
    forms::AttachToWindow(mainWindow, kStateProperty, std::make_unique<EmoticonState>());
}

EmoticonState* StateOf(HWND mainWindow) {
    return forms::AttachedTo<EmoticonState>(mainWindow, kStateProperty);
}

void ReleaseState(HWND mainWindow) {
    // Detaching hands over ownership, so the state is freed when this returns, after both joins;
    // window destruction waits for a running encode or folder scan.
    const std::unique_ptr<EmoticonState> state = forms::DetachFromWindow<EmoticonState>(mainWindow, kStateProperty);
    if (state == nullptr) return;
    // A thread still at work must end before its state goes.
    if (state->formsMaker.joinable()) state->formsMaker.join();
    if (state->oldCopiesRemover.joinable()) state->oldCopiesRemover.join();
}

HWND MainWindowOf(HWND window) {
    // The caption window is left out: its keys are its own (Ctrl+C copies the typed words).
    HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
    // The zoom window is a top-level window owned by the main window, so its owner is taken. Any
    // window without state gives nullptr.
    if (root != nullptr && zoom::IsZoomWindow(root)) root = GetWindow(root, GW_OWNER);
    return StateOf(root) != nullptr ? root : nullptr;
}

void NotePreview(forms::Form& form) {
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    state->shown = AfterPreview(state->shown, ListedPart(form, compose::Layer::Eyes),
                                ListedPart(form, compose::Layer::Gesture), ListedPart(form, compose::Layer::Face));
    ShowCurrent(form, *state);
}

void ChooseMotion(forms::Form& form, int motion) {
    EmoticonState* state = StateOf(form.Window());
    // Choosing the motion already set returns without refreshing anything.
    if (state == nullptr || motion < 0 || motion >= compose::kMotionCount || motion == state->motion) return;
    state->motion = motion;
    ShowCurrent(form, *state);
}

void KeepCaption(forms::Form& form, const std::string& caption, compose::CaptionStyle style) {
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    state->caption = caption;
    state->captionStyle = style;
    ShowCurrent(form, *state);
}

}  // namespace mainwindow
