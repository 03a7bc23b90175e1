/*
 * Runs a recipe through the composition engine for the window tests. FirstFrame composes the
 * frames and keeps the first picture, or an empty one. EngineFile encodes the recipe and copies
 * the bytes into a plain vector.
 */
#include "tests/mainwindow/engine_pictures.h"

namespace mainwindow_tests {

compose::Picture FirstFrame(const compose::Recipe& recipe, const compose::Look& look) {
    const compose::Frames frames = compose::ComposeFrames(recipe, look);
    return frames.empty() ? compose::Picture() : frames.front().picture;
}

std::vector<std::uint8_t> EngineFile(const compose::Recipe& recipe, const compose::Look& look, compose::ImageFormat format) {
    const vorlin::Bytes file = compose::EncodeEmoticon(recipe, look, format);
    return std::vector<std::uint8_t>(file.begin(), file.end());
}

}  // namespace mainwindow_tests
