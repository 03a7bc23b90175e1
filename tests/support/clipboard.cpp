/*
 * Reaches the system clipboard as an outside program would. Each open is retried through PumpUntil
 * for two seconds, and each reader copies the data out of global memory and closes the clipboard
 * before returning. ClipboardHolder plays the busy program: its thread opens the clipboard,
 * signals the constructor through one event, and keeps it until the other event or the hold time
 * ends.
 */
#include "tests/support/clipboard.h"

#include <shellapi.h>

#include <cstring>

#include "tests/support/picture_readers.h"
#include "tests/support/window_test_support.h"

namespace testing_support {
namespace {

constexpr DWORD kOpenTimeoutMs = 2000;

bool OpenWithRetry() {
    // Retried because OpenClipboard fails while another thread or program has the clipboard open.
    return PumpUntil([] { return OpenClipboard(nullptr) != FALSE; }, kOpenTimeoutMs);
}

std::vector<std::uint8_t> DataOf(UINT format) {
    HANDLE data = GetClipboardData(format);
    if (data == nullptr) return {};
    const auto* bytes = static_cast<const std::uint8_t*>(GlobalLock(data));
    if (bytes == nullptr) return {};
    // GlobalSize may exceed what was stored, so the copy can carry trailing bytes. Text is cut at
    // its terminator below.
    std::vector<std::uint8_t> copy(bytes, bytes + GlobalSize(data));
    GlobalUnlock(data);
    return copy;
}

}  // namespace

ClipboardHolder::ClipboardHolder(DWORD holdMs)
    : release_(CreateEventA(nullptr, TRUE, FALSE, nullptr)), openedEvent_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
    // Opened and closed on this one thread, since only the thread that opened the clipboard can
    // close it.
    thread_ = std::thread([this, holdMs] {
        const DWORD start = GetTickCount();
        bool open = false;
        while (!(open = OpenClipboard(nullptr) != FALSE) && GetTickCount() - start < 1000) Sleep(5);
        if (!open) {
            // Signalled on failure too, so the constructor does not sit out its two seconds.
            // opened_ stays false.
            SetEvent(openedEvent_);
            return;
        }
        opened_ = true;
        SetEvent(openedEvent_);
        WaitForSingleObject(release_, holdMs);
        CloseClipboard();
    });
    // Waits at most two seconds; Holding() tells whether the thread got the clipboard.
    WaitForSingleObject(openedEvent_, 2000);
}

ClipboardHolder::~ClipboardHolder() {
    // Ends the hold early, so destruction does not wait out holdMs.
    SetEvent(release_);
    if (thread_.joinable()) thread_.join();
    CloseHandle(release_);
    CloseHandle(openedEvent_);
}


UINT PngClipboardFormat() {
    return RegisterClipboardFormatA("PNG");
}

UINT GifClipboardFormat() {
    return RegisterClipboardFormatA("GIF");
}

ClipboardContents ReadClipboard() {
    ClipboardContents contents;
    if (!OpenWithRetry()) return contents;
    contents.opened = true;
    // Passing 0 starts the enumeration, and a returned 0 ends it.
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        contents.formats.push_back(format);
    }
    contents.hasPng = IsClipboardFormatAvailable(PngClipboardFormat()) != FALSE;
    contents.hasDibV5 = IsClipboardFormatAvailable(CF_DIBV5) != FALSE;
    contents.hasDib = IsClipboardFormatAvailable(CF_DIB) != FALSE;
    contents.hasText = IsClipboardFormatAvailable(CF_TEXT) != FALSE;
    contents.hasGif = IsClipboardFormatAvailable(GifClipboardFormat()) != FALSE;
    if (contents.hasGif) contents.gif = DataOf(GifClipboardFormat());
    if (HANDLE drop = GetClipboardData(CF_HDROP)) {
        // The index 0xFFFFFFFF asks for the number of files rather than a name.
        const UINT count = DragQueryFileA(static_cast<HDROP>(drop), 0xFFFFFFFF, nullptr, 0);
        for (UINT index = 0; index < count; ++index) {
            char path[MAX_PATH * 2] = {};
            // A path longer than the buffer is cut to fit.
            DragQueryFileA(static_cast<HDROP>(drop), index, path, sizeof(path));
            contents.files.push_back(path);
        }
    }
    if (contents.hasPng) contents.png = DataOf(PngClipboardFormat());
    if (contents.hasDibV5) contents.dibV5 = DataOf(CF_DIBV5);
    if (contents.hasDib) contents.dib = DataOf(CF_DIB);
    if (contents.hasText) {
        const std::vector<std::uint8_t> text = DataOf(CF_TEXT);
        // strnlen stops at the first zero or at the block's end, so a block with no terminator
        // still reads.
        contents.text.assign(reinterpret_cast<const char*>(text.data()), strnlen(reinterpret_cast<const char*>(text.data()), text.size()));
    }
    CloseClipboard();
    return contents;
}

std::vector<std::uint8_t> ReadClipboardFormat(UINT format) {
    if (!OpenWithRetry()) return {};
    std::vector<std::uint8_t> data = DataOf(format);
    CloseClipboard();
    return data;
}

std::optional<compose::Picture> ReadClipboardPng() {
    return ReadPng(ReadClipboardFormat(PngClipboardFormat())).picture;
}

bool PutClipboardText(const std::string& text) {
    if (!OpenWithRetry()) return false;
    // Emptied first so the text becomes the only format there.
    EmptyClipboard();
    bool put = false;
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
        std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
        GlobalUnlock(memory);
        // On success the system owns the memory, so it is freed here only on failure.
        put = SetClipboardData(CF_TEXT, memory) != nullptr;
        if (!put) GlobalFree(memory);
    }
    CloseClipboard();
    return put;
}

}  // namespace testing_support
