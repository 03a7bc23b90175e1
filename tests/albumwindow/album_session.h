// The program started with an application-data folder of the test's own (so that the user's album
// is never touched), and what a user sees of its album: the album file, the album window, its
// list, status line and progress, its questions and notices, the system's folder chooser.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "compose/emoticon/recipe.h"
#include "tests/support/files.h"
#include "tests/window_e2e/sharing_session.h"

namespace albumwindow_test {

// APPDATA of this process (and so of the program it starts) pointed at a folder of the test's own
// while it lives, optionally holding an album file written beforehand.
class PrivateAppData {
public:
    // `albumText`, when given, is written as the album file at once.
    PrivateAppData(const std::string& name, const std::string* albumText);
    ~PrivateAppData();
    PrivateAppData(const PrivateAppData&) = delete;
    PrivateAppData& operator=(const PrivateAppData&) = delete;

    std::string AlbumFile() const;  // "…\Vorlin表情合成机\album.txt"
    void WriteAlbumFile(const std::string& text) const;
    // Puts a file where the album's folder belongs, so that the album cannot be written.
    void BlockAlbumFolder() const;
    bool AlbumFileExists() const;
    std::string AlbumFileText() const;  // empty when there is none
    // The entries of the album file (codes with their captions), one a line, blank lines left out;
    // a file in UTF-8 after its byte-order mark is read in the code page.
    std::vector<std::string> AlbumFileCodes() const;

private:
    testing_support::ScratchFolder folder_;
    std::string oldValue_;
    bool hadOldValue_ = false;
};

class AlbumSession {
public:
    // Writes the album file first when `albumText` is given, then starts the program.
    explicit AlbumSession(const std::string& name, const std::string* albumText = nullptr);

    bool Ready() const { return session_.Ready(); }
    const std::string& Problem() const { return session_.Problem(); }
    window_e2e::SharingSession& Session() { return session_; }
    testing_support::RunningProgram& Program() { return session_.Program(); }
    const PrivateAppData& AppData() const { return appData_; }

    // Opens the album window with Ctrl+L in the main window and waits for it.
    HWND OpenWithKeys();
    HWND Window() const;  // the visible album window, or nullptr
    HWND Control(int id) const;

    std::vector<std::string> ListCodes() const;  // what the list shows, in order
    int SelectedIndex() const;
    std::string Status() const;
    int ProgressPosition() const;
    int ProgressEnd() const;  // the bar's upper limit

    // Presses keys in the album window, which comes to the front first.
    void Keys(const std::vector<WORD>& chord) const;
    void Click(int buttonId) const;  // posted, as a user's click (it may open a dialog)
    void DoubleClickEntry(int index) const;
    void ChoosePreset(int index) const;

    // The program's message box whose text contains `words`, waited for; nullptr when none came.
    HWND WaitForBox(const std::string& words, DWORD timeoutMs) const;
    // Waits until the condition on the program holds, pumping this thread's messages.
    bool WaitFor(const std::function<bool()>& condition, DWORD timeoutMs) const;

private:
    PrivateAppData appData_;
    mutable window_e2e::SharingSession session_;  // its Program() is not const
};

// Drives the system folder chooser the program opened: selects the folder in its tree as the
// chooser's own selection message does and presses its OK button. False when no chooser came.
bool ChooseFolderInChooser(const testing_support::RunningProgram& program, const std::string& folder);

// The album text of codes, one a line with CRLF.
std::string AlbumText(const std::vector<std::string>& codes);
std::vector<std::string> CodesOf(const std::vector<compose::Recipe>& recipes);

}  // namespace albumwindow_test
