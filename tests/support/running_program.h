// The real program (vorlin_testsite.exe, whose web site is 127.0.0.1:47917) started as a second
// process and driven from outside the way a user would: its controls are found by their names in
// the window description (app/main_window.cpp), lists are chosen from, buttons clicked, message
// boxes read and answered, the screen read back. Destroying the driver closes the program (and
// ends it if it does not go).
//
// Tests that use it are added with vorlin_add_program_test (tests/CMakeLists.txt): they wait for
// each other through the site port's lock.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/window_test_support.h"

namespace testing_support {

inline constexpr const char* kMainTitle = "Vorlin表情合成机";
inline constexpr const char* kNoticeTitle = "Vorlin工具温馨提示";
inline constexpr const char* kDoneText = "制作成功！Vorlin官网127.0.0.1:47917";

// Names of the main window's controls in its description.
inline constexpr const char* kEyesList = "组合框1";
inline constexpr const char* kGestureList = "组合框2";
inline constexpr const char* kFaceList = "组合框3";
inline constexpr const char* kPreviewButton = "按钮1";   // "预览"
inline constexpr const char* kSaveButton = "按钮2";      // "另存为"
inline constexpr const char* kPreviewGroup = "分组框3";
inline constexpr const char* kTopBox = "图片框4";        // the plain 25 x 25 box the snapshot photographs
inline constexpr const char* kFaceBox = "图片框3";
inline constexpr const char* kGestureBox = "图片框2";
inline constexpr const char* kEyesBox = "图片框1";
inline constexpr const char* kProgressBar = "进度条1";
inline constexpr const char* kProgressCaption = "标签5";
inline constexpr const char* kCodeLabel = "标签9";
inline constexpr const char* kFetchedVersion = "标签4";  // hidden: the text the start-up check fetched

// What the three lists show: 0-based item indices (gesture 0 is "不使用"); -1 chooses nothing.
struct Selection {
    int eyes;
    int gesture;
    int face;
};

// Who the program meets at its web site when it starts.
enum class SiteAtStart {
    Nobody,   // wait until nothing answers there (another test's stand-in site may hold the port)
    StandIn,  // the stand-in site that run_with_site.sh serves: start at once
};

class RunningProgram {
public:
    // Starts vorlin_testsite.exe from the test executable's folder. Returns at once after the
    // start (after the site port is free, with SiteAtStart::Nobody); Problem() tells a failure.
    explicit RunningProgram(SiteAtStart site);
    // Answers its dialogs with Cancel, asks its windows to close, and ends it if it stays.
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // ---- The process ----
    bool Started() const { return process_ != nullptr && process_->Started(); }
    DWORD Id() const { return Started() ? process_->Id() : 0; }
    HANDLE Process() const { return Started() ? process_->Handle() : nullptr; }
    // Why it did not start or did not become ready; empty when all went well.
    const std::string& Problem() const { return problem_; }
    // True once the process has ended within the time; its exit code goes to *exitCode.
    bool WaitForExit(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    // Closes the main window as its close box does (WM_CLOSE) and waits for the process to end.
    bool Close(DWORD timeoutMs, DWORD* exitCode = nullptr) const;
    // Ends the process at once.
    void Kill() const;

    // ---- The main window ----
    // The visible main window once it appears; nullptr when the time is up or the program ended.
    HWND WaitForMainWindow(DWORD timeoutMs);
    // The main window, shown or not (it stays hidden while the start-up check's notice is open).
    HWND FindMainWindow(bool mustBeVisible) const;
    // Waits for the main window and its filled lists, moves it to the screen's top-left corner
    // (clear of the centred message boxes) and waits until the preview is plain white.
    bool WaitUntilReady(DWORD timeoutMs);
    bool Ready() const { return ready_; }
    HWND Main() const { return main_; }
    // A control's window by its name in the description (kEyesList, ...); nullptr when the name
    // is unknown, the kind has no window or the main window has not been found.
    HWND Control(const char* name) const { return ControlIn(main_, name); }
    // The same below a main window found some other way (from a box watcher's thread, say).
    static HWND ControlIn(HWND mainWindow, const char* name);

    // ---- Reading controls ----
    std::string Text(const char* name) const;  // in code page 936
    int ItemCount(const char* list) const;
    std::vector<std::string> Items(const char* list) const;  // in code page 936
    int ChosenIndex(const char* list) const;                 // -1: nothing chosen
    int ProgressPosition() const;
    // The control's rectangle as the screen shows it.
    Pixels ScreenPixels(const char* name) const;
    Pixels PreviewPixels() const { return ScreenPixels(kTopBox); }  // 25 x 25
    Pixels LayerArea() const { return ScreenPixels(kEyesBox); }     // 30 x 30, the three layer boxes

    // ---- Acting ----
    // Chooses an item the way the list reports a user's choice to its parent; -1 clears it.
    void Choose(const char* list, int index) const;
    void Choose(const Selection& selection) const;
    // Posts a click, as a user makes it: returns at once (the click may open a modal window).
    void Click(const char* button) const;
    // Clicks and returns when the click's handler has run: only for clicks that open no window.
    bool ClickAndWaitHandled(const char* button) const;
    // Clicks "预览" and returns once the click has been handled and the repaint it asked for is on
    // screen: the progress timer's next tick is only delivered after pending paints.
    bool Preview() const;

    // ---- Message boxes and dialogs ----
    std::vector<SeenBox> VisibleBoxes() const;  // every visible dialog (#32770) of the program
    std::vector<SeenBox> Notices() const;       // those titled kNoticeTitle
    // Waits for a notice, reads it and answers it with OK; an empty result when none came.
    SeenBox AnswerNotice(DWORD timeoutMs) const;
    // Answers a dialog of the program with a command (IDOK, IDCANCEL, IDYES...) and waits until it goes.
    void Answer(HWND dialog, int command) const;
    // Waits until no dialog of the program is visible and the main window takes input again.
    bool WaitUntilSettled(DWORD timeoutMs) const;
    // Lets the production animation end and answers its notice; false when it did not come.
    bool FinishAnimation() const;

private:
    bool Running() const;

    std::unique_ptr<ChildProcess> process_;
    std::string problem_;
    bool ready_ = false;
    HWND main_ = nullptr;
};

}  // namespace testing_support
