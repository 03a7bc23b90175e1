// --compose writes the engine's own picture, in the format its extension asks for, whole or not at
// all; a file it may not change stays as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "compose/emoticon/composition.h"
#include "compose/codecs/picture_files.h"
#include "tests/cli/running_command.h"
#include "tests/support/platform_pictures.h"

namespace {

using namespace cli_test;
using compose::ImageFormat;

// The expected bytes are built in-process: the recipe is composed at the given size and then
// encoded with the engine's own encoder. Each check is therefore byte-for-byte against the engine,
// not against a stored reference file.
vorlin::Bytes EnginesFile(const compose::Recipe& recipe, int size, ImageFormat format) {
    return compose::EncodePicture(compose::ComposeRecipe(recipe, size), format);
}

class ComposeCommandTest : public ::testing::Test {};

// The cases mix code forms (capitals, lower case, three bare numbers) and put --size before or
// after the file in either letter case. They also use an extension in capitals, and a missing
// extension and .jpg, both of which expect BMP. With no --size the picture is 240 pixels square.
TEST_F(ComposeCommandTest, WritesTheEnginesPictureInTheFormatOfTheExtension) {
    const struct {
        const char* recipeArguments;  // and options, before the file
        const char* fileName;
        const char* afterFile;
        compose::Recipe recipe;
        int size;
        ImageFormat format;
    } cases[] = {
        {"E07-G03-F12", "a.png", "", {7, 3, 12}, 240, ImageFormat::Png},
        {"e07-g03-f12", "b.gif", "--size 48", {7, 3, 12}, 48, ImageFormat::Gif},
        {"7 3 12", "c.bmp", "--SIZE 16", {7, 3, 12}, 16, ImageFormat::Bmp},
        {"--size 24 E00-G00-F00", "d.PNG", "", {0, 0, 0}, 24, ImageFormat::Png},
        {"29 10 22", "e", "--size 512", {29, 10, 22}, 512, ImageFormat::Bmp},
        {"E15-G00-F05", "f.jpg", "--size 100", {15, 0, 5}, 100, ImageFormat::Bmp},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, so NamesIn sees only that case's output and any stray
        // temporary file would show.
        ScratchFolder folder;
        const std::string path = folder / c.fileName;
        // The path is quoted because the scratch folder's path may hold spaces; afterFile follows
        // it so options after the file are also exercised.
        const std::string arguments =
            std::string("--compose ") + c.recipeArguments + " \"" + path + "\" " + c.afterFile;
        SCOPED_TRACE(arguments);
        const CommandRun run = RunVorlin(arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0u) << run.error;
        EXPECT_EQ(run.error, "");
        // The expected code comes from RecipeCode of the case's recipe, not from the argument. The
        // "e07-g03-f12" and "7 3 12" forms must therefore be echoed in the same form as
        // "E07-G03-F12".
        EXPECT_EQ(FirstLine(run.out), "已写入 " + path + "（" + compose::RecipeCode(c.recipe) + "，" +
                                          std::to_string(c.size) + "×" + std::to_string(c.size) + " 像素）");
        EXPECT_FALSE(run.showedWindow);
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{c.fileName});  // and no temporary file

        const std::optional<vorlin::Bytes> written = ReadWholeFile(path);
        ASSERT_TRUE(written);
        EXPECT_TRUE(*written == EnginesFile(c.recipe, c.size, c.format));
        // Byte equality alone would pass if the encoder were merely repeatable, so PNG output is
        // also decoded by the platform's decoder and its pixels are compared with a fresh
        // composition.
        if (c.format == ImageFormat::Png) {
            const compose::Picture decoded = testing_support::DecodeWithPlatform(*written);
            const compose::Picture composed = compose::ComposeRecipe(c.recipe, c.size);
            EXPECT_EQ(decoded.width, c.size);
            EXPECT_EQ(decoded.height, c.size);
            EXPECT_TRUE(decoded.pixels == composed.pixels);
        }
    }
}

TEST_F(ComposeCommandTest, TakesAChineseFileName) {
    ScratchFolder folder;
    // "誠" and "運" end in the byte of '\' in GBK; the folder's closes the quoted argument.
    const std::string subfolder = folder / "表情誠";
    // The subfolder must exist beforehand; this test checks the name reaching the program whole,
    // not folder creation.
    ASSERT_TRUE(CreateDirectoryA(subfolder.c_str(), nullptr));
    const std::string path = subfolder + "\\笑脸運.png";
    const CommandRun run = RunVorlin("--compose 1 2 3 --size 32 \"" + path + "\"");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0u) << run.error;
    // Exactly one entry with the full name shows the name was not cut or mangled at a GBK trail
    // byte.
    EXPECT_EQ(NamesIn(subfolder), std::vector<std::string>{"笑脸運.png"});
    const std::optional<vorlin::Bytes> written = ReadWholeFile(path);
    ASSERT_TRUE(written);
    EXPECT_TRUE(*written == EnginesFile({1, 2, 3}, 32, ImageFormat::Png));
}

// A non-picture file is made read-only. The run must fail with exit code 1, print nothing on
// stdout, keep the seven bytes as they were, and add no file beside it.
TEST_F(ComposeCommandTest, KeepsAReadOnlyFileByteForByte) {
    ScratchFolder folder;
    const std::string path = folder / "kept.png";
    const vorlin::Bytes original = {'k', 'e', 'e', 'p', ' ', 'm', 'e'};
    ASSERT_TRUE(WriteFileBytes(path, original));
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));

    const CommandRun run = RunVorlin("--compose E07-G03-F12 \"" + path + "\"");
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_EQ(FirstLine(run.error), "无法写入 " + path + "：文件是只读的，或没有写入该位置的权限");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadWholeFile(path), original);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"kept.png"});
}

// A place no file can be written to: the path is named, the exit code is 1, nothing is left.
TEST_F(ComposeCommandTest, NamesAPlaceThatCannotBeWritten) {
    // Scans Q to Y for a letter absent from GetLogicalDrives' bitmask, where bit 0 is A (so Q is
    // bit 16), and stops at the first free one. The assert below fails the test if all nine are in
    // use.
    char missingDrive[] = "?:";
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'Q'; letter <= 'Y' && missingDrive[0] == '?'; ++letter) {
        if ((drives & (1u << (letter - 'A'))) == 0) missingDrive[0] = letter;
    }
    ASSERT_NE(missingDrive[0], '?');
    ScratchFolder folder;
    // file.txt stands where later paths need a folder: "file.txt\a.png" and "file.txt\sub" cannot
    // be made because a file already holds that name.
    ASSERT_TRUE(WriteFileBytes(folder / "file.txt", {'x'}));

    // For --export under file.txt, namedPath is file.txt itself rather than the full target, so
    // the message must name the file that blocks the folder.
    const struct {
        std::string arguments;
        std::string namedPath;
    } cases[] = {
        {"--compose E07-G03-F12 " + std::string(missingDrive) + "\\a.png", std::string(missingDrive) + "\\a.png"},
        {"--compose E07-G03-F12 \"" + (folder / "file.txt\\a.png") + "\"", folder / "file.txt\\a.png"},
        {"--compose E07-G03-F12 \"" + (folder / "no such folder\\a.png") + "\"", folder / "no such folder\\a.png"},
        {"--export \"" + (folder / "file.txt") + "\" --size 16", folder / "file.txt"},
        {"--export \"" + (folder / "file.txt\\sub") + "\" --size 16", folder / "file.txt"},
        {"--export " + std::string(missingDrive) + "\\all --size 16", std::string(missingDrive) + "\\all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const CommandRun run = RunVorlin(c.arguments);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1u);
        const std::string line = FirstLine(run.error);
        // The named path must follow a space and be followed by the full-width colon that
        // introduces the reason.
        EXPECT_NE(line.find(" " + c.namedPath), std::string::npos) << line;
        EXPECT_NE(line.find("："), std::string::npos) << line;  // and the reason after it
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(run.showedWindow);
        // After every case only file.txt remains, so no failing run left a folder or partial file.
        EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"file.txt"});
    }
}

}  // namespace
