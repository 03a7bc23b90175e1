/*
 * Wraps the system folder chooser. Only file-system folders can be picked, the given start folder
 * is preselected through a callback, and the returned item list is turned into a path and freed by
 * ItemList. Both shell32 functions are looked up once, at first use.
 */
#include "albumwindow/folder_chooser.h"

#include <shlobj.h>

#include "core/late_function.h"

namespace albumwindow {
namespace {

// Frees the item list the chooser returns.
class ItemList {
public:
    // Owns the list returned by SHBrowseForFolderA and frees it with CoTaskMemFree. Copying is
    // deleted so the list is freed exactly once.
    explicit ItemList(PIDLIST_ABSOLUTE items) : items_(items) {}
    ~ItemList() {
        if (items_ != nullptr) CoTaskMemFree(items_);
    }
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;
    PIDLIST_ABSOLUTE Get() const { return items_; }

private:
    PIDLIST_ABSOLUTE items_;
};

// The start argument is the browse lParam, a char pointer. TRUE tells BFFM_SETSELECTIONA that it
// is a path string, and 0 means no start was given.
int CALLBACK OnChooserEvent(HWND chooser, UINT event, LPARAM, LPARAM start) {
    if (event == BFFM_INITIALIZED && start != 0) SendMessageA(chooser, BFFM_SETSELECTIONA, TRUE, start);
    return 0;
}

}  // namespace

std::string ChooseFolder(HWND owner, const char* title, const std::string& start) {
    char displayName[MAX_PATH] = {};
    BROWSEINFOA browse = {};
    browse.hwndOwner = owner;
    browse.pszDisplayName = displayName;
    browse.lpszTitle = title;
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    browse.lpfn = OnChooserEvent;
    // The pointer into start stays valid for the whole modal dialog, because start outlives this
    // call.
    browse.lParam = start.empty() ? 0 : reinterpret_cast<LPARAM>(start.c_str());
    // shell32 is loaded at first use: linked, it would load (with all it loads) before the main
    // window shows.
    static const auto browseForFolder =
        vorlin::LateFunction<decltype(&SHBrowseForFolderA)>("shell32.dll", "SHBrowseForFolderA");
    static const auto pathFromItems =
        vorlin::LateFunction<decltype(&SHGetPathFromIDListA)>("shell32.dll", "SHGetPathFromIDListA");
    // If either function cannot be loaded, the result is the same as a cancel: an empty string.
    if (browseForFolder == nullptr || pathFromItems == nullptr) return std::string();
    ItemList chosen(browseForFolder(&browse));
    if (chosen.Get() == nullptr) return std::string();
    char path[MAX_PATH] = {};
    // The path buffer must hold MAX_PATH characters. An item with no file-system path makes the
    // call fail and yields an empty string.
    return pathFromItems(chosen.Get(), path) ? std::string(path) : std::string();
}

}  // namespace albumwindow
