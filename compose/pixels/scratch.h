#pragma once

// Working memory that a call borrows and gives back when it returns.
//
// Exporting thousands of files, every call needs the same large buffers (canvases, compression
// tables, rows), and making them afresh costs more than the work done in them. Keeping them per
// thread (thread_local) would be simplest, but a MinGW program frees a thread's thread_local
// storage at thread exit in an order that can run their destructors on memory already freed:
// worker threads ending then crash the program now and then. Buffers kept here instead outlive
// the threads: a call borrows a spare one (or a new one when all are lent) and returns it.
//
//     Scratch<Canvas> canvas;
//     canvas->Clear(side);

#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace compose {

template <typename T>
class Scratch {
public:
    Scratch() : item_(TheShelf().Take()) {}
    ~Scratch() { TheShelf().Give(std::move(item_)); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    T& operator*() { return *item_; }
    T* operator->() { return item_.get(); }

private:
    // The spare buffers of one kind, for every thread.
    class Shelf {
    public:
        Shelf() { spare_.reserve(kMostSpare); }  // giving back never allocates

        std::unique_ptr<T> Take() {
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (!spare_.empty()) {
                    std::unique_ptr<T> item = std::move(spare_.back());
                    spare_.pop_back();
                    return item;
                }
            }
            return std::make_unique<T>();
        }

        void Give(std::unique_ptr<T> item) {
            std::lock_guard<std::mutex> lock(mutex_);
            if (spare_.size() < kMostSpare) spare_.push_back(std::move(item));
        }

    private:
        // More than the threads that compose at once; any beyond are freed when given back.
        static constexpr std::size_t kMostSpare = 16;
        std::mutex mutex_;
        std::vector<std::unique_ptr<T>> spare_;
    };

    // Never destroyed: a thread still composing while the process exits must find it whole.
    static Shelf& TheShelf() {
        static Shelf* const shelf = new Shelf;
        return *shelf;
    }

    std::unique_ptr<T> item_;
};

}  // namespace compose
