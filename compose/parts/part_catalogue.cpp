/*
 * Holds the built-in part lists as static tables, one row per list item pairing its text with
 * embedded 24 px and 240 px PNG bytes, and answers count, text, image and lookup queries by layer.
 * Entries picks the table for a layer, and every other function indexes into it with a range
 * check. LookUpPart passes indices past a table's end on to the own-parts register, so one list
 * index can name either kind. Gesture's first row has no drawing at either size, which LookUpPart
 * reports as hiding the layer and PartImage as an empty view.
 */
#include "compose/parts/part_catalogue.h"

#include <array>

#include "compose/parts/hd_part_images.h"
#include "compose/parts/own_parts.h"
#include "compose/parts/part_images.h"

namespace compose {
namespace {

// One built-in PNG file.
struct Drawing {
    // The first byte of the embedded file; null for an item without a drawing.
    const unsigned char* png;
    // The size is reached through a pointer and read only when png is not null.
    const std::size_t* size;
};

// One row per list item: the text the list shows and the drawings it stands for, side by side:
// as the window shows it (24 px) and ten times larger (240 px). "不使用" has neither.
struct CatalogueEntry {
    // The text the list shows and ItemTexts returns; PartDisplayName uses it for built-in parts.
    const char* text;
    // Read for Standard resolution, by PartImage and LookUpPart alike.
    Drawing standard;
    // Read for High resolution, whose side PartSide gives as 240.
    Drawing high;
};

// Thirty rows, eyes_00 to eyes_29, so row n uses file number n; this is exactly the 30 entries the
// decoded-part and motion caches hold per layer.
const CatalogueEntry kEyes[] = {
    {"惊讶", {parts::eyes_00_png, &parts::eyes_00_png_size}, {hd_parts::eyes_00_png, &hd_parts::eyes_00_png_size}},
    {"撇嘴", {parts::eyes_01_png, &parts::eyes_01_png_size}, {hd_parts::eyes_01_png, &hd_parts::eyes_01_png_size}},
    {"色色", {parts::eyes_02_png, &parts::eyes_02_png_size}, {hd_parts::eyes_02_png, &hd_parts::eyes_02_png_size}},
    {"发呆", {parts::eyes_03_png, &parts::eyes_03_png_size}, {hd_parts::eyes_03_png, &hd_parts::eyes_03_png_size}},
    {"得意", {parts::eyes_04_png, &parts::eyes_04_png_size}, {hd_parts::eyes_04_png, &hd_parts::eyes_04_png_size}},
    {"害羞", {parts::eyes_05_png, &parts::eyes_05_png_size}, {hd_parts::eyes_05_png, &hd_parts::eyes_05_png_size}},
    {"闭嘴", {parts::eyes_06_png, &parts::eyes_06_png_size}, {hd_parts::eyes_06_png, &hd_parts::eyes_06_png_size}},
    {"睡觉", {parts::eyes_07_png, &parts::eyes_07_png_size}, {hd_parts::eyes_07_png, &hd_parts::eyes_07_png_size}},
    {"大哭", {parts::eyes_08_png, &parts::eyes_08_png_size}, {hd_parts::eyes_08_png, &hd_parts::eyes_08_png_size}},
    {"龇牙", {parts::eyes_09_png, &parts::eyes_09_png_size}, {hd_parts::eyes_09_png, &hd_parts::eyes_09_png_size}},
    {"微笑", {parts::eyes_10_png, &parts::eyes_10_png_size}, {hd_parts::eyes_10_png, &hd_parts::eyes_10_png_size}},
    {"呕吐", {parts::eyes_11_png, &parts::eyes_11_png_size}, {hd_parts::eyes_11_png, &hd_parts::eyes_11_png_size}},
    {"抓狂", {parts::eyes_12_png, &parts::eyes_12_png_size}, {hd_parts::eyes_12_png, &hd_parts::eyes_12_png_size}},
    {"呕吐2", {parts::eyes_13_png, &parts::eyes_13_png_size}, {hd_parts::eyes_13_png, &hd_parts::eyes_13_png_size}},
    {"偷笑", {parts::eyes_14_png, &parts::eyes_14_png_size}, {hd_parts::eyes_14_png, &hd_parts::eyes_14_png_size}},
    {"白眼", {parts::eyes_15_png, &parts::eyes_15_png_size}, {hd_parts::eyes_15_png, &hd_parts::eyes_15_png_size}},
    {"傲慢", {parts::eyes_16_png, &parts::eyes_16_png_size}, {hd_parts::eyes_16_png, &hd_parts::eyes_16_png_size}},
    {"奋斗", {parts::eyes_17_png, &parts::eyes_17_png_size}, {hd_parts::eyes_17_png, &hd_parts::eyes_17_png_size}},
    {"头晕", {parts::eyes_18_png, &parts::eyes_18_png_size}, {hd_parts::eyes_18_png, &hd_parts::eyes_18_png_size}},
    {"挖鼻", {parts::eyes_19_png, &parts::eyes_19_png_size}, {hd_parts::eyes_19_png, &hd_parts::eyes_19_png_size}},
    {"鼓掌", {parts::eyes_20_png, &parts::eyes_20_png_size}, {hd_parts::eyes_20_png, &hd_parts::eyes_20_png_size}},
    {"糗大", {parts::eyes_21_png, &parts::eyes_21_png_size}, {hd_parts::eyes_21_png, &hd_parts::eyes_21_png_size}},
    {"坏笑", {parts::eyes_22_png, &parts::eyes_22_png_size}, {hd_parts::eyes_22_png, &hd_parts::eyes_22_png_size}},
    {"哈欠", {parts::eyes_23_png, &parts::eyes_23_png_size}, {hd_parts::eyes_23_png, &hd_parts::eyes_23_png_size}},
    {"鄙视", {parts::eyes_24_png, &parts::eyes_24_png_size}, {hd_parts::eyes_24_png, &hd_parts::eyes_24_png_size}},
    {"委屈", {parts::eyes_25_png, &parts::eyes_25_png_size}, {hd_parts::eyes_25_png, &hd_parts::eyes_25_png_size}},
    {"快哭", {parts::eyes_26_png, &parts::eyes_26_png_size}, {hd_parts::eyes_26_png, &hd_parts::eyes_26_png_size}},
    {"阴险", {parts::eyes_27_png, &parts::eyes_27_png_size}, {hd_parts::eyes_27_png, &hd_parts::eyes_27_png_size}},
    {"亲亲", {parts::eyes_28_png, &parts::eyes_28_png_size}, {hd_parts::eyes_28_png, &hd_parts::eyes_28_png_size}},
    {"吓", {parts::eyes_29_png, &parts::eyes_29_png_size}, {hd_parts::eyes_29_png, &hd_parts::eyes_29_png_size}},
};

// Eleven rows: row 0 has no drawing and rows 1 to 10 use gesture_01 to gesture_10, so own gesture
// parts start at list index 11.
const CatalogueEntry kGestures[] = {
    {"不使用", {nullptr, nullptr}, {nullptr, nullptr}},  // hides the gesture layer
    {"可怜", {parts::gesture_01_png, &parts::gesture_01_png_size}, {hd_parts::gesture_01_png, &hd_parts::gesture_01_png_size}},
    {"偷笑", {parts::gesture_02_png, &parts::gesture_02_png_size}, {hd_parts::gesture_02_png, &hd_parts::gesture_02_png_size}},
    {"疑问", {parts::gesture_03_png, &parts::gesture_03_png_size}, {hd_parts::gesture_03_png, &hd_parts::gesture_03_png_size}},
    {"嘘嘘", {parts::gesture_04_png, &parts::gesture_04_png_size}, {hd_parts::gesture_04_png, &hd_parts::gesture_04_png_size}},
    {"再见", {parts::gesture_05_png, &parts::gesture_05_png_size}, {hd_parts::gesture_05_png, &hd_parts::gesture_05_png_size}},
    {"挖鼻", {parts::gesture_06_png, &parts::gesture_06_png_size}, {hd_parts::gesture_06_png, &hd_parts::gesture_06_png_size}},
    {"鼓掌", {parts::gesture_07_png, &parts::gesture_07_png_size}, {hd_parts::gesture_07_png, &hd_parts::gesture_07_png_size}},
    {"哈欠", {parts::gesture_08_png, &parts::gesture_08_png_size}, {hd_parts::gesture_08_png, &hd_parts::gesture_08_png_size}},
    {"鄙视", {parts::gesture_09_png, &parts::gesture_09_png_size}, {hd_parts::gesture_09_png, &hd_parts::gesture_09_png_size}},
    {"委屈", {parts::gesture_10_png, &parts::gesture_10_png_size}, {hd_parts::gesture_10_png, &hd_parts::gesture_10_png_size}},
};

// Twenty-three rows, face_00 to face_22, so own face parts start at list index 23.
const CatalogueEntry kFaces[] = {
    {"惊讶", {parts::face_00_png, &parts::face_00_png_size}, {hd_parts::face_00_png, &hd_parts::face_00_png_size}},
    {"撇嘴", {parts::face_01_png, &parts::face_01_png_size}, {hd_parts::face_01_png, &hd_parts::face_01_png_size}},
    {"色色", {parts::face_02_png, &parts::face_02_png_size}, {hd_parts::face_02_png, &hd_parts::face_02_png_size}},
    {"发呆", {parts::face_03_png, &parts::face_03_png_size}, {hd_parts::face_03_png, &hd_parts::face_03_png_size}},
    {"得意", {parts::face_04_png, &parts::face_04_png_size}, {hd_parts::face_04_png, &hd_parts::face_04_png_size}},
    {"害羞", {parts::face_05_png, &parts::face_05_png_size}, {hd_parts::face_05_png, &hd_parts::face_05_png_size}},
    {"闭嘴", {parts::face_06_png, &parts::face_06_png_size}, {hd_parts::face_06_png, &hd_parts::face_06_png_size}},
    {"困困", {parts::face_07_png, &parts::face_07_png_size}, {hd_parts::face_07_png, &hd_parts::face_07_png_size}},
    {"大哭", {parts::face_08_png, &parts::face_08_png_size}, {hd_parts::face_08_png, &hd_parts::face_08_png_size}},
    {"龇牙", {parts::face_09_png, &parts::face_09_png_size}, {hd_parts::face_09_png, &hd_parts::face_09_png_size}},
    {"微笑", {parts::face_10_png, &parts::face_10_png_size}, {hd_parts::face_10_png, &hd_parts::face_10_png_size}},
    {"可爱", {parts::face_11_png, &parts::face_11_png_size}, {hd_parts::face_11_png, &hd_parts::face_11_png_size}},
    {"白眼", {parts::face_12_png, &parts::face_12_png_size}, {hd_parts::face_12_png, &hd_parts::face_12_png_size}},
    {"傲慢", {parts::face_13_png, &parts::face_13_png_size}, {hd_parts::face_13_png, &hd_parts::face_13_png_size}},
    {"饥饿", {parts::face_14_png, &parts::face_14_png_size}, {hd_parts::face_14_png, &hd_parts::face_14_png_size}},
    {"流汗", {parts::face_15_png, &parts::face_15_png_size}, {hd_parts::face_15_png, &hd_parts::face_15_png_size}},
    {"大笑", {parts::face_16_png, &parts::face_16_png_size}, {hd_parts::face_16_png, &hd_parts::face_16_png_size}},
    {"嘘嘘", {parts::face_17_png, &parts::face_17_png_size}, {hd_parts::face_17_png, &hd_parts::face_17_png_size}},
    {"冷汗", {parts::face_18_png, &parts::face_18_png_size}, {hd_parts::face_18_png, &hd_parts::face_18_png_size}},
    {"坏笑", {parts::face_19_png, &parts::face_19_png_size}, {hd_parts::face_19_png, &hd_parts::face_19_png_size}},
    {"快哭", {parts::face_20_png, &parts::face_20_png_size}, {hd_parts::face_20_png, &hd_parts::face_20_png_size}},
    {"阴险", {parts::face_21_png, &parts::face_21_png_size}, {hd_parts::face_21_png, &hd_parts::face_21_png_size}},
    {"亲亲", {parts::face_22_png, &parts::face_22_png_size}, {hd_parts::face_22_png, &hd_parts::face_22_png_size}},
};

// Each array converts to a span of its whole length, so PartCount follows the tables with no
// separate count.
vorlin::Span<const CatalogueEntry> Entries(Layer layer) {
    switch (layer) {
    case Layer::Eyes: return kEyes;
    case Layer::Gesture: return kGestures;
    case Layer::Face: return kFaces;
    }
    // Reached only for a value outside the enumerators, giving an empty span and a count of 0.
    return {};
}

template <std::size_t N>
std::array<const char*, N> TextsOf(const CatalogueEntry (&entries)[N]) {
    // The array has as many entries as the table, so a text's position is its item's index.
    std::array<const char*, N> texts{};
    for (std::size_t index = 0; index < N; ++index) texts[index] = entries[index].text;
    return texts;
}

}  // namespace

int PartCount(Layer layer) {
    return static_cast<int>(Entries(layer).size());
}

vorlin::Span<const char* const> ItemTexts(Layer layer) {
    // Each array is built once, at the first call; the returned spans point into them and stay
    // valid for the run.
    static const auto eyes = TextsOf(kEyes);
    static const auto gestures = TextsOf(kGestures);
    static const auto faces = TextsOf(kFaces);
    switch (layer) {
    case Layer::Eyes: return {eyes.data(), eyes.size()};
    case Layer::Gesture: return {gestures.data(), gestures.size()};
    case Layer::Face: return {faces.data(), faces.size()};
    }
    return {};
}

int PartSide(PartResolution resolution) {
    // The standard drawing is 24 px and the high one ten times that.
    return resolution == PartResolution::Standard ? 24 : 240;
}

PartResolution ResolutionFor(int outputSize) {
    // Only an output of exactly 24 px uses the small drawings; every other size, 16 or 48 alike,
    // takes the 240 px ones.
    return outputSize == PartSide(PartResolution::Standard) ? PartResolution::Standard : PartResolution::High;
}

vorlin::ByteView PartImage(Layer layer, int index, PartResolution resolution) {
    const vorlin::Span<const CatalogueEntry> entries = Entries(layer);
    // Built-in indices only; an own part's number is far past the table and gives an empty view.
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return {};
    const CatalogueEntry& entry = entries[static_cast<std::size_t>(index)];
    const Drawing& drawing = resolution == PartResolution::Standard ? entry.standard : entry.high;
    // The gesture row without a drawing gives an empty view here rather than a layer-hiding
    // result.
    if (drawing.png == nullptr) return {};
    return vorlin::ByteView(drawing.png, *drawing.size);
}

PartLookup LookUpPart(Layer layer, int index) {
    const vorlin::Span<const CatalogueEntry> entries = Entries(layer);
    // Checked before the negative test so that any index past the table, such as 31 among 30 eyes,
    // goes to the own-parts list at place 1.
    if (index >= 0 && static_cast<std::size_t>(index) >= entries.size()) {
        const int number = PartAtListIndex(layer, index);
        // A place past the own parts gives -1, which is no own number, so the result is Nothing.
        if (!IsOwnPartNumber(number)) return {PartKind::Nothing, {}};
        // Own parts are always looked up at the standard 24 px resolution; a part whose bytes are
        // empty reports Nothing.
        const vorlin::ByteView image = OwnPartImage(layer, OwnPartFingerprint(number), PartResolution::Standard);
        return {image.empty() ? PartKind::Nothing : PartKind::Image, image};
    }
    // A negative index names no part.
    if (index < 0) return {PartKind::Nothing, {}};
    const CatalogueEntry& entry = entries[static_cast<std::size_t>(index)];
    // A row with no standard drawing, only gesture 0 in these tables, reports HideLayer.
    if (entry.standard.png == nullptr) return {PartKind::HideLayer, {}};
    // The standard bytes and their size, so this lookup never yields the 240 px drawing.
    return {PartKind::Image, vorlin::ByteView(entry.standard.png, *entry.standard.size)};
}

}  // namespace compose
