#include "mainwindow/emoticon_look.h"

namespace mainwindow {

compose::Look LookOf(int size, bool outline) {
    compose::Look look;
    look.size = size;
    look.outline = outline;
    return look;
}

compose::Picture StillPicture(const compose::Recipe& recipe, const compose::Look& look) {
    compose::Recipe still = recipe;
    still.motion = 0;
    compose::Frames frames = compose::ComposeFrames(still, look);
    return frames.empty() ? compose::Picture() : std::move(frames.front().picture);
}

}  // namespace mainwindow
