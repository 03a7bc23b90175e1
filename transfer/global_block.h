// Global memory blocks: what the clipboard and OLE data transfers carry between programs.
#pragma once

#include <windows.h>

#include "core/bytes.h"
#include "core/gdi_handles.h"

namespace transfer {

inline BOOL WINAPI FreeGlobalBlock(HGLOBAL block) { return GlobalFree(block) == nullptr; }

// A block its holder frees unless it hands it on (to the clipboard, or to a medium whose receiver
// releases it) with Release.
using OwnedGlobal = vorlin::OwnedHandle<HGLOBAL, FreeGlobalBlock>;

// A movable block holding a copy of the bytes; an empty holder when memory runs out.
OwnedGlobal GlobalBlockOf(vorlin::ByteView bytes);

// A movable block of `size` bytes that fill(std::uint8_t*) writes; an empty holder when memory
// runs out. Spares the copy of a form made in ordinary memory first.
template <typename Fill>
OwnedGlobal GlobalBlockFilledBy(std::size_t size, Fill fill);

// A copy of a block's bytes; empty when it cannot be locked.
vorlin::Bytes BytesOfGlobal(HGLOBAL block);

// A block locked for the lifetime of this value.
class LockedGlobal {
public:
    explicit LockedGlobal(HGLOBAL block)
        : block_(block), data_(block != nullptr ? static_cast<std::uint8_t*>(GlobalLock(block)) : nullptr) {}
    ~LockedGlobal() {
        if (data_ != nullptr) GlobalUnlock(block_);
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;

    std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return data_ != nullptr ? GlobalSize(block_) : 0; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    HGLOBAL block_;
    std::uint8_t* data_;
};

template <typename Fill>
OwnedGlobal GlobalBlockFilledBy(std::size_t size, Fill fill) {
    // A block of size 0 would be a discarded one that cannot be locked.
    OwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE, size > 0 ? size : 1));
    if (!block) return block;
    {
        LockedGlobal locked(block.Get());
        if (!locked) return OwnedGlobal();
        fill(locked.Data());
    }
    return block;
}

}  // namespace transfer
