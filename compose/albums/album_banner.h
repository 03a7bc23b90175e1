// The banner a sticker store shows above an album: its emoticons arranged on a soft background
// whose colours suit them.
#pragma once

#include "compose/albums/album.h"
#include "compose/pixels/picture.h"

namespace compose {

constexpr int kBannerWidth = 750;
constexpr int kBannerHeight = 400;

// An opaque kBannerWidth × kBannerHeight picture of up to seven of the album's emoticons (the
// first in the middle, in front), each as its still picture with the white outline and a soft
// shadow. Deterministic; empty for an album without entries.
Picture MakeAlbumBanner(const Album& album);

}  // namespace compose
