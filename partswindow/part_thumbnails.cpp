#include "partswindow/part_thumbnails.h"

#include <cstdlib>

#include "compose/parts/decoded_parts.h"
#include "compose/parts/own_parts.h"
#include "compose/pictures/canvas.h"
#include "compose/pictures/resample.h"
#include "zoom/checkerboard.h"

namespace partswindow {
namespace {

constexpr std::uint32_t kCrossGrey = 0xA0A0A0;
constexpr int kCrossMargin = 12;

bool Known(compose::Layer layer, int number) {
    if (compose::IsOwnPartNumber(number)) return compose::HasOwnPart(layer, compose::OwnPartFingerprint(number));
    return number >= 0 && number < compose::PartCount(layer);
}

Thumbnail BareBoard() {
    compose::Picture clear;
    clear.width = clear.height = kThumbnailSize;
    clear.pixels.assign(static_cast<std::size_t>(kThumbnailSize) * kThumbnailSize, 0);
    return zoom::OverCheckerboard(clear);
}

// Two grey diagonals, two pixels wide, inside a margin: the layer is left out.
Thumbnail CrossedBoard() {
    Thumbnail board = BareBoard();
    for (int y = kCrossMargin; y < kThumbnailSize - kCrossMargin; ++y) {
        for (int x = kCrossMargin; x < kThumbnailSize - kCrossMargin; ++x) {
            if (std::abs(x - y) <= 1 || std::abs(x + y - (kThumbnailSize - 1)) <= 1) {
                board[static_cast<std::size_t>(y) * kThumbnailSize + x] = kCrossGrey;
            }
        }
    }
    return board;
}

}  // namespace

Thumbnail MakeThumbnail(compose::Layer layer, int number) {
    if (!compose::IsOwnPartNumber(number) && compose::LookUpPart(layer, number).kind == compose::PartKind::HideLayer) {
        return CrossedBoard();
    }
    const compose::DecodedPart* part = compose::FindDecodedPart(layer, number, compose::PartResolution::High);
    if (part == nullptr) return BareBoard();
    compose::Canvas canvas;
    canvas.Clear(part->side);
    compose::BlendOver(canvas, *part);
    compose::Picture small;
    compose::Resample(canvas, kThumbnailSize, small);
    return zoom::OverCheckerboard(small);
}

const Thumbnail& Thumbnails::Of(compose::Layer layer, int number) {
    const auto key = std::make_pair(static_cast<int>(layer), number);
    const auto found = made_.find(key);
    if (found != made_.end()) return found->second;
    if (!Known(layer, number)) {
        if (bare_.empty()) bare_ = BareBoard();
        return bare_;
    }
    return made_.emplace(key, MakeThumbnail(layer, number)).first->second;
}

bool Thumbnails::Has(compose::Layer layer, int number) const {
    return made_.count(std::make_pair(static_cast<int>(layer), number)) != 0;
}

}  // namespace partswindow
