#include "compose/captions/caption_layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "compose/captions/caption_text.h"

namespace compose {
namespace {

// Characters a line should not start with, and those it should not end with: a line of a caption
// broken as a typesetter would break it.
constexpr std::string_view kClosing[] = {"，", "。", "、", "；", "：", "？", "！", "）", "》", "」", "』", "】", "”", "’",
                                         "…", "～", ",", ".", ";", ":", "?", "!", ")", "]", "}", "~"};
constexpr std::string_view kOpening[] = {"（", "《", "「", "『", "【", "“", "‘", "(", "[", "{"};

template <std::size_t N>
bool IsAmong(std::string_view character, const std::string_view (&set)[N]) {
    return std::find(std::begin(set), std::end(set), character) != std::end(set);
}

bool IsAsciiWordCharacter(std::string_view character) {
    if (character.size() != 1) return false;
    const char c = character[0];
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool HasInk(const GlyphMask& mask) {
    return mask.width > 0 && mask.height > 0;
}

// A line: the characters [first, end).
struct Line {
    int first = 0;
    int end = 0;
};
using Lines = std::vector<Line>;

// The ink of a line set with the glyphs' advances from pen position 0.
struct LineInk {
    int left = INT_MAX, right = INT_MIN;   // columns from the pen's start
    int above = INT_MIN, below = INT_MIN;  // rows above and below the baseline
    bool Empty() const { return left >= right; }
    int Width() const { return Empty() ? 0 : right - left; }
};

// The space between the ink of two lines: their strokes overlap and their letters stay apart.
int LineGap(int letterSize) {
    return (3 * letterSize + 8) / 16;
}

class Layouter {
public:
    Layouter(std::vector<std::string_view> characters, int size, GlyphSource& source)
        : characters_(std::move(characters)), size_(size), sizing_(CaptionSizingFor(size)), source_(source) {}

    bool Failed() const { return failed_; }
    const CaptionSizing& Sizing() const { return sizing_; }
    int Count() const { return static_cast<int>(characters_.size()); }

    // Whether every line with its stroke fits in `available` columns at the letter size, and the
    // lines together in the lower half of the square.
    bool Fits(const Lines& lines, int letterSize, int available) {
        if (!Fetch(letterSize)) return false;
        return WidestNeeded(lines, letterSize) <= available && TopOf(lines, letterSize) >= size_ / 2;
    }

    // The widest line with its stroke at the letter size.
    int WidestNeeded(const Lines& lines, int letterSize) {
        if (!Fetch(letterSize)) return INT_MAX;
        int widest = 0;
        for (const Line& line : lines) {
            const LineInk ink = InkOf(line);
            if (!ink.Empty()) widest = std::max(widest, ink.Width() + 2 * StrokeReach(letterSize));
        }
        return widest;
    }

    // The largest letter size up to `cap` at which the lines fit, or 0.
    int Largest(const Lines& lines, int cap, int available) {
        int letterSize = cap;
        int tooLarge = cap + 1;
        while (letterSize >= 1 && !Fits(lines, letterSize, available)) {
            if (failed_) return 0;
            tooLarge = letterSize;
            // Widths grow about in proportion to the letter size: guess the next try from this one.
            const int needed = WidestNeeded(lines, letterSize);
            const long long guess = needed > available ? static_cast<long long>(letterSize) * available / needed : letterSize;
            letterSize = static_cast<int>(std::min<long long>(guess, letterSize - 1));
        }
        if (letterSize < 1) return 0;
        while (letterSize + 1 < tooLarge && Fits(lines, letterSize + 1, available)) ++letterSize;
        return failed_ ? 0 : letterSize;
    }

    // Two lines split where the wider one is narrowest, measured at the letter size; a split inside
    // a word or against punctuation counts a quarter wider.
    Lines BalancedSplit(int letterSize) {
        Lines best = {{0, Count()}};
        if (!Fetch(letterSize)) return best;
        long long bestCost = LLONG_MAX;
        for (int at = 1; at < Count(); ++at) {
            const LineInk first = InkOf({0, at}), second = InkOf({at, Count()});
            if (first.Empty() || second.Empty()) continue;
            const std::string_view before = characters_[static_cast<std::size_t>(at - 1)];
            const std::string_view after = characters_[static_cast<std::size_t>(at)];
            const bool awkward = (IsAsciiWordCharacter(before) && IsAsciiWordCharacter(after)) ||
                                 IsAmong(after, kClosing) || IsAmong(before, kOpening);
            const long long cost = static_cast<long long>(std::max(first.Width(), second.Width())) * (awkward ? 5 : 4);
            if (cost < bestCost) {
                bestCost = cost;
                best = {{0, at}, {at, Count()}};
            }
        }
        return best;
    }

    // The letters at their places, the lines centred, the last one `margin` above the bottom.
    void Place(const Lines& lines, int letterSize, int margin, CaptionLayout& layout) {
        if (!Fetch(letterSize)) return;
        const int reach = StrokeReach(letterSize);
        std::vector<int> baselines = Baselines(lines, letterSize);
        layout.letterSize = letterSize;
        layout.margin = margin;
        layout.left = size_;
        layout.right = 0;
        layout.top = layout.bottom = size_;  // nothing covered when no character leaves ink
        bool firstLine = true;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const LineInk ink = InkOf(lines[i]);
            if (ink.Empty()) continue;
            ++layout.lines;
            const int start = (size_ - ink.Width()) / 2 - ink.left;
            layout.left = std::min(layout.left, start + ink.left - reach);
            layout.right = std::max(layout.right, start + ink.right + reach);
            if (firstLine) layout.top = baselines[i] - ink.above - reach;
            layout.bottom = baselines[i] + ink.below + reach;
            firstLine = false;
            int pen = start;
            for (int at = lines[i].first; at < lines[i].end; ++at) {
                const GlyphMask& mask = glyphs_[static_cast<std::size_t>(at)];
                if (HasInk(mask)) layout.letters.push_back({mask, pen + mask.left, baselines[i] - mask.top});
                pen += mask.advance;
            }
        }
    }

private:
    // The glyphs of every character at the letter size, kept until another size is asked for.
    bool Fetch(int letterSize) {
        if (failed_) return false;
        if (letterSize == fetchedSize_) return true;
        glyphs_.resize(characters_.size());
        for (std::size_t i = 0; i < characters_.size(); ++i) {
            GlyphMask& mask = glyphs_[i];
            const bool drawn = source_.Glyph(characters_[i], letterSize, mask);
            const bool whole = mask.width >= 0 && mask.height >= 0 &&
                               mask.coverage.size() >= static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height);
            if (!drawn || !whole) {
                failed_ = true;
                return false;
            }
        }
        fetchedSize_ = letterSize;
        return true;
    }

    LineInk InkOf(const Line& line) const {
        LineInk ink;
        int pen = 0;
        for (int at = line.first; at < line.end; ++at) {
            const GlyphMask& mask = glyphs_[static_cast<std::size_t>(at)];
            if (HasInk(mask)) {
                ink.left = std::min(ink.left, pen + mask.left);
                ink.right = std::max(ink.right, pen + mask.left + mask.width);
                ink.above = std::max(ink.above, mask.top);
                ink.below = std::max(ink.below, mask.height - mask.top);
            }
            pen += mask.advance;
        }
        return ink;
    }

    // Each line's baseline, stacked up from the bottom margin by the lines' own ink.
    std::vector<int> Baselines(const Lines& lines, int letterSize) const {
        std::vector<int> baselines(lines.size(), size_);
        const int reach = StrokeReach(letterSize);
        int limit = size_ - sizing_.margin - reach;  // where the ink of the line below may end
        for (std::size_t i = lines.size(); i-- > 0;) {
            const LineInk ink = InkOf(lines[i]);
            if (ink.Empty()) {
                baselines[i] = limit;
                continue;
            }
            baselines[i] = limit - ink.below;
            limit = baselines[i] - ink.above - LineGap(letterSize);
        }
        return baselines;
    }

    // The first row the lines' stroke covers.
    int TopOf(const Lines& lines, int letterSize) const {
        const std::vector<int> baselines = Baselines(lines, letterSize);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const LineInk ink = InkOf(lines[i]);
            if (!ink.Empty()) return baselines[i] - ink.above - StrokeReach(letterSize);
        }
        return size_;
    }

    std::vector<std::string_view> characters_;
    int size_;
    CaptionSizing sizing_;
    GlyphSource& source_;
    std::vector<GlyphMask> glyphs_;
    int fetchedSize_ = 0;
    bool failed_ = false;
};

int Fraction(int size, double part) {
    return static_cast<int>(std::lround(size * part));
}

}  // namespace

CaptionSizing CaptionSizingFor(int size) {
    CaptionSizing sizing;
    sizing.largestOneLine = Fraction(size, 0.20);
    sizing.largestTwoLines = Fraction(size, 0.14);
    sizing.legibleOneLine = Fraction(size, 0.12);
    sizing.smallest = (size + 9) / 10;
    sizing.margin = std::max(2, Fraction(size, 0.03));
    return sizing;
}

bool LayOutCaption(std::string_view caption, int size, GlyphSource& source, CaptionLayout& layout) {
    layout = CaptionLayout{};
    Layouter layouter(CaptionCharacters(caption), size, source);
    if (layouter.Count() == 0 || size <= 0) return true;
    const CaptionSizing& sizing = layouter.Sizing();
    const int available = size - 2 * sizing.margin;

    Lines lines = {{0, layouter.Count()}};
    int letterSize = layouter.Largest(lines, sizing.largestOneLine, available);
    if (letterSize < sizing.legibleOneLine && layouter.Count() > 1 && !layouter.Failed()) {
        const Lines split = layouter.BalancedSplit(std::max(letterSize, sizing.smallest));
        const int splitSize = split.size() == 2 ? layouter.Largest(split, sizing.largestTwoLines, available) : 0;
        if (splitSize > letterSize) {
            lines = split;
            letterSize = splitSize;
        }
    }
    int margin = sizing.margin;
    if (letterSize < sizing.smallest && !layouter.Failed()) {
        // The floor wins over the margins: they shrink to what the floor's lines leave.
        if (layouter.Fits(lines, sizing.smallest, size)) {
            margin = (size - layouter.WidestNeeded(lines, sizing.smallest)) / 2;
            letterSize = sizing.smallest;
        } else {
            margin = 0;
            letterSize = layouter.Largest(lines, sizing.smallest, size);
        }
    }
    if (layouter.Failed() || letterSize < 1) return false;
    layouter.Place(lines, letterSize, margin, layout);
    if (layouter.Failed()) {
        layout = CaptionLayout{};
        return false;
    }
    return true;
}

}  // namespace compose
