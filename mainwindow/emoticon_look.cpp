/*
 * Composes all of the recipe's frames in the look and returns the first one, or an empty picture
 * when composing yields no frames.
 */
#include "mainwindow/emoticon_look.h"

namespace mainwindow {

compose::Picture FirstFrame(const compose::Recipe& recipe, const compose::Look& look) {
    compose::Frames frames = compose::ComposeFrames(recipe, look);
    return frames.empty() ? compose::Picture() : std::move(frames.front().picture);
}

}  // namespace mainwindow
