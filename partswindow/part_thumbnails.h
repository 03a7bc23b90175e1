// The pictures of the parts in the 部件 window: each part's 240-px drawing laid on a canvas alone,
// made 48 px by the engine's resampler and blended over the zoom window's checkerboard. Made once
// and kept by the main window for the rest of its life, so that the window opens at once the next
// time.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "compose/parts/part_catalogue.h"

namespace partswindow {

inline constexpr int kThumbnailSize = 48;

// kThumbnailSize² pixels 0x00RRGGBB, top row first.
using Thumbnail = std::vector<std::uint32_t>;

// The part's picture: its drawing over the checkerboard; "不使用" (nothing drawn) as the bare
// checkerboard crossed out; the bare checkerboard for a part that has no drawing here.
Thumbnail MakeThumbnail(compose::Layer layer, int number);

class Thumbnails {
public:
    // The part's picture, made at its first use. A part not known here is drawn bare and not kept:
    // it may be added later.
    const Thumbnail& Of(compose::Layer layer, int number);
    bool Has(compose::Layer layer, int number) const;

private:
    std::map<std::pair<int, int>, Thumbnail> made_;
    Thumbnail bare_;
};

}  // namespace partswindow
