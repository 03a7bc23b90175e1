// The index of the user's own parts: which parts the own-parts folder holds, in their order, and
// the names the user gave them. Kept as a small text file written whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compose/parts/part_catalogue.h"

namespace compose {

struct OwnPartIndexEntry {
    Layer layer = Layer::Eyes;
    std::uint32_t fingerprint = 0;
    std::string name;  // system code page, checked by CheckPartName
};

// The index's bytes: UTF-8 after a byte-order mark, one part a line, "EU3FA2C1 名字", CRLF after each.
std::string OwnPartIndexText(const std::vector<OwnPartIndexEntry>& entries);

// The entries of the index's bytes (UTF-8 with or without a mark, or the system code page); a line
// that is no entry or repeats one is skipped, its 1-based number kept.
struct OwnPartIndexRead {
    std::vector<OwnPartIndexEntry> entries;
    std::vector<int> skippedLines;
};
OwnPartIndexRead ReadOwnPartIndex(std::string_view bytes);

// A part's name as the user typed it: trimmed, 1–16 characters, no control characters and none
// that cannot stand in the index. The name kept, or why not ("名字不能为空", "名字最多 16 个字").
struct PartNameCheck {
    bool accepted = false;
    std::string name;
    std::string reason;
};
PartNameCheck CheckPartName(std::string_view typed);

// The name a file gives a part when none is typed: its stem, cut to 16 characters.
std::string NameFromFileName(std::string_view path);

// The layer a word names: "眼睛", "手势", "脸型" or "eyes", "gesture", "face" (any case).
std::optional<Layer> LayerNamed(std::string_view word);

// The word the window and the command line use for a layer: "眼睛", "手势", "脸型".
const char* LayerWord(Layer layer);

}  // namespace compose
