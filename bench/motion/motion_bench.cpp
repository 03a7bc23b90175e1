// Figures of moving emoticons: processor time to make one 240-px animated GIF and one APNG in each
// motion (median and worst over recipes spread through all of them, one core), their sizes, and
// the largest 240-px GIF over every recipe and motion.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compose/codecs/animation_files.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/frames.h"
#include "compose/emoticon/motion.h"
#include "compose/codecs/picture_files.h"
#include "compose/parts/own_parts.h"
#include "tests/support/figures.h"

namespace {

using testing_support::ThreadMicroseconds;

constexpr int kSize = 240;

// Recipes picked with a stride prime to the number of recipes, so that all three parts vary.
std::vector<compose::Recipe> SpreadRecipes(int count) {
    constexpr long long kStride = 7919;
    std::vector<compose::Recipe> recipes;
    for (int i = 0; i < count; ++i) recipes.push_back(compose::RecipeAt(static_cast<int>(i * kStride % compose::kRecipeCount)));
    return recipes;
}

struct Spread {
    double median = 0, worst = 0;
};

Spread SpreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

// The thread's processor time is counted in steps of the system tick (about 15.6 ms under
// Windows), so each file is made several times and the time shared out.
template <typename Work>
double MillisecondsEach(Work work) {
    constexpr int kRounds = 8;
    const double start = ThreadMicroseconds();
    for (int i = 0; i < kRounds; ++i) work();
    return (ThreadMicroseconds() - start) / kRounds / 1000.0;
}

void MotionFigures(const std::vector<compose::Recipe>& spread) {
    std::printf("%-6s %6s | %-26s | %-26s | %-22s\n", "motion", "frames", "GIF ms: frames+file (med/max)",
                "APNG ms: frames+file", "bytes GIF / APNG (med)");
    for (int motion = 0; motion < compose::kMotionCount; ++motion) {
        std::vector<double> gifTimes, apngTimes, frameTimes, gifBytes, apngBytes;
        std::size_t frameCount = 0;
        for (compose::Recipe recipe : spread) {
            recipe.motion = motion;
            const compose::Look look{kSize, false};
            frameCount = compose::ComposeFrames(recipe, look).size();
            frameTimes.push_back(MillisecondsEach([&] { compose::ComposeFrames(recipe, look); }));
            std::size_t gifSize = 0, apngSize = 0;
            gifTimes.push_back(MillisecondsEach([&] { gifSize = compose::EncodeAnimatedGif(compose::ComposeFrames(recipe, look)).size(); }));
            apngTimes.push_back(MillisecondsEach([&] { apngSize = compose::EncodeApng(compose::ComposeFrames(recipe, look)).size(); }));
            gifBytes.push_back(static_cast<double>(gifSize));
            apngBytes.push_back(static_cast<double>(apngSize));
        }
        const Spread gif = SpreadOf(gifTimes), apng = SpreadOf(apngTimes), frames = SpreadOf(frameTimes);
        std::printf("M%02d %-4s %3zu | %6.1f / %6.1f (frames %5.1f) | %8.1f / %8.1f     | %8.0f / %8.0f\n", motion, compose::MotionName(motion),
                    frameCount, gif.median, gif.worst, frames.median, apng.median, apng.worst, SpreadOf(gifBytes).median,
                    SpreadOf(apngBytes).median);
    }
}

// The largest 240-px GIF over every `step`-th recipe in every motion.
void Largest(int step) {
    std::size_t largest = 0;
    std::string largestCode;
    double total = 0;
    int files = 0;
    for (int ordinal = 0; ordinal < compose::kRecipeCount; ordinal += step) {
        for (int motion = 0; motion < compose::kMotionCount; ++motion) {
            compose::Recipe recipe = compose::RecipeAt(ordinal);
            recipe.motion = motion;
            const std::size_t bytes = compose::EncodeAnimatedGif(compose::ComposeFrames(recipe, {kSize, false})).size();
            total += static_cast<double>(bytes);
            ++files;
            if (bytes > largest) {
                largest = bytes;
                largestCode = compose::RecipeCode(recipe);
            }
        }
        if (ordinal % 230 == 0) {
            std::fprintf(stderr, "\r%d/%d recipes", ordinal + 1, compose::kRecipeCount);
        }
    }
    std::fprintf(stderr, "\n");
    std::printf("largest 240-px GIF over %d files: %zu bytes (%s); mean %.0f bytes\n", files, largest, largestCode.c_str(),
                total / files);
}

// The frames side by side over light grey, the delays below each other in the console.
int WriteStrip(const char* code, int size, const char* path) {
    const compose::RecipeParse parsed = compose::ParseRecipeCode(code);
    if (!parsed.recipe) {
        std::printf("%s\n", parsed.reason.c_str());
        return 2;
    }
    const compose::Frames frames = compose::ComposeFrames(*parsed.recipe, {size, false});
    if (frames.empty()) return 2;
    const std::string name = path;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".gif") {
        const vorlin::Bytes gif = compose::EncodeAnimatedGif(frames);
        FILE* file = std::fopen(path, "wb");
        if (file == nullptr) return 1;
        std::fwrite(gif.data(), 1, gif.size(), file);
        std::fclose(file);
        return 0;
    }
    compose::Picture strip;
    strip.width = size * static_cast<int>(frames.size());
    strip.height = size;
    strip.pixels.assign(static_cast<std::size_t>(strip.width) * size, 0xFFE0E0E0u);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const std::uint32_t p = frames[f].picture.At(x, y), a = p >> 24;
                std::uint32_t out = 0xFF000000u;
                for (int shift = 0; shift < 24; shift += 8) {
                    const std::uint32_t c = (((p >> shift) & 0xFF) * a + 0xE0 * (255 - a) + 127) / 255;
                    out |= c << shift;
                }
                strip.pixels[static_cast<std::size_t>(y) * strip.width + f * size + x] = out;
            }
        }
    }
    const vorlin::Bytes png = compose::EncodePng(strip);
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return 1;
    std::fwrite(png.data(), 1, png.size(), file);
    std::fclose(file);
    std::printf("%zu frames, %d hundredths each\n", frames.size(), frames[0].delay);
    return 0;
}

// What an own part costs in a 240-px moving GIF against a built-in one: each spread recipe's eyes,
// face and hands installed again as own parts from the same drawings, so that only the road differs
// (an own part is one whole layer; a built-in one may come in pieces the motions move apart).
void OwnPartFigures(const std::vector<compose::Recipe>& spread) {
    std::printf("%-6s | %-22s | %-22s\n", "motion", "built-in GIF ms (med)", "own parts GIF ms (med)");
    const auto ownOf = [](compose::Layer layer, int index) {
        if (layer == compose::Layer::Gesture && index == 0) return 0;
        const std::uint32_t fingerprint = static_cast<std::uint32_t>(static_cast<int>(layer) * 64 + index);
        const auto drawing = [&](compose::PartResolution resolution) {
            const vorlin::ByteView png = compose::PartImage(layer, index, resolution);
            return vorlin::Bytes(png.begin(), png.end());
        };
        compose::InstallOwnPart(layer, fingerprint,
                                {"bench", drawing(compose::PartResolution::High), drawing(compose::PartResolution::Standard)});
        return compose::OwnPartNumber(fingerprint);
    };
    for (int motion = 0; motion < compose::kMotionCount; ++motion) {
        std::vector<double> builtInTimes, ownTimes;
        for (compose::Recipe recipe : spread) {
            recipe.motion = motion;
            compose::Recipe own = recipe;
            own.eyes = ownOf(compose::Layer::Eyes, recipe.eyes);
            own.gesture = ownOf(compose::Layer::Gesture, recipe.gesture);
            own.face = ownOf(compose::Layer::Face, recipe.face);
            const compose::Look look{kSize, false};
            builtInTimes.push_back(MillisecondsEach([&] { compose::EncodeAnimatedGif(compose::ComposeFrames(recipe, look)); }));
            ownTimes.push_back(MillisecondsEach([&] { compose::EncodeAnimatedGif(compose::ComposeFrames(own, look)); }));
        }
        std::printf("M%02d %-4s | %22.1f | %22.1f\n", motion, compose::MotionName(motion), SpreadOf(builtInTimes).median,
                    SpreadOf(ownTimes).median);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // One core, as the figures are meant.
    SetThreadAffinityMask(GetCurrentThread(), 1);
    if (argc > 4 && std::strcmp(argv[1], "--strip") == 0) return WriteStrip(argv[2], std::atoi(argv[3]), argv[4]);
    if (argc > 1 && std::strcmp(argv[1], "--largest") == 0) {
        Largest(argc > 2 ? std::max(1, std::atoi(argv[2])) : 1);
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--own") == 0) {
        const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 24;
        std::printf("%d recipes spread over all %d, %d px, one core: built-in parts against the same drawings as own parts\n",
                    count, compose::kRecipeCount, kSize);
        OwnPartFigures(SpreadRecipes(count));
        return 0;
    }
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 24;
    std::printf("%d recipes spread over all %d, %d px, one core\n", count, compose::kRecipeCount, kSize);
    MotionFigures(SpreadRecipes(count));
    return 0;
}
