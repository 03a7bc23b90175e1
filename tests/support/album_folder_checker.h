// A checker of an album's folder against the stores' published rules, of the tests' own: its own
// table of the files each store takes, the tests' own readers for the files' structure and frames,
// GDI+ for their pixels.
#pragma once

#include <string>
#include <vector>

namespace album_test {

struct ExpectedAlbum {
    std::string preset;               // "wechat", "telegram", "files"
    std::vector<std::string> codes;   // the entries in order, codes with their captions ("E07-G03-F12 好的")
    int filesSize = 240;              // the single-files preset's size
    std::string filesFormat = "gif";  // and its format, "gif" or "png"
    bool filesOutline = false;
};

// Every way the folder breaks the rules: missing or extra files (staging leftovers included),
// wrong sizes, formats, byte limits, missing transparency, outline where there should be none or
// none where there should be, frame counts, delays and loops of the animated ones, the list file.
// Empty when the folder is right. Needs StartPlatformDecoding first.
std::vector<std::string> AlbumFolderProblems(const std::string& folder, const ExpectedAlbum& album);

// The share of a picture's rim (visible pixels next to fully transparent ones, its outermost
// pixels as a viewer sees them) that is white: near 1 with the outline, low without. A picture file's first frame, decoded by GDI+.
double WhiteRimShare(const std::string& file);

}  // namespace album_test
