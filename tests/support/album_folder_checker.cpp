/*
 * Checks an exported album folder against a table of per-store file rules. StoreFiles turns the
 * expected album into one StoreFile per file. AlbumFolderProblems compares the folder's listing
 * with those names, their subfolders and the list file, runs CheckPicture on each rule, and
 * compares the list file byte for byte with ListBytes. CheckPicture first reads each file with the
 * tests' structure readers for format, size, frames and transparency, then decodes it with the
 * platform decoder to check the corner, the top and bottom rows and the white rim. Every finding
 * is appended as a "name: what" line to one shared problems vector.
 */
#include "tests/support/album_folder_checker.h"

#include <windows.h>

#include <algorithm>

#include "tests/support/animation_reader.h"
#include "tests/support/files.h"
#include "tests/support/picture_readers.h"
#include "tests/support/platform_pictures.h"

namespace album_test {
namespace {

// Byte limits below are multiples of this: 500 * KB is 512000 bytes.
constexpr std::size_t KB = 1024;

// One file a store takes, as its published rules say.
struct StoreFile {
    std::string name;
    int width = 0, height = 0;
    // 'P' for PNG or 'G' for GIF, compared with the letter CheckPicture derives from the file's
    // signature.
    char format = 'P';
    std::size_t limit = 0;     // 0: none
    // When set, a PNG must carry alpha, each GIF frame a transparent index, and the corner must
    // decode transparent; when clear, every decoded pixel must be opaque.
    bool transparent = true;
    int outline = -1;          // 1 must have, 0 must not have, -1 either
    bool moving = false;       // animated: a GIF of several frames or an APNG
};

// An entry is its code, then one space and its caption when it has one: "E07-G03-F12-M01 好的".
std::string CodePart(const std::string& entry) {
    // With no space, find returns npos and substr takes the whole entry.
    return entry.substr(0, entry.find(' '));
}

bool HasCaption(const std::string& entry) {
    return entry.find(' ') != std::string::npos;
}

bool IsMoving(const std::string& entry) {
    // Moving means the code has a "-M" part whose rest is not exactly "-M00": "E07-G03-F12-M01" is
    // moving, while "E07-G03-F12-M00" and a code without "-M" are still.
    const std::string code = CodePart(entry);
    const std::size_t at = code.find("-M");
    return at != std::string::npos && code.substr(at) != "-M00";
}

// A caption's stroke lies at the picture's rim as an outline does, white or dark by its style:
// whether the rim is white says nothing about the outline then.
int OutlineOf(const std::string& entry, int wanted) {
    return HasCaption(entry) ? -1 : wanted;
}

// The entry as a file name: the characters Windows refuses in one replaced by "_", stepped a GBK
// character at a time (a trail byte may have the value of '\').
std::string FileStem(const std::string& entry) {
    // A lead byte in 0x81..0xFE is copied together with its trail byte, so the trail byte is never
    // replaced. A lead byte at the very end falls through to the single-byte branch. For example,
    // "a:b" becomes "a_b".
    std::string stem;
    for (std::size_t at = 0; at < entry.size(); ++at) {
        const unsigned char byte = static_cast<unsigned char>(entry[at]);
        if (byte >= 0x81 && byte <= 0xFE && at + 1 < entry.size()) {
            stem += entry.substr(at++, 2);
        } else {
            stem += std::string("\\/:*?\"<>|").find(entry[at]) != std::string::npos ? '_' : entry[at];
        }
    }
    return stem;
}

// The list file's bytes: codes alone are ASCII; with captions, UTF-8 after its byte-order mark.
std::string ListBytes(const std::vector<std::string>& entries) {
    std::string list;
    // Every entry ends with CRLF, the last one included.
    for (const std::string& entry : entries) list += entry + "\r\n";
    const bool ascii = std::all_of(list.begin(), list.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return list;
    // The list is read as code page 936 (GBK) and re-encoded as UTF-8. The first call of each
    // conversion passes no buffer and only measures the length.
    const int wide = MultiByteToWideChar(936, 0, list.data(), static_cast<int>(list.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(936, 0, list.data(), static_cast<int>(list.size()), &text[0], wide);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, &utf8[0], bytes, nullptr, nullptr);
    return "\xEF\xBB\xBF" + utf8;
}

std::string Numbered(std::size_t index, const char* extension) {
    // One-based and padded to two digits: index 0 gives "01", index 9 gives "10", and index 99
    // gives "100".
    const std::string number = std::to_string(index + 1);
    return (number.size() < 2 ? "0" + number : number) + extension;
}

std::vector<StoreFile> StoreFiles(const ExpectedAlbum& album) {
    std::vector<StoreFile> files;
    const std::size_t count = album.codes.size();
    // The wechat preset gives two files per entry plus a cover, an icon and an opaque banner.
    // Telegram gives one 512-pixel PNG per entry plus thumb.png. Any other preset value takes the
    // single-files branch, where files are named after the entries.
    if (album.preset == "wechat") {
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& entry = album.codes[i];
            files.push_back({"主图\\" + Numbered(i, ".gif"), 240, 240, 'G', 500 * KB, true, OutlineOf(entry, 1), IsMoving(entry)});
            // Thumbnails are never moving, and they must lack the outline unless the entry is
            // captioned.
            files.push_back({"缩略图\\" + Numbered(i, ".png"), 120, 120, 'P', 50 * KB, true, OutlineOf(entry, 0), false});
        }
        files.push_back({"封面.png", 240, 240, 'P', 500 * KB, true, -1, false});
        files.push_back({"图标.png", 50, 50, 'P', 100 * KB, true, -1, false});
        files.push_back({"横幅.png", 750, 400, 'P', 500 * KB, false, -1, false});
    } else if (album.preset == "telegram") {
        for (std::size_t i = 0; i < count; ++i) {
            files.push_back({Numbered(i, ".png"), 512, 512, 'P', 512 * KB, true, OutlineOf(album.codes[i], 1), false});
        }
        files.push_back({"thumb.png", 100, 100, 'P', 128 * KB, true, -1, false});
    } else {
        const bool gif = album.filesFormat == "gif";
        for (const std::string& entry : album.codes) {
            // A limit of 0 means no byte limit here. Size and format come from the album's files
            // fields.
            files.push_back({FileStem(entry) + (gif ? ".gif" : ".png"), album.filesSize, album.filesSize, gif ? 'G' : 'P', 0,
                             true, OutlineOf(entry, album.filesOutline ? 1 : 0), IsMoving(entry)});
        }
    }
    return files;
}

// Alpha is the top byte of the packed pixel; red, green and blue follow at shifts 16, 8 and 0.
int AlphaOf(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }

double WhiteRimShareOf(const compose::Picture& picture) {
    int rim = 0, white = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t pixel = picture.At(x, y);
            if (AlphaOf(pixel) == 0) continue;
            // The border tests come first in this chain, so the neighbour reads never leave the
            // picture.
            const bool edge = x == 0 || y == 0 || x + 1 == picture.width || y + 1 == picture.height ||
                              AlphaOf(picture.At(x - 1, y)) == 0 || AlphaOf(picture.At(x + 1, y)) == 0 ||
                              AlphaOf(picture.At(x, y - 1)) == 0 || AlphaOf(picture.At(x, y + 1)) == 0;
            if (!edge) continue;
            ++rim;
            // A rim pixel counts as white when all three colour channels are at least 235.
            white += ((pixel >> 16) & 0xFF) >= 235 && ((pixel >> 8) & 0xFF) >= 235 && (pixel & 0xFF) >= 235;
        }
    }
    // For example, 300 rim pixels with 240 white give 0.8. A picture with no visible pixels has no
    // rim and gives 0.0.
    return rim == 0 ? 0.0 : static_cast<double>(white) / rim;
}

void CheckPicture(const std::string& folder, const StoreFile& rule, std::vector<std::string>& problems) {
    const std::string path = folder + "\\" + rule.name;
    const std::string bytes = testing_support::ReadFileText(path);
    auto problem = [&](const std::string& what) { problems.push_back(rule.name + ": " + what); };
    // An empty read is reported as missing or empty, because the two cases look the same here.
    if (bytes.empty()) {
        problem("missing or empty");
        return;
    }
    const testing_support::ByteList file(bytes.begin(), bytes.end());
    const testing_support::ReadPicture read = testing_support::ReadPictureFile(file);
    // Problems that stop further reading return at once. Other problems are collected and checking
    // goes on.
    if (!read) return problem(read.problem);
    // PNG files have "PNG" at bytes 1..3 and GIF files have "GIF" at bytes 0..2. Anything else
    // becomes '?', which matches no rule.
    const char format = bytes.compare(1, 3, "PNG") == 0 ? 'P' : bytes.compare(0, 3, "GIF") == 0 ? 'G' : '?';
    if (format != rule.format) problem(std::string("format ") + format + ", wanted " + rule.format);
    if (read.picture->width != rule.width || read.picture->height != rule.height) {
        problem("size " + std::to_string(read.picture->width) + "x" + std::to_string(read.picture->height) + ", wanted " +
                std::to_string(rule.width) + "x" + std::to_string(rule.height));
    }
    if (rule.limit != 0 && bytes.size() > rule.limit) {
        problem(std::to_string(bytes.size()) + " bytes, over the limit of " + std::to_string(rule.limit));
    }
    if (format == 'P') {
        if (rule.transparent && !read.hasAlpha) problem("no transparency in the PNG");
        // Only a moving entry is written as an animated PNG, and always with an alpha channel.
        const testing_animation::Animation apng = testing_animation::ReadApng(file);
        // A PNG counts as animated only if the APNG reader reports no error and acTL declared at
        // least one frame.
        const bool animated = apng.error.empty() && apng.declaredFrames > 0;
        if (rule.moving && !animated) problem("not an animated PNG" + (apng.error.empty() ? "" : " (" + apng.error + ")"));
        if (!rule.moving && animated) problem("an animated PNG where a still one belongs");
    } else if (format == 'G') {
        const testing_animation::Animation gif = testing_animation::ReadAnimatedGif(file);
        if (!gif.error.empty()) return problem(gif.error);
        // The frame checks below need at least one frame, so an empty list ends the check.
        if (gif.frames.empty()) return problem("no frames");
        if (rule.moving && gif.frames.size() < 2) problem("one frame for a motion");
        if (!rule.moving && gif.frames.size() != 1) problem(std::to_string(gif.frames.size()) + " frames for a still");
        // A loop count of 0 in the NETSCAPE block means the animation loops forever.
        if (gif.frames.size() > 1 && gif.loops != 0) problem("does not loop forever");
        for (std::size_t i = 0; i < gif.frames.size(); ++i) {
            // Delays are in hundredths of a second, so a multi-frame GIF with a frame delay of 0
            // or 1 fails.
            if (gif.frames.size() > 1 && gif.frames[i].delay < 2) problem("frame " + std::to_string(i) + " has a delay under 2");
            if (rule.transparent && !gif.frames[i].hasTransparency) problem("frame " + std::to_string(i) + " has no transparent index");
        }
    }
    const compose::Picture picture = testing_support::DecodeWithPlatform(file.data(), file.size());
    // A platform decode of a size other than the rule's stops the pixel checks.
    if (picture.width != rule.width || picture.height != rule.height) return problem("GDI+ cannot read it at its size");
    if (rule.transparent) {
        // Counts visible pixels in the top and bottom rows only. With a required outline, both
        // rows must be fully transparent.
        int ringVisible = 0;
        for (int i = 0; i < picture.width; ++i) {
            ringVisible += AlphaOf(picture.At(i, 0)) != 0;
            ringVisible += AlphaOf(picture.At(i, picture.height - 1)) != 0;
        }
        if (AlphaOf(picture.At(0, 0)) != 0) problem("the corner is not transparent");
        if (rule.outline == 1 && ringVisible != 0) problem("the outline reaches the edge");
    } else {
        // The first pixel with alpha below 255 ends the check.
        for (std::uint32_t pixel : picture.pixels) {
            if (AlphaOf(pixel) != 255) return problem("a banner with transparent pixels");
        }
    }
    // The share must be at least 0.75 with an outline and at most 0.35 without. Values in between
    // pass both rules, and -1 skips the test.
    if (rule.outline >= 0) {
        const double share = WhiteRimShareOf(picture);
        if (rule.outline == 1 && share < 0.75) problem("no white outline (white share of the rim " + std::to_string(share) + ")");
        if (rule.outline == 0 && share > 0.35) problem("a white outline where none belongs (" + std::to_string(share) + ")");
    }
}

}  // namespace

double WhiteRimShare(const std::string& file) {
    const std::string bytes = testing_support::ReadFileText(file);
    // Measures the same rim as the outline check, on whatever the platform decoder returns for the
    // whole file.
    return WhiteRimShareOf(
        testing_support::DecodeWithPlatform(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::string> AlbumFolderProblems(const std::string& folder, const ExpectedAlbum& album) {
    std::vector<std::string> problems;
    const std::vector<StoreFile> files = StoreFiles(album);

    std::vector<std::string> expected;
    for (const StoreFile& file : files) {
        expected.push_back(file.name);
        // A file in a subfolder also adds that folder once, for example 主图 from 主图\01.gif.
        const std::size_t cut = file.name.find('\\');
        if (cut != std::string::npos) expected.push_back(file.name.substr(0, cut));
    }
    expected.push_back("专辑清单.txt");
    std::sort(expected.begin(), expected.end());
    // Sorting and removing duplicates make each folder name appear once and allow binary_search.
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    const std::vector<std::string> present = testing_support::PathsBelow(folder, true);
    for (const std::string& name : present) {
        // binary_search on present needs PathsBelow's list in sorted order.
        if (!std::binary_search(expected.begin(), expected.end(), name)) problems.push_back(name + ": not one of the album's files");
    }
    for (const std::string& name : expected) {
        if (!std::binary_search(present.begin(), present.end(), name)) problems.push_back(name + ": missing");
    }

    // Files already reported missing are still checked, so they also get a "missing or empty"
    // problem.
    for (const StoreFile& file : files) CheckPicture(folder, file, problems);

    // The comparison is byte for byte, so line endings, the BOM and the encoding must all match.
    if (testing_support::ReadFileText(folder + "\\专辑清单.txt") != ListBytes(album.codes)) {
        problems.push_back("专辑清单.txt: not the entries in order, one a line");
    }
    return problems;
}

}  // namespace album_test
