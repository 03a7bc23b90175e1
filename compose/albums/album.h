// A sticker album (表情专辑): up to 120 recipes, each with its motion and its caption, each code
// and caption at most once (the same code with other words is another entry), kept between runs
// as a text file of one entry a line.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "compose/emoticon/recipe.h"

namespace compose {

constexpr int kMaxAlbumEntries = 120;

struct Album {
    std::vector<Recipe> entries;
};

enum class AlbumAdd { Added, AlreadyThere, Full, Invalid };
AlbumAdd AddToAlbum(Album& album, const Recipe& recipe);

// The bytes of the album's file: one entry a line as its code, with its caption after a space
// ("E07-G03-F12-M01 好的"), CRLF after each. An album without captions is plain ASCII, as it always
// was; one with captions is UTF-8 after a byte-order mark (see ListFileBytes), which no reader
// takes for another encoding, so the captions come back exactly.
std::string AlbumText(const Album& album);

// The entries of a file's bytes, in order, whatever encoding another editor saved them in (UTF-8
// with or without a byte-order mark, or the system code page: see TellListEncoding); blank lines
// are ignored, every other line that is not a code (or repeats an entry already read, or comes
// after the 120th) is skipped, its 1-based number kept with the reason.
struct AlbumRead {
    Album album;
    std::vector<int> entryLines;  // the 1-based line each entry of the album was read from
    std::vector<int> skippedLines;
    // For each skipped line, in the same order, what is wrong with it as the end of a sentence
    // that names the line: "不是配方码（配文最多 16 个字）", "与第 2 行重复", "超出了专辑最多 120 个表情".
    std::vector<std::string> skipReasons;
};
AlbumRead ReadAlbumText(std::string_view bytes);

// The album file, "%APPDATA%\Vorlin表情合成机\album.txt" (written by AlbumText), or empty when there is no
// application-data folder.
std::string AlbumFilePath();

// Reads an album file; a missing file is an empty album and no error. `error` names the file (as
// `fileKind`, "专辑文件" or "清单文件") and the reason when it exists but cannot be read.
struct AlbumLoad {
    AlbumRead read;
    std::string error;
};
AlbumLoad LoadAlbumFile(const std::string& path, const char* fileKind = "专辑文件");

// Writes the album whole or not at all, creating its folder; an empty text when written, else a
// sentence naming the file and the reason.
std::string SaveAlbumFile(const std::string& path, const Album& album);

// The notice for a skipped line: "专辑文件第 N 行不是配方码，已跳过".
std::string SkippedLineNotice(int lineNumber);

// One notice for all the skipped lines of a file, so that a damaged file is told about once:
// the line's own notice for one, "专辑文件第 3、7、9 行不是配方码，已跳过" for several; empty for none.
std::string SkippedLinesNotice(const std::vector<int>& lineNumbers);

}  // namespace compose
