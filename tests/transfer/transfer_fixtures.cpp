/*
 * Builds the test pattern, starts the peer program, makes events the peer can open by name, and
 * checks the picture files the peer saved. ExpectPictureForms decodes the PNG with the platform
 * and the two DIBs through ReadDibV5 and ReadDib24. Each reader first writes a description of the
 * header into `problem` and gives nothing for any header other than the one expected. Each decoded
 * form is then compared with the source picture; the 24-bit form is compared with the picture laid
 * over white.
 */
#include "tests/transfer/transfer_fixtures.h"

#include <sstream>

#include "tests/support/picture_readers.h"
#include "tests/support/platform_pictures.h"

namespace transfer_test {

compose::Picture PatternPicture(int width, int height) {
    compose::Picture picture;
    picture.width = width;
    picture.height = height;
    const int count = width * height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int index = y * width + x;
            // From fully opaque at the first pixel to fully transparent at the last.
            const std::uint32_t alpha = count > 1 ? static_cast<std::uint32_t>(255 - (255 * index) / (count - 1)) : 255u;
            // Each channel wraps at 256 through the mask: x = 9 gives 9 * 29 + 17 = 278, so red is
            // 22.
            const std::uint32_t red = static_cast<std::uint32_t>(x * 29 + 17) & 0xFF;
            const std::uint32_t green = static_cast<std::uint32_t>(y * 41 + 5) & 0xFF;
            const std::uint32_t blue = static_cast<std::uint32_t>(x * 7 + y * 13 + 100) & 0xFF;
            picture.pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
        }
    }
    return picture;
}

Peer::Peer(const std::string& arguments)
    : testing_support::ChildProcess(testing_support::ProgramBeside("transfer_peer.exe"), arguments) {}

std::optional<DWORD> RunPeer(const std::string& arguments) {
    Peer peer(arguments);
    return peer.Wait(30000);
}

// The process id keeps events of test programs running side by side apart, and `role` separates
// the events of one test. The event is manual-reset and starts unsignalled, so once set it stays
// set for any number of waits.
NamedEvent::NamedEvent(const std::string& role)
    : name_("vorlin-transfer-test-" + std::to_string(GetCurrentProcessId()) + "-" + role),
      event_(CreateEventA(nullptr, TRUE, FALSE, name_.c_str())) {}

std::vector<unsigned> NumbersOfLines(const std::string& text) {
    std::vector<unsigned> numbers;
    std::istringstream lines(text);
    unsigned number = 0;
    while (lines >> number) numbers.push_back(number);
    return numbers;
}

std::optional<compose::Picture> ReadDibV5(const vorlin::Bytes& dib, std::string& problem) {
    const testing_support::ReadDibResult read = testing_support::ReadDib(dib);
    const testing_support::DibHeader& header = read.header;
    std::ostringstream fields;
    fields << "size " << header.size << ", " << header.width << " x " << header.height << ", planes " << header.planes
           << ", bits " << header.bitCount << ", compression " << header.compression << std::hex << ", masks " << header.redMask
           << " " << header.greenMask << " " << header.blueMask << " " << header.alphaMask << ", colour space " << header.colourSpace;
    // Set before the checks, so a refused header is reported with its fields. std::hex stays in
    // effect, so the masks and the colour space print in hex.
    problem = fields.str();
    if (header.size != sizeof(BITMAPV5HEADER) || header.width <= 0 || header.height <= 0 || header.planes != 1 ||
        header.bitCount != 32 || header.compression != BI_BITFIELDS || header.redMask != 0x00FF0000 ||
        header.greenMask != 0x0000FF00 || header.blueMask != 0x000000FF || header.alphaMask != 0xFF000000 ||
        header.colourSpace != 0x73524742 /* LCS_sRGB */ || header.colourCount != 0) {
        return std::nullopt;
    }
    // The pixels follow the header directly: the masks live in it, and there is no colour table.
    if (!read) return problem += ", " + read.problem, std::nullopt;
    return read.picture;
}

std::optional<compose::Picture> ReadDib24(const vorlin::Bytes& dib, std::string& problem) {
    const testing_support::ReadDibResult read = testing_support::ReadDib(dib);
    const testing_support::DibHeader& header = read.header;
    std::ostringstream fields;
    fields << "size " << header.size << ", " << header.width << " x " << header.height << ", bits " << header.bitCount
           << ", compression " << header.compression;
    problem = fields.str();
    if (header.size != sizeof(BITMAPINFOHEADER) || header.width <= 0 || header.height <= 0 || header.planes != 1 ||
        header.bitCount != 24 || header.compression != BI_RGB || header.colourCount != 0) {
        return std::nullopt;
    }
    if (!read) return problem += ", " + read.problem, std::nullopt;
    return read.picture;
}

void ExpectPictureForms(const ScratchFolder& received, const std::string& pngFile, const std::string& dibV5File,
                        const std::string& dibFile, const compose::Picture& picture) {
    const compose::Picture fromPng = testing_support::DecodeWithPlatform(ReadFileBytes(received.File(pngFile)));
    EXPECT_FALSE(fromPng.empty()) << "GDI+ does not read the PNG";
    // Compared only when decoding worked, so an unreadable PNG fails once instead of twice.
    if (!fromPng.empty()) {
        EXPECT_TRUE(SameArgb(fromPng, picture)) << "PNG";
    }

    std::string problem;
    const std::optional<compose::Picture> withAlpha = ReadDibV5(ReadFileBytes(received.File(dibV5File)), problem);
    EXPECT_TRUE(withAlpha) << problem;
    if (withAlpha) {
        EXPECT_TRUE(SameArgb(*withAlpha, picture)) << "CF_DIBV5";
    }

    // Reuses `problem`; ReadDib24 overwrites what ReadDibV5 left there.
    const std::optional<compose::Picture> overWhite = ReadDib24(ReadFileBytes(received.File(dibFile)), problem);
    EXPECT_TRUE(overWhite) << problem;
    compose::Picture expected = picture;
    // A 24-bit DIB carries no alpha, so each expected pixel is blended over white and made opaque
    // before the comparison.
    for (std::uint32_t& pixel : expected.pixels) pixel = 0xFF000000u | testing_support::OverWhite(pixel);
    if (overWhite) {
        EXPECT_TRUE(SameArgb(*overWhite, expected)) << "CF_DIB";
    }
}

}  // namespace transfer_test
