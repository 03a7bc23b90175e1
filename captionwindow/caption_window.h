// "配文": the small tool window, owned by the main window, where the user types the words the
// emoticon says (or picks a ready phrase), chooses their style and sees the current emoticon with
// them at 120 px while typing. "确定" hands the words and the style to the main window, "清除"
// hands it no words, "取消" and Esc leave what it keeps as it was.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "compose/captions/caption_style.h"
#include "compose/emoticon/recipe.h"

namespace captionwindow {

inline constexpr char kCaptionClass[] = "VorlinCaptionWindow";
inline constexpr char kCaptionTitle[] = "配文";
inline constexpr int kLivePictureSize = 120;

// Control identifiers of the caption window.
enum CaptionControl : int {
    kTextLabel = 1101,
    kTextBox,          // the words, as typed
    kPhraseLabel,
    kPhraseList,       // the ready phrases: a click puts one in the text box
    kLivePicture,      // the current emoticon with the typed words, 120 × 120
    kStyleLabel,
    kFirstStyleButton, // one radio button per compose::CaptionStyle, in their order
    kStatusLine = kFirstStyleButton + compose::kCaptionStyleCount,  // why the words are refused, or a note
    kKeepButton = IDOK,       // "确定"
    kCancelButton = IDCANCEL, // "取消"
    kClearButton = kStatusLine + 1,  // "清除"
};

// The main window's side: keeps the words (empty: none) and their style for this and later
// emoticons.
using KeepCaption = void (*)(HWND mainWindow, const std::string& caption, compose::CaptionStyle style);

// What the live picture shows besides the typed words: the current emoticon (its own caption is
// not shown), and how the main window lets it leave.
struct ShownEmoticon {
    std::optional<compose::Recipe> recipe;
    int outputSize = 120;  // a size below the captions' minimum is noted under the words
    bool outline = false;
};

struct CaptionWindowSetup {
    HWND mainWindow = nullptr;
    KeepCaption keep = nullptr;
    std::string caption;  // the words kept now, put in the text box
    compose::CaptionStyle style = compose::CaptionStyle::DarkOnWhite;
    ShownEmoticon emoticon;
};

bool IsCaptionWindow(HWND window);

// Opens the caption window beside the main window with the focus in its text box, or brings the
// open one (given as `open`) to the front. Returns the window; nullptr when it could not be made.
HWND OpenCaptionWindow(HWND open, const CaptionWindowSetup& setup);

// Another current emoticon, size or outline in the main window: the live picture and the note follow.
void ShowEmoticon(HWND captionWindow, const ShownEmoticon& emoticon);

// The caption window's keys, ahead of the message loop: Tab between the controls, Enter for
// "确定", Esc for "取消". False for messages of other windows.
bool FilterCaptionWindowInput(MSG& message);

}  // namespace captionwindow
