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

vorlin::ByteView HighDrawing(compose::Layer layer, int number) {
    if (compose::IsOwnPartNumber(number)) {
        return compose::OwnPartImage(layer, compose::OwnPartFingerprint(number), compose::PartResolution::High);
    }
    return compose::PartImage(layer, number, compose::PartResolution::High);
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
    const int side = compose::PartSide(compose::PartResolution::High);
    const std::unique_ptr<compose::DecodedPart> part = compose::DecodePart(HighDrawing(layer, number), side);
    if (part == nullptr) return BareBoard();
    // The decoded part is already in the canvas's form: it is the canvas with that part alone.
    compose::Canvas canvas;
    canvas.side = part->side;
    canvas.pixels = std::move(part->pixels);
    canvas.rows = std::move(part->rows);
    compose::Picture small;
    compose::Resample(canvas, kThumbnailSize, small);
    return zoom::OverCheckerboard(small);
}

Thumbnails::~Thumbnails() { StopMakingAhead(); }

const Thumbnail* Thumbnails::Find(compose::Layer layer, int number) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = made_.find(std::make_pair(static_cast<int>(layer), number));
    return found != made_.end() ? &found->second : nullptr;
}

const Thumbnail& Thumbnails::Keep(compose::Layer layer, int number, Thumbnail picture) {
    std::lock_guard<std::mutex> lock(mutex_);
    return made_.emplace(std::make_pair(static_cast<int>(layer), number), std::move(picture)).first->second;
}

const Thumbnail& Thumbnails::Of(compose::Layer layer, int number) {
    if (const Thumbnail* made = Find(layer, number)) return *made;
    if (!Known(layer, number)) {
        if (bare_.empty()) bare_ = BareBoard();
        return bare_;
    }
    return Keep(layer, number, MakeThumbnail(layer, number));
}

bool Thumbnails::Has(compose::Layer layer, int number) const { return Find(layer, number) != nullptr; }

void Thumbnails::MakeAhead(std::vector<PartOfLayer> parts) {
    StopMakingAhead();
    stop_ = false;
    makingAhead_ = true;
    maker_ = std::thread([this, parts = std::move(parts)] {
        for (const PartOfLayer& part : parts) {
            if (stop_) break;
            if (Has(part.layer, part.number) || !Known(part.layer, part.number)) continue;
            Keep(part.layer, part.number, MakeThumbnail(part.layer, part.number));
        }
        makingAhead_ = false;
    });
}

void Thumbnails::StopMakingAhead() {
    stop_ = true;
    if (maker_.joinable()) maker_.join();
}

}  // namespace partswindow
