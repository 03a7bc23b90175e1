// Figures of making a user's picture into a part: a 12-megapixel photo of a thing against a plain
// wall, as a camera gives it (lying on its side), decoded already; the system's decoder is timed
// where the program calls it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compose/codecs/picture_files.h"
#include "compose/ownparts/part_making.h"
#include "core/whole_file_write.h"
#include "tests/support/figures.h"

namespace {

// A wall with a little noise, as a photo has, and a dark-rimmed orange ball on it.
compose::Picture Photo(int width, int height) {
    compose::Picture photo{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    std::uint32_t noise = 12345;
    // The ball sits at the centre with a radius of height / 3 (1000 px for 3000), inside a dark
    // rim height / 40 (75 px) wide. Distances are squared in long long, without a square root.
    const long long cx = width / 2, cy = height / 2, inner = height / 3, outer = inner + height / 40;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // The top three bits give a grain of 0 to 7. On the wall and the rim it is added to
            // all three channels through 0x010101; on the ball it is added only to the lowest
            // byte.
            const std::uint32_t grain = (noise >> 28) & 7;
            const long long d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            std::uint32_t pixel = 0xFFE0DCD0u + grain * 0x010101u;
            if (d2 < inner * inner) pixel = 0xFFF08020u + grain;
            else if (d2 < outer * outer) pixel = 0xFF302010u + grain * 0x010101u;
            photo.pixels[static_cast<std::size_t>(y) * width + x] = pixel;
        }
    }
    return photo;
}

// The failure reason is printed straight after the name, with nothing between them.
void Write(const std::string& folder, const char* name, const compose::Picture& picture) {
    const vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(folder + "\\" + name, compose::EncodePng(picture));
    std::printf("%s %s%s\n", outcome.written ? "wrote" : "could not write", name, outcome.written ? "" : outcome.reason.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // At least one round; ten if no argument is given.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const compose::Picture photo = Photo(4000, 3000);
    // The printed label calls this choice orientation 6.
    const compose::PartMakingChoice choice{compose::Layer::Face, 6, false};
    std::vector<double> samples;
    compose::PartMaking making;
    // Processor time is taken over all rounds together and then divided, while wall time is
    // sampled round by round.
    const double processorStart = testing_support::ThreadMicroseconds();
    for (int i = 0; i < rounds; ++i) {
        const double start = testing_support::WallMilliseconds();
        // Only the last round's result is kept; it is checked after the timing.
        making = compose::MakePart(photo, choice);
        samples.push_back(testing_support::WallMilliseconds() - start);
    }
    const double processorMilliseconds = (testing_support::ThreadMicroseconds() - processorStart) / 1000 / rounds;
    testing_support::PrintSpread("MakePart, 4000 x 3000 photo, plain wall, orientation 6", samples);
    std::printf("processor time %.1f ms a picture (the clock on the wall counts other work on a shared machine)\n",
                processorMilliseconds);
    if (!making.part) {
        std::printf("refused: %s\n", making.reason.c_str());
        return 1;
    }
    std::printf("code %s (goal: import of a 12-megapixel JPEG within 500 ms, the system's decoder taking ~450 ms)\n",
                compose::OwnPartCode(compose::Layer::Face, making.part->fingerprint).c_str());
    // With a second argument as the folder, the template and both drawings of the made part are
    // written there as PNG files.
    if (argc > 2) {
        Write(argv[2], "template.png", compose::PartTemplate());
        Write(argv[2], "photo-part.png", making.part->high);
        Write(argv[2], "photo-part-24.png", making.part->standard);
    }
    return 0;
}
