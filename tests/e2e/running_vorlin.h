// The real program, started as a second process and driven from outside the way a user would.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/support/window_test_support.h"

namespace e2e {

inline constexpr const char* kMainTitle = "Vorlin表情合成机";
inline constexpr const char* kNoticeTitle = "Vorlin工具温馨提示";
inline constexpr const char* kDoneText = "制作成功！Vorlin官网127.0.0.1:47917";

// What the three lists show: 0-based item indices (gesture 0 is "不使用").
struct Selection {
    int eyes;
    int gesture;
    int face;
};

// A message box of the program as the test saw it.
struct SeenBox {
    HWND window = nullptr;
    std::string title;
    std::string text;
};

class RunningVorlin {
public:
    // Starts vorlin_testsite.exe from the test's folder once nobody answers at its web site, moves
    // its window to the screen's top-left corner (clear of the centred message boxes) and waits
    // until its lists are filled and its preview is plain white.
    RunningVorlin();
    // Asks the program to close and ends it if it does not go.
    ~RunningVorlin();
    RunningVorlin(const RunningVorlin&) = delete;
    RunningVorlin& operator=(const RunningVorlin&) = delete;

    bool Ready() const { return ready_; }
    const std::string& Problem() const { return problem_; }  // why it is not ready
    DWORD Id() const { return process_.dwProcessId; }
    HANDLE Process() const { return process_.hProcess; }

    HWND Main() const { return main_; }
    HWND EyesList() const { return eyesList_; }
    HWND GestureList() const { return gestureList_; }
    HWND FaceList() const { return faceList_; }
    HWND PreviewButton() const { return previewButton_; }
    HWND SaveButton() const { return saveButton_; }
    HWND PreviewGroup() const { return previewGroup_; }
    HWND TopBox() const { return topBox_; }  // 图片框4, the plain box the snapshot photographs
    HWND FaceBox() const { return faceBox_; }
    HWND GestureBox() const { return gestureBox_; }
    HWND EyesBox() const { return eyesBox_; }
    HWND CodeLabel() const { return codeLabel_; }
    HWND ProgressBar() const { return progressBar_; }
    HWND ProgressCaption() const { return progressCaption_; }

    // Chooses an item the way the list reports a user's choice to its parent; -1 clears it.
    void Choose(HWND list, int index) const;
    void Choose(const Selection& selection) const;
    int ChosenIndex(HWND list) const;

    // Clicks "预览" and returns once the click has been handled and the repaint it asked for is on
    // screen: the progress timer's next tick is only delivered after pending paints.
    bool Preview() const;
    // Posts a click that may open a modal window (the save dialog): returns at once.
    void PostClick(HWND button) const;

    int ProgressPosition() const;

    // The visible message boxes titled like the program's notices.
    std::vector<SeenBox> Notices() const;
    // Waits for a notice, reads it and answers it with OK; an empty result when none came.
    SeenBox AnswerNotice(DWORD timeoutMs) const;
    // Answers a window of the program with a command (IDOK, IDCANCEL, ...) and waits until it goes.
    void Answer(HWND window, int command) const;
    // Waits until no dialog of the program is visible and the main window takes input again.
    bool WaitUntilSettled(DWORD timeoutMs) const;
    // Lets the production animation end and answers its notice; false when it did not come.
    bool FinishAnimation() const;

    // The preview as displayed: the 25 x 25 window area of 图片框4.
    testing_support::Pixels PreviewPixels() const;
    // The 30 x 30 area of the three layer boxes.
    testing_support::Pixels LayerArea() const;

private:
    PROCESS_INFORMATION process_{};
    bool ready_ = false;
    std::string problem_;
    HWND main_ = nullptr;
    HWND eyesList_ = nullptr;
    HWND gestureList_ = nullptr;
    HWND faceList_ = nullptr;
    HWND previewButton_ = nullptr;
    HWND saveButton_ = nullptr;
    HWND previewGroup_ = nullptr;
    HWND topBox_ = nullptr;
    HWND faceBox_ = nullptr;
    HWND gestureBox_ = nullptr;
    HWND eyesBox_ = nullptr;
    HWND codeLabel_ = nullptr;
    HWND progressBar_ = nullptr;
    HWND progressCaption_ = nullptr;
};

// Sends a message to another process's window without hanging the test on a stuck program.
LRESULT SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

std::string ClassNameOf(HWND window);
// The first window below `root` (at any depth) with this identifier and, if given, class.
HWND DescendantWithId(HWND root, int id, const char* className = nullptr);

// A window's rectangle as the screen shows it, 0x00RRGGBB, top row first.
testing_support::Pixels ScreenPixels(HWND window);

}  // namespace e2e
