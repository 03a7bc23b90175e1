// Finding, reading and answering the message boxes a process shows, from a thread of the test.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace status_test {

struct SeenBox {
    std::string title;
    std::string text;                 // the Static with id 0xFFFF
    bool iconShown = false;           // a visible icon Static that shows an icon
    HICON icon = nullptr;             // what that Static shows
    std::vector<int> visibleButtons;  // control ids of the visible buttons
    std::vector<std::string> notes;   // what the test's probe found while the box was open
};

// Watches for visible dialog windows (#32770) of one process. Each new box is read, handed to
// the probe (which may look around the program while the box is open), then answered by a posted
// click on its OK button; the watcher waits for it to go before looking for the next.
class BoxWatcher {
public:
    using Probe = std::function<void(HWND box, SeenBox& seen)>;

    explicit BoxWatcher(DWORD processId = GetCurrentProcessId(), Probe probe = {});
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::vector<SeenBox> Seen() const;
    std::size_t Count() const;
    // For a test thread that pumps no messages of its own (another process shows the boxes).
    bool WaitForCount(std::size_t count, DWORD timeoutMs) const;

private:
    void Watch();

    const DWORD processId_;
    const Probe probe_;
    mutable std::mutex lock_;
    mutable std::condition_variable changed_;
    std::vector<SeenBox> seen_;
    bool stopping_ = false;
    std::thread thread_;
};

// Dispatches this thread's messages until `done` holds or the time is up; reports `done`.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);
void PumpFor(DWORD milliseconds);

// A window's text read the way another thread or process sees it.
std::string WindowText(HWND window);

}  // namespace status_test
