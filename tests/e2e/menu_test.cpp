// The commands of the current emoticon in the real program, driven from this second process: a
// random pick by its key, the picture copied at the output size, recipe codes pasted.
#include <gtest/gtest.h>

#include <string>

#include "compose/emoticon/composition.h"
#include "compose/emoticon/recipe.h"
#include "mainwindow/command_ids.h"
#include "tests/e2e/pictures.h"
#include "tests/e2e/save_dialog.h"
#include "tests/support/clipboard.h"
#include "tests/support/picture_readers.h"
#include "tests/support/running_program.h"
#include "tests/support/user_input.h"

namespace e2e {
namespace {

using testing_support::PumpUntil;
using testing_support::RunningProgram;
using testing_support::SeenBox;
namespace names = testing_support;

// GDI+ blends the layers one by one; the engine blends them together first: a little rounding.
constexpr int kTolerance = 3;

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program_.WaitUntilReady(20000)) << program_.Problem(); }

    compose::Recipe Lists() const {
        return {program_.ChosenIndex(names::kEyesList), program_.ChosenIndex(names::kGestureList),
                program_.ChosenIndex(names::kFaceList)};
    }
    // Sends a command that opens no window; true once the program has handled it.
    bool Command(int command) const {
        return testing_support::SendBounded(program_.Main(), WM_COMMAND, MAKEWPARAM(command, 0), 0) != -1;
    }
    // Waits until the preview the last command started is on screen (the animation's next tick
    // comes after pending paints).
    bool PreviewPainted(int positionBefore) const {
        return PumpUntil([&] { return program_.ProgressPosition() != positionBefore; }, 3000);
    }

    RunningProgram program_{testing_support::SiteAtStart::Nobody};
};

TEST_F(MenuTest, F5PicksARandomEmoticonAndPreviewsIt) {
    compose::Recipe previous = Lists();
    int changes = 0;
    for (int round = 0; round < 3; ++round) {
        // The key goes to the window that has the focus: the program's, after each notice.
        SetForegroundWindow(program_.Main());
        ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == program_.Main(); }, 2000));
        const int position = program_.ProgressPosition();
        testing_support::PressKeys({VK_F5});
        ASSERT_TRUE(PreviewPainted(position)) << "round " << round;
        const compose::Recipe chosen = Lists();
        SCOPED_TRACE(compose::RecipeCode(chosen));
        ASSERT_TRUE(compose::IsValidRecipe(chosen));
        EXPECT_EQ(IsWindowVisible(program_.Control(names::kGestureBox)) != FALSE, chosen.gesture > 0);
        EXPECT_TRUE(SamePicture(program_.PreviewPixels(), EnginePreview(chosen), kTolerance));
        changes += chosen != previous;
        previous = chosen;
        ASSERT_TRUE(program_.FinishAnimation());
    }
    EXPECT_GE(changes, 2);  // three picks alike out of 7590 recipes: not by chance
}

TEST_F(MenuTest, CopyPutsTheEmoticonAtTheOutputSizeOnTheClipboard) {
    program_.Choose(Selection{22, 7, 9});
    ASSERT_TRUE(program_.Preview());
    ASSERT_TRUE(program_.FinishAnimation());  // its notice would hold the window
    const compose::Recipe recipe{22, 7, 9};
    for (int size : {mainwindow::kDefaultOutputSize, 48}) {
        SCOPED_TRACE(size);
        if (size != mainwindow::kDefaultOutputSize) {
            ASSERT_TRUE(Command(mainwindow::CommandOfOutputSize(size)));
        }
        const DWORD before = GetClipboardSequenceNumber();
        ASSERT_TRUE(Command(mainwindow::kCopyPicture));
        ASSERT_TRUE(PumpUntil([&] { return GetClipboardSequenceNumber() != before; }, 2000));
        const auto copied = testing_support::ReadClipboardPng();
        ASSERT_TRUE(copied);
        const compose::Picture expected = compose::ComposeRecipe(recipe, size);
        EXPECT_EQ(copied->width, size);
        EXPECT_EQ(copied->height, size);
        EXPECT_TRUE(copied->pixels == expected.pixels);
    }
}

TEST_F(MenuTest, PastedCodesChooseTheEmoticonOrSayWhatIsWrong) {
    ASSERT_TRUE(testing_support::PutClipboardText("E17-G04-F05\r\n"));
    const int position = program_.ProgressPosition();
    ASSERT_TRUE(Command(mainwindow::kPasteRecipeCode));
    // The program may have found the clipboard still held by this test for a moment.
    EXPECT_TRUE(PumpUntil([&] { return Lists() == compose::Recipe{17, 4, 5}; }, 3000));
    ASSERT_TRUE(PreviewPainted(position));
    EXPECT_TRUE(SamePicture(program_.PreviewPixels(), EnginePreview({17, 4, 5}), kTolerance));
    ASSERT_TRUE(program_.FinishAnimation());

    for (const char* bad : {"E17-G11-F05", "E7-G3-F12"}) {
        SCOPED_TRACE(bad);
        ASSERT_TRUE(testing_support::PutClipboardText(bad));
        PostMessageA(program_.Main(), WM_COMMAND, MAKEWPARAM(mainwindow::kPasteRecipeCode, 0), 0);
        const SeenBox notice = program_.AnswerNotice(3000);
        EXPECT_EQ(notice.title, names::kNoticeTitle);
        EXPECT_EQ(notice.text, "配方码无效：" + compose::ParseRecipeCode(bad).reason);
        ASSERT_TRUE(program_.WaitUntilSettled(3000));
        EXPECT_EQ(Lists(), (compose::Recipe{17, 4, 5}));
    }
}

class ExportTest : public MenuTest {
protected:
    // Opens the export dialog for the current emoticon.
    SaveDialog OpenExportDialog() const {
        PostMessageA(program_.Main(), WM_COMMAND, MAKEWPARAM(mainwindow::kExportPicture, 0), 0);
        return WaitForSaveDialog(program_);
    }
    void Export(const std::string& name) const {
        SaveDialog dialog = OpenExportDialog();
        ASSERT_TRUE(dialog.Shown());
        TypeName(dialog, name);
        Press(dialog.saveButton);
        ASSERT_TRUE(WaitForSaveToEnd(program_, dialog));
    }
    std::optional<compose::Picture> PngFile(const std::string& path) const {
        return testing_support::ReadPng(ReadFileBytes(path)).picture;
    }

    ScratchFolder folder_{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(ExportTest, WritesTheEmoticonAtTheOutputSizeNamedByItsCode) {
    program_.Choose(Selection{7, 3, 12});
    ASSERT_TRUE(program_.Preview());
    ASSERT_TRUE(program_.FinishAnimation());
    ASSERT_TRUE(Command(mainwindow::CommandOfOutputSize(48)));

    SaveDialog dialog = OpenExportDialog();
    ASSERT_TRUE(dialog.Shown());
    EXPECT_EQ(NameInBox(dialog), "E07-G03-F12.png");
    TypeName(dialog, folder_.File("E07-G03-F12.png"));
    Press(dialog.saveButton);
    ASSERT_TRUE(WaitForSaveToEnd(program_, dialog));
    const auto written = PngFile(folder_.File("E07-G03-F12.png"));
    ASSERT_TRUE(written);
    const compose::Picture expected = compose::ComposeRecipe({7, 3, 12}, 48);
    EXPECT_EQ(written->width, 48);
    EXPECT_TRUE(written->pixels == expected.pixels) << "the alpha is kept exactly";

    // The folder is remembered: a bare name goes there; a name without an extension gets ".png".
    Export("again");
    EXPECT_TRUE(PngFile(folder_.File("again.png")));
    EXPECT_EQ(folder_.Names(), (std::vector<std::string>{"E07-G03-F12.png", "again.png"}));
}

TEST_F(ExportTest, FileThatCannotBeReplacedIsKeptAndTheUserIsTold) {
    program_.Choose(Selection{1, 2, 3});
    ASSERT_TRUE(program_.Preview());
    ASSERT_TRUE(program_.FinishAnimation());
    const std::string path = folder_.File("held.png");
    const std::vector<std::uint8_t> old{'k', 'e', 'e', 'p'};
    ASSERT_TRUE(WriteFileBytes(path, old));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));

    SaveDialog dialog = OpenExportDialog();
    ASSERT_TRUE(dialog.Shown());
    HWND question = AskToReplace(program_, dialog, path);
    ASSERT_NE(question, nullptr);
    program_.Answer(question, IDYES);
    ASSERT_TRUE(WaitForSaveToEnd(program_, dialog));
    const SeenBox told = program_.AnswerNotice(5000);
    EXPECT_EQ(told.title, names::kNoticeTitle);
    const std::string prefix = "图片未保存：";
    EXPECT_EQ(told.text.compare(0, prefix.size(), prefix), 0) << told.text;
    EXPECT_GT(told.text.size(), prefix.size()) << "a reason follows";
    EXPECT_TRUE(program_.WaitUntilSettled(5000));
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"held.png"}) << "no temporary file is left";
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
}  // namespace e2e
