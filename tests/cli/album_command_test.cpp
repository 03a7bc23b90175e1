// --album as a user runs it: the store's folder written whole and checked against its rules, the
// list file read back, mistakes and albums that do not fit refused with exit 2 and nothing written,
// a file that cannot be written named with exit 1 and nothing changed; --outline on --compose.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "compose/emoticon/recipe.h"
#include "core/bytes.h"
#include "tests/cli/running_command.h"
#include "tests/support/album_folder_checker.h"
#include "tests/support/files.h"
#include "tests/support/platform_pictures.h"

namespace {

using cli_test::FirstLine;
using cli_test::RunVorlin;
using testing_support::ScratchFolder;

class AlbumCommandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::StartPlatformDecoding(); }
};

// `count` codes over the catalogue, every other one moving; `first` skips that many.
std::vector<std::string> Codes(int count, int first = 0) {
    std::vector<std::string> codes;
    for (int i = first; i < first + count; ++i) {
        codes.push_back(compose::RecipeCode({(i * 11) % 30, (i * 4) % 11, (i * 9) % 23, i % 2 == 0 ? 0 : 1 + i % 7}));
    }
    return codes;
}

std::string Spaced(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) text += " " + code;
    return text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

std::string FileText(const std::string& path) {
    const std::optional<vorlin::Bytes> bytes = testing_support::ReadWholeFile(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<missing>");
}

// Each preset's folder, from codes and from the list file another export wrote, passes the
// checker; the output shows the progress and what was written.
TEST_F(AlbumCommandTest, WritesEachPresetsFolder) {
    const struct Case {
        const char* name;
        const char* options;
        int entries;
        album_test::ExpectedAlbum expected;
    } cases[] = {
        {"wechat", "--preset wechat", 8, {"wechat", {}}},
        {"telegram", "--preset TELEGRAM", 5, {"telegram", {}}},
        {"files as PNG with the outline", "--preset files --size 64 --format png --outline", 3, {"files", {}, 64, "png", true}},
        {"files by default", "--preset files", 2, {"files", {}, 240, "gif", false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        album_test::ExpectedAlbum expected = c.expected;
        expected.codes = Codes(c.entries);
        const std::string folder = scratch / "新建\\专辑";
        const cli_test::CommandRun run = RunVorlin("--album " + Quoted(folder) + " " + c.options + Spaced(expected.codes));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0u) << run.error;
        EXPECT_EQ(run.error, "");
        EXPECT_FALSE(run.showedWindow);
        std::vector<std::string> problems = album_test::AlbumFolderProblems(folder, expected);
        EXPECT_TRUE(problems.empty()) << Joined(problems);
        EXPECT_NE(run.out.find("已生成 1/"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(std::to_string(c.entries) + " 个表情"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find(folder), std::string::npos) << run.out;

        // The list the export wrote makes the same album again.
        const std::string again = scratch / "再次";
        const cli_test::CommandRun fromList =
            RunVorlin("--album " + Quoted(again) + " " + c.options + " --list " + Quoted(folder + "\\专辑清单.txt"));
        EXPECT_EQ(fromList.exitCode, 0u) << fromList.error;
        problems = album_test::AlbumFolderProblems(again, expected);
        EXPECT_TRUE(problems.empty()) << Joined(problems);
        EXPECT_EQ(FileText(again + "\\专辑清单.txt"), FileText(folder + "\\专辑清单.txt"));
    }
}

// Mistakes, and albums a preset does not take: exit 2, the reason on the first line, nothing made.
TEST_F(AlbumCommandTest, RefusesWhatCannotBeExportedAndWritesNothing) {
    const std::string eight = Spaced(Codes(8));
    const std::string codeTwice = Codes(1)[0];
    const struct Case {
        std::string arguments;  // "{}" is the scratch folder
        std::string firstLine;
    } cases[] = {
        {"--album", "命令行有误：--album 缺少文件夹"},
        {"--album {}\\a" + eight, "命令行有误：--album 缺少 --preset（wechat、telegram 或 files）"},
        {"--album {}\\a --preset qq" + eight, "命令行有误：预设应为 wechat、telegram 或 files，而不是“qq”"},
        {"--album {}\\a --preset wechat", "命令行有误：--album 缺少配方码（或用 --list 给出清单文件）"},
        {"--album {}\\a --preset wechat --size 120" + eight, "命令行有误：--size 只用于 --preset files：其他预设的尺寸由平台规定"},
        {"--album {}\\a --preset telegram --format png" + eight, "命令行有误：--format 只用于 --preset files：其他预设的格式由平台规定"},
        {"--album {}\\a --preset files --format bmp" + eight, "命令行有误：--preset files 的格式应为 gif 或 png"},
        {"--album {}\\a --preset wechat --list {}\\l.txt" + eight, "命令行有误：配方码和 --list 只能给一种，而不是都给"},
        {"--album {}\\a --preset wechat E07-G03-F12-M09" + eight,
         "命令行有误：“E07-G03-F12-M09”不是配方码：" + compose::ParseRecipeCode("E07-G03-F12-M09").reason},
        {"--album {}\\a --preset telegram " + codeTwice + " " + codeTwice, "命令行有误：配方码 " + codeTwice + " 给了不止一次"},
        {"--album {}\\a --preset wechat" + Spaced(Codes(12)), "无法导出：微信表情专辑需要 8、16 或 24 个表情，现在有 12 个"},
        {"--album {}\\a --preset wechat --list {}\\没有.txt", "清单文件“{}\\没有.txt”不存在"},
        {"--export {}\\a --preset wechat", "命令行有误：--export 没有 --preset 选项"},
    };
    for (const auto& c : cases) {
        ScratchFolder scratch;
        auto withFolder = [&](std::string text) {
            for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + scratch.Path().size())) {
                text.replace(at, 2, scratch.Path());
            }
            return text;
        };
        const std::string arguments = withFolder(c.arguments);
        SCOPED_TRACE(arguments);
        const cli_test::CommandRun run = RunVorlin(arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_EQ(FirstLine(run.error), withFolder(c.firstLine));
        EXPECT_TRUE(testing_support::NamesIn(scratch.Path()).empty());
    }
}

// A list with a line that is not an entry: the file, the line and why are named, nothing is written.
TEST_F(AlbumCommandTest, ABadLineInTheListIsNamed) {
    const std::string good = Codes(1)[0] + "\r\n" + Codes(2)[1] + " 好的\r\n";
    const struct Case {
        const char* name;
        std::string text;
        std::string problem;  // after the file's name
    } cases[] = {
        {"not a code", good + "不是配方\r\n",
         "第 3 行不是配方码（" + compose::ParseRecipeCode("不是配方").reason + "），什么也没有写"},
        {"a caption too long", good + "E01-G01-F01 一二三四五六七八九十一二三四五六七\r\n",
         "第 3 行不是配方码（配文最多 16 个字），什么也没有写"},
        {"an entry twice, and more", "\r\n" + good + Codes(2)[1] + " 好的\r\nE99\r\nE98\r\n",
         "第 4 行与第 3 行重复，另有 2 行也有误，什么也没有写"},
        {"UTF-8 no code page holds", std::string("\xEF\xBB\xBF") + Codes(1)[0] + u8" \U0001F600\r\n",
         "第 1 行有系统代码页里没有的字符 U+1F600，什么也没有写"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        const std::string list = scratch / "清单.txt";
        ASSERT_TRUE(testing_support::WriteFileBytes(list, vorlin::Bytes(c.text.begin(), c.text.end())));
        const cli_test::CommandRun run =
            RunVorlin("--album " + Quoted(scratch / "a") + " --preset telegram --list " + Quoted(list));
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_EQ(FirstLine(run.error), "清单文件“" + list + "”" + c.problem);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(testing_support::NamesIn(scratch.Path()), std::vector<std::string>{"清单.txt"});
    }
}

// Entries with their words, given as quoted codes or in a list another editor saved in GBK, UTF-8
// or UTF-8 with its mark: the same folder each time, every entry's picture saying its words, and
// the list written back reads as the same album. Needs the system's font for captions.
TEST_F(AlbumCommandTest, CaptionedEntriesFromCodesAndFromListsInEveryEncoding) {
    std::vector<std::string> entries = Codes(8);
    entries[0] += " 好的";
    entries[1] = entries[0].substr(0, entries[0].find(' ')) + " 谢谢";  // the same code, other words
    entries[5] += " 我太难了";
    std::string gbk, utf8;
    for (const std::string& entry : entries) gbk += entry + "\r\n";
    const std::vector<std::string> utf8Words = {u8" 好的", u8" 谢谢", u8" 我太难了"};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string code = entries[i].substr(0, entries[i].find(' '));
        const std::size_t words = i == 0 ? 0 : i == 1 ? 1 : i == 5 ? 2 : 3;
        utf8 += code + (words < 3 ? utf8Words[words] : std::string()) + "\n";
    }
    ScratchFolder scratch;
    const std::string lists[] = {gbk, utf8, "\xEF\xBB\xBF" + utf8};
    std::string quoted;
    for (const std::string& entry : entries) quoted += " " + Quoted(entry);
    std::vector<std::string> folders = {scratch / "引号"};
    ASSERT_EQ(RunVorlin("--album " + Quoted(folders[0]) + " --preset wechat --caption-style 2" + quoted).exitCode, 0u);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string list = scratch / ("清单" + std::to_string(i) + ".txt");
        ASSERT_TRUE(testing_support::WriteFileBytes(list, vorlin::Bytes(lists[i].begin(), lists[i].end())));
        folders.push_back(scratch / ("专辑" + std::to_string(i)));
        const cli_test::CommandRun run =
            RunVorlin("--album " + Quoted(folders.back()) + " --preset wechat --caption-style 白字黑边 --list " + Quoted(list));
        EXPECT_EQ(run.exitCode, 0u) << run.error;
    }
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        const std::vector<std::string> problems = album_test::AlbumFolderProblems(folder, {"wechat", entries});
        EXPECT_TRUE(problems.empty()) << Joined(problems);
        for (const char* name : {"主图\\01.gif", "主图\\02.gif", "缩略图\\06.png", "横幅.png", "专辑清单.txt"}) {
            EXPECT_TRUE(FileText(folder + "\\" + name) == FileText(folders[0] + "\\" + name)) << name;
        }
    }
    // The words are drawn: the same code with other words, or with none, is another picture.
    EXPECT_TRUE(FileText(folders[0] + "\\主图\\01.gif") != FileText(folders[0] + "\\主图\\02.gif"));
    const std::string wordless = scratch / "无字";
    ASSERT_EQ(RunVorlin("--album " + Quoted(wordless) + " --preset wechat" + Spaced(Codes(8))).exitCode, 0u);
    EXPECT_TRUE(FileText(wordless + "\\主图\\06.gif") != FileText(folders[0] + "\\主图\\06.gif"));
    EXPECT_TRUE(FileText(wordless + "\\封面.png") == FileText(folders[0] + "\\封面.png")) << "the cover says nothing";
}

// A file of the folder that may not change: exit 1 naming it, and the folder stays as the earlier
// export left it. A file standing where the folder goes: exit 1 naming it.
TEST_F(AlbumCommandTest, AFileThatCannotBeWrittenIsNamedAndNothingChanges) {
    ScratchFolder scratch;
    const std::string folder = scratch / "专辑";
    ASSERT_EQ(RunVorlin("--album " + Quoted(folder) + " --preset telegram" + Spaced(Codes(4))).exitCode, 0u);
    const std::string locked = folder + "\\02.png";
    const std::string before = FileText(locked) + FileText(folder + "\\专辑清单.txt");
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);
    const cli_test::CommandRun run = RunVorlin("--album " + Quoted(folder) + " --preset telegram" + Spaced(Codes(4, 10)));
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(FirstLine(run.error), "无法写入“" + locked + "”：文件是只读的，或没有写入该位置的权限");
    EXPECT_EQ(FileText(locked) + FileText(folder + "\\专辑清单.txt"), before);
    SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
    const std::vector<std::string> problems = album_test::AlbumFolderProblems(folder, {"telegram", Codes(4)});
    EXPECT_TRUE(problems.empty()) << Joined(problems);

    const std::string blocker = scratch / "文件";
    ASSERT_TRUE(testing_support::WriteFileBytes(blocker, vorlin::Bytes{'x'}));
    const cli_test::CommandRun blocked = RunVorlin("--album " + Quoted(blocker + "\\专辑") + " --preset telegram" + Spaced(Codes(2)));
    EXPECT_EQ(blocked.exitCode, 1u);
    EXPECT_EQ(FirstLine(blocked.error), "无法写入“" + blocker + "”：这是一个文件，不是文件夹");
}

// --outline on --compose gives the picture its white band; without it the picture has none.
TEST_F(AlbumCommandTest, OutlineOptionOfCompose) {
    ScratchFolder scratch;
    const struct {
        const char* option;
        bool outlined;
    } cases[] = {{"", false}, {" --outline", true}, {" --OUTLINE --size 120", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const std::string file = scratch / (std::string("表情") + (c.outlined ? "描边" : "") + std::to_string(std::string(c.option).size()) + ".png");
        const cli_test::CommandRun run = RunVorlin("--compose E07-G03-F12 " + Quoted(file) + c.option);
        ASSERT_EQ(run.exitCode, 0u) << run.error;
        const double share = album_test::WhiteRimShare(file);
        if (c.outlined) {
            EXPECT_GT(share, 0.75);
        } else {
            EXPECT_LT(share, 0.35);
        }
    }
}

}  // namespace
