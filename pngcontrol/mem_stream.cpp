/*
 * Gives MemStream objects shared, counted ownership of one global memory block and the IStream
 * over it. Open builds a new Shared, holding either a fixed copy of the given bytes whose stream
 * leaves the block alone, or an empty growable block that the stream frees itself. Copy adds a
 * holder and Free removes one; the last holder deletes the Shared, which releases the stream and
 * frees any block the stream does not own.
 */
#include "pngcontrol/mem_stream.h"

#include <cstring>

#include "pngcontrol/live_counts.h"

namespace pngcontrol {

struct MemStream::Shared {
    HGLOBAL block = nullptr;
    IStream* stream = nullptr;
    bool streamOwnsBlock = false;  // a growable stream frees its own block on release
    // The opening object is the first holder.
    int holders = 1;

    ~Shared() {
        if (stream) stream->Release();
        if (block && !streamOwnsBlock) GlobalFree(block);
        // Counted down for every block, whoever frees it, matching the count up in Open.
        if (block) live::AddMemoryBlock(-1);
    }
};

void MemStream::Destroy() { Free(); }

std::unique_ptr<MemStream> MemStream::Copy() const {
    auto copy = std::make_unique<MemStream>();
    if (shared_) {
        ++shared_->holders;
        copy->shared_ = shared_;
    }
    return copy;
}

void MemStream::Free() {
    if (!shared_) return;
    if (--shared_->holders == 0) delete shared_;
    shared_ = nullptr;
}

IStream* MemStream::Open(vorlin::ByteView bytes, bool fromBytes) {
    Free();
    auto shared = std::make_unique<Shared>();
    const SIZE_T size = bytes.empty() ? 0 : bytes.size;
    if (fromBytes) {
        shared->block = GlobalAlloc(GMEM_FIXED, size);
        // On failure the Shared, holding nothing, is deleted, and this object is left empty
        // because Free already ran.
        if (!shared->block) return nullptr;
        live::AddMemoryBlock(1);
        if (size != 0) {
            void* target = GlobalLock(shared->block);
            if (target) std::memcpy(target, bytes.data, size);
            GlobalUnlock(shared->block);
        }
        // FALSE: the stream does not free the block, which Shared frees. A failed stream leaves
        // the block held, with GetStream returning null.
        if (FAILED(CreateStreamOnHGlobal(shared->block, FALSE, &shared->stream))) shared->stream = nullptr;
    } else {
        shared->block = GlobalAlloc(GMEM_MOVEABLE, 0);
        if (!shared->block) return nullptr;
        live::AddMemoryBlock(1);
        if (SUCCEEDED(CreateStreamOnHGlobal(shared->block, TRUE, &shared->stream))) {
            shared->streamOwnsBlock = true;
        } else {
            shared->stream = nullptr;
        }
    }
    shared_ = shared.release();
    return shared_->stream;
}

IStream* MemStream::GetStream() const { return shared_ ? shared_->stream : nullptr; }

HGLOBAL MemStream::CurrentBlock() const {
    if (!shared_) return nullptr;
    // A growable stream may have moved to a new block as it grew.
    HGLOBAL block = nullptr;
    if (shared_->streamOwnsBlock && shared_->stream && SUCCEEDED(GetHGlobalFromStream(shared_->stream, &block))) {
        return block;
    }
    return shared_->block;
}

SIZE_T MemStream::GetSize() const {
    HGLOBAL block = CurrentBlock();
    return block ? GlobalSize(block) : 0;
}

vorlin::Bytes MemStream::ToBytes() const {
    HGLOBAL block = CurrentBlock();
    const SIZE_T size = block ? GlobalSize(block) : 0;
    vorlin::Bytes bytes(size);
    if (size != 0) {
        const void* source = GlobalLock(block);
        if (source) std::memcpy(bytes.data(), source, size);
        GlobalUnlock(block);
    }
    return bytes;
}

MemStream::~MemStream() { Free(); }

}  // namespace pngcontrol
