#include "transfer/global_block.h"

#include <cstring>

namespace transfer {

OwnedGlobal GlobalBlockOf(vorlin::ByteView bytes) {
    // A block of size 0 would be a discarded one that cannot be locked.
    OwnedGlobal block(GlobalAlloc(GMEM_MOVEABLE, bytes.size > 0 ? bytes.size : 1));
    if (!block) return block;
    {
        LockedGlobal locked(block.Get());
        if (!locked) return OwnedGlobal();
        if (bytes.size > 0) std::memcpy(locked.Data(), bytes.data, bytes.size);
    }
    return block;
}

vorlin::Bytes BytesOfGlobal(HGLOBAL block) {
    LockedGlobal locked(block);
    if (!locked) return {};
    return vorlin::Bytes(locked.Data(), locked.Data() + locked.Size());
}

}  // namespace transfer
