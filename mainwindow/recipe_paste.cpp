/*
 * Turns a pasted recipe code, or a random pick, into a chosen emoticon on the form.
 * PasteRecipeText trims the text, parses it and refuses it on a bad code, caption letters that
 * cannot be written, or a missing own part, telling the user each time. Only a recipe that passes
 * all three reaches ChooseAndPreview. That function sets the three combo boxes, stores the motion
 * and caption in the window's state, and then raises the preview button's click.
 */
#include "mainwindow/recipe_paste.h"

#include "compose/captions/glyph_source.h"
#include "compose/parts/own_parts.h"
#include "compose/parts/part_catalogue.h"
#include "forms/services.h"
#include "forms/settings.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/notices.h"

namespace mainwindow {

void ChooseAndPreview(forms::Form& form, const compose::Recipe& recipe) {
    // A part's number is mapped through its layer's list, so each combo box selects the row where
    // that list shows the part.
    form.SetNumber("组合框1", forms::setting::Selection, compose::ListIndexOfPart(compose::Layer::Eyes, recipe.eyes));
    form.SetNumber("组合框2", forms::setting::Selection, compose::ListIndexOfPart(compose::Layer::Gesture, recipe.gesture));
    form.SetNumber("组合框3", forms::setting::Selection, compose::ListIndexOfPart(compose::Layer::Face, recipe.face));
    // Chosen before the preview, so that the preview brings tooltip and zoom window up to date once.
    if (EmoticonState* state = StateOf(form.Window())) {
        // Without a window state the lists still change, but the motion and caption keep their old
        // values.
        state->motion = recipe.motion;
        state->caption = recipe.caption;
    }
    // The click runs the ordinary preview path, which reads the selections and state set just
    // above.
    form.RaiseEvent("按钮1", forms::EventKind::Click);
}

void PasteRecipeText(forms::Form& form, const std::string& text) {
    const compose::RecipeParse parsed = compose::ParseRecipeCode(TrimmedText(text));
    if (!parsed.recipe) {
        // The parser's reason follows the shared prefix, so every refused code reads alike.
        TellUser(kBadCodePrefix + parsed.reason, false);
        return;
    }
    // Words the letters cannot write are refused here as when typed: never drawn as boxes.
    const std::string lettersProblem =
        parsed.recipe->caption.empty() ? std::string() : compose::CaptionLettersProblem(parsed.recipe->caption);
    if (!lettersProblem.empty()) {
        TellUser(kBadCodePrefix + lettersProblem, false);
        return;
    }
    // This check comes last, after the code and caption are known good, and RefusedForMissingPart
    // has already told the user.
    if (RefusedForMissingPart(*parsed.recipe)) return;
    ChooseAndPreview(form, *parsed.recipe);
}

bool RefusedForMissingPart(const compose::Recipe& recipe) {
    const std::string missing = compose::MissingPartReason(recipe);
    if (missing.empty()) return false;
    TellUser(missing, false);
    return true;
}

compose::Recipe RandomRecipe() {
    compose::Recipe recipe;
    // Only the three parts are drawn; motion and caption keep whatever a default-constructed
    // Recipe holds.
    recipe.eyes = forms::RandomBetween(0, compose::PartCount(compose::Layer::Eyes) - 1);
    recipe.gesture = forms::RandomBetween(0, compose::PartCount(compose::Layer::Gesture) - 1);
    recipe.face = forms::RandomBetween(0, compose::PartCount(compose::Layer::Face) - 1);
    return recipe;
}

std::string TrimmedText(const std::string& text) {
    const char* const blanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    // Text that is empty or all blanks trims to an empty string. For example, "  E07 \n" gives
    // first = 2 and last = 4, so substr(2, 3) returns "E07".
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace mainwindow
