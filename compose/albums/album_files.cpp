/*
 * Turns an album's file tasks into bytes. AlbumFileTasks expands the preset's rules into one task
 * per entry for each-entry rules and a single task on entry 0 for every other rule. MakeAlbumFile
 * renders one task by its rule's source: the code list as text, the banner as an encoded picture,
 * or an entry's recipe drawn at the rule's side and outline in the options' caption style. A GIF
 * over its byte limit is re-encoded through GifWithin. A file that comes out empty or still over
 * its limit gets a refusal sentence and loses its bytes, so callers must check the refusal first.
 */
#include "compose/albums/album_files.h"

#include "compose/albums/album_banner.h"
#include "compose/codecs/animation_files.h"
#include "compose/emoticon/emoticon_file.h"

namespace compose {
namespace {

// Kilobytes as a person reads them, rounded up, so that a file just over a limit never shows as
// the limit itself.
std::string Kilobytes(std::size_t bytes) {
    // For example, 500 × 1024 + 1 bytes gives (512001 + 1023) / 1024 = 501, so it shows "501 KB"
    // and not "500 KB".
    return std::to_string((bytes + 1023) / 1024) + " KB";
}

// Keeps frames 0, 2, 4, … and adds each dropped frame's delay to the frame before it, so the total
// running time is unchanged. An odd last frame is kept as it is: five frames of delay 10 become
// 20, 20, 10.
Frames EveryOtherFrame(const Frames& frames) {
    Frames kept;
    for (std::size_t i = 0; i < frames.size(); i += 2) {
        Frame frame = frames[i];
        if (i + 1 < frames.size()) frame.delay += frames[i + 1].delay;
        kept.push_back(std::move(frame));
    }
    return kept;
}

// Smaller and smaller GIFs of the frames, best first: fewer colours costs less to the eye than
// fewer frames.
vorlin::Bytes GifWithin(const Recipe& recipe, const Look& look, std::size_t limit, vorlin::Bytes first) {
    Frames frames = ComposeFrames(recipe, look);
    // With no frames there is nothing to re-encode, so the over-limit first encoding comes back
    // and MakeAlbumFile refuses it.
    if (frames.empty()) return first;
    vorlin::Bytes smallest = std::move(first);
    // One entry of the table is the transparent one: 127 colours fill a table of 128, and so on,
    // so that each step halves the table as well as the colours.
    const int colours[] = {127, 63, 31};
    // Tries 127, 63 and 31 colours on all frames, then on half of them, then on a quarter. That is
    // at most nine encodings, and it returns the first one within the limit; if none fits, it
    // returns the smallest seen, which may still be `first`.
    for (int thinning = 0; thinning < 3; ++thinning) {
        if (thinning > 0) {
            // A single frame cannot be halved, so further thinning would only repeat the same
            // encodings.
            if (frames.size() < 2) break;
            frames = EveryOtherFrame(frames);
        }
        for (int count : colours) {
            vorlin::Bytes bytes = EncodeAnimatedGif(frames, count);
            // A failed encoding is skipped instead of being kept as the "smallest".
            if (bytes.empty()) continue;
            if (bytes.size() <= limit) return bytes;
            if (bytes.size() < smallest.size()) smallest = std::move(bytes);
        }
    }
    return smallest;
}

std::string EntryPlace(const Album& album, int entry) {
    return "第 " + std::to_string(entry + 1) + " 个表情 " + RecipeCode(album.entries[static_cast<std::size_t>(entry)]);
}

}  // namespace

// Each task points into `rules`, so the rules must outlive the tasks. An empty album yields no
// tasks at all, not even the code list.
std::vector<AlbumFileTask> AlbumFileTasks(const Album& album, const std::vector<AlbumFileRule>& rules) {
    std::vector<AlbumFileTask> tasks;
    for (const AlbumFileRule& rule : rules) {
        if (rule.source == AlbumSource::EachEntry) {
            for (std::size_t i = 0; i < album.entries.size(); ++i) {
                const int entry = static_cast<int>(i);
                tasks.push_back({&rule, entry, AlbumFileName(rule, album.entries[i], entry)});
            }
        } else if (!album.entries.empty()) {
            tasks.push_back({&rule, 0, AlbumFileName(rule, album.entries[0], 0)});
        }
    }
    return tasks;
}

AlbumFileMade MakeAlbumFile(const Album& album, const AlbumExportOptions& options, const AlbumFileTask& task) {
    const AlbumFileRule& rule = *task.rule;
    AlbumFileMade made;
    if (rule.source == AlbumSource::CodeList) {
        const std::string text = AlbumText(album);
        made.bytes.assign(text.begin(), text.end());
        return made;
    }
    if (rule.source == AlbumSource::Banner) {
        made.bytes = EncodePicture(MakeAlbumBanner(album), rule.format);
    } else {
        Recipe recipe = album.entries[static_cast<std::size_t>(task.entry)];
        // Motion 0 gives the still picture that is every motion's first frame.
        if (rule.motion == AlbumMotion::FirstFrame) recipe.motion = 0;
        // Cover and icon pictures go without the first entry's caption, which belongs to that
        // entry alone.
        if (rule.source == AlbumSource::FirstEntry) recipe.caption.clear();
        const Look look{rule.side, rule.outline, options.captionStyle};
        made.bytes = EncodeEmoticon(recipe, look, rule.format);
        // Only GIFs are re-encoded; a PNG over its limit falls through to the refusal below.
        if (rule.limit != 0 && made.bytes.size() > rule.limit && rule.format == ImageFormat::Gif) {
            made.bytes = GifWithin(recipe, look, rule.limit, std::move(made.bytes));
        }
    }
    const std::string preface = std::string(AlbumPresetName(options.preset)) + "的" + rule.what;
    if (made.bytes.empty()) {
        made.refusal = preface + "无法生成：" + EntryPlace(album, task.entry);
    } else if (rule.limit != 0 && made.bytes.size() > rule.limit) {
        const std::string whose = rule.source == AlbumSource::Banner ? std::string() : EntryPlace(album, task.entry) + " 的 ";
        const char* each = rule.source == AlbumSource::EachEntry ? "每个" : "";
        made.refusal = preface + each + "不能超过 " + Kilobytes(rule.limit) + "：" + whose + task.name + " 有 " +
                       Kilobytes(made.bytes.size());
    }
    // A refused file carries no bytes, so it can never be written by mistake.
    if (!made.refusal.empty()) made.bytes.clear();
    return made;
}

}  // namespace compose
