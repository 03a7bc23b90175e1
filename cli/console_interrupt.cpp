/*
 * Keeps one process-wide flag that the console control handler sets on Ctrl+C or Ctrl+Break, and
 * formats elapsed time for the commands' messages.
 */
#include "cli/console_interrupt.h"

#include <windows.h>

#include <cstdio>

namespace cli {
namespace {

std::atomic<bool> interruptRequested{false};

BOOL WINAPI OnConsoleControl(DWORD event) {
    // Any other event returns FALSE, which passes it on to the next handler in the chain, by
    // default the one that ends the process.
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    interruptRequested.store(true);
    return TRUE;
}

}  // namespace

ConsoleInterrupt::ConsoleInterrupt() {
    // Cleared on construction so that an earlier request cannot stop a later command.
    interruptRequested.store(false);
    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

ConsoleInterrupt::~ConsoleInterrupt() {
    SetConsoleCtrlHandler(OnConsoleControl, FALSE);
}

std::atomic<bool>& ConsoleInterrupt::Requested() {
    return interruptRequested;
}

std::string SecondsText(std::chrono::steady_clock::duration elapsed) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", std::chrono::duration<double>(elapsed).count());
    return text;
}

}  // namespace cli
