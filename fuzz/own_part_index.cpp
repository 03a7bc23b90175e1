// The own parts' index, which anyone may edit or replace: every line is an entry or is skipped by
// its number, and the index we write for the entries read reads back as the same entries.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compose/ownparts/own_part_index.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const compose::OwnPartIndexRead read = compose::ReadOwnPartIndex(bytes);
    const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    FUZZ_CHECK(std::is_sorted(read.skippedLines.begin(), read.skippedLines.end()), "skipped lines come in order");
    for (int line : read.skippedLines) FUZZ_CHECK(line >= 1 && line <= lines, "a skipped line is a line of the file");
    for (const compose::OwnPartIndexEntry& entry : read.entries) {
        FUZZ_CHECK(entry.fingerprint <= 0xFFFFFFu, "a fingerprint has 24 bits");
        FUZZ_CHECK(compose::CheckPartName(entry.name).accepted, "every name read is one the user could give");
    }
    const compose::OwnPartIndexRead back = compose::ReadOwnPartIndex(compose::OwnPartIndexText(read.entries));
    FUZZ_CHECK(back.skippedLines.empty(), "the index we write has no line to skip");
    FUZZ_CHECK(back.entries.size() == read.entries.size(), "the index we write reads back whole");
    for (std::size_t i = 0; i < back.entries.size(); ++i) {
        FUZZ_CHECK(back.entries[i].layer == read.entries[i].layer && back.entries[i].fingerprint == read.entries[i].fingerprint &&
                       back.entries[i].name == read.entries[i].name,
                   "the index we write reads back as the same entries");
    }
    return 0;
}
