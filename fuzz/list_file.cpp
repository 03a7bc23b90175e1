// List and album files in UTF-8, UTF-8 with its mark and GBK, as other editors save them: every
// line is an entry or is skipped with its number and reason, never both, and the file we write for
// the album read reads back as the same album with nothing skipped.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compose/albums/album.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const compose::AlbumRead read = compose::ReadAlbumText(bytes);
    FUZZ_CHECK(read.skippedLines.size() == read.skipReasons.size(), "each skipped line has its reason");
    FUZZ_CHECK(std::is_sorted(read.skippedLines.begin(), read.skippedLines.end()), "skipped lines come in order");
    const auto lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    for (int line : read.skippedLines) FUZZ_CHECK(line >= 1 && line <= lines, "a skipped line is a line of the file");
    for (const std::string& reason : read.skipReasons) FUZZ_CHECK(!reason.empty(), "a skip says why");
    FUZZ_CHECK(static_cast<int>(read.album.entries.size()) <= compose::kMaxAlbumEntries, "an album holds at most 120");
    for (const compose::Recipe& recipe : read.album.entries) {
        FUZZ_CHECK(compose::IsValidRecipe(recipe), "no invalid entry is read");
    }
    const compose::AlbumRead back = compose::ReadAlbumText(compose::AlbumText(read.album));
    FUZZ_CHECK(back.skippedLines.empty(), "the file we write has no line to skip");
    FUZZ_CHECK(back.album.entries == read.album.entries, "the file we write reads back as the same album");
    return 0;
}
