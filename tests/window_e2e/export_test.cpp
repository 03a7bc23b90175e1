// "导出透明 PNG…" in the real program: its save dialog (initial name, filters, remembered folder),
// the files it writes with the composition engine at the output size, and a target it may not
// replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compose/codecs/picture_files.h"
#include "tests/e2e/pictures.h"
#include "tests/e2e/save_dialog.h"
#include "tests/window_e2e/clipboard_reading.h"
#include "tests/support/animation_reader.h"
#include "tests/window_e2e/sharing_session.h"

namespace window_e2e {
namespace {

using testing_support::SeenBox;

// The control id FilterTexts and the moving-emoticon test use to find the dialog's file-type combo
// box.
constexpr int kFilterComboId = 0x470;
// The background that the BMP case's expected picture is laid over, because BMP is compared as
// opaque colours.
constexpr unsigned kWhite = 0xFFFFFF;
// SetUp shows this recipe for every test. Its code gives the suggested name E07-G03-F12.
const compose::Recipe kShown{7, 3, 12};

// Names each scratch folder after the running test, so no two tests share a folder.
std::string CurrentTestName() {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// CB_GETCOUNT gives the number of entries. Each entry is read as wide text and narrowed, so an
// empty list gives an empty vector.
std::vector<std::string> FilterTexts(HWND dialog) {
    std::vector<std::string> texts;
    HWND filters = testing_support::DescendantWithId(dialog, kFilterComboId, "ComboBox");
    const int count = static_cast<int>(testing_support::SendBounded(filters, CB_GETCOUNT));
    for (int at = 0; at < count; ++at) {
        wchar_t wide[256] = {};
        testing_support::SendBounded(filters, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(wide));
        texts.push_back(testing_support::NarrowText(wide));
    }
    return texts;
}

class ExportTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body, so every test begins with a running program
    // showing kShown.
    void SetUp() override {
        ASSERT_TRUE(session_.Ready()) << session_.Problem();
        ASSERT_TRUE(session_.ShowRecipe(kShown));
    }

    // Opens the dialog by Ctrl+E and waits for it. The caller still has to check Shown().
    e2e::SaveDialog OpenExport() {
        session_.Keys({VK_CONTROL, 'E'});
        return e2e::WaitForSaveDialog(session_.Program());
    }

    // Made before the program and removed after it has gone (the dialog may leave the program in it).
    e2e::ScratchFolder folder_{CurrentTestName()};
    // Its place after folder_ is what gives that order: members are built in declaration order and
    // destroyed in reverse.
    SharingSession session_;
};

TEST_F(ExportTest, DialogOffersTheRecipeCodeAsNameAndThreeFormats) {
    // Both ways of opening run against the same program. Each round cancels, so the second round
    // must find nothing written and no notice left over from the first.
    for (bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "from the menu" : "by Ctrl+E");
        e2e::SaveDialog dialog;
        if (fromMenu) {
            OpenedMenu menu;
            ASSERT_TRUE(session_.OpenMenu(MenuOpener::RightClickOnPicture, &menu));
            session_.CloseMenu();
            ASSERT_TRUE(session_.ChooseFromMenu(SharingSession::PositionOf(menu, "导出透明 PNG")));
            dialog = e2e::WaitForSaveDialog(session_.Program());
        } else {
            dialog = OpenExport();
        }
        ASSERT_TRUE(dialog.Shown()) << "no save dialog";
        EXPECT_EQ(e2e::NameInBox(dialog), "E07-G03-F12.png");
        const std::vector<std::string> filters = FilterTexts(dialog.window);
        ASSERT_EQ(filters.size(), 3u);
        // The filters must come in exactly this order, PNG first.
        const char* const patterns[] = {"*.png", "*.gif", "*.bmp"};
        for (std::size_t at = 0; at < filters.size(); ++at) {
            EXPECT_NE(filters[at].find(patterns[at]), std::string::npos) << filters[at];
        }
        e2e::Press(dialog.cancelButton);
        ASSERT_TRUE(e2e::WaitForSaveToEnd(session_.Program(), dialog));
        // Cancelling must leave the folder empty and raise no notice.
        EXPECT_TRUE(folder_.Names().empty());
        EXPECT_TRUE(session_.Program().Notices().empty());
    }
}

// The cases run in order against one program, so a chosen output size stays in force for later
// cases that keep it (-1). "third.bmp" is still at 120 because nothing before it changed the size.
TEST_F(ExportTest, FilesAreTheEngineFilesAtTheOutputSizeInTheFormatOfTheirName) {
    struct Case {
        const char* typed;  // as typed into the dialog
        const char* file;   // what must appear
        compose::ImageFormat format;
        int sizeIndex;  // -1 keeps the size
        int size;
    };
    // sizeIndex picks an entry in the program's size list, and size is the width that entry must
    // produce: index 1 gives 48, 5 gives 512 and 0 gives 24.
    const Case cases[] = {
        {"first.png", "first.png", compose::ImageFormat::Png, -1, 120},
        {"second.gif", "second.gif", compose::ImageFormat::Gif, -1, 120},
        {"third.bmp", "third.bmp", compose::ImageFormat::Bmp, -1, 120},
        {"UPPER.PNG", "UPPER.PNG", compose::ImageFormat::Png, 1, 48},
        {"bare", "bare.png", compose::ImageFormat::Png, 5, 512},  // the PNG filter's extension is added
        {"運.gif", "運.gif", compose::ImageFormat::Gif, 0, 24},    // a GBK trail byte that is a backslash
    };
    std::vector<std::string> written;
    bool first = true;
    for (const Case& export_ : cases) {
        SCOPED_TRACE(export_.typed);
        if (export_.sizeIndex >= 0) {
            ASSERT_TRUE(session_.ChooseOutputSize(export_.sizeIndex)) << "the output size was not chosen";
        }
        const e2e::SaveDialog dialog = OpenExport();
        ASSERT_TRUE(dialog.Shown()) << "no save dialog";
        // The first goes by full path; then the dialog opens where the last export went.
        e2e::TypeName(dialog, first ? folder_.File(export_.typed) : export_.typed);
        first = false;
        e2e::Press(dialog.saveButton);
        ASSERT_TRUE(e2e::WaitForSaveToEnd(session_.Program(), dialog));
        EXPECT_TRUE(session_.Program().Notices().empty()) << session_.Program().Notices().front().text;
        written.push_back(export_.file);

        // The file must equal, byte for byte, what the engine encodes for the same recipe, size
        // and format.
        const compose::Picture expected = Expected(kShown, export_.size);
        const Bytes file = e2e::ReadFileBytes(folder_.File(export_.file));
        ASSERT_FALSE(file.empty()) << "not written";
        const vorlin::Bytes engineFile = compose::EncodePicture(expected, export_.format);
        EXPECT_TRUE(file == Bytes(engineFile.begin(), engineFile.end())) << "not the engine's file";
        // And read back independently.
        bool hasAlpha = false;
        // A second, independent check with the test's own decoder, judged per format below.
        const compose::Picture decoded = DecodePicture(file, &hasAlpha);
        ASSERT_EQ(decoded.width, export_.size);
        if (export_.format == compose::ImageFormat::Png) {
            EXPECT_TRUE(hasAlpha);
            EXPECT_TRUE(SameArgb(decoded, expected));
        } else if (export_.format == compose::ImageFormat::Bmp) {
            // BMP carries no alpha here, so its colours must match the expected picture laid over
            // white, with zero tolerance.
            EXPECT_TRUE(e2e::SamePicture(ColoursOf(decoded), OverColour(expected, kWhite), 0));
        } else {
            for (std::size_t at = 0; at < expected.pixels.size(); ++at) {
                // GIF keeps only on/off transparency. An expected alpha of 0x7F must decode as
                // fully transparent, and 0x80 as not.
                const bool transparent = (expected.pixels[at] >> 24) < 128;
                ASSERT_EQ((decoded.pixels[at] >> 24) == 0, transparent) << "pixel " << at;
            }
        }
    }
    // Sorted because Names() must hold exactly the written files, with nothing extra, in this
    // order.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(folder_.Names(), written) << "nothing else in the folder";
}

TEST_F(ExportTest, AMovingEmoticonIsOfferedAsAGifAndAPngNameWritesAnApng) {
    // The fourth value is the motion, picked from the menu's submenu by moving.motion. The dialog
    // should then suggest the code with .gif and select filter index 1.
    const compose::Recipe moving{7, 3, 12, 1};
    OpenedMenu menu;
    ASSERT_TRUE(session_.OpenMenu(MenuOpener::ShiftF10, &menu));
    session_.CloseMenu();
    ASSERT_TRUE(session_.ChooseFromMenu(SharingSession::PositionOf(menu, "动作"), moving.motion));

    e2e::SaveDialog dialog = OpenExport();
    ASSERT_TRUE(dialog.Shown()) << "no save dialog";
    EXPECT_EQ(e2e::NameInBox(dialog), CodeOf(moving) + ".gif");
    HWND filters = testing_support::DescendantWithId(dialog.window, kFilterComboId, "ComboBox");
    EXPECT_EQ(testing_support::SendBounded(filters, CB_GETCURSEL), 1) << "the GIF filter is chosen";
    // A full path, because this is the test's first export.
    e2e::TypeName(dialog, folder_.File(CodeOf(moving) + ".gif"));
    e2e::Press(dialog.saveButton);
    ASSERT_TRUE(e2e::WaitForSaveToEnd(session_.Program(), dialog));
    EXPECT_TRUE(session_.Program().Notices().empty());
    const Bytes gifFile = e2e::ReadFileBytes(folder_.File(CodeOf(moving) + ".gif"));
    const testing_animation::Animation gif = testing_animation::ReadAnimatedGif(gifFile);
    EXPECT_EQ(gif.error, "");
    EXPECT_EQ(gif.width, 120);
    EXPECT_GT(gif.frames.size(), 1u) << "not animated";
    EXPECT_EQ(gif.loops, 0);

    // This dialog opens in the folder of the previous export, so the bare name lands in folder_. A
    // .png name for a moving emoticon must give an APNG whose actual and declared frame counts
    // both match the GIF's.
    dialog = OpenExport();
    ASSERT_TRUE(dialog.Shown()) << "no save dialog";
    e2e::TypeName(dialog, "moving.png");
    e2e::Press(dialog.saveButton);
    ASSERT_TRUE(e2e::WaitForSaveToEnd(session_.Program(), dialog));
    const Bytes pngFile = e2e::ReadFileBytes(folder_.File("moving.png"));
    ASSERT_FALSE(pngFile.empty()) << "not written";
    const testing_animation::Animation apng = testing_animation::ReadApng(pngFile);
    EXPECT_EQ(apng.error, "");
    EXPECT_EQ(apng.width, 120);
    EXPECT_EQ(apng.loops, 0);
    EXPECT_EQ(apng.frames.size(), gif.frames.size()) << "as many frames as the GIF";
    EXPECT_EQ(apng.declaredFrames, static_cast<int>(gif.frames.size()));
    // Any PNG reader shows the still emoticon (the first frame may differ from it by one level).
    bool hasAlpha = false;
    const compose::Picture shown = DecodePicture(pngFile, &hasAlpha);
    const compose::Picture still = Expected(compose::Recipe{7, 3, 12}, 120);
    EXPECT_TRUE(hasAlpha);
    ASSERT_EQ(shown.pixels.size(), still.pixels.size());
    // Counts channels, alpha included, that differ by more than one level across the four 8-bit
    // shifts. 200 against 201 passes; 200 against 202 counts.
    int offChannels = 0;
    for (std::size_t at = 0; at < still.pixels.size(); ++at) {
        for (int shift = 0; shift < 32; shift += 8) {
            offChannels += std::abs(static_cast<int>((shown.pixels[at] >> shift) & 0xFF) - static_cast<int>((still.pixels[at] >> shift) & 0xFF)) > 1;
        }
    }
    EXPECT_EQ(offChannels, 0) << "channels more than one level from the still picture";
}

TEST_F(ExportTest, ReadOnlyTargetIsKeptByteForByteWithANotice) {
    const std::string target = folder_.File("kept.png");
    // Bytes that are not a picture, so any write into the file would show in the final comparison.
    const Bytes original{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', '\r', '\n', 0, 1, 2};
    ASSERT_TRUE(e2e::WriteFileBytes(target, original));
    ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));

    const e2e::SaveDialog dialog = OpenExport();
    ASSERT_TRUE(dialog.Shown());
    e2e::TypeName(dialog, target);
    e2e::Press(dialog.saveButton);
    // An overwrite question may or may not appear within 2 seconds. If it does, it is answered yes
    // so the save goes on into the read-only file.
    if (HWND question = e2e::WaitForOverwriteQuestion(session_.Program(), dialog, 2000)) {
        session_.Program().Answer(question, IDYES);
    }
    const SeenBox notice = session_.Program().AnswerNotice(5000);
    ASSERT_NE(notice.window, nullptr) << "no notice";
    EXPECT_EQ(notice.title, testing_support::kNoticeTitle);
    // The notice must start with this prefix and carry a reason after it.
    const std::string prefix = "图片未保存：";
    EXPECT_EQ(notice.text.compare(0, prefix.size(), prefix), 0) << notice.text;
    EXPECT_GT(notice.text.size(), prefix.size()) << "no reason given";
    ASSERT_TRUE(e2e::WaitForSaveToEnd(session_.Program(), dialog));
    EXPECT_EQ(e2e::ReadFileBytes(target), original);
    // No temporary or partial file may remain beside the target.
    EXPECT_EQ(folder_.Names(), std::vector<std::string>{"kept.png"}) << "no stray file";
}

}  // namespace
}  // namespace window_e2e
