// The program started with an application-data folder of the test's own (so that the user's album
// is never touched), and what a user sees of its album: the album file, the album window, its
// list, status line and progress, its questions and notices, the system's folder chooser.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "compose/emoticon/recipe.h"
#include "tests/support/private_app_data.h"
#include "tests/window_e2e/sharing_session.h"

namespace albumwindow_test {

using testing_support::PrivateAppData;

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
