// The main window as the user gets it: every control's class, place, style, text and stacking.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/settings.h"
#include "tests/support/window_test_support.h"

namespace {

using testing_support::WindowTextOf;

// Packs a COLORREF, which keeps red in its low byte, into 0xRRGGBB so it can be compared directly
// with the captured pixels; for example RGB(0, 136, 255) becomes 0x0088FF.
unsigned Rgb(COLORREF colour) {
    return static_cast<unsigned>(GetRValue(colour)) << 16 | static_cast<unsigned>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

// Reads the button-face colour from the system on each call, so the expected pixels follow the
// colour scheme of the machine running the test.
unsigned FaceRgb() {
    return Rgb(GetSysColor(COLOR_BTNFACE));
}

// One row of the expected layout; left and top are measured in the parent's client area, while
// width and height are the outer window size, and a null text means the text is not checked.
struct ExpectedControl {
    const char* name;
    const char* className;  // nullptr: no window of its own
    int id;
    const char* parent;     // nullptr: the main window
    int left, top, width, height;  // height as created
    bool visible;
    bool tabStop;
    const char* text;
};

// Identifiers count from 100 in creation order, which is the reverse of the list order.
const ExpectedControl kControls[] = {
    {"标签4", "VorlinLabel", 360, nullptr, 248, 208, 24, 24, false, false, ""},  // the check's (empty) answer
    {"编辑框1", "Edit", 350, nullptr, 24, 312, 224, 24, true, true, ""},
    {"通用对话框1", nullptr, 340, nullptr, 0, 0, 0, 0, false, false, nullptr},
    {"按钮2", "Button", 330, "分组框1", 72, 120, 60, 32, true, true, "另存为"},
    {"标签12", "VorlinLabel", 320, nullptr, 160, 148, 56, 16, true, false, "动态指令："},
    {"标签11", "VorlinLabel", 310, nullptr, 8, 248, 256, 24, true, false, "标签"},
    {"标签9", "VorlinLabel", 300, nullptr, 220, 148, 36, 16, true, false, "999999"},
    {"时钟2", "VorlinTimer", 290, nullptr, 288, 320, 24, 24, false, false, ""},
    {"标签8", "VorlinLabel", 280, nullptr, 160, 128, 84, 16, true, false, "版本： Ver1.7"},
    {"标签6", "VorlinLabel", 270, nullptr, 160, 112, 100, 16, true, false, "官网：127.0.0.1:1"},
    {"时钟1", "VorlinTimer", 260, nullptr, 360, 320, 40, 32, false, false, ""},
    {"分组框4", "Button", 250, nullptr, 8, 168, 256, 40, true, false, "制作进度"},
    {"标签5", "VorlinLabel", 240, "分组框4", 202, 16, 52, 16, true, false, "未制作"},
    {"进度条1", "msctls_progress32", 230, "分组框4", 8, 15, 192, 20, true, false, ""},
    {"分组框3", "Button", 220, nullptr, 160, 8, 100, 100, true, false, "预览"},
    {"图片框4", "VorlinPicture", 210, "分组框3", 35, 35, 25, 25, true, false, ""},
    {"图片框3", "VorlinPicture", 200, "分组框3", 35, 35, 30, 30, true, false, ""},
    {"图片框2", "VorlinPicture", 190, "分组框3", 35, 35, 30, 30, true, false, ""},
    {"图片框1", "VorlinPicture", 180, "分组框3", 35, 35, 30, 30, true, false, ""},
    {"分组框1", "Button", 170, nullptr, 8, 8, 144, 160, true, false, "功能"},
    {"按钮1", "Button", 160, "分组框1", 8, 120, 60, 32, true, true, "预览"},
    {"组合框3", "ComboBox", 150, "分组框1", 40, 88, 96, 160, true, true, nullptr},
    {"组合框2", "ComboBox", 140, "分组框1", 40, 56, 96, 160, true, true, nullptr},
    {"组合框1", "ComboBox", 130, "分组框1", 40, 24, 96, 160, true, true, nullptr},
    {"标签3", "VorlinLabel", 120, "分组框1", 8, 88, 32, 24, true, false, "脸型"},
    {"标签2", "VorlinLabel", 110, "分组框1", 8, 56, 24, 24, true, false, "手势"},
    {"标签1", "VorlinLabel", 100, "分组框1", 8, 24, 32, 24, true, false, "眼睛"},
};

// The window is loaded once for the whole suite and shared through the static form_, so every test
// reads the same live window and its state.
class MainWindowTest : public ::testing::Test {
protected:
    // Initialize has to come before LoadWindow; pumping messages afterwards lets creation, the
    // failed start-up check and the first painting finish before any test reads the window.
    static void SetUpTestSuite() {
        forms::Initialize();
        form_ = forms::LoadWindow(app::MainWindowDescription());
        testing_support::PumpMessages(200);
    }

    // Looks a control up by its name in the description; a control with no window of its own, such
    // as the common dialog, gives nullptr.
    HWND Control(const char* name) const { return form_->ControlWindow(name); }
    HWND Main() const { return form_->Window(); }

    // Stays null if loading fails, which the first test asserts against.
    static forms::Form* form_;
};

forms::Form* MainWindowTest::form_ = nullptr;

// The outer size is 271 x 240 and the window is centred with integer halving: on a 1920-pixel-wide
// screen the left edge is (1920 - 271) / 2 = 824.
TEST_F(MainWindowTest, WindowHasItsTitleSizeAndPlace) {
    ASSERT_NE(form_, nullptr);
    EXPECT_EQ(WindowTextOf(Main()), "Vorlin表情合成机");
    RECT outer;
    GetWindowRect(Main(), &outer);
    EXPECT_EQ(outer.right - outer.left, 271);
    EXPECT_EQ(outer.bottom - outer.top, 240);
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - 271) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - 240) / 2);
    const LONG_PTR style = GetWindowLongPtrA(Main(), GWL_STYLE);
    // The caption, system menu and minimize box must be present, while the maximize box and sizing
    // frame must be absent, so the user cannot resize the window.
    for (LONG_PTR bit : {WS_CAPTION, WS_SYSMENU, WS_MINIMIZEBOX, WS_CLIPCHILDREN, WS_VISIBLE}) {
        EXPECT_EQ(style & bit, bit) << std::hex << bit;
    }
    for (LONG_PTR bit : {WS_MAXIMIZEBOX, WS_THICKFRAME}) EXPECT_EQ(style & bit, 0) << std::hex << bit;
    EXPECT_EQ(GetWindowLongPtrA(Main(), GWL_EXSTYLE) & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0);
    EXPECT_EQ(GetWindow(Main(), GW_OWNER), nullptr);
    // GetMenuState returns -1 for an item that is not in the menu, so this checks that the system
    // menu still offers Move.
    EXPECT_NE(GetMenuState(GetSystemMenu(Main(), FALSE), SC_MOVE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(SendMessageA(Main(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageA(Main(), WM_GETICON, ICON_SMALL, 0), 0);
    // A button, a combo box, a group box and the edit field stand in for the controls, and each
    // must carry the stock default GUI font.
    for (const char* control : {"按钮1", "组合框1", "分组框1", "编辑框1"}) {
        EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(Control(control), WM_GETFONT, 0, 0)),
                  GetStockObject(DEFAULT_GUI_FONT))
            << control;
    }
}

// Rows without a class must have no window; every other row is checked for class, ID, parent,
// place, size, style bits and, where one is given, text.
TEST_F(MainWindowTest, EveryControlIsWhereTheDescriptionPutsIt) {
    for (const ExpectedControl& expected : kControls) {
        SCOPED_TRACE(expected.name);
        HWND control = Control(expected.name);
        if (expected.className == nullptr) {
            EXPECT_EQ(control, nullptr);
            continue;
        }
        ASSERT_NE(control, nullptr);
        char className[64] = {};
        GetClassNameA(control, className, sizeof(className));
        // Class names are compared without regard to case, so "Edit" and "EDIT" count as the same.
        EXPECT_STRCASEEQ(className, expected.className);
        EXPECT_EQ(GetDlgCtrlID(control), expected.id);
        // The window's screen corner is converted into the client coordinates of the expected
        // parent, so a control inside a group box is measured from that box and not from the main
        // window.
        HWND expectedParent = expected.parent ? Control(expected.parent) : Main();
        EXPECT_EQ(GetParent(control), expectedParent);
        RECT rect;
        GetWindowRect(control, &rect);
        POINT corner = {rect.left, rect.top};
        ScreenToClient(expectedParent, &corner);
        EXPECT_EQ(corner.x, expected.left);
        EXPECT_EQ(corner.y, expected.top);
        EXPECT_EQ(rect.right - rect.left, expected.width);
        // A drop-down combo box reports only the height of its closed field, not the 160 given at
        // creation for the list, so only its width is checked.
        if (lstrcmpiA(expected.className, "ComboBox") != 0) {
            EXPECT_EQ(rect.bottom - rect.top, expected.height);
        }
        const LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
        // Siblings overlap here, for example all four picture boxes at 35,35 in the preview box,
        // so each child must clip its siblings.
        EXPECT_EQ(style & (WS_CHILD | WS_CLIPSIBLINGS), WS_CHILD | WS_CLIPSIBLINGS);
        EXPECT_EQ((style & WS_VISIBLE) != 0, expected.visible);
        EXPECT_EQ((style & WS_TABSTOP) != 0, expected.tabStop);
        EXPECT_EQ(style & WS_DISABLED, 0);
        if (expected.text != nullptr) {
            EXPECT_EQ(WindowTextOf(control), expected.text);
        }
    }
}

// For each case the bits under typeMask must equal type exactly, and every bit in moreBits must be
// set. A zero mask, as for the progress bar and edit field, leaves only the extra bits to check.
// For the combo box, the mask 0x3 covers the two low bits that choose between simple, drop-down
// and drop-down list.
TEST_F(MainWindowTest, KindsCarryTheirStyles) {
    struct StyleCase {
        const char* name;
        LONG_PTR typeMask;
        LONG_PTR type;
        LONG_PTR moreBits;
    };
    const StyleCase cases[] = {
        {"分组框1", BS_TYPEMASK, BS_GROUPBOX, BS_LEFT},
        {"分组框3", BS_TYPEMASK, BS_GROUPBOX, BS_LEFT},
        {"分组框4", BS_TYPEMASK, BS_GROUPBOX, BS_LEFT},
        {"按钮1", BS_TYPEMASK, BS_PUSHBUTTON, BS_CENTER | BS_VCENTER | BS_MULTILINE},
        {"按钮2", BS_TYPEMASK, BS_PUSHBUTTON, BS_CENTER | BS_VCENTER | BS_MULTILINE},
        {"组合框1", 0x3, CBS_DROPDOWNLIST, CBS_AUTOHSCROLL},
        {"进度条1", 0, 0, PBS_SMOOTH},
        {"编辑框1", 0, 0, ES_AUTOHSCROLL},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LONG_PTR style = GetWindowLongPtrA(Control(c.name), GWL_STYLE);
        EXPECT_EQ(style & c.typeMask, c.type);
        EXPECT_EQ(style & c.moreBits, c.moreBits);
    }
    // Without WS_CLIPCHILDREN the preview box paints its own background under the picture boxes as
    // well.
    EXPECT_EQ(GetWindowLongPtrA(Control("分组框3"), GWL_STYLE) & WS_CLIPCHILDREN, 0);
    EXPECT_NE(GetWindowLongPtrA(Control("编辑框1"), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    // With wParam TRUE, PBM_GETRANGE returns the low limit, and with FALSE the high limit; so the
    // bar runs from 0 to 100 and starts empty.
    EXPECT_EQ(SendMessageA(Control("进度条1"), PBM_GETRANGE, TRUE, 0), 0);
    EXPECT_EQ(SendMessageA(Control("进度条1"), PBM_GETRANGE, FALSE, 0), 100);
    EXPECT_EQ(SendMessageA(Control("进度条1"), PBM_GETPOS, 0, 0), 0);
}

// GW_CHILD gives the topmost child and GW_HWNDNEXT each lower one in turn; each child is named by
// matching its control ID against the table, and any child whose ID is not in the table is left
// out.
std::vector<std::string> ChildrenTopToBottom(HWND parent) {
    std::vector<std::string> names;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        for (const ExpectedControl& control : kControls) {
            if (control.className && GetDlgCtrlID(child) == control.id) names.push_back(control.name);
        }
    }
    return names;
}

// The topmost child is 标签4, whose ID of 360 is the highest and therefore the last created, so the
// stacking runs opposite to creation; the common dialog has no window and does not appear.
TEST_F(MainWindowTest, ListOrderIsTheStackingOrder) {
    using Names = std::vector<std::string>;
    EXPECT_EQ(ChildrenTopToBottom(Main()), (Names{"标签4", "编辑框1", "标签12", "标签11", "标签9", "时钟2", "标签8",
                                                 "标签6", "时钟1", "分组框4", "分组框3", "分组框1"}));
    EXPECT_EQ(ChildrenTopToBottom(Control("分组框1")),
              (Names{"按钮2", "按钮1", "组合框3", "组合框2", "组合框1", "标签3", "标签2", "标签1"}));
    EXPECT_EQ(ChildrenTopToBottom(Control("分组框4")), (Names{"标签5", "进度条1"}));
    EXPECT_EQ(ChildrenTopToBottom(Control("分组框3")), (Names{"图片框4", "图片框3", "图片框2", "图片框1"}));
}

// CB_GETCOUNT returns CB_ERR (-1) when it fails, in which case the loop reads no items.
std::vector<std::string> ListItems(HWND list) {
    std::vector<std::string> items;
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT index = 0; index < count; ++index) {
        char text[64] = {};
        SendMessageA(list, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
        items.push_back(text);
    }
    return items;
}

TEST_F(MainWindowTest, ListsHoldTheirItemsInOrderWithTheFirstSelected) {
    using Items = std::vector<std::string>;
    EXPECT_EQ(ListItems(Control("组合框1")),
              (Items{"惊讶", "撇嘴", "色色", "发呆", "得意", "害羞", "闭嘴", "睡觉", "大哭", "龇牙",
                     "微笑", "呕吐", "抓狂", "呕吐2", "偷笑", "白眼", "傲慢", "奋斗", "头晕", "挖鼻",
                     "鼓掌", "糗大", "坏笑", "哈欠", "鄙视", "委屈", "快哭", "阴险", "亲亲", "吓"}));
    EXPECT_EQ(ListItems(Control("组合框2")),
              (Items{"不使用", "可怜", "偷笑", "疑问", "嘘嘘", "再见", "挖鼻", "鼓掌", "哈欠", "鄙视", "委屈"}));
    EXPECT_EQ(ListItems(Control("组合框3")),
              (Items{"惊讶", "撇嘴", "色色", "发呆", "得意", "害羞", "闭嘴", "困困", "大哭", "龇牙", "微笑", "可爱",
                     "白眼", "傲慢", "饥饿", "流汗", "大笑", "嘘嘘", "冷汗", "坏笑", "快哭", "阴险", "亲亲"}));
    // A selection of 0 means the first item; CB_ERR (-1) would mean that nothing is selected.
    for (const char* list : {"组合框1", "组合框2", "组合框3"}) {
        EXPECT_EQ(SendMessageA(Control(list), CB_GETCURSEL, 0, 0), 0) << list;
        // The field itself cannot be typed in: a drop-down list has no edit child.
        EXPECT_EQ(FindWindowExA(Control(list), nullptr, "Edit", nullptr), nullptr) << list;
    }
}

TEST_F(MainWindowTest, InitialStateIsWhatTheUserFirstSees) {
    EXPECT_EQ(form_->GetNumber("时钟1", forms::setting::Period), 0);
    EXPECT_EQ(form_->GetNumber("时钟2", forms::setting::Period), 5000);  // set by the start-up check
    EXPECT_EQ(form_->GetText("标签4", forms::setting::Caption), "");   // the check got no answer
    EXPECT_EQ(form_->GetText("通用对话框1", forms::setting::DefaultExt), ".png|.bmp|.gif");
    EXPECT_EQ(form_->GetNumber("通用对话框1", forms::setting::DialogType), 1);

    // The preview area is one white 30 x 30 square; around it lies the group box's button face.
    const testing_support::Pixels box = testing_support::CaptureWindow(Control("分组框3"));
    RECT boxRect, pictureRect;
    GetWindowRect(Control("分组框3"), &boxRect);
    GetWindowRect(Control("图片框1"), &pictureRect);
    // Both rectangles are in screen coordinates, so the difference is the picture's offset inside
    // the group box's capture wherever the window sits.
    const int x0 = pictureRect.left - boxRect.left, y0 = pictureRect.top - boxRect.top;
    // Scans a 34 x 34 area starting two pixels before the picture: offsets 0 to 29 must be white,
    // and the two-pixel ring around them (for example x = -1 or x = 30) must be the face colour.
    // ASSERT stops at the first wrong pixel.
    for (int y = -2; y < 32; ++y) {
        for (int x = -2; x < 32; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < 30 && y < 30;
            ASSERT_EQ(box.At(x0 + x, y0 + y), inside ? 0xFFFFFFu : FaceRgb()) << x << "," << y;
        }
    }
}

// For each label, more than a third of its pixels must be the face colour, at least one pixel must
// be exactly the text colour, and more than five pixels in all must be non-face. For 标签8 at 84 x
// 16 = 1344 pixels, that means over 448 face pixels.
TEST_F(MainWindowTest, LabelsPaintTheirColoursOnTheButtonFace) {
    struct ColourCase {
        const char* name;
        COLORREF text;
    };
    const ColourCase cases[] = {{"标签8", RGB(0, 224, 128)}, {"标签6", RGB(0, 136, 255)},
                                {"标签9", RGB(0, 136, 255)}, {"标签12", RGB(0, 136, 255)},
                                {"标签1", RGB(0, 0, 0)},     {"标签5", RGB(0, 0, 0)}};
    const unsigned faceRgb = FaceRgb();
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testing_support::Pixels label = testing_support::CaptureWindow(Control(c.name));
        const unsigned textRgb = Rgb(c.text);
        int faceCount = 0, textCount = 0, other = 0;
        for (unsigned pixel : label.rgb) {
            if (pixel == faceRgb) ++faceCount;
            else if (pixel == textRgb) ++textCount;
            else ++other;  // anti-aliased edges of the glyphs
        }
        EXPECT_GT(faceCount, static_cast<int>(label.rgb.size()) / 3);
        EXPECT_GT(textCount + other, 5);
        EXPECT_GT(textCount, 0);
    }
}

// Sending WM_SETCURSOR with HTCLIENT imitates the mouse moving over the client area, so the
// picture box sets its cursor as it would under a real pointer.
TEST_F(MainWindowTest, PreviewAreaHasItsOwnArrowPointer) {
    HWND picture = Control("图片框4");
    SendMessageA(picture, WM_SETCURSOR, reinterpret_cast<WPARAM>(picture), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    HCURSOR cursor = GetCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_NE(cursor, LoadCursorA(nullptr, IDC_ARROW));
    // GetIconInfo creates copies of the colour and mask bitmaps that the caller has to delete,
    // which the lines below do.
    ICONINFO info = {};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 9u);
    EXPECT_EQ(info.yHotspot, 3u);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    // The other boxes keep the standard arrow.
    SendMessageA(Control("图片框1"), WM_SETCURSOR, reinterpret_cast<WPARAM>(Control("图片框1")),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // Only 图片框4 carries the custom cursor, so after 图片框1 handles the same message, the current
    // cursor must be a different one.
    EXPECT_NE(GetCursor(), cursor);
}

// Reads the version resource and icon of the built program in the folder next to the test
// executable.
TEST(ProgramFile, CarriesItsVersionAndIcon) {
    const std::string program = testing_support::ExecutableFolder() + "\\vorlin.exe";
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> data(size);
    ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, size, data.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
    // MAKELONG puts its first argument in the low word, so MAKELONG(6, 1) is 0x00010006, which is
    // file version 1.6 with both lower parts 0.
    EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(6, 1));
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(6, 1));
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    char* description = nullptr;
    ASSERT_TRUE(VerQueryValueA(data.data(), "\\StringFileInfo\\080404B0\\FileDescription",
                               reinterpret_cast<void**>(&description), &length));
    EXPECT_STREQ(description, "轻松建立表情包");

    // LOAD_LIBRARY_AS_DATAFILE maps the file only to read its resources, without running it, and
    // FreeLibrary releases it afterwards.
    HMODULE image = LoadLibraryExA(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(image, nullptr);
    HRSRC group = FindResourceA(image, "DEFAULT_ICON", MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(image, group)));
    ASSERT_NE(directory, nullptr);
    // The group-icon directory starts with three 16-bit fields, so the image count is at byte 4
    // and the first entry starts at byte 6; that entry's bit count lies six bytes further in, at
    // byte 12. Only the low byte of each 16-bit value is checked.
    EXPECT_EQ(directory[4], 1);   // one image
    EXPECT_EQ(directory[6], 32);  // 32 x 32
    EXPECT_EQ(directory[7], 32);
    EXPECT_EQ(directory[12], 32); // 32 bits per pixel
    FreeLibrary(image);
}

}  // namespace
