// Moving emoticons from the command line: a code with a motion or --motion writes the engine's
// animated GIF, APNG or first frame; --export --motion writes every recipe in that motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/emoticon/emoticon_file.h"
#include "compose/emoticon/frames.h"
#include "compose/emoticon/motion.h"
#include "core/bytes.h"
#include "tests/cli/running_command.h"
#include "tests/support/animation_reader.h"
#include "tests/support/files.h"

namespace {

using cli_test::FirstLine;
using testing_support::NamesIn;
using testing_support::ReadWholeFile;
using cli_test::RunVorlin;
using testing_support::ScratchFolder;
using compose::ImageFormat;

// Uses the same {size, false} options that ComposeFrames receives below, so the expected bytes and
// the expected frame count come from one setting.
vorlin::Bytes EnginesFile(const compose::Recipe& recipe, int size, ImageFormat format) {
    return compose::EncodeEmoticon(recipe, {size, false}, format);
}

// The motion is given inside the code (M04), or by --motion as a name, a number or a zero-padded
// number. BMP keeps only the first frame and is told as such; M00 adds no motion text.
TEST(MotionCommand, ComposeWritesTheEnginesAnimationOrFirstFrame) {
    const struct {
        const char* arguments;  // "{}" is the output file
        const char* fileName;
        compose::Recipe recipe;
        int size;
        ImageFormat format;
        const char* said;  // what the program says after the size
    } cases[] = {
        {"--compose E07-G05-F10-M04 {}", "hop.gif", {7, 5, 10, 4}, 240, ImageFormat::Gif, "，动作跳跳"},
        {"--compose e07-g05-f10 {} --motion 跳跳", "hop2.gif", {7, 5, 10, 4}, 240, ImageFormat::Gif, "，动作跳跳"},
        {"--compose 7 5 10 {} --motion 4 --size 48", "hop3.gif", {7, 5, 10, 4}, 48, ImageFormat::Gif, "，动作跳跳"},
        {"--compose E29-G00-F22 {} --motion 01", "blink.png", {29, 0, 22, 1}, 240, ImageFormat::Png, "，动作眨眼"},
        {"--compose E08-G01-F08-M07 {} --size 24", "wave.bmp", {8, 1, 8, 7}, 24, ImageFormat::Bmp, "，动作挥手的第一帧"},
        {"--compose E08-G01-F08-M00 {}", "still.gif", {8, 1, 8, 0}, 240, ImageFormat::Gif, ""},
    };
    for (const auto& c : cases) {
        ScratchFolder folder;
        const std::string path = folder / c.fileName;
        std::string arguments = c.arguments;
        // Only the first "{}" is replaced, by the quoted path, since each argument string holds
        // one.
        arguments.replace(arguments.find("{}"), 2, "\"" + path + "\"");
        SCOPED_TRACE(arguments);
        const cli_test::CommandRun run = RunVorlin(arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0u) << run.error;
        const std::string code = compose::RecipeCode(c.recipe);
        const compose::Frames engineFrames = compose::ComposeFrames(c.recipe, {c.size, false});
        const std::size_t frames = engineFrames.size();
        // An animation says how many frames it has and how long its loop lasts.
        std::string loop;
        // Loop text appears only for formats that keep animation and only with more than one
        // frame. BMP or a single-frame result ends the line right after the motion.
        if (c.format != ImageFormat::Bmp && frames > 1) {
            int hundredths = 0;
            for (const compose::Frame& frame : engineFrames) hundredths += frame.delay;
            // Adding 100 before taking the last two digits pads the fraction. 125 hundredths gives
            // "125", "25" and "1.25 秒"; 305 gives "105", "05" and "3.05 秒".
            const std::string fraction = std::to_string(100 + hundredths % 100).substr(1);
            loop = "，" + std::to_string(frames) + " 帧共 " + std::to_string(hundredths / 100) + "." + fraction + " 秒";
        }
        EXPECT_EQ(FirstLine(run.out), "已写入 " + path + "（" + code + "，" + std::to_string(c.size) + "×" +
                                          std::to_string(c.size) + " 像素" + c.said + loop + "）");
        const std::optional<vorlin::Bytes> written = ReadWholeFile(path);
        ASSERT_TRUE(written.has_value());
        EXPECT_TRUE(*written == EnginesFile(c.recipe, c.size, c.format));
        // The tests' own GIF and APNG readers must parse the file without error and find as many
        // frames as the engine composed.
        if (c.format == ImageFormat::Gif) {
            const testing_animation::Animation gif = testing_animation::ReadAnimatedGif(*written);
            EXPECT_EQ(gif.error, "");
            EXPECT_EQ(gif.frames.size(), frames);
        } else if (c.format == ImageFormat::Png) {
            const testing_animation::Animation apng = testing_animation::ReadApng(*written);
            EXPECT_EQ(apng.error, "");
            EXPECT_EQ(apng.frames.size(), frames);
        }
        // Only the output file is left in the folder.
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{c.fileName});
    }
}

// Export with motion 眨眼 must name every file with the -M01 suffix. The sampled recipes below
// therefore set motion to 1 to build the expected name and bytes.
TEST(MotionCommand, ExportWritesEveryRecipeInTheMotionNamedWithIt) {
    ScratchFolder folder;
    const std::string target = folder / "眨眼";
    const cli_test::CommandRun run = RunVorlin("--export \"" + target + "\" --motion 眨眼 --size 24");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u) << run.error;
    EXPECT_EQ(run.error, "");
    EXPECT_NE(run.out.find("已导出 7590 个 GIF 文件（24×24 像素，动作眨眼）到 " + target), std::string::npos) << run.out;
    const std::vector<std::string> names = NamesIn(target);
    ASSERT_EQ(names.size(), 7590u);
    EXPECT_EQ(names.front(), "E00-G00-F00-M01.gif");
    EXPECT_EQ(names.back(), "E29-G10-F22-M01.gif");
    int differing = 0;
    // Checks every 97th ordinal, which is 79 recipes from 0 to 7566, instead of all 7590
    // animations. ADD_FAILURE is limited to the first three differences.
    for (int ordinal = 0; ordinal < compose::kRecipeCount; ordinal += 97) {
        compose::Recipe recipe = compose::RecipeAt(ordinal);
        recipe.motion = 1;
        const std::string name = compose::RecipeCode(recipe) + ".gif";
        if (ReadWholeFile(target + "\\" + name) != EnginesFile(recipe, 24, ImageFormat::Gif) && ++differing <= 3) {
            ADD_FAILURE() << name << " is not the engine's animation";
        }
    }
    EXPECT_EQ(differing, 0);
}

// With --format png and a motion, the last recipe's file must be the engine's APNG, with the
// engine's frame count, among 7590 files written straight into the folder.
TEST(MotionCommand, ExportAsPngWritesApngFiles) {
    ScratchFolder folder;
    const cli_test::CommandRun run = RunVorlin("--export \"" + folder.Path() + "\" --motion 6 --format png --size 24");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u) << run.error;
    const compose::Recipe recipe{29, 10, 22, 6};
    const std::optional<vorlin::Bytes> last = ReadWholeFile(folder / "E29-G10-F22-M06.png");
    ASSERT_TRUE(last.has_value());
    EXPECT_TRUE(*last == EnginesFile(recipe, 24, ImageFormat::Png));
    EXPECT_EQ(testing_animation::ReadApng(*last).frames.size(), compose::ComposeFrames(recipe, {24, false}).size());
    EXPECT_EQ(NamesIn(folder.Path()).size(), 7590u);
}

}  // namespace
