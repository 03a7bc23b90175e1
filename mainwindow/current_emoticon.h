// The current emoticon: the recipe last shown by "预览", with what the commands on it remember for
// the session. It lives in one state object per main window, owned through a window property.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "compose/emoticon/frames.h"
#include "compose/pixels/picture.h"
#include "compose/emoticon/recipe.h"
#include "forms/form.h"
#include "mainwindow/command_ids.h"
#include "partswindow/part_thumbnails.h"
#include "transfer/clipboard_picture.h"

namespace mainwindow {

// The part each preview box shows, by part number (compose/parts/own_parts.h: the list index of a
// built-in part, the number of an own one); -1 while a box has never been given one.
struct ShownParts {
    int eyes = -1;
    int gesture = -1;
    int face = -1;
};

// What the boxes show after a preview of these parts (the lists' selections as part numbers): a
// number that is no part known here (−1 among them) leaves that layer as it was, as the preview
// itself does.
ShownParts AfterPreview(const ShownParts& before, long long eyes, long long gesture, long long face);

// The recipe the boxes show, once every layer has been given a part, playing the motion and
// saying the caption (empty: none).
std::optional<compose::Recipe> RecipeOf(const ShownParts& shown, int motion = 0, const std::string& caption = std::string());

// A clipboard command, tried again while another program holds the clipboard.
enum class ClipboardWork { None, PutPicture, PutText, ReadCode };

struct ClipboardJob {
    ClipboardWork work = ClipboardWork::None;
    compose::Recipe recipe;  // PutPicture: the emoticon as it leaves, with its motion and caption
    compose::Look look;      // PutPicture: its size, outline and caption style
    // PutPicture: its clipboard forms, made once on a worker thread; null until they are ready.
    std::shared_ptr<transfer::ClipboardPictureForms> forms;
    std::string text;        // PutText
    std::string captionLeftOff;  // PutPicture: the caption too small a size left off, told once copied
    ULONGLONG giveUpAt = 0;  // GetTickCount64 time after which the user is told
};

// The left button on the preview, followed without holding the message loop.
struct PreviewPress {
    bool held = false;
    POINT at = {};            // screen point of the press
    DWORD lastPressTime = 0;  // for the double click, which the preview boxes do not report
    POINT lastPressAt = {};
    bool hadPress = false;
};

struct EmoticonState {
    ShownParts shown;
    int outputSize = kDefaultOutputSize;
    int motion = 0;        // "动作": what copies, drags, exports and the zoom window play; 0 静止
    bool outline = false;  // "白色描边": copies, drags and exports carry the white outline
    std::string caption;   // "配文": the words this and later emoticons say; empty for none
    compose::CaptionStyle captionStyle = compose::CaptionStyle::DarkOnWhite;  // and how they look
    // The caption and size the user was last told leave the emoticon without its words.
    std::string captionLeftOffTold;
    HWND zoomWindow = nullptr;  // may have been closed since: check with zoom::IsZoomWindow
    HWND captionWindow = nullptr;  // "配文": may have been closed since
    HWND partsWindow = nullptr;    // "部件": may have been closed since
    partswindow::Thumbnails thumbnails;  // the 部件 window's pictures, kept for its next opening
    std::string exportFolder;   // where the last export went; empty before the first
    PreviewPress press;
    ClipboardJob clipboard;  // waiting for its forms or for the retry timer; work None when there is none
    std::thread formsMaker;  // makes a picture's clipboard forms; joined once it has reported
    bool makingForms = false;
    std::thread oldCopiesRemover;  // removes files that copies of earlier runs left; joined at the end
    bool dragging = false;

    std::optional<compose::Recipe> Current() const { return RecipeOf(shown, motion, caption); }
    // How copies, drags, exports and albums' single files look: the size, outline and caption
    // style now chosen.
    compose::Look ChosenLook() const { return {outputSize, outline, captionStyle}; }
};

// The window property that owns the state object of a main window.
inline constexpr char kStateProperty[] = "Vorlin_EmoticonState";

// Gives the main window its state object (once); ReleaseState frees it (on WM_DESTROY).
void AttachState(HWND mainWindow);
EmoticonState* StateOf(HWND mainWindow);
void ReleaseState(HWND mainWindow);

// The main window a message of this window belongs to (the main window itself, one of its
// controls, or the zoom window it owns), or nullptr when it is not ours.
HWND MainWindowOf(HWND window);

// Called after every "预览": takes the lists' selections as the current emoticon and brings the
// preview's tooltip, the zoom window and the caption window up to date.
void NotePreview(forms::Form& form);

// Chooses the motion of the current emoticon and of every later one; the tooltip and the zoom
// window follow at once.
void ChooseMotion(forms::Form& form, int motion);

// Keeps the caption (empty: none) and its style for the current emoticon and every later one;
// the tooltip and the zoom window follow at once.
void KeepCaption(forms::Form& form, const std::string& caption, compose::CaptionStyle style);

// The tooltip, the zoom window and the caption window show the current emoticon as it is now
// chosen (after a change of its motion, caption, output size or outline).
void ShowCurrent(forms::Form& form, const EmoticonState& state);

}  // namespace mainwindow
