// The clipboard as another program finds it: its formats and contents read, text put there, and
// a thread of the test that holds it open as a busy program does.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "compose/pixels/picture.h"

namespace testing_support {

// Another program holding the clipboard open: a thread of the test that opens it and keeps it.
class ClipboardHolder {
public:
    // Returns once the clipboard is open (Holding()) or could not be opened within a second.
    explicit ClipboardHolder(DWORD holdMs);
    // Closes the clipboard if it is still held.
    ~ClipboardHolder();
    ClipboardHolder(const ClipboardHolder&) = delete;
    ClipboardHolder& operator=(const ClipboardHolder&) = delete;

    bool Holding() const { return opened_; }

private:
    HANDLE release_ = nullptr;
    HANDLE openedEvent_ = nullptr;
    bool opened_ = false;
    std::thread thread_;
};

struct ClipboardContents {
    bool opened = false;  // false: someone held it open the whole time
    std::vector<UINT> formats;
    bool hasPng = false, hasDibV5 = false, hasDib = false, hasText = false, hasGif = false;
    std::vector<std::uint8_t> png;    // the registered format "PNG"
    std::vector<std::uint8_t> dibV5;  // CF_DIBV5
    std::vector<std::uint8_t> dib;    // CF_DIB
    std::string text;                 // CF_TEXT
    std::vector<std::uint8_t> gif;    // the registered format "GIF"
    std::vector<std::string> files;   // CF_HDROP, full paths (system code page)
};

UINT PngClipboardFormat();
UINT GifClipboardFormat();
// Opens the clipboard (trying for up to two seconds) and reads what is there.
ClipboardContents ReadClipboard();
// One format's data only (a program that renders its formats on demand renders just this one);
// empty when the clipboard could not be opened or holds no such data.
std::vector<std::uint8_t> ReadClipboardFormat(UINT format);
// The "PNG" format read with the tests' own reader; nothing when there is none or it does not read.
std::optional<compose::Picture> ReadClipboardPng();
// Empties the clipboard and puts text (system code page) there; false when it could not.
bool PutClipboardText(const std::string& text);

}  // namespace testing_support
