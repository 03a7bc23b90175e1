#include "compose/compression/checksums.h"

#include <array>

namespace compose {
namespace {

// Eight tables let the CRC take eight bytes a step; the first is the classic byte table.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

CrcTables MakeCrcTables() {
    CrcTables tables{};
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        std::uint32_t crc = byte;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        tables[0][byte] = crc;
    }
    for (std::uint32_t byte = 0; byte < 256; ++byte) {
        for (std::size_t slice = 1; slice < 8; ++slice) {
            const std::uint32_t previous = tables[slice - 1][byte];
            tables[slice][byte] = (previous >> 8) ^ tables[0][previous & 0xFF];
        }
    }
    return tables;
}

const CrcTables& Tables() {
    static const CrcTables tables = MakeCrcTables();
    return tables;
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    const CrcTables& t = Tables();
    crc = ~crc;
    while (size >= 8) {
        const std::uint32_t low = crc ^ (static_cast<std::uint32_t>(data[0]) | (static_cast<std::uint32_t>(data[1]) << 8) |
                                         (static_cast<std::uint32_t>(data[2]) << 16) |
                                         (static_cast<std::uint32_t>(data[3]) << 24));
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
        data += 8;
        size -= 8;
    }
    while (size-- > 0) crc = t[0][(crc ^ *data++) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::uint32_t Adler32(const std::uint8_t* data, std::size_t size, std::uint32_t adler) {
    constexpr std::uint32_t kModulus = 65521;
    // A run short enough that its weighted byte sum below fits 32 bits: 255 · n(n+1)/2 < 2^32.
    constexpr std::size_t kRun = 5552;
    std::uint32_t a = adler & 0xFFFF;
    std::uint64_t b = adler >> 16;
    while (size > 0) {
        const std::size_t run = size < kRun ? size : kRun;
        // Over a run, b gains run · a plus each byte weighted by the number of sums it enters;
        // without the byte-to-byte dependency of the textbook loop the sums vectorise.
        std::uint32_t bytes = 0, weighted = 0;
        for (std::size_t i = 0; i < run; ++i) {
            bytes += data[i];
            weighted += static_cast<std::uint32_t>(run - i) * data[i];
        }
        b += static_cast<std::uint64_t>(run) * a + weighted;
        a = (a + bytes) % kModulus;
        b %= kModulus;
        data += run;
        size -= run;
    }
    return static_cast<std::uint32_t>(b << 16) | a;
}

}  // namespace compose
