// What the user's actions in the caption window do: typing, a ready phrase, a style, and the three
// buttons that decide.
#pragma once

#include <windows.h>

#include "compose/captions/caption_style.h"

namespace captionwindow {

// The text box changed: its words are checked, the status line tells a refusal (or that the chosen
// output size leaves the words off) and the live picture shows the emoticon with them.
void OnDraftChanged(HWND captionWindow);

// The phrase selected in the list goes into the text box, whole.
void PickPhrase(HWND captionWindow);

// A double click on a phrase: it goes into the text box and is kept as "确定" keeps words.
void PickAndKeepPhrase(HWND captionWindow);

void ChooseStyle(HWND captionWindow, compose::CaptionStyle style);

// Makes the live picture anew for the words, the style and the emoticon, and shows it.
void RemakeLivePicture(HWND captionWindow);

// The status line for the words as checked.
void ShowDraftStatus(HWND captionWindow);

// "确定": the words and the style go to the main window and the window closes; while the words
// are refused, it stays open with the reason in its status line.
void KeepDraft(HWND captionWindow);

// "清除": the main window keeps no words from now on; the window closes.
void ClearCaption(HWND captionWindow);

// The status line's colours: red while it tells why the words are refused.
HBRUSH StatusColours(HWND captionWindow, HDC dc);

}  // namespace captionwindow
