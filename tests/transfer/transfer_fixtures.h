// What the transfer tests share: a picture whose errors show, a second program to run, scratch
// folders, and readers for the forms a receiving program gets.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compose/picture.h"
#include "core/bytes.h"

namespace transfer_test {

// Every pixel a different colour, with alpha from 0 to 255 across it (many partial values).
compose::Picture PatternPicture(int width, int height);

// 0xRRGGBB of a straight-alpha pixel over white, rounded to nearest.
std::uint32_t OverWhite(std::uint32_t argb);

// A folder of its own under the temporary folder, removed with its files.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

// transfer_peer.exe (next to the test program) with the given arguments.
class Peer {
public:
    explicit Peer(const std::string& arguments);
    ~Peer();  // ends it if it is still running
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;
    bool Started() const { return process_ != nullptr; }
    DWORD ProcessId() const { return processId_; }
    // The exit code, or nothing when it has not ended within the time.
    std::optional<DWORD> Wait(DWORD timeoutMs);

private:
    HANDLE process_ = nullptr;
    DWORD processId_ = 0;
};

// Runs the peer to its end: its exit code, or nothing when it did not end within 30 s.
std::optional<DWORD> RunPeer(const std::string& arguments);

// A named event, for the peer to open by name.
class NamedEvent {
public:
    explicit NamedEvent(const std::string& role);
    ~NamedEvent() { CloseHandle(event_); }
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;
    const std::string& Name() const { return name_; }
    HANDLE Get() const { return event_; }

private:
    std::string name_;
    HANDLE event_;
};

bool FileExists(const std::string& path);
vorlin::Bytes ReadFileBytes(const std::string& path);  // empty when missing
bool WriteFileBytes(const std::string& path, const std::string& bytes);
std::vector<unsigned> NumbersOfLines(const std::string& text);

// Pictures as a receiving program reads them; nothing when the bytes are not what they should be.
std::optional<compose::Picture> DecodePng(const vorlin::Bytes& png);  // with GDI+
// CF_DIBV5 as written: the header's fields are checked, then 32-bit pixels bottom-up.
std::optional<compose::Picture> ReadDibV5(const vorlin::Bytes& dib, std::string& problem);
// CF_DIB 24-bit bottom-up; the pixels come back opaque (alpha 255).
std::optional<compose::Picture> ReadDib24(const vorlin::Bytes& dib, std::string& problem);

// Every pixel the same; says where the first difference is and how many there are.
::testing::AssertionResult SamePixels(const compose::Picture& actual, const compose::Picture& expected);

}  // namespace transfer_test
