// What the transfer tests share: a picture whose errors show, a second program to run, and
// readers for the forms a receiving program gets.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "compose/pixels/picture.h"
#include "core/bytes.h"
#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/picture_checks.h"

namespace transfer_test {

// Every pixel a different colour, with alpha from 0 to 255 across it (many partial values).
compose::Picture PatternPicture(int width, int height);

using testing_support::FileExists;
using testing_support::ReadFileBytes;
using testing_support::SameArgb;
using testing_support::ScratchFolder;
using testing_support::WriteFileText;

// transfer_peer.exe (next to the test program) with the given arguments; ended if it still runs
// when the test is done with it.
class Peer : public testing_support::ChildProcess {
public:
    explicit Peer(const std::string& arguments);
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

std::vector<unsigned> NumbersOfLines(const std::string& text);

// The packed DIBs as a receiving program reads them, held to the header the program must write;
// nothing when the bytes are not what they should be.
// CF_DIBV5: a BITMAPV5HEADER with BI_BITFIELDS, the usual masks, sRGB, then 32-bit pixels bottom-up.
std::optional<compose::Picture> ReadDibV5(const vorlin::Bytes& dib, std::string& problem);
// CF_DIB: a BITMAPINFOHEADER, 24 bits bottom-up; the pixels come back opaque (alpha 255).
std::optional<compose::Picture> ReadDib24(const vorlin::Bytes& dib, std::string& problem);

// The picture in the three forms the peer saved into `received` (GDI+ reads the PNG, the DIBs are
// read by hand): PNG and CF_DIBV5 exactly, CF_DIB over white.
void ExpectPictureForms(const ScratchFolder& received, const std::string& pngFile, const std::string& dibV5File,
                        const std::string& dibFile, const compose::Picture& picture);

}  // namespace transfer_test
