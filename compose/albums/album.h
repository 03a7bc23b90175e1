// A sticker album (表情专辑): up to 120 recipes, each with its motion, each code at most once, kept
// between runs as a text file of one code a line.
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

// One code a line ("E07-G03-F12-M01"), CRLF after each.
std::string AlbumText(const Album& album);

// The codes of a text, in order; blank lines are ignored, every other line that is not a code (or
// repeats one already read, or comes after the 120th) is skipped and its 1-based number kept.
struct AlbumRead {
    Album album;
    std::vector<int> skippedLines;
};
AlbumRead ReadAlbumText(std::string_view text);

// The album file, "%APPDATA%\Vorlin表情合成机\album.txt" (GBK), or empty when there is no
// application-data folder.
std::string AlbumFilePath();

// Reads an album file; a missing file is an empty album and no error. `error` names the file and
// the reason when it exists but cannot be read.
struct AlbumLoad {
    AlbumRead read;
    std::string error;
};
AlbumLoad LoadAlbumFile(const std::string& path);

// Writes the album whole or not at all, creating its folder; an empty text when written, else a
// sentence naming the file and the reason.
std::string SaveAlbumFile(const std::string& path, const Album& album);

// The notice for a skipped line: "专辑文件第 N 行不是配方码，已跳过".
std::string SkippedLineNotice(int lineNumber);

// One notice for all the skipped lines of a file, so that a damaged file is told about once:
// the line's own notice for one, "专辑文件第 3、7、9 行不是配方码，已跳过" for several; empty for none.
std::string SkippedLinesNotice(const std::vector<int>& lineNumbers);

}  // namespace compose
