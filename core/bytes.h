// Byte arrays: images, snapshots and HTTP bodies travel in one of these two forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vorlin {

// An owned byte array. An absent array and an empty one are the same thing.
using Bytes = std::vector<std::uint8_t>;

// A borrowed, read-only byte array, such as an image built into the program.
// Whoever hands one out keeps the bytes alive; nobody frees or changes them through it.
struct ByteView {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;

    ByteView() = default;
    ByteView(const std::uint8_t* bytes, std::size_t count) : data(bytes), size(count) {}
    ByteView(const Bytes& bytes) : data(bytes.data()), size(bytes.size()) {}  // NOLINT: views of owned arrays are implicit

    bool empty() const { return size == 0 || data == nullptr; }
    const std::uint8_t* begin() const { return data; }
    const std::uint8_t* end() const { return data + size; }
};

}  // namespace vorlin
