/*
 * Starts the program under test as a second process and drives it through its windows. The
 * constructor waits until nothing listens on the site port, then launches the executable and finds
 * the main window by its title. It looks up each control by identifier below its group box, then
 * waits for the lists to fill and the layer area to paint white; ready_ and problem_ record the
 * outcome. Every query goes through SendBounded, so a stuck program costs a -1 result, not a hung
 * test. The destructor cancels dialogs, closes the main window and ends the process if it lingers.
 */
#include "tests/e2e/running_vorlin.h"

#include <commctrl.h>
#include <winsock2.h>

namespace e2e {
namespace {

using testing_support::PumpUntil;
using testing_support::WindowTextOf;

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kSendTimeoutMs = 5000;
constexpr DWORD kPaintTimeoutMs = 3000;
constexpr u_short kSitePort = 47917;  // compiled into vorlin_testsite
constexpr DWORD kSiteWaitMs = 120000;

// Control identifiers of the main window.
constexpr int kFunctionGroupId = 170;
constexpr int kEyesListId = 130;
constexpr int kGestureListId = 140;
constexpr int kFaceListId = 150;
constexpr int kPreviewButtonId = 160;
constexpr int kSaveButtonId = 330;
constexpr int kPreviewGroupId = 220;
constexpr int kTopBoxId = 210;
constexpr int kFaceBoxId = 200;
constexpr int kGestureBoxId = 190;
constexpr int kEyesBoxId = 180;
constexpr int kCodeLabelId = 300;
constexpr int kProgressGroupId = 250;
constexpr int kProgressBarId = 230;
constexpr int kProgressCaptionId = 240;

struct TitledSearch {
    DWORD processId;
    const char* title;
    HWND found;
};

// EnumWindows calls this for each top-level window; returning FALSE stops at the first visible
// window of the process whose title matches exactly, leaving it in found.
BOOL CALLBACK MatchTitled(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<TitledSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId && IsWindowVisible(window) && WindowTextOf(window) == search->title) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND FindTopLevel(DWORD processId, const char* title) {
    TitledSearch search{processId, title, nullptr};
    EnumWindows(MatchTitled, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct IdSearch {
    int id;
    const char* className;
    HWND found;
};

// EnumChildWindows visits descendants at every depth; a null className accepts any class, and the
// first window matching both identifier and class ends the search.
BOOL CALLBACK MatchId(HWND child, LPARAM parameter) {
    auto* search = reinterpret_cast<IdSearch*>(parameter);
    const bool classMatches = search->className == nullptr || ClassNameOf(child) == search->className;
    if (GetDlgCtrlID(child) == search->id && classMatches) {
        search->found = child;
        return FALSE;
    }
    return TRUE;
}

// Whether something accepts connections where the program looks for its web site.
bool SiteAnswers() {
    // The static lambda starts Winsock once per test process; if that fails, every later call
    // reports that nothing answers.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) return false;
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (probe == INVALID_SOCKET) return false;
    sockaddr_in site{};
    site.sin_family = AF_INET;
    site.sin_port = htons(kSitePort);
    site.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A completed TCP connection to the loopback address means some process listens on the port; a
    // refusal or any other failure counts as silence.
    const bool answered = connect(probe, reinterpret_cast<sockaddr*>(&site), sizeof(site)) == 0;
    closesocket(probe);
    return answered;
}

int ItemCount(HWND list) {
    return static_cast<int>(SendBounded(list, CB_GETCOUNT, 0, 0));
}

}  // namespace

LRESULT SendBounded(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    // When the window does not answer within 5 seconds or the send fails, the caller gets -1
    // instead of waiting forever; otherwise it gets the message's own result.
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result)) return -1;
    return static_cast<LRESULT>(result);
}

std::string ClassNameOf(HWND window) {
    char name[64] = {};
    // The zero-filled buffer gives an empty name when the call fails; longer class names are cut
    // to 63 characters.
    GetClassNameA(window, name, sizeof(name));
    return name;
}

HWND DescendantWithId(HWND root, int id, const char* className) {
    IdSearch search{id, className, nullptr};
    EnumChildWindows(root, MatchId, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

testing_support::Pixels ScreenPixels(HWND window) {
    return testing_support::CaptureScreen(window);
}

RunningVorlin::RunningVorlin() {
    // Another test may be serving a stand-in site there for a while; the program would talk to it.
    if (!PumpUntil([] { return !SiteAnswers(); }, kSiteWaitMs)) {
        problem_ = "something answers on 127.0.0.1:47917, where the program must find nobody";
        return;
    }
    const std::string folder = testing_support::ExecutableFolder();
    std::string commandLine = "\"" + folder + "\\vorlin_testsite.exe\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    // The command line goes in as a writable buffer because CreateProcessA takes a non-const
    // pointer; the working directory is the test executable's folder.
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                        &process_)) {
        problem_ = "cannot start " + commandLine + " (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    // The window appears once the start-up version check has found nobody at the site.
    PumpUntil([&] { return (main_ = FindTopLevel(Id(), kMainTitle)) != nullptr; }, kStartTimeoutMs);
    // main_ is assigned inside the predicate, so it stays null when the wait runs out. The problem
    // then uses the exit code to tell a hung start from an exited one, and appends the text of
    // each visible dialog.
    if (main_ == nullptr) {
        DWORD exitCode = 0;
        GetExitCodeProcess(process_.hProcess, &exitCode);
        problem_ = exitCode == STILL_ACTIVE ? "the main window did not appear" :
                                              "the program ended with code " + std::to_string(exitCode);
        for (HWND dialog : testing_support::VisibleDialogs(Id())) {
            problem_ += "; it shows \"" + testing_support::MessageBoxText(dialog) + "\"";
        }
        return;
    }

    // Lookups go one level at a time: the lists and buttons sit in the function group, the picture
    // boxes in the preview group, and the bar and caption in the progress group, so a missing
    // group leaves its controls null.
    HWND functionGroup = GetDlgItem(main_, kFunctionGroupId);
    eyesList_ = GetDlgItem(functionGroup, kEyesListId);
    gestureList_ = GetDlgItem(functionGroup, kGestureListId);
    faceList_ = GetDlgItem(functionGroup, kFaceListId);
    previewButton_ = GetDlgItem(functionGroup, kPreviewButtonId);
    saveButton_ = GetDlgItem(functionGroup, kSaveButtonId);
    previewGroup_ = GetDlgItem(main_, kPreviewGroupId);
    topBox_ = GetDlgItem(previewGroup_, kTopBoxId);
    faceBox_ = GetDlgItem(previewGroup_, kFaceBoxId);
    gestureBox_ = GetDlgItem(previewGroup_, kGestureBoxId);
    eyesBox_ = GetDlgItem(previewGroup_, kEyesBoxId);
    codeLabel_ = GetDlgItem(main_, kCodeLabelId);
    HWND progressGroup = GetDlgItem(main_, kProgressGroupId);
    progressBar_ = GetDlgItem(progressGroup, kProgressBarId);
    progressCaption_ = GetDlgItem(progressGroup, kProgressCaptionId);

    // Ready only once the lists report 30, 11 and 23 items; a timed-out count reads -1 and keeps
    // the wait going.
    ready_ = PumpUntil(
        [&] { return ItemCount(eyesList_) == 30 && ItemCount(gestureList_) == 11 && ItemCount(faceList_) == 23; },
        kStartTimeoutMs);
    if (!ready_) problem_ = "the lists were not filled";
    // Message boxes come up in the middle of the screen, over the middle of the window. The screen
    // goes on showing a box for a moment after it has gone, so the window is moved to a corner where
    // no box hides the preview.
    SetWindowPos(main_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Until the first preview the boxes are plain and white.
    PumpUntil(
        [&] {
            // An empty capture does not count as white, and the outcome of this wait does not
            // affect ready_.
            const testing_support::Pixels area = LayerArea();
            return !area.rgb.empty() && area.rgb == std::vector<unsigned>(area.rgb.size(), 0xFFFFFFu);
        },
        kPaintTimeoutMs);
}

RunningVorlin::~RunningVorlin() {
    if (process_.hProcess == nullptr) return;
    // Visible dialogs get IDCANCEL and a 50 ms pump before WM_CLOSE is posted, so the close does
    // not arrive while a box is still up.
    for (HWND dialog : testing_support::VisibleDialogs(Id())) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    testing_support::PumpMessages(50);
    if (main_ != nullptr) PostMessageA(main_, WM_CLOSE, 0, 0);
    // A process still running after 5 seconds is terminated with code 1 and waited for once more
    // before both handles are closed.
    if (WaitForSingleObject(process_.hProcess, 5000) != WAIT_OBJECT_0) {
        TerminateProcess(process_.hProcess, 1);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

void RunningVorlin::Choose(HWND list, int index) const {
    // CB_SETCURSEL changes the list without notifying its parent, so the CBN_SELCHANGE that a
    // user's choice would produce is sent to the parent by hand, with the list's identifier and
    // handle.
    SendBounded(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendBounded(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(list));
}

void RunningVorlin::Choose(const Selection& selection) const {
    Choose(eyesList_, selection.eyes);
    Choose(gestureList_, selection.gesture);
    Choose(faceList_, selection.face);
}

int RunningVorlin::ChosenIndex(HWND list) const {
    return static_cast<int>(SendBounded(list, CB_GETCURSEL, 0, 0));
}

bool RunningVorlin::Preview() const {
    // Sent rather than posted so that we know when the handler has run; it opens no window.
    DWORD_PTR ignored = 0;
    if (!SendMessageTimeoutW(previewButton_, BM_CLICK, 0, 0, SMTO_NORMAL, kSendTimeoutMs, &ignored)) return false;
    // The bar position read right after the click's handler returned is the baseline; success
    // needs the bar to change or a notice to appear within 3 seconds.
    const int handled = ProgressPosition();
    return PumpUntil([&] { return ProgressPosition() != handled || !Notices().empty(); }, kPaintTimeoutMs);
}

void RunningVorlin::PostClick(HWND button) const {
    // Posted, not sent, so the test keeps running while the program sits in a modal loop.
    PostMessageA(button, BM_CLICK, 0, 0);
}

int RunningVorlin::ProgressPosition() const {
    return static_cast<int>(SendBounded(progressBar_, PBM_GETPOS, 0, 0));
}

std::vector<SeenBox> RunningVorlin::Notices() const {
    std::vector<SeenBox> notices;
    for (HWND dialog : testing_support::VisibleDialogs(Id())) {
        SeenBox seen{dialog, WindowTextOf(dialog), testing_support::MessageBoxText(dialog)};
        if (seen.title == kNoticeTitle) notices.push_back(seen);
    }
    return notices;
}

SeenBox RunningVorlin::AnswerNotice(DWORD timeoutMs) const {
    std::vector<SeenBox> notices;
    // On timeout the default SeenBox, with a null window, is returned; otherwise the first notice
    // found is answered.
    if (!PumpUntil([&] { return !(notices = Notices()).empty(); }, timeoutMs)) return {};
    const SeenBox notice = notices.front();
    Answer(notice.window, IDOK);
    return notice;
}

void RunningVorlin::Answer(HWND window, int command) const {
    PostMessageA(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
    PumpUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); }, kSendTimeoutMs);
}

bool RunningVorlin::WaitUntilSettled(DWORD timeoutMs) const {
    // Settled means the process shows no visible dialog and its main window is enabled, which it
    // is not while a modal box owns it.
    return PumpUntil(
        [&] { return testing_support::VisibleDialogs(Id()).empty() && IsWindowEnabled(main_) != FALSE; },
        timeoutMs);
}

bool RunningVorlin::FinishAnimation() const {
    const SeenBox notice = AnswerNotice(5000);
    // Succeeds only when a notice came within 5 seconds, its text is kDoneText and the program
    // then settles.
    return notice.window != nullptr && notice.text == kDoneText && WaitUntilSettled(5000);
}

testing_support::Pixels RunningVorlin::PreviewPixels() const {
    return ScreenPixels(topBox_);
}

testing_support::Pixels RunningVorlin::LayerArea() const {
    return ScreenPixels(eyesBox_);
}

}  // namespace e2e
