// A read-only view of a run of elements held elsewhere (the tables of a window description).
#pragma once

#include <cstddef>

namespace vorlin {

template <typename T>
class Span {
public:
    constexpr Span() = default;
    constexpr Span(const T* first, std::size_t count) : data_(first), size_(count) {}
    template <std::size_t N>
    constexpr Span(const T (&array)[N]) : data_(array), size_(N) {}  // NOLINT: tables convert implicitly

    constexpr const T* begin() const { return data_; }
    constexpr const T* end() const { return data_ + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    constexpr const T& operator[](std::size_t index) const { return data_[index]; }

private:
    const T* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace vorlin
