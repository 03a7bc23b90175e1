// The template users draw new parts on: the places of the three kinds over a light ground, with a
// built-in face behind them, faint, to show the size a head is drawn at.
#include <optional>

#include "compose/codecs/png_decoder.h"
#include "compose/ownparts/part_making.h"

namespace compose {
namespace {

constexpr int kSide = 240;
constexpr std::uint32_t kGround = 0xFFF8F6F0;
constexpr std::uint32_t kHeadColour = 0xFF3D6FC4;   // blue
constexpr std::uint32_t kEyesColour = 0xFF2E9B4E;   // green
constexpr std::uint32_t kHandsColour = 0xFFE07A1F;  // orange

// The colour laid over an opaque pixel with a coverage of 0–255.
void Cover(std::uint32_t& pixel, std::uint32_t colour, std::uint32_t coverage) {
    std::uint32_t result = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t over = (colour >> shift) & 0xFF, under = (pixel >> shift) & 0xFF;
        result |= ((over * coverage + under * (255 - coverage) + 127) / 255) << shift;
    }
    pixel = result;
}

// A place tinted lightly (coverage 0–255).
void TintPlace(Picture& picture, const PartPlace& place, std::uint32_t colour, std::uint32_t coverage) {
    for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x) Cover(picture.pixels[static_cast<std::size_t>(y) * kSide + x], colour, coverage);
    }
}

// A place's outline, two pixels wide, inside its edges.
void OutlinePlace(Picture& picture, const PartPlace& place, std::uint32_t colour) {
    for (int y = place.top; y < place.bottom; ++y) {
        for (int x = place.left; x < place.right; ++x) {
            if (x < place.left + 2 || x >= place.right - 2 || y < place.top + 2 || y >= place.bottom - 2) {
                picture.pixels[static_cast<std::size_t>(y) * kSide + x] = colour;
            }
        }
    }
}

}  // namespace

Picture PartTemplate() {
    Picture picture;
    picture.width = picture.height = kSide;
    picture.pixels.assign(static_cast<std::size_t>(kSide) * kSide, kGround);

    // The first built-in face, at a fifth of its strength.
    if (const std::optional<Picture> face = DecodePng(PartImage(Layer::Face, 0, PartResolution::High));
        face && face->width == kSide && face->height == kSide) {
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            Cover(picture.pixels[i], face->pixels[i] | 0xFF000000u, (face->pixels[i] >> 24) / 5);
        }
    }
    // The tints first, so that every outline is drawn whole over them.
    TintPlace(picture, PlaceOf(Layer::Gesture), kHandsColour, 40);
    TintPlace(picture, PlaceOf(Layer::Eyes), kEyesColour, 40);
    OutlinePlace(picture, PlaceOf(Layer::Face), kHeadColour);
    OutlinePlace(picture, PlaceOf(Layer::Gesture), kHandsColour);
    OutlinePlace(picture, PlaceOf(Layer::Eyes), kEyesColour);
    return picture;
}

}  // namespace compose
