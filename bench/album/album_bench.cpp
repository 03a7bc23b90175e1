// Figures of album exports on all cores: a 24-entry WeChat album with a motion for every entry
// (the goal: under 2 s), the same album still, and a 120-entry Telegram set; each the median of
// rounds with the fastest and slowest beside it, and where the time goes (the outline of one
// 240-px picture, one main GIF, the banner), so a slow round can be told from a slow step.
// Run by hand: tools/wine-run BUILD_DIR BUILD_DIR/bench_album.exe [rounds, default 5]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "compose/albums/album_banner.h"
#include "compose/albums/album_export.h"
#include "compose/emoticon/composition.h"
#include "compose/emoticon/emoticon_file.h"
#include "compose/pictures/outline.h"

namespace {

using Clock = std::chrono::steady_clock;

// Returns the elapsed time as fractional milliseconds.
double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Names are unique per process and call: process id, label and a running counter. A second call
// with "export" ends in "-export-1". GetTempPathA's result ends in a backslash, so the name can be
// appended directly.
std::string FreshFolder(const char* what) {
    static int made = 0;
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    return std::string(temporary) + "vorlin-album-bench-" + std::to_string(GetCurrentProcessId()) + "-" + what + "-" +
           std::to_string(made++);
}

// Deletes depth-first, skipping "." and ".." and recursing into subfolders, then removes the
// emptied folder. Failures are ignored.
void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(path);
            } else {
                DeleteFileA(path.c_str());
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

// `count` different recipes over the catalogue; moving ones cycle through the motions 1–7.
compose::Album AlbumOf(int count, bool moving) {
    // The loop counts entries, not tries, so a recipe that AddToAlbum does not add just costs
    // another turn. For example, i = 2 gives {14, 6, 3, 3} when moving.
    compose::Album album;
    for (int i = 0; static_cast<int>(album.entries.size()) < count; ++i) {
        const compose::Recipe recipe{(i * 7) % 30, (i * 3) % 11, (i * 13) % 23, moving ? 1 + i % 7 : 0};
        compose::AddToAlbum(album, recipe);
    }
    return album;
}

// Median takes the upper middle for an even count: of four sorted rounds it returns the third. All
// three figures are 0 with no rounds.
struct Figures {
    std::vector<double> rounds;
    double Median() const {
        std::vector<double> sorted = rounds;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
    double Least() const { return rounds.empty() ? 0 : *std::min_element(rounds.begin(), rounds.end()); }
    double Most() const { return rounds.empty() ? 0 : *std::max_element(rounds.begin(), rounds.end()); }
};

void Print(const char* what, const Figures& figures, const char* unit = "ms") {
    std::printf("%-44s median %8.1f %s   fastest %8.1f   slowest %8.1f   (%zu rounds)\n", what, figures.Median(), unit,
                figures.Least(), figures.Most(), figures.rounds.size());
}

// One export into a fresh folder, timed; the folder is removed afterwards.
double TimedExport(const compose::Album& album, compose::AlbumPreset preset, std::size_t& bytes, int& files) {
    // Only the preset differs from the default options. The clock covers ExportAlbum alone, not
    // the folder naming, the size count or the clean-up.
    const std::string folder = FreshFolder("export");
    compose::AlbumExportOptions options;
    options.preset = preset;
    const Clock::time_point start = Clock::now();
    const compose::AlbumExportResult result = compose::ExportAlbum(album, folder, options, nullptr, nullptr);
    const double elapsed = MillisecondsSince(start);
    // Any result other than Written ends the whole benchmark with exit code 1, so no failed round
    // enters a median.
    if (result.status != compose::AlbumExportStatus::Written) {
        std::printf("export failed: %s\n", result.message.c_str());
        std::exit(1);
    }
    files = result.filesWritten;
    bytes = 0;
    WIN32_FIND_DATAA found;
    // Sizes are summed from the top folder and its two picture folders, using only the low 32 bits
    // of each file's size; folders themselves are skipped.
    for (const char* pattern : {"\\*", "\\主图\\*", "\\缩略图\\*"}) {
        const HANDLE search = FindFirstFileA((folder + pattern).c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) continue;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) bytes += found.nFileSizeLow;
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveTree(folder);
    return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
    // Takes at least one round: a missing argument gives 5, and a zero, negative or non-numeric
    // one gives 1.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    std::printf("album export benchmark: %u cores, %d rounds\n\n", std::thread::hardware_concurrency(), rounds);

    const compose::Album wechatMoving = AlbumOf(24, true);
    const compose::Album wechatStill = AlbumOf(24, false);
    const compose::Album telegram = AlbumOf(120, true);
    // The 240-px still picture is composed once, before timing, so the outline step measures only
    // WithOutline.
    const compose::Picture still240 = compose::ComposeRecipe(wechatStill.entries[3], 240);

    Figures movingWeChat, stillWeChat, telegramSet, outline, mainGif, banner;
    std::size_t movingBytes = 0, stillBytes = 0, telegramBytes = 0;
    int movingFiles = 0, stillFiles = 0, telegramFiles = 0;
    // Warm: the parts are decoded once per process.
    compose::ComposeRecipe(wechatMoving.entries[0], 240);
    // Each round's three exports overwrite the byte and file counts, so the printed sizes come
    // from the last round.
    for (int round = 0; round < rounds; ++round) {
        movingWeChat.rounds.push_back(TimedExport(wechatMoving, compose::AlbumPreset::WeChat, movingBytes, movingFiles));
        stillWeChat.rounds.push_back(TimedExport(wechatStill, compose::AlbumPreset::WeChat, stillBytes, stillFiles));
        telegramSet.rounds.push_back(TimedExport(telegram, compose::AlbumPreset::Telegram, telegramBytes, telegramFiles));

        Clock::time_point start = Clock::now();
        // Outlining one picture is timed as the mean of 50 runs per round, while the GIF and the
        // banner are timed once per round.
        constexpr int kOutlines = 50;
        for (int i = 0; i < kOutlines; ++i) compose::WithOutline(still240);
        outline.rounds.push_back(MillisecondsSince(start) / kOutlines);

        start = Clock::now();
        compose::EncodeEmoticon(wechatMoving.entries[1], compose::Look{240, true}, compose::ImageFormat::Gif);
        mainGif.rounds.push_back(MillisecondsSince(start));

        start = Clock::now();
        compose::MakeAlbumBanner(wechatMoving);
        banner.rounds.push_back(MillisecondsSince(start));
    }

    // The labels say "all cores" for the exports and "one core" for the steps, but the timing code
    // is the same for both.
    std::printf("whole exports, all cores:\n");
    Print("WeChat, 24 entries with motions (goal 2000)", movingWeChat);
    std::printf("%44s %d files, %.0f KB\n", "", movingFiles, movingBytes / 1024.0);
    Print("WeChat, 24 still entries", stillWeChat);
    std::printf("%44s %d files, %.0f KB\n", "", stillFiles, stillBytes / 1024.0);
    Print("Telegram, 120 entries", telegramSet);
    std::printf("%44s %d files, %.0f KB\n", "", telegramFiles, telegramBytes / 1024.0);
    std::printf("\nsteps, one core:\n");
    Print("white outline of one 240-px picture", outline);
    Print("one 240-px main GIF with motion and outline", mainGif);
    Print("the 750x400 banner", banner);
    return 0;
}
