/*
 * Holds the runtime's process-wide state in one function-local static and drives window loading
 * and the message loop. LoadWindow keeps each form it makes and counts live windows, and
 * NoteWindowGone lowers that count. When the count reaches zero while RunMessageLoop is running,
 * NoteWindowGone posts the quit message that ends the loop. Exit routines and message filters are
 * kept in registration order without duplicates.
 */
#include "forms/runtime.h"

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <ole2.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "forms/control_classes.h"
#include "forms/runtime_internal.h"
#include "forms/services.h"

namespace forms {
namespace {

// The runtime's own state: one GUI thread touches it.
struct RuntimeState {
    std::vector<void (*)()> exitList;
    std::vector<MessageFilter> filters;
    std::vector<std::unique_ptr<Form>> forms;
    int liveWindows = 0;
    bool loopEntered = false;
};

RuntimeState& State() {
    static RuntimeState state;
    return state;
}

}  // namespace

void Initialize() {
    OleInitialize(nullptr);
    SetCurrentDirectoryA(ProgramDirectory().c_str());
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_PROGRESS_CLASS | ICC_BAR_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterControlClasses();
}

void FatalError(const char* message) {
    State().exitList.clear();
    std::string text = "运行时错误：";
    text += message ? message : "";
    MessageBoxA(nullptr, text.c_str(), kDefaultMessageTitle, MB_OK | MB_ICONERROR | MB_TASKMODAL);
    ExitProcess(1);
}

void RegisterExitRoutine(void (*routine)()) {
    auto& list = State().exitList;
    // Null routines and duplicates are dropped, so each routine runs at most once in a pass.
    if (routine != nullptr && std::find(list.begin(), list.end(), routine) == list.end()) list.push_back(routine);
}

void RunExitList() {
    // Moving the list out lets a routine register another without disturbing this loop. A routine
    // registered that way lands in the emptied list and waits for a later call. clear makes sure
    // the moved-from vector is empty.
    const std::vector<void (*)()> routines = std::move(State().exitList);
    State().exitList.clear();
    for (auto routine : routines) routine();
}

Form* LoadWindow(const WindowDesc& desc) {
    RuntimeState& state = State();
    // The state owns the form from the start, so the form remains even when its window closes
    // during the created event and nullptr is returned.
    state.forms.push_back(std::make_unique<Form>(desc));
    Form* form = state.forms.back().get();
    form->Build();
    // The window is counted before the created event, whose handler may already close it.
    ++state.liveWindows;
    form->RaiseEvent(nullptr, EventKind::Created);
    if (form->Window() == nullptr) return nullptr;
    ShowWindow(form->Window(), SW_SHOW);
    UpdateWindow(form->Window());
    return form;
}

void RegisterMessageFilter(MessageFilter filter) {
    auto& filters = State().filters;
    if (filter != nullptr && std::find(filters.begin(), filters.end(), filter) == filters.end()) {
        filters.push_back(filter);
    }
}

namespace {

bool Filtered(MSG& message) {
    // By index: a filter may add another while it runs.
    const auto& filters = State().filters;
    for (std::size_t index = 0; index < filters.size(); ++index) {
        if (filters[index](message)) return true;
    }
    return false;
}

}  // namespace

int RunMessageLoop() {
    RuntimeState& state = State();
    // With no window loaded, nothing would ever post a quit message, so the loop is not entered.
    if (state.liveWindows == 0) return 0;
    // loopEntered lets NoteWindowGone post the quit message only while this loop can receive it.
    state.loopEntered = true;
    MSG message;
    int result = 0;
    while (true) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        if (got == 0) {
            // WM_QUIT carries the exit code in wParam; NoteWindowGone posts 0.
            result = static_cast<int>(message.wParam);
            break;
        }
        // -1 is a GetMessage error; the loop stops with the result 0.
        if (got == -1) break;
        if (Filtered(message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    state.loopEntered = false;
    return result;
}

int LoadedWindowCount() {
    return State().liveWindows;
}

void NoteWindowGone() {
    RuntimeState& state = State();
    if (state.liveWindows > 0) --state.liveWindows;
    // A window that closes before the loop starts only lowers the count.
    if (state.liveWindows == 0 && state.loopEntered) PostQuitMessage(0);
}

}  // namespace forms
