// Ctrl+C and Ctrl+Break in the console while a command writes files, and the time a command took
// as the commands tell it.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

namespace cli {

// While it lives, Ctrl+C or Ctrl+Break sets Requested() instead of ending the process, so that a
// command stops between files and keeps its promise (every file whole, an album all or nothing).
// A console control handler is given no context: the one command a process runs is reached
// through one flag.
class ConsoleInterrupt {
public:
    ConsoleInterrupt();
    ~ConsoleInterrupt();
    ConsoleInterrupt(const ConsoleInterrupt&) = delete;
    ConsoleInterrupt& operator=(const ConsoleInterrupt&) = delete;

    std::atomic<bool>& Requested();
};

// "12.3": seconds with one decimal.
std::string SecondsText(std::chrono::steady_clock::duration elapsed);

}  // namespace cli
