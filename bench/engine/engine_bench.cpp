// Figures of the composition engine: processor time to compose one picture at several sizes, and
// time and size of its files, over recipes spread evenly through all of them.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "compose/emoticon/composition.h"
#include "compose/codecs/picture_files.h"
#include "tests/support/figures.h"

namespace {

using testing_support::ThreadMicroseconds;

// Runs `work` over and over, at least `rounds` times and until a second of processor time has
// passed, and gives the processor time per round.
template <typename Work>
double MicrosecondsPerRound(int rounds, Work work) {
    const double start = ThreadMicroseconds();
    int done = 0;
    double elapsed = 0;
    do {
        for (int i = 0; i < rounds; ++i) work(i);
        done += rounds;
        elapsed = ThreadMicroseconds() - start;
    } while (elapsed < 1e6);
    return elapsed / done;
}

// Recipes picked with a stride prime to the number of recipes, so that eyes, gestures and faces
// all vary (an even spacing by a multiple of 23 would keep the face the same).
std::vector<compose::Recipe> SpreadRecipes(int count) {
    constexpr long long kStride = 7919;
    std::vector<compose::Recipe> recipes;
    for (int i = 0; i < count; ++i) recipes.push_back(compose::RecipeAt(static_cast<int>(i * kStride % compose::kRecipeCount)));
    return recipes;
}

void ComposeFigures(const std::vector<compose::Recipe>& recipes, int size) {
    const int count = static_cast<int>(recipes.size());
    // Parts are decoded at their first use: once for the whole run.
    const double start = ThreadMicroseconds();
    compose::Picture reused;
    for (const compose::Recipe& recipe : recipes) compose::ComposeRecipeInto(recipe, size, reused);
    const double firstRound = (ThreadMicroseconds() - start) / count;
    // Then every picture, into one picture whose storage is reused and into a fresh one each time.
    const double reusing = MicrosecondsPerRound(count, [&](int i) {
        compose::ComposeRecipeInto(recipes[static_cast<std::size_t>(i)], size, reused);
    });
    const double fresh = MicrosecondsPerRound(count, [&](int i) {
        const compose::Picture picture = compose::ComposeRecipe(recipes[static_cast<std::size_t>(i)], size);
        if (picture.empty()) std::printf("  [empty picture]\n");
    });
    std::printf("compose %3d px: %8.1f us per picture reused, %8.1f us fresh (first round, decoding parts: %8.1f us)\n",
                size, reusing, fresh, firstRound);
}

void EncodeFigures(const std::vector<compose::Recipe>& recipes, int size, compose::ImageFormat format) {
    std::vector<compose::Picture> pictures;
    for (const compose::Recipe& recipe : recipes) pictures.push_back(compose::ComposeRecipe(recipe, size));
    std::size_t bytes = 0;
    for (const compose::Picture& picture : pictures) bytes += compose::EncodePicture(picture, format).size();
    const double each = MicrosecondsPerRound(static_cast<int>(pictures.size()), [&](int i) {
        compose::EncodePicture(pictures[static_cast<std::size_t>(i)], format);
    });
    std::printf("encode %s %3d px: %8.1f us per file, %8.0f bytes per file on average\n", compose::ExtensionOf(format), size,
                each, static_cast<double>(bytes) / static_cast<double>(pictures.size()));
}

}  // namespace

// Writes the 240-px PNG files of the recipes into a folder, for comparing them with other encoders.
void WriteSamples(const std::vector<compose::Recipe>& recipes, const std::string& folder) {
    for (const compose::Recipe& recipe : recipes) {
        const vorlin::Bytes png = compose::EncodePng(compose::ComposeRecipe(recipe, 240));
        const std::string path = folder + "\\" + compose::RecipeCode(recipe) + ".png";
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(png.data(), 1, png.size(), file);
            std::fclose(file);
        }
    }
}

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 330;
    const std::vector<compose::Recipe> recipes = SpreadRecipes(count);
    if (argc > 2) {
        WriteSamples(recipes, argv[2]);
        return 0;
    }
    std::printf("%d recipes spread over all %d\n", count, compose::kRecipeCount);
    for (int size : {24, 120, 240, 512}) ComposeFigures(recipes, size);
    for (int size : {24, 240}) {
        for (compose::ImageFormat format : {compose::ImageFormat::Png, compose::ImageFormat::Gif, compose::ImageFormat::Bmp}) {
            EncodeFigures(recipes, size, format);
        }
    }
    return 0;
}
