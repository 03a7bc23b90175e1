// A global memory block with a COM stream over it: what GDI+ decodes an image from.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <memory>

#include "core/bytes.h"

namespace pngcontrol {

class MemStream {
public:
    MemStream() = default;
    MemStream(const MemStream&) = delete;
    MemStream& operator=(const MemStream&) = delete;

    // Gives up this holder's share of the block and stream (as Free).
    virtual void Destroy();
    // A new holder of the same block and stream. They are released once, when the last holder
    // lets go, so destroying an original and its copy never frees one block twice.
    virtual std::unique_ptr<MemStream> Copy() const;
    // Gives up this holder's share; the last holder releases the stream and frees the block.
    virtual void Free();
    // fromBytes: a fixed block holding a copy of the bytes and a stream that leaves the block to
    // us. Otherwise: an empty growable stream that owns its block. Returns the stream or nullptr.
    virtual IStream* Open(vorlin::ByteView bytes, bool fromBytes);
    virtual IStream* GetStream() const;
    // Size of the block in bytes, 0 when there is none.
    virtual SIZE_T GetSize() const;
    // A copy of the whole block.
    virtual vorlin::Bytes ToBytes() const;

    virtual ~MemStream();

private:
    struct Shared;
    HGLOBAL CurrentBlock() const;

    Shared* shared_ = nullptr;
};

}  // namespace pngcontrol
