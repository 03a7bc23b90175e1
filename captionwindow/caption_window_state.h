// What an open caption window holds: where the decision goes, the emoticon shown, the words as
// checked and the live picture made of them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "captionwindow/caption_checks.h"
#include "captionwindow/caption_window.h"

namespace captionwindow {

struct CaptionWindowState {
    HWND mainWindow = nullptr;
    KeepCaption keep = nullptr;
    compose::CaptionStyle style = compose::CaptionStyle::DarkOnWhite;      // chosen in the window
    compose::CaptionStyle keptStyle = compose::CaptionStyle::DarkOnWhite;  // the main window's, left by "清除"
    ShownEmoticon emoticon;
    DraftCheck draft;                  // the text box's words, checked
    BYTE pendingLeadByte = 0;          // the first half of a double-byte character being typed
    std::vector<std::uint32_t> picture;  // kLivePictureSize², 0x00RRGGBB, over the checkerboard
};

// Owned by the caption window through a property; freed with it.
CaptionWindowState* CaptionWindowStateOf(HWND captionWindow);

}  // namespace captionwindow
