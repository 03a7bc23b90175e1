/*
 * Drives the save dialog the program opens from its save button. WaitForSaveDialog finds the
 * dialog among the process's visible dialogs by its file-name combo box, then resolves the name
 * edit and the Save and Cancel buttons inside it. TypeName, Press and the waits act on that
 * SaveDialog. On failure the callers get a default SaveDialog or a null window.
 */
#include "tests/e2e/save_dialog.h"

namespace e2e {
namespace {

using testing_support::DescendantWithId;
using testing_support::PumpUntil;
using testing_support::SendBounded;

constexpr int kFileNameComboId = 0x47c;
constexpr DWORD kDialogTimeoutMs = 10000;
constexpr DWORD kQuestionTimeoutMs = 5000;

HWND FindSaveDialog(DWORD processId) {
    for (HWND dialog : testing_support::VisibleDialogs(processId)) {
        // A dialog counts as the save dialog only when it contains a ComboBoxEx32 with the
        // file-name combo identifier.
        if (DescendantWithId(dialog, kFileNameComboId, "ComboBoxEx32") != nullptr) return dialog;
    }
    return nullptr;
}

}  // namespace

SaveDialog OpenSaveDialog(const RunningProgram& program) {
    program.Click(testing_support::kSaveButton);
    return WaitForSaveDialog(program);
}

SaveDialog WaitForSaveDialog(const RunningProgram& program) {
    SaveDialog dialog;
    if (!PumpUntil([&] { return (dialog.window = FindSaveDialog(program.Id())) != nullptr; }, kDialogTimeoutMs)) {
        return SaveDialog();
    }
    HWND nameCombo = DescendantWithId(dialog.window, kFileNameComboId, "ComboBoxEx32");
    // The edit sits two levels down, as the Edit inside the ComboBox inside the ComboBoxEx32; a
    // missing level yields null, and the dialog is then rejected.
    dialog.nameBox = FindWindowExA(FindWindowExA(nameCombo, nullptr, "ComboBox", nullptr), nullptr, "Edit", nullptr);
    // A toolbar in the dialog has identifier 1 as well.
    dialog.saveButton = DescendantWithId(dialog.window, IDOK, "Button");
    dialog.cancelButton = DescendantWithId(dialog.window, IDCANCEL, "Button");
    if (dialog.nameBox == nullptr || dialog.saveButton == nullptr || dialog.cancelButton == nullptr) {
        return SaveDialog();
    }
    // The dialog fills its name box as it starts; wait until it takes input and its thread is
    // back in its message loop.
    PumpUntil([&] { return IsWindowEnabled(dialog.window) != FALSE; }, kDialogTimeoutMs);
    // A sent WM_NULL returns only once the dialog's thread is handling messages again.
    SendBounded(dialog.window, WM_NULL);
    return dialog;
}

std::string NameInBox(const SaveDialog& dialog) {
    // The wide form is converted between processes.
    wchar_t wide[MAX_PATH * 2] = {};
    // wParam is the buffer size in characters; the wide text is then narrowed by NarrowText.
    SendBounded(dialog.nameBox, WM_GETTEXT, MAX_PATH * 2, reinterpret_cast<LPARAM>(wide));
    return testing_support::NarrowText(wide);
}

void TypeName(const SaveDialog& dialog, const std::string& name) {
    wchar_t wide[MAX_PATH * 2] = {};
    // The narrow name is converted to UTF-16 with code page 936, cut to the buffer's length.
    MultiByteToWideChar(936, 0, name.c_str(), -1, wide, MAX_PATH * 2);
    SendBounded(dialog.nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide));
}

void Press(HWND button) {
    // Posted so the caller is not blocked when the click opens a modal box.
    PostMessageA(button, BM_CLICK, 0, 0);
}

HWND WaitForOverwriteQuestion(const RunningProgram& program, const SaveDialog& dialog, DWORD timeoutMs) {
    HWND question = nullptr;
    PumpUntil(
        [&] {
            for (HWND box : testing_support::VisibleDialogs(program.Id())) {
                // A question is a visible dialog owned by the save dialog, and the last match in
                // the list wins. Null is returned if none shows within the timeout.
                if (box != dialog.window && GetWindow(box, GW_OWNER) == dialog.window) question = box;
            }
            return question != nullptr;
        },
        timeoutMs);
    return question;
}

HWND AskToReplace(const RunningProgram& program, const SaveDialog& dialog, const std::string& name) {
    TypeName(dialog, name);
    Press(dialog.saveButton);
    return WaitForOverwriteQuestion(program, dialog, kQuestionTimeoutMs);
}

bool WaitForSaveToEnd(const RunningProgram& program, const SaveDialog& dialog) {
    // False when the dialog window still exists after 10 seconds.
    if (!PumpUntil([&] { return !IsWindow(dialog.window); }, kDialogTimeoutMs)) return false;
    // Answered once the click's handler has returned, or from the loop of a box it shows.
    return SendBounded(program.Main(), WM_NULL, 0, 0) != -1;
}

bool SaveAs(const RunningProgram& program, const std::string& name) {
    const SaveDialog dialog = OpenSaveDialog(program);
    if (!dialog.Shown()) return false;
    TypeName(dialog, name);
    Press(dialog.saveButton);
    return WaitForSaveToEnd(program, dialog);
}

}  // namespace e2e
