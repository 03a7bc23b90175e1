/*
 * Decodes packed DIB bytes with the shared ReadDib reader, then holds the header to the forms the
 * program must give. DecodeDib fills in the header size and bit count first, so a test can report
 * them even when decoding fails. The picture is filled only when no problem is found.
 */
#include "tests/window_e2e/clipboard_reading.h"

#include <cstdio>

#include "tests/support/picture_readers.h"

namespace window_e2e {
namespace {

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%08X", static_cast<unsigned>(value));
    return text;
}

// Why the header is not one the program may give; empty when it is.
std::string HeaderProblem(const testing_support::DibHeader& header) {
    if (header.bitCount == 32) {
        if (header.compression != BI_BITFIELDS) {
            return "32-bit DIB with compression " + std::to_string(header.compression) + ", not BI_BITFIELDS";
        }
        if (header.size < sizeof(BITMAPV5HEADER)) {
            return "32-bit DIB with a " + std::to_string(header.size) + "-byte header, not BITMAPV5HEADER";
        }
        if (header.redMask != 0x00FF0000 || header.greenMask != 0x0000FF00 || header.blueMask != 0x000000FF ||
            header.alphaMask != 0xFF000000) {
            return "masks " + Hex(header.redMask) + " " + Hex(header.greenMask) + " " + Hex(header.blueMask) + " " +
                   Hex(header.alphaMask);
        }
    } else if (header.bitCount != 24 || header.compression != BI_RGB) {
        return std::to_string(header.bitCount) + "-bit DIB with compression " + std::to_string(header.compression);
    }
    return std::string();
}

}  // namespace

DecodedDib DecodeDib(const Bytes& packed) {
    DecodedDib decoded;
    const testing_support::ReadDibResult read = testing_support::ReadDib(packed);
    decoded.headerSize = read.header.size;
    decoded.bitCount = read.header.bitCount;
    // Bytes too short for a BITMAPINFOHEADER leave the header fields meaningless, so the reader's
    // own reason is kept and the header rules are skipped.
    if (packed.size() < sizeof(BITMAPINFOHEADER)) {
        decoded.problem = read.problem;
        return decoded;
    }
    decoded.problem = HeaderProblem(read.header);
    // A header that passes the rules can still fail to decode; the reader's reason is used only
    // then, so a header problem is reported first.
    if (decoded.problem.empty() && !read) decoded.problem = read.problem;
    if (decoded.problem.empty()) decoded.picture = *read.picture;
    return decoded;
}

}  // namespace window_e2e
