// Making folders and naming files: a path that cannot be completed leaves none of the folders made
// on its way, and a name Windows would change or take for a device is refused before anything is
// made, with a sentence that says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/folder_creation.h"
#include "core/whole_file_write.h"
#include "tests/support/files.h"

namespace {

using testing_support::PathsBelow;
using testing_support::ScratchFolder;

TEST(FolderCreation, APathThatCannotBeCompletedLeavesNothingBehind) {
    // Three folders can be made; the fourth's name is longer than any system takes.
    ScratchFolder scratch;
    const std::string path = scratch / ("甲\\乙\\丙\\" + std::string(300, 'x') + "\\丁");
    const vorlin::FolderOutcome outcome = vorlin::CreateFolderWithParents(path);
    EXPECT_FALSE(outcome.ready);
    EXPECT_EQ(outcome.reason, "文件夹名无效或过长");
    EXPECT_TRUE(PathsBelow(scratch.Path(), true).empty()) << "甲, 乙 and 丙 are taken back";
}

TEST(FolderCreation, TellsWhatItMadeDeepestFirst) {
    ScratchFolder scratch;
    ASSERT_TRUE(testing_support::MakeFolderAt(scratch / "甲"));
    const vorlin::FolderOutcome outcome = vorlin::CreateFolderWithParents(scratch / "甲\\乙\\丙\\");
    ASSERT_TRUE(outcome.ready) << outcome.reason;
    EXPECT_EQ(outcome.made, (std::vector<std::string>{scratch / "甲\\乙\\丙", scratch / "甲\\乙"}));
    EXPECT_TRUE(vorlin::CreateFolderWithParents(scratch / "甲\\乙\\丙").made.empty()) << "nothing new the second time";
}

TEST(FolderCreation, NamesWindowsWouldChangeOrTakeForADeviceAreRefusedBeforeAnythingIsMade) {
    const struct {
        const char* below;
        const char* refused;
    } cases[] = {
        {"新.\\专辑", "名字“新.”以点或空格结尾"},
        {"新 \\专辑", "名字“新 ”以点或空格结尾"},
        {"专辑\\最后.", "名字“最后.”以点或空格结尾"},
        {"专辑\\NUL\\x", "“NUL”是 Windows 的设备名"},
        {"com7.gif\\x", "“com7.gif”是 Windows 的设备名"},
        {"Lpt1 \\x", "“Lpt1 ”是 Windows 的设备名"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.below);
        ScratchFolder scratch;
        const vorlin::FolderOutcome outcome = vorlin::CreateFolderWithParents(scratch / c.below);
        EXPECT_FALSE(outcome.ready);
        EXPECT_EQ(outcome.reason.find(c.refused), 0u) << outcome.reason;
        EXPECT_TRUE(PathsBelow(scratch.Path(), true).empty());
    }
    // Steps and ordinary names with dots are names like any other.
    for (const char* name : {".", "..", "a.b", "CONSOLE", "COM0", "NULL.txt", "LPT"}) {
        EXPECT_EQ(vorlin::FolderNameRefusal(name), "") << name;
    }
}

TEST(WholeFileWrite, ADevicesNameIsRefusedWithASentence) {
    ScratchFolder scratch;
    for (const char* name : {"CON", "NUL.gif", "COM1.png", "aux.txt", "PRN .bmp"}) {
        SCOPED_TRACE(name);
        const vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(scratch / name, vorlin::Bytes{'x'});
        EXPECT_FALSE(outcome.written);
        EXPECT_NE(outcome.reason.find("是 Windows 的设备名"), std::string::npos) << outcome.reason;
    }
    EXPECT_TRUE(PathsBelow(scratch.Path(), true).empty());
}

}  // namespace
