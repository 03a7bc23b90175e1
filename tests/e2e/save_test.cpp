// Pressing "另存为" in the real program and driving its save dialog: the files it writes, the ones
// it must leave alone, and the window while the dialog is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "tests/e2e/pictures.h"
#include "tests/e2e/save_dialog.h"

namespace e2e {
namespace {

using testing_support::PumpUntil;
using testing_support::SeenBox;
using testing_support::SiteAtStart;

using testing_support::kCodeLabel;
using testing_support::kDoneText;
using testing_support::kNoticeTitle;

// Bound on how long SetUp waits for the program to be ready; a failure there stops the test before
// any step runs and reports the program's own account of the problem.
constexpr DWORD kStartBoundMs = 30000;

// Allowed difference per colour between the screen and the computed preview. Saved files are then
// compared with the screen picture at zero tolerance, so a file must match exactly what was shown.
constexpr int kTolerance = 2;
// Few enough colours for an exact GIF: checked below rather than trusted.
const Selection kComposition{5, 4, 12};

// Only the three kinds the tests can tell apart by a file's first bytes.
enum class Format { Bmp, Png, Gif };

// Reads four bytes at the offset as a little-endian number, as BMP headers store them. The caller
// must keep at + 3 inside the file.
std::uint32_t Dword(const std::vector<std::uint8_t>& file, std::size_t at) {
    return static_cast<std::uint32_t>(file[at]) | static_cast<std::uint32_t>(file[at + 1]) << 8 |
           static_cast<std::uint32_t>(file[at + 2]) << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
}

// The two-byte form, widened to 32 bits so that both sizes can be checked from one field table.
std::uint32_t Word(const std::vector<std::uint8_t>& file, std::size_t at) {
    return static_cast<std::uint32_t>(file[at]) | static_cast<std::uint32_t>(file[at + 1]) << 8;
}

// Anything without a PNG or GIF signature counts as BMP here. ExpectBmpOf then checks the 'BM'
// bytes and the exact size, so a file of any other kind still fails.
Format FormatOf(const std::vector<std::uint8_t>& file) {
    const std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() >= png.size() && std::equal(png.begin(), png.end(), file.begin())) return Format::Png;
    if (file.size() >= 6 && std::string(file.begin(), file.begin() + 6) == "GIF89a") return Format::Gif;
    if (file.size() >= 6 && std::string(file.begin(), file.begin() + 6) == "GIF87a") return Format::Gif;
    return Format::Bmp;
}

// The 25 x 25 BMP of the preview box, byte for byte: header fields, then the rows from the
// bottom up, each 75 bytes of blue-green-red and one zero byte.
void ExpectBmpOf(const std::vector<std::uint8_t>& file, const Pixels& shown) {
    // The size is 54 header bytes plus 25 rows of 76 bytes: 54 + 1900 = 1954. This is an ASSERT so
    // that the reads below never run past the end of a short file.
    ASSERT_EQ(file.size(), 1954u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    // Each entry gives an offset, whether the field is four bytes or two, and the expected value.
    // For example, offset 10 holds 54, where the pixels start; offset 28 holds 24 bits per pixel;
    // offset 34 holds the 1900 bytes of pixels.
    const struct {
        std::size_t at;
        bool dword;
        std::uint32_t value;
    } fields[] = {
        {2, true, 1954}, {6, false, 0}, {8, false, 0},  {10, true, 54}, {14, true, 40}, {18, true, 25},
        {22, true, 25},  {26, false, 1}, {28, false, 24}, {30, true, 0},  {34, true, 1900}, {38, true, 0},
        {42, true, 0},   {46, true, 0},  {50, true, 0},
    };
    for (const auto& field : fields) {
        EXPECT_EQ(field.dword ? Dword(file, field.at) : Word(file, field.at), field.value) << "at offset " << field.at;
    }
    Pixels stored;
    stored.width = 25;
    stored.height = 25;
    for (int y = 0; y < 25; ++y) {
        // Rows are stored bottom up with a stride of 76, which is 75 rounded up to a multiple of
        // four. The top row, y = 0, therefore starts at 54 + 24 * 76 = 1878, and its padding byte
        // is at 1878 + 75 = 1953, the last byte in the file.
        const std::size_t row = 54 + static_cast<std::size_t>(24 - y) * 76;
        for (int x = 0; x < 25; ++x) {
            const std::uint8_t* bgr = &file[row + static_cast<std::size_t>(x) * 3];
            // Repacks the stored blue, green, red order as 0xRRGGBB so that it compares with the
            // screen picture's packing.
            stored.rgb.push_back(static_cast<unsigned>(bgr[2]) << 16 | static_cast<unsigned>(bgr[1]) << 8 | bgr[0]);
        }
        EXPECT_EQ(file[row + 75], 0) << "padding of row " << y;
    }
    EXPECT_TRUE(SamePicture(stored, shown, 0));
}

void ExpectPictureFile(const std::string& path, Format format, const Pixels& shown) {
    const std::vector<std::uint8_t> file = ReadFileBytes(path);
    // Stops before FormatOf and the decoder touch an empty or unreadable file.
    ASSERT_FALSE(file.empty()) << path;
    ASSERT_EQ(FormatOf(file), format) << path;
    if (format == Format::Bmp) {
        ExpectBmpOf(file, shown);
        return;
    }
    bool formatHasAlpha = false;
    // PNG and GIF files are decoded by the platform's decoder rather than parsed here.
    // formatHasAlpha reports whether the file's format carries an alpha channel.
    const compose::Picture decoded = testing_support::DecodeFileWithPlatform(path, &formatHasAlpha);
    ASSERT_FALSE(decoded.empty()) << path;
    EXPECT_EQ(decoded.width, 25);
    EXPECT_EQ(decoded.height, 25);
    if (format == Format::Png) {
        // A screen picture has nothing to see through.
        EXPECT_FALSE(formatHasAlpha);
        // Every decoded pixel must be fully opaque; the ASSERT ends the check at the first one
        // that is not.
        for (std::uint32_t argb : decoded.pixels) ASSERT_EQ(argb >> 24, 0xFFu);
    }
    EXPECT_TRUE(SamePicture(ColoursOf(decoded), shown, 0));
}

// Counts distinct colours; the GIF cases need at most 256 for a palette that loses nothing.
int ColourCount(const Pixels& picture) {
    return static_cast<int>(std::set<unsigned>(picture.rgb.begin(), picture.rgb.end()).size());
}

// Used to name each test's scratch folder after its test, so no two tests share a folder.
std::string CurrentTestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

class SaveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(program_.WaitUntilReady(kStartBoundMs)) << program_.Problem(); }

    // Previews a composition, lets its animation end and returns the picture on screen.
    Pixels ShowComposition(const Selection& layers) {
        // Chooses the layers, previews them and waits for the animation to end. The screen is
        // checked against ExpectedPreview within kTolerance, and the screen pixels themselves are
        // returned for the later exact comparisons.
        program_.Choose(layers);
        EXPECT_TRUE(program_.Preview());
        EXPECT_TRUE(program_.FinishAnimation());
        const Pixels shown = program_.PreviewPixels();
        EXPECT_TRUE(SamePicture(shown, ExpectedPreview(layers), kTolerance));
        return shown;
    }

    // Made before the program and removed after it has gone: the dialog leaves the program's
    // current directory there, and Wine will not remove a directory that a process is in.
    ScratchFolder folder_{CurrentTestName()};
    // Declared after folder_, so the folder is built first and destroyed only after the program
    // has gone, as the comment above needs.
    RunningProgram program_{SiteAtStart::Nobody};
};

TEST_F(SaveTest, FileHoldsThePreviewInTheFormatItsNameAsks) {
    const Pixels shown = ShowComposition(kComposition);
    // Stops here because a composition with more colours would make the GIF cases fail for a
    // reason that has nothing to do with saving.
    ASSERT_LE(ColourCount(shown), 256) << "the composition must fit a GIF palette";

    struct Case {
        const char* name;
        Format format;
    };
    // The upper-case and mixed-case extensions check that the format is chosen without regard to
    // case.
    const Case cases[] = {
        {"preview.bmp", Format::Bmp},
        {"preview.png", Format::Png},
        {"preview.gif", Format::Gif},
        {"UPPER.PNG", Format::Png},
        {"mixed.Gif", Format::Gif},
        {"運.png", Format::Png},  // the trail byte of 運 in GBK is a backslash
        {"運.bmp", Format::Bmp},
    };
    // Every case goes through the dialog again in the same running program, so whatever one save
    // leaves behind is in place for the next.
    for (const Case& saved : cases) {
        SCOPED_TRACE(saved.name);
        ASSERT_TRUE(SaveAs(program_, folder_.File(saved.name)));
        // The streamed message is evaluated only when the expectation fails, that is when
        // Notices() is not empty, so front() has an element.
        EXPECT_TRUE(program_.Notices().empty()) << program_.Notices().front().text;
        ExpectPictureFile(folder_.File(saved.name), saved.format, shown);
    }
    std::vector<std::string> expectedNames;
    for (const Case& saved : cases) expectedNames.push_back(saved.name);
    // Sorted because the folder's names are compared as one ordered list.
    std::sort(expectedNames.begin(), expectedNames.end());
    EXPECT_EQ(folder_.Names(), expectedNames) << "nothing else is left in the folder";
    // After all the saves, the main window must take input again.
    EXPECT_TRUE(IsWindowEnabled(program_.Main()));
}

TEST_F(SaveTest, BeforeAnyPreviewTheWhiteBoxIsSaved) {
    const Pixels shown = program_.PreviewPixels();
    // Before any preview, the box must match the picture for Selection{-1, 0, -1} exactly.
    EXPECT_TRUE(SamePicture(shown, ExpectedPreview(Selection{-1, 0, -1}), 0));
    ASSERT_TRUE(SaveAs(program_, folder_.File("white.bmp")));
    ExpectPictureFile(folder_.File("white.bmp"), Format::Bmp, shown);
}

TEST_F(SaveTest, BareNameGoesToTheProgramFolder) {
    const std::string path = testing_support::ExecutableFolder() + "\\e2e_bare_name.bmp";
    // The file lands beside the executable, outside the scratch folder. It is deleted first so
    // that a leftover from an earlier run cannot raise the replace question, and deleted again at
    // the end.
    DeleteFileA(path.c_str());
    const Pixels shown = ShowComposition(Selection{3, 0, 5});
    ASSERT_TRUE(SaveAs(program_, "e2e_bare_name.bmp"));
    ExpectPictureFile(path, Format::Bmp, shown);
    DeleteFileA(path.c_str());
}

TEST_F(SaveTest, CancelWritesNothingAndThePreviousNameIsOfferedAgain) {
    // The two compositions differ, so the file's contents show which one was saved.
    const Pixels first = ShowComposition(Selection{8, 2, 14});
    ASSERT_TRUE(SaveAs(program_, folder_.File("kept.bmp")));
    ExpectPictureFile(folder_.File("kept.bmp"), Format::Bmp, first);

    const Pixels second = ShowComposition(Selection{21, 10, 6});
    SaveDialog dialog = OpenSaveDialog(program_);
    ASSERT_TRUE(dialog.Shown());
    // The dialog offers the name saved last, without its folder.
    EXPECT_EQ(NameInBox(dialog), "kept.bmp");
    TypeName(dialog, folder_.File("never.bmp"));
    Press(dialog.cancelButton);
    ASSERT_TRUE(WaitForSaveToEnd(program_, dialog));
    EXPECT_TRUE(program_.Notices().empty());
    // Cancelling after typing a name writes no new file and shows no notice, and kept.bmp still
    // holds the first picture.
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"kept.bmp"});
    ExpectPictureFile(folder_.File("kept.bmp"), Format::Bmp, first);

    // Offered again after the cancel, in the folder it was saved to: saving it asks to replace it.
    dialog = OpenSaveDialog(program_);
    ASSERT_TRUE(dialog.Shown());
    EXPECT_EQ(NameInBox(dialog), "kept.bmp");
    Press(dialog.saveButton);
    // The offered name resolves to kept.bmp in the scratch folder, so the dialog must ask within
    // five seconds.
    HWND question = WaitForOverwriteQuestion(program_, dialog, 5000);
    ASSERT_NE(question, nullptr);
    program_.Answer(question, IDYES);
    ASSERT_TRUE(WaitForSaveToEnd(program_, dialog));
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"kept.bmp"});
    ExpectPictureFile(folder_.File("kept.bmp"), Format::Bmp, second);
}

TEST_F(SaveTest, OverwriteQuestionDecidesWhetherTheFileIsReplaced) {
    const Pixels shown = ShowComposition(Selection{15, 5, 2});
    const std::vector<std::uint8_t> old{'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
    struct Case {
        int answer;
        bool replaced;
    };
    // "No" comes first, then "yes". The old bytes are written at the start of each pass, so both
    // answers are judged on the same starting file.
    for (const Case& answer : {Case{IDNO, false}, Case{IDYES, true}}) {
        SCOPED_TRACE(answer.replaced ? "yes" : "no");
        const std::string path = folder_.File("existing.bmp");
        ASSERT_TRUE(WriteFileBytes(path, old));
        SaveDialog dialog = OpenSaveDialog(program_);
        ASSERT_TRUE(dialog.Shown());
        HWND question = AskToReplace(program_, dialog, path);
        ASSERT_NE(question, nullptr);
        // Only checks that the question has some text, not its wording.
        EXPECT_NE(testing_support::MessageBoxText(question), "");
        program_.Answer(question, answer.answer);
        if (!answer.replaced) {
            // The dialog stays for another name; cancelling it then leaves the file alone.
            testing_support::PumpMessages(300);
            EXPECT_TRUE(dialog.Shown());
            EXPECT_EQ(ReadFileBytes(path), old);
            Press(dialog.cancelButton);
        }
        // After "yes" the dialog closes by itself once the file is written; after "no" it closes
        // because of the cancel pressed above.
        ASSERT_TRUE(WaitForSaveToEnd(program_, dialog));
        EXPECT_TRUE(program_.Notices().empty());
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"existing.bmp"});
        if (answer.replaced) {
            ExpectPictureFile(path, Format::Bmp, shown);
        } else {
            EXPECT_EQ(ReadFileBytes(path), old);
        }
    }
}

TEST_F(SaveTest, FileThatCannotBeReplacedIsKeptAndTheUserIsTold) {
    ShowComposition(Selection{26, 1, 18});
    const std::vector<std::uint8_t> old{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'};
    // Two ways to make the replace fail: a read-only attribute, and a handle opened with share
    // mode 0, which keeps other opens out while it is held.
    enum class Hold { ReadOnly, OpenWithoutSharing };
    for (Hold hold : {Hold::ReadOnly, Hold::OpenWithoutSharing}) {
        SCOPED_TRACE(hold == Hold::ReadOnly ? "read-only" : "in use");
        const std::string path = folder_.File("held.png");
        ASSERT_TRUE(WriteFileBytes(path, old));
        HANDLE open = INVALID_HANDLE_VALUE;
        if (hold == Hold::ReadOnly) {
            ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
        } else {
            open = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
            ASSERT_NE(open, INVALID_HANDLE_VALUE);
        }

        SaveDialog dialog = OpenSaveDialog(program_);
        ASSERT_TRUE(dialog.Shown());
        HWND question = AskToReplace(program_, dialog, path);
        ASSERT_NE(question, nullptr);
        program_.Answer(question, IDYES);
        ASSERT_TRUE(WaitForSaveToEnd(program_, dialog));

        // Once the dialog is gone, the program's notice must come within five seconds, with
        // kNoticeTitle as its title and the fixed prefix followed by a reason as its text.
        const SeenBox told = program_.AnswerNotice(5000);
        ASSERT_NE(told.window, nullptr) << "no message";
        EXPECT_EQ(told.title, kNoticeTitle);
        const std::string prefix = "图片未保存：";
        EXPECT_EQ(told.text.compare(0, prefix.size(), prefix), 0) << told.text;
        EXPECT_GT(told.text.size(), prefix.size()) << "a reason follows";
        EXPECT_TRUE(program_.WaitUntilSettled(5000));

        // Closed before the file is read back, since another open would fail while this
        // share-mode-0 handle is held.
        if (open != INVALID_HANDLE_VALUE) CloseHandle(open);
        EXPECT_EQ(ReadFileBytes(path), old);
        EXPECT_EQ(folder_.Names(), std::vector<std::string>{"held.png"}) << "no temporary file is left";
        if (hold == Hold::ReadOnly) {
            // The program must leave the read-only attribute in place. The test then clears it so
            // that DeleteFileA can remove the file before the next pass.
            EXPECT_NE(GetFileAttributesA(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
            SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        DeleteFileA(path.c_str());
    }
}

TEST_F(SaveTest, NoticeThatComesWhileTheDialogIsOpenDoesNotDisturbTheSave) {
    const Selection layers{12, 3, 1};
    program_.Choose(layers);
    ASSERT_TRUE(program_.Preview());
    // Taken right after Preview and without FinishAnimation, so the dialog opens while the
    // animation is still running.
    const Pixels shown = program_.PreviewPixels();
    EXPECT_TRUE(SamePicture(shown, ExpectedPreview(layers), kTolerance));

    // Straight from the preview to the dialog: the animation goes on behind it.
    SaveDialog dialog = OpenSaveDialog(program_);
    ASSERT_TRUE(dialog.Shown());
    // The bar position when the dialog opened; it is reported only if the done notice never comes.
    const int position = program_.ProgressPosition();
    const SeenBox notice = program_.AnswerNotice(5000);
    ASSERT_NE(notice.window, nullptr) << "the animation stopped behind the dialog (bar at " << position << ")";
    EXPECT_EQ(notice.text, kDoneText);

    EXPECT_TRUE(dialog.Shown());
    // The dialog is still open after the notice is answered, so the main window stays disabled.
    EXPECT_FALSE(IsWindowEnabled(program_.Main()));
    // Waits up to five seconds for the dialog to take input before typing into it, since it need
    // not be enabled at once after the notice closes.
    ASSERT_TRUE(PumpUntil([&] { return IsWindowEnabled(dialog.window) != FALSE; }, 5000)) << "the dialog stays dead";
    TypeName(dialog, folder_.File("after notice.bmp"));
    Press(dialog.saveButton);
    ASSERT_TRUE(WaitForSaveToEnd(program_, dialog));
    EXPECT_TRUE(program_.WaitUntilSettled(5000));
    // The file must hold exactly the picture taken right after the preview.
    ExpectPictureFile(folder_.File("after notice.bmp"), Format::Bmp, shown);
}

TEST_F(SaveTest, WhileTheDialogIsOpenTheCodeGoesOnAndTheWindowTakesNoInput) {
    SaveDialog dialog = OpenSaveDialog(program_);
    ASSERT_TRUE(dialog.Shown());
    // The dialog is owned by the main window, which stays disabled for as long as the dialog is
    // open.
    EXPECT_EQ(GetWindow(dialog.window, GW_OWNER), program_.Main());
    EXPECT_FALSE(IsWindowEnabled(program_.Main()));

    // A new code every five seconds: two changes come within twelve.
    std::vector<std::string> codes{program_.Text(kCodeLabel)};
    // Records each distinct value the code label shows; three entries mean two changes. The result
    // is not checked here, because the EXPECT below reports the count.
    PumpUntil(
        [&] {
            const std::string code = program_.Text(kCodeLabel);
            if (code != codes.back()) codes.push_back(code);
            return codes.size() >= 3;
        },
        12000);
    EXPECT_GE(codes.size(), 3u) << "the code label stood still";
    for (const std::string& code : codes) {
        // Every code seen, including the first, must be exactly six decimal digits.
        EXPECT_EQ(code.size(), 6u) << code;
        EXPECT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    }
    EXPECT_TRUE(dialog.Shown());
    EXPECT_FALSE(IsWindowEnabled(program_.Main()));

    Press(dialog.cancelButton);
    ASSERT_TRUE(WaitForSaveToEnd(program_, dialog));
    // Cancelling gives input back to the main window.
    EXPECT_TRUE(IsWindowEnabled(program_.Main()));
}

}  // namespace
}  // namespace e2e
