// The "部件" tool window on the real main window, in this process, driven as a user drives it: opened
// with Ctrl+P and the menu, pictures clicked, the keys, pictures added through the open dialog and
// dropped on it, an own part renamed and deleted, the template saved. The grid's pixels are read
// back from the screen and compared with the engine's pictures of the parts; the main window's
// lists, preview, tooltip, pasted codes and album follow the own parts.
#include <windows.h>
#include <commctrl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "albumwindow/album_keeper.h"
#include "albumwindow/album_window.h"
#include "compose/codecs/picture_files.h"
#include "compose/ownparts/part_making.h"
#include "compose/parts/own_parts.h"
#include "mainwindow/command_ids.h"
#include "mainwindow/own_parts_commands.h"
#include "ownparts/own_part_store.h"
#include "partswindow/part_grid.h"
#include "partswindow/part_groups.h"
#include "partswindow/part_thumbnails.h"
#include "partswindow/parts_window.h"
#include "tests/mainwindow/in_process_main_window.h"
#include "tests/support/clipboard.h"
#include "tests/support/files.h"
#include "tests/support/private_app_data.h"
#include "tests/support/user_input.h"
#include "tests/support/window_test_support.h"
#include "transfer/data_object.h"
#include "transfer/drop_source.h"

namespace {

using compose::Layer;
using mainwindow_tests::ClientPixels;
using mainwindow_tests::Pump;
using mainwindow_tests::PumpUntilReady;
using mainwindow_tests::SeenNotice;
using partswindow::kCellMargin;
using partswindow::kThumbnailSize;
using testing_support::PumpUntil;
using testing_support::ScratchFolder;
using testing_support::WindowTextOf;

using Block = std::vector<std::uint32_t>;

// The control ID carried by the file dialog's ComboBoxEx32 name box. WaitForFileDialog uses it to
// tell the file dialog apart from any other visible dialog of this process.
constexpr int kFileNameComboId = 0x47c;
// How long each helper thread polls for a dialog or message box before it gives up and reports
// what it saw instead.
constexpr DWORD kDialogTimeoutMs = 10000;

// A picture file the user offers: a square of `side` pixels, transparent but for a disc of one
// colour, which a square picture keeps in its place on the whole canvas.
testing_support::FileBytes DiscPicture(int side, std::uint32_t colour) {
    // The pixels start as all zero. Every pixel outside the disc keeps zero in all four bytes, and
    // only the disc gets the colour.
    compose::Picture picture;
    picture.width = picture.height = side;
    picture.pixels.assign(static_cast<std::size_t>(side) * side, 0);
    // For side 64 the centre is (32,32), and side*side/9 is 4096/9 = 455 in integer division. A
    // pixel is kept when dx²+dy² ≤ 455, which gives a disc about 21 pixels in radius, a third of
    // the side.
    const int centre = side / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int dx = x - centre, dy = y - centre;
            if (dx * dx + dy * dy <= side * side / 9) picture.pixels[static_cast<std::size_t>(y) * side + x] = colour;
        }
    }
    // The bytes come from the engine's own PNG encoder, so the file is one the program's reader is
    // expected to take.
    const vorlin::Bytes png = compose::EncodePng(picture);
    return testing_support::FileBytes(png.begin(), png.end());
}

// GetSysColor gives a COLORREF with red in the low byte. The shifts put red high and blue low
// (0x00RRGGBB), the same order PixelsNear uses. Marked compares this value exactly with the grid's
// pixels.
std::uint32_t HighlightColour() {
    const COLORREF colour = GetSysColor(COLOR_HIGHLIGHT);
    return static_cast<std::uint32_t>(GetRValue(colour)) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

// How many pixels are near this colour (0x00RRGGBB).
int PixelsNear(const testing_support::Pixels& pixels, std::uint32_t colour) {
    // A pixel counts when each of its three channels differs from the target by less than 40. For
    // example, 0xC83030 against 0xE02020 differs by 24, 16 and 16, so it counts. Each bool adds 0
    // or 1.
    int alike = 0;
    for (unsigned rgb : pixels.rgb) {
        alike += std::abs(testing_support::Red(rgb) - testing_support::Red(colour)) < 40 &&
                std::abs(testing_support::Green(rgb) - testing_support::Green(colour)) < 40 &&
                std::abs(testing_support::Blue(rgb) - testing_support::Blue(colour)) < 40;
    }
    return alike;
}

// Reads every item of a combo box in list order, as narrow text.
std::vector<std::string> ListTexts(HWND list) {
    std::vector<std::string> texts;
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT at = 0; at < count; ++at) {
        char text[256] = {};
        // An item too long for the 256-byte buffer, including its terminating zero, is not
        // fetched. It is listed as an empty string, so the vector's size still matches the combo
        // box's count.
        if (SendMessageA(list, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) < static_cast<LRESULT>(sizeof(text))) {
            SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
        }
        texts.emplace_back(text);
    }
    return texts;
}

// EnumThreadWindows callback. It stops the walk by returning FALSE at the first tooltip window
// owned by search->first, and stores that window in search->second.
BOOL CALLBACK FindTips(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<std::pair<HWND, HWND>*>(lParam);
    if (testing_support::ClassNameOf(window) != TOOLTIPS_CLASSA || GetWindow(window, GW_OWNER) != search->first) return TRUE;
    search->second = window;
    return FALSE;
}

// The tooltip window the grid's tips live in: owned by the parts window.
HWND TipsWindow(HWND partsWindow) {
    std::pair<HWND, HWND> search(partsWindow, nullptr);
    // Only top-level windows created on this thread are walked. The result stays nullptr when no
    // tooltip owned by the parts window is found.
    EnumThreadWindows(GetCurrentThreadId(), FindTips, reinterpret_cast<LPARAM>(&search));
    return search.second;
}

// The visible message box of this process that is not `besides`, or nullptr.
HWND MessageBoxOfThisProcess(HWND besides = nullptr) {
    // A visible dialog counts only when MessageBoxText finds text in it. The window passed as
    // besides, typically the file dialog still open, is skipped, so only a box raised over it is
    // returned.
    for (HWND box : testing_support::VisibleDialogs(GetCurrentProcessId())) {
        if (box != besides && !testing_support::MessageBoxText(box).empty()) return box;
    }
    return nullptr;
}

// The file dialog this process shows: its name box and OK button.
struct FileDialog {
    HWND window = nullptr;
    HWND nameBox = nullptr;
    HWND okButton = nullptr;
};

// Polls this process's visible dialogs every 20 ms for one holding the file-name combo. The dialog
// is returned once its inner Edit and OK button both exist and it is enabled. If that never
// happens within kDialogTimeoutMs, an empty FileDialog comes back.
FileDialog WaitForFileDialog() {
    FileDialog dialog;
    const DWORD start = GetTickCount();
    // The DWORD subtraction stays correct across a GetTickCount wrap, because the difference is
    // taken modulo 2^32.
    while (GetTickCount() - start < kDialogTimeoutMs) {
        for (HWND window : testing_support::VisibleDialogs(GetCurrentProcessId())) {
            HWND combo = testing_support::DescendantWithId(window, kFileNameComboId, "ComboBoxEx32");
            if (combo == nullptr) continue;
            dialog.window = window;
            // The editable text sits two levels down, in an Edit inside the ComboBox inside the
            // ComboBoxEx32.
            dialog.nameBox = FindWindowExA(FindWindowExA(combo, nullptr, "ComboBox", nullptr), nullptr, "Edit", nullptr);
            dialog.okButton = testing_support::DescendantWithId(window, IDOK, "Button");
            // A dialog found disabled, or without both controls yet, is not returned. The loop
            // keeps polling it until the timeout.
            if (dialog.nameBox != nullptr && dialog.okButton != nullptr && IsWindowEnabled(window)) return dialog;
        }
        Sleep(20);
    }
    return FileDialog();
}

// Sets the whole name at once, then posts a click to OK. Posting returns at once, so this helper
// thread never blocks on the dialog's own handling of the name.
void TypeIntoDialog(const FileDialog& dialog, const std::string& text) {
    wchar_t wide[4096] = {};
    // The narrow text is taken in code page 936 and widened, because the dialog's name box is
    // filled with wide text.
    MultiByteToWideChar(936, 0, text.c_str(), -1, wide, 4096);
    testing_support::SendBounded(dialog.nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide));
    PostMessageA(dialog.okButton, BM_CLICK, 0, 0);
}

// On another thread: answers the file dialog with each text in turn (a folder to go to, then the
// names), then reads the message box that tells what came of it and answers it with `answer`.
std::future<SeenNotice> AnswerFileDialog(std::vector<std::string> typed, int answer = IDOK) {
    // std::launch::async runs the lambda on its own thread while the test thread pumps messages
    // for the modal dialog. typed and answer are captured by copy, so the caller's vector need not
    // outlive the call.
    return std::async(std::launch::async, [typed, answer] {
        SeenNotice seen;
        FileDialog dialog = WaitForFileDialog();
        // Returning a marker text instead of waiting forever lets a failed test print what was
        // missing.
        if (dialog.window == nullptr) return SeenNotice{"", "<no file dialog>"};
        for (std::size_t at = 0; at < typed.size(); ++at) {
            // Each text is typed and confirmed in turn. The 300 ms pause gives the dialog time to
            // act on one text, such as changing folder, before the next one is typed.
            TypeIntoDialog(dialog, typed[at]);
            Sleep(300);
        }
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < kDialogTimeoutMs) {
            // While the file dialog still exists it is excluded from the search. Once it has
            // closed, any message box of this process qualifies.
            HWND box = MessageBoxOfThisProcess(IsWindow(dialog.window) ? dialog.window : nullptr);
            if (box != nullptr) {
                seen = {WindowTextOf(box), testing_support::MessageBoxText(box)};
                // Posting the button's ID as WM_COMMAND closes the box just as a click on that
                // button would.
                PostMessageA(box, WM_COMMAND, answer, 0);
                return seen;
            }
            Sleep(20);
        }
        // The two marker texts distinguish a dialog that never closed from one that closed without
        // any message following.
        return SeenNotice{"", IsWindow(dialog.window) ? "<the file dialog stayed>" : "<no message came>"};
    });
}

// On another thread: answers the next message box with `answer` (IDOK, IDYES, IDNO).
std::future<SeenNotice> AnswerBox(int answer) {
    // Polls every 20 ms from its own thread, so the test thread can stay in the modal loop that
    // the box runs.
    return std::async(std::launch::async, [answer] {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < kDialogTimeoutMs) {
            if (HWND box = MessageBoxOfThisProcess()) {
                const SeenNotice seen{WindowTextOf(box), testing_support::MessageBoxText(box)};
                // A completion notice that comes up first is dismissed with OK and the wait goes
                // on. The given answer therefore goes to the question the test is actually waiting
                // for.
                if (mainwindow_tests::IsCompletionNotice(seen.text)) {
                    PostMessageA(box, WM_COMMAND, IDOK, 0);
                    // The short pause lets the dismissed box close, so the next poll does not find
                    // it again.
                    Sleep(50);
                    continue;
                }
                PostMessageA(box, WM_COMMAND, answer, 0);
                return seen;
            }
            Sleep(20);
        }
        return SeenNotice{"", "<no message came>"};
    });
}

// CF_HDROP as Explorer offers it: the DROPFILES header, then the paths in the code page, each
// ended by a zero, the list by another.
vorlin::Bytes DroppedFileList(const std::vector<std::string>& paths) {
    // pFiles is the offset from the start of the block to the first path. The paths follow the
    // header directly, so the offset is the header's size. fWide FALSE marks the paths as narrow
    // text.
    DROPFILES header = {};
    header.pFiles = sizeof(DROPFILES);
    header.fWide = FALSE;
    vorlin::Bytes bytes(reinterpret_cast<const std::uint8_t*>(&header),
                        reinterpret_cast<const std::uint8_t*>(&header) + sizeof(header));
    for (const std::string& path : paths) {
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back(0);
    }
    // The final zero ends the list. For one path "a.png" the block is the header, then a . p n g,
    // then 0, then 0.
    bytes.push_back(0);
    return bytes;
}

// Injects one mouse event. With MOUSEEVENTF_ABSOLUTE the point is scaled to 0–65535 across the
// primary screen; on a 1920-pixel-wide screen, x = 959 becomes 959*65535/1919 = 32750. Without
// that flag, at is ignored.
void SendMouse(DWORD flags, POINT at = {}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if ((flags & MOUSEEVENTF_ABSOLUTE) != 0) {
        input.mi.dx = at.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = at.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    SendInput(1, &input, sizeof(input));
}

// Runs the program's real main window in this process for each test. Each test gets its own app
// data, a scratch folder for picture files, and an engine with no own parts installed at the
// start.
class PartsWindowTest : public mainwindow_tests::InProcessMainWindow {
protected:
    void SetUp() override {
        // Own parts that an earlier test installed in the engine are dropped before the main
        // window is made, so the window starts without them.
        compose::UninstallAllOwnParts();
        InProcessMainWindow::SetUp();
        // At the screen's left edge: room for the tool window beside it.
        SetWindowPos(Main(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void TearDown() override {
        InProcessMainWindow::TearDown();
        // The engine's own parts are dropped after the window goes, so none reach the next test.
        compose::UninstallAllOwnParts();
    }

    // The main window made anew, as the program starts: it reads the own-parts folder.
    void Restart() {
        // The order matters: the window is torn down, the engine is emptied, and then the window
        // is made again. Whatever own parts the new lists show must therefore have been read from
        // the folder.
        InProcessMainWindow::TearDown();
        compose::UninstallAllOwnParts();
        InProcessMainWindow::SetUp();
        // The same left-edge position as in SetUp, so the tool window again has room beside the
        // main window.
        SetWindowPos(Main(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // A picture written into the scratch folder and added as an own part through the folder.
    int AddPart(Layer layer, const std::string& name, std::uint32_t colour) {
        const std::string file = pictures_ / (name + ".png");
        EXPECT_TRUE(testing_support::WriteFileBytes(file, DiscPicture(64, colour)));
        ownparts::AddRequest request;
        request.layer = layer;
        request.file = file;
        request.name = name;
        const ownparts::AddResult result = ownparts::AddOwnPart(ownparts::OwnPartsFolder(), request);
        // On any other outcome the message is printed, but the number derived from the result is
        // still returned.
        EXPECT_EQ(result.outcome, ownparts::AddOutcome::Added) << result.message;
        return compose::OwnPartNumber(result.fingerprint);
    }

    // Chooses the recipe by list positions, previews it and waits for the animation to end, so
    // later pixel reads see the finished picture.
    void Show(const compose::Recipe& recipe) {
        Choose(recipe);
        Preview();
        mainwindow_tests::FinishAnimation();
    }

    // Presses Ctrl+P and waits until the state holds a window that IsPartsWindow accepts. Returns
    // nullptr if none appears.
    HWND Open() {
        return OpenWithCtrl('P', [&] { return partswindow::IsPartsWindow(State().partsWindow) ? State().partsWindow : nullptr; });
    }

    static HWND Item(HWND window, int id) { return GetDlgItem(window, id); }
    static HWND Grid(HWND window) { return Item(window, partswindow::kPartGrid); }
    static int ShownGroup(HWND window) { return TabCtrl_GetCurSel(Item(window, partswindow::kGroupTabs)); }
    static std::string Status(HWND window) { return WindowTextOf(Item(window, partswindow::kStatusLine)); }

    // The pictures in the grid's cells, as shown.
    static Block CellPicture(HWND window, int index) {
        // UpdateWindow flushes any pending paint first, so the pixels read match the grid's
        // current state.
        HWND grid = Grid(window);
        UpdateWindow(grid);
        RECT client{};
        GetClientRect(grid, &client);
        // The client pixels come row by row, each row client.right pixels wide.
        const std::vector<std::uint32_t> all = ClientPixels(grid, client.right, client.bottom);
        const RECT cell = partswindow::CellRect(grid, index);
        Block block;
        for (int y = 0; y < kThumbnailSize; ++y) {
            for (int x = 0; x < kThumbnailSize; ++x) {
                // The index is the row (cell.top + margin + y) times the row width, plus the
                // column. Adding the margin skips the cell's frame, so only the thumbnail square
                // is compared with MakeThumbnail.
                block.push_back(all[static_cast<std::size_t>(cell.top + kCellMargin + y) * client.right + cell.left +
                                    kCellMargin + x]);
            }
        }
        return block;
    }

    // Whether the cell is framed as the current part: its ring between picture and edge.
    static bool Marked(HWND window, int index) {
        HWND grid = Grid(window);
        UpdateWindow(grid);
        RECT client{};
        GetClientRect(grid, &client);
        const std::vector<std::uint32_t> all = ClientPixels(grid, client.right, client.bottom);
        const RECT cell = partswindow::CellRect(grid, index);
        // The ring is looked for two pixels above the picture, inside the cell's margin, across
        // the picture's full width.
        const int ringY = cell.top + kCellMargin - 2;
        int highlighted = 0;
        for (int x = cell.left + kCellMargin; x < cell.left + kCellMargin + kThumbnailSize; ++x) {
            highlighted += all[static_cast<std::size_t>(ringY) * client.right + x] == HighlightColour();
        }
        // All kThumbnailSize pixels of that row must be exactly the highlight colour. A partial
        // ring or a near colour reads as not marked.
        return highlighted == kThumbnailSize;
    }

    static int TipCount(HWND window) {
        // Asks the tooltip window owned by the parts window for its number of tools. The tests
        // expect one tool per part of the group showing.
        return static_cast<int>(SendMessageA(TipsWindow(window), TTM_GETTOOLCOUNT, 0, 0));
    }

    // A tool is named by the grid's window and the cell's index as its uId. The text is copied
    // into a 256-byte buffer, and an empty string is returned when nothing is found.
    static std::string Tip(HWND window, int index) {
        char text[256] = {};
        TTTOOLINFOA tool = {};
        tool.cbSize = TTTOOLINFOA_V2_SIZE;
        tool.hwnd = Grid(window);
        tool.uId = static_cast<UINT_PTR>(index);
        tool.lpszText = text;
        SendMessageA(TipsWindow(window), TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&tool));
        return text;
    }

    // Converts to screen coordinates, because the mouse helpers take screen points.
    static POINT CellCentre(HWND window, int index) {
        const RECT cell = partswindow::CellRect(Grid(window), index);
        POINT centre{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
        ClientToScreen(Grid(window), &centre);
        return centre;
    }

    // A real click through mouse input at the cell's centre. The pump lets the grid and the main
    // window handle it before the test checks anything.
    void ClickCell(HWND window, int index) {
        testing_support::LeftClickAt(CellCentre(window, index));
        Pump(60);
    }

    // Clicks the tab's centre instead of setting the selection directly, so the tab control sends
    // its change notices just as it does for a user.
    void ClickGroup(HWND window, int group) {
        HWND tabs = Item(window, partswindow::kGroupTabs);
        RECT tab{};
        TabCtrl_GetItemRect(tabs, group, &tab);
        POINT centre{(tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2};
        ClientToScreen(tabs, &centre);
        testing_support::LeftClickAt(centre);
        Pump(60);
    }

    // Clicks a button with a message (as its click does) while another thread answers what comes.
    SeenNotice ClickAndAnswer(HWND button, std::future<SeenNotice> answering) {
        // The click is posted, so this thread stays free to pump messages while the button's
        // handler runs its modal dialog. The helper thread answers that dialog. PumpUntilReady
        // pumps until the helper's future is ready.
        PostMessageA(button, BM_CLICK, 0, 0);
        SeenNotice seen = PumpUntilReady(answering);
        // The extra pump lets the window finish its own work after the dialog closes, before the
        // test reads lists and status.
        Pump(100);
        return seen;
    }

    // Screen capture of the preview control's area, used to compare the preview before and after a
    // change, or to count a disc's colour in it.
    testing_support::Pixels LayerArea() { return testing_support::CaptureScreen(Control("图片框1")); }

    // Album codes are read back through appData_ later. The scratch folder holds the picture files
    // the tests offer.
    testing_support::PrivateAppData appData_{"parts_window"};
    ScratchFolder pictures_{"parts_pictures"};
};

// Eyes 7, gesture 3, face 12. In the tests below the grid therefore starts on E07, and Tab to the
// gestures lands on G03.
const compose::Recipe kShown{7, 3, 12};

TEST_F(PartsWindowTest, OpensWithCtrlPAndTheMenuShowingEveryBuiltInPartAsItsPicture) {
    HWND window = Open();
    ASSERT_NE(window, nullptr) << "Ctrl+P opened nothing";
    // Checks the title and window class, and that the tool window sits beside the main window.
    ExpectToolWindowBeside(window, "部件", partswindow::kPartsClass);
    EXPECT_EQ(GetFocus(), Grid(window));

    HWND tabs = Item(window, partswindow::kGroupTabs);
    // Exactly three tabs. kGroupLayers maps a tab's index to its layer.
    ASSERT_EQ(TabCtrl_GetItemCount(tabs), 3);
    const char* const groups[] = {"眼睛", "手势", "脸型"};
    for (int group = 0; group < 3; ++group) {
        char text[32] = {};
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof(text);
        // TCM_GETITEMA with TCIF_TEXT copies the tab's caption into text, at most 32 bytes.
        SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(group), reinterpret_cast<LPARAM>(&item));
        EXPECT_STREQ(text, groups[group]);
    }
    const struct {
        const char* name;
        int id;
    } buttons[] = {{"添加图片…", partswindow::kAddButton},
                   {"重命名", partswindow::kRenameButton},
                   {"删除", partswindow::kRemoveButton},
                   {"模板…", partswindow::kTemplateButton},
                   {"保留背景", partswindow::kKeepBackgroundBox}};
    for (const auto& button : buttons) EXPECT_EQ(WindowTextOf(Item(window, button.id)), button.name);
    EXPECT_FALSE(IsWindowEnabled(Item(window, partswindow::kRenameButton))) << "built-in parts keep their names";
    EXPECT_FALSE(IsWindowEnabled(Item(window, partswindow::kRemoveButton)));

    // Each group: every built-in part in list order, each cell the engine's picture of that part.
    for (int group = 0; group < 3; ++group) {
        const Layer layer = partswindow::kGroupLayers[group];
        SCOPED_TRACE(groups[group]);
        ClickGroup(window, group);
        ASSERT_EQ(ShownGroup(window), group);
        // One tip per part of the layer, so the count must equal the layer's part count.
        ASSERT_EQ(TipCount(window), compose::PartCount(layer));
        const auto names = compose::ItemTexts(layer);
        for (int index = 0; index < compose::PartCount(layer); ++index) {
            // Each tip is the list's name for the part, two spaces, then the part's code.
            EXPECT_EQ(Tip(window, index), std::string(names[static_cast<std::size_t>(index)]) + "  " +
                                              partswindow::PartCode(layer, index));
        }
        // Only cells in sight are painted on the client, so the pixel check stops at the smaller
        // of the group's size and the columns times the visible rows.
        const int inSight = std::min(compose::PartCount(layer), partswindow::kGridColumns * partswindow::kGridRowsInSight);
        for (int index = 0; index < inSight; ++index) {
            EXPECT_TRUE(CellPicture(window, index) == partswindow::MakeThumbnail(layer, index)) << "cell " << index;
        }
        // Two different parts must look different. A grid that painted one picture into every cell
        // would fail here.
        EXPECT_FALSE(CellPicture(window, 1) == CellPicture(window, 2));
    }
    ClickGroup(window, 1);
    // The first gesture, 不使用, has the code G00.
    EXPECT_EQ(Tip(window, 0), "不使用  G00");
    const Block crossed = CellPicture(window, 0);
    // The cell must hold more than 60 pixels of exactly that grey.
    EXPECT_GT(std::count(crossed.begin(), crossed.end(), 0xA0A0A0u), 60) << "不使用 is crossed out";

    // The menu item brings the same window to the front.
    Command(mainwindow::kPartsWindow);
    EXPECT_EQ(State().partsWindow, window);
    EXPECT_EQ(IsWindow(window), TRUE);
}

TEST_F(PartsWindowTest, AClickChoosesThePartInTheListAndPreviewsIt) {
    Show(kShown);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // The grid opens on the eyes, so the cell of the eyes shown, 7, carries the ring.
    EXPECT_TRUE(Marked(window, 7)) << "E07 is shown";
    EXPECT_FALSE(Marked(window, 20));
    const testing_support::Pixels before = LayerArea();

    ClickCell(window, 20);
    EXPECT_EQ(Lists().eyes, 20);
    EXPECT_EQ(State().shown.eyes, 20) << "previewed, as a click on 预览 does";
    mainwindow_tests::FinishAnimation();
    // The preview's pixels are compared only after the animation has ended.
    EXPECT_FALSE(LayerArea().rgb == before.rgb) << "the preview did not change";
    EXPECT_TRUE(Marked(window, 20));
    EXPECT_FALSE(Marked(window, 7));
    EXPECT_EQ(Status(window), std::string(compose::ItemTexts(Layer::Eyes)[20]) + "  E20");

    // The faces: a click there chooses the face, the eyes stay.
    ClickGroup(window, 2);
    ClickCell(window, 3);
    mainwindow_tests::FinishAnimation();
    EXPECT_EQ(Lists().face, 3);
    EXPECT_EQ(State().shown.face, 3);
    EXPECT_EQ(State().shown.eyes, 20);
    EXPECT_TRUE(Marked(window, 3));
    // The tooltip begins with the recipe's code: the eyes just clicked, the gesture from kShown,
    // the face just clicked.
    EXPECT_EQ(ToolTipText().rfind("E20-G03-F03", 0), 0u) << ToolTipText();
}

TEST_F(PartsWindowTest, ArrowsMoveEnterChoosesAndTabGoesThroughTheGroups) {
    Show(kShown);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(GetFocus(), Grid(window));
    EXPECT_EQ(Status(window), std::string(compose::ItemTexts(Layer::Eyes)[7]) + "  E07") << "the cursor starts on the part shown";
    const struct {
        WORD key;
        const char* code;
    } moves[] = {{VK_RIGHT, "E08"}, {VK_DOWN, "E16"}, {VK_LEFT, "E15"}, {VK_UP, "E07"},
                 {VK_END, "E29"},   {VK_RIGHT, "E29"}, {VK_HOME, "E00"}, {VK_LEFT, "E00"}, {VK_DOWN, "E08"}};
    // Traced from E07: Right gives E08, and Down from E08 gives E16, so each row holds eight
    // parts. End and Home go to the last and first part, and Right at E29 or Left at E00 stays
    // put.
    for (const auto& move : moves) {
        Press({move.key});
        const std::string status = Status(window);
        // The status line ends with the three-character code of the cursor's part.
        EXPECT_EQ(status.substr(status.size() - 3), move.code);
    }
    EXPECT_EQ(Lists().eyes, 7) << "moving chooses nothing";
    Press({VK_RETURN});
    // Enter chooses the part under the cursor (E08), and it is previewed as well.
    EXPECT_EQ(Lists().eyes, 8);
    EXPECT_EQ(State().shown.eyes, 8);
    mainwindow_tests::FinishAnimation();
    ASSERT_TRUE(IsWindow(window)) << "Enter chooses, it does not close the window";
    // The production notice took the keyboard; the user comes back to the window.
    testing_support::BringToFront(window);
    Pump(60);
    EXPECT_EQ(GetFocus(), Grid(window));

    Press({VK_TAB});
    EXPECT_EQ(ShownGroup(window), 1);
    // Tab goes to the next group, and the cursor starts on the gesture shown, G03 from kShown.
    EXPECT_EQ(Status(window).substr(Status(window).size() - 3), "G03");
    Press({VK_DOWN});
    Press({VK_RETURN});
    // Lists().gesture is a list position; here it is the position of the last part.
    EXPECT_EQ(Lists().gesture, compose::PartCount(Layer::Gesture) - 1) << "down from G03 to the last row's last part";
    mainwindow_tests::FinishAnimation();
    testing_support::BringToFront(window);
    Pump(60);
    // At the last group (faces) the focus stays in the grid. The next Tab leaves the grid for the
    // first button, and Shift+Tab comes back to the same group before stepping back one group.
    Press({VK_TAB});
    EXPECT_EQ(ShownGroup(window), 2);
    EXPECT_EQ(GetFocus(), Grid(window));
    Press({VK_TAB});
    EXPECT_EQ(GetFocus(), Item(window, partswindow::kAddButton)) << "after the last group, on to the buttons";
    Press({VK_SHIFT, VK_TAB});
    EXPECT_EQ(GetFocus(), Grid(window));
    EXPECT_EQ(ShownGroup(window), 2);
    Press({VK_SHIFT, VK_TAB});
    EXPECT_EQ(ShownGroup(window), 1);
    // Esc destroys the window rather than only hiding it.
    Press({VK_ESCAPE});
    EXPECT_FALSE(IsWindow(window)) << "Esc closes the window";
}

TEST_F(PartsWindowTest, OwnPartsReadAtStartAreListedAfterTheBuiltInOnes) {
    // Read before any own part exists, so it holds only the built-in eyes.
    const std::vector<std::string> builtInEyes = ListTexts(Control("组合框1"));
    const int red = AddPart(Layer::Eyes, "红眼", 0xFFE02020);
    const int blue = AddPart(Layer::Eyes, "蓝眼", 0xFF2040E0);
    const int green = AddPart(Layer::Face, "绿脸", 0xFF20C040);
    // AddPart wrote only to the folder. The restarted window must read the parts from it.
    Restart();
    ASSERT_TRUE(compose::HasOwnPart(Layer::Eyes, compose::OwnPartFingerprint(red))) << "the folder was not read at start";

    // Own eyes follow the built-in ones in the order they were added, each with the 自制： prefix.
    std::vector<std::string> eyes = builtInEyes;
    eyes.push_back("自制：红眼");
    eyes.push_back("自制：蓝眼");
    EXPECT_EQ(ListTexts(Control("组合框1")), eyes);
    // No own gestures were added, so that list keeps exactly the built-in count.
    EXPECT_EQ(ListTexts(Control("组合框2")).size(), static_cast<std::size_t>(compose::PartCount(Layer::Gesture)));
    EXPECT_EQ(ListTexts(Control("组合框3")).back(), "自制：绿脸");

    // Chosen in the list and previewed, an own part is the recipe's, named in the tooltip.
    Show({30, 0, compose::PartCount(Layer::Face)});
    EXPECT_EQ(State().shown.eyes, red);
    EXPECT_EQ(State().shown.face, green);
    EXPECT_GT(PixelsNear(LayerArea(), 0xE02020), 4) << "the preview shows the red eyes";
    const std::string tip = ToolTipText();
    // The code names own parts by their codes; gesture 0 is G00.
    EXPECT_EQ(tip.rfind(partswindow::PartCode(Layer::Eyes, red) + "-G00-" + partswindow::PartCode(Layer::Face, green), 0), 0u) << tip;
    EXPECT_NE(tip.find("眼睛：自制：红眼"), std::string::npos) << tip;

    HWND window = Open();
    ASSERT_NE(window, nullptr);
    // 30 built-in eyes plus the two own ones.
    ASSERT_EQ(TipCount(window), 32);
    EXPECT_EQ(Tip(window, 31), "自制：蓝眼  " + partswindow::PartCode(Layer::Eyes, blue));
    EXPECT_TRUE(CellPicture(window, 30) == partswindow::MakeThumbnail(Layer::Eyes, red));
    EXPECT_TRUE(Marked(window, 30));
    EXPECT_TRUE(IsWindowEnabled(Item(window, partswindow::kRenameButton))) << "the cursor is on an own part";

    // Hovering shows the tip; a click chooses the own part.
    testing_support::MoveMouseTo(CellCentre(window, 31));
    HWND tips = TipsWindow(window);
    // Polls for up to 3000 ms, pumping 20 ms each turn, so the tooltip control's hover timer can
    // run.
    EXPECT_TRUE(PumpUntil([&] { Pump(20); return IsWindowVisible(tips) != FALSE; }, 3000)) << "no tip showed";
    EXPECT_EQ(WindowTextOf(tips), "自制：蓝眼  " + partswindow::PartCode(Layer::Eyes, blue));
    ClickCell(window, 31);
    mainwindow_tests::FinishAnimation();
    EXPECT_EQ(Lists().eyes, 31);
    // List position 31 holds the part number AddPart returned for 蓝眼.
    EXPECT_EQ(State().shown.eyes, blue);
    EXPECT_GT(PixelsNear(LayerArea(), 0x2040E0), 4) << "the preview shows the blue eyes";
}

TEST_F(PartsWindowTest, PicturesChosenInTheOpenDialogAreAddedToTheGroupShowing) {
    const std::string drawing = pictures_ / "圆脸.png";
    const std::string second = pictures_ / "方脸.png";
    // A text file named as a picture, which the add must refuse.
    const std::string text = pictures_ / "不是图片.png";
    ASSERT_TRUE(testing_support::WriteFileBytes(drawing, DiscPicture(80, 0xFFF0A000)));
    ASSERT_TRUE(testing_support::WriteFileBytes(second, DiscPicture(96, 0xFF8000F0)));
    ASSERT_TRUE(testing_support::WriteFileText(text, "这不是一张图片"));
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ClickGroup(window, 2);
    // The face count before any add, to compare against afterwards.
    const std::size_t faces = ListTexts(Control("组合框3")).size();

    // One file by its whole path.
    SeenNotice told = ClickAndAnswer(Item(window, partswindow::kAddButton), AnswerFileDialog({drawing}));
    EXPECT_NE(told.text.find("圆脸"), std::string::npos) << told.text;
    std::vector<std::string> listed = ListTexts(Control("组合框3"));
    ASSERT_EQ(listed.size(), faces + 1);
    EXPECT_EQ(listed.back(), "自制：圆脸");
    EXPECT_EQ(TipCount(window), static_cast<int>(faces + 1));
    // The own face's code begins with FU here, and the cursor moves to the new part.
    EXPECT_EQ(Status(window).rfind("自制：圆脸  FU", 0), 0u) << "the cursor is on the part added: " << Status(window);

    // Two more at once, typed as the dialog takes several names; the one that is no picture is
    // refused, and all is told in one message.
    told = ClickAndAnswer(Item(window, partswindow::kAddButton),
                          AnswerFileDialog({pictures_.Path(), "\"方脸.png\" \"不是图片.png\""}));
    EXPECT_NE(told.text.find("方脸"), std::string::npos) << told.text;
    EXPECT_NE(told.text.find("不是图片.png"), std::string::npos) << told.text;
    // The message puts each file on its own line, separated by CRLF.
    EXPECT_NE(told.text.find("\r\n"), std::string::npos) << "one line for each file: " << told.text;
    listed = ListTexts(Control("组合框3"));
    ASSERT_EQ(listed.size(), faces + 2);
    EXPECT_EQ(listed.back(), "自制：方脸");
    // The eyes list keeps its built-in count, so nothing went to a group other than the faces.
    EXPECT_EQ(ListTexts(Control("组合框1")).size(), static_cast<std::size_t>(compose::PartCount(Layer::Eyes)))
        << "added to the group showing only";

    // The same picture again adds nothing.
    told = ClickAndAnswer(Item(window, partswindow::kAddButton), AnswerFileDialog({drawing}));
    EXPECT_NE(told.text.find("圆脸"), std::string::npos) << told.text;
    EXPECT_EQ(ListTexts(Control("组合框3")).size(), faces + 2);
}

TEST_F(PartsWindowTest, AFileDroppedOnTheWindowIsAdded) {
    const std::string file = pictures_ / "拖进来的手.png";
    ASSERT_TRUE(testing_support::WriteFileBytes(file, DiscPicture(72, 0xFF30B0B0)));
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ClickGroup(window, 1);
    const std::size_t gestures = ListTexts(Control("组合框2")).size();

    // The hand presses on the status line, drags the file over the pictures and lets go there.
    std::vector<transfer::OfferedForm> forms;
    forms.push_back({CF_HDROP, DroppedFileList({file})});
    transfer::ComRef<IDataObject> data = transfer::MakeDataObject(std::move(forms));
    transfer::ComRef<IDropSource> source = transfer::MakeLeftButtonDropSource();
    ASSERT_TRUE(data && source);
    // The drag starts on the status line, off the grid, so the grid sees the drag enter before the
    // drop.
    const POINT start = testing_support::CentreOf(Item(window, partswindow::kStatusLine));
    const POINT end = CellCentre(window, 5);
    SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, start);
    // The left button goes down before DoDragDrop starts, as it does at the start of a real drag.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Pump(100);
    // DoDragDrop runs its own loop on this thread until the button comes up, so the movement comes
    // from another thread. It moves in ten steps; step 5 is halfway from start to end.
    std::thread hand([start, end] {
        Sleep(300);
        for (int step = 1; step <= 10; ++step) {
            SendMouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE,
                      {start.x + (end.x - start.x) * step / 10, start.y + (end.y - start.y) * step / 10});
            Sleep(40);
        }
        Sleep(300);
        SendMouse(MOUSEEVENTF_LEFTUP);
    });
    // Started before the drag, so the notice the drop raises is answered even if it comes while
    // DoDragDrop is still running.
    std::future<SeenNotice> answering = AnswerBox(IDOK);
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT dropped = DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY, &effect);
    hand.join();
    // DRAGDROP_S_DROP and the copy effect show that the window took the drop as a copy.
    EXPECT_EQ(dropped, DRAGDROP_S_DROP);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    const SeenNotice told = PumpUntilReady(answering);
    Pump(100);
    EXPECT_NE(told.text.find("拖进来的手"), std::string::npos) << told.text;
    const std::vector<std::string> listed = ListTexts(Control("组合框2"));
    ASSERT_EQ(listed.size(), gestures + 1);
    EXPECT_EQ(listed.back(), "自制：拖进来的手");
    EXPECT_EQ(TipCount(window), static_cast<int>(gestures + 1));
}

TEST_F(PartsWindowTest, AnOwnPartIsRenamedAndDeletedAndThePreviewFallsBack) {
    const int part = AddPart(Layer::Eyes, "猫眼", 0xFFE02020);
    // The part went straight into the folder. ListOwnParts brings the main window's lists up to
    // date before Show picks list position 30.
    mainwindow::ListOwnParts(*form_);
    Show({30, 3, 12});
    ASSERT_EQ(State().shown.eyes, part);
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Status(window), "自制：猫眼  " + partswindow::PartCode(Layer::Eyes, part));

    // 重命名: the name is typed over the status line; an empty name is refused and the box stays.
    HWND box = Item(window, partswindow::kRenameBox);
    PostMessageA(Item(window, partswindow::kRenameButton), BM_CLICK, 0, 0);
    Pump(60);
    ASSERT_TRUE(IsWindowVisible(box));
    EXPECT_EQ(GetFocus(), box);
    EXPECT_EQ(WindowTextOf(box), "猫眼");
    std::future<SeenNotice> refusal = AnswerBox(IDOK);
    // A single Backspace is expected to empty the box, and Enter then tries the empty name.
    Press({VK_BACK});
    Press({VK_RETURN});
    // The refusal's text must mention 名字.
    EXPECT_NE(PumpUntilReady(refusal).text.find("名字"), std::string::npos);
    Pump(60);
    EXPECT_TRUE(IsWindowVisible(box));
    // The characters are sent one at a time, with a pump after each, just as typed.
    for (wchar_t character : std::wstring(L"眯眯眼")) {
        testing_support::SendCharacter(character);
        Pump(20);
    }
    EXPECT_EQ(WindowTextOf(box), "眯眯眼");
    Press({VK_RETURN});
    EXPECT_FALSE(IsWindowVisible(box));
    EXPECT_EQ(ListTexts(Control("组合框1")).back(), "自制：眯眯眼");
    EXPECT_EQ(Tip(window, 30), "自制：眯眯眼  " + partswindow::PartCode(Layer::Eyes, part));
    EXPECT_NE(ToolTipText().find("眼睛：自制：眯眯眼"), std::string::npos) << ToolTipText();
    // The engine's record is renamed too: the first own eye now carries the new name.
    EXPECT_EQ(compose::OwnPartsOf(Layer::Eyes).at(0).name, "眯眯眼");

    // 删除 asks first: No keeps the part.
    SeenNotice asked = ClickAndAnswer(Item(window, partswindow::kRemoveButton), AnswerBox(IDNO));
    EXPECT_NE(asked.text.find("眯眯眼"), std::string::npos) << asked.text;
    // After answering No, the list still has 31 items: 30 built-in eyes plus the own one.
    EXPECT_EQ(ListTexts(Control("组合框1")).size(), 31u);

    // Yes: gone from the folder, the lists and the grid; the preview showed it, so the eyes fall
    // back to the first item and the preview is made again.
    asked = ClickAndAnswer(Item(window, partswindow::kRemoveButton), AnswerBox(IDYES));
    // The question names the part by its code.
    EXPECT_NE(asked.text.find(partswindow::PartCode(Layer::Eyes, part)), std::string::npos) << asked.text;
    mainwindow_tests::FinishAnimation();
    EXPECT_EQ(ListTexts(Control("组合框1")).size(), static_cast<std::size_t>(compose::PartCount(Layer::Eyes)));
    EXPECT_EQ(TipCount(window), compose::PartCount(Layer::Eyes));
    EXPECT_FALSE(compose::HasOwnPart(Layer::Eyes, compose::OwnPartFingerprint(part)));
    EXPECT_EQ(Lists().eyes, 0);
    EXPECT_EQ(State().shown.eyes, 0);
    // Only the eyes fall back; the gesture chosen earlier is still shown.
    EXPECT_EQ(State().shown.gesture, 3);
    EXPECT_EQ(PixelsNear(LayerArea(), 0xE02020), 0) << "the preview still shows the deleted eyes";
    // Restart reads the folder again, so a part left in the folder would reappear here.
    Restart();
    EXPECT_EQ(ListTexts(Control("组合框1")).size(), static_cast<std::size_t>(compose::PartCount(Layer::Eyes)))
        << "the part came back from the folder";
}

TEST_F(PartsWindowTest, APastedCodeNamingAPartThisMachineLacksIsRefused) {
    Show(kShown);
    const struct {
        const char* code;
        const char* told;
    } cases[] = {{"E07-G03-FU3FA2C1", "本机没有自制部件 FU3FA2C1"}, {"EU00ABCD-G00-F01-M01 好的", "本机没有自制部件 EU00ABCD"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(testing_support::PutClipboardText(c.code));
        // Started before the command, because the command's message box is modal and holds this
        // thread until it is answered.
        std::future<SeenNotice> told = AnswerBox(IDOK);
        Command(mainwindow::kPasteRecipeCode);
        EXPECT_EQ(PumpUntilReady(told).text, c.told);
        Pump(50);
        // A refused code changes neither the lists nor the recipe shown.
        EXPECT_TRUE(Lists() == kShown);
        EXPECT_TRUE(State().Current() == kShown);
    }
    // Once the part is there, the same kind of code is chosen and previewed.
    const int part = AddPart(Layer::Face, "圆脸", 0xFF20C040);
    mainwindow::ListOwnParts(*form_);
    ASSERT_TRUE(testing_support::PutClipboardText("E07-G03-" + partswindow::PartCode(Layer::Face, part)));
    ClipboardCommand(mainwindow::kPasteRecipeCode);
    mainwindow_tests::FinishAnimation();
    // List position PartCount(Face) is the first own face, and it maps to the number AddPart
    // returned.
    EXPECT_EQ(Lists().face, compose::PartCount(Layer::Face));
    EXPECT_EQ(State().shown.face, part);
}

TEST_F(PartsWindowTest, TheTemplateIsSavedWhereTheUserChooses) {
    HWND window = Open();
    ASSERT_NE(window, nullptr);
    const std::string file = pictures_ / "我的模板.png";
    // No message box is expected after a save. The thread returns as soon as it has typed the full
    // path, reporting the dialog's title.
    std::future<SeenNotice> answering = std::async(std::launch::async, [file] {
        FileDialog dialog = WaitForFileDialog();
        if (dialog.window == nullptr) return SeenNotice{"", "<no save dialog>"};
        const std::string title = WindowTextOf(dialog.window);
        TypeIntoDialog(dialog, file);
        return SeenNotice{title, ""};
    });
    PostMessageA(Item(window, partswindow::kTemplateButton), BM_CLICK, 0, 0);
    EXPECT_EQ(PumpUntilReady(answering).title, "保存部件模板");
    // The file may appear only after the dialog closes, so the test waits up to 3000 ms for it.
    PumpUntil([&] { Pump(20); return testing_support::FileExists(file); }, 3000);
    const vorlin::Bytes expected = compose::EncodePng(compose::PartTemplate());
    // The saved file must match the engine's PNG encoding of the template byte for byte.
    EXPECT_TRUE(testing_support::ReadFileBytes(file) == testing_support::FileBytes(expected.begin(), expected.end()));
    EXPECT_EQ(Status(window), "模板已保存到 " + file);
}

TEST_F(PartsWindowTest, AnAlbumEntryWhosePartWasDeletedStaysMarkedAndIsNotExported) {
    const int part = AddPart(Layer::Gesture, "比心", 0xFFE02080);
    mainwindow::ListOwnParts(*form_);
    // The entry's code uses the own gesture between built-in eyes 7 and face 12.
    const std::string code = "E07-" + partswindow::PartCode(Layer::Gesture, part) + "-F12";
    // Gesture list position PartCount(Gesture) is the own part just listed.
    Show({7, compose::PartCount(Layer::Gesture), 12});
    Command(mainwindow::kAddToAlbum);
    Show({1, 2, 3});
    Command(mainwindow::kAddToAlbum);
    // The album file holds both codes, in the order they were added.
    EXPECT_EQ(appData_.AlbumFileCodes(), (std::vector<std::string>{code, "E01-G02-F03"}));

    // The part is removed directly in the folder, and an empty string is expected back. The lists
    // are refreshed next, before the album opens.
    ASSERT_EQ(ownparts::RemoveOwnPart(ownparts::OwnPartsFolder(), Layer::Gesture, compose::OwnPartFingerprint(part)), "");
    mainwindow::ListOwnParts(*form_);
    Command(mainwindow::kAlbumWindow);
    albumwindow::AlbumKeeper* keeper = albumwindow::ExistingAlbumOf(Main());
    ASSERT_NE(keeper, nullptr);
    HWND album = keeper->window;
    ASSERT_TRUE(albumwindow::IsAlbumWindow(album));
    EXPECT_EQ(keeper->album.entries.size(), 2u) << "the entry stays";
    // The refusal names the first entry, its code and the missing part's code. The same text must
    // appear in the album's status line and, after the export click, in the message box.
    const std::string refusal = "专辑不能导出：第 1 个表情 " + code + " 用到的自制部件 " +
                                partswindow::PartCode(Layer::Gesture, part) + " 本机没有";
    EXPECT_NE(WindowTextOf(GetDlgItem(album, albumwindow::kStatusLine)).find(refusal), std::string::npos)
        << WindowTextOf(GetDlgItem(album, albumwindow::kStatusLine));
    const SeenNotice told = ClickAndAnswer(GetDlgItem(album, albumwindow::kExportButton), AnswerBox(IDOK));
    EXPECT_EQ(told.text, refusal);
    // Checked after the refusal has been answered: no dialog may remain open.
    EXPECT_EQ(testing_support::VisibleDialogs(GetCurrentProcessId()).size(), 0u) << "no folder chooser came";
}

}  // namespace
