// Makes the pictures of the README: three compositions previewed in the real program, read from
// the screen and enlarged eight times. Run by hand:
//   tools/wine-run BUILD_DIR BUILD_DIR/e2e_preview_screenshots.exe [output folder, default docs]
#include <cstdio>
#include <string>

#include "tests/e2e/pictures.h"

namespace {

struct Shot {
    const char* file;
    testing_support::Selection layers;
};

const Shot kShots[] = {
    {"preview-smile.png", {10, 0, 10}},      // 微笑 eyes and face, no hands
    {"preview-clapping.png", {22, 7, 9}},    // 坏笑 eyes, 鼓掌 hands, 龇牙 face
    {"preview-shh.png", {5, 4, 17}},         // 害羞 eyes, 嘘嘘 hands, 嘘嘘 face
};

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = e2e::ScreenshotFolder(argc, argv);
    testing_support::RunningProgram program(testing_support::SiteAtStart::Nobody);
    if (!e2e::ReadyForScreenshots(program)) return 1;
    int failures = 0;
    for (const Shot& shot : kShots) {
        if (!e2e::PreviewForScreenshots(program, shot.layers)) {
            ++failures;
            continue;
        }
        const e2e::Pixels shown = program.PreviewPixels();
        // Only a picture that matches the artwork goes into the documentation.
        const ::testing::AssertionResult same = e2e::SamePicture(shown, e2e::ExpectedPreview(shot.layers), 2);
        if (!same) {
            std::fprintf(stderr, "%s: not written: %s\n", shot.file, same.message());
            ++failures;
            continue;
        }
        failures += !e2e::SaveScreenshot(e2e::Enlarge(shown, 8), folder + "\\" + shot.file);
    }
    return failures == 0 ? 0 : 1;
}
