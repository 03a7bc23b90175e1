/*
 * Finds the separately drawn motion pieces of each part by name in the embedded standard and
 * high-resolution file tables, decodes each at its first use, and reads per-part traits from the
 * embedded "parts.txt". Part names are the layer word, an underscore and a two-digit index, and
 * both the trait lines and the piece file names are matched against them. TraitsList parses the
 * whole list once behind a function-local static, and piece decodings sit in a static array of
 * once-guarded slots per resolution, layer, index and piece.
 */
#include "compose/parts/motion_parts.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "compose/parts/hd_motion_part_images.h"
#include "compose/parts/motion_part_images.h"

namespace compose {
namespace {

constexpr int kLayers = 3;
constexpr int kResolutions = 2;
constexpr int kMostEntries = 30;
constexpr int kPieces = 6;

const char* LayerWord(Layer layer) {
    switch (layer) {
    case Layer::Eyes: return "eyes";
    case Layer::Gesture: return "gesture";
    case Layer::Face: return "face";
    }
    // Reached only for a value outside the three enumerators; the empty word then matches no file
    // or part name.
    return "";
}

const char* PieceWord(Piece piece) {
    switch (piece) {
    case Piece::Head: return "head";
    case Piece::Features: return "features";
    case Piece::Base: return "base";
    case Piece::Prop: return "prop";
    case Piece::Closed: return "closed";
    case Piece::Drop: return "drop";
    }
    return "";
}

// "eyes_07", as the drawings and the list name a part.
std::string PartName(Layer layer, int index) {
    char name[16];
    // Gesture and 3 give "gesture_03", well within the 16 bytes.
    std::snprintf(name, sizeof name, "%s_%02d", LayerWord(layer), index);
    return name;
}

template <typename File>
vorlin::ByteView FindFile(const File* files, std::size_t count, const std::string& name) {
    // A linear search comparing whole names; the first file with the name wins, and no match gives
    // an empty view.
    for (std::size_t i = 0; i < count; ++i) {
        if (name == files[i].name) return vorlin::ByteView(files[i].bytes, files[i].size);
    }
    return {};
}

std::optional<PropKind> PropKindNamed(std::string_view word) {
    static const struct {
        const char* word;
        PropKind kind;
    } kKinds[] = {{"-", PropKind::None},       {"zzz", PropKind::Zzz},           {"tear", PropKind::Tear},
                  {"sweat", PropKind::Sweat},  {"question", PropKind::Question}, {"fright", PropKind::Fright},
                  {"heart", PropKind::Heart}};
    for (const auto& kind : kKinds) {
        if (word == kind.word) return kind.kind;
    }
    return std::nullopt;
}

std::optional<Lids> LidsNamed(std::string_view word) {
    if (word == "-") return Lids::Unknown;
    if (word == "lids") return Lids::Lidded;
    if (word == "lidless") return Lids::Lidless;
    return std::nullopt;
}

// The list's lines "<part> <prop kind or -> <lids|lidless|->", "#" starting a comment; a line it
// cannot read leaves its part with the defaults.
class TraitsList {
public:
    TraitsList() {
        // With no list file the view is empty, the loop never runs and every part keeps its
        // defaults.
        const vorlin::ByteView text = FindFile(motion_parts::kFiles, motion_parts::kFileCount, "parts.txt");
        std::string_view rest(reinterpret_cast<const char*>(text.data), text.size);
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            ReadLine(rest.substr(0, end));
            // The last line needs no trailing newline: with no '\n' left the whole rest is read
            // and the loop ends.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }

    PartTraits Of(Layer layer, int index) const {
        // Only the index is checked; an index out of range gives default traits.
        if (index < 0 || index >= kMostEntries) return {};
        return traits_[static_cast<int>(layer)][index];
    }

private:
    void ReadLine(std::string_view line) {
        const std::size_t comment = line.find('#');
        if (comment != std::string_view::npos) line = line.substr(0, comment);
        std::string_view words[3];
        int count = 0;
        while (true) {
            // Spaces, tabs and carriage returns all separate words, so lines ending in "\r\n" read
            // the same as those ending in "\n".
            const std::size_t start = line.find_first_not_of(" \t\r");
            if (start == std::string_view::npos) break;
            line = line.substr(start);
            const std::size_t end = line.find_first_of(" \t\r");
            if (count == 3) return;  // more than three words: not a line of the list
            words[count++] = line.substr(0, end);
            if (end == std::string_view::npos) break;
            line = line.substr(end);
        }
        if (count != 3) return;
        const std::optional<PropKind> prop = PropKindNamed(words[1]);
        const std::optional<Lids> lids = LidsNamed(words[2]);
        if (!prop || !lids) return;
        // The name carries the layer word, so "eyes_07 zzz lids" sets only Eyes entry 7 to {Zzz,
        // Lidded}; a part named on two lines keeps the later one, and a name past the layer's
        // count matches nothing.
        for (Layer layer : {Layer::Eyes, Layer::Gesture, Layer::Face}) {
            for (int index = 0; index < PartCount(layer) && index < kMostEntries; ++index) {
                if (words[0] == PartName(layer, index)) traits_[static_cast<int>(layer)][index] = {*prop, *lids};
            }
        }
    }

    PartTraits traits_[kLayers][kMostEntries];
};

struct Slot {
    std::once_flag once;
    std::unique_ptr<DecodedPart> part;
};

}  // namespace

PartTraits TraitsOf(Layer layer, int index) {
    // Built and parsed once, at the first call; concurrent first calls wait for that one
    // construction, as C++ guarantees for function-local statics.
    static const TraitsList list;
    return list.Of(layer, index);
}

const DecodedPart* FindMotionPiece(Layer layer, int index, Piece piece, PartResolution resolution) {
    static Slot slots[kResolutions][kLayers][kMostEntries][kPieces];
    // The range check uses the index as given, before the shared head maps it to 0.
    if (index < 0 || index >= PartCount(layer) || index >= kMostEntries) return nullptr;
    // Every face has the same disc: it is drawn once, and decoded once for all of them.
    const bool sharedHead = layer == Layer::Face && piece == Piece::Head;
    if (sharedHead) index = 0;
    Slot& slot = slots[static_cast<int>(resolution)][static_cast<int>(layer)][index][static_cast<int>(piece)];
    std::call_once(slot.once, [&] {
        const std::string name =
            sharedHead ? std::string("face_head.png") : PartName(layer, index) + "_" + PieceWord(piece) + ".png";
        const vorlin::ByteView png =
            resolution == PartResolution::Standard ?
                FindFile(motion_parts::kFiles, motion_parts::kFileCount, name) :
                FindFile(hd_motion_parts::kFiles, hd_motion_parts::kFileCount, name);
        // A piece with no file, or one not decoding to PartSide, leaves the slot null for good.
        if (!png.empty()) slot.part = DecodePart(png, PartSide(resolution));
    });
    return slot.part.get();
}

}  // namespace compose
