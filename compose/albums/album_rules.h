// What each album preset writes: its files, their sizes, formats and byte limits, as the stores
// publish them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "compose/albums/album_export.h"

namespace compose {

// Where a file's picture comes from.
enum class AlbumSource {
    EachEntry,   // one file per entry, numbered 01, 02, …
    FirstEntry,  // one file of the album's first entry
    Banner,      // the album's emoticons arranged on a background
    CodeList,    // 专辑清单.txt
};

enum class AlbumMotion {
    Moving,      // animated when the entry has a motion
    FirstFrame,  // the still picture, which is every motion's first frame
};

struct AlbumFileRule {
    const char* what;     // the file's kind as the refusal names it: "主图", "缩略图", …
    const char* folder;   // its subfolder, or "" for the album folder itself
    const char* name;     // the file's name for single files; empty for numbered ones
    AlbumSource source;
    int side;
    ImageFormat format;
    bool outline;
    AlbumMotion motion;
    std::size_t limit;    // bytes at most; 0 for none
    bool namedByCode = false;  // each entry's file named by its code instead of its number
};

// The files the preset writes, in the order they are made; the single-files preset takes its
// size, format and outline from the options.
std::vector<AlbumFileRule> AlbumFileRules(const AlbumExportOptions& options);

// The file's name within the album folder for the entry at `index` (0-based) of `count`:
// "主图\01.gif", "07.png", "E07-G03-F12-M01.gif", "E07-G03-F12 好_.gif" (the code and caption as
// RecipeFileStem makes them fit a file name), "封面.png".
std::string AlbumFileName(const AlbumFileRule& rule, const Recipe& entry, int index);

// Whether the options themselves can be exported (the single-files preset's size and format):
// empty when they can, else why not.
std::string AlbumOptionsReason(const AlbumExportOptions& options);

}  // namespace compose
