#include <cstring>
#include <vector>

#include "transfer/clipboard_picture.h"
#include "transfer/global_block.h"
#include "transfer/opened_clipboard.h"

namespace transfer {

namespace {

// The text up to its first zero byte, in UTF-16 with the terminating zero.
std::vector<wchar_t> WideTextOf(const std::string& text) {
    const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::vector<wchar_t> wide(length > 0 ? static_cast<std::size_t>(length) : 1u, L'\0');
    if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), length);
    return wide;
}

}  // namespace

bool PutTextOnClipboard(HWND owner, const std::string& text) {
    const char* ansi = text.c_str();
    OwnedGlobal ansiBlock = GlobalBlockOf(vorlin::ByteView(reinterpret_cast<const std::uint8_t*>(ansi), std::strlen(ansi) + 1));
    // The UTF-16 form too, so that Unicode programs do not depend on the keyboard's locale to
    // convert the Chinese.
    const std::vector<wchar_t> wide = WideTextOf(text);
    OwnedGlobal wideBlock = GlobalBlockOf(vorlin::ByteView(reinterpret_cast<const std::uint8_t*>(wide.data()), wide.size() * sizeof(wchar_t)));
    if (!ansiBlock || !wideBlock) return false;

    OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen() || !EmptyClipboard()) return false;
    return HandOverToClipboard(CF_TEXT, ansiBlock) && HandOverToClipboard(CF_UNICODETEXT, wideBlock);
}

std::optional<std::string> ClipboardText(HWND owner) {
    OpenedClipboard clipboard(owner);
    if (!clipboard.IsOpen()) return std::nullopt;
    // Windows makes CF_TEXT from another program's CF_UNICODETEXT in the system code page.
    const HANDLE data = GetClipboardData(CF_TEXT);
    if (data == nullptr) return std::string();
    LockedGlobal locked(data);
    if (!locked) return std::string();
    const char* text = reinterpret_cast<const char*>(locked.Data());
    return std::string(text, strnlen(text, locked.Size()));
}

}  // namespace transfer
