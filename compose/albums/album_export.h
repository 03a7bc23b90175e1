// Writing an album's submission folder for a sticker store's rules, whole or not at all.
#pragma once
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include "compose/albums/album.h"
#include "compose/captions/caption_style.h"
#include "compose/codecs/picture_files.h"

namespace compose {

enum class AlbumPreset { WeChat, Telegram, Files };

// "wechat", "telegram", "files" (any case); nothing for anything else.
std::optional<AlbumPreset> ParseAlbumPreset(std::string_view name);
// "微信表情专辑", "Telegram 贴纸包", "单个文件".
const char* AlbumPresetName(AlbumPreset preset);

// Whether the album fits the preset's entry count and every entry can be drawn here: an empty reason
// when it does, else a sentence such as "微信表情专辑需要 8、16 或 24 个表情，现在有 12 个" or
// "第 3 个表情 E07-G03-FU3FA2C1：本机没有自制部件 FU3FA2C1" (an own part deleted since it was added).
std::string AlbumFitReason(AlbumPreset preset, const Album& album);

struct AlbumExportOptions;

// Whether the entries' captions can be drawn as the options write them: an empty reason when they
// can (or there are none), else a sentence: no font for captions, a character the font lacks
// (naming the entry), or the single-files preset's size below the smallest captioned size.
std::string AlbumCaptionsReason(const Album& album, const AlbumExportOptions& options);

struct AlbumExportOptions {
    AlbumPreset preset = AlbumPreset::WeChat;
    int filesSize = 240;                      // the single-files preset's size
    ImageFormat filesFormat = ImageFormat::Gif;  // the single-files preset's format (Gif or Png)
    bool filesOutline = false;                // the single-files preset's outline
    CaptionStyle captionStyle = CaptionStyle::DarkOnWhite;  // how every preset draws the entries' captions
};

// Called after each file is made with (done, total), from the exporting thread or the helper
// threads it starts (one call at a time, `done` counting up).
using AlbumProgress = std::function<void(int done, int total)>;

enum class AlbumExportStatus { Written, Refused, WriteFailed, Cancelled };
struct AlbumExportResult {
    AlbumExportStatus status = AlbumExportStatus::Written;
    std::string message;  // why not: the rule and the entry, or the path and the reason
    int filesWritten = 0;
};

// Makes every file in memory first, on every core (checking each against the preset's rules), then
// puts the folder's files in place; on refusal, failure or cancel nothing new is left in `folder`,
// which is created when missing. Files of the same names are replaced; in a folder an earlier
// export wrote (it holds an album list), that export's numbered files past this album's end are
// removed. `cancel` may be set from another thread.
AlbumExportResult ExportAlbum(const Album& album, const std::string& folder,
                              const AlbumExportOptions& options, const AlbumProgress& progress,
                              const std::atomic<bool>* cancel);

// The entries in order, codes with their captions, as the album's 专辑清单.txt holds them (written
// by AlbumText, read back with ReadAlbumText).
constexpr const char* kAlbumListFileName = "专辑清单.txt";

}  // namespace compose
