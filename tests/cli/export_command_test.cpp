// --export writes every recipe into one folder, and nothing else; it stops at the first file it
// cannot write and says how far it got.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compose/emoticon/composition.h"
#include "compose/codecs/picture_files.h"
#include "tests/cli/running_command.h"

namespace {

using namespace cli_test;
using compose::ImageFormat;

std::string FileNameOf(int ordinal, ImageFormat format) {
    return compose::RecipeCode(compose::RecipeAt(ordinal)) + compose::ExtensionOf(format);
}

vorlin::Bytes EnginesFile(int ordinal, int size, ImageFormat format) {
    return compose::EncodePicture(compose::ComposeRecipe(compose::RecipeAt(ordinal), size), format);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

TEST(ExportCommand, WritesEveryRecipeAndNothingElse) {
    ScratchFolder folder;
    // Both folders are made; the last one's name ends in a GBK character whose trail byte is '\'.
    const std::string target = folder / "导出\\表情運";
    // This run lasts a while: long enough to see a window if the program ever opened one.
    const CommandRun run = RunVorlin("--export \"" + target + "\" --size 24");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u) << run.error;
    EXPECT_EQ(run.error, "");
    EXPECT_FALSE(run.showedWindow);

    // Progress updated in place, then the summary on a line of its own.
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 2u) << run.out;
    const std::string finalProgress = lines[0].substr(lines[0].rfind('\r') + 1);
    EXPECT_EQ(finalProgress.rfind("已写入 7590/7590 个文件，用时 ", 0), 0u) << finalProgress;
    const std::string summary = "已导出 7590 个 PNG 文件（24×24 像素）到 " + target + "，用时 ";
    EXPECT_EQ(lines[1].rfind(summary, 0), 0u) << lines[1];

    EXPECT_EQ(NamesIn(folder / "导出"), std::vector<std::string>{"表情運"});
    std::vector<std::string> expected;
    for (int i = 0; i < compose::kRecipeCount; ++i) expected.push_back(FileNameOf(i, ImageFormat::Png));
    std::sort(expected.begin(), expected.end());
    const std::vector<std::string> names = NamesIn(target);
    ASSERT_EQ(names.size(), 7590u);
    EXPECT_EQ(names.front(), "E00-G00-F00.png");
    EXPECT_EQ(names.back(), "E29-G10-F22.png");
    EXPECT_TRUE(names == expected);

    int differing = 0;
    for (int i = 0; i < compose::kRecipeCount; ++i) {
        const std::string name = FileNameOf(i, ImageFormat::Png);
        if (ReadWholeFile(target + "\\" + name) != EnginesFile(i, 24, ImageFormat::Png) && ++differing <= 3) {
            ADD_FAILURE() << name << " is not the engine's picture";
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST(ExportCommand, StopsAtTheFirstFileItCannotWrite) {
    ScratchFolder folder;
    const std::string target = folder / "all";
    ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
    const std::string first = FileNameOf(0, ImageFormat::Gif);
    const int lockedOrdinal = 253;  // E01-G00-F00
    const std::string locked = FileNameOf(lockedOrdinal, ImageFormat::Gif);
    const vorlin::Bytes kept = {'k', 'e', 'e', 'p'};
    ASSERT_TRUE(WriteFileBytes(target + "\\" + first, {'o', 'l', 'd'}));
    ASSERT_TRUE(WriteFileBytes(target + "\\" + locked, kept));
    ASSERT_TRUE(SetFileAttributesA((target + "\\" + locked).c_str(), FILE_ATTRIBUTE_READONLY));

    const CommandRun run = RunVorlin("--export \"" + target + "\" --size 16 --format gif");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1u);
    const std::vector<std::string> lines = Lines(run.error);
    ASSERT_EQ(lines.size(), 2u) << run.error;
    EXPECT_EQ(lines[0], "无法写入 " + target + "\\" + locked + "：文件是只读的，或没有写入该位置的权限");
    const std::string stopped = "导出已停止：已写入 ";
    ASSERT_EQ(lines[1].rfind(stopped, 0), 0u) << lines[1];
    const int written = std::stoi(lines[1].substr(stopped.size()));
    // Every file written but the one it replaced was new, and is taken back.
    EXPECT_EQ(lines[1], stopped + std::to_string(written) + " 个文件，共 7590 个；其中新建的 " +
                            std::to_string(written - 1) + " 个已删除。");
    EXPECT_GE(written, lockedOrdinal);
    EXPECT_LT(written, compose::kRecipeCount - 1);

    // What was there stays: the old file replaced whole, the read-only one as it was; nothing else.
    const std::vector<std::string> names = NamesIn(target);
    EXPECT_EQ(names.size(), 2u);
    EXPECT_EQ(ReadWholeFile(target + "\\" + locked), kept);
    for (int i = 0; i < compose::kRecipeCount; ++i) {
        const std::string name = FileNameOf(i, ImageFormat::Gif);
        if (i == lockedOrdinal || !std::binary_search(names.begin(), names.end(), name)) continue;
        EXPECT_TRUE(ReadWholeFile(target + "\\" + name) == EnginesFile(i, 16, ImageFormat::Gif)) << name;
    }
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), first));
    for (const std::string& name : names) {
        EXPECT_EQ(compose::ParseRecipeCode(name.substr(0, 11)).recipe.has_value() && name.substr(11) == ".gif", true)
            << name;
    }
}

}  // namespace
