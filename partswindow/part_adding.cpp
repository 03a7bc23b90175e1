/*
 * Adds the user's picture files as own parts of the group the parts window is showing.
 * AddChosenPictures runs the open dialog and splits its multi-selection buffer with ChosenPaths,
 * while AddDroppedPictures takes the paths the drop target stored in the window state. Both end in
 * AddPictures, which passes each file to the own-parts store, lists the window anew once, moves
 * the cursor and shows every file's outcome in one box. The window state is looked up again after
 * the dialog, because the window may be gone by then.
 */
#include "partswindow/part_adding.h"

#include <commdlg.h>

#include "compose/parts/own_parts.h"
#include "core/file_dialogs.h"
#include "ownparts/own_part_store.h"
#include "partswindow/part_editing.h"
#include "partswindow/parts_window_state.h"

namespace partswindow {
namespace {

// Room for a few hundred names chosen at once.
constexpr std::size_t kChosenNamesSize = 64 * 1024;

// A folder that already ends in a separator gets the name as is: "C:\" and "a.png" give "C:\a.png"
// rather than a doubled backslash.
std::string Joined(const std::string& folder, const std::string& name) {
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) return folder + name;
    return folder + "\\" + name;
}

}  // namespace

// Reads zero-ended strings until it meets an empty one or the buffer's end.
// "D:\pics\0a.png\0b.gif\0\0" gives "D:\pics\a.png" and "D:\pics\b.gif"; a lone full path comes
// back unchanged, and an empty buffer gives no path.
std::vector<std::string> ChosenPaths(const char* buffer, std::size_t size) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < size && buffer[at] != '\0') {
        std::size_t end = at;
        while (end < size && buffer[end] != '\0') ++end;
        names.emplace_back(buffer + at, end - at);
        at = end + 1;
    }
    // One string is a single full path, and none means nothing was chosen: neither has a folder to
    // join.
    if (names.size() <= 1) return names;
    std::vector<std::string> paths;
    for (std::size_t index = 1; index < names.size(); ++index) paths.push_back(Joined(names[0], names[index]));
    return paths;
}

void AddChosenPictures(HWND partsWindow) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    if (state == nullptr || state->folder.empty()) return;
    // Zero-filled, so the dialog starts with no file name and the strings it writes are followed
    // by zeros.
    std::vector<char> chosen(kChosenNamesSize, '\0');
    OPENFILENAMEA open = {};
    open.lStructSize = sizeof(open);
    open.hwndOwner = partsWindow;
    open.lpstrFilter = "图片 (*.png;*.jpg;*.jpeg;*.gif;*.bmp)\0*.png;*.jpg;*.jpeg;*.gif;*.bmp\0所有文件 (*.*)\0*.*\0";
    open.lpstrFile = chosen.data();
    open.nMaxFile = static_cast<DWORD>(chosen.size());
    open.lpstrTitle = "添加图片";
    open.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                 OFN_NOCHANGEDIR;
    // A false answer returns with nothing added.
    if (!vorlin::ShowOpenFileDialog(open)) return;
    // The dialog let messages through: the window may have gone.
    if (PartsWindowStateOf(partsWindow) == nullptr) return;
    // The whole buffer size is passed: ChosenPaths stops at the first empty string.
    AddPictures(partsWindow, ChosenPaths(chosen.data(), chosen.size()));
}

void AddDroppedPictures(HWND partsWindow) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    if (state == nullptr) return;
    // Moved out and then cleared, so the state's list is empty for the next drop even though a
    // moved-from vector's contents are unspecified.
    const std::vector<std::string> files = std::move(state->droppedFiles);
    state->droppedFiles.clear();
    // The dropped files are taken out of the state before this check, so a refused drop is not
    // kept for a later add.
    if (state->folder.empty()) {
        Tell(partsWindow, "没有应用程序数据文件夹，无法保存自制部件", MB_ICONERROR);
        return;
    }
    AddPictures(partsWindow, files);
}

void AddPictures(HWND partsWindow, const std::vector<std::string>& files) {
    PartsWindowState* state = PartsWindowStateOf(partsWindow);
    if (state == nullptr || files.empty()) return;
    ownparts::AddRequest request;
    request.layer = ShownGroup(*state).layer;
    // The box is read once, and its setting holds for every file in this batch.
    request.keepBackground = IsDlgButtonChecked(partsWindow, kKeepBackgroundBox) == BST_CHECKED;
    std::string told;
    bool failed = false;
    int added = 0;
    int lastPart = -1;
    for (const std::string& file : files) {
        request.file = file;
        const ownparts::AddResult result = ownparts::AddOwnPart(state->folder, request);
        switch (result.outcome) {
        // An added part also becomes the cursor's target, like one found already there.
        case ownparts::AddOutcome::Added: ++added; [[fallthrough]];
        // Refusals and write failures leave lastPart alone, so the cursor goes to the last file
        // that did become a part.
        case ownparts::AddOutcome::AlreadyThere: lastPart = compose::OwnPartNumber(result.fingerprint); break;
        case ownparts::AddOutcome::Refused:
        case ownparts::AddOutcome::NotWritten: failed = true; break;
        }
        // One line per file, in the order given.
        told += (told.empty() ? "" : "\r\n") + result.message;
    }
    // Parts found already there change nothing, so only a real addition lists the parts anew.
    if (added > 0) TellPartsChanged(partsWindow);
    if (lastPart >= 0) MoveCursorToPart(partsWindow, lastPart);
    // The warning icon shows if any one file failed, even when others were added.
    Tell(partsWindow, told, failed ? MB_ICONWARNING : MB_ICONINFORMATION);
}

}  // namespace partswindow
