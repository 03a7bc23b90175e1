/*
 * Chooses a destination for standard output and for standard error: the handle the process was
 * given, or, when that is unusable, the parent's console opened as CONOUT$. A console gets the
 * text converted to wide characters, and anything else gets the raw bytes. The parent console is
 * attached at most once for both streams, and only handles opened here are closed.
 */
#include "cli/console_output.h"

#include <vector>

namespace cli {
namespace {

bool IsUsable(HANDLE handle) {
    // A handle whose type cannot be told is treated as having nowhere to go.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != FALSE;
}

void WriteBytes(HANDLE handle, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        DWORD written = 0;
        // Loops because WriteFile may take fewer bytes than asked; a failure or a zero-byte write
        // ends the loop instead of spinning.
        if (!WriteFile(handle, text.data() + done, static_cast<DWORD>(text.size() - done), &written, nullptr) ||
            written == 0) {
            return;  // a closed pipe: nobody is reading any more
        }
        done += written;
    }
}

// The console shows characters: converted here, so its own code page does not matter.
void WriteCharacters(HANDLE console, const std::string& text) {
    // The first call only measures how many wide characters the text needs; the second fills a
    // buffer of exactly that length.
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return;
    std::vector<wchar_t> characters(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), characters.data(), length);
    DWORD written = 0;
    WriteConsoleW(console, characters.data(), static_cast<DWORD>(length), &written, nullptr);
}

}  // namespace

ConsoleOutput::ConsoleOutput() : out_(OpenStream(STD_OUTPUT_HANDLE)), error_(OpenStream(STD_ERROR_HANDLE)) {}

ConsoleOutput::~ConsoleOutput() {
    if (out_.opened) CloseHandle(out_.handle);
    if (error_.opened) CloseHandle(error_.handle);
}

void ConsoleOutput::Out(const std::string& text) {
    Write(out_, text);
}

void ConsoleOutput::Error(const std::string& text) {
    Write(error_, text);
}

ConsoleOutput::Stream ConsoleOutput::OpenStream(DWORD which) {
    Stream stream;
    const HANDLE given = GetStdHandle(which);
    if (IsUsable(given)) {
        stream.handle = given;
        stream.isConsole = IsConsole(given);
        return stream;
    }
    if (!AttachParentConsole()) return stream;
    stream.handle = CreateFileA("CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (stream.handle == INVALID_HANDLE_VALUE) {
        stream.handle = nullptr;
        return stream;
    }
    stream.isConsole = true;
    stream.opened = true;
    return stream;
}

bool ConsoleOutput::AttachParentConsole() {
    // -1 means not tried yet; caching the answer keeps the second stream from calling
    // AttachConsole again, which fails once the process is already attached.
    if (attached_ < 0) attached_ = AttachConsole(ATTACH_PARENT_PROCESS) ? 1 : 0;
    return attached_ == 1;
}

void ConsoleOutput::Write(const Stream& stream, const std::string& text) {
    if (stream.handle == nullptr || text.empty()) return;
    // The flag belongs to the object, not the stream, so only the first write to the parent's
    // console, on either stream, gets the leading line break.
    if (stream.opened && !wroteToParentConsole_) {
        // The shell has already printed its prompt when it starts a window program without
        // waiting: the output begins on a line of its own.
        wroteToParentConsole_ = true;
        WriteCharacters(stream.handle, "\r\n");
    }
    if (stream.isConsole) {
        WriteCharacters(stream.handle, text);
    } else {
        WriteBytes(stream.handle, text);
    }
}

}  // namespace cli
