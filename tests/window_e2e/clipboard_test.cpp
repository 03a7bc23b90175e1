// Copying from the real program and pasting into it, read back and written by this process as
// another program on the desktop: the emoticon in all three picture forms at the output size, the
// recipe code as text, pasted codes good and bad, and a clipboard that another program holds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compose/emoticon/recipe.h"
#include "tests/e2e/pictures.h"
#include "tests/support/clipboard.h"
#include "tests/window_e2e/clipboard_reading.h"
#include "compose/emoticon/frames.h"
#include "tests/support/animation_reader.h"
#include "tests/window_e2e/sharing_session.h"
#include "tests/support/user_input.h"

namespace window_e2e {
namespace {

using testing_support::PumpUntil;
using testing_support::SeenBox;

// Bound for each wait on the program below: a clipboard change, a preview starting, a notice
// appearing or the program settling.
constexpr DWORD kClipboardTimeoutMs = 3000;
// RGB white with no alpha byte, the backdrop the expected picture is blended over to compare with
// the 24-bit CF_DIB, which carries no alpha.
constexpr unsigned kWhite = 0xFFFFFF;
// The preview blends the 24-px layers one by one; the engine blends them together: a little rounding.
constexpr int kPreviewTolerance = 3;

// Eyes 7, gesture 3, face 12, with the motion left at its default; most tests show this one first.
const compose::Recipe kShown{7, 3, 12};

enum class Via { Keys, Menu };

// Declared ahead because the moving-emoticon test builds its expected file path with it before the
// definition below.
std::string CopiedFolder();

class ClipboardTest : public ::testing::Test {
protected:
    // An ASSERT in SetUp ends the test when the program did not start, giving the session's
    // problem as the message.
    void SetUp() override { ASSERT_TRUE(session_.Ready()) << session_.Problem(); }

    // Runs a command by its key or its menu item and waits until the clipboard changes.
    bool CopyAndWait(Via via, const std::vector<WORD>& keys, const char* item) {
        // Read before the command, so any later write counts as a change, even one with the same
        // contents.
        const DWORD before = GetClipboardSequenceNumber();
        if (via == Via::Keys) {
            session_.Keys(keys);
        } else {
            // A missing item (-1) or a menu that cannot be chosen returns false at once, without
            // waiting.
            const int position = session_.MenuPosition(item);
            if (position < 0 || !session_.ChooseFromMenu(position)) return false;
        }
        // The keys path reports nothing itself, so the only sign of success is the sequence number
        // moving within kClipboardTimeoutMs.
        return PumpUntil([&] { return GetClipboardSequenceNumber() != before; }, kClipboardTimeoutMs);
    }

    // Only the eyes, gesture and face the program's lists show, so it is compared with three-field
    // recipes; the motion is read from the menu instead.
    compose::Recipe Lists() const { return session_.ChosenRecipe(); }

    // The motion checked in the "动作" submenu, -1 when none is.
    int CheckedMotion() {
        OpenedMenu menu;
        // A key lost while the machine is busy leaves the menu closed: one more try.
        if (!session_.OpenMenu(MenuOpener::ShiftF10, &menu) && !session_.OpenMenu(MenuOpener::ShiftF10, &menu)) return -1;
        // The entries were captured while the menu was open, so it is closed before they are
        // scanned.
        session_.CloseMenu();
        // Entries come flattened with depths: each top-level entry starts or ends the 动作 submenu
        // and resets the count, and each deeper entry inside it is counted in order, so a check on
        // the third item gives 2.
        bool inside = false;
        int motion = -1;
        for (const MenuEntry& entry : menu.items) {
            if (entry.depth == 0) {
                inside = entry.text == "动作";
                motion = -1;
            } else if (inside) {
                ++motion;
                if (entry.checked) return motion;
            }
        }
        return -1;
    }

    // The recipe with motion 0, the form the small preview always shows.
    static compose::Recipe Still(compose::Recipe recipe) {
        recipe.motion = 0;
        return recipe;
    }

    SharingSession session_;
};

TEST_F(ClipboardTest, CopiedPictureIsTheEmoticonAtTheOutputSizeInEveryForm) {
    ASSERT_TRUE(session_.ShowRecipe(kShown));
    struct Case {
        int sizeIndex;  // in the "输出尺寸" submenu; -1 keeps the size
        int size;
        Via via;
    };
    // sizeIndex is the item's place in the size submenu, so 1 gives 48 and 5 gives 512; -1 keeps
    // the starting 120, and shortcut and menu alternate.
    const Case cases[] = {{-1, 120, Via::Keys}, {1, 48, Via::Menu}, {5, 512, Via::Keys}, {0, 24, Via::Menu}};
    for (const Case& copy : cases) {
        SCOPED_TRACE("size " + std::to_string(copy.size) + (copy.via == Via::Keys ? " by Ctrl+C" : " from the menu"));
        if (copy.sizeIndex >= 0) {
            ASSERT_TRUE(session_.ChooseOutputSize(copy.sizeIndex)) << "the output size was not chosen";
        }
        ASSERT_TRUE(CopyAndWait(copy.via, {VK_CONTROL, 'C'}, "复制图片")) << "the clipboard did not change";
        const ClipboardContents contents = ReadClipboard();
        ASSERT_TRUE(contents.opened);
        const compose::Picture expected = Expected(kShown, copy.size);
        // Guards that the expected picture is really at the case's size before any form is
        // compared with it.
        ASSERT_EQ(expected.width, copy.size);

        ASSERT_TRUE(contents.hasPng);
        bool pngHasAlpha = false;
        // The PNG must decode with alpha and match the expected picture exactly in ARGB.
        const compose::Picture png = DecodePicture(contents.png, &pngHasAlpha);
        EXPECT_TRUE(pngHasAlpha) << "the PNG must keep its alpha";
        EXPECT_TRUE(SameArgb(png, expected)) << "PNG";

        ASSERT_TRUE(contents.hasDibV5);
        // CF_DIBV5 must meet DecodeDib's 32-bit rules, BITMAPV5HEADER with BI_BITFIELDS and ARGB
        // masks, and match exactly.
        const DecodedDib dibV5 = DecodeDib(contents.dibV5);
        EXPECT_EQ(dibV5.problem, "");
        EXPECT_EQ(dibV5.bitCount, 32);
        EXPECT_TRUE(SameArgb(dibV5.picture, expected)) << "CF_DIBV5";

        ASSERT_TRUE(contents.hasDib);
        // CF_DIB is 24-bit with a plain BITMAPINFOHEADER; lacking alpha, its colours must equal
        // the expected picture blended over white, with zero tolerance.
        const DecodedDib dib = DecodeDib(contents.dib);
        EXPECT_EQ(dib.problem, "");
        EXPECT_EQ(dib.bitCount, 24);
        EXPECT_EQ(dib.headerSize, sizeof(BITMAPINFOHEADER));
        EXPECT_TRUE(e2e::SamePicture(ColoursOf(dib.picture), OverColour(expected, kWhite), 0)) << "CF_DIB over white";
    }
}

TEST_F(ClipboardTest, CopiedMovingEmoticonIsAnAnimatedGifFileBesideItsStillPicture) {
    // The fourth value is motion 1, the first moving item of the 动作 submenu.
    const compose::Recipe moving{7, 3, 12, 1};
    ASSERT_TRUE(session_.ShowRecipe(moving));
    const int motionMenu = session_.MenuPosition("动作");
    ASSERT_GE(motionMenu, 0);
    ASSERT_TRUE(session_.ChooseFromMenu(motionMenu, moving.motion));
    // A null item is never used on the keys path.
    ASSERT_TRUE(CopyAndWait(Via::Keys, {VK_CONTROL, 'C'}, nullptr)) << "the clipboard did not change";
    const ClipboardContents contents = ReadClipboard();
    ASSERT_TRUE(contents.opened);

    // First the file, for chat programs that send files: "<code>.gif" in the program's own folder.
    ASSERT_FALSE(contents.formats.empty());
    // The file list must be the first format offered, ahead of the picture forms.
    EXPECT_EQ(contents.formats.front(), static_cast<UINT>(CF_HDROP));
    ASSERT_EQ(contents.files.size(), 1u);
    const std::string file = contents.files.front();
    EXPECT_EQ(file, CopiedFolder() + "\\" + CodeOf(moving) + ".gif");
    const Bytes onDisk = e2e::ReadFileBytes(file);
    ASSERT_TRUE(contents.hasGif);
    // The registered "GIF" format must hold exactly the bytes of the file on disk.
    EXPECT_TRUE(onDisk == contents.gif) << "\"GIF\" holds the file's bytes";

    // An animation that loops forever, frame after frame, at the output size.
    const testing_animation::Animation gif = testing_animation::ReadAnimatedGif(onDisk);
    ASSERT_EQ(gif.error, "");
    // Short files compare an empty string instead of reading past the end.
    EXPECT_EQ(onDisk.size() >= 6 ? std::string(onDisk.begin(), onDisk.begin() + 6) : "", "GIF89a");
    EXPECT_EQ(gif.width, 120);
    EXPECT_EQ(gif.height, 120);
    EXPECT_EQ(gif.loops, 0) << "loops forever";
    compose::Look look;
    look.size = 120;
    // The engine's own frames at 120 px give the count and delays the file must carry, frame by
    // frame.
    const compose::Frames frames = compose::ComposeFrames(moving, look);
    ASSERT_GT(frames.size(), 1u);
    ASSERT_EQ(gif.frames.size(), frames.size()) << "the engine's frames, each of them";
    for (std::size_t at = 0; at < frames.size(); ++at) EXPECT_EQ(gif.frames[at].delay, frames[at].delay) << "frame " << at;
    // Its first frame, as a reader shows it, is the still emoticon.
    const compose::Picture first = DecodePicture(onDisk);
    ASSERT_EQ(first.width, 120);
    const compose::Picture still = Expected(compose::Recipe{7, 3, 12}, 120);
    for (std::size_t at = 0; at < still.pixels.size(); ++at) {
        // GIF transparency is all or nothing: a pixel must be fully clear exactly where the still
        // picture's alpha is below 128, so alpha 127 must be clear and 128 must not.
        ASSERT_EQ((first.pixels[at] >> 24) == 0, (still.pixels[at] >> 24) < 128) << "transparency at pixel " << at;
    }

    // Then the picture forms, holding the still picture, for programs that take pictures.
    ASSERT_TRUE(contents.hasPng && contents.hasDibV5 && contents.hasDib);
    EXPECT_TRUE(SameArgb(DecodePicture(contents.png), still)) << "PNG";
    EXPECT_TRUE(SameArgb(DecodeDib(contents.dibV5).picture, still)) << "CF_DIBV5";

    // The file outlives the program: a paste after its end still finds it.
    PostMessageA(session_.Main(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return session_.Program().WaitForExit(0); }, 10000)) << "the program did not end";
    // After the exit, the file's bytes and the clipboard's file list must both be unchanged.
    EXPECT_TRUE(e2e::ReadFileBytes(file) == onDisk) << file << " went with the program";
    EXPECT_EQ(ReadClipboard().files, std::vector<std::string>{file});
    // Removed so the file is not left in the shared folder for later runs.
    DeleteFileA(file.c_str());
}

TEST_F(ClipboardTest, RecipeCodeIsCopiedAsText) {
    const int motionMenu = session_.MenuPosition("动作");
    ASSERT_GE(motionMenu, 0);
    // Covers all zeros, 29 and 10 (the highest eyes and gesture, since E30 and G11 are rejected in
    // the paste test) and two moving recipes.
    for (const compose::Recipe& recipe : {kShown, compose::Recipe{0, 0, 0}, compose::Recipe{29, 10, 22},
                                          compose::Recipe{7, 3, 12, 1}, compose::Recipe{0, 0, 0, 7}}) {
        SCOPED_TRACE(CodeOf(recipe));
        // The motion is chosen first; it stays chosen when ShowRecipe previews the recipe, so the
        // copied code carries it.
        ASSERT_TRUE(session_.ChooseFromMenu(motionMenu, recipe.motion));
        ASSERT_TRUE(session_.ShowRecipe(recipe));
        ASSERT_TRUE(CopyAndWait(Via::Menu, {}, "复制配方码"));
        const ClipboardContents contents = ReadClipboard();
        ASSERT_TRUE(contents.hasText);
        EXPECT_EQ(contents.text, CodeOf(recipe));
    }
}

TEST_F(ClipboardTest, PastedCodeChoosesAndPreviewsOrSaysWhatIsWrong) {
    struct Good {
        const char* text;
        compose::Recipe recipe;
        Via via;
    };
    // Lower case is accepted, and the motion part is optional.
    const Good goods[] = {
        {"E17-G04-F05", {17, 4, 5}, Via::Keys},
        {"e00-g10-f22", {0, 10, 22}, Via::Menu},
        {"E29-G00-F00", {29, 0, 0}, Via::Keys},
        {"E07-G03-F12-M01", {7, 3, 12, 1}, Via::Keys},
        {"e01-g02-f03-m06", {1, 2, 3, 6}, Via::Menu},
        {"E29-G00-F00", {29, 0, 0, 0}, Via::Keys},  // without a motion: back to the still picture
    };
    for (const Good& good : goods) {
        SCOPED_TRACE(good.text);
        ASSERT_TRUE(PutClipboardText(good.text));
        // Read before the paste; a change of the progress position is the sign that a preview
        // started.
        const int position = session_.Program().ProgressPosition();
        if (good.via == Via::Keys) {
            session_.Keys({VK_CONTROL, 'V'});
        } else {
            ASSERT_TRUE(session_.ChooseFromMenu(session_.MenuPosition("粘贴配方码")));
        }
        ASSERT_TRUE(PumpUntil([&] { return session_.Program().ProgressPosition() != position; }, kClipboardTimeoutMs))
            << "no preview started";
        EXPECT_EQ(Lists(), (compose::Recipe{good.recipe.eyes, good.recipe.gesture, good.recipe.face}));
        // The small preview stays still whatever the motion.
        EXPECT_TRUE(e2e::SamePicture(session_.Program().PreviewPixels(), EnginePreview(Still(good.recipe)),
                                     kPreviewTolerance));
        // The animation is finished before the menu is opened to read the checked motion.
        ASSERT_TRUE(session_.Program().FinishAnimation());
        EXPECT_EQ(CheckedMotion(), good.recipe.motion);
        // Copying the code back must give CodeOf's form, so a lower-case paste comes back as
        // CodeOf({0, 10, 22}).
        ASSERT_TRUE(CopyAndWait(Via::Menu, {}, "复制配方码"));
        EXPECT_EQ(ReadClipboard().text, CodeOf(good.recipe));
    }

    // The lists before any bad paste; none of the bad pastes may change them.
    const compose::Recipe before = Lists();
    // Eyes 30 and gesture 11 out of range, missing zero padding, spaces for dashes, motion 8 past
    // the eight motions, plain text and empty text.
    for (const char* bad : {"E30-G00-F00", "E17-G11-F05", "E7-G3-F12", "E07 G03 F12", "E07-G03-F12-M08", "hello", ""}) {
        SCOPED_TRACE(std::string("\"") + bad + "\"");
        ASSERT_TRUE(PutClipboardText(bad));
        session_.Keys({VK_CONTROL, 'V'});
        const SeenBox notice = session_.Program().AnswerNotice(kClipboardTimeoutMs);
        ASSERT_NE(notice.window, nullptr) << "no notice";
        EXPECT_EQ(notice.title, testing_support::kNoticeTitle);
        // The notice is a fixed prefix plus the parser's own reason, so the wording is checked
        // against ParseRecipeCode.
        EXPECT_EQ(notice.text, "配方码无效：" + compose::ParseRecipeCode(bad).reason);
        ASSERT_TRUE(session_.Program().WaitUntilSettled(kClipboardTimeoutMs));
        EXPECT_EQ(Lists(), before);
        // A rejected paste must leave the pasted text on the clipboard.
        EXPECT_EQ(ReadClipboard().text, bad) << "the clipboard is left as it was";
    }
}

TEST_F(ClipboardTest, HeldClipboardGivesANoticeAfterWaitingAndStaysAsItWas) {
    ASSERT_TRUE(session_.ShowRecipe(kShown));
    struct Case {
        const char* name;
        std::vector<WORD> keys;  // or empty: the menu item
        const char* item;
    };
    const Case cases[] = {
        {"copy picture", {VK_CONTROL, 'C'}, nullptr},
        {"copy code", {}, "复制配方码"},
        {"paste code", {VK_CONTROL, 'V'}, nullptr},
    };
    for (const Case& held : cases) {
        SCOPED_TRACE(held.name);
        // Known text is put on the clipboard first, so it can be checked as unchanged afterwards.
        ASSERT_TRUE(PutClipboardText("E01-G01-F01"));
        const int position = held.item == nullptr ? -1 : session_.MenuPosition(held.item);
        const DWORD sequence = GetClipboardSequenceNumber();
        {
            // Held for 5000 ms, longer than the 4000 ms allowed for the notice, so the clipboard
            // is still held when the notice shows; leaving the block ends the hold.
            testing_support::ClipboardHolder holder(5000);
            ASSERT_TRUE(holder.Holding());
            const DWORD start = GetTickCount();
            if (held.item == nullptr) {
                session_.Keys(held.keys);
            } else {
                ASSERT_TRUE(session_.ChooseFromMenu(position));
            }
            std::vector<SeenBox> notices;
            ASSERT_TRUE(PumpUntil([&] { return !(notices = session_.Program().Notices()).empty(); }, 4000))
                << "no notice while the clipboard was held";
            // The program must keep trying for at least about half a second before it shows the
            // notice.
            EXPECT_GE(GetTickCount() - start, 450u) << "gave up without waiting half a second";
            EXPECT_EQ(notices.front().text, "无法使用剪贴板，请稍后再试");
            // The notice is answered while the clipboard is still held, before the holder goes.
            session_.Program().Answer(notices.front().window, IDOK);
        }
        ASSERT_TRUE(session_.Program().WaitUntilSettled(kClipboardTimeoutMs));
        // The extra 300 ms gives a late write, after the hold ends, time to show in the sequence
        // number.
        testing_support::PumpMessages(300);
        EXPECT_EQ(GetClipboardSequenceNumber(), sequence) << "the clipboard changed";
        const ClipboardContents contents = ReadClipboard();
        EXPECT_EQ(contents.text, "E01-G01-F01");
        // No PNG means the copy-picture case wrote nothing once the clipboard was free.
        EXPECT_FALSE(contents.hasPng);
        // kShown is still chosen, so E01-G01-F01 was never pasted.
        EXPECT_EQ(Lists(), kShown) << "nothing was pasted";
    }
}

TEST_F(ClipboardTest, HeldCopyKeysLeaveTheLastPictureAndTheProgramRunning) {
    ASSERT_TRUE(session_.ShowRecipe(kShown));
    // Ctrl held and C held down: the key repeats, every repeat a copy, while this process keeps
    // reading the clipboard as a clipboard viewer would.
    session_.Front();
    // Ten rounds of Ctrl then 40 presses of C, 400 copies in all as the failure message counts
    // them, with a clipboard read between rounds.
    for (int round = 0; round < 10; ++round) {
        std::vector<WORD> repeats(40, 'C');
        repeats.insert(repeats.begin(), VK_CONTROL);
        testing_support::PressKeys(repeats);
        const ClipboardContents contents = ReadClipboard();
        ASSERT_TRUE(!session_.Program().WaitForExit(0)) << "the program ended after " << (round + 1) * 40 << " copies";
        (void)contents;
    }
    // Waits until the program is still running and shows no notice.
    ASSERT_TRUE(PumpUntil([&] { return !session_.Program().WaitForExit(0) && session_.Program().Notices().empty(); }, 2000));
    // The last copy wins; then the picture is what it always is.
    const DWORD before = GetClipboardSequenceNumber();
    // Passes if this copy changes the clipboard, or if the sequence number has already moved past
    // the value just read.
    ASSERT_TRUE(CopyAndWait(Via::Keys, {VK_CONTROL, 'C'}, nullptr) || GetClipboardSequenceNumber() != before);
    // Lets any copies still queued from the repeats land before the final read.
    testing_support::PumpMessages(300);
    const ClipboardContents contents = ReadClipboard();
    ASSERT_TRUE(!session_.Program().WaitForExit(0)) << "the program ended";
    // The last copy must be the emoticon at the starting 120 px.
    EXPECT_TRUE(SameArgb(DecodePicture(contents.png), Expected(kShown, 120)));
    // A result of -1 from SendBounded counts as the window not answering.
    EXPECT_NE(testing_support::SendBounded(session_.Main(), WM_NULL), -1) << "the window does not answer";
}

// "%TEMP%\Vorlin表情合成机\copied", where copies of moving emoticons leave their files.
std::string CopiedFolder() {
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    std::string folder = temporary;
    // A backslash is added only when the temporary path lacks one, so the separator is never
    // doubled.
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return folder + "Vorlin表情合成机\\copied";
}

// A file of the copied folder last written `hoursAgo` hours ago.
bool PlaceCopiedFile(const std::string& name, double hoursAgo) {
    const std::string folder = CopiedFolder();
    // The parent folder is created before the folder itself; a failure because either already
    // exists is ignored.
    CreateDirectoryA(folder.substr(0, folder.find_last_of('\\')).c_str(), nullptr);
    CreateDirectoryA(folder.c_str(), nullptr);
    // CREATE_ALWAYS overwrites a file left by an earlier run, so its time starts fresh.
    HANDLE file = CreateFileA((folder + "\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    // Only the six-byte GIF signature is written; the test looks only at whether the file
    // survives.
    WriteFile(file, "GIF89a", 6, &written, nullptr);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER then;
    then.LowPart = now.dwLowDateTime;
    then.HighPart = now.dwHighDateTime;
    // FILETIME counts 100-ns units, so an hour is 3600 × 1e7 units; 24.5 hours moves the stamp
    // back 882,000,000,000 units.
    then.QuadPart -= static_cast<ULONGLONG>(hoursAgo * 3600.0 * 1e7);
    const FILETIME stamp{then.LowPart, then.HighPart};
    // Sets only the last-write time, which carries the file's age.
    const bool stamped = SetFileTime(file, nullptr, nullptr, &stamp) != FALSE;
    CloseHandle(file);
    return stamped;
}

bool CopiedFileExists(const std::string& name) {
    return GetFileAttributesA((CopiedFolder() + "\\" + name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

TEST(CopiedFilesTest, FilesOfEarlierCopiesGoAtAStartOnceTheyAreADayOld) {
    struct Case {
        const char* name;
        double hoursAgo;
        bool kept;
    };
    // 49 and 24.5 hours are past a day and must go; 23 and 0 hours must stay, so the cases bracket
    // the 24-hour line on both sides.
    const Case cases[] = {
        {"E01-G02-F03-M01.gif", 49.0, false},
        {"E04-G05-F06-M02.gif", 24.5, false},
        {"E07-G08-F09-M03.gif", 23.0, true},
        {"E10-G00-F11-M04.gif", 0.0, true},
    };
    // Placed before the program starts, because old files are removed at its start.
    for (const Case& c : cases) ASSERT_TRUE(PlaceCopiedFile(c.name, c.hoursAgo)) << c.name;
    {
        SharingSession session;
        ASSERT_TRUE(session.Ready()) << session.Problem();
        // Waits up to 5 s for the two old files to go.
        EXPECT_TRUE(PumpUntil([&] { return !CopiedFileExists(cases[0].name) && !CopiedFileExists(cases[1].name); }, 5000))
            << "the day-old files are still there";
        // 300 ms more, so a late removal of the younger files would still be seen.
        testing_support::PumpMessages(300);
        for (const Case& c : cases) EXPECT_EQ(CopiedFileExists(c.name), c.kept) << c.name;
        PostMessageA(session.Main(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(PumpUntil([&] { return session.Program().WaitForExit(0); }, 10000)) << "the program did not end";
    }
    // Younger files outlive the program, as a paste after its end needs them.
    for (const Case& c : cases) EXPECT_EQ(CopiedFileExists(c.name), c.kept) << c.name << " after the end";
    // Removes every case's file, kept or not, so later runs start clean.
    for (const Case& c : cases) DeleteFileA((CopiedFolder() + "\\" + c.name).c_str());
}

}  // namespace
}  // namespace window_e2e
