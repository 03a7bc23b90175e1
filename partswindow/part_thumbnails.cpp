/*
 * Makes and caches the parts' 48-px pictures. MakeThumbnail decodes a part's high-resolution
 * drawing, cuts the square ShownSquare picks around its layer's place, resamples it and lays it
 * over the checkerboard; built-in hide-layer parts get the crossed board and failed decodes the
 * bare one. Thumbnails keeps the pictures in a mutex-guarded map keyed by layer and number. The
 * map is filled on demand by Of on the window's thread, or in order by the MakeAhead thread. Both
 * go through Find and Keep, so when a picture is made twice the first one kept stays.
 */
#include "partswindow/part_thumbnails.h"

#include <algorithm>
#include <cstdlib>

#include "compose/ownparts/part_making.h"
#include "compose/parts/decoded_parts.h"
#include "compose/parts/own_parts.h"
#include "compose/pictures/canvas.h"
#include "compose/pictures/resample.h"
#include "zoom/checkerboard.h"

namespace partswindow {
namespace {

constexpr std::uint32_t kCrossGrey = 0xA0A0A0;
// Pixels left clear at each edge of the cross: 12 of 48 leaves each diagonal running over rows 12
// to 35.
constexpr int kCrossMargin = 12;

// Whether the layer has this part now: an own part by its fingerprint, a built-in one by its index
// being in range. Unknown parts are never cached.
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

// The checkerboard with a 48×48 picture of all-zero pixels over it.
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
            // A pixel is on the falling diagonal when x and y differ by at most 1, and on the
            // rising one when x + y is within 1 of 47. At y = 12 this marks x 12–13 and 34–35,
            // since x starts at the margin.
            if (std::abs(x - y) <= 1 || std::abs(x + y - (kThumbnailSize - 1)) <= 1) {
                board[static_cast<std::size_t>(y) * kThumbnailSize + x] = kCrossGrey;
            }
        }
    }
    return board;
}

// The square of the canvas a picture shows: its kind's place (the eyes' band, the hands' area, the
// head) made square about its middle and grown to hold whatever the part draws outside it, within
// the canvas. The parts of a group are shown at one scale, and the eyes are not lost in the
// canvas's empty margins.
struct Square {
    int left = 0, top = 0, side = 0;
};

Square ShownSquare(compose::Layer layer, const compose::DecodedPart& part) {
    const compose::PartPlace place = compose::PlaceOf(layer);
    int left = place.left, top = place.top, right = place.right, bottom = place.bottom;
    // Grows the place's box to cover every row's drawn span; rows with first ≥ end draw nothing
    // and are skipped.
    for (int y = 0; y < part.side && y < static_cast<int>(part.rows.size()); ++y) {
        const compose::RowSpan& row = part.rows[static_cast<std::size_t>(y)];
        if (row.first >= row.end) continue;
        left = std::min(left, static_cast<int>(row.first));
        right = std::max(right, static_cast<int>(row.end));
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
    }
    Square square;
    // The side is the box's larger extent, capped at the canvas; the square is centred on the box
    // and then pushed back inside. Example: a box from left 70, top 60, 100 wide and 40 tall on a
    // 240 canvas gives side 100, left 70 and top (60+100−100)/2 = 30.
    square.side = std::min(part.side, std::max(right - left, bottom - top));
    square.left = std::max(0, std::min((left + right - square.side) / 2, part.side - square.side));
    square.top = std::max(0, std::min((top + bottom - square.side) / 2, part.side - square.side));
    return square;
}

// The part's pixels within the square, as a canvas of the square's side.
compose::Canvas CanvasOf(const compose::DecodedPart& part, const Square& square) {
    compose::Canvas canvas;
    canvas.side = square.side;
    canvas.pixels.reserve(static_cast<std::size_t>(square.side) * square.side);
    canvas.rows.resize(static_cast<std::size_t>(square.side));
    for (int y = 0; y < square.side; ++y) {
        // Copies the square's row out of the part's row-major pixels, which are part.side wide.
        const std::size_t from = static_cast<std::size_t>(square.top + y) * part.side + square.left;
        canvas.pixels.insert(canvas.pixels.end(), part.pixels.begin() + from, part.pixels.begin() + from + square.side);
        const compose::RowSpan& row = part.rows[static_cast<std::size_t>(square.top + y)];
        // Each row's drawn span is clipped to the square and shifted to its left edge; a span
        // wholly outside leaves that row's span untouched.
        const int first = std::max(static_cast<int>(row.first), square.left) - square.left;
        const int end = std::min(static_cast<int>(row.end), square.left + square.side) - square.left;
        if (first < end) canvas.rows[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end)};
    }
    return canvas;
}

}  // namespace

Thumbnail MakeThumbnail(compose::Layer layer, int number) {
    // LookUpPart is asked only for built-in numbers; own parts are never the hide-layer kind here.
    if (!compose::IsOwnPartNumber(number) && compose::LookUpPart(layer, number).kind == compose::PartKind::HideLayer) {
        return CrossedBoard();
    }
    const int side = compose::PartSide(compose::PartResolution::High);
    const std::unique_ptr<compose::DecodedPart> part = compose::DecodePart(HighDrawing(layer, number), side);
    // A failed decode, or one whose row spans don't match its side, gives the bare board.
    if (part == nullptr || part->rows.size() != static_cast<std::size_t>(part->side)) return BareBoard();
    // The decoded part is already in the canvas's form: the canvas is the square cut from it.
    const compose::Canvas canvas = CanvasOf(*part, ShownSquare(layer, *part));
    compose::Picture small;
    compose::Resample(canvas, kThumbnailSize, small);
    return zoom::OverCheckerboard(small);
}

Thumbnails::~Thumbnails() { StopMakingAhead(); }

// The pointer into the map stays valid after the lock is released, because std::map entries don't
// move when others are inserted.
const Thumbnail* Thumbnails::Find(compose::Layer layer, int number) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = made_.find(std::make_pair(static_cast<int>(layer), number));
    return found != made_.end() ? &found->second : nullptr;
}

const Thumbnail& Thumbnails::Keep(compose::Layer layer, int number, Thumbnail picture) {
    std::lock_guard<std::mutex> lock(mutex_);
    // emplace leaves an existing entry alone. When the window and the maker thread both make a
    // picture, the first one kept wins, and both callers get that one.
    return made_.emplace(std::make_pair(static_cast<int>(layer), number), std::move(picture)).first->second;
}

// Find and Keep each take the lock on their own, so the picture is made outside the lock and the
// maker thread may make the same one meanwhile.
const Thumbnail& Thumbnails::Of(compose::Layer layer, int number) {
    if (const Thumbnail* made = Find(layer, number)) return *made;
    // An unknown part gets the bare board without being kept, so it is made properly once the part
    // exists.
    if (!Known(layer, number)) return Bare();
    return Keep(layer, number, MakeThumbnail(layer, number));
}

const Thumbnail& Thumbnails::Bare() {
    // Made on first use; bare_ is not guarded by the mutex, and the maker thread never touches it.
    if (bare_.empty()) bare_ = BareBoard();
    return bare_;
}

bool Thumbnails::Has(compose::Layer layer, int number) const { return Find(layer, number) != nullptr; }

// Stops and joins any earlier maker before clearing stop_, so the new list starts afresh.
// makingAhead_ is set before the thread starts, so MadeAhead reports false at once.
void Thumbnails::MakeAhead(std::vector<PartOfLayer> parts) {
    StopMakingAhead();
    stop_ = false;
    makingAhead_ = true;
    maker_ = std::thread([this, parts = std::move(parts)] {
        for (const PartOfLayer& part : parts) {
            // Checked only between pictures, so a stop waits for the picture being made.
            if (stop_) break;
            // Skips pictures the window has already made and parts that are no longer known.
            if (Has(part.layer, part.number) || !Known(part.layer, part.number)) continue;
            Keep(part.layer, part.number, MakeThumbnail(part.layer, part.number));
        }
        makingAhead_ = false;
    });
}

void Thumbnails::StopMakingAhead() {
    // With no thread running this only sets stop_, which the next MakeAhead clears.
    stop_ = true;
    if (maker_.joinable()) maker_.join();
}

}  // namespace partswindow
