// Mistakes on the command line: one line saying what is wrong, the usage, exit code 2, nothing
// written; --help shows the usage and succeeds. No window ever appears.
#include <gtest/gtest.h>

#include <string>

#include "compose/emoticon/recipe.h"
#include "tests/cli/running_command.h"

namespace {

using namespace cli_test;

// "{}" in a case's arguments stands for the test's scratch folder.
std::string WithFolder(std::string text, const std::string& folder) {
    // The search resumes just past the inserted folder, so a folder path that itself contains "{}"
    // is never rescanned; "--export {}\\all {}\\more" with folder "C:\t" becomes "--export
    // C:\t\\all C:\t\\more".
    for (std::size_t at = text.find("{}"); at != std::string::npos; at = text.find("{}", at + folder.size())) {
        // Two characters are replaced because the marker "{}" is two characters long.
        text.replace(at, 2, folder);
    }
    return text;
}

// Usage counts as shown only if the text has every one of these: the usage and example headings,
// the --compose and --export examples, the --motion option and the full numbered list of eight
// motions.
bool ShowsUsage(const std::string& text) {
    return text.find("用法：") != std::string::npos && text.find("示例：") != std::string::npos &&
           text.find("vorlin.exe --compose E07-G03-F12") != std::string::npos &&
           text.find("vorlin.exe --export") != std::string::npos && text.find("--motion") != std::string::npos &&
           text.find("0 静止、1 眨眼、2 点头、3 摇头、4 跳跳、5 发抖、6 心跳、7 挥手") != std::string::npos;
}

// Each case runs the real program with one mistaken command line, then checks the exit code, the
// exact first error line, the usage text, empty standard output, that no window opened and an
// empty folder.
TEST(CommandLineMistakes, EachIsNamedAndNothingIsWritten) {
    // A per-test table of cases; each pairs a command line with the problem text expected after
    // the error prefix.
    const struct {
        const char* arguments;
        // Kept as std::string because some expected problems come from compose::ParseRecipeCode or
        // ParseRecipeNumbers at run time, so the test follows whatever reason the parser gives.
        std::string problem;
    } cases[] = {
        {"--frobnicate", "未知的选项 --frobnicate"},
        {"E07-G03-F12 {}\\a.png", "不认识的命令 “E07-G03-F12”，命令是 --compose、--export、--album、--add-part、--parts、--remove-part、--template 或 --help"},
        {"--compose E07-G03-F12 {}\\a.png --colour red", "未知的选项 --colour"},
        {"--compose", "--compose 缺少配方和输出文件"},
        {"--compose E07-G03-F12", "--compose 缺少输出文件"},
        {"--compose 7 3 12", "--compose 缺少输出文件"},
        {"--compose 7 3 {}\\a.png", "配方写成数字时要给三个：眼睛 手势 脸"},
        {"--compose E07-G03-F12 {}\\a.png {}\\b.png", "多余的参数 “{}\\b.png”"},
        {"--compose 7 3 12 {}\\a.png extra", "多余的参数 “extra”"},
        {"--compose E30-G03-F12 {}\\a.png", compose::ParseRecipeCode("E30-G03-F12").reason},
        {"--compose E7-G3-F12 {}\\a.png", compose::ParseRecipeCode("E7-G3-F12").reason},
        {"--compose e07_g03_f12 {}\\a.png", compose::ParseRecipeCode("e07_g03_f12").reason},
        {"--compose 7 11 12 {}\\a.png", compose::ParseRecipeNumbers("7", "11", "12").reason},
        {"--compose 7 3 -1 {}\\a.png", compose::ParseRecipeNumbers("7", "3", "-1").reason},
        {"--compose E07-G03-F12 {}\\a.png --size 15", "尺寸应为 16 到 512 之间的整数，而不是“15”"},
        {"--compose E07-G03-F12 {}\\a.png --size 513", "尺寸应为 16 到 512 之间的整数，而不是“513”"},
        {"--compose E07-G03-F12 {}\\a.png --size 2x", "尺寸应为 16 到 512 之间的整数，而不是“2x”"},
        {"--compose E07-G03-F12 {}\\a.png --size", "选项 --size 后缺少尺寸"},
        {"--compose E07-G03-F12 {}\\a.png --format png", "--compose 没有 --format 选项：文件格式由输出文件的扩展名决定"},
        {"--compose E07-G03-F12 \"\"", "输出文件名是空的"},
        {"--export", "--export 缺少文件夹"},
        {"--export {}\\all {}\\more", "多余的参数 “{}\\more”"},
        {"--export {}\\all --format jpg", "格式应为 png、gif 或 bmp，而不是“jpg”"},
        {"--export {}\\all --format", "选项 --format 后缺少格式"},
        {"--export {}\\all --size 24 --size 24", "选项 --size 只能给一次"},
        {"--export {}\\all --help", "选项 --help 只能单独使用"},
        {"--help extra", "多余的参数 “extra”"},
        {"--compose E07-G03-F12-M01 {}\\a.gif --motion 2", "配方码已含动作（E07-G03-F12-M01），不能再给 --motion"},
        {"--compose e07-g03-f12-m00 {}\\a.gif --motion 眨眼", "配方码已含动作（e07-g03-f12-m00），不能再给 --motion"},
        {"--compose E07-G03-F12-M08 {}\\a.gif", compose::ParseRecipeCode("E07-G03-F12-M08").reason},
        {"--compose E07-G03-F12 {}\\a.gif --motion 8",
         "动作应为 0 静止、1 眨眼、2 点头、3 摇头、4 跳跳、5 发抖、6 心跳、7 挥手 之一（名称或编号），而不是“8”"},
        {"--compose E07-G03-F12 {}\\a.gif --motion 飞",
         "动作应为 0 静止、1 眨眼、2 点头、3 摇头、4 跳跳、5 发抖、6 心跳、7 挥手 之一（名称或编号），而不是“飞”"},
        {"--compose E07-G03-F12 {}\\a.gif --motion", "选项 --motion 后缺少动作"},
        {"--compose 7 3 12 {}\\a.gif --motion 1 --motion 1", "选项 --motion 只能给一次"},
        {"--export {}\\all --motion 1 --format bmp", "BMP 只能存静止的图片，动作“眨眼”请用 --format gif 或 png"},
        {"--export {}\\all --format BMP --motion 挥手", "BMP 只能存静止的图片，动作“挥手”请用 --format gif 或 png"},
        // Captions: too long, on too small a picture, given twice, an unknown style.
        {"--compose E07-G03-F12 {}\\a.png --caption 一二三四五六七八九十一二三四五六七", "配文最多 16 个字"},
        {"--compose \"E07-G03-F12 一二三四五六七八九十一二三四五六七\" {}\\a.png", "配文最多 16 个字"},
        {"--export {}\\all --caption 一二三四五六七八九十一二三四五六七", "配文最多 16 个字"},
        {"--compose E07-G03-F12 {}\\a.png --caption 好的 --size 48",
         "配文只写在 96 像素及以上的表情上，--size 至少为 96，而不是 48"},
        {"--compose \"E07-G03-F12-M01 好的\" {}\\a.gif --size 95",
         "配文只写在 96 像素及以上的表情上，--size 至少为 96，而不是 95"},
        {"--export {}\\all --caption 晚安 --size 24", "配文只写在 96 像素及以上的表情上，--size 至少为 96，而不是 24"},
        {"--compose \"E07-G03-F12 好的\" {}\\a.png --caption 晚安", "配方码已含配文（E07-G03-F12 好的），不能再给 --caption"},
        {"--compose \"E07-G03-F12-M01 好的\" {}\\a.gif --motion 2",
         "配方码已含动作（E07-G03-F12-M01 好的），不能再给 --motion"},
        {"--compose E07-G03-F12 {}\\a.png --caption-style 蓝字白边",
         "配文样式应为 1 黑字白边、2 白字黑边 或 3 红字白边（名称或编号），而不是“蓝字白边”"},
        {"--export {}\\all --caption 好的 --caption-style 4",
         "配文样式应为 1 黑字白边、2 白字黑边 或 3 红字白边（名称或编号），而不是“4”"},
        {"--compose E07-G03-F12 {}\\a.png --caption", "选项 --caption 后缺少配文"},
        {"--compose E07-G03-F12 {}\\a.png --caption-style", "选项 --caption-style 后缺少配文样式"},
        {"--compose E07-G03-F12 {}\\a.png --caption 好 --caption 的", "选项 --caption 只能给一次"},
        {"--album {}\\a --preset wechat --caption 好的 E07-G03-F12", "--album 没有 --caption 选项"},
        // The words of a code belong inside its quotes.
        {"--compose E07-G03-F12 好的 {}\\a.png",
         "多余的参数 “{}\\a.png”（带配文的配方码要放在一对引号里，如 \"E07-G03-F12 好的\"）"},
    };
    // Every case gets a fresh scratch folder, so the emptiness check at the end sees only what
    // that one run might have written.
    for (const auto& c : cases) {
        ScratchFolder folder;
        // The same substitution is applied to the expected problem below, because messages such as
        // "多余的参数 “{}\\b.png”" quote the path as given.
        const std::string arguments = WithFolder(c.arguments, folder.Path());
        // Failures are labelled with the substituted command line, since the loop runs every case
        // inside one test.
        SCOPED_TRACE(arguments);
        const CommandRun run = RunVorlin(arguments);
        // ASSERT stops this case if the program never finished, since its exit code and streams
        // would then mean nothing.
        ASSERT_TRUE(run.finished);
        // Exit code 2 marks a command-line mistake; the help test below expects 0 instead.
        EXPECT_EQ(run.exitCode, 2u);
        // Only the first line is compared: it is the prefix "命令行有误：" followed by the problem, and
        // the usage follows on later lines.
        EXPECT_EQ(FirstLine(run.error), "命令行有误：" + WithFolder(c.problem, folder.Path()));
        EXPECT_TRUE(ShowsUsage(run.error)) << run.error;
        // A mistake writes nothing to standard output; everything goes to the error stream.
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.showedWindow);
        // The folder must be empty even when the rejected command named an output file inside it.
        EXPECT_TRUE(NamesIn(folder.Path()).empty());
    }
}

// Each spelling of help, including "-h", "/?" and the upper-case "--HELP", exits 0 and prints the
// usage to standard output.
TEST(CommandLineHelp, ShowsTheUsageAndSucceeds) {
    for (const char* option : {"--help", "-h", "/?", "--HELP"}) {
        SCOPED_TRACE(option);
        const CommandRun run = RunVorlin(option);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0u);
        // The usage text starts with the line "用法：" exactly, so nothing is printed before it.
        EXPECT_EQ(FirstLine(run.out), "用法：");
        EXPECT_TRUE(ShowsUsage(run.out)) << run.out;
        // Help is not an error, so the error stream stays empty.
        EXPECT_EQ(run.error, "");
        EXPECT_FALSE(run.showedWindow);
    }
}

}  // namespace
