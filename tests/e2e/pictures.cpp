/*
 * Builds the pictures the end-to-end tests compare and the files the documentation programs write.
 * ComposeLayers fills a canvas with one colour, then blends the face, gesture and eyes artwork
 * over it through DrawPart and DrawOver. Each layer is read from the path that PartFile builds
 * under SourceFolder. EnginePreview instead places the engine's own composition on a white 25 x 25
 * box. The screenshot helpers report failures on stderr and return false or nullptr.
 */
#include "tests/e2e/pictures.h"

#include <cstdio>

#include "compose/emoticon/composition.h"
#include "tests/support/window_finding.h"

#ifndef VORLIN_SOURCE_DIR
#error "VORLIN_SOURCE_DIR must name the source tree"
#endif

namespace e2e {
namespace {

// Each layer pixel is combined with what the canvas already holds at the same position, starting
// at the top-left corner; rows and columns beyond either picture's size are skipped, so a larger
// layer is clipped.
void DrawOver(Pixels& canvas, const compose::Picture& layer) {
    for (int y = 0; y < layer.height && y < canvas.height; ++y) {
        for (int x = 0; x < layer.width && x < canvas.width; ++x) {
            unsigned& target = canvas.rgb[static_cast<std::size_t>(y * canvas.width + x)];
            target = testing_support::OverColour(layer.At(x, y), target);
        }
    }
}

void DrawPart(Pixels& canvas, const char* layer, int index) {
    DrawOver(canvas, testing_support::DecodeFileWithPlatform(PartFile(layer, index)));
}

}  // namespace

std::string SourceFolder() {
    // String-literal concatenation puts "Z:" before the configured path, and the loop turns each
    // slash into a backslash, so "/src/vorlin" becomes "Z:\src\vorlin".
    std::string path = "Z:" VORLIN_SOURCE_DIR;
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

std::string ScreenshotFolder(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : SourceFolder() + "\\docs";
    // The result is not checked, so a folder that already exists is simply used.
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

bool ReadyForScreenshots(testing_support::RunningProgram& program) {
    if (program.WaitUntilReady(30000)) return true;
    std::fprintf(stderr, "%s\n", program.Problem().c_str());
    return false;
}

bool PreviewForScreenshots(testing_support::RunningProgram& program, const Selection& layers) {
    program.Choose(layers);
    if (program.Preview() && program.FinishAnimation()) return true;
    std::fprintf(stderr, "the preview of eyes %d, gesture %d, face %d did not finish\n", layers.eyes, layers.gesture,
                 layers.face);
    return false;
}

HWND WaitForWindowOf(const testing_support::RunningProgram& program, const char* className, const char* what) {
    testing_support::WindowQuery query;
    query.processId = program.Id();
    query.className = className;
    HWND window = testing_support::WaitForTopWindow(query, 3000);
    if (window == nullptr) std::fprintf(stderr, "%s did not open\n", what);
    return window;
}

bool SaveScreenshot(const Pixels& picture, const std::string& path) {
    if (!WritePngFile(picture, path)) {
        std::fprintf(stderr, "%s: not written\n", path.c_str());
        return false;
    }
    std::printf("%s\n", path.c_str());
    return true;
}

bool SaveScreenAround(HWND main, HWND window, const std::string& path) {
    return SaveScreenshot(testing_support::CaptureScreenArea(testing_support::AreaAroundWindows(main, window)), path);
}

std::string PartFile(const char* layer, int index) {
    char name[32];
    // The index is padded to two digits, so ("eyes", 5) gives "eyes_05.png"; a name longer than
    // the 32-byte buffer is cut short.
    std::snprintf(name, sizeof(name), "%s_%02d.png", layer, index);
    return SourceFolder() + "\\assets\\parts\\" + name;
}

Pixels ComposeLayers(const Selection& layers, int width, int height, unsigned background) {
    Pixels canvas;
    canvas.width = width;
    canvas.height = height;
    canvas.rgb.assign(static_cast<std::size_t>(width * height), background);
    // Bottom to top, as the user sees the layers.
    if (layers.face >= 0) DrawPart(canvas, "face", layers.face);
    // Gesture 0 means no hands, so only a positive gesture index is drawn, while face and eyes are
    // drawn from index 0.
    if (layers.gesture > 0) DrawPart(canvas, "gesture", layers.gesture);
    if (layers.eyes >= 0) DrawPart(canvas, "eyes", layers.eyes);
    return canvas;
}

Pixels ExpectedPreview(const Selection& layers) {
    return ComposeLayers(layers, 25, 25, kWhite);
}

Pixels EnginePreview(const compose::Recipe& recipe) {
    const compose::Picture picture = compose::ComposeRecipe(recipe, compose::kPartSize);
    Pixels box;
    box.width = box.height = 25;
    box.rgb.assign(25 * 25, kWhite);
    for (int y = 0; y < picture.height; ++y) {
        // Each engine pixel is flattened over white and written at the same position in the
        // 25-wide box; pixels the picture does not cover stay white.
        for (int x = 0; x < picture.width; ++x) box.rgb[static_cast<std::size_t>(y * 25 + x)] = testing_support::OverWhite(picture.At(x, y));
    }
    return box;
}

Pixels Enlarge(const Pixels& picture, int factor) {
    Pixels large;
    large.width = picture.width * factor;
    large.height = picture.height * factor;
    for (int y = 0; y < large.height; ++y) {
        // The integer divisions map each enlarged pixel back to its source, so with factor 8 the
        // pixel at (17, 9) copies source (2, 1) and each source pixel becomes an 8 x 8 block.
        for (int x = 0; x < large.width; ++x) large.rgb.push_back(picture.At(x / factor, y / factor));
    }
    return large;
}

bool WritePngFile(const Pixels& picture, const std::string& path) {
    compose::Picture opaque;
    opaque.width = picture.width;
    opaque.height = picture.height;
    // Every pixel gets alpha 0xFF, so the written PNG is fully opaque.
    for (unsigned rgb : picture.rgb) opaque.pixels.push_back(0xFF000000u | rgb);
    const std::vector<std::uint8_t> png = testing_support::EncodeWithPlatform(opaque, L"image/png");
    // False when encoding produced no bytes or the file could not be written.
    return !png.empty() && WriteFileBytes(path, png);
}

}  // namespace e2e
