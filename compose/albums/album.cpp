/*
 * Reads, writes and checks sticker albums kept as text files with one recipe code a line.
 * LoadAlbumFile opens the file, rejects one over a mebibyte before taking memory, and passes the
 * bytes to ReadAlbumText. ReadAlbumText tells the encoding, splits the lines, converts UTF-8 lines
 * to the code page and parses each code. It adds each recipe through AddToAlbum and records the
 * line number of every entry and of every skipped line with its reason. SaveAlbumFile creates the
 * folder and writes AlbumText's bytes; the notice functions turn skipped line numbers into one
 * sentence.
 */
#include "compose/albums/album.h"

#include <algorithm>

#include "compose/albums/list_encoding.h"
#include "core/file_system.h"
#include "core/folder_creation.h"
#include "core/whole_file_write.h"
#include "core/text.h"

namespace compose {
namespace {

// A hand-edited album file is a few kilobytes; anything this large is not one.
constexpr std::uint64_t kLargestAlbumFile = 1u << 20;
// The longest entry, an own part's code with its motion and sixteen characters of caption in
// UTF-8, is under a hundred bytes; a longer line is no entry, and is not read through.
constexpr std::size_t kLongestLine = 256;

// Trimming '\r' at both ends removes the CR that a CRLF file leaves before each '\n'. Other
// characters are kept, so they make the line fail to parse.
std::string_view Trimmed(std::string_view line) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    return line;
}

// Any error code not listed is shown as its number.
std::string ReadReason(unsigned long error) {
    switch (error) {
    case vorlin::system_error::kAccessDenied:
        return "没有读取该文件的权限";
    case vorlin::system_error::kSharingViolation:
    case vorlin::system_error::kLockViolation:
        return "文件正被其他程序使用";
    default:
        return "读取文件时出错（错误代码 " + std::to_string(error) + "）";
    }
}

}  // namespace

// The order of checks decides the reported case. An invalid recipe is Invalid even when the album
// is full, and a repeat is AlreadyThere rather than Full, so a repeated line after the 120th is
// reported as a repeat.
AlbumAdd AddToAlbum(Album& album, const Recipe& recipe) {
    if (!IsValidRecipe(recipe)) return AlbumAdd::Invalid;
    if (std::find(album.entries.begin(), album.entries.end(), recipe) != album.entries.end()) return AlbumAdd::AlreadyThere;
    if (static_cast<int>(album.entries.size()) >= kMaxAlbumEntries) return AlbumAdd::Full;
    album.entries.push_back(recipe);
    return AlbumAdd::Added;
}

std::string AlbumText(const Album& album) {
    std::string text;
    for (const Recipe& recipe : album.entries) {
        text += RecipeCode(recipe);
        text += "\r\n";
    }
    return ListFileBytes(text);
}

AlbumRead ReadAlbumText(std::string_view bytes) {
    AlbumRead read;
    const ListBytes list = TellListEncoding(bytes);
    std::string_view text = list.text;
    std::vector<int>& entryLines = read.entryLines;
    auto skip = [&read](int number, std::string reason) {
        read.skippedLines.push_back(number);
        read.skipReasons.push_back(std::move(reason));
    };
    int number = 0;
    std::string converted;
    while (!text.empty()) {
        // A line break is the same byte in every encoding read here, and never part of a character.
        const std::size_t end = text.find('\n');
        std::string_view line = Trimmed(text.substr(0, end));
        // When no '\n' is left, the rest of the text is the last line and is consumed whole, so a
        // file without a final line break still gives its last line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank lines are counted too, so the reported numbers match the line numbers an editor
        // shows.
        ++number;
        if (line.empty()) continue;
        // The length is tested on the raw bytes before any conversion. For example, a 300-byte
        // line is skipped with the 256-byte limit named in its reason and is never converted.
        if (line.size() > kLongestLine) {
            skip(number, "超过了 " + std::to_string(kLongestLine) + " 个字节，不是配方码");
            continue;
        }
        if (list.utf8) {
            const std::string problem = Utf8LineInCodePage(line, converted);
            if (!problem.empty()) {
                skip(number, problem);
                continue;
            }
            // line now points into converted. That buffer is reused for each UTF-8 line, but it is
            // only overwritten after this line has been parsed.
            line = converted;
        }
        const RecipeParse parse = ParseRecipeCode(line);
        if (!parse.recipe) {
            skip(number, "不是配方码（" + parse.reason + "）");
            continue;
        }
        switch (AddToAlbum(read.album, *parse.recipe)) {
        case AlbumAdd::Added:
            entryLines.push_back(number);
            break;
        case AlbumAdd::AlreadyThere: {
            const auto first = std::find(read.album.entries.begin(), read.album.entries.end(), *parse.recipe);
            skip(number, "与第 " + std::to_string(entryLines[static_cast<std::size_t>(first - read.album.entries.begin())]) +
                             " 行重复");
            break;
        }
        case AlbumAdd::Full:
            skip(number, "超出了专辑最多 " + std::to_string(kMaxAlbumEntries) + " 个表情");
            break;
        case AlbumAdd::Invalid:
            skip(number, "不是配方码");
            break;
        }
    }
    return read;
}

// A backslash is added only when APPDATA does not already end in a separator, so a value with or
// without a trailing backslash gives the same path. An unset APPDATA gives empty text.
std::string AlbumFilePath() {
    std::string path = vorlin::EnvironmentValue("APPDATA");
    if (path.empty()) return std::string();
    if (path.back() != '\\' && path.back() != '/') path += '\\';
    return path + "Vorlin表情合成机\\album.txt";
}

AlbumLoad LoadAlbumFile(const std::string& path, const char* fileKind) {
    AlbumLoad load;
    const std::string cannot = "无法读取" + std::string(fileKind) + "“" + path + "”：";
    vorlin::SystemFile file = vorlin::SystemFile::OpenToRead(path);
    if (!file.Valid()) {
        const unsigned long error = vorlin::LastSystemError();
        // A missing file or folder returns an empty album with no error, so there is nothing to
        // report before the first save.
        if (error == vorlin::system_error::kFileNotFound || error == vorlin::system_error::kPathNotFound) return load;
        load.error = cannot + ReadReason(error);
        return load;
    }
    // The size is checked before memory is taken for the bytes.
    const std::optional<std::uint64_t> size = file.Size();
    // A size that cannot be read is treated as too large. kLargestAlbumFile >> 20 prints as 1 in
    // the message.
    if (!size || *size > kLargestAlbumFile) {
        load.error = cannot + "文件过大（超过 " + std::to_string(kLargestAlbumFile >> 20) + " MB），不是" + fileKind;
        return load;
    }
    std::string text(static_cast<std::size_t>(*size), '\0');
    // An empty file is not read at all and gives an empty album.
    if (!text.empty() && !file.ReadExactly(&text[0], text.size())) {
        load.error = cannot + ReadReason(vorlin::LastSystemError());
        return load;
    }
    load.read = ReadAlbumText(text);
    return load;
}

std::string SaveAlbumFile(const std::string& path, const Album& album) {
    const std::string folder = vorlin::ParentFolder(path);
    // A path without a parent folder is written where it stands, with no folder created.
    if (!folder.empty()) {
        const vorlin::FolderOutcome made = vorlin::CreateFolderWithParents(folder);
        if (!made.ready) {
            return "无法保存专辑文件“" + path + "”：无法建立文件夹“" + made.failedPath + "”，" + made.reason;
        }
    }
    const std::string text = AlbumText(album);
    const vorlin::WriteOutcome written =
        vorlin::WriteWholeFile(path, vorlin::ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!written.written) return "无法保存专辑文件“" + path + "”：" + written.reason;
    return std::string();
}

std::string SkippedLineNotice(int lineNumber) {
    return "专辑文件第 " + std::to_string(lineNumber) + " 行不是配方码，已跳过";
}

std::string SkippedLinesNotice(const std::vector<int>& lineNumbers) {
    if (lineNumbers.empty()) return std::string();
    if (lineNumbers.size() == 1) return SkippedLineNotice(lineNumbers.front());
    // A file of anything but codes would make a notice nobody reads to its end.
    constexpr std::size_t kNamed = 10;
    std::string numbers;
    for (std::size_t i = 0; i < lineNumbers.size() && i < kNamed; ++i) {
        if (i > 0) numbers += "、";
        numbers += std::to_string(lineNumbers[i]);
    }
    if (lineNumbers.size() > kNamed) numbers += " 等共 " + std::to_string(lineNumbers.size());
    return "专辑文件第 " + numbers + " 行不是配方码，已跳过";
}

}  // namespace compose
