// The rotating six-digit code on a real window.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/site.h"
#include "forms/settings.h"
#include "status/status_handlers.h"
#include "tests/support/window_test_support.h"
#include "tests/status/status_window.h"

// Provides vorlin::SiteHost for this test program, with a fixed host name.
const char* vorlin::SiteHost() {
    return "vorlin.example";
}

namespace {

using forms::setting::Caption;
using forms::setting::Period;
using testing_support::PumpMessages;
using testing_support::PumpUntil;
using testing_support::WindowTextOf;

// Points at the vector of the test that is running; a test sets it before loading a window whose
// ticks could call LoggedCodeTick.
std::vector<std::string>* g_codes = nullptr;

// Passed to LoadStatusWindow, so each timer tick records the caption right after CodeTick changed
// it.
void LoggedCodeTick(forms::Form& form) {
    status::CodeTick(form);
    g_codes->push_back(form.GetText("标签9", Caption));
}

// Six characters, all digits, first not 0, which means 100000 to 999999: "012345" and "12345" both
// fail.
bool IsSixDigitCode(const std::string& text) {
    return text.size() == 6 && text[0] >= '1' && text[0] <= '9' &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TEST(CodeTick, LabelShowsItsFormCaptionUntilTheFirstTick) {
    std::vector<std::string> codes;
    g_codes = &codes;
    forms::Form* form = status_test::LoadStatusWindow({nullptr, nullptr, LoggedCodeTick, 10000});
    ASSERT_NE(form, nullptr);
    PumpMessages(300);
    // No code is logged after 300 of pumping, so no tick ran before the direct call below.
    EXPECT_TRUE(codes.empty());
    // The label still holds the caption it was loaded with.
    EXPECT_EQ(form->GetText("标签9", Caption), "999999");
    EXPECT_EQ(WindowTextOf(form->ControlWindow("标签9")), "999999");
    status::CodeTick(*form);
    const std::string code = form->GetText("标签9", Caption);
    EXPECT_TRUE(IsSixDigitCode(code)) << code;
    EXPECT_EQ(WindowTextOf(form->ControlWindow("标签9")), code);
    status_test::DiscardWindow(form->Window());
}

TEST(CodeTick, EveryCodeHasSixDigitsAndTheWholeRangeIsUsed) {
    forms::Form* form = status_test::LoadStatusWindow({nullptr, nullptr, nullptr, 10000});
    ASSERT_NE(form, nullptr);
    constexpr int kDraws = 20000;
    // Both start outside the range of valid codes, so the first draw sets them.
    long long lowest = 1000000, highest = 0;
    std::set<char> leadingDigits;
    for (int draw = 0; draw < kDraws; ++draw) {
        status::CodeTick(*form);
        const std::string code = form->GetText("标签9", Caption);
        ASSERT_TRUE(IsSixDigitCode(code)) << "draw " << draw << ": '" << code << "'";
        const long long value = std::stoll(code);
        ASSERT_GE(value, 100000);
        ASSERT_LE(value, 999999);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
        leadingDigits.insert(code[0]);
    }
    // 20000 uniform draws: each bound below fails with a chance far under one in a billion.
    EXPECT_LT(lowest, 101000);
    EXPECT_GT(highest, 998000);
    // All nine leading digits, 1 to 9, appear.
    EXPECT_EQ(leadingDigits.size(), 9u);
    status_test::DiscardWindow(form->Window());
}

TEST(CodeTick, TimerTicksShowFreshCodes) {
    std::vector<std::string> codes;
    g_codes = &codes;
    forms::Form* form = status_test::LoadStatusWindow({nullptr, nullptr, LoggedCodeTick, 10000});
    ASSERT_NE(form, nullptr);
    // A period of 20 makes the timer tick repeatedly; setting 0 afterwards stops it, so codes
    // cannot grow while the checks run.
    form->SetNumber("时钟2", Period, 20);
    ASSERT_TRUE(PumpUntil([&] { return codes.size() >= 20; }, 30000));
    form->SetNumber("时钟2", Period, 0);
    const std::set<std::string> distinct(codes.begin(), codes.end());
    // Each tick reseeds from the clock; twenty draws from 900000 values all but never collide.
    EXPECT_GE(distinct.size(), codes.size() - 1);
    for (const std::string& code : codes) EXPECT_TRUE(IsSixDigitCode(code)) << code;
    // The window text matches the last logged code, so the label's window follows the caption.
    EXPECT_EQ(WindowTextOf(form->ControlWindow("标签9")), codes.back());
    status_test::DiscardWindow(form->Window());
}

}  // namespace
