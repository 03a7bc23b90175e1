// Attaching, subclassing, styles and the property store of the control handle object, on real windows.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "pngcontrol/control_handle.h"
#include "pngcontrol/paint.h"
#include "pngcontrol/parent_proc.h"
#include "pngcontrol/properties.h"
#include "pngcontrol/window_helpers.h"
#include "stage.h"

namespace {

using namespace pngtest;
using pngcontrol::ControlHandle;
namespace prop = pngcontrol::prop;

// Reads the procedure currently installed on the window, which shows whether subclassing replaced
// it.
LONG_PTR ProcedureOf(HWND window) { return GetWindowLongPtrA(window, GWLP_WNDPROC); }
// Casts a procedure to the integer type GetWindowLongPtrA returns, so the two can be compared.
LONG_PTR AsLong(WNDPROC procedure) { return reinterpret_cast<LONG_PTR>(procedure); }

TEST(Attach, SubclassesControlAndParentOnceHoweverOftenRepeated) {
    Stage stage(100, 100, Solid({255, 255, 255}));
    HWND box = stage.AddChild(10, 10, 24, 24);
    const LONG_PTR stageProcedure = ProcedureOf(stage.window());
    const LONG_PTR staticProcedure = ProcedureOf(box);

    ControlHandle handle;
    for (int round = 0; round < 5; ++round) {
        handle.AttachPicture(box);
        EXPECT_EQ(ProcedureOf(box), AsLong(pngcontrol::PictureProc));
        // The kWndProc property must keep the Static class procedure. A second subclassing would
        // store PictureProc there instead, so this catches a repeated attach.
        EXPECT_EQ(pngcontrol::GetPropValue(box, prop::kWndProc), staticProcedure);
        EXPECT_EQ(ProcedureOf(stage.window()), AsLong(pngcontrol::ParentProc));
        // The same check for the parent: its saved procedure stays the stage's own through every
        // round.
        EXPECT_EQ(pngcontrol::GetPropValue(stage.window(), prop::kWndProc), stageProcedure);
    }
    EXPECT_EQ(handle.GetProperty(prop::kType), pngcontrol::kPictureControl);
    char text[64] = {};
    GetWindowTextA(box, text, sizeof(text));
    // Attaching writes this fixed caption into the control's window text.
    EXPECT_STREQ(text, "Kelvo真彩控件.图片框");
    // Attaching clears WS_CLIPSIBLINGS, sets WS_EX_TRANSPARENT on the control and clears
    // WS_CLIPCHILDREN on the parent, so the parent's painting is not clipped out beneath the
    // control.
    EXPECT_EQ(GetWindowLongPtrA(box, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
    EXPECT_NE(GetWindowLongPtrA(box, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    EXPECT_EQ(GetWindowLongPtrA(stage.window(), GWL_STYLE) & WS_CLIPCHILDREN, 0);
}

// Four controls share one parent, yet the parent's saved procedure is still the original. A second
// subclassing would have overwritten it with ParentProc.
TEST(Attach, SeveralControlsUnderOneParentSubclassItOnce) {
    Stage stage(100, 100, Solid({255, 255, 255}));
    const LONG_PTR stageProcedure = ProcedureOf(stage.window());
    ControlHandle handle;
    for (int i = 0; i < 4; ++i) handle.AttachPicture(stage.AddChild(10 * i, 10, 24, 24));
    EXPECT_EQ(ProcedureOf(stage.window()), AsLong(pngcontrol::ParentProc));
    EXPECT_EQ(pngcontrol::GetPropValue(stage.window(), prop::kWndProc), stageProcedure);
}

// The outer control is also the inner one's parent. Attaching the inner one must leave PictureProc
// on the outer rather than install ParentProc, and GetWindow reports the most recent attach.
TEST(Attach, ParentThatIsItselfAControlKeepsItsProcedure) {
    Stage stage(100, 100, Solid({255, 255, 255}));
    HWND outer = stage.AddChild(10, 10, 60, 60);
    ControlHandle handle;
    handle.AttachPicture(outer);
    HWND inner = stage.AddChild(5, 5, 24, 24, outer);
    handle.AttachPicture(inner);
    EXPECT_EQ(ProcedureOf(outer), AsLong(pngcontrol::PictureProc));
    EXPECT_EQ(ProcedureOf(inner), AsLong(pngcontrol::PictureProc));
    EXPECT_EQ(handle.GetWindow(), inner);
}

TEST(Attach, StyleChangesAreMadeAndReportedOnce) {
    Stage stage(100, 100, Solid({255, 255, 255}));
    // Giving the stage WS_CLIPCHILDREN first leaves attaching something to clear there, so one
    // stage style change is expected.
    SetWindowLongPtrA(stage.window(), GWL_STYLE, GetWindowLongPtrA(stage.window(), GWL_STYLE) | WS_CLIPCHILDREN);
    HWND box = stage.AddChild(10, 10, 24, 24);
    MessageLog boxLog(box);
    MessageLog stageLog(stage.window());
    ControlHandle handle;
    // Attach returns 1 on each round, even the repeats that change nothing.
    for (int round = 0; round < 3; ++round) ASSERT_EQ(handle.Attach(box), 1);

    // Counts the logged WM_STYLECHANGED entries whose detail equals the given style index,
    // GWL_STYLE or GWL_EXSTYLE.
    auto changes = [](const MessageLog& log, int index) {
        int count = 0;
        for (const auto& e : log.entries) count += e.message == WM_STYLECHANGED && static_cast<int>(e.detail) == index;
        return count;
    };
    EXPECT_EQ(changes(boxLog, GWL_STYLE), 1);
    EXPECT_EQ(changes(boxLog, GWL_EXSTYLE), 1);
    // The stage's extended style is never touched, so it gets no change message.
    EXPECT_EQ(changes(stageLog, GWL_STYLE), 1);
    EXPECT_EQ(changes(stageLog, GWL_EXSTYLE), 0);

    // The helpers themselves say whether they changed anything.
    EXPECT_EQ(pngcontrol::ModifyStyle(box, WS_CLIPSIBLINGS, 0, 0), 0);
    EXPECT_EQ(pngcontrol::ModifyExStyle(box, 0, WS_EX_TRANSPARENT, 0), 0);
    EXPECT_EQ(pngcontrol::ModifyStyle(box, 0, WS_CLIPSIBLINGS, 0), 1);
    EXPECT_NE(GetWindowLongPtrA(box, GWL_STYLE) & WS_CLIPSIBLINGS, 0);
}

TEST(Attach, DestroyedWindowIsRefusedAndTheNextImageGoesToThePreviousWindow) {
    Stage stage(100, 100, Solid({255, 255, 255}));
    HWND previous = stage.AddChild(10, 10, 24, 24);
    HWND gone = stage.AddChild(40, 10, 24, 24);
    DestroyWindow(gone);
    ControlHandle handle;
    handle.AttachPicture(previous);
    // A destroyed window is refused with 0, and AttachPicture on it leaves the earlier binding in
    // place.
    EXPECT_EQ(handle.Attach(gone), 0);
    handle.AttachPicture(gone);
    EXPECT_EQ(handle.GetWindow(), previous);
    handle.SetImageData(EncodePng(Picture(24, 24, {0, 0, 255, 255})));
    Settle();
    EXPECT_NE(pngcontrol::GetPropValue(previous, prop::kBackImage), 0);
    // Stage point (12,12) lies inside the box placed at (10,10) with size 24, so it shows the
    // opaque blue image.
    EXPECT_EQ(stage.Pixel(12, 12), (Rgb{0, 0, 255}));
}

TEST(Attach, WindowWithoutParentIsAttachedWithNoParentProcessing) {
    Stage owner(50, 50, Solid({255, 255, 255}));
    const LONG_PTR ownerProcedure = ProcedureOf(owner.window());
    // An owned top-level window: GetParent would name its owner, which is no parent to paint beneath it.
    HWND popup = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 200, 200, 30, 30, owner.window(), nullptr,
                                 nullptr, nullptr);
    // Confirms the premise: GetParent names the owner even though the popup is top-level.
    ASSERT_EQ(GetParent(popup), owner.window());
    ControlHandle handle;
    EXPECT_EQ(handle.Attach(popup), 1);
    handle.AttachPicture(popup);
    handle.SetImageData(EncodePng(Picture(24, 24, {0, 0, 255, 255})));
    EXPECT_EQ(ProcedureOf(owner.window()), ownerProcedure);
    // The owner never received the property, which reads 0, so its painting was never taken over.
    EXPECT_EQ(pngcontrol::GetPropValue(owner.window(), prop::kWndProc), 0);
    EXPECT_EQ(ProcedureOf(popup), AsLong(pngcontrol::PictureProc));
    DestroyWindow(popup);
}

TEST(Attach, RefreshOfAControlWithoutParentInvalidatesItAlone) {
    Stage other(50, 50, Solid({255, 255, 255}));
    HWND popup = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 200, 200, 30, 30, nullptr, nullptr, nullptr,
                                 nullptr);
    // Settling first clears the update regions left from creating the windows, so only the refresh
    // can mark the popup.
    Settle();
    ControlHandle handle;
    handle.AttachPicture(popup);
    handle.SetImageData(EncodePng(Picture(24, 24, {0, 0, 255, 255})));
    EXPECT_TRUE(GetUpdateRect(popup, nullptr, FALSE));
    // The unrelated window must have no update region, so the refresh reached the popup alone.
    EXPECT_FALSE(GetUpdateRect(other.window(), nullptr, FALSE));
    DestroyWindow(popup);
}

TEST(Properties, StoreReadsBackAndUnknownNamesAreZero) {
    Stage stage(60, 60, Solid({255, 255, 255}));
    ControlHandle handle;
    handle.Attach(stage.AddChild(0, 0, 10, 10));
    // A name never set and a known name not yet set both read 0.
    EXPECT_EQ(handle.GetProperty("Never_Set"), 0);
    EXPECT_EQ(handle.GetProperty(prop::kTextColor), 0);
    // Pointer-sized: a handle survives whole in the 64-bit build.
    const INT_PTR value = static_cast<INT_PTR>(sizeof(void*) == 8 ? 0x1234567890LL : 0x12345678);
    // SetProperty returns nonzero when the value was stored.
    EXPECT_NE(handle.SetProperty(prop::kTextColor, value), 0);
    EXPECT_EQ(handle.GetProperty(prop::kTextColor), value);
}

TEST(Properties, NamesAreTheModulesOwn) {
    const char* const names[] = {prop::kType, prop::kWndProc, prop::kCacheBitmap, prop::kBackImage,
                                 prop::kBackType, prop::kNormalImage, prop::kOverlImage, prop::kDownImage,
                                 prop::kDisableImage, prop::kDrawState, prop::kTextColor, prop::kToolTips,
                                 prop::kThread, prop::kImage, prop::kStream, prop::kHitMove};
    const char* const expected[] = {"PngControl_Type", "PngControl_WndProc", "PngControl_CacheBitmap",
                                    "PngControl_BackImage", "PngControl_BackType", "PngControl_NormalImage",
                                    "PngControl_OverlImage", "PngControl_DownImage", "PngControl_DisableImage",
                                    "Kelvo_DrawState", "PngControl_TextColor", "Kelvo_ToolTips", "Kelvo_Thread",
                                    "Kelvo_Image", "Kelvo_Stream", "KelvoHitMove"};
    // The two arrays are paired by index, so their order must match.
    for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); ++i) EXPECT_STREQ(names[i], expected[i]);
}

TEST(Handle, IsValidTurnsFalseAfterDestroyWhileTheOldHandleStays) {
    Stage stage(60, 60, Solid({255, 255, 255}));
    HWND box = stage.AddChild(0, 0, 10, 10);
    ControlHandle handle;
    handle.AttachPicture(box);
    EXPECT_TRUE(handle.IsValid());
    DestroyWindow(box);
    EXPECT_FALSE(handle.IsValid());
    // IsValid follows the window's existence, while the handle keeps reporting the destroyed HWND.
    EXPECT_EQ(handle.GetWindow(), box);
    EXPECT_EQ(handle.GetHandle(), box);
}

TEST(Handle, CopyIsBoundToTheSameWindowAndDestroyLeavesTheWindow) {
    Stage stage(60, 60, Solid({255, 255, 255}));
    HWND box = stage.AddChild(0, 0, 10, 10);
    auto handle = std::make_unique<ControlHandle>();
    handle->Attach(box);
    std::unique_ptr<ControlHandle> copy = handle->Copy();
    // Destroy and deleting the original leave both the window and the copy's binding intact.
    handle->Destroy();
    handle.reset();
    EXPECT_EQ(copy->GetWindow(), box);
    EXPECT_TRUE(IsWindow(box));
}

TEST(Handle, SendAndForwardReachTheAttachedWindow) {
    Stage stage(60, 60, Solid({255, 255, 255}));
    HWND box = stage.AddChild(0, 0, 10, 10);
    SetWindowTextA(box, "abc");
    ControlHandle handle;
    handle.Attach(box);
    // "abc" gives a length of 3 through both Send and Forward.
    EXPECT_EQ(handle.Send(WM_GETTEXTLENGTH, 0, 0), 3);
    EXPECT_EQ(handle.Forward(WM_GETTEXTLENGTH, 0, 0), 3);
}

TEST(Handle, CreatePictureMakesAnAttachedTransparentStatic) {
    Stage stage(100, 100, Solid({255, 255, 255}));
    ControlHandle handle;
    HWND picture = handle.CreatePicture(stage.window(), 5, 6, 30, 20);
    ASSERT_TRUE(IsWindow(picture));
    EXPECT_EQ(handle.GetWindow(), picture);
    char className[32] = {};
    GetClassNameA(picture, className, sizeof(className));
    EXPECT_STREQ(className, "Static");
    // The mask keeps only the three required bits, so other style bits may be set freely.
    EXPECT_EQ(GetWindowLongPtrA(picture, GWL_STYLE) & (WS_CHILD | WS_VISIBLE | SS_NOTIFY),
              WS_CHILD | WS_VISIBLE | SS_NOTIFY);
    EXPECT_NE(GetWindowLongPtrA(picture, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    EXPECT_EQ(ProcedureOf(picture), AsLong(pngcontrol::PictureProc));
    RECT rect{};
    GetWindowRect(picture, &rect);
    EXPECT_EQ(rect.right - rect.left, 30);
    EXPECT_EQ(rect.bottom - rect.top, 20);
    // A parent that does not exist: nothing is created or attached.
    EXPECT_EQ(handle.CreatePicture(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFFFFF0)), 0, 0, 5, 5), nullptr);
    EXPECT_EQ(handle.GetWindow(), picture);
}

TEST(Handle, SetBackTypeAloneDoesNotRepaintButInvalidateDoes) {
    Stage stage(60, 60, Solid({255, 255, 255}));
    HWND box = stage.AddChild(0, 0, 10, 10);
    ControlHandle handle;
    handle.AttachPicture(box);
    Settle();
    // SetBackType stores the property but leaves no update region. Invalidate marks the box and
    // not its parent.
    handle.SetBackType(2);
    EXPECT_EQ(handle.GetProperty(prop::kBackType), 2);
    EXPECT_FALSE(GetUpdateRect(box, nullptr, FALSE));
    handle.Invalidate();
    EXPECT_TRUE(GetUpdateRect(box, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(stage.window(), nullptr, FALSE));
}

}  // namespace
