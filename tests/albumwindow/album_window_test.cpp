// The album as a user meets it: added to from the main window, shown, reordered, pruned and
// cleared in the album window, an entry shown back in the main window, exported through the
// system's folder chooser and an export cancelled. The album file is read after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "albumwindow/album_window.h"
#include "compose/albums/album.h"
#include "tests/albumwindow/album_session.h"
#include "tests/e2e/pictures.h"
#include "tests/e2e/save_dialog.h"
#include "tests/support/album_folder_checker.h"
#include "tests/support/files.h"
#include "tests/support/platform_pictures.h"

namespace albumwindow_test {
namespace {

constexpr DWORD kBoxTimeoutMs = 5000;
constexpr DWORD kStepTimeoutMs = 5000;
constexpr int kPreviewTolerance = 3;  // the preview boxes blend with GDI+, the engine with its own code

// Eight recipes whose codes are all different. The tests take prefixes of this list through
// FirstCodes, so their order is the album order the tests expect.
const std::vector<compose::Recipe> kRecipes = {
    {7, 3, 12, 0}, {2, 0, 5, 0}, {15, 7, 20, 0}, {28, 10, 1, 0}, {0, 1, 22, 0}, {9, 2, 9, 0}, {21, 5, 16, 0},
    {4, 9, 3, 0},
};

std::vector<std::string> FirstCodes(std::size_t count) {
    // For example, FirstCodes(2) gives the codes of kRecipes[0] and kRecipes[1], in that order.
    // count must not exceed the eight entries.
    return CodesOf(std::vector<compose::Recipe>(kRecipes.begin(), kRecipes.begin() + static_cast<long>(count)));
}

// Presses 导入… and chooses the list file in the dialog that comes.
::testing::AssertionResult ImportList(AlbumSession& album, const std::string& listPath) {
    // The click is posted because it opens a modal file dialog. That dialog is then found and
    // filled with the save-dialog helpers. The function returns as soon as the button is pressed,
    // without waiting for the import, so callers wait for its notice themselves.
    album.Click(albumwindow::kImportButton);
    const e2e::SaveDialog dialog = e2e::WaitForSaveDialog(album.Program());
    if (!dialog.Shown()) return ::testing::AssertionFailure() << "no file dialog";
    e2e::TypeName(dialog, listPath);
    e2e::Press(dialog.saveButton);
    return ::testing::AssertionSuccess();
}

// The codes reordered as `order` says (indices into `codes`).
std::vector<std::string> Reordered(const std::vector<std::string>& codes, const std::vector<int>& order) {
    std::vector<std::string> result;
    // For example, the order {0, 2, 1, 3} gives codes[0], codes[2], codes[1], codes[3]. Every
    // index must lie inside codes.
    for (int at : order) result.push_back(codes[static_cast<std::size_t>(at)]);
    return result;
}

TEST(AlbumWindow, CtrlDAddsThePreviewAndSaysWhenItIsThereAlready) {
    AlbumSession album("add");
    ASSERT_TRUE(album.Ready()) << album.Problem();
    // There is no album file before the first add, so the add below is also what creates the file.
    EXPECT_FALSE(album.AppData().AlbumFileExists());

    ASSERT_TRUE(album.Session().ShowRecipe(kRecipes[0]));
    album.Session().Keys({VK_CONTROL, 'D'});
    // The program writes the file on its own thread of events, so the file is polled for rather
    // than read once.
    ASSERT_TRUE(album.WaitFor([&] { return album.AppData().AlbumFileCodes() == FirstCodes(1); }, kStepTimeoutMs))
        << album.AppData().AlbumFileText();

    // The same code again: told, and the file keeps one line of it.
    album.Session().Keys({VK_CONTROL, 'D'});
    // The notice is found by the repeated code itself; its wording is checked separately, by the
    // "已经有" search.
    HWND box = album.WaitForBox(compose::RecipeCode(kRecipes[0]), kBoxTimeoutMs);
    ASSERT_NE(box, nullptr) << "no notice for a code already in the album";
    EXPECT_NE(testing_support::MessageBoxText(box).find("已经有"), std::string::npos);
    album.Program().Answer(box, IDOK);
    EXPECT_EQ(album.AppData().AlbumFileCodes(), FirstCodes(1));

    // Another emoticon through the context menu's item.
    ASSERT_TRUE(album.Session().ShowRecipe(kRecipes[1]));
    window_e2e::OpenedMenu menu;
    ASSERT_TRUE(album.Session().OpenMenu(window_e2e::MenuOpener::ShiftF10, &menu));
    album.Session().CloseMenu();
    // The menu is opened only to learn the item's position from its caption; ChooseFromMenu then
    // picks the item by that position.
    const int position = window_e2e::SharingSession::PositionOf(menu, "加入专辑");
    ASSERT_GE(position, 0);
    ASSERT_TRUE(album.Session().ChooseFromMenu(position));
    ASSERT_TRUE(album.WaitFor([&] { return album.AppData().AlbumFileCodes() == FirstCodes(2); }, kStepTimeoutMs))
        << album.AppData().AlbumFileText();

    // The album window shows both, in order; a third added while it is open appears at once.
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    EXPECT_EQ(album.ListCodes(), FirstCodes(2));
    ASSERT_TRUE(album.Session().ShowRecipe(kRecipes[2]));
    album.Session().Keys({VK_CONTROL, 'D'});
    EXPECT_TRUE(album.WaitFor([&] { return album.ListCodes() == FirstCodes(3); }, kStepTimeoutMs));
    EXPECT_EQ(album.AppData().AlbumFileCodes(), FirstCodes(3));
    // The entry just added becomes the selection, and it is the third one, at index 2.
    EXPECT_EQ(album.SelectedIndex(), 2);
}

std::vector<std::string> FullAlbumCodes() {
    std::vector<std::string> codes;
    // Ordinals 0, 61, 122 and so on, until the album's maximum count is reached. The codes must
    // all be different for the album to count as full.
    for (int ordinal = 0; static_cast<int>(codes.size()) < compose::kMaxAlbumEntries; ordinal += 61) {
        codes.push_back(compose::RecipeCode(compose::RecipeAt(ordinal)));
    }
    return codes;
}

TEST(AlbumWindow, AFullAlbumSaysSoAndTakesNoMore) {
    const std::vector<std::string> codes = FullAlbumCodes();
    const std::string text = AlbumText(codes);
    AlbumSession album("full", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    // Ordinal 1 is never one of the multiples of 61 used above. The next line still checks that
    // its code is absent before using it as the refused entry.
    const compose::Recipe outside = compose::RecipeAt(1);
    ASSERT_EQ(std::count(codes.begin(), codes.end(), compose::RecipeCode(outside)), 0);
    ASSERT_TRUE(album.Session().ShowRecipe(outside));
    album.Session().Keys({VK_CONTROL, 'D'});
    HWND box = album.WaitForBox("专辑已满", kBoxTimeoutMs);
    ASSERT_NE(box, nullptr) << "a full album took another emoticon silently";
    album.Program().Answer(box, IDOK);
    // The refused add must leave the file byte for byte as it was written.
    EXPECT_EQ(album.AppData().AlbumFileText(), text);
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    EXPECT_EQ(album.ListCodes(), codes);
}

TEST(AlbumWindow, KeysReorderAndRemoveEntriesAndClearAsksFirst) {
    const std::string text = AlbumText(FirstCodes(4));
    AlbumSession album("edit", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    const std::vector<std::string> codes = FirstCodes(4);
    ASSERT_EQ(album.ListCodes(), codes);
    ASSERT_EQ(album.SelectedIndex(), 0);

    struct Step {
        std::vector<WORD> keys;
        std::vector<int> order;  // of the four codes, after the keys
        int selected;
    };
    const Step steps[] = {
        {{VK_DOWN}, {0, 1, 2, 3}, 1},
        {{VK_DOWN}, {0, 1, 2, 3}, 2},
        {{VK_MENU, VK_UP}, {0, 2, 1, 3}, 1},
        {{VK_MENU, VK_UP}, {2, 0, 1, 3}, 0},
        {{VK_MENU, VK_UP}, {2, 0, 1, 3}, 0},  // already first: nothing moves
        {{VK_MENU, VK_DOWN}, {0, 2, 1, 3}, 1},
        {{VK_END}, {0, 2, 1, 3}, 3},
        {{VK_MENU, VK_DOWN}, {0, 2, 1, 3}, 3},  // already last
        {{VK_DELETE}, {0, 2, 1}, 2},
        {{VK_HOME}, {0, 2, 1}, 0},
        {{VK_DELETE}, {2, 1}, 0},
    };
    for (const Step& step : steps) {
        album.Keys(step.keys);
        const std::vector<std::string> expected = Reordered(codes, step.order);
        EXPECT_TRUE(album.WaitFor([&] { return album.ListCodes() == expected && album.SelectedIndex() == step.selected; },
                                  kStepTimeoutMs))
            << "after key " << step.keys.back() << " the list shows " << album.ListCodes().size() << " entries";
        EXPECT_EQ(album.AppData().AlbumFileCodes(), expected);
    }

    // "清空" asks; "否" keeps everything, "是" empties the album and its file.
    const std::vector<std::string> before = album.AppData().AlbumFileCodes();
    // "否" is answered first, so that the album is still full when "是" then clears it.
    for (int answer : {IDNO, IDYES}) {
        album.Click(albumwindow::kClearButton);
        HWND question = album.WaitForBox("清空", kBoxTimeoutMs);
        ASSERT_NE(question, nullptr) << "no question before the album is cleared";
        album.Program().Answer(question, answer);
        const std::vector<std::string> expected = answer == IDYES ? std::vector<std::string>() : before;
        EXPECT_TRUE(album.WaitFor([&] { return album.ListCodes() == expected; }, kStepTimeoutMs));
        EXPECT_EQ(album.AppData().AlbumFileCodes(), expected);
    }
    // Clearing the album empties its file but does not delete it.
    EXPECT_TRUE(album.AppData().AlbumFileExists());
}

TEST(AlbumWindow, DoubleClickShowsTheEntryInTheMainWindow) {
    const std::string text = AlbumText(FirstCodes(3));
    AlbumSession album("show", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    // Entry 2 is shown first and then entry 0, so the second double click has to change what the
    // main window shows.
    for (int index : {2, 0}) {
        album.DoubleClickEntry(index);
        const compose::Recipe& wanted = kRecipes[static_cast<std::size_t>(index)];
        EXPECT_TRUE(album.WaitFor([&] { return album.Session().ChosenRecipe() == wanted; }, kStepTimeoutMs))
            << "lists show " << compose::RecipeCode(album.Session().ChosenRecipe());
        // Previewed as well: the animation runs to its notice and the preview shows the entry.
        ASSERT_TRUE(album.Program().FinishAnimation());
        // The preview is compared with the engine's own rendering of the recipe, within
        // kPreviewTolerance per value.
        EXPECT_TRUE(e2e::SamePicture(album.Program().PreviewPixels(), window_e2e::EnginePreview(wanted), kPreviewTolerance));
    }
}

TEST(AlbumWindow, AFailedWriteIsToldAndTheAlbumInMemoryKept) {
    AlbumSession album("blocked");
    ASSERT_TRUE(album.Ready()) << album.Problem();
    // BlockAlbumFolder is expected to make the program's write of the album file fail.
    album.AppData().BlockAlbumFolder();
    ASSERT_TRUE(album.Session().ShowRecipe(kRecipes[3]));
    album.Session().Keys({VK_CONTROL, 'D'});
    // The notice is found by the file name, and the full path is checked in it just below.
    HWND box = album.WaitForBox("album.txt", kBoxTimeoutMs);
    ASSERT_NE(box, nullptr) << "a failed write was not told";
    const std::string told = testing_support::MessageBoxText(box);
    EXPECT_NE(told.find(album.AppData().AlbumFile()), std::string::npos) << told;
    album.Program().Answer(box, IDOK);
    EXPECT_FALSE(album.AppData().AlbumFileExists());

    // Still in the album: listed, and a second add is refused as a repeat.
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    EXPECT_EQ(album.ListCodes(), CodesOf({kRecipes[3]}));
    album.Session().Keys({VK_CONTROL, 'D'});
    // The refusal of the repeat shows that the entry lives in the album in memory, even though the
    // file was never written.
    box = album.WaitForBox("已经有", kBoxTimeoutMs);
    ASSERT_NE(box, nullptr);
    album.Program().Answer(box, IDOK);
}

TEST(AlbumWindow, BadLinesAreToldOnceAndTheFileIsKeptUntilTheAlbumChanges) {
    const std::vector<std::string> codes = FirstCodes(2);
    const std::string text = codes[0] + "\r\n不是配方码\r\n" + codes[1] + "\r\nE99-G00-F00\r\n";
    AlbumSession album("damaged", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    // Sent through the session rather than OpenWithKeys, because the notice comes before the album
    // window. The window only appears once the notice is answered, on the next line but three.
    album.Session().Keys({VK_CONTROL, 'L'});
    HWND box = album.WaitForBox("不是配方码", kBoxTimeoutMs);
    ASSERT_NE(box, nullptr) << "the skipped lines were not told";
    EXPECT_EQ(testing_support::MessageBoxText(box), "专辑文件第 2、4 行不是配方码，已跳过");
    album.Program().Answer(box, IDOK);
    ASSERT_TRUE(album.WaitFor([&] { return album.Window() != nullptr; }, kStepTimeoutMs));
    EXPECT_EQ(album.ListCodes(), codes);
    // Loading a damaged file must not rewrite it.
    EXPECT_EQ(album.AppData().AlbumFileText(), text);

    // Closed and opened again: told once only, the file still as it was.
    album.Keys({VK_ESCAPE});
    ASSERT_TRUE(album.WaitFor([&] { return album.Window() == nullptr; }, kStepTimeoutMs)) << "Esc did not close it";
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    // Gives a second notice time to appear; if one does, the check for no visible boxes fails.
    testing_support::PumpMessages(300);
    EXPECT_TRUE(album.Program().VisibleBoxes().empty());
    EXPECT_EQ(album.AppData().AlbumFileText(), text);

    // A change writes the good lines only.
    album.Keys({VK_MENU, VK_DOWN});
    // Alt+Down moves the first entry below the second. The rewritten file then holds only the two
    // good codes, in their new order.
    EXPECT_TRUE(album.WaitFor([&] { return album.AppData().AlbumFileText() == AlbumText({codes[1], codes[0]}); },
                              kStepTimeoutMs))
        << album.AppData().AlbumFileText();
}

TEST(AlbumWindow, ImportAddsTheListsNewCodesAndTellsWhatItSkipped) {
    const std::vector<std::string> codes = FirstCodes(4);
    const std::string text = AlbumText({codes[0], codes[1]});
    AlbumSession album("import", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    testing_support::ScratchFolder folder("import_list");
    const std::string listPath = folder.Path() + "\\专辑清单.txt";
    // The list holds two new codes with one already in the album between them. Only codes 2 and 3
    // should join, in the list's order.
    ASSERT_TRUE(testing_support::WriteFileText(listPath, codes[2] + "\r\n" + codes[1] + "\r\n" + codes[3] + "\r\n"));
    ASSERT_TRUE(ImportList(album, listPath));
    HWND box = album.WaitForBox("没有再加", kBoxTimeoutMs);
    ASSERT_NE(box, nullptr) << "the code already in the album was not told";
    EXPECT_NE(testing_support::MessageBoxText(box).find(codes[1]), std::string::npos);
    album.Program().Answer(box, IDOK);
    const std::vector<std::string> expected = {codes[0], codes[1], codes[2], codes[3]};
    EXPECT_TRUE(album.WaitFor([&] { return album.ListCodes() == expected; }, kStepTimeoutMs));
    EXPECT_EQ(album.AppData().AlbumFileCodes(), expected);
    // The status line counts only the codes that were actually added, which here is two.
    EXPECT_NE(album.Status().find("加入了 2 个"), std::string::npos) << album.Status();
}

// A list saved as UTF-8 by another editor: its captioned entries join the album with their words,
// the same code with other words as an entry of its own; the list shows each entry's code with its
// caption, and the album file keeps them.
TEST(AlbumWindow, ImportKeepsCaptionsAndTheListShowsThem) {
    const std::vector<std::string> codes = FirstCodes(2);
    const std::string text = AlbumText({codes[0] + " 好的"});
    AlbumSession album("import_captions", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    EXPECT_EQ(album.ListCodes(), std::vector<std::string>{codes[0] + " 好的"});
    testing_support::ScratchFolder folder("import_captions");
    const std::string listPath = folder.Path() + "\\专辑清单.txt";
    // LF line ends and UTF-8 text. The second line repeats the existing caption with extra spaces
    // around it, and it is expected to be told as the same entry. The third line's caption is
    // sixteen characters long and is expected to be kept whole.
    const std::string list = codes[0] + u8" 晚安\n" + codes[0] + u8"  好的 \n" + codes[1] + u8" 一二三四五六七八九十一二三四五六\n";
    ASSERT_TRUE(testing_support::WriteFileText(listPath, list));
    ASSERT_TRUE(ImportList(album, listPath));
    HWND box = album.WaitForBox("没有再加", kBoxTimeoutMs);
    ASSERT_NE(box, nullptr) << "the entry already in the album was not told";
    EXPECT_NE(testing_support::MessageBoxText(box).find(codes[0] + " 好的"), std::string::npos);
    album.Program().Answer(box, IDOK);
    const std::vector<std::string> expected = {codes[0] + " 好的", codes[0] + " 晚安", codes[1] + " 一二三四五六七八九十一二三四五六"};
    EXPECT_TRUE(album.WaitFor([&] { return album.ListCodes() == expected; }, kStepTimeoutMs));
    EXPECT_EQ(album.ListCodes(), expected);
    EXPECT_EQ(album.AppData().AlbumFileCodes(), expected);
}

// What each preset leaves in the folder for an album of these codes.
std::vector<std::string> WeChatFiles(const std::vector<std::string>& codes) {
    // Paths are relative to the chosen folder, with pictures in two subfolders. The numbers have
    // two digits: entry 1 becomes "01" and entry 10 becomes "10".
    std::vector<std::string> files = {"图标.png", "封面.png", "横幅.png", "专辑清单.txt"};
    for (std::size_t at = 1; at <= codes.size(); ++at) {
        const std::string number = (at < 10 ? "0" : "") + std::to_string(at);
        files.push_back("主图\\" + number + ".gif");
        files.push_back("缩略图\\" + number + ".png");
    }
    return files;
}

std::vector<std::string> SingleFiles(const std::vector<std::string>& codes) {
    std::vector<std::string> files = {"专辑清单.txt"};
    for (const std::string& code : codes) files.push_back(code + ".gif");
    return files;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    // Sorted so that the expectation's order does not depend on how the list was built;
    // PathsBelow's result is compared with it as is.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(AlbumWindow, ExportWritesThePresetsFilesIntoTheChosenFolder) {
    const std::vector<std::string> codes = FirstCodes(8);
    const std::string text = AlbumText(codes);
    AlbumSession album("export", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    ASSERT_NE(album.OpenWithKeys(), nullptr);

    struct Case {
        const char* name;
        int presetIndex;
        std::vector<std::string> files;
    };
    // Preset indices 0 and 2 in the chooser; index 1 is used by the cancel test.
    const Case cases[] = {
        {"wechat", 0, WeChatFiles(codes)},
        {"files", 2, SingleFiles(codes)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchFolder folder(std::string("export_") + c.name);
        album.ChoosePreset(c.presetIndex);
        // The preset change is handled through the posted notification, so the status line is
        // waited on before the export is started.
        EXPECT_TRUE(album.WaitFor([&] { return album.Status().find("可以导出") != std::string::npos; }, kStepTimeoutMs))
            << album.Status();
        album.Click(albumwindow::kExportButton);
        ASSERT_TRUE(ChooseFolderInChooser(album.Program(), folder.Path())) << "the folder chooser did not come";
        // Export runs much longer than a single step, hence the 60-second bound.
        ASSERT_TRUE(album.WaitFor([&] { return album.Status().find("已导出") != std::string::npos; }, 60000))
            << album.Status();
        EXPECT_EQ(testing_support::PathsBelow(folder.Path()), Sorted(c.files)) << album.Status();
        // The exported list file must equal the album text byte for byte.
        EXPECT_EQ(testing_support::ReadFileText(folder.Path() + "\\专辑清单.txt"), text);
        EXPECT_GT(album.ProgressPosition(), 0);
        // A finished export leaves the bar at its upper limit, and never at 0.
        EXPECT_EQ(album.ProgressPosition(), album.ProgressEnd()) << "the bar is not full after the export";
    }
}

// The single-files preset writes what copy, drag and export write: the size and the outline
// chosen in the main window's "输出尺寸" menu.
TEST(AlbumWindow, SingleFilesTakeTheMainWindowsSizeAndOutline) {
    testing_support::StartPlatformDecoding();
    const std::vector<std::string> codes = FirstCodes(3);
    const std::string text = AlbumText(codes);
    AlbumSession album("files_look", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    window_e2e::SharingSession& session = album.Session();
    ASSERT_TRUE(session.ShowRecipe(compose::Recipe{7, 3, 12}));
    window_e2e::OpenedMenu menu;
    ASSERT_TRUE(session.OpenMenu(window_e2e::MenuOpener::ShiftF10, &menu));
    session.CloseMenu();
    const int sizeMenu = window_e2e::SharingSession::PositionOf(menu, "输出尺寸");
    ASSERT_GE(sizeMenu, 0);
    // The 2 is an index into the "输出尺寸" submenu.
    ASSERT_TRUE(session.ChooseFromMenu(sizeMenu, 2));  // 96 px
    ASSERT_TRUE(session.ChooseFromMenu(sizeMenu, 6));  // 白色描边, the step after the six sizes

    ASSERT_NE(album.OpenWithKeys(), nullptr);
    testing_support::ScratchFolder folder("files_look");
    album.ChoosePreset(2);
    album.Click(albumwindow::kExportButton);
    ASSERT_TRUE(ChooseFolderInChooser(album.Program(), folder.Path())) << "the folder chooser did not come";
    ASSERT_TRUE(album.WaitFor([&] { return album.Status().find("已导出") != std::string::npos; }, 60000))
        << album.Status();
    // The exported folder is checked against the files preset, the three codes, the 96 px size and
    // the outline chosen in the main window.
    album_test::ExpectedAlbum expected;
    expected.preset = "files";
    expected.codes = codes;
    expected.filesSize = 96;
    expected.filesOutline = true;
    EXPECT_EQ(album_test::AlbumFolderProblems(folder.Path(), expected), std::vector<std::string>{});
}

TEST(AlbumWindow, AnAlbumThatDoesNotFitIsToldAndNotExported) {
    const std::vector<std::string> codes = FirstCodes(5);
    const std::string text = AlbumText(codes);
    AlbumSession album("unfit", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    album.ChoosePreset(0);
    // With five codes, preset 0 reports the current count on the status line as soon as it is
    // chosen.
    EXPECT_TRUE(album.WaitFor([&] { return album.Status().find("现在有 5 个") != std::string::npos; }, kStepTimeoutMs))
        << album.Status();
    album.Click(albumwindow::kExportButton);
    HWND box = album.WaitForBox("现在有 5 个", kBoxTimeoutMs);
    ASSERT_NE(box, nullptr);
    album.Program().Answer(box, IDOK);
    // Once the notice is answered, nothing else is open: the export did not go on to the folder
    // chooser.
    EXPECT_TRUE(album.Program().VisibleBoxes().empty()) << "no folder chooser for an album that does not fit";
}

TEST(AlbumWindow, ACancelledExportLeavesNoFiles) {
    // A full album, so that the export runs long enough to be cancelled partway through.
    const std::vector<std::string> codes = FullAlbumCodes();
    const std::string text = AlbumText(codes);
    AlbumSession album("cancel", &text);
    ASSERT_TRUE(album.Ready()) << album.Problem();
    ASSERT_NE(album.OpenWithKeys(), nullptr);
    ASSERT_EQ(album.ListCodes().size(), codes.size());
    testing_support::ScratchFolder folder("cancelled");
    album.ChoosePreset(1);
    album.Click(albumwindow::kExportButton);
    ASSERT_TRUE(ChooseFolderInChooser(album.Program(), folder.Path()));
    // Waiting until the bar has moved ensures that the cancel below arrives during the export and
    // not before it.
    ASSERT_TRUE(album.WaitFor([&] { return album.ProgressPosition() > 0; }, 30000)) << album.Status();
    // The window answers while it exports: its list still reads back, and 取消 is taken.
    EXPECT_EQ(album.ListCodes().size(), codes.size());
    album.Click(albumwindow::kCancelButton);
    // Both the status text and the re-enabled export button are waited for, so the check runs only
    // once the export has stopped.
    ASSERT_TRUE(album.WaitFor([&] { return album.Status().find("取消") != std::string::npos &&
                                           IsWindowEnabled(album.Control(albumwindow::kExportButton)); },
                              60000))
        << album.Status();
    EXPECT_NE(album.Status().find("已取消"), std::string::npos) << album.Status();
    // A bar short of its upper limit shows that the export stopped before it finished.
    EXPECT_LT(album.ProgressPosition(), album.ProgressEnd());
    const std::vector<std::string> left = testing_support::PathsBelow(folder.Path());
    // A cancelled export must remove everything it had already written to the chosen folder.
    EXPECT_TRUE(left.empty()) << left.size() << " files left, the first " << (left.empty() ? "" : left[0]);
}

}  // namespace
}  // namespace albumwindow_test
