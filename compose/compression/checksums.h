// The two checksums of PNG files: CRC-32 of each chunk and Adler-32 of the zlib stream.
#pragma once

#include <cstddef>
#include <cstdint>

namespace compose {

// Both continue from a previous value, so a checksum can be built up piece by piece.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler = 1);

}  // namespace compose
