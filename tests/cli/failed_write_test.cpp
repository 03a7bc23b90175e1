// Writes that cannot be done: a folder path Windows cannot complete (a name ending in a dot or a
// space, which it drops; a path too deep), a device's name for a file or folder. Each exits with 1,
// names the true reason, and leaves nothing behind: no folder made on the way, no file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/cli/running_command.h"

namespace {

using namespace cli_test;

std::string Replaced(std::string text, const std::string& folder) {
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + folder.size())) {
        text.replace(at, 2, folder);
    }
    return text;
}

// A hundred nested folders: a path far longer than Windows lets a folder's path be.
std::string TooDeep() {
    std::string path = "{}";
    for (int i = 0; i < 100; ++i) path += "\\层" + std::to_string(i);
    return path;
}

TEST(FailedWrites, LeaveNothingBehindAndNameTheTrueReason) {
    const struct {
        std::string arguments;
        std::string reason;  // a part of the sentence that must be there
    } cases[] = {
        {"--album \"{}\\专辑.\\微信\" --preset files E07-G03-F12", "以点或空格结尾"},
        {"--album \"{}\\专辑 \\微信\" --preset files E07-G03-F12", "以点或空格结尾"},
        {"--export \"{}\\导出.\\全部\" --size 16", "以点或空格结尾"},
        {"--album \"" + TooDeep() + "\" --preset files E07-G03-F12", "无法"},
        {"--export \"" + TooDeep() + "\" --size 16", "无法"},
        {"--album \"{}\\NUL\\专辑\" --preset files E07-G03-F12", "设备名"},
        {"--compose E07-G03-F12 \"{}\\CON\"", "设备名"},
        {"--compose E07-G03-F12 \"{}\\NUL.gif\"", "设备名"},
        {"--compose E07-G03-F12 \"{}\\com1.png\" --size 16", "设备名"},
        {"--compose E07-G03-F12 \"{}\\新建\\LPT3.bmp\" --size 16", "设备名"},
    };
    for (const auto& c : cases) {
        ScratchFolder folder("failed-write");
        const std::string arguments = Replaced(c.arguments, folder.Path());
        SCOPED_TRACE(arguments);
        const CommandRun run = RunVorlin(arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1u) << run.error;
        EXPECT_NE(run.error.find(c.reason), std::string::npos) << run.error;
        EXPECT_EQ(run.error.find("错误代码"), std::string::npos) << "a sentence, not a bare error number: " << run.error;
        EXPECT_EQ(testing_support::PathsBelow(folder.Path(), true), std::vector<std::string>()) << "nothing left behind";
    }
}

}  // namespace
