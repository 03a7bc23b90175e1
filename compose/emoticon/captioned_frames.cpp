#include "compose/emoticon/captioned_frames.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "compose/captions/drawn_captions.h"
#include "compose/pixels/scratch.h"
#include "compose/emoticon/frame_canvases.h"
#include "compose/emoticon/motion.h"
#include "compose/emoticon/motion_poses.h"
#include "compose/pictures/layer_transform.h"
#include "compose/pictures/outline.h"
#include "compose/pictures/resample.h"

namespace compose {
namespace {

// Where the emoticon goes above its caption: its canvas resampled to side × side and laid with
// its top-left corner at (left, top) of the square. `top` is negative for an emoticon moved up
// whole, whose clear top rows are cut.
struct Room {
    int side = 0;
    int left = 0;
    int top = 0;
};

// The rows [first, end) that canvas content in the box can colour once a canvas of side `from` is
// resampled to side `to`: widened by what the filters spread (see Resample), a row more to be sure.
struct Rows {
    int first = 0;
    int end = 0;
};

Rows ReachedRows(const Box& box, int from, int to) {
    const double scale = static_cast<double>(to) / from;
    if (to == from) return {static_cast<int>(std::floor(box.top)), static_cast<int>(std::ceil(box.bottom))};
    if (to < from) {
        // An output row averages the source rows it covers.
        return {static_cast<int>(std::floor(box.top * scale)) - 1, static_cast<int>(std::floor(box.bottom * scale)) + 1};
    }
    // The cubic reaches two source rows to each side of an output row's centre.
    return {static_cast<int>(std::floor((box.top - 1.5) * scale - 0.5)), static_cast<int>(std::floor((box.bottom + 1.5) * scale)) + 1};
}

// The room for content in the box (of a canvas of side `from`) on a square of the size above a
// caption whose first row is `captionTop`: as it is when it ends above the caption already, moved
// up when that leaves its top clear of the square's edge, otherwise shrunk about the middle of the
// width just enough to fit between that edge and the caption. A clear gap stays above the caption,
// wider by the outline's band when there is one.
Room RoomFor(const Box& content, int from, int size, int captionTop, bool outline) {
    if (content.Empty()) return {size, 0, 0};
    const int band = outline ? OutlineMargin(size) : 0;
    const int floorRow = captionTop - std::max(1, size / 80) - band;  // the emoticon ends above it
    const int topMargin = 1 + band;
    const Rows whole = ReachedRows(content, from, size);
    if (whole.end <= floorRow) return {size, 0, 0};
    const int shift = whole.end - floorRow;
    if (whole.first - shift >= topMargin) return {size, 0, -shift};
    const int room = floorRow - topMargin;
    if (room <= 0) return {};
    // From a little above the proportional guess down, keeping the side's parity so that the
    // emoticon stays centred on whole pixels.
    int side = std::min(size, static_cast<int>(static_cast<double>(size) * room / (whole.end - whole.first)) + 2);
    if ((size - side) % 2 != 0) --side;
    for (; side > 0; side -= 2) {
        const Rows rows = ReachedRows(content, from, side);
        if (rows.end - rows.first <= room) return {side, (size - side) / 2, floorRow - rows.end};
    }
    return {};
}

}  // namespace

bool ComposeCaptionedFrames(const Recipe& recipe, const Look& look, Frames& frames) {
    const std::shared_ptr<const CaptionLayer> caption = DrawnCaption(recipe.caption, look.size, look.captionStyle);
    if (caption == nullptr) return false;
    // Every frame's canvas first: the room is the one all of them fit in.
    Scratch<std::vector<Canvas>> borrowedCanvases;
    std::vector<Canvas>& canvases = *borrowedCanvases;
    const int count = ComposeFrameCanvases(recipe, look.size, canvases);
    if (count == 0) return false;
    Box content;
    for (int i = 0; i < count; ++i) content = Union(content, ContentBox(canvases[static_cast<std::size_t>(i)]));
    const Room room = RoomFor(content, canvases[0].side, look.size, caption->top, look.outline);
    if (room.side <= 0) return false;

    const MotionTiming timing = TimingOf(static_cast<Motion>(recipe.motion));
    frames.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Frame& frame = frames[static_cast<std::size_t>(i)];
        frame.delay = timing.delay;
        ResampleOnto(canvases[static_cast<std::size_t>(i)], room.side, look.size, room.left, room.top, frame.picture);
    }
    if (look.outline) AddOutline(frames);
    for (Frame& frame : frames) LayCaption(*caption, frame.picture);
    return true;
}

}  // namespace compose
