/*
 * Holds each preset's file table and the checks ExportAlbum runs before making anything. It parses
 * and names presets and tests the album's entry count, recipes, own parts and duplicates. It also
 * tests whether captions can be drawn and whether the single-files options are in range, and it
 * builds each file's name. Every check returns an empty string when all is well, and otherwise the
 * first problem found as a sentence naming its place, so callers chain the checks and stop at the
 * first non-empty one.
 */
#include <algorithm>
#include <cctype>

#include "compose/albums/album_rules.h"
#include "compose/captions/glyph_source.h"
#include "compose/emoticon/composition.h"

namespace compose {
namespace {

constexpr std::size_t kKilobyte = 1024;

// A case-insensitive whole-word match in which only the text is lowered, so `word` must be
// lowercase. "WeChat" matches "wechat", but "we" fails because `word` has not ended, and "wechat2"
// fails because the text has not ended.
bool SameLetters(std::string_view text, const char* word) {
    std::size_t i = 0;
    for (; i < text.size() && word[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return i == text.size() && word[i] == '\0';
}

std::string Count(std::size_t entries) {
    return "现在有 " + std::to_string(entries) + " 个";
}

}  // namespace

std::optional<AlbumPreset> ParseAlbumPreset(std::string_view name) {
    if (SameLetters(name, "wechat")) return AlbumPreset::WeChat;
    if (SameLetters(name, "telegram")) return AlbumPreset::Telegram;
    if (SameLetters(name, "files")) return AlbumPreset::Files;
    return std::nullopt;
}

const char* AlbumPresetName(AlbumPreset preset) {
    switch (preset) {
    case AlbumPreset::WeChat: return "微信表情专辑";
    case AlbumPreset::Telegram: return "Telegram 贴纸包";
    case AlbumPreset::Files: return "单个文件";
    }
    // Reached only for a value outside the enum's three cases.
    return "";
}

// The count is checked first, then each entry in order: whether it is valid, then its own parts,
// then duplicates. The inner loop compares only with earlier entries, so the later copy is
// reported: if entries 2 and 5 are equal, the reason is "第 5 个表情 … 与第 2 个重复".
std::string AlbumFitReason(AlbumPreset preset, const Album& album) {
    const std::size_t count = album.entries.size();
    const std::string name = AlbumPresetName(preset);
    switch (preset) {
    case AlbumPreset::WeChat:
        if (count != 8 && count != 16 && count != 24) return name + "需要 8、16 或 24 个表情，" + Count(count);
        break;
    case AlbumPreset::Telegram:
        if (count < 1 || count > 120) return name + "需要 1 到 120 个表情，" + Count(count);
        break;
    case AlbumPreset::Files:
        if (count < 1 || count > static_cast<std::size_t>(kMaxAlbumEntries)) {
            return name + "需要 1 到 " + std::to_string(kMaxAlbumEntries) + " 个表情，" + Count(count);
        }
        break;
    }
    // An album read from the file holds neither, but one made elsewhere might.
    for (std::size_t i = 0; i < count; ++i) {
        const Recipe& entry = album.entries[i];
        const std::string place = "第 " + std::to_string(i + 1) + " 个表情";
        if (!IsValidRecipe(entry)) return place + "不是有效的配方";
        // An entry kept while its own part was deleted stays in the album, but cannot be drawn.
        const std::string missing = MissingPartReason(entry);
        if (!missing.empty()) return place + " " + RecipeCode(entry) + "：" + missing;
        for (std::size_t j = 0; j < i; ++j) {
            if (album.entries[j] == entry) {
                return place + " " + RecipeCode(entry) + " 与第 " + std::to_string(j + 1) + " 个重复";
            }
        }
    }
    return std::string();
}

std::string AlbumCaptionsReason(const Album& album, const AlbumExportOptions& options) {
    // An album with no captions passes without asking for a font at all.
    const auto captioned = std::find_if(album.entries.begin(), album.entries.end(),
                                        [](const Recipe& entry) { return !entry.caption.empty(); });
    if (captioned == album.entries.end()) return std::string();
    const auto place = [&album](std::vector<Recipe>::const_iterator entry) {
        return "第 " + std::to_string(entry - album.entries.begin() + 1) + " 个表情 " + RecipeCode(*entry);
    };
    // The size rule comes before the font check and names the first captioned entry as the cause.
    // For example, a single-files size below kMinCaptionSize is refused even when a font exists.
    if (options.preset == AlbumPreset::Files && options.filesSize < kMinCaptionSize) {
        return std::string(AlbumPresetName(options.preset)) + "要写配文，尺寸至少为 " + std::to_string(kMinCaptionSize) +
               "，现在是 " + std::to_string(options.filesSize) + "（" + place(captioned) + " 有配文）";
    }
    // Without characters, the question is only whether there is a font at all.
    const std::string noFont = CaptionLettersProblem(std::string_view());
    if (!noFont.empty()) return noFont;
    // Starts from the first captioned entry. An empty caption after it only repeats the font
    // question already answered, so the first caption the font cannot draw is the one reported.
    for (auto entry = captioned; entry != album.entries.end(); ++entry) {
        const std::string problem = CaptionLettersProblem(entry->caption);
        if (!problem.empty()) return place(entry) + "：" + problem;
    }
    return std::string();
}

std::string AlbumOptionsReason(const AlbumExportOptions& options) {
    // Only the single-files preset takes size and format from the options; the other presets fix
    // them in their rules.
    if (options.preset != AlbumPreset::Files) return std::string();
    if (!IsValidOutputSize(options.filesSize)) {
        return std::string(AlbumPresetName(options.preset)) + "的尺寸须在 " + std::to_string(kMinOutputSize) + " 到 " +
               std::to_string(kMaxOutputSize) + " 之间，现在是 " + std::to_string(options.filesSize);
    }
    if (options.filesFormat != ImageFormat::Gif && options.filesFormat != ImageFormat::Png) {
        return std::string(AlbumPresetName(options.preset)) + "只能写 GIF 或 PNG 文件";
    }
    return std::string();
}

// Each-entry rules come first in every table, so the animated files, which cost the most, are made
// first. The code-list rules have side 0 and limit 0, and their format is never read because
// MakeAlbumFile returns their text before encoding. The single-files rule has no byte limit and
// names each file by its code.
std::vector<AlbumFileRule> AlbumFileRules(const AlbumExportOptions& options) {
    using S = AlbumSource;
    using M = AlbumMotion;
    switch (options.preset) {
    case AlbumPreset::WeChat:
        return {
            {"主图", "主图", "", S::EachEntry, 240, ImageFormat::Gif, true, M::Moving, 500 * kKilobyte},
            {"缩略图", "缩略图", "", S::EachEntry, 120, ImageFormat::Png, false, M::FirstFrame, 50 * kKilobyte},
            {"封面", "", "封面.png", S::FirstEntry, 240, ImageFormat::Png, false, M::FirstFrame, 500 * kKilobyte},
            {"聊天面板图标", "", "图标.png", S::FirstEntry, 50, ImageFormat::Png, false, M::FirstFrame, 100 * kKilobyte},
            {"横幅", "", "横幅.png", S::Banner, 750, ImageFormat::Png, false, M::FirstFrame, 500 * kKilobyte},
            {"清单", "", kAlbumListFileName, S::CodeList, 0, ImageFormat::Png, false, M::FirstFrame, 0},
        };
    case AlbumPreset::Telegram:
        return {
            {"贴纸", "", "", S::EachEntry, 512, ImageFormat::Png, true, M::FirstFrame, 512 * kKilobyte},
            {"贴纸包缩略图", "", "thumb.png", S::FirstEntry, 100, ImageFormat::Png, true, M::FirstFrame, 128 * kKilobyte},
            {"清单", "", kAlbumListFileName, S::CodeList, 0, ImageFormat::Png, false, M::FirstFrame, 0},
        };
    case AlbumPreset::Files:
        return {
            {"文件", "", "", S::EachEntry, options.filesSize, options.filesFormat, options.filesOutline, M::Moving, 0, true},
            {"清单", "", kAlbumListFileName, S::CodeList, 0, ImageFormat::Png, false, M::FirstFrame, 0},
        };
    }
    // Reached only for a preset outside the enum, giving no files.
    return {};
}

// A fixed name wins, then the code-based stem, then the number padded to two digits: index 0 gives
// "01", and index 99 gives "100" unpadded. A subfolder is joined with a backslash, so "主图" and
// index 0 in GIF give "主图\01.gif".
std::string AlbumFileName(const AlbumFileRule& rule, const Recipe& entry, int index) {
    std::string name;
    if (rule.name[0] != '\0') {
        name = rule.name;
    } else if (rule.namedByCode) {
        name = RecipeFileStem(entry) + ExtensionOf(rule.format);
    } else {
        const std::string number = std::to_string(index + 1);
        name = (number.size() < 2 ? "0" + number : number) + ExtensionOf(rule.format);
    }
    return rule.folder[0] == '\0' ? name : std::string(rule.folder) + "\\" + name;
}

}  // namespace compose
