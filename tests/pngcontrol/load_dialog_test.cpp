// The loading-dialog window class: its registration, the drag by the body, and the release of what
// a dialog carries when it is destroyed.
#include <windows.h>

#include <gtest/gtest.h>

#include "pngcontrol/gdiplus.h"
#include "pngcontrol/load_dialog.h"
#include "pngcontrol/properties.h"
#include "stage.h"

namespace {

using namespace pngtest;
namespace prop = pngcontrol::prop;

// A 60 x 40 popup with no parent, created under the program's own instance, where the class record
// is found below.
HWND CreateLoadDialog() {
    return CreateWindowExA(0, pngcontrol::kLoadDialogClassName, "", WS_POPUP | WS_VISIBLE, 300, 300, 60, 40, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

TEST(LoadDialog, ClassIsRegisteredWithItsRecord) {
    WNDCLASSEXA record{};
    record.cbSize = sizeof(record);
    // The class is found under the program's own instance handle, after the environment's start-up
    // has run.
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), "KelvoLoadDialog", &record));
    EXPECT_EQ(record.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(record.lpfnWndProc, pngcontrol::LoadDialogProc);
    // A class brush of system colour index + 1 paints the background in that system colour, here
    // the button face.
    EXPECT_EQ(record.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
    EXPECT_EQ(record.hCursor, LoadCursorA(nullptr, IDC_ARROW));
    EXPECT_EQ(record.cbClsExtra, 0);
    EXPECT_EQ(record.cbWndExtra, 0);
}

TEST(LoadDialog, ShowsTheClassBackgroundColour) {
    HWND dialog = CreateLoadDialog();
    ASSERT_TRUE(dialog);
    Settle();
    HDC dc = GetWindowDC(dialog);
    // A WS_POPUP window has no frame, so window-DC point (30, 20) lies inside the client area.
    const COLORREF shown = GetPixel(dc, 30, 20);
    ReleaseDC(dialog, dc);
    EXPECT_EQ(shown, GetSysColor(COLOR_BTNFACE));
    DestroyWindow(dialog);
}

// The drag is seen where it begins: the caption press the procedure sends to its own window.
TEST(LoadDialog, PressDragsTheWindowOnlyWhenHitMoveIsOne) {
    struct Case { INT_PTR hitMove; bool set; bool drags; };
    // Only KelvoHitMove 1 starts a drag; 2 and an absent property leave the press alone.
    const Case cases[] = {{1, true, true}, {2, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "KelvoHitMove " << c.hitMove << (c.set ? "" : " (absent)"));
        HWND dialog = CreateLoadDialog();
        ASSERT_TRUE(dialog);
        if (c.set) pngcontrol::SetPropValue(dialog, prop::kHitMove, c.hitMove);
        MessageLog log(dialog);
        // The log still records WM_NCLBUTTONDOWN while answering it itself.
        log.answered = {WM_NCLBUTTONDOWN};  // the system's move loop itself is not run here
        // Capture is taken first so the test can see whether the procedure gives it up.
        SetCapture(dialog);
        const LRESULT result = SendMessageA(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        EXPECT_EQ(result, 0);
        int drags = 0;
        for (const auto& e : log.entries)
            if (e.message == WM_NCLBUTTONDOWN) {
                ++drags;
                // The caption press is sent with HTCAPTION and a zero lParam.
                EXPECT_EQ(e.wParam, static_cast<WPARAM>(HTCAPTION));
                EXPECT_EQ(e.lParam, 0);
            }
        EXPECT_EQ(drags, c.drags ? 1 : 0);
        // The capture is given up before the drag, and kept when there is none.
        EXPECT_EQ(GetCapture(), c.drags ? nullptr : dialog);
        ReleaseCapture();
        DestroyWindow(dialog);
    }
}

// Never returns, so its exit code can only come from being stopped from outside.
DWORD WINAPI WaitForever(void*) {
    Sleep(INFINITE);
    return 7;
}

// The dialog is given a thread, an image and a moveable memory block as properties. Destroying it
// must stop the thread, close its handle, and free the block.
TEST(LoadDialog, DestroyReleasesThreadImageAndBlock) {
    HWND dialog = CreateLoadDialog();
    ASSERT_TRUE(dialog);
    HANDLE thread = CreateThread(nullptr, 0, WaitForever, nullptr, 0, nullptr);
    HANDLE watcher = nullptr;
    // A second handle is needed because the dialog closes the first one; waiting on a closed
    // handle would fail.
    ASSERT_TRUE(DuplicateHandle(GetCurrentProcess(), thread, GetCurrentProcess(), &watcher, 0, FALSE,
                                DUPLICATE_SAME_ACCESS));
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 64);
    pngcontrol::gdiplus::GpBitmap* image = nullptr;
    pngcontrol::gdiplus::GdipCreateBitmapFromScan0(4, 4, 0, pngcontrol::gdiplus::PixelFormat32bppARGB, nullptr, &image);
    ASSERT_NE(image, nullptr);
    pngcontrol::SetPropHandle(dialog, prop::kThread, thread);
    pngcontrol::SetPropHandle(dialog, prop::kImage, static_cast<pngcontrol::gdiplus::GpImage*>(image));
    pngcontrol::SetPropHandle(dialog, prop::kStream, block);

    DestroyWindow(dialog);
    // Two seconds bound the wait, so a thread left running fails the test instead of hanging it.
    EXPECT_EQ(WaitForSingleObject(watcher, 2000), WAIT_OBJECT_0);
    DWORD exitCode = 99;
    GetExitCodeThread(watcher, &exitCode);
    EXPECT_EQ(exitCode, 0u);  // stopped by TerminateThread, not by returning
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(thread, &flags));  // the dialog closed its handle
    // GlobalFlags answers GMEM_INVALID_HANDLE once the block has been freed.
    EXPECT_EQ(GlobalFlags(block), static_cast<UINT>(GMEM_INVALID_HANDLE));
    CloseHandle(watcher);
}

// With no thread, image or block properties, destruction still completes and the window is gone.
TEST(LoadDialog, DestroyWithNothingSetOnlyRunsTheDefault) {
    HWND dialog = CreateLoadDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(DestroyWindow(dialog));
    EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
