/*
 * Builds the caption window's controls from a single table of places, all in client coordinates
 * within kClientWidth by kClientHeight. CreateCaptionControls creates the listed controls, names
 * the style radio buttons after the engine's styles, and fills the multicolumn phrase list with
 * the ready phrases.
 */
#include "captionwindow/caption_window_layout.h"

#include "captionwindow/caption_window.h"
#include "captionwindow/ready_phrases.h"
#include "forms/tool_window.h"

namespace captionwindow {
namespace {


constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kLabel = kChild | SS_LEFT | SS_NOPREFIX;
constexpr DWORD kButton = kChild | WS_TABSTOP | BS_PUSHBUTTON;
// Auto radio buttons check themselves when clicked; only the first carries WS_GROUP and
// WS_TABSTOP, so Tab stops once and the arrow keys move within the group.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;

// Seven rows of three phrases: every phrase in sight, none behind a scroll bar.
constexpr int kPhraseColumns = 3;
constexpr int kPhraseRowHeight = 16;
constexpr int kPhraseListWidth = 216;
// Rounds up: (21 + 2) / 3 gives 7 rows for the 21 ready phrases.
constexpr int kPhraseRows = (static_cast<int>(kReadyPhraseCount) + kPhraseColumns - 1) / kPhraseColumns;
// 7 × 16 + 4 gives 116 px; LBS_NOINTEGRALHEIGHT keeps exactly this height.
constexpr int kPhraseListHeight = kPhraseRows * kPhraseRowHeight + 4;  // and the client edge
constexpr int kPictureLeft = 236;
// The style block starts at 134, 14 px below the 120 px picture.
constexpr int kStyleTop = kLivePictureSize + 14;
constexpr int kStatusTop = 200;
// The buttons stand at 234 and end at 260, inside the 266 px client height.
constexpr int kButtonTop = kStatusTop + 34;

// Each row gives the id, class, text, styles, then left, top, width and height; the radio buttons
// get their text later, and the status line's WS_GROUP closes the radio group.
const forms::ControlPlace kPlaces[] = {
    {kTextLabel, "STATIC", "配文：", kLabel, 0, 8, 12, 40, 16},
    {kTextBox, "EDIT", "", kChild | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 48, 8, 176, 22},
    {kPhraseLabel, "STATIC", "常用语（单击选用）：", kLabel, 0, 8, 38, 216, 16},
    {kPhraseList, "LISTBOX", "",
     kChild | WS_TABSTOP | LBS_NOTIFY | LBS_MULTICOLUMN | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS, WS_EX_CLIENTEDGE, 8,
     56, kPhraseListWidth, kPhraseListHeight},
    {kLivePicture, "STATIC", "", kChild | SS_OWNERDRAW, 0, kPictureLeft, 8, kLivePictureSize, kLivePictureSize},
    {kStyleLabel, "STATIC", "样式：", kLabel, 0, kPictureLeft, kStyleTop - 2, 40, 16},
    {kFirstStyleButton, "BUTTON", nullptr, kRadio | WS_GROUP | WS_TABSTOP, 0, kPictureLeft + 40, kStyleTop - 4, 84, 18},
    {kFirstStyleButton + 1, "BUTTON", nullptr, kRadio, 0, kPictureLeft + 40, kStyleTop + 16, 84, 18},
    {kFirstStyleButton + 2, "BUTTON", nullptr, kRadio, 0, kPictureLeft + 40, kStyleTop + 36, 84, 18},
    {kStatusLine, "STATIC", "", kLabel | WS_GROUP, 0, 8, kStatusTop, 348, 30},
    {kKeepButton, "BUTTON", "确定", kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, 132, kButtonTop, 72, 26},
    {kClearButton, "BUTTON", "清除", kButton, 0, 208, kButtonTop, 72, 26},
    {kCancelButton, "BUTTON", "取消", kButton, 0, 284, kButtonTop, 72, 26},
};

// The style buttons say the engine's names of the styles, in the order of their numbers.
void NameStyleButtons(HWND captionWindow) {
    for (int style = 0; style < compose::kCaptionStyleCount; ++style) {
        // Button indexes count from 0 and style numbers from 1, hence the + 1.
        SetDlgItemTextA(captionWindow, kFirstStyleButton + style,
                        compose::CaptionStyleName(static_cast<compose::CaptionStyle>(style + 1)));
    }
}

void FillPhrases(HWND list) {
    // Each column is 216 / 3 − 2 = 70 px wide, so three columns fit the list's width.
    SendMessageA(list, LB_SETCOLUMNWIDTH, kPhraseListWidth / kPhraseColumns - 2, 0);
    SendMessageA(list, LB_SETITEMHEIGHT, 0, kPhraseRowHeight);
    // There is no LBS_SORT, so the phrases keep their order and fill each column from top to
    // bottom.
    for (const char* phrase : kReadyPhrases) SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(phrase));
}

}  // namespace

void CreateCaptionControls(HWND captionWindow) {
    forms::CreateControls(captionWindow, kPlaces);
    NameStyleButtons(captionWindow);
    // GetDlgItem needs the list to exist already, so this comes after CreateControls.
    FillPhrases(GetDlgItem(captionWindow, kPhraseList));
}

}  // namespace captionwindow
