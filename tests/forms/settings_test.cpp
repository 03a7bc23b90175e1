// Reading and writing control settings: the clamps and rules the handlers rely on.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/settings.h"
#include "tests/forms/test_window.h"
#include "tests/support/window_test_support.h"

namespace {

using forms::setting::Caption;
using forms::setting::Period;
using forms::setting::Position;
using forms::setting::Selection;
using forms::setting::Visible;

// Counts the Tick events of "时钟". It is a global because CountTick is bound as a plain function
// and cannot capture anything.
int ticks = 0;
void CountTick(forms::Form&) { ++ticks; }

const forms::EventBinding kEvents[] = {{"时钟", forms::EventKind::Tick, CountTick}};

class SettingsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        forms::Initialize();
        static const forms::WindowDesc desc = forms_test::TestWindow(kEvents);
        form_ = forms::LoadWindow(desc);
    }
    static forms::Form* form_;
};
forms::Form* SettingsTest::form_ = nullptr;

// Each case writes a value and reads it back at once, so the order of the cases does not matter.
// The progress bar clamps Position to 0..32767 (-3 reads back 0, 40000 reads back 32767). The
// thirty-item list clamps Selection to -1..29 (30 reads back 29, -5 reads back -1). A negative
// Period reads back 0, and Visible round-trips 0 and 1.
TEST_F(SettingsTest, NumbersAreClampedAsEachKindSays) {
    struct Case {
        const char* control;
        int setting;
        long long written;
        long long readBack;
    };
    const Case cases[] = {
        {"进度条", Position, 150, 150},  {"进度条", Position, -3, 0},   {"进度条", Position, 40000, 32767},
        {"进度条", Position, 42, 42},    {"列表", Selection, 30, 29},   {"列表", Selection, -5, -1},
        {"列表", Selection, 3, 3},       {"列表", Selection, -1, -1},   {"列表", Selection, 0, 0},
        {"时钟", Period, -20, 0},        {"图片框", Visible, 0, 0},     {"图片框", Visible, 1, 1},
    };
    for (const Case& c : cases) {
        form_->SetNumber(c.control, c.setting, c.written);
        EXPECT_EQ(form_->GetNumber(c.control, c.setting), c.readBack) << c.control << " <- " << c.written;
    }
}

// The stored Position may go past what the bar can show. The first case writes 150, which reads
// back 150 as a setting, but the bar itself reports 100, the top of its range here.
TEST_F(SettingsTest, ProgressBarShowsItsPositionWithinItsRange) {
    const struct {
        long long written;
        LRESULT shown;
    } cases[] = {{150, 100}, {-3, 0}, {57, 57}};
    for (const auto& c : cases) {
        form_->SetNumber("进度条", Position, c.written);
        EXPECT_EQ(SendMessageA(form_->ControlWindow("进度条"), PBM_GETPOS, 0, 0), c.shown) << c.written;
    }
}

// The combo box's own selection matches the clamped setting, and -1 shows as CB_ERR, meaning
// nothing is selected.
TEST_F(SettingsTest, ListSelectionIsWhatTheListShows) {
    form_->SetNumber("列表", Selection, 30);
    EXPECT_EQ(SendMessageA(form_->ControlWindow("列表"), CB_GETCURSEL, 0, 0), 29);
    form_->SetNumber("列表", Selection, -5);
    EXPECT_EQ(SendMessageA(form_->ControlWindow("列表"), CB_GETCURSEL, 0, 0), CB_ERR);
}

// The texts cover an empty caption, an ampersand, a percent sign and a trailing CRLF. Each must
// come back unchanged, both from the setting and from the window text. The label starts hidden and
// stays hidden.
TEST_F(SettingsTest, CaptionOfAHiddenLabelReadsBackAsWritten) {
    const char* texts[] = {"1.7", "", "a&b", "当前:100%", "1.7\r\n"};
    for (const char* text : texts) {
        form_->SetText("标签", Caption, text);
        EXPECT_EQ(form_->GetText("标签", Caption), text);
        EXPECT_EQ(testing_support::WindowTextOf(form_->ControlWindow("标签")), text);
    }
    EXPECT_FALSE(IsWindowVisible(form_->ControlWindow("标签")));
}

// An unknown name reads as 0, an empty string and a null window. The file dialog is a known
// control, but it has no window, so it also gives null.
TEST_F(SettingsTest, UnknownControlsAndSettingsAreIgnored) {
    form_->SetNumber("没有这个", Position, 5);
    EXPECT_EQ(form_->GetNumber("没有这个", Position), 0);
    EXPECT_EQ(form_->GetText("没有这个", Caption), "");
    EXPECT_EQ(form_->ControlWindow("没有这个"), nullptr);
    EXPECT_EQ(form_->ControlWindow("对话框"), nullptr);  // a component without a window
}

// A period of 0 stops the timer. The test expects five ticks within 5 s at the shortest period.
// After stopping, it pumps for 50 ms so that any WM_TIMER already queued is handled before the
// count is taken, and then 300 ms more must add nothing.
TEST_F(SettingsTest, TimerTicksOnlyWhileItsPeriodIsAboveZero) {
    form_->SetNumber("时钟", Period, 0);
    ticks = 0;
    form_->SetNumber("时钟", Period, 1);  // raised by the system to its shortest interval
    EXPECT_TRUE(testing_support::PumpUntil([] { return ticks >= 5; }, 5000));
    form_->SetNumber("时钟", Period, 0);
    testing_support::PumpMessages(50);  // a tick already queued may still arrive
    const int stoppedAt = ticks;
    testing_support::PumpMessages(300);
    EXPECT_EQ(ticks, stoppedAt);
    EXPECT_EQ(form_->GetNumber("时钟", Period), 0);
}

TEST_F(SettingsTest, WritingTheSamePeriodKeepsTheRhythm) {
    // Restarting at 600 ms would put the first tick at 1600 ms; keeping it, at about 1000 ms.
    form_->SetNumber("时钟", Period, 0);
    ticks = 0;
    // The start time is taken before the first write so that the 1500 ms bound lies between the
    // roughly 1000 ms of a kept rhythm and the 1600 ms of a restart, which tells the two apart.
    const DWORD start = GetTickCount();
    form_->SetNumber("时钟", Period, 1000);
    testing_support::PumpMessages(600);
    EXPECT_EQ(ticks, 0);
    form_->SetNumber("时钟", Period, 1000);
    ASSERT_TRUE(testing_support::PumpUntil([] { return ticks >= 1; }, 3000));
    EXPECT_LT(GetTickCount() - start, 1500u);
    form_->SetNumber("时钟", Period, 0);
}

}  // namespace
