/*
 * Exports the current emoticon in four steps. PrepareToLeave settles the recipe and look.
 * AskForPath runs the save dialog with a suggested name, filter and folder. EncodeEmoticon builds
 * the bytes, and WriteWholeFile writes them. PathWithExtension completes a name typed without an
 * extension from the chosen filter. kFilters and kFilterFormats must stay in the same order,
 * because the dialog's 1-based filter index picks from kFilterFormats by position. The folder of
 * the last export lives in EmoticonState and is replaced after each accepted dialog.
 */
#include "mainwindow/export_picture.h"

#include <commdlg.h>

#include <vector>

#include "compose/emoticon/emoticon_file.h"
#include "compose/codecs/picture_files.h"
#include "core/whole_file_write.h"
#include "core/file_dialogs.h"
#include "mainwindow/caption_commands.h"
#include "mainwindow/notices.h"

namespace mainwindow {
namespace {

// The filters in the order of their 1-based dialog index.
constexpr char kFilters[] = "PNG 图片 (*.png)\0*.png\0GIF 图片 (*.gif)\0*.gif\0BMP 图片 (*.bmp)\0*.bmp\0";
// Entry i here pairs with filter i+1 in kFilters, so filter index 2 is GIF.
const compose::ImageFormat kFilterFormats[] = {compose::ImageFormat::Png, compose::ImageFormat::Gif,
                                               compose::ImageFormat::Bmp};

// Gives the 1-based filter index of the format, so Gif gives 2. A format missing from the table
// falls back to 1, which is PNG.
DWORD FilterIndexOf(compose::ImageFormat format) {
    const std::size_t count = sizeof(kFilterFormats) / sizeof(kFilterFormats[0]);
    for (std::size_t at = 0; at < count; ++at) {
        if (kFilterFormats[at] == format) return static_cast<DWORD>(at + 1);
    }
    return 1;
}

// The chosen path, or nothing when the user cancelled.
std::optional<std::string> AskForPath(HWND owner, EmoticonState& state, const compose::Recipe& recipe) {
    // The buffer is zero-filled, so the suggested name copied in below is always followed by a
    // terminator.
    std::vector<char> file(MAX_PATH * 4, '\0');
    // A moving emoticon is offered as the animated GIF the chat programs take.
    const compose::ImageFormat offered = recipe.motion != 0 ? compose::ImageFormat::Gif : compose::ImageFormat::Png;
    const std::string initialName = compose::RecipeFileStem(recipe) + compose::ExtensionOf(offered);
    // copy writes no terminator. At most size-1 chars are copied, so the last char stays '\0' and
    // an over-long name is cut short.
    initialName.copy(file.data(), file.size() - 1);

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilters;
    dialog.nFilterIndex = FilterIndexOf(offered);
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // A null folder leaves the first export's folder to the dialog.
    dialog.lpstrInitialDir = state.exportFolder.empty() ? nullptr : state.exportFolder.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    if (!vorlin::ShowSaveFileDialog(dialog)) return std::nullopt;

    const std::string chosen(file.data());
    // nFileOffset is where the name starts, so the remembered folder keeps its trailing separator
    // for the next dialog.
    if (dialog.nFileOffset > 0 && dialog.nFileOffset <= chosen.size()) {
        state.exportFolder = chosen.substr(0, dialog.nFileOffset);
    }
    return PathWithExtension(chosen, dialog.nFileExtension, dialog.nFilterIndex);
}

}  // namespace

std::string PathWithExtension(const std::string& path, unsigned extensionOffset, unsigned filterIndex) {
    // An offset of 0, or one at the string's end, means there is no extension. "a.png" has offset
    // 2 and is kept as it is. "a." has offset 2, which is its size, so with filter 3 it becomes
    // "a.bmp".
    const bool hasExtension = extensionOffset > 0 && extensionOffset < path.size();
    if (hasExtension) return path;
    const std::size_t count = sizeof(kFilterFormats) / sizeof(kFilterFormats[0]);
    const compose::ImageFormat format =
        filterIndex >= 1 && filterIndex <= count ? kFilterFormats[filterIndex - 1] : compose::ImageFormat::Png;
    std::string withExtension = path;
    // A name ending in a dot already has the dot.
    if (!withExtension.empty() && withExtension.back() == '.') withExtension.pop_back();
    return withExtension + compose::ExtensionOf(format);
}

void ExportPicture(forms::Form& form, EmoticonState& state, const compose::Recipe& current) {
    // When PrepareToLeave gives nothing, the export ends before any dialog opens. It also reports
    // whether the caption was left off.
    const std::optional<Leaving> leaving = PrepareToLeave(state, current, "导出");
    if (!leaving) return;
    const compose::Recipe& recipe = leaving->recipe;
    const compose::Look& look = leaving->look;
    const std::optional<std::string> path = AskForPath(form.Window(), state, recipe);
    if (!path) return;
    // The format is taken from the chosen path, not from the filter index.
    const vorlin::Bytes file = compose::EncodeEmoticon(recipe, look, compose::FormatForPath(*path));
    // Empty bytes mean composing failed, so nothing is written and any existing file is untouched.
    if (file.empty()) {
        TellUser(std::string(kNotSavedPrefix) + "无法合成图片", true);
        return;
    }
    const vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(*path, file);
    if (!outcome.written) {
        TellUser(kNotSavedPrefix + outcome.reason, true);
        return;
    }
    // The note about a left-off caption comes only after a successful write.
    TellCaptionLeftOff(form, leaving->captionLeftOff, look.size, "导出");
}

}  // namespace mainwindow
