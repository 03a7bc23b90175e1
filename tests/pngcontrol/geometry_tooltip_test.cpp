// Moving controls while keeping what the caller leaves out, and the shared tooltip window.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pngcontrol/control_handle.h"
#include "pngcontrol/properties.h"
#include "pngcontrol/tooltip.h"
#include "stage.h"

namespace {

using namespace pngtest;
using pngcontrol::ControlHandle;
using std::nullopt;
using std::optional;

// GetWindowRect gives screen coordinates. MapWindowPoints, from the desktop (nullptr) to the
// parent, converts both corners, read as two POINTs, into the parent's client coordinates. A
// control at screen (50, 60) in a stage whose client area is at (40, 40) reads as (10, 20), the
// same numbers passed to AddChild.
RECT PlaceInParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// One Move call and its result. Each empty optional is a value Move must keep from the control's
// current rectangle.
struct MoveCase {
    const char* what;
    optional<int> x, y, width, height;
    bool noRedraw;
    // The rectangle is left, top, right, bottom, so right is x + width: "width only" gives {10,
    // 20, 22, 60}, from x 10 and width 12.
    RECT expected;  // in the parent's client coordinates
    UINT flags;     // of SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW
};

TEST(Move, KeepsWhatIsLeftOutAndUsesTheParentsCoordinates) {
    // The control starts at (10, 20), 30 x 40, in a stage whose client area is at screen (40, 40).
    const MoveCase cases[] = {
        {"nothing", nullopt, nullopt, nullopt, nullopt, false, {10, 20, 40, 60}, SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE},
        {"x only, 0", 0, nullopt, nullopt, nullopt, false, {0, 20, 30, 60}, SWP_NOZORDER | SWP_NOSIZE},
        {"y only", nullopt, 5, nullopt, nullopt, false, {10, 5, 40, 45}, SWP_NOZORDER | SWP_NOSIZE},
        {"width only", nullopt, nullopt, 12, nullopt, false, {10, 20, 22, 60}, SWP_NOZORDER | SWP_NOMOVE},
        {"height only", nullopt, nullopt, nullopt, 7, false, {10, 20, 40, 27}, SWP_NOZORDER | SWP_NOMOVE},
        {"all", 1, 2, 3, 4, false, {1, 2, 4, 6}, SWP_NOZORDER},
        {"current corner", 10, 20, nullopt, nullopt, false, {10, 20, 40, 60}, SWP_NOZORDER | SWP_NOSIZE},
        {"no redraw", 15, nullopt, nullopt, nullopt, true, {15, 20, 45, 60}, SWP_NOZORDER | SWP_NOSIZE | SWP_NOREDRAW},
    };
    // Only these four bits of the first WM_WINDOWPOSCHANGING are compared, so other SWP flags in
    // that message do not affect the test.
    const UINT watched = SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOREDRAW;
    // "x only, 0" shows that a given 0 still counts as a move. "current corner" shows that a
    // position equal to the current one still drops SWP_NOMOVE.
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.what);
        Stage stage(100, 100, Solid({255, 255, 255}));
        HWND box = stage.AddChild(10, 20, 30, 40);
        ControlHandle handle;
        handle.AttachPicture(box);
        // The log is created after AttachPicture, so the messages it is meant to hold are the ones
        // Move causes.
        MessageLog log(box);
        handle.Move(c.x, c.y, c.width, c.height, c.noRedraw);
        const RECT now = PlaceInParent(box);
        EXPECT_EQ(now.left, c.expected.left);
        EXPECT_EQ(now.top, c.expected.top);
        EXPECT_EQ(now.right, c.expected.right);
        EXPECT_EQ(now.bottom, c.expected.bottom);
        // The loop below checks the flags of the first WM_WINDOWPOSCHANGING only, so at least one
        // must have been logged.
        ASSERT_GE(log.Count(WM_WINDOWPOSCHANGING), 1);
        for (const auto& e : log.entries)
            if (e.message == WM_WINDOWPOSCHANGING) {
                EXPECT_EQ(e.detail & watched, c.flags);
                break;
            }
    }
}

// GetParent is null for a popup, so the position is read and written in screen coordinates. Only y
// is given, so x 200 and width 30 must survive.
TEST(Move, WindowWithoutParentUsesScreenCoordinates) {
    HWND popup = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 200, 210, 30, 30, nullptr, nullptr,
                                 nullptr, nullptr);
    ControlHandle handle;
    handle.Attach(popup);
    handle.Move(nullopt, 250);
    RECT rect{};
    GetWindowRect(popup, &rect);
    EXPECT_EQ(rect.left, 200);
    EXPECT_EQ(rect.top, 250);
    EXPECT_EQ(rect.right - rect.left, 30);
    // The popup is not one of a Stage's children, so it is destroyed here.
    DestroyWindow(popup);
}

// One tool as the tooltip window reports it; text is copied out of the enumeration buffer.
struct Tool {
    UINT flags;
    HWND window;
    RECT rect;
    std::string text;
};

// The tools of the shared window, read back as the common controls keep them.
std::vector<Tool> ToolsOf(HWND toolTip) {
    std::vector<Tool> tools;
    const int count = static_cast<int>(SendMessageA(toolTip, TTM_GETTOOLCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // Zeroed so that a tool with empty text reads back as "".
        char text[256] = {};
        TTTOOLINFOA info{};
        // The V2 size asks for the fields up to and including the text and rect without the newer
        // members.
        info.cbSize = TTTOOLINFOA_V2_SIZE;
        info.lpszText = text;
        // TTM_ENUMTOOLSA fills info for tool i and copies its text into the 256-byte buffer.
        SendMessageA(toolTip, TTM_ENUMTOOLSA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info));
        tools.push_back(Tool{info.uFlags, info.hwnd, info.rect, text});
    }
    return tools;
}

// Returns the first tool registered for the window, or nullptr when it has none.
const Tool* Find(const std::vector<Tool>& tools, HWND window) {
    for (const Tool& tool : tools)
        if (tool.window == window) return &tool;
    return nullptr;
}

// The first SetToolTip creates the shared window: tooltip class, topmost, 1024-pixel maximum tip
// width. It also marks the control with kToolTips = 1 and registers one subclassing tool covering
// its 30 x 20 area.
TEST(ToolTip, ControlIsRegisteredOnceThenOnlyItsTextChanges) {
    Stage stage(120, 60, Solid({255, 255, 255}));
    HWND box = stage.AddChild(5, 5, 30, 20);
    ControlHandle handle;
    handle.AttachPicture(box);
    handle.SetToolTip("第一个提示");
    HWND toolTip = pngcontrol::SharedToolTipWindow();
    ASSERT_NE(toolTip, nullptr);
    char className[64] = {};
    GetClassNameA(toolTip, className, sizeof(className));
    EXPECT_STREQ(className, TOOLTIPS_CLASSA);
    EXPECT_NE(GetWindowLongPtrA(toolTip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
    EXPECT_EQ(SendMessageA(toolTip, TTM_GETMAXTIPWIDTH, 0, 0), 1024);
    EXPECT_EQ(handle.GetProperty(pngcontrol::prop::kToolTips), 1);

    const size_t toolsBefore = ToolsOf(toolTip).size();
    const Tool* tool = Find(ToolsOf(toolTip), box);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text, "第一个提示");
    // With showAtPointer left at its default, TTF_CENTERTIP stays clear.
    EXPECT_EQ(tool->flags & (TTF_SUBCLASS | TTF_CENTERTIP), static_cast<UINT>(TTF_SUBCLASS));
    EXPECT_EQ(tool->rect.right - tool->rect.left, 30);
    EXPECT_EQ(tool->rect.bottom - tool->rect.top, 20);

    // A second call replaces the text and ignores a different showAtPointer.
    handle.SetToolTip("第二个", false);
    const auto tools = ToolsOf(toolTip);
    // The tool count is unchanged, so no second tool was added for the same control.
    EXPECT_EQ(tools.size(), toolsBefore);
    tool = Find(tools, box);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->text, "第二个");
    // Still clear after passing false, because only the text of the existing tool changes.
    EXPECT_EQ(tool->flags & TTF_CENTERTIP, 0u);
    EXPECT_EQ(pngcontrol::SharedToolTipWindow(), toolTip);
}

// One handle is moved across three controls with AttachPicture. Each control gets its own tool in
// the same window, and an empty text still registers a tool and sets kToolTips.
TEST(ToolTip, SeveralControlsShareOneToolTipWindow) {
    Stage stage(120, 60, Solid({255, 255, 255}));
    HWND first = stage.AddChild(5, 5, 20, 20);
    HWND second = stage.AddChild(40, 5, 20, 20);
    HWND empty = stage.AddChild(80, 5, 20, 20);
    ControlHandle handle;
    handle.AttachPicture(first);
    handle.SetToolTip("甲");
    HWND toolTip = pngcontrol::SharedToolTipWindow();
    handle.AttachPicture(second);
    handle.SetToolTip("乙", false);
    handle.AttachPicture(empty);
    handle.SetToolTip("");
    EXPECT_EQ(pngcontrol::SharedToolTipWindow(), toolTip);

    const auto tools = ToolsOf(toolTip);
    const Tool* a = Find(tools, first);
    const Tool* b = Find(tools, second);
    const Tool* c = Find(tools, empty);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->text, "甲");
    EXPECT_EQ(b->text, "乙");
    // A first registration with showAtPointer false adds TTF_CENTERTIP.
    EXPECT_EQ(b->flags & (TTF_SUBCLASS | TTF_CENTERTIP), static_cast<UINT>(TTF_SUBCLASS | TTF_CENTERTIP));
    EXPECT_EQ(c->text, "");
    EXPECT_EQ(pngcontrol::GetPropValue(empty, pngcontrol::prop::kToolTips), 1);
}

}  // namespace
