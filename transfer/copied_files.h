// The files a copy of a moving emoticon puts on the clipboard. Unlike a drag's files they must
// outlive the program, since a paste may come after it has ended: they stay in a folder shared by
// every run and go at a later start, once they are old.
#pragma once

#include <windows.h>

#include <string>

#include "core/bytes.h"

namespace transfer {

// "%TEMP%\Vorlin表情合成机\copied"; empty when there is no temporary folder.
std::string CopiedFolder();

// How old a copied file may grow before a start of the program removes it.
inline constexpr ULONGLONG kCopiedFileLifetimeMs = 24ull * 60 * 60 * 1000;

struct CopiedFile {
    std::string path;    // where it is, or where it was to be
    std::string reason;  // why it was not written, in the user's language; empty when it was
};

// Writes "<copied folder>\<stem><extension>" whole or not at all, creating the folders and
// replacing an earlier copy of that name.
CopiedFile WriteCopiedFile(const std::string& stem, vorlin::ByteView bytes, const char* extension);

// Removes the files of the copied folder last written more than `lifetimeMs` before `now` (a
// FILETIME in 100-ns units), and the folder once it is empty. Returns how many went.
int RemoveCopiedFilesOlderThan(ULONGLONG lifetimeMs, const FILETIME& now);

}  // namespace transfer
