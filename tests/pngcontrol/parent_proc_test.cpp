// The answers of the procedure installed on the parents of controls.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <memory>

#include "pngcontrol/control_handle.h"
#include "pngcontrol/properties.h"
#include "stage.h"

namespace {

using namespace pngtest;
using pngcontrol::ControlHandle;
namespace prop = pngcontrol::prop;

// A distinct value, so an answer that came from the log can be told apart from one the parent
// procedure made itself, such as the null brush.
constexpr LRESULT kParentAnswer = 0x5A5A;  // what the parent's own procedure answers to everything

class ParentProcedure : public ::testing::Test {
protected:
    void SetUp() override {
        // The log stands for the parent's own procedure, behind the parent procedure.
        parentLog_ = std::make_unique<MessageLog>(stage_.window());
        // Every message these tests send is listed, so a message that reaches the log stops there
        // and is counted; a higher count means the parent procedure passed it on.
        parentLog_->answered = {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX, WM_CTLCOLORBTN,
                                WM_CTLCOLORDLG,    WM_CTLCOLORSTATIC, WM_CTLCOLORSCROLLBAR, WM_COMMAND,
                                WM_NOTIFY,         WM_USER + 5};
        parentLog_->answerResult = kParentAnswer;
        child_ = stage_.AddChild(10, 10, 20, 20);
        // The log is made before Attach, which is what puts it behind. In the other order the log
        // would be in front and would answer every listed message before the parent procedure saw
        // it.
        handle_.Attach(child_);
        // A memory DC tied to no window serves as wParam, so the test can read back the background
        // mode and text colour left on it.
        dc_ = CreateCompatibleDC(nullptr);
    }
    void TearDown() override { DeleteDC(dc_); }

    void SetKind(int kind) { handle_.SetProperty(prop::kType, kind); }
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) {
        return SendMessageA(stage_.window(), message, wParam, lParam);
    }
    int ParentCalls(UINT message) const { return parentLog_->Count(message); }

    Stage stage_{80, 80, Solid({255, 255, 255})};
    std::unique_ptr<MessageLog> parentLog_;
    HWND child_ = nullptr;
    ControlHandle handle_;
    HDC dc_ = nullptr;
};

TEST_F(ParentProcedure, ColourMessagesPassThroughForPlainChildrenAndAreTransparentForControls) {
    const UINT messages[] = {WM_CTLCOLORMSGBOX, WM_CTLCOLOREDIT, WM_CTLCOLORLISTBOX,
                             WM_CTLCOLORBTN,    WM_CTLCOLORDLG,  WM_CTLCOLORSTATIC};
    const LRESULT nullBrush = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    const COLORREF textColour = RGB(12, 34, 56);
    // The text colour is set once for every kind; only kind 4 is expected to apply it, so the
    // other kinds show that they leave it alone.
    handle_.SetProperty(prop::kTextColor, static_cast<INT_PTR>(textColour));
    struct Case { int kind; bool transparent; bool ownTextColour; };
    // Kind 0 behaves as a plain child, so the message reaches the log. Kinds 2, 3 and 4 get the
    // null brush and transparent mode without any call to the log.
    const Case cases[] = {{0, false, false}, {2, true, false}, {3, true, false}, {4, true, true}};
    for (const Case& c : cases) {
        for (UINT message : messages) {
            SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", message 0x" << std::hex << message);
            SetKind(c.kind);
            // Reset on each pass, so a transparent mode or text colour left from the previous case
            // cannot make this one pass.
            SetBkMode(dc_, OPAQUE);
            SetTextColor(dc_, RGB(0, 0, 0));
            // The log keeps its entries across passes, so counts are compared with the count from
            // before the send.
            const int callsBefore = ParentCalls(message);
            const LRESULT answer = Send(message, reinterpret_cast<WPARAM>(dc_), reinterpret_cast<LPARAM>(child_));
            if (c.transparent) {
                EXPECT_EQ(answer, nullBrush);
                EXPECT_EQ(GetBkMode(dc_), TRANSPARENT);
                EXPECT_EQ(ParentCalls(message), callsBefore);
            } else {
                EXPECT_EQ(answer, kParentAnswer);
                EXPECT_EQ(GetBkMode(dc_), OPAQUE);
                EXPECT_EQ(ParentCalls(message), callsBefore + 1);
            }
            EXPECT_EQ(GetTextColor(dc_), c.ownTextColour ? textColour : RGB(0, 0, 0));
        }
    }
}

TEST_F(ParentProcedure, ScrollBarColourNeverGetsTheNullBrush) {
    const LRESULT nullBrush = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    // Even kinds that get the null brush for other colour messages have this message passed on,
    // which gives 4 calls for 4 kinds.
    for (int kind : {0, 2, 3, 4}) {
        SetKind(kind);
        const LRESULT answer = Send(WM_CTLCOLORSCROLLBAR, reinterpret_cast<WPARAM>(dc_), reinterpret_cast<LPARAM>(child_));
        EXPECT_EQ(answer, kParentAnswer) << "kind " << kind;
        EXPECT_NE(answer, nullBrush);
    }
    EXPECT_EQ(ParentCalls(WM_CTLCOLORSCROLLBAR), 4);
}

TEST_F(ParentProcedure, EditNotificationsOfTextControlsRepaintThemAndArePassedOn) {
    struct Case { int kind; WORD code; bool repaints; };
    const Case cases[] = {
        {4, EN_CHANGE, true}, {4, EN_VSCROLL, true}, {4, EN_HSCROLL, true},
        {4, EN_SETFOCUS, false}, {0, EN_CHANGE, false}, {2, EN_CHANGE, false}, {3, EN_VSCROLL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", code 0x" << std::hex << c.code);
        SetKind(c.kind);
        // Paints still pending from SetKind or creation are handled first, so the update region
        // starts empty and any region found afterwards came from the notification.
        Settle();
        ASSERT_FALSE(GetUpdateRect(child_, nullptr, FALSE));
        const int callsBefore = ParentCalls(WM_COMMAND);
        // The low word is the control id 7 and the high word the notification code; lParam names
        // the child.
        EXPECT_EQ(Send(WM_COMMAND, MAKEWPARAM(7, c.code), reinterpret_cast<LPARAM>(child_)), kParentAnswer);
        EXPECT_EQ(ParentCalls(WM_COMMAND), callsBefore + 1);
        RECT update{};
        EXPECT_EQ(GetUpdateRect(child_, &update, FALSE) != FALSE, c.repaints);
        if (c.repaints) {
            // 20 by 20 is the child's full size from AddChild(10, 10, 20, 20), so the whole child
            // is invalidated.
            EXPECT_EQ(update.right - update.left, 20);
            EXPECT_EQ(update.bottom - update.top, 20);
        }
    }
}

TEST_F(ParentProcedure, NotificationsArePassedOnWithTheParentsAnswer) {
    for (int kind : {0, 3}) {
        SetKind(kind);
        // NM_ codes are negative, hence the cast to the UINT code field.
        NMHDR header{child_, 7, static_cast<UINT>(NM_CUSTOMDRAW)};
        EXPECT_EQ(Send(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header)), kParentAnswer);
        NMHDR click{child_, 7, static_cast<UINT>(NM_CLICK)};
        EXPECT_EQ(Send(WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&click)), kParentAnswer);
    }
    // Two kinds times two notifications.
    EXPECT_EQ(ParentCalls(WM_NOTIFY), 4);
}

TEST_F(ParentProcedure, OtherMessagesGoToTheParentsOwnProcedure) {
    // A message with no special handling reaches the log exactly once and brings back its answer.
    EXPECT_EQ(Send(WM_USER + 5, 1, 2), kParentAnswer);
    EXPECT_EQ(ParentCalls(WM_USER + 5), 1);
}

}  // namespace
