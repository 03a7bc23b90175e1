/*
 * Runs one background thread that polls a process for visible dialog windows. It reads the first
 * box it finds, hands it to the probe, clicks its OK button with a posted message, waits for the
 * box to close, and then records it. The list of seen boxes and the stop flag are shared under one
 * mutex, and the condition variable wakes both the thread while it is stopping and any caller of
 * WaitForCount.
 */
#include "tests/support/box_watcher.h"

#include <chrono>

namespace testing_support {
namespace {

constexpr DWORD kLookEveryMs = 10;
constexpr DWORD kBoxGoneTimeoutMs = 10000;

}  // namespace

// thread_ is declared last, so the watching thread starts only after processId_, probe_ and the
// other members are built.
BoxWatcher::BoxWatcher(DWORD processId, Probe probe)
    : processId_(processId), probe_(std::move(probe)), thread_([this] { Watch(); }) {}

BoxWatcher::~BoxWatcher() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        // The flag is set under the lock so Watch cannot miss it between its check and its wait.
        // The notify then cuts short its 10 ms sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BoxWatcher::Watch() {
    std::unique_lock<std::mutex> guard(lock_);
    while (!stopping_) {
        // The lock is dropped while a box is found, read and answered, so Seen, Count and
        // WaitForCount are not held up by the probe or by the pumping.
        guard.unlock();
        const std::vector<HWND> boxes = VisibleDialogs(processId_);
        if (!boxes.empty()) {
            HWND box = boxes.front();
            SeenBox seen = ReadBox(box);
            if (probe_) probe_(box, seen);
            // Posted, never sent: a sent click would wait on the box's own modal loop.
            PostMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
            // The result is ignored: after ten seconds the box is recorded even if it is still
            // showing.
            PumpUntil([box] { return !IsWindow(box) || !IsWindowVisible(box); }, kBoxGoneTimeoutMs);
            guard.lock();
            seen_.push_back(std::move(seen));
            changed_.notify_all();
            // Looks again at once, without sleeping, in case another box follows.
            continue;
        }
        guard.lock();
        // Woken early only to stop.
        changed_.wait_for(guard, std::chrono::milliseconds(kLookEveryMs), [this] { return stopping_; });
    }
}

std::vector<SeenBox> BoxWatcher::Seen() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return seen_;
}

std::size_t BoxWatcher::Count() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return seen_.size();
}

bool BoxWatcher::WaitForCount(std::size_t count, DWORD timeoutMs) const {
    std::unique_lock<std::mutex> guard(lock_);
    return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return seen_.size() >= count; });
}

}  // namespace testing_support
