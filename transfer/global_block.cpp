/*
 * Copies bytes into and out of movable global blocks: in through GlobalBlockFilledBy, out through
 * a LockedGlobal that unlocks on return.
 */
#include "transfer/global_block.h"

#include <cstring>

namespace transfer {

OwnedGlobal GlobalBlockOf(vorlin::ByteView bytes) {
    return GlobalBlockFilledBy(bytes.size, [&](std::uint8_t* out) {
        if (bytes.size > 0) std::memcpy(out, bytes.data, bytes.size);
    });
}

vorlin::Bytes BytesOfGlobal(HGLOBAL block) {
    LockedGlobal locked(block);
    if (!locked) return {};
    return vorlin::Bytes(locked.Data(), locked.Data() + locked.Size());
}

}  // namespace transfer
