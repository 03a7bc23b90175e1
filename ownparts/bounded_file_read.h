// Reading a whole file from outside, its size checked through its handle before any memory is
// reserved for it.
#pragma once

#include <cstdint>
#include <string>

#include "core/bytes.h"

namespace ownparts {

struct BoundedRead {
    enum class Outcome { Read, Missing, TooLarge, Failed };
    Outcome outcome = Outcome::Failed;
    vorlin::Bytes bytes;
    std::uint64_t size = 0;  // the file's size, known once it was opened
    std::string reason;      // why not, in the user's language, when not read
};

// The file's bytes when it holds at most `limit` bytes.
BoundedRead ReadBoundedFile(const std::string& path, std::uint64_t limit);

// "12.5 MB", "830 KB": a file's size as the user is told it.
std::string SizeText(std::uint64_t bytes);

}  // namespace ownparts
