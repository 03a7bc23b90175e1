// A data object that offers fixed byte blocks, one per clipboard format, as global memory: what a
// drag carries to the program it is dropped on.
#pragma once

#include <windows.h>
#include <objidl.h>

#include <vector>

#include "core/bytes.h"
#include "transfer/com_ref.h"

namespace transfer {

struct OfferedForm {
    CLIPFORMAT format;
    vorlin::Bytes bytes;
};

// The forms are listed in the order given, the preferred one first. Every GetData hands out a
// new block holding a copy that the receiver releases. Nothing when memory runs out.
ComRef<IDataObject> MakeDataObject(std::vector<OfferedForm> forms);

}  // namespace transfer
