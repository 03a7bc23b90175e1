#include "ownparts/own_part_store.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "compose/ownparts/own_part_index.h"
#include "compose/ownparts/part_making.h"
#include "compose/ownparts/picture_header.h"
#include "compose/parts/own_parts.h"
#include "core/folder_creation.h"
#include "core/whole_file_write.h"
#include "decoding/picture_decoding.h"
#include "ownparts/bounded_file_read.h"

namespace ownparts {
namespace {

using compose::Layer;
using compose::OwnPartIndexEntry;

constexpr char kIndexName[] = "部件.txt";
// A kept part is a 240-px PNG the program wrote: far under this; anything larger was put there by
// someone else.
constexpr std::uint64_t kMaxKeptPartBytes = 4ull * 1024 * 1024;
constexpr std::uint64_t kMaxIndexBytes = 1024 * 1024;

// The index is read, changed and written whole by one caller at a time within the process (the
// window adds files on a worker thread while the user may rename another part).
std::mutex& StoreMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string Quoted(const std::string& text) {
    return "“" + text + "”";
}

std::string IndexPath(const std::string& folder) {
    return folder + "\\" + kIndexName;
}

std::string LayerFolder(const std::string& folder, Layer layer) {
    return folder + "\\" + compose::LayerWord(layer);
}

std::string PartPath(const std::string& folder, Layer layer, std::uint32_t fingerprint) {
    return LayerFolder(folder, layer) + "\\" + compose::OwnPartCode(layer, fingerprint) + ".png";
}

struct IndexState {
    bool readable = false;
    std::vector<OwnPartIndexEntry> entries;
    std::vector<int> skippedLines;
    std::string reason;  // a sentence naming the index, when not readable
};

// The index as the folder holds it; a missing index (or folder) holds no part.
IndexState ReadIndex(const std::string& folder) {
    IndexState state;
    const BoundedRead read = ReadBoundedFile(IndexPath(folder), kMaxIndexBytes);
    if (read.outcome == BoundedRead::Outcome::Missing) {
        state.readable = true;
        return state;
    }
    if (read.outcome != BoundedRead::Outcome::Read) {
        state.reason = "无法读取自制部件的索引" + Quoted(IndexPath(folder)) + "：" + read.reason;
        return state;
    }
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size());
    compose::OwnPartIndexRead index = compose::ReadOwnPartIndex(text);
    state.readable = true;
    state.entries = std::move(index.entries);
    state.skippedLines = std::move(index.skippedLines);
    return state;
}

// Writes the index whole; empty when written, else a sentence naming it.
std::string WriteIndex(const std::string& folder, const std::vector<OwnPartIndexEntry>& entries) {
    const std::string text = compose::OwnPartIndexText(entries);
    const vorlin::ByteView bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const vorlin::WriteOutcome outcome = vorlin::WriteWholeFile(IndexPath(folder), bytes);
    return outcome.written ? std::string() : "无法写入" + Quoted(IndexPath(folder)) + "：" + outcome.reason;
}

std::vector<OwnPartIndexEntry>::iterator FindEntry(std::vector<OwnPartIndexEntry>& entries, Layer layer,
                                                   std::uint32_t fingerprint) {
    return std::find_if(entries.begin(), entries.end(), [&](const OwnPartIndexEntry& entry) {
        return entry.layer == layer && entry.fingerprint == (fingerprint & compose::kFingerprintMask);
    });
}

std::string LinesText(const std::vector<int>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size() && i < 5; ++i) text += (i > 0 ? "、" : "") + std::to_string(lines[i]);
    if (lines.size() > 5) text += " 等 " + std::to_string(lines.size()) + " 行";
    return text;
}

// Reads one kept part back and installs it; empty when installed, else the notice naming the file.
std::string LoadPart(const std::string& folder, const OwnPartIndexEntry& entry) {
    const std::string path = PartPath(folder, entry.layer, entry.fingerprint);
    const BoundedRead read = ReadBoundedFile(path, kMaxKeptPartBytes);
    switch (read.outcome) {
    case BoundedRead::Outcome::Read:
        break;
    case BoundedRead::Outcome::Missing:
        return "自制部件" + Quoted(path) + "不见了，已跳过";
    case BoundedRead::Outcome::TooLarge:
        return "自制部件" + Quoted(path) + "已损坏（" + read.reason + "），已跳过";
    case BoundedRead::Outcome::Failed:
        return "自制部件" + Quoted(path) + "无法读取（" + read.reason + "），已跳过";
    }
    const compose::PartMaking kept = compose::ReadKeptPart(read.bytes, entry.fingerprint);
    if (!kept.part) return "自制部件" + Quoted(path) + "已损坏（" + kept.reason + "），已跳过";
    compose::InstallOwnPart(entry.layer, entry.fingerprint, compose::PartDrawings(*kept.part, entry.name));
    return std::string();
}

// The part a picture file makes, or why not (the end of a sentence naming the file).
struct PictureMaking {
    std::optional<compose::MadePart> part;
    int frames = 1;
    std::string reason;
};

PictureMaking MakePartFromFile(const AddRequest& request) {
    PictureMaking making;
    BoundedRead read = ReadBoundedFile(request.file, compose::kMaxPictureFileBytes);
    if (read.outcome != BoundedRead::Outcome::Read) {
        making.reason = read.reason;
        return making;
    }
    const compose::PictureHeaderCheck header = compose::CheckPictureHeader(read.bytes);
    if (!header.header) {
        making.reason = header.reason;
        return making;
    }
    decoding::DecodedFile decoded = decoding::DecodePictureBytes(read.bytes, header.header->width, header.header->height);
    vorlin::Bytes().swap(read.bytes);  // the file is no longer needed while the part is made
    if (!decoded.picture) {
        making.reason = decoded.reason;
        return making;
    }
    making.frames = decoded.frames;
    compose::PartMakingChoice choice;
    choice.layer = request.layer;
    choice.orientation = header.header->orientation;
    choice.keepBackground = request.keepBackground;
    compose::PartMaking made = compose::MakePart(*decoded.picture, choice);
    if (!made.part) {
        making.reason = made.reason;
        return making;
    }
    making.part = std::move(made.part);
    return making;
}

// The name a part gets: the one typed (checked by the caller), else the file's stem when it makes
// a name, else its code.
std::string NameForPart(const AddRequest& request, const std::string& code) {
    if (!request.name.empty()) return compose::CheckPartName(request.name).name;
    const compose::PartNameCheck stem = compose::CheckPartName(compose::NameFromFileName(request.file));
    return stem.accepted ? stem.name : code;
}

std::string FramesNotice(const AddRequest& request, int frames) {
    if (frames <= 1) return std::string();
    return "；" + Quoted(request.file) + "是 " + std::to_string(frames) + " 帧的 GIF 动画，只取了第一帧";
}

// Whether the file at the path holds exactly these bytes.
bool FileHolds(const std::string& path, const vorlin::Bytes& bytes) {
    const BoundedRead read = ReadBoundedFile(path, kMaxKeptPartBytes);
    return read.outcome == BoundedRead::Outcome::Read && read.bytes == bytes;
}

// The folders an import made before it failed, deepest first: a failed import leaves nothing.
void TakeBackFolders(const std::vector<std::string>& made) {
    for (const std::string& folder : made) RemoveDirectoryA(folder.c_str());
}

// Whether the file at the path is a whole kept part with this fingerprint.
bool KeptPartReadsBack(const std::string& path, std::uint32_t fingerprint) {
    const BoundedRead read = ReadBoundedFile(path, kMaxKeptPartBytes);
    return read.outcome == BoundedRead::Outcome::Read && compose::ReadKeptPart(read.bytes, fingerprint).part.has_value();
}

}  // namespace

std::string OwnPartsFolder() {
    char folder[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableA("APPDATA", folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::string();
    std::string path(folder, length);
    if (path.back() == '\\' || path.back() == '/') path.pop_back();
    return path + "\\Vorlin表情合成机\\自制部件";
}

LoadReport LoadOwnParts(const std::string& folder) {
    LoadReport report;
    if (folder.empty()) return report;
    std::lock_guard<std::mutex> lock(StoreMutex());
    const IndexState index = ReadIndex(folder);
    if (!index.readable) {
        report.notices.push_back(index.reason + "，没有读入自制部件");
        return report;
    }
    if (!index.skippedLines.empty()) {
        report.notices.push_back("自制部件的索引" + Quoted(IndexPath(folder)) + "第 " + LinesText(index.skippedLines) +
                                 " 行不是部件，已跳过");
    }
    for (const OwnPartIndexEntry& entry : index.entries) {
        const std::string notice = LoadPart(folder, entry);
        if (notice.empty()) {
            ++report.installed;
        } else {
            report.notices.push_back(notice);
        }
    }
    return report;
}

AddResult AddOwnPart(const std::string& folder, const AddRequest& request) {
    AddResult result;
    const std::string cannot = "无法添加" + Quoted(request.file) + "：";
    if (!request.name.empty()) {
        const compose::PartNameCheck name = compose::CheckPartName(request.name);
        if (!name.accepted) {
            result.message = cannot + name.reason;
            return result;
        }
    }
    if (folder.empty()) {
        result.outcome = AddOutcome::NotWritten;
        result.message = cannot + "找不到存放自制部件的应用程序数据文件夹（APPDATA）";
        return result;
    }
    PictureMaking making = MakePartFromFile(request);
    if (!making.part) {
        result.message = cannot + making.reason;
        return result;
    }
    const compose::MadePart& part = *making.part;
    result.fingerprint = part.fingerprint & compose::kFingerprintMask;
    result.code = compose::OwnPartCode(request.layer, result.fingerprint);
    result.firstFrameOnly = making.frames > 1;
    const std::string framesNotice = FramesNotice(request, making.frames);
    const char* layerWord = compose::LayerWord(request.layer);

    std::lock_guard<std::mutex> lock(StoreMutex());
    IndexState index = ReadIndex(folder);
    if (!index.readable) {
        result.outcome = AddOutcome::NotWritten;
        result.message = index.reason + "，没有添加" + Quoted(request.file);
        return result;
    }
    const std::string partPath = PartPath(folder, request.layer, result.fingerprint);
    const auto kept = FindEntry(index.entries, request.layer, result.fingerprint);
    result.name = kept != index.entries.end() ? kept->name : NameForPart(request, result.code);
    compose::OwnPartDrawings drawings = compose::PartDrawings(part, result.name);

    if (kept != index.entries.end() && FileHolds(partPath, drawings.high)) {
        if (!compose::HasOwnPart(request.layer, result.fingerprint)) {
            compose::InstallOwnPart(request.layer, result.fingerprint, std::move(drawings));
        }
        result.outcome = AddOutcome::AlreadyThere;
        result.message = Quoted(request.file) + "已是自制部件" + layerWord + Quoted(result.name) + "（" + result.code +
                         "），没有再添加" + framesNotice;
        return result;
    }

    // Another picture that happens to share the fingerprint (one in sixteen million) is never
    // written over the part the user kept under that code.
    if (kept != index.entries.end() && KeptPartReadsBack(partPath, result.fingerprint)) {
        result.message = cannot + "它的编号 " + result.code + " 与已有的自制部件" + Quoted(result.name) +
                         "相同，却是另一张图片";
        return result;
    }

    const vorlin::FolderOutcome madeFolder = vorlin::CreateFolderWithParents(LayerFolder(folder, request.layer));
    if (!madeFolder.ready) {
        result.outcome = AddOutcome::NotWritten;
        result.message = "无法建立文件夹" + Quoted(madeFolder.failedPath) + "：" + madeFolder.reason + "，没有添加" +
                         Quoted(request.file);
        return result;
    }
    // The part's file first, then the index that lists it: a crash between the two leaves a file
    // no index names, which loading ignores, and the index as it was.
    const bool fileWasThere = GetFileAttributesA(partPath.c_str()) != INVALID_FILE_ATTRIBUTES;
    const vorlin::WriteOutcome written = vorlin::WriteWholeFile(partPath, drawings.high);
    if (!written.written) {
        TakeBackFolders(madeFolder.made);
        result.outcome = AddOutcome::NotWritten;
        result.message = "无法写入" + Quoted(partPath) + "：" + written.reason + "，没有添加" + Quoted(request.file);
        return result;
    }
    // A listed part whose file was missing or damaged has just been written anew: the index stays.
    if (kept == index.entries.end()) {
        index.entries.push_back({request.layer, result.fingerprint, result.name});
        const std::string indexProblem = WriteIndex(folder, index.entries);
        if (!indexProblem.empty()) {
            if (!fileWasThere) DeleteFileA(partPath.c_str());
            TakeBackFolders(madeFolder.made);
            result.outcome = AddOutcome::NotWritten;
            result.message = indexProblem + "，没有添加" + Quoted(request.file);
            return result;
        }
    }
    compose::InstallOwnPart(request.layer, result.fingerprint, std::move(drawings));
    result.outcome = AddOutcome::Added;
    result.message = std::string("已添加") + layerWord + Quoted(result.name) + "（" + result.code + "）" + framesNotice;
    return result;
}

bool IsKeptPart(const std::string& folder, compose::Layer layer, std::uint32_t fingerprint) {
    if (folder.empty()) return false;
    std::lock_guard<std::mutex> lock(StoreMutex());
    IndexState index = ReadIndex(folder);
    return FindEntry(index.entries, layer, fingerprint) != index.entries.end();
}

std::string RenameOwnPart(const std::string& folder, compose::Layer layer, std::uint32_t fingerprint,
                          const std::string& name) {
    const std::string code = compose::OwnPartCode(layer, fingerprint);
    const compose::PartNameCheck check = compose::CheckPartName(name);
    if (!check.accepted) return "无法给自制部件 " + code + " 改名：" + check.reason;
    std::lock_guard<std::mutex> lock(StoreMutex());
    IndexState index = ReadIndex(folder);
    if (!index.readable) return index.reason + "，没有改名";
    const auto kept = FindEntry(index.entries, layer, fingerprint);
    if (kept == index.entries.end()) return "没有自制部件 " + code;
    kept->name = check.name;
    const std::string problem = WriteIndex(folder, index.entries);
    if (!problem.empty()) return problem + "，没有改名";
    // A part already known takes the new name and keeps its drawings.
    if (compose::HasOwnPart(layer, fingerprint)) compose::InstallOwnPart(layer, fingerprint, {check.name, {}, {}});
    return std::string();
}

std::string RemoveOwnPart(const std::string& folder, compose::Layer layer, std::uint32_t fingerprint) {
    const std::string code = compose::OwnPartCode(layer, fingerprint);
    std::lock_guard<std::mutex> lock(StoreMutex());
    IndexState index = ReadIndex(folder);
    if (!index.readable) return index.reason + "，没有删除自制部件 " + code;
    const auto kept = FindEntry(index.entries, layer, fingerprint);
    if (kept == index.entries.end()) return "没有自制部件 " + code;
    index.entries.erase(kept);
    // The index first: once it no longer lists the part, the part is gone whatever becomes of its
    // file, which loading ignores when unlisted.
    const std::string problem = WriteIndex(folder, index.entries);
    if (!problem.empty()) return problem + "，没有删除自制部件 " + code;
    DeleteFileA(PartPath(folder, layer, fingerprint).c_str());
    compose::UninstallOwnPart(layer, fingerprint);
    return std::string();
}

}  // namespace ownparts
