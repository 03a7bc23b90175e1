#include "compose/albums/album_banner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "compose/emoticon/composition.h"
#include "compose/pictures/outline.h"

namespace compose {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kShown = 5;

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0–1
};

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

double HueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Hue in degrees, saturation and lightness 0–1.
Rgb FromHsl(double hue, double saturation, double lightness) {
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 360.0;
    const double q = lightness < 0.5 ? lightness * (1 + saturation) : lightness + saturation - lightness * saturation;
    const double p = 2 * lightness - q;
    return {HueChannel(p, q, h + 1.0 / 3), HueChannel(p, q, h), HueChannel(p, q, h - 1.0 / 3)};
}

// The hue of the emoticons' coloured areas, weighted by how colourful each pixel is, so that the
// dark rims and white eyes do not pull it to grey; nothing when they are grey.
bool DominantHue(const std::vector<Picture>& pictures, double& hue) {
    double x = 0, y = 0, weight = 0;
    for (const Picture& picture : pictures) {
        for (std::uint32_t pixel : picture.pixels) {
            if ((pixel >> 24) < 200) continue;
            const double r = ((pixel >> 16) & 0xFF) / 255.0, g = ((pixel >> 8) & 0xFF) / 255.0, b = (pixel & 0xFF) / 255.0;
            const double most = std::max({r, g, b}), least = std::min({r, g, b});
            const double chroma = most - least;
            if (chroma < 0.15) continue;
            double h;
            if (most == r) {
                h = std::fmod((g - b) / chroma + 6, 6.0);
            } else if (most == g) {
                h = (b - r) / chroma + 2;
            } else {
                h = (r - g) / chroma + 4;
            }
            h *= 60;
            x += chroma * std::cos(h * kPi / 180);
            y += chroma * std::sin(h * kPi / 180);
            weight += chroma;
        }
    }
    if (weight <= 0 || std::hypot(x, y) < 0.2 * weight) return false;
    hue = std::atan2(y, x) * 180 / kPi;
    return true;
}

double Smooth(double edge0, double edge1, double v) {
    const double t = std::clamp((v - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// The background in floating point, row by row.
class Backdrop {
public:
    Backdrop() : pixels_(static_cast<std::size_t>(kBannerWidth) * kBannerHeight) {}
    Rgb& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * kBannerWidth + x]; }

    void Gradient(const Rgb& topLeft, const Rgb& bottomRight) {
        for (int y = 0; y < kBannerHeight; ++y) {
            for (int x = 0; x < kBannerWidth; ++x) {
                const double t = (0.35 * x / kBannerWidth + 0.65 * y / kBannerHeight);
                At(x, y) = Mix(topLeft, bottomRight, Smooth(0, 1, t));
            }
        }
    }

    // A round soft-edged spot of a colour at an opacity.
    void Spot(double cx, double cy, double radius, double softness, const Rgb& colour, double opacity) {
        const int top = std::max(0, static_cast<int>(cy - radius - softness));
        const int bottom = std::min(kBannerHeight - 1, static_cast<int>(cy + radius + softness) + 1);
        const int left = std::max(0, static_cast<int>(cx - radius - softness));
        const int right = std::min(kBannerWidth - 1, static_cast<int>(cx + radius + softness) + 1);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                const double a = opacity * (1 - Smooth(radius - softness, radius + softness, d));
                if (a > 0) At(x, y) = Mix(At(x, y), colour, a);
            }
        }
    }

    // A gentle hill along the bottom: a wave whose top follows a sum of two sines.
    void Hill(double base, double amplitude, double phase, const Rgb& colour, double opacity) {
        for (int x = 0; x < kBannerWidth; ++x) {
            const double u = static_cast<double>(x) / kBannerWidth;
            const double top = base - amplitude * (std::sin(2 * kPi * (u * 0.9 + phase)) * 0.7 + std::sin(2 * kPi * (u * 1.7 + phase * 2)) * 0.3);
            for (int y = std::max(0, static_cast<int>(top) - 2); y < kBannerHeight; ++y) {
                const double a = opacity * Smooth(top - 1.0, top + 1.0, y + 0.5);
                if (a > 0) At(x, y) = Mix(At(x, y), colour, a);
            }
        }
    }

    // A hill whose top is given by a function of x, smooth along its rim.
    template <typename Top>
    void HillUnder(Top top, const Rgb& colour, double opacity) {
        for (int x = 0; x < kBannerWidth; ++x) {
            const double edge = top(x + 0.5);
            for (int y = std::max(0, static_cast<int>(edge) - 2); y < kBannerHeight; ++y) {
                const double a = opacity * Smooth(edge - 1.0, edge + 1.0, y + 0.5);
                if (a > 0) At(x, y) = Mix(At(x, y), colour, a);
            }
        }
    }

    // A straight-alpha picture laid with its top-left corner at (left, top), at an opacity, or
    // only its shape in one colour (a shadow).
    void Lay(const Picture& picture, int left, int top, double opacity, const Rgb* shapeColour) {
        for (int y = 0; y < picture.height; ++y) {
            const int by = top + y;
            if (by < 0 || by >= kBannerHeight) continue;
            for (int x = 0; x < picture.width; ++x) {
                const int bx = left + x;
                if (bx < 0 || bx >= kBannerWidth) continue;
                const std::uint32_t pixel = picture.At(x, y);
                const double a = (pixel >> 24) / 255.0 * opacity;
                if (a <= 0) continue;
                const Rgb colour = shapeColour != nullptr
                                       ? *shapeColour
                                       : Rgb{((pixel >> 16) & 0xFF) / 255.0, ((pixel >> 8) & 0xFF) / 255.0, (pixel & 0xFF) / 255.0};
                At(bx, by) = Mix(At(bx, by), colour, a);
            }
        }
    }

    Picture ToPicture() const {
        Picture picture;
        picture.width = kBannerWidth;
        picture.height = kBannerHeight;
        picture.pixels.resize(pixels_.size());
        auto byte = [](double v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        for (std::size_t i = 0; i < pixels_.size(); ++i) {
            picture.pixels[i] = 0xFF000000u | (byte(pixels_[i].r) << 16) | (byte(pixels_[i].g) << 8) | byte(pixels_[i].b);
        }
        return picture;
    }

private:
    std::vector<Rgb> pixels_;
};

// The picture's shape blurred (three box passes, close to a Gaussian), for a soft shadow.
Picture BlurredShape(const Picture& picture, int radius, int grow) {
    const int w = picture.width + 2 * grow, h = picture.height + 2 * grow;
    std::vector<double> a(static_cast<std::size_t>(w) * h, 0.0), t(a.size());
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) a[static_cast<std::size_t>(y + grow) * w + x + grow] = (picture.At(x, y) >> 24) / 255.0;
    }
    auto pass = [&](std::vector<double>& from, std::vector<double>& to, bool across) {
        const int lines = across ? h : w, length = across ? w : h;
        for (int line = 0; line < lines; ++line) {
            auto at = [&](std::vector<double>& v, int i) -> double& {
                return across ? v[static_cast<std::size_t>(line) * w + i] : v[static_cast<std::size_t>(i) * w + line];
            };
            double sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < length) ? at(from, i) : 0;
            for (int i = 0; i < length; ++i) {
                at(to, i) = sum / (2 * radius + 1);
                const int add = i + radius + 1, drop = i - radius;
                if (add < length) sum += at(from, add);
                if (drop >= 0) sum -= at(from, drop);
            }
        }
    };
    for (int round = 0; round < 3; ++round) {
        pass(a, t, true);
        pass(t, a, false);
    }
    Picture out;
    out.width = w;
    out.height = h;
    out.pixels.resize(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        out.pixels[i] = static_cast<std::uint32_t>(std::lround(std::clamp(a[i], 0.0, 1.0) * 255)) << 24;
    }
    return out;
}

struct Place {
    double centreX, centreY;
    int size;
};

// The top of the soft hill in front, a shallow arc highest in the middle.
double FrontHillTop(double x) {
    const double fromMiddle = x - kBannerWidth / 2.0;
    return kBannerHeight * 0.74 + 0.00011 * fromMiddle * fromMiddle;
}

// Up to five places across, the middle one largest; `count` of them are used, filled from the
// middle outwards, right before left. Each emoticon stands a little behind the front hill, which
// hides where the hands of the drawings end at the bottom.
std::vector<Place> Places(int count) {
    std::vector<Place> places;
    const double spacing = count <= 2 ? 220 : count <= 3 ? 190 : 155;
    const int middleSize = count <= 2 ? 220 : 190;
    std::vector<double> offsets;
    for (int i = 0; i < count; ++i) offsets.push_back(i - (count - 1) / 2.0);
    std::stable_sort(offsets.begin(), offsets.end(), [](double a, double b) {
        return std::fabs(a) != std::fabs(b) ? std::fabs(a) < std::fabs(b) : a > b;
    });
    for (double offset : offsets) {
        const double x = kBannerWidth / 2.0 + offset * spacing;
        const int size = static_cast<int>(middleSize * std::pow(0.80, std::fabs(offset)));
        const double bottom = FrontHillTop(x) + 0.07 * size;
        places.push_back({x, bottom - size / 2.0, size});
    }
    return places;
}

// A small deterministic sequence for the background's spots.
class Sequence {
public:
    double Next() {
        state_ = state_ * 1103515245u + 12345u;
        return ((state_ >> 8) & 0xFFFF) / 65535.0;
    }

private:
    std::uint32_t state_ = 20261213u;
};

}  // namespace

Picture MakeAlbumBanner(const Album& album) {
    const int count = std::min<int>(kShown, static_cast<int>(album.entries.size()));
    if (count == 0) return Picture();
    std::vector<Recipe> shown;
    for (int i = 0; i < count; ++i) {
        // Spread over the album: the first, then others evenly through it.
        const std::size_t at = i == 0 ? 0 : static_cast<std::size_t>(i * static_cast<int>(album.entries.size()) / count);
        // The banner stands for the whole album: its emoticons say nothing.
        Recipe still = album.entries[at];
        still.motion = 0;
        still.caption.clear();
        shown.push_back(still);
    }

    std::vector<Picture> small;
    for (const Recipe& recipe : shown) small.push_back(ComposeRecipe(recipe, 48));
    double hue = 48;  // the faces' yellow, for grey albums
    DominantHue(small, hue);
    // A soft sky opposite the emoticons' colour sets them off; spots and hills of its own tints.
    const double sky = hue + 160;
    Backdrop backdrop;
    backdrop.Gradient(FromHsl(sky, 0.75, 0.86), FromHsl(sky + 40, 0.60, 0.74));
    backdrop.Spot(kBannerWidth * 0.5, kBannerHeight * 0.45, 250, 170, Rgb{1, 1, 1}, 0.55);
    Sequence sequence;
    for (int i = 0; i < 16; ++i) {
        const double x = sequence.Next() * kBannerWidth, y = sequence.Next() * kBannerHeight * 0.7;
        const double radius = 8 + sequence.Next() * 40;
        const Rgb colour = i % 4 == 0 ? FromHsl(hue, 1.0, 0.88) : Rgb{1, 1, 1};
        backdrop.Spot(x, y, radius, std::max(2.0, radius * 0.3), colour, 0.18 + sequence.Next() * 0.22);
    }
    backdrop.Hill(kBannerHeight * 0.70, 18, 0.15, FromHsl(sky + 25, 0.55, 0.82), 0.9);

    const std::vector<Place> places = Places(count);
    const Rgb shadow = FromHsl(sky + 25, 0.50, 0.28);
    // The outermost first, so that those nearer the middle lie in front.
    for (int i = count - 1; i >= 0; --i) {
        const Place& place = places[static_cast<std::size_t>(i)];
        const Picture emoticon = WithOutline(ComposeRecipe(shown[static_cast<std::size_t>(i)], place.size));
        const int left = static_cast<int>(std::lround(place.centreX - place.size / 2.0));
        const int top = static_cast<int>(std::lround(place.centreY - place.size / 2.0));
        const int blur = std::max(2, place.size / 24), grow = 3 * blur;
        backdrop.Lay(BlurredShape(emoticon, blur, grow), left - grow + place.size / 40, top - grow + place.size / 30, 0.35, &shadow);
        backdrop.Lay(emoticon, left, top, 1.0, nullptr);
    }
    backdrop.HillUnder(FrontHillTop, FromHsl(sky + 15, 0.45, 0.93), 1.0);
    // A few specks of the emoticons' colour on the hill.
    for (int i = 0; i < 7; ++i) {
        const double x = 30 + sequence.Next() * (kBannerWidth - 60);
        const double y = FrontHillTop(x) + 14 + sequence.Next() * (kBannerHeight - FrontHillTop(x) - 24);
        backdrop.Spot(x, y, 2.5 + sequence.Next() * 3, 1.2, FromHsl(i % 2 == 0 ? hue : sky, 0.80, 0.78), 0.7);
    }
    return backdrop.ToPicture();
}

}  // namespace compose
