/*
 * Links the main window's emoticon state to the caption window and readies a recipe to leave the
 * program with. OpenCaptionTool hands the window a snapshot of the state and a callback that keeps
 * its decision. ShowCaptionEmoticon refreshes that snapshot while the window is open.
 * PrepareToLeave drops the caption at output sizes below kMinCaptionSize and refuses captions
 * whose letters have a problem. TellCaptionLeftOff then tells the user, once per caption and size,
 * what was dropped.
 */
#include "mainwindow/caption_commands.h"

#include "captionwindow/caption_checks.h"
#include "captionwindow/caption_window.h"
#include "compose/captions/glyph_source.h"
#include "mainwindow/notices.h"

namespace mainwindow {
namespace {

// The caption window sees the state's current recipe, output size and outline, not the state
// itself.
captionwindow::ShownEmoticon ShownIn(const EmoticonState& state) {
    captionwindow::ShownEmoticon shown;
    shown.recipe = state.Current();
    shown.outputSize = state.outputSize;
    shown.outline = state.outline;
    return shown;
}

// The caption window's decision ("确定", "清除").
void KeepFromCaptionWindow(HWND mainWindow, const std::string& caption, compose::CaptionStyle style) {
    if (forms::Form* form = forms::Form::FromWindow(mainWindow)) KeepCaption(*form, caption, style);
}

}  // namespace

void OpenCaptionTool(forms::Form& form, EmoticonState& state) {
    captionwindow::CaptionWindowSetup setup;
    setup.mainWindow = form.Window();
    setup.keep = KeepFromCaptionWindow;
    setup.caption = state.caption;
    setup.style = state.captionStyle;
    setup.emoticon = ShownIn(state);
    // The previous handle goes in and whatever handle comes back replaces it in the state.
    state.captionWindow = captionwindow::OpenCaptionWindow(state.captionWindow, setup);
}

void ShowCaptionEmoticon(const EmoticonState& state) {
    // Only sent while the stored handle is still a caption window.
    if (captionwindow::IsCaptionWindow(state.captionWindow)) captionwindow::ShowEmoticon(state.captionWindow, ShownIn(state));
}

compose::Recipe AsItLeaves(const compose::Recipe& recipe, int outputSize) {
    compose::Recipe leaving = recipe;
    // Below kMinCaptionSize the caption cannot go along. A recipe leaving at such a size has an
    // empty caption, while CaptionLeftOff hands back the caption it lost.
    if (outputSize < compose::kMinCaptionSize) leaving.caption.clear();
    return leaving;
}

std::string CaptionLeftOff(const compose::Recipe& recipe, int outputSize) {
    return outputSize < compose::kMinCaptionSize ? recipe.caption : std::string();
}

std::optional<Leaving> PrepareToLeave(const EmoticonState& state, const compose::Recipe& current, const char* road) {
    Leaving leaving;
    leaving.recipe = AsItLeaves(current, state.outputSize);
    const std::string& caption = leaving.recipe.caption;
    // Only a non-empty caption is checked. On a problem the user is told, with road named in the
    // sentence, and nullopt means nothing leaves.
    const std::string problem = caption.empty() ? std::string() : compose::CaptionLettersProblem(caption);
    if (!problem.empty()) {
        TellUser(std::string("无法") + road + "带配文的表情：" + problem, true);
        return std::nullopt;
    }
    leaving.look = state.ChosenLook();
    // Taken from current, not leaving.recipe, because AsItLeaves has already cleared the caption
    // there.
    leaving.captionLeftOff = CaptionLeftOff(current, state.outputSize);
    return leaving;
}

void TellCaptionLeftOff(forms::Form& form, const std::string& caption, int outputSize, const char* road) {
    EmoticonState* state = StateOf(form.Window());
    if (caption.empty() || state == nullptr) return;
    // Once is enough: every later copy at this size would say the same.
    const std::string told = caption + "\n" + std::to_string(outputSize);
    if (state->captionLeftOffTold == told) return;
    state->captionLeftOffTold = told;
    TellUser(captionwindow::CaptionLeftOffText(outputSize, road), false);
}

}  // namespace mainwindow
