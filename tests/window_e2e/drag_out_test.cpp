// Dragging the preview of the real program onto a window of this process, as onto a chat window
// or a folder: the file it receives (named by the recipe code, in the program's own folder under
// the temporary folder, gone when the program ends) and the picture formats offered with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/window_e2e/clipboard_reading.h"
#include "tests/window_e2e/drop_target.h"
#include "tests/support/animation_reader.h"
#include "tests/window_e2e/sharing_session.h"
#include "tests/support/user_input.h"

namespace window_e2e {
namespace {

using testing_support::PumpUntil;

const compose::Recipe kShown{7, 3, 12};
// Clear of the main window (top-left corner) and of the zoom window beside it.
constexpr RECT kDropPlace{560, 420, 760, 580};

std::string Lower(std::string text) {
    if (!text.empty()) CharLowerBuffA(&text[0], static_cast<DWORD>(text.size()));
    return text;
}

std::string FolderOf(const std::string& path) {
    return path.substr(0, path.find_last_of('\\'));
}

bool Offers(const ReceivedDrop& drop, UINT format) {
    return std::find(drop.offered.begin(), drop.offered.end(), static_cast<CLIPFORMAT>(format)) != drop.offered.end();
}

TEST(DragOutTest, DropReceivesThePngFileNamedByTheCodeAndThePictureFormats) {
    OleScope ole;
    ASSERT_TRUE(ole.Ok());
    DropTargetWindow target(kDropPlace);
    ASSERT_TRUE(target.Ready());
    std::string dropFolder;
    {
        SharingSession session;
        ASSERT_TRUE(session.Ready()) << session.Problem();
        ASSERT_TRUE(session.ShowRecipe(kShown));
        ASSERT_TRUE(session.Front());
        testing_support::DragWithLeftButton(testing_support::CentreOf(session.Program().Control(testing_support::kTopBox)), testing_support::CentreOf(target.Window()));
        ASSERT_TRUE(PumpUntil([&] { return target.Received().dropped; }, 5000))
            << (target.Received().entered ? "the drag came over but did not drop" : "no drag came over the window");
        const ReceivedDrop& drop = target.Received();
        const compose::Picture expected = Expected(kShown, 120);  // the output size at start

        EXPECT_TRUE(Offers(drop, CF_HDROP));
        EXPECT_TRUE(Offers(drop, PngClipboardFormat()));
        EXPECT_TRUE(Offers(drop, CF_DIBV5));

        ASSERT_EQ(drop.files.size(), 1u);
        const std::string& file = drop.files.front();
        EXPECT_EQ(file.substr(file.find_last_of('\\') + 1), CodeOf(kShown) + ".png");
        char temporary[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temporary);
        EXPECT_EQ(Lower(file).compare(0, lstrlenA(temporary), Lower(temporary)), 0) << file << " is not under " << temporary;
        dropFolder = FolderOf(file);
        EXPECT_NE(Lower(dropFolder) + "\\", Lower(temporary)) << "a folder of the program's own, not the temporary folder itself";
        bool hasAlpha = false;
        EXPECT_TRUE(SameArgb(DecodePicture(drop.firstFile, &hasAlpha), expected)) << "the dropped file";
        EXPECT_TRUE(hasAlpha);
        EXPECT_TRUE(SameArgb(DecodePicture(drop.png), expected)) << "\"PNG\"";
        const DecodedDib dib = DecodeDib(drop.dibV5);
        EXPECT_EQ(dib.problem, "");
        EXPECT_TRUE(SameArgb(dib.picture, expected)) << "CF_DIBV5";

        // Closed while this thread goes on answering: at its end the program lets go of the drop
        // target it was handed, a call into this process.
        PostMessageA(session.Main(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return session.Program().WaitForExit(0); }, 10000)) << "the program did not end";
        DWORD exitCode = 1;
        session.Program().WaitForExit(0, &exitCode);
        EXPECT_EQ(exitCode, 0u);
    }
    ASSERT_FALSE(dropFolder.empty());
    EXPECT_EQ(GetFileAttributesA(dropFolder.c_str()), INVALID_FILE_ATTRIBUTES) << dropFolder << " is still there";
}

TEST(DragOutTest, DropOfAMovingEmoticonReceivesItsAnimatedGif) {
    OleScope ole;
    ASSERT_TRUE(ole.Ok());
    DropTargetWindow target(kDropPlace);
    ASSERT_TRUE(target.Ready());
    SharingSession session;
    ASSERT_TRUE(session.Ready()) << session.Problem();
    const compose::Recipe moving{7, 3, 12, 6};
    ASSERT_TRUE(session.ShowRecipe(moving));
    OpenedMenu menu;
    ASSERT_TRUE(session.OpenMenu(MenuOpener::ShiftF10, &menu));
    session.CloseMenu();
    ASSERT_TRUE(session.ChooseFromMenu(SharingSession::PositionOf(menu, "动作"), moving.motion));
    ASSERT_TRUE(session.Front());
    testing_support::DragWithLeftButton(testing_support::CentreOf(session.Program().Control(testing_support::kTopBox)), testing_support::CentreOf(target.Window()));
    ASSERT_TRUE(PumpUntil([&] { return target.Received().dropped; }, 5000))
        << (target.Received().entered ? "the drag came over but did not drop" : "no drag came over the window");
    const ReceivedDrop& drop = target.Received();

    ASSERT_EQ(drop.files.size(), 1u);
    const std::string& file = drop.files.front();
    EXPECT_EQ(file.substr(file.find_last_of('\\') + 1), CodeOf(moving) + ".gif");
    EXPECT_TRUE(Offers(drop, GifClipboardFormat()));
    EXPECT_TRUE(Offers(drop, PngClipboardFormat()));
    const testing_animation::Animation gif = testing_animation::ReadAnimatedGif(drop.firstFile);
    EXPECT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, 120);
    EXPECT_GT(gif.frames.size(), 1u) << "not animated";
    EXPECT_EQ(gif.loops, 0);
    // The picture formats carry the still emoticon.
    EXPECT_TRUE(SameArgb(DecodePicture(drop.png), Expected(compose::Recipe{7, 3, 12}, 120))) << "\"PNG\"";
}

}  // namespace
}  // namespace window_e2e
