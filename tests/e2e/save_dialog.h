// The program's save dialog, its overwrite question and the files it leaves, seen from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/running_program.h"

namespace e2e {

using testing_support::RunningProgram;
using testing_support::ScratchFolder;

struct SaveDialog {
    HWND window = nullptr;
    HWND nameBox = nullptr;  // the Edit inside the file-name ComboBoxEx32
    HWND saveButton = nullptr;
    HWND cancelButton = nullptr;
    bool Shown() const { return window != nullptr && IsWindow(window) && IsWindowVisible(window); }
};

// Clicks "另存为" and waits for the dialog; an empty result when none came.
SaveDialog OpenSaveDialog(const RunningProgram& program);
// Waits for a save dialog that something else opened (a command posted to the program).
SaveDialog WaitForSaveDialog(const RunningProgram& program);

std::string NameInBox(const SaveDialog& dialog);  // system code page
void TypeName(const SaveDialog& dialog, const std::string& name);
void Press(HWND button);

// The dialog's "file exists, replace?" question: a box that the dialog owns.
HWND WaitForOverwriteQuestion(const RunningProgram& program, const SaveDialog& dialog, DWORD timeoutMs);

// Types the name of a file that exists and presses save: the dialog's "replace?" question, or
// nullptr when none came within five seconds.
HWND AskToReplace(const RunningProgram& program, const SaveDialog& dialog, const std::string& name);

// Waits until the dialog has gone and the click that opened it has been handled to its end (or
// to a message box it shows).
bool WaitForSaveToEnd(const RunningProgram& program, const SaveDialog& dialog);

// Types the name, presses save and waits for the end: for names that do not exist yet.
bool SaveAs(const RunningProgram& program, const std::string& name);

}  // namespace e2e
