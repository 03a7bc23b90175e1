// A thread of the test that answers the message boxes a process shows and records what they said.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/support/window_test_support.h"

namespace testing_support {

// Watches for visible dialog windows (#32770) of one process, this one or another. Each new box
// is read, handed to the probe (which may look around the program while the box is open), then
// answered by a posted click on its OK button; the watcher waits for it to go before looking for
// the next.
class BoxWatcher {
public:
    using Probe = std::function<void(HWND box, SeenBox& seen)>;

    explicit BoxWatcher(DWORD processId = GetCurrentProcessId(), Probe probe = {});
    ~BoxWatcher();
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::vector<SeenBox> Seen() const;  // in the order they came
    std::size_t Count() const;
    // Waits without pumping: for a test thread whose boxes come from another process.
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

}  // namespace testing_support
