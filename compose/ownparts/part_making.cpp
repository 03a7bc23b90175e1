#include "compose/ownparts/part_making.h"

#include <algorithm>

#include "compose/codecs/picture_files.h"
#include "compose/codecs/png_decoder.h"
#include "compose/ownparts/background_removal.h"
#include "compose/ownparts/picture_header.h"
#include "compose/ownparts/working_picture.h"
#include "compose/pictures/canvas.h"
#include "compose/pictures/resample.h"

namespace compose {
namespace {

constexpr int kHighSide = 240;
constexpr int kStandardSide = 24;

struct Area {
    int left = 0, top = 0, width = 0, height = 0;
};

// The smallest rectangle holding every pixel with any alpha; empty for a clear picture.
Area ContentOf(const Picture& picture) {
    int left = picture.width, top = picture.height, right = -1, bottom = -1;
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* row = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        for (int x = 0; x < picture.width; ++x) {
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return Area{};
    return Area{left, top, right - left + 1, bottom - top + 1};
}

// A transparent canvas of the side with the area of the picture laid at (atX, atY), in the
// canvas's premultiplied form, each row's span marking the columns it holds.
void LayOnCanvas(const Picture& picture, const Area& area, int side, int atX, int atY, Canvas& canvas) {
    canvas.Clear(side);
    for (int y = 0; y < area.height; ++y) {
        const std::uint32_t* source = picture.pixels.data() + static_cast<std::size_t>(area.top + y) * picture.width + area.left;
        CanvasPixel* target = canvas.pixels.data() + static_cast<std::size_t>(atY + y) * side + atX;
        int first = -1, last = -1;
        for (int x = 0; x < area.width; ++x) {
            if ((source[x] >> 24) == 0) continue;
            target[x] = Premultiplied(source[x]);
            if (first < 0) first = x;
            last = x;
        }
        if (first >= 0) canvas.rows[static_cast<std::size_t>(atY + y)] = RowSpan{static_cast<std::uint16_t>(atX + first),
                                                                                  static_cast<std::uint16_t>(atX + last + 1)};
    }
}

// The 24-px drawing of a 240-px part: the engine's resampler over the whole canvas.
Picture StandardDrawing(const Picture& high) {
    Canvas canvas;
    LayOnCanvas(high, Area{0, 0, high.width, high.height}, high.width, 0, 0, canvas);
    Picture standard;
    Resample(canvas, kStandardSide, standard);
    return standard;
}

// The content fitted, keeping its proportions, into the place and centred there. The content is
// laid in the middle of a square canvas, which is resampled to the side that brings the content
// to the place's size and laid centred on the place.
void FitIntoPlace(const Picture& picture, const Area& content, const PartPlace& place, Picture& high) {
    const int side = std::max(content.width, content.height);
    Canvas canvas;
    LayOnCanvas(picture, content, side, (side - content.width) / 2, (side - content.height) / 2, canvas);
    const long long placeWidth = place.right - place.left, placeHeight = place.bottom - place.top;
    // The narrower of the two fits: side · placeWidth / width or side · placeHeight / height, rounded.
    const bool widthBound = placeWidth * content.height <= placeHeight * content.width;
    const long long along = widthBound ? placeWidth : placeHeight;
    const long long across = widthBound ? content.width : content.height;
    const int scaled = std::max(1, static_cast<int>((2 * side * along + across) / (2 * across)));
    const int left = std::clamp(place.left + static_cast<int>(placeWidth - scaled) / 2, 0, kHighSide - scaled);
    const int top = place.top + static_cast<int>(placeHeight - scaled) / 2;
    ResampleOnto(canvas, scaled, kHighSide, left, top, high);
}

MadePart Finished(Picture high) {
    MadePart part;
    part.standard = StandardDrawing(high);
    part.fingerprint = PartFingerprint(high);
    part.high = std::move(high);
    return part;
}

}  // namespace

PartPlace PlaceOf(Layer layer) {
    // Measured on the built-in drawings at 240 px: every face's head fills the same square; the
    // eyes of most styles lie within the band, and the hands rise from the bottom edge into the
    // area. Each place is at least as wide as it is tall.
    switch (layer) {
    case Layer::Face: return PartPlace{20, 20, 230, 230};
    case Layer::Eyes: return PartPlace{54, 54, 196, 138};
    case Layer::Gesture: return PartPlace{14, 130, 236, 240};
    }
    return PartPlace{0, 0, kHighSide, kHighSide};
}

PartMaking MakePart(const Picture& picture, const PartMakingChoice& choice) {
    PartMaking making;
    if (picture.empty() || picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
        making.reason = "图片是空的";
        return making;
    }
    making.reason = PictureSizeProblem(static_cast<std::uint64_t>(picture.width), static_cast<std::uint64_t>(picture.height));
    if (!making.reason.empty()) return making;

    // Made smaller before it is turned: a photo's many pixels are read once, and turning the
    // smaller picture costs little.
    Picture work = Upright(ReducedForWork(picture), choice.orientation);
    if (!choice.keepBackground) RemoveFlatBackground(work);
    const Area content = ContentOf(work);
    if (content.width == 0) {
        making.reason = "图片完全透明";
        return making;
    }

    Picture high;
    if (work.width == work.height) {
        // A square picture is a whole canvas, drawn in place (on the template, say): scaled, never trimmed.
        Canvas canvas;
        LayOnCanvas(work, Area{0, 0, work.width, work.height}, work.width, 0, 0, canvas);
        Resample(canvas, kHighSide, high);
    } else {
        FitIntoPlace(work, content, PlaceOf(choice.layer), high);
    }
    if (ContentOf(high).width == 0) {
        making.reason = "图片完全透明";  // content too faint to survive the scaling
        return making;
    }
    making.part = Finished(std::move(high));
    making.reason.clear();
    return making;
}

std::uint32_t PartFingerprint(const Picture& high) {
    // FNV-1a (32 bits) over each pixel's bytes red, green, blue, alpha, row by row, xor-folded to 24.
    std::uint32_t hash = 2166136261u;
    for (std::uint32_t pixel : high.pixels) {
        for (int shift : {16, 8, 0, 24}) {
            hash ^= (pixel >> shift) & 0xFF;
            hash *= 16777619u;
        }
    }
    return ((hash >> 24) ^ hash) & kFingerprintMask;
}

OwnPartDrawings PartDrawings(const MadePart& part, std::string name) {
    OwnPartDrawings drawings;
    drawings.name = std::move(name);
    drawings.high = EncodePng(part.high);
    drawings.standard = EncodePng(part.standard);
    return drawings;
}

PartMaking ReadKeptPart(vorlin::ByteView png, std::uint32_t expectedFingerprint) {
    PartMaking making;
    std::optional<Picture> high = DecodePng(png);
    if (!high || high->width != kHighSide || high->height != kHighSide) {
        making.reason = "已损坏";
        return making;
    }
    if (PartFingerprint(*high) != (expectedFingerprint & kFingerprintMask)) {
        making.reason = "已被替换";
        return making;
    }
    making.part = Finished(std::move(*high));
    return making;
}

}  // namespace compose
