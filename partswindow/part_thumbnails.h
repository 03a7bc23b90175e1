// The pictures of the parts in the 部件 window: each part's 240-px drawing, the square about its
// kind's place, made 48 px by the engine's resampler and blended over the zoom window's checkerboard. Made once and kept by the
// main window for the rest of its life: on a thread of their own as soon as the own parts are
// read, so that the window opens at once, and any missing once those are made when the window
// paints them.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "compose/parts/part_catalogue.h"

namespace partswindow {

inline constexpr int kThumbnailSize = 48;

// kThumbnailSize² pixels 0x00RRGGBB, top row first.
using Thumbnail = std::vector<std::uint32_t>;

// The part's picture: its drawing over the checkerboard; "不使用" (nothing drawn) as the bare
// checkerboard crossed out; the bare checkerboard for a part that has no drawing here. The drawing
// is decoded for this picture alone: the engine keeps no 240-px copy of parts nobody composes.
Thumbnail MakeThumbnail(compose::Layer layer, int number);

// A part of a layer by its number.
struct PartOfLayer {
    compose::Layer layer = compose::Layer::Eyes;
    int number = 0;
};

class Thumbnails {
public:
    Thumbnails() = default;
    // Stops making pictures ahead (after the one being made) and waits for that.
    ~Thumbnails();
    Thumbnails(const Thumbnails&) = delete;
    Thumbnails& operator=(const Thumbnails&) = delete;

    // The part's picture, made now unless it was made before; the reference stays valid for the
    // life of this object. A part not known here is drawn bare and not kept: it may be added later.
    const Thumbnail& Of(compose::Layer layer, int number);
    bool Has(compose::Layer layer, int number) const;
    // The bare checkerboard, which stands for a picture still being made ahead.
    const Thumbnail& Bare();

    // Makes the pictures of these parts on a thread of its own (one at a time: the window may make
    // one meanwhile). A second call waits for the first to end.
    void MakeAhead(std::vector<PartOfLayer> parts);
    // Whether the pictures asked for ahead are all made (or none was asked for).
    bool MadeAhead() const { return !makingAhead_; }

private:
    const Thumbnail* Find(compose::Layer layer, int number) const;
    const Thumbnail& Keep(compose::Layer layer, int number, Thumbnail picture);
    void StopMakingAhead();

    mutable std::mutex mutex_;
    // A map: its entries stay where they are while others are added from the other thread.
    std::map<std::pair<int, int>, Thumbnail> made_;
    Thumbnail bare_;
    std::thread maker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> makingAhead_{false};
};

}  // namespace partswindow
