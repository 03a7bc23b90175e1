// Figures of adding a 4000 × 3000 JPEG (a thing against a plain wall, with the fine noise a camera
// leaves) as an own part, as the command line and the window add it: the whole AddOwnPart, and its
// steps one by one. The JPEG is made here with the system's encoder. Goal: the whole under 0.5 s.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compose/ownparts/part_making.h"
#include "compose/ownparts/picture_header.h"
#include "compose/parts/own_parts.h"
#include "core/whole_file_write.h"
#include "decoding/picture_decoding.h"
#include "ownparts/bounded_file_read.h"
#include "ownparts/own_part_store.h"
#include "tests/support/figures.h"
#include "tests/support/files.h"
#include "tests/support/platform_pictures.h"

namespace {

using testing_support::WallMilliseconds;

// Builds the test picture: a disc of radius 0.3 × height (900 px for 3000) centred on a light
// wall. Every pixel gets the same grain added to all three channels. Because the seed is fixed,
// every run encodes the same picture.
compose::Picture Photo(int width, int height) {
    compose::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * height);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // This is a linear congruential step. Bits 16 to 18 of the state give 0 to 7, so the
            // grain runs from -3 to +4. That keeps each channel inside 0 to 255: the lowest is 40
            // - 3 = 37 and the highest 236 + 4 = 240.
            noise = noise * 1103515245u + 12345u;
            const int grain = static_cast<int>((noise >> 16) & 7) - 3;
            // Both offsets are divided by the same 0.3 × height, so the thing is a circle even
            // though the width and height differ.
            const double dx = (x - width / 2.0) / (height * 0.3);
            const double dy = (y - height / 2.0) / (height * 0.3);
            const bool thing = dx * dx + dy * dy < 1.0;
            const int r = (thing ? 200 : 236) + grain;
            const int g = (thing ? 90 : 232) + grain;
            const int b = (thing ? 40 : 224) + grain;
            picture.pixels[static_cast<std::size_t>(y) * width + x] =
                0xFF000000u | static_cast<std::uint32_t>(r) << 16 | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b);
        }
    }
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    // A non-numeric argument reads as 0 and is raised to 1 round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    testing_support::ScratchFolder folder("bench_own_part_import");
    const std::string jpeg = folder / "photo.jpg";
    // The JPEG is encoded once and read back from disk in every round, so encoding never counts in
    // the figures.
    const testing_support::FileBytes encoded = testing_support::EncodeWithPlatform(Photo(4000, 3000), L"image/jpeg");
    if (encoded.empty() || !testing_support::WriteFileBytes(jpeg, encoded)) {
        std::printf("could not make the 4000 x 3000 JPEG\n");
        return 1;
    }
    std::printf("a 4000 x 3000 JPEG of %.1f MB, %d rounds\n", encoded.size() / (1024.0 * 1024.0), rounds);

    std::vector<double> read, decode, make, write, whole;
    for (int round = 0; round < rounds; ++round) {
        double start = WallMilliseconds();
        // The read figure covers both the bounded file read and the header check, since both
        // happen before the clock is stopped.
        const ownparts::BoundedRead file = ownparts::ReadBoundedFile(jpeg, compose::kMaxPictureFileBytes);
        const compose::PictureHeaderCheck header = compose::CheckPictureHeader(file.bytes);
        read.push_back(WallMilliseconds() - start);
        if (!header.header) {
            std::printf("header refused: %s\n", header.reason.c_str());
            return 1;
        }
        start = WallMilliseconds();
        // The decoder is given the width and height the header reported.
        const decoding::DecodedFile decoded = decoding::DecodePictureBytes(file.bytes, header.header->width, header.header->height);
        decode.push_back(WallMilliseconds() - start);
        if (!decoded.picture) {
            std::printf("not decoded: %s\n", decoded.reason.c_str());
            return 1;
        }
        start = WallMilliseconds();
        const compose::PartMaking made = compose::MakePart(*decoded.picture, {compose::Layer::Face, 1, false});
        make.push_back(WallMilliseconds() - start);
        if (!made.part) {
            std::printf("not made: %s\n", made.reason.c_str());
            return 1;
        }
        start = WallMilliseconds();
        // This step times making the drawings and writing only the high one. The write outcome is
        // not checked.
        const compose::OwnPartDrawings drawings = compose::PartDrawings(*made.part, "照片");
        vorlin::WriteWholeFile(folder / "part.png", drawings.high);
        write.push_back(WallMilliseconds() - start);

        // The whole import, into a folder where the part is not yet.
        testing_support::ScratchFolder parts("bench_own_part_store");
        compose::UninstallAllOwnParts();
        ownparts::AddRequest request;
        request.layer = compose::Layer::Face;
        request.file = jpeg;
        start = WallMilliseconds();
        // The whole import repeats all the steps from the JPEG path. Its time is measured on its
        // own, so it need not equal the sum of the step figures.
        const ownparts::AddResult added = ownparts::AddOwnPart(parts.Path(), request);
        whole.push_back(WallMilliseconds() - start);
        if (added.outcome != ownparts::AddOutcome::Added) {
            std::printf("not added: %s\n", added.message.c_str());
            return 1;
        }
    }
    // Each list holds one sample per round; PrintSpread reports it.
    testing_support::PrintSpread("read the file and its header", read);
    testing_support::PrintSpread("decode (GDI+)", decode);
    testing_support::PrintSpread("make the part", make);
    testing_support::PrintSpread("encode and write the 240-px PNG", write);
    testing_support::PrintSpread("AddOwnPart, the whole import (goal 500 ms)", whole);
    return 0;
}
