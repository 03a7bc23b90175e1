// What an open caption window holds: where the decision goes, the emoticon shown, the words as
// checked and the live picture made of them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "captionwindow/caption_checks.h"
#include "captionwindow/caption_window.h"

namespace captionwindow {

// What the live picture was last drawn from.
struct LiveSubject {
    std::optional<compose::Recipe> recipe;  // its own caption left out: `words` are drawn
    std::string words;
    compose::CaptionStyle style = compose::CaptionStyle::DarkOnWhite;
    bool outline = false;

    friend bool operator==(const LiveSubject& a, const LiveSubject& b) {
        return a.recipe == b.recipe && a.words == b.words && a.style == b.style && a.outline == b.outline;
    }
};

struct CaptionWindowState {
    HWND mainWindow = nullptr;
    KeepCaption keep = nullptr;
    compose::CaptionStyle style = compose::CaptionStyle::DarkOnWhite;      // chosen in the window
    compose::CaptionStyle keptStyle = compose::CaptionStyle::DarkOnWhite;  // the main window's, left by "清除"
    ShownEmoticon emoticon;
    DraftCheck draft;                  // the text box's words, checked
    BYTE pendingLeadByte = 0;          // the first half of a double-byte character being typed
    std::vector<std::uint32_t> picture;  // kLivePictureSize², 0x00RRGGBB, over the checkerboard
    // What `picture` shows: the text box reports words it is given, and a decision comes back from
    // the main window as the emoticon shown, so the same picture is often asked for twice.
    std::optional<LiveSubject> drawn;
    bool closing = false;  // decided: what the main window shows from now on is not drawn here
};

// Owned by the caption window through a property; freed with it.
CaptionWindowState* CaptionWindowStateOf(HWND captionWindow);

}  // namespace captionwindow
