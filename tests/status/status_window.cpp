/*
 * Builds a fixed status window with timers 时钟1 and 时钟2, labels and a progress bar, binds the
 * caller's handlers, and loads it through the forms runtime. Each call makes a fresh description
 * and keeps it for the rest of the process. DiscardWindow destroys a window and pumps messages
 * briefly so its teardown is handled before the next test.
 */
#include "tests/status/status_window.h"

#include <memory>
#include <vector>

#include "forms/runtime.h"
#include "tests/support/window_test_support.h"

namespace status_test {
namespace {

forms::ControlExtras TimerExtras(int period) {
    forms::ControlExtras extras;
    extras.period = period;
    return extras;
}

// A description must outlive its form, and the runtime keeps every form it loaded.
struct OwnedDescription {
    std::vector<forms::ControlDesc> controls;
    std::vector<forms::EventBinding> events;
    forms::WindowDesc window{};
};

}  // namespace

forms::Form* LoadStatusWindow(const StatusWindowSetup& setup) {
    // forms::Initialize runs only once per process, on the first load.
    static const bool initialised = [] {
        forms::Initialize();
        return true;
    }();
    (void)initialised;
    static std::vector<std::unique_ptr<OwnedDescription>> kept;

    auto owned = std::make_unique<OwnedDescription>();
    using forms::ControlKind;
    using forms::Visibility;
    // 时钟2 runs at the caller's period, while 时钟1 starts with period 0; tests start it later by
    // setting its Period.
    owned->controls = {
        {"标签4", ControlKind::Label, 1, nullptr, 248, 208, 24, 24, Visibility::Hidden, false, "标签"},
        {"标签9", ControlKind::Label, 2, nullptr, 220, 148, 36, 16, Visibility::Shown, false, "999999"},
        {"时钟2", ControlKind::Timer, 3, nullptr, 288, 320, 24, 24, Visibility::Hidden, false, "", TimerExtras(setup.codePeriodMs)},
        {"时钟1", ControlKind::Timer, 4, nullptr, 360, 320, 40, 32, Visibility::Hidden, false, "", TimerExtras(0)},
        {"标签5", ControlKind::Label, 5, nullptr, 210, 20, 52, 16, Visibility::Shown, false, "未制作"},
        {"进度条1", ControlKind::ProgressBar, 6, nullptr, 8, 20, 192, 20, Visibility::Shown, false, ""},
    };
    // Only handlers that are set get a binding, so a null member leaves that event without a
    // handler.
    if (setup.created) owned->events.push_back({nullptr, forms::EventKind::Created, setup.created});
    if (setup.progressTick) owned->events.push_back({"时钟1", forms::EventKind::Tick, setup.progressTick});
    if (setup.codeTick) owned->events.push_back({"时钟2", forms::EventKind::Tick, setup.codeTick});
    owned->window.name = "状态窗口";
    owned->window.number = 1;
    owned->window.title = kWindowTitle;
    owned->window.width = 300;
    owned->window.height = 120;
    owned->window.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The spans point into the owned vectors. Moving the unique_ptr into kept does not move those
    // vectors, so the pointers stay valid.
    owned->window.controls = {owned->controls.data(), owned->controls.size()};
    owned->window.events = {owned->events.data(), owned->events.size()};
    kept.push_back(std::move(owned));
    return forms::LoadWindow(kept.back()->window);
}

void DiscardWindow(HWND window) {
    // The IsWindow check skips a window that has already been destroyed.
    if (window != nullptr && IsWindow(window)) DestroyWindow(window);
    testing_support::PumpMessages(50);
}

}  // namespace status_test
