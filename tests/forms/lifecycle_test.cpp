// From loading a window to the end of the message loop: the created event, the queued close and
// the exit list.
#include <windows.h>

#include <gtest/gtest.h>

#include "forms/form.h"
#include "forms/runtime.h"
#include "tests/forms/test_window.h"

namespace {

struct Observed {
    int createdCalls = 0;
    bool visibleWhenCreated = true;
    bool listFilledWhenCreated = false;
    int cleanupRuns = 0;
    int otherRuns = 0;
} observed;

void CloseAtOnce(forms::Form& form) {
    ++observed.createdCalls;
    observed.visibleWhenCreated = IsWindowVisible(form.Window()) != FALSE;
    observed.listFilledWhenCreated = SendMessageA(form.ControlWindow("列表"), CB_GETCOUNT, 0, 0) == 30;
    form.Close();
}

void Cleanup() { ++observed.cleanupRuns; }
void OtherRoutine() { ++observed.otherRuns; }

const forms::EventBinding kEvents[] = {{nullptr, forms::EventKind::Created, CloseAtOnce}};

TEST(Lifecycle, CloseAskedForWhileCreatedTakesEffectInTheLoop) {
    forms::Initialize();
    EXPECT_EQ(forms::RunMessageLoop(), 0);  // no window yet: returns at once

    forms::RegisterExitRoutine(Cleanup);
    forms::RegisterExitRoutine(OtherRoutine);
    forms::RegisterExitRoutine(Cleanup);  // already listed: runs once all the same

    static const forms::WindowDesc desc = forms_test::TestWindow(kEvents);
    forms::Form* form = forms::LoadWindow(desc);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(observed.createdCalls, 1);
    EXPECT_FALSE(observed.visibleWhenCreated);
    EXPECT_TRUE(observed.listFilledWhenCreated);
    HWND window = form->Window();
    EXPECT_TRUE(IsWindowVisible(window));  // shown although a close is queued
    EXPECT_EQ(forms::LoadedWindowCount(), 1);

    EXPECT_EQ(forms::RunMessageLoop(), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(forms::LoadedWindowCount(), 0);
    EXPECT_EQ(observed.cleanupRuns, 0);

    forms::RunExitList();
    EXPECT_EQ(observed.cleanupRuns, 1);
    EXPECT_EQ(observed.otherRuns, 1);
    forms::RunExitList();  // the list is spent
    EXPECT_EQ(observed.cleanupRuns, 1);
}

}  // namespace
