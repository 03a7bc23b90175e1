// Characters typed into the caption window's text box. A message loop that takes its messages in
// the system code page (this program's does) hands a double-byte character over as two WM_CHAR
// messages, its lead byte and its trail byte; Wine's text box takes each byte for a character of
// its own and shows "??". Given whole, as one wide character, it shows the character everywhere.
#pragma once

#include <windows.h>

namespace captionwindow {

// For a WM_CHAR of the text box: keeps a lead byte in `pendingLead`, and with the trail byte after
// it sends the text box the whole character. True when the message has been taken care of here.
bool JoinDoubleByteCharacter(HWND textBox, BYTE& pendingLead, const MSG& message);

}  // namespace captionwindow
