/*
 * Drives the program under test from outside, the way a user would. AlbumSession pairs a private
 * application-data folder with a running SharingSession. It finds the album window afresh on every
 * call, by process and class, so a closed window simply reads as nullptr. Reads of the list,
 * selection, status and progress bar are messages bounded in time. Input is either real
 * keystrokes, sent after the window is brought to the front, or posted clicks.
 * ChooseFolderInChooser works across the process boundary: it writes the folder path into the
 * program's memory and drives the system folder dialog there.
 */
#include "tests/albumwindow/album_session.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>

#include "albumwindow/album_window.h"
#include "tests/support/files.h"
#include "tests/support/user_input.h"
#include "tests/support/window_finding.h"
#include "tests/support/window_test_support.h"

namespace albumwindow_test {
namespace {

using testing_support::PumpUntil;

constexpr DWORD kWindowTimeoutMs = 5000;
// The pixel height of one list line, used to turn an entry index into a click point: entry 2 is
// clicked at y = 2 * 54 + 27 = 135.
constexpr int kEntryHeight = 54;
// How many times the folder selection message is sent before the chooser is given up on.
constexpr int kSelectionAttempts = 5;
constexpr DWORD kSelectionWaitMs = 2000;  // the list's line: a 48 px picture and its margins

// Code page 936 is the Simplified Chinese ANSI code page that the tests' narrow strings are
// written in. Because the input length is -1, the count includes the terminating null. The wide
// string therefore ends in that null, and the bytes copied to the other process include it. If the
// first conversion fails, the result is a single null character.
std::wstring Wide(const std::string& text) {
    const int length = MultiByteToWideChar(936, 0, text.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 1), L'\0');
    MultiByteToWideChar(936, 0, text.c_str(), -1, &wide[0], length);
    return wide;
}

// The chooser's tree lies in its dialog; other dialogs of the program have none.
HWND FindChooser(DWORD processId) {
    // The tree is looked for directly under the dialog and one level further down, in each of its
    // child windows. Dialogs with no tree at either depth are skipped.
    for (HWND dialog : testing_support::VisibleDialogs(processId)) {
        if (FindWindowExA(dialog, nullptr, "SysTreeView32", nullptr) != nullptr) return dialog;
        for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            if (FindWindowExA(child, nullptr, "SysTreeView32", nullptr) != nullptr) return dialog;
        }
    }
    return nullptr;
}

}  // namespace

// The members are made in order: the folder and its album file are in place before the program starts.
AlbumSession::AlbumSession(const std::string& name, const std::string* albumText)
    : appData_(name, albumText), session_() {}

HWND AlbumSession::OpenWithKeys() {
    // Ctrl+L goes to the main window through the session, and the album window is then polled for
    // until it appears or five seconds pass.
    session_.Keys({VK_CONTROL, 'L'});
    HWND window = nullptr;
    PumpUntil([&] { return (window = Window()) != nullptr; }, kWindowTimeoutMs);
    return window;
}

HWND AlbumSession::Window() const {
    // The window is looked up by process and class on every call, so no handle is kept that could
    // outlive the window.
    return testing_support::TopWindow(session_.Program().Id(), albumwindow::kAlbumClass);
}

HWND AlbumSession::Control(int id) const {
    HWND window = Window();
    return window ? GetDlgItem(window, id) : nullptr;
}

std::vector<std::string> AlbumSession::ListCodes() const {
    std::vector<std::string> codes;
    HWND list = Control(albumwindow::kEntryList);
    // Each LB_GETTEXT below is bounded to two seconds. The first one that times out ends the loop,
    // and the codes read up to that point are returned.
    const LRESULT count = testing_support::SendBounded(list, LB_GETCOUNT);
    for (LRESULT index = 0; index < count; ++index) {
        wchar_t text[64] = {};
        DWORD_PTR result = 0;
        if (SendMessageTimeoutW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text),
                                SMTO_ABORTIFHUNG, 2000, &result) == 0) {
            break;
        }
        codes.push_back(testing_support::NarrowText(text));
    }
    return codes;
}

int AlbumSession::SelectedIndex() const {
    return static_cast<int>(testing_support::SendBounded(Control(albumwindow::kEntryList), LB_GETCURSEL));
}

std::string AlbumSession::Status() const {
    return testing_support::WindowTextOf(Control(albumwindow::kStatusLine));
}

int AlbumSession::ProgressPosition() const {
    return static_cast<int>(testing_support::SendBounded(Control(albumwindow::kExportProgress), PBM_GETPOS));
}

int AlbumSession::ProgressEnd() const {
    // With FALSE as the wParam, PBM_GETRANGE returns the bar's upper limit.
    return static_cast<int>(testing_support::SendBounded(Control(albumwindow::kExportProgress), PBM_GETRANGE, FALSE));
}

void AlbumSession::Keys(const std::vector<WORD>& chord) const {
    // Brought to the front first so that the synthesised keys reach the album window and not
    // whichever window currently has focus.
    testing_support::BringToFront(Window());
    testing_support::PressKeys(chord);
}

void AlbumSession::Click(int buttonId) const {
    // Posted rather than sent, so this thread is not blocked when the click opens a modal dialog
    // in the program.
    PostMessageA(Control(buttonId), BM_CLICK, 0, 0);
}

void AlbumSession::DoubleClickEntry(int index) const {
    HWND list = Control(albumwindow::kEntryList);
    testing_support::BringToFront(Window());
    // The point is at x 80 and in the middle of the entry's line, counted from the top of the
    // list's client area. It is only right while the first entry is the top visible line.
    POINT point = {80, index * kEntryHeight + kEntryHeight / 2};
    ClientToScreen(list, &point);
    testing_support::DoubleClickAt(point);
}

void AlbumSession::ChoosePreset(int index) const {
    HWND chooser = Control(albumwindow::kPresetChooser);
    // CB_SETCURSEL raises no CBN_SELCHANGE notification. The notification the window would get
    // from a user's choice is therefore posted to it by hand.
    testing_support::SendBounded(chooser, CB_SETCURSEL, static_cast<WPARAM>(index));
    PostMessageA(Window(), WM_COMMAND, MAKEWPARAM(albumwindow::kPresetChooser, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(chooser));
}

HWND AlbumSession::WaitForBox(const std::string& words, DWORD timeoutMs) const {
    HWND found = nullptr;
    PumpUntil(
        [&] {
            // The text is matched as a substring, and the first visible box that contains it is
            // returned.
            for (const testing_support::SeenBox& box : session_.Program().VisibleBoxes()) {
                if (box.text.find(words) != std::string::npos) {
                    found = box.window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

bool AlbumSession::WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) const {
    return PumpUntil(condition, timeoutMs);
}

bool ChooseFolderInChooser(const testing_support::RunningProgram& program, const std::string& folder) {
    HWND chooser = nullptr;
    PumpUntil([&] { return (chooser = FindChooser(program.Id())) != nullptr; }, kWindowTimeoutMs);
    if (chooser == nullptr) return false;
    // The chooser fills its tree after it shows; a selection asked for before then is lost.
    HWND tree = FindWindowExA(chooser, nullptr, "SysTreeView32", nullptr);
    // The tree may sit one level below the dialog's own children, as FindChooser allows for.
    for (HWND child = GetWindow(chooser, GW_CHILD); tree == nullptr && child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        tree = FindWindowExA(child, nullptr, "SysTreeView32", nullptr);
    }
    PumpUntil([&] { return testing_support::SendBounded(tree, TVM_GETCOUNT) > 0; }, kWindowTimeoutMs);
    // The tree's selected item before the request. A change in it is the only sign that the
    // chooser has taken the new folder.
    const LRESULT before = testing_support::SendBounded(tree, TVM_GETNEXTITEM, TVGN_CARET);
    // The selection message takes a path in the chooser's own memory, as its owner would pass it.
    const std::wstring path = Wide(folder);
    const SIZE_T bytes = path.size() * sizeof(wchar_t);
    // VM_OPERATION and VM_WRITE are just what VirtualAllocEx and WriteProcessMemory need.
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, program.Id());
    if (process == nullptr) return false;
    void* remote = VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    bool selected = false;
    if (remote != nullptr && WriteProcessMemory(process, remote, path.c_str(), bytes, nullptr)) {
        // The first chooser of a run looks through the drives meanwhile and may miss a request;
        // the tree shows the folder as its selection once the chooser has taken it.
        for (int attempt = 0; attempt < kSelectionAttempts && !selected; ++attempt) {
            DWORD_PTR result = 0;
            // A wParam of TRUE tells the chooser that the lParam is a path string rather than an
            // item list.
            SendMessageTimeoutW(chooser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(remote), SMTO_ABORTIFHUNG,
                                kWindowTimeoutMs, &result);
            selected = PumpUntil([&] { return testing_support::SendBounded(tree, TVM_GETNEXTITEM, TVGN_CARET) != before; },
                                 kSelectionWaitMs);
        }
    }
    if (selected) {
        // Once the folder is selected, OK is pressed. The result becomes true only if the chooser
        // then closes or hides within the timeout.
        HWND ok = testing_support::DescendantWithId(chooser, IDOK, "Button");
        PostMessageA(ok, BM_CLICK, 0, 0);
        selected = PumpUntil([&] { return !IsWindow(chooser) || !IsWindowVisible(chooser); }, kWindowTimeoutMs);
    }
    // The remote buffer and the process handle are released on every path that reaches this point,
    // whether or not the folder was selected.
    if (remote != nullptr) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    return selected;
}

// For example, {"A", "B"} gives "A\r\nB\r\n": each code ends with CRLF, and an empty vector gives
// an empty text.
std::string AlbumText(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) text += code + "\r\n";
    return text;
}

std::vector<std::string> CodesOf(const std::vector<compose::Recipe>& recipes) {
    std::vector<std::string> codes;
    for (const compose::Recipe& recipe : recipes) codes.push_back(compose::RecipeCode(recipe));
    return codes;
}

}  // namespace albumwindow_test
