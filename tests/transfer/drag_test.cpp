// Dragging the emoticon out onto another program: transfer_peer.exe shows a drop target in a
// second process; the test drives the mouse and keyboard with SendInput, as a user's hand would.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

#include "pngcontrol/module.h"
#include "tests/support/platform_pictures.h"
#include "tests/support/window_test_support.h"
#include "tests/transfer/transfer_fixtures.h"
#include "transfer/drag_folder.h"
#include "transfer/drag_out.h"
#include "transfer/picture_forms.h"

namespace transfer {
// Outcomes by name in failure messages.
void PrintTo(DragOutcome outcome, std::ostream* out) {
    *out << (outcome == DragOutcome::Dropped ? "Dropped" : outcome == DragOutcome::Cancelled ? "Cancelled" : "Failed");
}
}  // namespace transfer

namespace {

using namespace transfer_test;
using transfer::DragOutcome;

constexpr POINT kSourceCentre{120, 380};
constexpr POINT kTargetCorner{500, 300};  // the peer's 200 x 200 window
constexpr POINT kTargetCentre{600, 400};
constexpr POINT kNoTarget{320, 650};  // bare desktop

std::string AsText(const vorlin::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

void SendMouse(DWORD flags, POINT at = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if ((flags & MOUSEEVENTF_ABSOLUTE) != 0) {
        input.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    SendInput(1, &input, sizeof(input));
}

void SendKey(WORD key, bool release) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof(input));
}

// The hand during a drag: once the dragged file is written (the drag starts right after), glides
// from the source to the end point, then lets go or presses Esc.
void MoveHand(const std::string& draggedFile, POINT end, bool pressEscape) {
    for (int waited = 0; waited < 30000 && !FileExists(draggedFile); waited += 20) Sleep(20);
    Sleep(300);
    for (int step = 1; step <= 12; ++step) {
        const POINT at{kSourceCentre.x + (end.x - kSourceCentre.x) * step / 12, kSourceCentre.y + (end.y - kSourceCentre.y) * step / 12};
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
        Sleep(40);
    }
    Sleep(300);
    if (pressEscape) {
        SendKey(VK_ESCAPE, false);
        SendKey(VK_ESCAPE, true);
        Sleep(300);
    }
    SendMouse(MOUSEEVENTF_LEFTUP);
}

class DragTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OleInitialize(nullptr);
        pngcontrol::InitializeModule();
    }
    static void TearDownTestSuite() { OleUninitialize(); }

    void SetUp() override {
        // A window of its own class: a static control lets clicks through to what lies beneath.
        source_ = testing_support::CreateTopmostPopup("VorlinDragSource", "drag source", DefWindowProcA, kSourceCentre.x - 80,
                                                      kSourceCentre.y - 80, 160, 160);
        ASSERT_NE(source_, nullptr);
    }
    void TearDown() override { DestroyWindow(source_); }

    // Presses the left button on the source window and runs the drag while the hand moves.
    DragOutcome Drag(const compose::Picture& picture, const std::string& stem, POINT end, bool pressEscape) {
        SetForegroundWindow(source_);
        testing_support::PumpMessages(100);
        SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, kSourceCentre);
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        testing_support::PumpMessages(100);
        const std::string draggedFile = transfer::DragFolder() + "\\" + stem + ".png";
        DeleteFileA(draggedFile.c_str());
        std::thread hand(MoveHand, draggedFile, end, pressEscape);
        const DragOutcome outcome = transfer::DragPictureOut(picture, stem);
        hand.join();
        testing_support::PumpMessages(100);
        return outcome;
    }

    HWND source_ = nullptr;
};

TEST_F(DragTest, TheOtherProgramReceivesTheFileAndThePicture) {
    const struct {
        const char* what;
        POINT end;
        bool pressEscape;
        DragOutcome outcome;
    } cases[] = {
        {"let go over the other program", kTargetCentre, false, DragOutcome::Dropped},
        {"Esc over the other program", kTargetCentre, true, DragOutcome::Cancelled},
        {"let go where nobody takes drops", kNoTarget, false, DragOutcome::Cancelled},
    };
    const compose::Picture picture = PatternPicture(24, 24);
    const std::string expectedFile = transfer::DragFolder() + "\\拖出的表情.png";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder received;
        NamedEvent ready(std::string("target-") + std::to_string(static_cast<int>(&c - cases)));
        Peer target("drop-target " + received.Path() + " " + std::to_string(kTargetCorner.x) + " " + std::to_string(kTargetCorner.y) + " " +
                    ready.Name());
        ASSERT_EQ(WaitForSingleObject(ready.Get(), 30000), WAIT_OBJECT_0);

        EXPECT_EQ(c.outcome, Drag(picture, "拖出的表情", c.end, c.pressEscape));

        const HWND targetWindow = FindWindowA("VorlinTransferDropTarget", "drop target");
        ASSERT_NE(targetWindow, nullptr);
        PostMessageA(targetWindow, WM_CLOSE, 0, 0);
        ASSERT_EQ(target.Wait(30000), std::optional<DWORD>(0));

        if (c.outcome != DragOutcome::Dropped) {
            EXPECT_FALSE(FileExists(received.File("formats.txt"))) << "the target got a drop";
            continue;
        }
        // A file, as a folder or a chat window takes it: it exists and holds the picture.
        EXPECT_EQ(AsText(ReadFileBytes(received.File("files.txt"))), expectedFile + "\n");
        EXPECT_TRUE(FileExists(expectedFile));
        const compose::Picture fromFile = testing_support::DecodeWithPlatform(ReadFileBytes(received.File("file.bin")));
        ASSERT_FALSE(fromFile.empty());
        EXPECT_TRUE(SameArgb(fromFile, picture)) << "file";
        const vorlin::Bytes drop = ReadFileBytes(received.File("hdrop.bin"));
        ASSERT_GE(drop.size(), sizeof(DROPFILES));
        EXPECT_EQ(reinterpret_cast<const DROPFILES*>(drop.data())->fWide, FALSE);

        ExpectPictureForms(received, "png.bin", "dibv5.bin", "dib.bin", picture);

        const unsigned png = transfer::PngClipboardFormat();
        EXPECT_EQ(NumbersOfLines(AsText(ReadFileBytes(received.File("formats.txt")))), (std::vector<unsigned>{CF_HDROP, png, CF_DIBV5, CF_DIB}));
    }

    transfer::RemoveDragFolder();
    EXPECT_FALSE(FileExists(expectedFile));
    EXPECT_FALSE(FileExists(transfer::DragFolder()));
}

TEST_F(DragTest, NothingToDragFailsWithoutWritingAFile) {
    transfer::RemoveDragFolder();
    EXPECT_EQ(transfer::DragPictureOut(compose::Picture{}, "空的"), DragOutcome::Failed);
    EXPECT_EQ(transfer::DragPictureOut(PatternPicture(4, 4), ""), DragOutcome::Failed);
    EXPECT_EQ(transfer::DragPictureOut(PatternPicture(4, 4), " . "), DragOutcome::Failed);
    EXPECT_FALSE(FileExists(transfer::DragFolder()));
}

TEST(DragFileName, TheStemBecomesAFileNameWindowsAccepts) {
    const struct {
        const char* stem;
        const char* name;
    } cases[] = {
        {"表情_01", "表情_01"},
        {"a\\b/c:d*e?f\"g<h>i|j\tk", "a_b_c_d_e_f_g_h_i_j_k"},
        {"末尾有点. .", "末尾有点"},
        {"con", "_con"},
        {"LPT1", "_LPT1"},
        {"console", "console"},
        // "\x95\x5C" is one GBK character whose trail byte has the value of '\': it stays whole.
        {"x\x95\x5Cy", "x\x95\x5Cy"},
        {"...", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(transfer::FileNameStem(c.stem), c.name) << c.stem;
}

}  // namespace
