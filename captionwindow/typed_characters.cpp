/*
 * A two-state filter kept in the caller's pendingLead: zero waits for a lead byte, any other value
 * waits for its trail byte.
 */
#include "captionwindow/typed_characters.h"

namespace captionwindow {

bool JoinDoubleByteCharacter(HWND textBox, BYTE& pendingLead, const MSG& message) {
    if (message.message != WM_CHAR || message.hwnd != textBox) return false;
    const BYTE byte = static_cast<BYTE>(message.wParam & 0xFF);
    if (pendingLead == 0) {
        // A high byte means the message is already a wide character, so it passes on.
        if ((message.wParam & 0xFF00) != 0 || !IsDBCSLeadByte(byte)) return false;
        pendingLead = byte;
        return true;
    }
    const char pair[2] = {static_cast<char>(pendingLead), static_cast<char>(byte)};
    // Cleared before converting, so an invalid pair cannot leave the filter stuck.
    pendingLead = 0;
    WCHAR character = 0;
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, pair, 2, &character, 1) != 1) return false;
    // The original lParam keeps the repeat count and key flags.
    SendMessageW(textBox, WM_CHAR, character, message.lParam);
    return true;
}

}  // namespace captionwindow
