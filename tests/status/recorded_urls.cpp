/*
 * Reads the file named by VORLIN_URL_LOG one line per URL, empties it, and polls it until enough
 * lines appear. LogPath throws when the variable is missing or empty, so each call fails loudly
 * outside the wrapper script.
 */
#include "tests/status/recorded_urls.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace status_test {
namespace {

std::string LogPath() {
    const char* path = std::getenv("VORLIN_URL_LOG");
    if (path == nullptr || *path == '\0') throw std::runtime_error("VORLIN_URL_LOG is not set: run through run_with_site.sh");
    return path;
}

}  // namespace

std::vector<std::string> RecordedUrls() {
    std::ifstream log(LogPath());
    std::vector<std::string> urls;
    for (std::string line; std::getline(log, line);) urls.push_back(line);
    return urls;
}

void ForgetRecordedUrls() {
    std::ofstream(LogPath(), std::ios::trunc);
}

bool WaitForRecordedUrls(std::size_t count, DWORD timeoutMs) {
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    // Rereads the whole file every 20 ms and returns false once the tick count reaches the bound.
    while (RecordedUrls().size() < count) {
        if (GetTickCount64() >= until) return false;
        Sleep(20);
    }
    return true;
}

}  // namespace status_test
