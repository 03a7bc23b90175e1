#include "mainwindow/export_picture.h"

#include <commdlg.h>

#include <vector>

#include "compose/composition.h"
#include "compose/picture_files.h"
#include "compose/whole_file_write.h"
#include "core/late_function.h"
#include "mainwindow/notices.h"

namespace mainwindow {
namespace {

// The filters in the order of their 1-based dialog index.
constexpr char kFilters[] = "PNG 图片 (*.png)\0*.png\0GIF 图片 (*.gif)\0*.gif\0BMP 图片 (*.bmp)\0*.bmp\0";
const compose::ImageFormat kFilterFormats[] = {compose::ImageFormat::Png, compose::ImageFormat::Gif,
                                               compose::ImageFormat::Bmp};

// The chosen path, or nothing when the user cancelled.
std::optional<std::string> AskForPath(HWND owner, EmoticonState& state, const compose::Recipe& recipe) {
    std::vector<char> file(MAX_PATH * 4, '\0');
    const std::string initialName = compose::RecipeCode(recipe) + compose::ExtensionOf(compose::ImageFormat::Png);
    initialName.copy(file.data(), file.size() - 1);

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilters;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = state.exportFolder.empty() ? nullptr : state.exportFolder.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
    // Loaded at first use, as the save command's dialog is: linked, comdlg32 would load at start.
    static const auto getSaveFileName = vorlin::LateFunction<decltype(&GetSaveFileNameA)>("comdlg32.dll", "GetSaveFileNameA");
    if (getSaveFileName == nullptr || !getSaveFileName(&dialog)) return std::nullopt;

    const std::string chosen(file.data());
    if (dialog.nFileOffset > 0 && dialog.nFileOffset <= chosen.size()) {
        state.exportFolder = chosen.substr(0, dialog.nFileOffset);
    }
    return PathWithExtension(chosen, dialog.nFileExtension, dialog.nFilterIndex);
}

}  // namespace

std::string PathWithExtension(const std::string& path, unsigned extensionOffset, unsigned filterIndex) {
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

void ExportPicture(forms::Form& form, EmoticonState& state, const compose::Recipe& recipe) {
    const int size = state.outputSize;
    const std::optional<std::string> path = AskForPath(form.Window(), state, recipe);
    if (!path) return;
    const compose::Picture picture = compose::ComposeRecipe(recipe, size);
    if (picture.empty()) {
        TellUser(std::string(kNotSavedPrefix) + "无法合成图片", true);
        return;
    }
    const vorlin::Bytes file = compose::EncodePicture(picture, compose::FormatForPath(*path));
    const compose::WriteOutcome outcome = compose::WriteWholeFile(*path, file);
    if (!outcome.written) TellUser(kNotSavedPrefix + outcome.reason, true);
}

}  // namespace mainwindow
