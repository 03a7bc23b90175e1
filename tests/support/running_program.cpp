/*
 * Drives the program under test as a child process. The constructor can first wait for the site's
 * port to be free, then starts the executable. WaitUntilReady must run before the control helpers,
 * because it records main_, and every control is found from there by its parent names and computed
 * ids in the window description. Reading and acting go through messages sent or posted to those
 * controls across the process boundary, and polling waits through PumpUntil decide when an effect
 * has arrived. The destructor closes the program in rounds of cancelling dialogs and closing
 * windows.
 */
#include "tests/support/running_program.h"

#include <commctrl.h>
#include <winsock2.h>

#include <cstdlib>

#include "app/main_window.h"

namespace testing_support {
namespace {

constexpr DWORD kSiteWaitMs = 120000;  // another test's stand-in site may run for a while
constexpr DWORD kPaintTimeoutMs = 3000;
constexpr DWORD kAnswerTimeoutMs = 5000;
constexpr DWORD kEndTimeoutMs = 5000;
// Each destructor round waits this long before asking the windows again, all within kEndTimeoutMs.
constexpr DWORD kCloseRoundMs = 100;

// The form runtime numbers the controls 100, 110, ... in creation order, the reverse of the list.
constexpr int kFirstControlId = 100;
constexpr int kControlIdStep = 10;

// The port of the site host compiled into vorlin_testsite ("127.0.0.1:PORT").
u_short SitePort() {
    const std::string host = VORLIN_DRIVEN_SITE_HOST;
    const std::size_t colon = host.rfind(':');
    return static_cast<u_short>(colon == std::string::npos ? 80 : std::atoi(host.c_str() + colon + 1));
}

// Whether something accepts connections where the program looks for its web site.
bool SiteAnswers() {
    // Winsock is started once for the process; if that failed, every probe reports that nothing
    // answers.
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    if (!started) return false;
    SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (probe == INVALID_SOCKET) return false;
    sockaddr_in site{};
    site.sin_family = AF_INET;
    site.sin_port = htons(SitePort());
    site.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A successful connect means something is listening on the loopback port; the socket is closed
    // straight away either way.
    const bool answered = connect(probe, reinterpret_cast<sockaddr*>(&site), sizeof(site)) == 0;
    closesocket(probe);
    return answered;
}

// Asks every shown top-level window of the process to go: dialogs by Cancel (a save dialog must
// not save), the others as their close box does.
BOOL CALLBACK CancelOrClose(HWND window, LPARAM processId) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    // Windows of other processes and hidden windows are skipped; returning TRUE keeps the
    // enumeration going.
    if (owner != static_cast<DWORD>(processId) || !IsWindowVisible(window)) return TRUE;
    // #32770 is the system's dialog class, which message boxes and the common file dialogs use.
    if (ClassNameOf(window) == "#32770") {
        PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
    } else {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return TRUE;
}

const forms::ControlDesc* DescriptionOf(const char* name, int* id) {
    const forms::WindowDesc& window = app::MainWindowDescription();
    const std::size_t count = window.controls.size();
    for (std::size_t index = 0; index < count; ++index) {
        const forms::ControlDesc& control = window.controls[index];
        if (lstrcmpA(control.name, name) != 0) continue;
        *id = kFirstControlId + kControlIdStep * static_cast<int>(count - 1 - index);
        return &control;
    }
    return nullptr;
}

}  // namespace

RunningProgram::RunningProgram(SiteAtStart site) {
    // With Nobody, the site is polled until it stops answering, for up to kSiteWaitMs; if it never
    // stops, process_ stays null and Started() is false.
    if (site == SiteAtStart::Nobody && !PumpUntil([] { return !SiteAnswers(); }, kSiteWaitMs)) {
        problem_ = "something answers at " + std::string(VORLIN_DRIVEN_SITE_HOST) + ", where the program must find nobody";
        return;
    }
    StartOptions options;
    options.folder = ExecutableFolder();
    process_ = std::make_unique<ChildProcess>(ProgramBeside("vorlin_testsite.exe"), "", options);
    // The child's Problem() is copied, so an empty problem_ means the start went well.
    problem_ = process_->Problem();
}

RunningProgram::~RunningProgram() {
    if (!Started()) return;
    const ULONGLONG until = GetTickCount64() + kEndTimeoutMs;
    // Rounds repeat so that windows shown after an earlier round, and dialogs that ignored a
    // message, are asked again until the process ends or the time is up.
    while (Running() && GetTickCount64() < until) {
        EnumWindows(CancelOrClose, static_cast<LPARAM>(Id()));
        process_->Wait(kCloseRoundMs);
    }
    // The process is ended if it is still there when the ChildProcess goes.
}

bool RunningProgram::Running() const {
    return Started() && process_->Running();
}

bool RunningProgram::WaitForExit(DWORD timeoutMs, DWORD* exitCode) const {
    // nullopt both when the program was never started and when it is still running at the timeout.
    const std::optional<DWORD> ended = Started() ? process_->Wait(timeoutMs) : std::nullopt;
    if (!ended) return false;
    if (exitCode != nullptr) *exitCode = *ended;
    return true;
}

bool RunningProgram::Close(DWORD timeoutMs, DWORD* exitCode) const {
    // Until WaitForMainWindow has found it, the main window is looked up again, hidden or not.
    HWND window = main_ != nullptr ? main_ : FindMainWindow(false);
    if (window != nullptr) PostMessageA(window, WM_CLOSE, 0, 0);
    return WaitForExit(timeoutMs, exitCode);
}

void RunningProgram::Kill() const {
    // The process is ended with exit code 99.
    if (Started()) process_->Kill(99);
}

namespace {

WindowQuery MainWindowOf(DWORD processId, bool mustBeVisible) {
    WindowQuery query;
    query.processId = processId;
    query.title = kMainTitle;
    query.visibleOnly = mustBeVisible;
    return query;
}

}  // namespace

HWND RunningProgram::FindMainWindow(bool mustBeVisible) const {
    return Started() ? TopWindow(MainWindowOf(Id(), mustBeVisible)) : nullptr;
}

HWND RunningProgram::WaitForMainWindow(DWORD timeoutMs) {
    if (!Started()) return nullptr;
    HWND found = WaitForTopWindow(MainWindowOf(Id(), true), timeoutMs, Process());
    if (found != nullptr) main_ = found;
    return found;
}

bool RunningProgram::WaitUntilReady(DWORD timeoutMs) {
    if (!Started()) return false;
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    // The time left of the whole budget, clamped to 0 so that the unsigned subtraction never
    // wraps.
    const auto left = [&] { return static_cast<DWORD>(until > GetTickCount64() ? until - GetTickCount64() : 0); };
    // The window appears once the start-up version check is over.
    if (WaitForMainWindow(timeoutMs) == nullptr) {
        DWORD exitCode = 0;
        GetExitCodeProcess(Process(), &exitCode);
        // STILL_ACTIVE from GetExitCodeProcess means the process is still running. Any open
        // message boxes are added to the problem, so a failed start shows what the program said.
        problem_ = exitCode == STILL_ACTIVE ? "the main window did not appear"
                                            : "the program ended with code " + std::to_string(exitCode);
        for (const SeenBox& box : VisibleBoxes()) problem_ += "; it shows \"" + box.text + "\"";
        return false;
    }
    // The lists are filled after the window appears, so readiness waits for each to hold its full
    // count, within whatever time the window wait left.
    if (!PumpUntil([&] { return ItemCount(kEyesList) == 30 && ItemCount(kGestureList) == 11 && ItemCount(kFaceList) == 23; },
                   left())) {
        problem_ = "the lists were not filled";
        return false;
    }
    // Message boxes come up in the middle of the screen, over the middle of the window. The screen
    // goes on showing a box for a moment after it has gone, so the window is moved to a corner where
    // no box hides the preview.
    SetWindowPos(main_, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Until the first preview the boxes are plain and white: the move has been painted then.
    PumpUntil(
        [&] {
            // LayerArea captures the eyes box; a capture that is 0xFFFFFF throughout counts as the
            // plain white state.
            const Pixels area = LayerArea();
            return !area.rgb.empty() && area.rgb == std::vector<unsigned>(area.rgb.size(), 0xFFFFFFu);
        },
        kPaintTimeoutMs);
    ready_ = true;
    return true;
}

HWND RunningProgram::ControlIn(HWND mainWindow, const char* name) {
    int id = 0;
    const forms::ControlDesc* control = DescriptionOf(name, &id);
    if (mainWindow == nullptr || control == nullptr) return nullptr;
    // A control inside another is looked up in its parent's window, found recursively by name,
    // since GetDlgItem only finds direct children.
    HWND parent = control->parent == nullptr ? mainWindow : ControlIn(mainWindow, control->parent);
    return parent == nullptr ? nullptr : GetDlgItem(parent, id);
}

std::string RunningProgram::Text(const char* name) const {
    return WindowTextOf(Control(name));
}

int RunningProgram::ItemCount(const char* list) const {
    HWND window = Control(list);
    // -1 when the control is not found.
    return window == nullptr ? -1 : static_cast<int>(SendBounded(window, CB_GETCOUNT));
}

std::vector<std::string> RunningProgram::Items(const char* list) const {
    HWND window = Control(list);
    std::vector<std::string> items;
    for (int index = 0, count = ItemCount(list); index < count; ++index) {
        // The ANSI form comes back unconverted from another process: ask in the wide form.
        const LRESULT length = SendBounded(window, CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
        // CB_ERR, which is negative, for a bad index ends the reading early.
        if (length < 0) break;
        // One extra character for the terminator that CB_GETLBTEXT writes.
        std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
        SendBounded(window, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&wide[0]));
        items.push_back(NarrowText(wide.c_str()));
    }
    return items;
}

int RunningProgram::ChosenIndex(const char* list) const {
    return static_cast<int>(SendBounded(Control(list), CB_GETCURSEL));
}

int RunningProgram::ProgressPosition() const {
    return static_cast<int>(SendBounded(Control(kProgressBar), PBM_GETPOS));
}

Pixels RunningProgram::ScreenPixels(const char* name) const {
    HWND window = Control(name);
    return window == nullptr ? Pixels() : CaptureScreen(window);
}

void RunningProgram::Choose(const char* list, int index) const {
    HWND window = Control(list);
    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would cause is
    // sent to the parent as WM_COMMAND, with the control's id and handle.
    SendBounded(window, CB_SETCURSEL, static_cast<WPARAM>(index));
    SendBounded(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(window));
}

void RunningProgram::Choose(const Selection& selection) const {
    Choose(kEyesList, selection.eyes);
    Choose(kGestureList, selection.gesture);
    Choose(kFaceList, selection.face);
}

void RunningProgram::Click(const char* button) const {
    // Posted: a sent click would wait on the modal loop of a window the click opens.
    PostMessageA(Control(button), BM_CLICK, 0, 0);
}

bool RunningProgram::ClickAndWaitHandled(const char* button) const {
    HWND window = Control(button);
    // Sent, so it returns only after the handler has run; -1 is taken as the send failing.
    return window != nullptr && SendBounded(window, BM_CLICK) != -1;
}

bool RunningProgram::Preview() const {
    if (!ClickAndWaitHandled(kPreviewButton)) return false;
    // The position just after the click's handler ran; a change in it, or a notice appearing
    // instead, ends the wait.
    const int handled = ProgressPosition();
    return PumpUntil([&] { return ProgressPosition() != handled || !Notices().empty(); }, kPaintTimeoutMs);
}

std::vector<SeenBox> RunningProgram::VisibleBoxes() const {
    std::vector<SeenBox> boxes;
    for (HWND dialog : VisibleDialogs(Id())) boxes.push_back(ReadBox(dialog));
    return boxes;
}

std::vector<SeenBox> RunningProgram::Notices() const {
    std::vector<SeenBox> notices;
    for (HWND dialog : VisibleDialogs(Id())) {
        // Only dialogs titled kNoticeTitle count; other boxes are left alone.
        if (WindowTextOf(dialog) == kNoticeTitle) notices.push_back(ReadBox(dialog));
    }
    return notices;
}

SeenBox RunningProgram::AnswerNotice(DWORD timeoutMs) const {
    std::vector<SeenBox> notices;
    // The predicate keeps the last list it read, so the notice answered is the first one seen when
    // the wait ended.
    if (!PumpUntil([&] { return !(notices = Notices()).empty(); }, timeoutMs)) return {};
    const SeenBox notice = notices.front();
    Answer(notice.window, IDOK);
    return notice;
}

void RunningProgram::Answer(HWND dialog, int command) const {
    // Posted, so the dialog's modal loop does not block the driver; the wait ends once the dialog
    // is destroyed or hidden.
    PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(command), 0);
    PumpUntil([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }, kAnswerTimeoutMs);
}

bool RunningProgram::WaitUntilSettled(DWORD timeoutMs) const {
    // A modal dialog disables its owner, so the main window being enabled again shows that no
    // modal loop is still running.
    return PumpUntil([&] { return VisibleDialogs(Id()).empty() && IsWindowEnabled(main_) != FALSE; }, timeoutMs);
}

bool RunningProgram::FinishAnimation() const {
    const SeenBox notice = AnswerNotice(kAnswerTimeoutMs);
    // Succeeds only when a notice came, its text is exactly kDoneText, and the program then
    // settles.
    return notice.window != nullptr && notice.text == kDoneText && WaitUntilSettled(kAnswerTimeoutMs);
}

}  // namespace testing_support
