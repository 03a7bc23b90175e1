// Message boxes and the file dialog component, driven as a user would from another thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "forms/control_kinds.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/services.h"
#include "forms/settings.h"
#include "tests/forms/test_window.h"
#include "tests/support/window_test_support.h"

namespace {

using testing_support::VisibleDialogs;

// Polls every 20 ms and returns the first visible dialog of this process that VisibleDialogs
// reports, or null once timeoutMs has passed. The unsigned subtraction of two GetTickCount
// readings keeps the elapsed time right even when the counter wraps between them.
HWND WaitForDialog(DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < timeoutMs) {
        const auto dialogs = VisibleDialogs(GetCurrentProcessId());
        if (!dialogs.empty()) return dialogs.front();
        Sleep(20);
    }
    return nullptr;
}

// Each expected string ends in a double NUL. The second case shows trailing blanks and a tab being
// dropped: "A|*.a|B|*.b  \t" becomes A, *.a, B and *.b, each followed by a NUL, then one more NUL,
// which is 13 bytes. The third case shows the empty pieces after "||" being dropped.
TEST(DialogFilter, SplitsIntoDescriptionAndPatternPairs) {
    struct Case {
        const char* filter;
        std::string pairs;
    };
    // The lengths are given explicitly because the expected strings hold embedded NULs, and
    // building them from the bare literal would stop at the first one.
    const Case cases[] = {
        {"图片文件(*.png)|*.png;*.bmp;*.gif", std::string("图片文件(*.png)\0*.png;*.bmp;*.gif\0\0", 35)},
        {"A|*.a|B|*.b  \t", std::string("A\0*.a\0B\0*.b\0\0", 13)},
        {"A|*.a||", std::string("A\0*.a\0\0", 7)},
    };
    for (const Case& c : cases) EXPECT_EQ(forms::DialogFilterPairs(c.filter), c.pairs) << c.filter;
    // A GBK character whose trail byte is 0x7C ('|') stays whole: "榱" is 0xE9 0x7C.
    EXPECT_EQ(forms::DialogFilterPairs("\xE9\x7C|*.x"), std::string("\xE9\x7C\0*.x\0\0", 8));
}

// Loads one window for the whole suite, and all its tests share it, so a setting written by one
// test, such as the dialog's file name, is still there in the next. The description is a
// function-level static, so it outlives this call.
class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        forms::Initialize();
        static const forms::WindowDesc desc = forms_test::TestWindow({});
        form_ = forms::LoadWindow(desc);
    }
    static forms::Form* form_;
};
forms::Form* DialogTest::form_ = nullptr;

TEST_F(DialogTest, MessageBoxWithoutTitleShowsTheDefaultAndBlocksTheWindow) {
    std::string title, text;
    bool windowEnabled = true;
    // Starts before ShowMessage because that call does not return until the box is answered. The
    // thread reads the box and the window's enabled state while the box is up. If no box appears
    // within 5 s, it returns without answering.
    std::thread user([&] {
        HWND box = WaitForDialog(5000);
        if (box == nullptr) return;
        title = testing_support::WindowTextOf(box);
        text = testing_support::MessageBoxText(box);
        windowEnabled = IsWindowEnabled(form_->Window()) != FALSE;
        // Posted rather than sent, so that this thread does not wait on the thread that owns the
        // box.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    });
    forms::ShowMessage("发现新版本，请前往官网下载", MB_OK);
    // Joined only after ShowMessage has returned, so the strings and the flag are fully written
    // before the expectations read them.
    user.join();
    EXPECT_EQ(title, "信息：");
    EXPECT_EQ(text, "发现新版本，请前往官网下载");
    EXPECT_FALSE(windowEnabled);
    // Once the box is gone, the window takes input again.
    EXPECT_TRUE(IsWindowEnabled(form_->Window()));
}

// Types a path into an open save dialog and confirms it, or cancels it.
void AnswerSaveDialog(const std::string& path, bool confirm, std::string& initialName, bool& ownerEnabled,
                      HWND owner) {
    HWND dialog = WaitForDialog(10000);
    if (dialog == nullptr) return;
    ownerEnabled = IsWindowEnabled(owner) != FALSE;
    // Looks first for an Edit inside a ComboBox inside this item, then for an Edit directly inside
    // it. When neither is found, initialName becomes "?" so the expectations can tell that case
    // apart.
    HWND nameBox = GetDlgItem(dialog, 0x47C);
    HWND edit = nameBox ? FindWindowExA(FindWindowExA(nameBox, nullptr, "ComboBox", nullptr), nullptr, "Edit", nullptr)
                        : nullptr;
    if (edit == nullptr) edit = FindWindowExA(nameBox, nullptr, "Edit", nullptr);
    initialName = edit ? testing_support::WindowTextOf(edit) : "?";
    if (!confirm) {
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // Sent synchronously, so the name box holds the path before the posted IDOK is handled.
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

// The first opening is confirmed with a path and stores it in FileName. The second opening is
// cancelled: it must offer the stored file's name and leave FileName unchanged.
TEST_F(DialogTest, ChosenPathIsKeptAndOfferedAgain) {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "forms-dialog-test.bmp";
    // Removes any file left over from an earlier run, because the save dialog is set to prompt
    // before overwriting and such a prompt would get in the way of the scripted answer.
    DeleteFileA(path.c_str());

    std::string initialName;
    bool ownerEnabled = true;
    form_->SetText("对话框", forms::setting::Filter, "图片文件(*.png)|*.png;*.bmp;*.gif");
    std::thread user([&] { AnswerSaveDialog(path, true, initialName, ownerEnabled, form_->Window()); });
    const bool confirmed = form_->OpenFileDialog("对话框");
    user.join();
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(initialName, "");
    EXPECT_FALSE(ownerEnabled);  // the window takes no input while its dialog is open
    // Compared without regard to case, since the dialog may return the path with its letters in a
    // different case.
    EXPECT_STRCASEEQ(form_->GetText("对话框", forms::setting::FileName).c_str(), path.c_str());

    std::thread canceller([&] { AnswerSaveDialog(path, false, initialName, ownerEnabled, form_->Window()); });
    EXPECT_FALSE(form_->OpenFileDialog("对话框"));
    canceller.join();
    // The dialog opens in the chosen file's folder with its name in the name box.
    EXPECT_NE(path.find(initialName), std::string::npos) << initialName;
    EXPECT_EQ(initialName, "forms-dialog-test.bmp");
    // Cancelling keeps the path chosen the first time.
    EXPECT_STRCASEEQ(form_->GetText("对话框", forms::setting::FileName).c_str(), path.c_str());
}

}  // namespace
