// Standard output and error of a program built for the window subsystem.
#pragma once

#include <windows.h>

#include <string>

namespace cli {

// Where the program's texts go. A stream already redirected to a file, pipe or device by whoever
// started the program is written there as GBK bytes. A stream with nowhere to go is sent to the
// console of the parent process, when it has one, as characters, whatever the console's code
// page; otherwise the text is dropped, as a window program's output always was.
class ConsoleOutput {
public:
    ConsoleOutput();
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    // Writes GBK text as it is: line ends ("\r\n") and in-place updates ("\r") are the caller's.
    void Out(const std::string& text);
    void Error(const std::string& text);

private:
    struct Stream {
        HANDLE handle = nullptr;
        bool isConsole = false;
        bool opened = false;  // ours to close
    };

    Stream OpenStream(DWORD which);
    bool AttachParentConsole();
    void Write(const Stream& stream, const std::string& text);

    int attached_ = -1;  // unknown until a stream needs the parent's console; set before the streams
    bool wroteToParentConsole_ = false;
    Stream out_;
    Stream error_;
};

}  // namespace cli
