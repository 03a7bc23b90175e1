// The user's own parts from the command line: pictures of every kind added (--add-part), listed
// (--parts) and removed (--remove-part) in an application-data folder of the test's own, refused
// pictures adding nothing, and codes naming own parts composed, or refused when this machine lacks
// the part. The parts the program keeps are read back with the tests' own PNG reader.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "compose/pixels/picture.h"
#include "tests/cli/running_command.h"
#include "tests/fixtures/ownpart_fixtures.h"
#include "tests/support/animation_reader.h"
#include "tests/support/files.h"
#include "tests/support/picture_readers.h"
#include "tests/support/private_app_data.h"

namespace {

using cli_test::CommandRun;
using cli_test::FirstLine;
using cli_test::RunVorlin;
using testing_fixtures::WriteOwnPartFixture;
using testing_support::FileExists;
using testing_support::PrivateAppData;
using testing_support::ReadFileBytes;
using testing_support::ScratchFolder;

// Wraps a path in double quotes so spaces and non-ASCII names stay one argument.
std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The own-parts folder beside the album file.
std::string PartsFolder(const PrivateAppData& appData) {
    // The part folder is found from the album file's location: everything before its last
    // backslash, plus 自制部件.
    std::string album = appData.AlbumFile();
    return album.substr(0, album.rfind('\\')) + "\\自制部件";
}

// Builds <part folder>\<kind folder>\<code>.png, where the kind folder is a Chinese name such as
// 脸型.
std::string PartFile(const PrivateAppData& appData, const char* kind, const std::string& code) {
    return PartsFolder(appData) + "\\" + kind + "\\" + code + ".png";
}

// A code is 8 characters: the kind letter, 'U', then six hex digits in upper case. For example
// "FU0A1B2C" passes, while "FU0a1b2c" fails at islower because isxdigit accepts lower-case
// letters.
bool IsPartCode(const std::string& code, char letter) {
    if (code.size() != 8 || code[0] != letter || code[1] != 'U') return false;
    for (std::size_t i = 2; i < code.size(); ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(code[i])) || std::islower(static_cast<unsigned char>(code[i]))) return false;
    }
    return true;
}

// Pixels of a colour (each channel within 40) whose alpha lies in a range.
struct Count {
    int pixels = 0;
    double meanX = 0;
};
// Alpha is in the top byte and RGB in the low 24 bits. A pixel counts when its alpha is within
// [alphaLow, alphaHigh] and every channel is within 40 of rgb, both ends inclusive. For example,
// 0xC8F01010 against kRed has alpha 200 and differences -15, 16 and 16, so it counts.
Count CountNear(const compose::Picture& picture, std::uint32_t rgb, int alphaLow = 200, int alphaHigh = 255) {
    Count count;
    double sumX = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.At(x, y);
            const int alpha = static_cast<int>(pixel >> 24);
            if (alpha < alphaLow || alpha > alphaHigh) continue;
            bool alike = true;
            for (int shift = 0; shift < 24; shift += 8) {
                const int d = static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF);
                if (d > 40 || d < -40) alike = false;
            }
            if (!alike) continue;
            ++count.pixels;
            sumX += x;
        }
    }
    // Dividing only when pixels were found avoids 0/0 on a picture with no match.
    if (count.pixels > 0) count.meanX = sumX / count.pixels;
    return count;
}

// The box of the pixels that are not clear: {left, top, right, bottom}, exclusive.
struct Box {
    // Starts inverted so the first opaque pixel sets all four sides. A fully clear picture keeps
    // it inverted, giving a negative width and height.
    int left = 1 << 20, top = 1 << 20, right = 0, bottom = 0;
};
Box ContentBox(const compose::Picture& picture) {
    Box box;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Pixels with alpha below 128 are treated as clear and do not widen the box.
            if ((picture.At(x, y) >> 24) < 128) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    }
    return box;
}

// Colours are written as 0xRRGGBB to match the low 24 bits that CountNear compares.
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kMagenta = 0xFF00FF,
                        kYellow = 0xFFFF00, kCyan = 0x00FFFF, kOrange = 0xFF8C00, kWhite = 0xFFFFFF;

// Samples two opposite corners at (239, 239), so it assumes a 240×240 picture, which each caller
// asserts before checking.
bool CornerClear(const compose::Picture& part) {
    return (part.At(0, 0) >> 24) == 0 && (part.At(239, 239) >> 24) == 0;
}

void RedDisc(const compose::Picture& part) {
    EXPECT_GT(CountNear(part, kRed).pixels, 2000);
    EXPECT_TRUE(CornerClear(part));
}

// The green is expected half transparent, so its alpha window is 90 to 170 rather than the opaque
// default.
void BlueAndHalfClearGreen(const compose::Picture& part) {
    EXPECT_GT(CountNear(part, kBlue).pixels, 2000);
    EXPECT_GT(CountNear(part, kGreen, 90, 170).pixels, 500);
    EXPECT_TRUE(CornerClear(part));
}

void GreenSquare(const compose::Picture& part) {
    EXPECT_GT(CountNear(part, kGreen).pixels, 2000);
    EXPECT_TRUE(CornerClear(part));
}

// Stored red above blue and taken turned a quarter: upright, it is taller than wide, blue left.
void TurnedPhoto(const compose::Picture& part) {
    const Count blue = CountNear(part, kBlue);
    const Count red = CountNear(part, kRed);
    EXPECT_GT(blue.pixels, 1000);
    EXPECT_GT(red.pixels, 1000);
    // Blue's mean x left of red's, together with a box taller than wide, shows the photo was
    // turned upright and not merely copied.
    EXPECT_LT(blue.meanX, red.meanX);
    const Box box = ContentBox(part);
    EXPECT_GT(box.bottom - box.top, box.right - box.left);
}

void FirstFrameOnly(const compose::Picture& part) {
    EXPECT_GT(CountNear(part, kMagenta).pixels, 1000);
    // An alpha floor of 1 counts even faint green or blue, so any trace of the GIF's later frames
    // fails the check.
    EXPECT_EQ(CountNear(part, kGreen, 1).pixels, 0);
    EXPECT_EQ(CountNear(part, kBlue, 1).pixels, 0);
    EXPECT_TRUE(CornerClear(part));
}

void YellowLeftOfCyan(const compose::Picture& part) {
    const Count yellow = CountNear(part, kYellow);
    const Count cyan = CountNear(part, kCyan);
    EXPECT_GT(yellow.pixels, 1000);
    EXPECT_GT(cyan.pixels, 1000);
    EXPECT_LT(yellow.meanX, cyan.meanX);
    const Box box = ContentBox(part);
    // The content is wider than tall, unlike TurnedPhoto, so the BMP kept its orientation.
    EXPECT_GT(box.right - box.left, box.bottom - box.top);
}

// The white paper is gone, with no white rim left round the drawing.
void DrawingWithoutPaper(const compose::Picture& part) {
    EXPECT_GT(CountNear(part, kOrange).pixels, 2000);
    EXPECT_TRUE(CornerClear(part));
    // Near-white pixels with alpha 64 or more must number under 40, so only a few edge pixels may
    // survive background removal.
    EXPECT_LT(CountNear(part, kWhite, 64).pixels, 40);
}

void DrawingOnPaper(const compose::Picture& part) {
    EXPECT_GT(CountNear(part, kOrange).pixels, 2000);
    // With --keep-background the paper stays exactly opaque white at the corner, and large areas
    // of white remain.
    EXPECT_EQ(part.At(0, 0), 0xFFFFFFFFu);
    EXPECT_GT(CountNear(part, kWhite).pixels, 5000);
}

// Kinds are given in Chinese or in English in any letter case; letter is the first character of
// the code and kindFolder is where the PNG is kept. Without --name, the part takes the file's stem
// as its name.
TEST(OwnPartCommand, EachKindOfPictureIsAddedAsAPartOfEachKind) {
    const struct {
        const char* fixture;
        const char* kindArgument;
        const char* kindFolder;
        char letter;
        const char* more;  // further arguments
        void (*check)(const compose::Picture&);
        const char* said;  // in the second line of the output, beside the code
    } cases[] = {
        {"alpha.png", "脸型", "脸型", 'F', "", RedDisc, "已添加脸型“alpha”"},
        {"palette_trns.png", "eyes", "眼睛", 'E', "--name 蓝绿", BlueAndHalfClearGreen, "已添加眼睛“蓝绿”"},
        {"deep16.png", "GESTURE", "手势", 'G', "", GreenSquare, "已添加手势“deep16”"},
        {"orient6.jpg", "face", "脸型", 'F', "", TurnedPhoto, "已添加脸型“orient6”"},
        {"frames.gif", "眼睛", "眼睛", 'E', "", FirstFrameOnly, "是 3 帧的 GIF 动画，只取了第一帧"},
        {"picture.bmp", "手势", "手势", 'G', "", YellowLeftOfCyan, "已添加手势“picture”"},
        {"drawing_on_white.png", "脸型", "脸型", 'F', "", DrawingWithoutPaper, "已添加脸型“drawing_on_white”"},
        {"drawing_on_white.png", "脸型", "脸型", 'F', "--keep-background --name 白纸", DrawingOnPaper, "已添加脸型“白纸”"},
    };
    // One app-data folder serves all cases, so parts accumulate and the --parts listing below
    // covers all eight in the order added.
    PrivateAppData appData("own_part_kinds");
    ScratchFolder pictures("own_part_pictures");
    std::vector<std::string> listed;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.more);
        const std::string file = WriteOwnPartFixture(pictures, c.fixture);
        const CommandRun run = RunVorlin(std::string("--add-part ") + c.kindArgument + " " + Quoted(file) + " " + c.more);
        ASSERT_TRUE(run.finished);
        ASSERT_EQ(run.exitCode, 0u) << run.error;
        EXPECT_EQ(run.error, "");
        EXPECT_FALSE(run.showedWindow);
        // The first line of output is the code alone, which later lines and file paths build on.
        const std::string code = FirstLine(run.out);
        ASSERT_TRUE(IsPartCode(code, c.letter)) << run.out;
        EXPECT_TRUE(Contains(run.out, c.said)) << run.out;
        EXPECT_TRUE(Contains(run.out, "（" + code + "）")) << run.out;
        // The stored part is read with the tests' own PNG reader and must be 240×240 whatever the
        // source size, before its colours are checked.
        const testing_support::ReadPicture kept = testing_support::ReadPng(ReadFileBytes(PartFile(appData, c.kindFolder, code)));
        ASSERT_TRUE(kept) << kept.problem;
        ASSERT_EQ(kept.picture->width, 240);
        ASSERT_EQ(kept.picture->height, 240);
        c.check(*kept.picture);
        listed.push_back(code);
    }
    // Background kept or removed, the same drawing makes two parts.
    EXPECT_NE(listed[6], listed[7]);

    // The expected text lists kinds in the order 眼睛, 手势, 脸型, then by order of adding within a
    // kind. Each line ends in CRLF.
    const CommandRun parts = RunVorlin("--parts");
    ASSERT_EQ(parts.exitCode, 0u) << parts.error;
    EXPECT_EQ(parts.error, "");
    // Listed by kind (眼睛, 手势, 脸型), each kind in the order added.
    const std::string expected = listed[1] + " 眼睛 蓝绿\r\n" + listed[4] + " 眼睛 frames\r\n" + listed[2] +
                                 " 手势 deep16\r\n" + listed[5] + " 手势 picture\r\n" + listed[0] + " 脸型 alpha\r\n" +
                                 listed[3] + " 脸型 orient6\r\n" + listed[6] + " 脸型 drawing_on_white\r\n" + listed[7] +
                                 " 脸型 白纸\r\n";
    EXPECT_EQ(parts.out, expected);
}

TEST(OwnPartCommand, ARefusedPictureAddsNothingAndSaysWhy) {
    PrivateAppData appData("own_part_refusals");
    ScratchFolder pictures("own_part_refused");
    // A file over 50 MB: its size alone refuses it, before it is read.
    const std::string large = pictures / "large.png";
    {
        // CREATE_NEW fails if the file already exists. Moving the pointer and calling SetEndOfFile
        // extends the file to 51 × 1024 × 1024 = 53,477,376 bytes without writing content, which
        // the program must report as 51.0 MB.
        HANDLE file = CreateFileA(large.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER end;
        end.QuadPart = 51ll * 1024 * 1024;
        ASSERT_TRUE(SetFilePointerEx(file, end, nullptr, FILE_BEGIN));
        ASSERT_TRUE(SetEndOfFile(file));
        CloseHandle(file);
    }
    const struct {
        std::string file;
        const char* reason;
    } cases[] = {
        {WriteOwnPartFixture(pictures, "huge_header.png"), "图片太大（9000 × 9000 像素"},
        {WriteOwnPartFixture(pictures, "truncated.png"), "文件不完整"},
        {WriteOwnPartFixture(pictures, "text.png"), "不是 PNG、JPEG、GIF 或 BMP 图片"},
        {WriteOwnPartFixture(pictures, "transparent.png"), "透明"},
        {WriteOwnPartFixture(pictures, "tiny.png"), "图片太小（8 × 8 像素"},
        {large, "文件太大（51.0 MB，最多 50.0 MB）"},
        {pictures / "没有这个文件.png", "文件不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CommandRun run = RunVorlin("--add-part 脸型 " + Quoted(c.file));
        ASSERT_TRUE(run.finished);
        // Refused input ends with exit code 2, unlike the write failures elsewhere, which end with
        // 1.
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(Contains(run.error, "无法添加“" + c.file + "”：")) << run.error;
        EXPECT_TRUE(Contains(run.error, c.reason)) << run.error;
        EXPECT_TRUE(Contains(run.error, "什么也没有添加")) << run.error;
        // After every refusal the part folder still does not exist, so nothing was made even
        // partly.
        EXPECT_FALSE(FileExists(PartsFolder(appData)));
    }
    // An unknown kind is refused with exit code 2, and the message lists both the Chinese and the
    // English kind names.
    const CommandRun unknownKind = RunVorlin("--add-part 鼻子 " + Quoted(WriteOwnPartFixture(pictures, "alpha.png")));
    EXPECT_EQ(unknownKind.exitCode, 2u);
    EXPECT_TRUE(Contains(unknownKind.error, "部件种类应为 眼睛、手势 或 脸型（也可写 eyes、gesture、face），而不是“鼻子”"))
        << unknownKind.error;
    EXPECT_FALSE(FileExists(PartsFolder(appData)));
}

TEST(OwnPartCommand, AFolderThatCannotBeWrittenIsNamedAndEndsWithOne) {
    PrivateAppData appData("own_part_blocked");
    // With the album folder blocked, adding a part must fail with exit code 1. The message must
    // name the program's folder and stdout must stay empty.
    appData.BlockAlbumFolder();
    ScratchFolder pictures("own_part_blocked_pictures");
    const CommandRun run = RunVorlin("--add-part 脸型 " + Quoted(WriteOwnPartFixture(pictures, "alpha.png")));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_TRUE(Contains(run.error, "Vorlin表情合成机")) << run.error;
    EXPECT_EQ(run.out, "");
}

// Two separate app-data folders must give the same code and identical stored bytes for the same
// source file, so the code does not depend on where it is kept.
TEST(OwnPartCommand, TheSameFileGivesTheSameCodeAndBytesInAnotherFolder) {
    ScratchFolder pictures("own_part_same");
    const std::string file = WriteOwnPartFixture(pictures, "orient6.jpg");
    std::string codes[2];
    testing_support::FileBytes bytes[2];
    for (int round = 0; round < 2; ++round) {
        PrivateAppData appData("own_part_same_" + std::to_string(round));
        const CommandRun run = RunVorlin("--add-part 脸型 " + Quoted(file));
        ASSERT_EQ(run.exitCode, 0u) << run.error;
        codes[round] = FirstLine(run.out);
        bytes[round] = ReadFileBytes(PartFile(appData, "脸型", codes[round]));
        ASSERT_FALSE(bytes[round].empty());
        // Added again, it is there already, under the name it was given.
        const CommandRun again = RunVorlin("--add-part 脸型 " + Quoted(file) + " --name 另一个");
        EXPECT_EQ(again.exitCode, 0u) << again.error;
        EXPECT_EQ(FirstLine(again.out), codes[round]);
        EXPECT_TRUE(Contains(again.out, "已是自制部件脸型“orient6”（" + codes[round] + "），没有再添加")) << again.out;
    }
    EXPECT_EQ(codes[0], codes[1]);
    EXPECT_TRUE(bytes[0] == bytes[1]);
}

TEST(OwnPartCommand, CodesWithOwnPartsComposeMovingWithCaptionAndOutline) {
    PrivateAppData appData("own_part_compose");
    ScratchFolder pictures("own_part_compose_pictures");
    const CommandRun face = RunVorlin("--add-part 脸型 " + Quoted(WriteOwnPartFixture(pictures, "alpha.png")));
    const CommandRun eyes = RunVorlin("--add-part 眼睛 " + Quoted(WriteOwnPartFixture(pictures, "palette_trns.png")));
    ASSERT_EQ(face.exitCode, 0u) << face.error;
    ASSERT_EQ(eyes.exitCode, 0u) << eyes.error;
    // For example, the eye code, then "-G00-", then the face code, then "-M04", which makes the
    // hop motion.
    const std::string code = FirstLine(eyes.out) + "-G00-" + FirstLine(face.out) + "-M04";
    const std::string output = pictures / "hop.gif";
    // The caption 好的 sits inside the quoted code argument. The output line must echo it after the
    // code, followed by the size and the motion name.
    const CommandRun run = RunVorlin("--compose " + Quoted(code + " 好的") + " " + Quoted(output) + " --outline");
    ASSERT_EQ(run.exitCode, 0u) << run.error;
    EXPECT_TRUE(Contains(run.out, "（" + code + " 好的，240×240 像素，动作跳跳")) << run.out;
    const testing_support::FileBytes gif = ReadFileBytes(output);
    const testing_animation::Animation animation = testing_animation::ReadAnimatedGif(gif);
    ASSERT_EQ(animation.error, "");
    EXPECT_GT(animation.frames.size(), 1u);
    // ReadGif gives the first frame, whose red and blue counts show the own face and eyes were
    // drawn.
    const testing_support::ReadPicture first = testing_support::ReadGif(gif);
    ASSERT_TRUE(first) << first.problem;
    ASSERT_EQ(first.picture->width, 240);
    ASSERT_EQ(first.picture->height, 240);
    // The own face and eyes show; the built-in parts have neither colour in such amounts.
    EXPECT_GT(CountNear(*first.picture, kRed).pixels, 2000);
    EXPECT_GT(CountNear(*first.picture, kBlue).pixels, 300);

    // An album of the files preset takes the same code.
    const std::string list = pictures / "清单.txt";
    // The list holds the own-part code with its caption and one built-in code, with CRLF line
    // endings; the album folder must end with three entries.
    ASSERT_TRUE(testing_support::WriteFileText(list, code + " 好的\r\nE07-G03-F12\r\n"));
    const CommandRun album = RunVorlin("--album " + Quoted(pictures / "专辑") + " --preset files --list " + Quoted(list));
    EXPECT_EQ(album.exitCode, 0u) << album.error;
    EXPECT_EQ(testing_support::NamesIn(pictures / "专辑").size(), 3u);
}

TEST(OwnPartCommand, ACodeNamingAPartThisMachineLacksIsRefused) {
    PrivateAppData appData("own_part_missing");
    ScratchFolder folder("own_part_missing_out");
    const std::string output = folder / "a.png";
    const CommandRun composed = RunVorlin("--compose E07-G00-FU123456 " + Quoted(output));
    EXPECT_EQ(composed.exitCode, 2u);
    // The exact message, with CRLF, says nothing was written, and no output file may appear.
    EXPECT_EQ(composed.error, "本机没有自制部件 FU123456，什么也没有写\r\n");
    EXPECT_FALSE(FileExists(output));

    const CommandRun album = RunVorlin("--album " + Quoted(folder / "专辑") + " --preset files E07-G03-F12 \"EU0A0B0C-G00-F03 好的\"");
    EXPECT_EQ(album.exitCode, 2u);
    EXPECT_EQ(album.error, "配方码“EU0A0B0C-G00-F03 好的”：本机没有自制部件 EU0A0B0C，什么也没有写\r\n");

    const std::string list = folder / "清单.txt";
    // The second line is blank and the failing code is on the third, so the reported line number
    // counts blank lines too.
    ASSERT_TRUE(testing_support::WriteFileText(list, "E07-G03-F12\r\n\r\nE01-GUABCDEF-F02-M01\r\n"));
    const CommandRun listed = RunVorlin("--album " + Quoted(folder / "专辑") + " --preset files --list " + Quoted(list));
    EXPECT_EQ(listed.exitCode, 2u);
    EXPECT_EQ(listed.error, "清单文件“" + list + "”第 3 行：本机没有自制部件 GUABCDEF，什么也没有写\r\n");
    // The failing album run created no 专辑 folder; only the list file remains.
    EXPECT_EQ(testing_support::NamesIn(folder.Path()), (std::vector<std::string>{"清单.txt"}));
}

TEST(OwnPartCommand, PartsAreListedAndRemovedByTheirCodes) {
    PrivateAppData appData("own_part_remove");
    ScratchFolder pictures("own_part_remove_pictures");
    const CommandRun red = RunVorlin("--add-part 脸型 " + Quoted(WriteOwnPartFixture(pictures, "alpha.png")) + " --name 红");
    const CommandRun green = RunVorlin("--add-part 脸型 " + Quoted(WriteOwnPartFixture(pictures, "deep16.png")) + " --name 绿");
    ASSERT_EQ(red.exitCode, 0u) << red.error;
    ASSERT_EQ(green.exitCode, 0u) << green.error;
    const std::string redCode = FirstLine(red.out);
    const std::string greenCode = FirstLine(green.out);
    EXPECT_EQ(RunVorlin("--parts").out, redCode + " 脸型 红\r\n" + greenCode + " 脸型 绿\r\n");

    // Removing by code deletes the stored PNG and prints a confirmation. The part then disappears
    // from the listing.
    const CommandRun removed = RunVorlin("--remove-part " + redCode);
    EXPECT_EQ(removed.exitCode, 0u) << removed.error;
    EXPECT_EQ(removed.out, "已删除自制部件 " + redCode + "\r\n");
    EXPECT_FALSE(FileExists(PartFile(appData, "脸型", redCode)));
    EXPECT_EQ(RunVorlin("--parts").out, greenCode + " 脸型 绿\r\n");

    // Removing the same code again, or passing a string not shaped like a part code, gives exit
    // code 2 and leaves the listing unchanged.
    const CommandRun again = RunVorlin("--remove-part " + redCode);
    EXPECT_EQ(again.exitCode, 2u);
    EXPECT_EQ(again.error, "没有自制部件 " + redCode + "，什么也没有删除\r\n");
    const CommandRun notACode = RunVorlin("--remove-part F07");
    EXPECT_EQ(notACode.exitCode, 2u);
    EXPECT_TRUE(Contains(notACode.error, "“F07”不是自制部件的编号（应形如 EU3FA2C1）")) << notACode.error;
    EXPECT_EQ(RunVorlin("--parts").out, greenCode + " 脸型 绿\r\n");
}

TEST(OwnPartCommand, DamagedFilesInTheFolderAreToldAndTheOthersStillWork) {
    PrivateAppData appData("own_part_damaged");
    ScratchFolder pictures("own_part_damaged_pictures");
    const char* fixtures[] = {"alpha.png", "deep16.png", "picture.bmp", "palette_trns.png"};
    std::vector<std::string> files;
    std::vector<std::string> codes;
    for (const char* fixture : fixtures) {
        const CommandRun run = RunVorlin("--add-part 脸型 " + Quoted(WriteOwnPartFixture(pictures, fixture)));
        ASSERT_EQ(run.exitCode, 0u) << run.error;
        codes.push_back(FirstLine(run.out));
        files.push_back(PartFile(appData, "脸型", codes.back()));
    }
    // Three parts are damaged in three ways: truncated by 20 bytes, overwritten with another
    // part's valid PNG bytes, and replaced with text. Only the untouched fourth must still be
    // listed.
    testing_support::FileBytes cut = ReadFileBytes(files[0]);
    cut.resize(cut.size() - 20);
    ASSERT_TRUE(testing_support::WriteFileBytes(files[0], cut));
    ASSERT_TRUE(testing_support::WriteFileBytes(files[1], ReadFileBytes(files[3])));
    ASSERT_TRUE(testing_support::WriteFileText(files[2], "garbage garbage garbage"));

    const CommandRun parts = RunVorlin("--parts");
    ASSERT_TRUE(parts.finished);
    // Damaged files are reported on stderr, yet --parts still exits with 0.
    EXPECT_EQ(parts.exitCode, 0u);
    EXPECT_EQ(parts.out, codes[3] + " 脸型 palette_trns\r\n");
    for (int damaged = 0; damaged < 3; ++damaged) {
        EXPECT_TRUE(Contains(parts.error, "自制部件“" + files[damaged] + "”已损坏")) << parts.error;
    }
    // A code naming the intact part still composes; one naming a damaged part is missing here.
    const std::string output = pictures / "ok.png";
    EXPECT_EQ(RunVorlin("--compose E07-G00-" + codes[3] + " " + Quoted(output)).exitCode, 0u);
    EXPECT_TRUE(FileExists(output));
    // A damaged part counts as absent, so composing with its code gives the same "本机没有自制部件"
    // refusal and exit code 2.
    const CommandRun lacking = RunVorlin("--compose E07-G00-" + codes[0] + " " + Quoted(pictures / "no.png"));
    EXPECT_EQ(lacking.exitCode, 2u);
    EXPECT_TRUE(Contains(lacking.error, "本机没有自制部件 " + codes[0])) << lacking.error;
}

}  // namespace

namespace {

// The template is the engine's, written whole in the format its name asks for; a path that cannot
// be written is named.
TEST(OwnPartCommand, TheTemplateIsWrittenForDrawingPartsOn) {
    ScratchFolder folder("own_part_template");
    const std::string path = folder.Path() + "\\模板.png";
    const CommandRun written = RunVorlin("--template " + Quoted(path));
    ASSERT_EQ(written.exitCode, 0u) << written.error;
    EXPECT_EQ(written.out, "已写入 " + path + "（自制部件的模板，240×240 像素）\r\n");
    const testing_support::ReadPicture read = testing_support::ReadPng(ReadFileBytes(path));
    ASSERT_TRUE(read) << read.problem;
    EXPECT_EQ(read.picture->width, 240);
    EXPECT_EQ(read.picture->height, 240);
    // A ground to draw on, not a see-through square: every pixel is there to be seen.
    EXPECT_TRUE(std::all_of(read.picture->pixels.begin(), read.picture->pixels.end(),
                            [](std::uint32_t pixel) { return (pixel >> 24) == 0xFF; }));

    // Missing folders in the path are not created; the run ends with exit code 1 and names the
    // full path before the colon.
    const CommandRun refused = RunVorlin("--template " + Quoted(folder.Path() + "\\没有\\这个\\模板.png"));
    EXPECT_EQ(refused.exitCode, 1u);
    EXPECT_TRUE(Contains(refused.error, "无法写入 " + folder.Path() + "\\没有\\这个\\模板.png：")) << refused.error;
    // --template without a path is a usage error and exits with 2.
    EXPECT_EQ(RunVorlin("--template").exitCode, 2u);
}

}  // namespace
