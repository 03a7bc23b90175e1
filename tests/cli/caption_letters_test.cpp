// Whether the letters of a command's words can be drawn, with the letter source of the tests' own
// (or none): the command line run in this process, its output caught in files. No font at all is
// exit 1; a character the font lacks is exit 2; either way nothing is written.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "compose/emoticon/emoticon_file.h"
#include "tests/support/files.h"
#include "tests/support/synthetic_glyphs.h"

namespace {

using testing_support::ScratchFolder;

// The character the tests' letters have no glyph for ("龘").
constexpr const char* kMissing = testing_support::kLackedRareCharacter;

struct InProcessRun {
    int exitCode = -1;
    std::string out;
    std::string error;
};

// The command line run with the letter source the test installed, its standard output and error
// in files of their own.
InProcessRun RunHere(const std::vector<std::string>& arguments) {
    ScratchFolder streams("streams");
    const HANDLE savedOut = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE savedError = GetStdHandle(STD_ERROR_HANDLE);
    auto open = [](const std::string& path) {
        SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
        return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    };
    const HANDLE out = open(streams / "out.txt");
    const HANDLE error = open(streams / "error.txt");
    SetStdHandle(STD_OUTPUT_HANDLE, out);
    SetStdHandle(STD_ERROR_HANDLE, error);
    InProcessRun run;
    run.exitCode = cli::RunCommandLineWithInstalledLetters(arguments);
    SetStdHandle(STD_OUTPUT_HANDLE, savedOut);
    SetStdHandle(STD_ERROR_HANDLE, savedError);
    CloseHandle(out);
    CloseHandle(error);
    run.out = testing_support::ReadFileText(streams / "out.txt");
    run.error = testing_support::ReadFileText(streams / "error.txt");
    return run;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find("\r\n"));
}

std::string Lacking(const char* before) {
    return std::string(before) + kMissing;
}

class CaptionLettersTest : public ::testing::Test {
protected:
    void TearDown() override { compose::InstallGlyphSource(nullptr); }
    testing_support::SyntheticGlyphs squares_{{kMissing}};
    // A source that finds no font, as the system's does on a machine without one.
    testing_support::SyntheticGlyphs noFont_{{}, true};
};

TEST_F(CaptionLettersTest, WordsThatCannotBeDrawnWriteNothing) {
    const std::string noFont = std::string("无法写出配文：") + compose::kNoCaptionFont + "，什么也没有写";
    const std::string lacks = "字体里没有“" + std::string(kMissing) + "”这个字，写不出这条配文";
    const struct Case {
        const char* name;
        compose::GlyphSource* source;
        std::vector<std::string> arguments;  // "{}" stands for the scratch folder
        int exitCode;
        std::string firstLine;
    } cases[] = {
        {"compose, nothing installed", nullptr, {"--compose", "E07-G03-F12 好的", "{}\\a.png"}, 1, noFont},
        {"compose, no font found", &noFont_, {"--compose", "E07-G03-F12", "{}\\a.png", "--caption", "好的"}, 1, noFont},
        {"export, no font found", &noFont_, {"--export", "{}\\all", "--caption", "好的"}, 1, noFont},
        {"album codes, no font found", &noFont_, {"--album", "{}\\album", "--preset", "files", "E07-G03-F12 好的"}, 1, noFont},
        {"compose, a character the font lacks", &squares_, {"--compose", Lacking("E07-G03-F12 好"), "{}\\a.gif"}, 2,
         "命令行有误：" + lacks},
        {"export, a character the font lacks", &squares_, {"--export", "{}\\all", "--caption", Lacking("好")}, 2,
         "命令行有误：" + lacks},
        {"album, a character the font lacks", &squares_,
         {"--album", "{}\\album", "--preset", "telegram", "E00-G00-F00", Lacking("E07-G03-F12 好")}, 2,
         "无法导出：第 2 个表情 " + Lacking("E07-G03-F12 好") + "：" + lacks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        compose::InstallGlyphSource(c.source);
        ScratchFolder scratch;
        std::vector<std::string> arguments = c.arguments;
        for (std::string& argument : arguments) {
            if (argument.rfind("{}", 0) == 0) argument = scratch.Path() + argument.substr(2);
        }
        const InProcessRun run = RunHere(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(FirstLine(run.error), c.firstLine);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(testing_support::NamesIn(scratch.Path()).empty()) << "nothing written";
    }
}

// With a font, the words are written in the style asked for, the same file the engine makes; an
// album without words needs no font; a single file's name carries its words, fit for a file name.
TEST_F(CaptionLettersTest, WordsThatCanBeDrawnAreWritten) {
    compose::InstallGlyphSource(&squares_);
    ScratchFolder scratch;
    const struct Case {
        std::vector<std::string> arguments;
        const char* file;
        compose::Recipe recipe;
        compose::Look look;
        compose::ImageFormat format;
    } cases[] = {
        {{"--compose", "E07-G03-F12 好的", scratch / "a.png"}, "a.png", {7, 3, 12, 0, "好的"}, {240}, compose::ImageFormat::Png},
        {{"--compose", "E07-G03-F12-M04", scratch / "b.gif", "--caption", "晚安", "--caption-style", "红字白边", "--size", "96"},
         "b.gif", {7, 3, 12, 4, "晚安"}, {96, false, compose::CaptionStyle::RedOnWhite}, compose::ImageFormat::Gif},
        {{"--compose", "7", "3", "12", scratch / "c.png", "--caption", "　收到 ", "--caption-style", "2", "--outline"}, "c.png",
         {7, 3, 12, 0, "收到"}, {240, true, compose::CaptionStyle::WhiteOnDark}, compose::ImageFormat::Png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const InProcessRun run = RunHere(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.error;
        EXPECT_EQ(FirstLine(run.out).rfind("已写入 " + scratch / c.file + "（" + compose::RecipeCode(c.recipe) + "，", 0), 0u)
            << run.out;
        EXPECT_TRUE(testing_support::ReadFileBytes(scratch / c.file) == compose::EncodeEmoticon(c.recipe, c.look, c.format));
    }

    compose::InstallGlyphSource(nullptr);
    const InProcessRun wordless = RunHere({"--album", scratch / "无字", "--preset", "files", "--size", "24", "E07-G03-F12"});
    EXPECT_EQ(wordless.exitCode, 0) << wordless.error;
    EXPECT_EQ(testing_support::NamesIn(scratch / "无字"), (std::vector<std::string>{"E07-G03-F12.gif", "专辑清单.txt"}));

    compose::InstallGlyphSource(&squares_);
    const InProcessRun named =
        RunHere({"--album", scratch / "有字", "--preset", "files", "--format", "png", "--size", "96", "E07-G03-F12 好?",
                 "E07-G03-F12 好的", "E07-G03-F12", "--caption-style", "3"});
    ASSERT_EQ(named.exitCode, 0) << named.error;
    EXPECT_EQ(testing_support::NamesIn(scratch / "有字"),
              (std::vector<std::string>{"E07-G03-F12 好_.png", "E07-G03-F12 好的.png", "E07-G03-F12.png", "专辑清单.txt"}));
    const compose::Look red{96, false, compose::CaptionStyle::RedOnWhite};
    EXPECT_TRUE(testing_support::ReadFileBytes(scratch / "有字\\E07-G03-F12 好_.png") ==
                compose::EncodeEmoticon({7, 3, 12, 0, "好?"}, red, compose::ImageFormat::Png));
}

// Every recipe says the same words; each file is named by its code and caption, a character no
// file name may hold replaced by "_".
TEST_F(CaptionLettersTest, ExportNamesEveryFileWithItsWords) {
    compose::InstallGlyphSource(&squares_);
    ScratchFolder scratch;
    const std::string target = scratch / "好吗";
    const InProcessRun run = RunHere({"--export", target, "--size", "96", "--caption", "好?", "--caption-style", "白字黑边"});
    ASSERT_EQ(run.exitCode, 0) << run.error;
    EXPECT_NE(run.out.find("已导出 7590 个 PNG 文件（96×96 像素，配文“好?”）到 " + target), std::string::npos) << run.out;
    std::vector<std::string> expected;
    for (int ordinal = 0; ordinal < compose::kRecipeCount; ++ordinal) {
        compose::Recipe recipe = compose::RecipeAt(ordinal);
        recipe.caption = "好?";
        expected.push_back(compose::RecipeFileStem(recipe) + ".png");
    }
    std::sort(expected.begin(), expected.end());
    const std::vector<std::string> names = testing_support::NamesIn(target);
    ASSERT_EQ(names.size(), 7590u);
    EXPECT_EQ(names.front(), "E00-G00-F00 好_.png");
    EXPECT_EQ(names.back(), "E29-G10-F22 好_.png");
    EXPECT_TRUE(names == expected);
    const compose::Look look{96, false, compose::CaptionStyle::WhiteOnDark};
    for (int ordinal = 0; ordinal < compose::kRecipeCount; ordinal += 251) {
        compose::Recipe recipe = compose::RecipeAt(ordinal);
        recipe.caption = "好?";
        EXPECT_TRUE(testing_support::ReadFileBytes(target + "\\" + compose::RecipeFileStem(recipe) + ".png") ==
                    compose::EncodeEmoticon(recipe, look, compose::ImageFormat::Png))
            << compose::RecipeCode(recipe);
    }
}

}  // namespace
