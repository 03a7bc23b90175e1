// The bytes of each file of an album's folder, checked against the preset's byte limits.
#pragma once

#include <string>
#include <vector>

#include "compose/albums/album_rules.h"
#include "core/bytes.h"

namespace compose {

// One file to make: its rule and, for a file of each entry, which entry.
struct AlbumFileTask {
    const AlbumFileRule* rule = nullptr;
    int entry = 0;  // 0-based
    std::string name;  // within the album folder
};

// Every file the preset writes for the album, in the order they are listed.
std::vector<AlbumFileTask> AlbumFileTasks(const Album& album, const std::vector<AlbumFileRule>& rules);

struct AlbumFileMade {
    vorlin::Bytes bytes;
    std::string refusal;  // why the file cannot be made within its rule: the rule, the entry, the size
};

// Makes the file. Each entry's picture carries the entry's caption in the options' style; the
// pictures that stand for the whole album (the cover, the icon, a set's thumbnail and the
// banner) go without words, which belong to one entry. A GIF over its limit is made again with fewer colours, then with every other
// frame dropped (each kept frame staying as long as the two did); a file still over it, or a PNG
// over it, is refused naming the entry's code and the file's size.
AlbumFileMade MakeAlbumFile(const Album& album, const AlbumExportOptions& options, const AlbumFileTask& task);

}  // namespace compose
