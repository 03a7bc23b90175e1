/*
 * Holds the file dialog component's settings and shows the common open or save dialog from them.
 * Create copies the description's settings, or the defaults, with null texts turned into empty
 * strings. SetNumber and SetText then change that copy. Open builds an OPENFILENAMEA from it and
 * leaves empty texts unset. A confirmed choice replaces the file name setting, so the next Open
 * starts from it.
 */
#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "forms/control_kinds.h"
#include "core/file_dialogs.h"
#include "forms/settings.h"

namespace forms {
namespace {

// Room for a long path chosen in the dialog.
constexpr DWORD kPathBufferSize = 32768;

bool IsTrailingSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

}  // namespace

std::string DialogFilterPairs(const std::string& filter) {
    std::string text = filter;
    while (!text.empty() && IsTrailingSpace(text.back())) text.pop_back();
    // "Text|*.txt" becomes "Text|*.txt||", which the loop below turns into "Text\0*.txt\0\0".
    if (text.size() < 2 || text.compare(text.size() - 2, 2, "||") != 0) text += "||";
    // Walk character by character: a GBK trail byte may have the value of '|'.
    std::string pairs;
    const char* position = text.c_str();
    while (*position != '\0') {
        // Steps by whole characters of the ANSI code page; a step of zero length ends the walk
        // instead of looping forever.
        const char* next = CharNextExA(CP_ACP, position, 0);
        if (next == position) break;
        // Only a single-byte '|' is a separator, and each one becomes a NUL.
        if (next - position == 1 && *position == '|') {
            pairs.push_back('\0');
        } else {
            pairs.append(position, static_cast<std::size_t>(next - position));
        }
        position = next;
    }
    return pairs;
}

void FileDialog::Create(HWND, int) {
    const FileDialogDesc defaults;
    // Without a description the defaults hold: a save dialog with no optional flags.
    settings_ = Desc().extras.fileDialog ? *Desc().extras.fileDialog : defaults;
    title_ = settings_.title ? settings_.title : "";
    fileName_ = settings_.fileName ? settings_.fileName : "";
    filter_ = settings_.filter ? settings_.filter : "";
    initialDir_ = settings_.initialDir ? settings_.initialDir : "";
    defaultExt_ = settings_.defaultExt ? settings_.defaultExt : "";
}

void FileDialog::SetNumber(int setting, long long value) {
    switch (setting) {
    case setting::DialogType: settings_.type = static_cast<int>(value); break;
    case setting::InitialFilter: settings_.initialFilter = static_cast<int>(value); break;
    // Settings 15 to 19 take any nonzero value as on.
    case 15: settings_.promptCreate = value != 0; break;
    case 16: settings_.fileMustExist = value != 0; break;
    case 17: settings_.promptOverwrite = value != 0; break;
    case 18: settings_.pathMustExist = value != 0; break;
    case 19: settings_.noChangeDir = value != 0; break;
    default: break;
    }
}

long long FileDialog::GetNumber(int setting) const {
    switch (setting) {
    case setting::DialogType: return settings_.type;
    case setting::InitialFilter: return settings_.initialFilter;
    case 15: return settings_.promptCreate;
    case 16: return settings_.fileMustExist;
    case 17: return settings_.promptOverwrite;
    case 18: return settings_.pathMustExist;
    case 19: return settings_.noChangeDir;
    // Numbers this kind does not hold, the common ones included, read as 0 here, and SetNumber
    // ignores them.
    default: return 0;
    }
}

void FileDialog::SetText(int setting, const std::string& text) {
    switch (setting) {
    case setting::DialogTitle: title_ = text; break;
    case setting::FileName: fileName_ = text; break;
    case setting::Filter: filter_ = text; break;
    case setting::InitialDir: initialDir_ = text; break;
    case setting::DefaultExt: defaultExt_ = text; break;
    default: Control::SetText(setting, text); break;
    }
}

std::string FileDialog::GetText(int setting) const {
    switch (setting) {
    case setting::DialogTitle: return title_;
    case setting::FileName: return fileName_;
    case setting::Filter: return filter_;
    case setting::InitialDir: return initialDir_;
    case setting::DefaultExt: return defaultExt_;
    default: return Control::GetText(setting);
    }
}

bool FileDialog::Open(HWND owner) {
    std::vector<char> path(kPathBufferSize, '\0');
    // The preset name is cut short enough to leave at least one NUL at the end of the zeroed
    // buffer, so the copy needs no terminator of its own.
    fileName_.copy(path.data(), path.size() - 1);
    const std::string filterPairs = filter_.empty() ? std::string() : DialogFilterPairs(filter_);

    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;  // owned: the window takes no input while the dialog is open
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = static_cast<DWORD>(path.size());
    dialog.Flags = OFN_HIDEREADONLY;
    if (settings_.promptCreate) dialog.Flags |= OFN_CREATEPROMPT;
    if (settings_.fileMustExist) dialog.Flags |= OFN_FILEMUSTEXIST;
    if (settings_.promptOverwrite) dialog.Flags |= OFN_OVERWRITEPROMPT;
    if (settings_.pathMustExist) dialog.Flags |= OFN_PATHMUSTEXIST;
    if (settings_.noChangeDir) dialog.Flags |= OFN_NOCHANGEDIR;
    if (!title_.empty()) dialog.lpstrTitle = title_.c_str();
    if (!initialDir_.empty()) dialog.lpstrInitialDir = initialDir_.c_str();
    if (!defaultExt_.empty()) dialog.lpstrDefExt = defaultExt_.c_str();
    if (!filterPairs.empty()) {
        dialog.lpstrFilter = filterPairs.c_str();
        // The dialog counts filters from 1 and the setting from 0, and a negative setting means
        // the first: 2 becomes 3, -4 becomes 1.
        dialog.nFilterIndex = static_cast<DWORD>((settings_.initialFilter < 0 ? 0 : settings_.initialFilter) + 1);
    }

    // Type 0 opens a file; any other value saves.
    const bool chosen = settings_.type == 0 ? vorlin::ShowOpenFileDialog(dialog) : vorlin::ShowSaveFileDialog(dialog);
    // On cancel or failure the file name keeps its earlier value.
    if (!chosen) return false;
    fileName_ = path.data();
    return true;
}

}  // namespace forms
