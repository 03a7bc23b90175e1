// Captions through the real program with the system's font: a code with its words and --caption
// give the same file, the words change the picture, the style changes its colours, and a
// character the font cannot draw is refused with exit 2 and nothing written.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "compose/emoticon/recipe.h"
#include "tests/cli/running_command.h"

namespace {

using namespace cli_test;

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string FileText(const std::string& path) {
    return testing_support::ReadFileText(path);
}

TEST(CaptionCommand, EveryRoadGivesTheSameWordsAndTheWordsShow) {
    ScratchFolder scratch;
    const struct Case {
        const char* file;
        std::string arguments;  // before the file
        std::string after;      // after it
        const char* said;       // the code and words the output names
        const char* same;       // a case's file that must be the same, byte for byte ("" none)
        const char* other;      // a case's file that must differ ("" none)
    } cases[] = {
        {"无字.png", "E07-G03-F12", "", "E07-G03-F12", "", ""},
        {"码.png", Quoted("E07-G03-F12 好的"), "", "E07-G03-F12 好的", "", "无字.png"},
        {"选项.png", "E07-G03-F12", "--caption 好的", "E07-G03-F12 好的", "码.png", ""},
        {"数字.png", "7 3 12", "--caption " + Quoted("　好的 ") + " --caption-style 黑字白边", "E07-G03-F12 好的", "码.png", ""},
        {"白字.png", Quoted("e07-g03-f12 好的"), "--caption-style 2", "E07-G03-F12 好的", "", "码.png"},
        {"红字.png", Quoted("E07-G03-F12 好的"), "--caption-style 红字白边", "E07-G03-F12 好的", "", "白字.png"},
        {"晚安.png", Quoted("E07-G03-F12 晚安"), "", "E07-G03-F12 晚安", "", "码.png"},
        {"动.gif", Quoted("E07-G03-F12-M04 好的"), "--size 96", "E07-G03-F12-M04 好的", "", ""},
        {"动2.gif", "E07-G03-F12", "--motion 跳跳 --caption 好的 --size 96", "E07-G03-F12-M04 好的", "动.gif", ""},
    };
    std::map<std::string, std::string> written;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = scratch / c.file;
        const CommandRun run = RunVorlin("--compose " + c.arguments + " " + Quoted(path) + " " + c.after);
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.exitCode, 0u) << run.error;
        EXPECT_EQ(FirstLine(run.out).rfind("已写入 " + path + "（" + c.said + "，", 0), 0u) << run.out;
        written[c.file] = FileText(path);
        EXPECT_FALSE(written[c.file].empty());
        if (c.same[0] != '\0') {
            EXPECT_TRUE(written[c.file] == written[c.same]) << "same as " << c.same;
        }
        if (c.other[0] != '\0') {
            EXPECT_FALSE(written[c.file] == written[c.other]) << "differs from " << c.other;
        }
    }
}

TEST(CaptionCommand, ACharacterTheFontCannotDrawIsRefused) {
    // "\xAA\xA1" is in the code page's user-defined area: no system font has a glyph for it.
    const std::string missing = "\xAA\xA1";
    const struct Case {
        std::string arguments;  // "{}" is the scratch folder
    } cases[] = {
        {"--compose " + Quoted("E07-G03-F12 好" + missing) + " {}\\a.png"},
        {"--export {}\\all --caption " + Quoted("好" + missing)},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        std::string arguments = c.arguments;
        for (std::size_t at = arguments.find("{}"); at != std::string::npos; at = arguments.find("{}")) {
            arguments.replace(at, 2, scratch.Path());
        }
        SCOPED_TRACE(arguments);
        const CommandRun run = RunVorlin(arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2u) << run.error;
        EXPECT_EQ(FirstLine(run.error), "命令行有误：字体里没有“" + missing + "”这个字，写不出这条配文");
        EXPECT_TRUE(NamesIn(scratch.Path()).empty());
    }
}

}  // namespace
