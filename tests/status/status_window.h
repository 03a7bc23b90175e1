// A small window holding just the controls the status handlers use, under their main-window names.
#pragma once

#include "forms/form.h"

namespace status_test {

inline constexpr const char* kWindowTitle = "状态区测试窗口";

struct StatusWindowSetup {
    forms::EventHandler created = nullptr;       // the window's created event
    forms::EventHandler progressTick = nullptr;  // ticks of 时钟1 (period 0 at first)
    forms::EventHandler codeTick = nullptr;      // ticks of 时钟2
    int codePeriodMs = 10000;                    // 时钟2's period from creation
};

// Initialises the form runtime once, then loads a window: 标签4 (hidden), 标签9 "999999",
// 时钟2, 时钟1, 标签5 "未制作", 进度条1 (0 of 0..100). Returns what forms::LoadWindow returns.
forms::Form* LoadStatusWindow(const StatusWindowSetup& setup);

// Destroys the window if it still exists and lets its messages settle.
void DiscardWindow(HWND window);

}  // namespace status_test
