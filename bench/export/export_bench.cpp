// Figures of `vorlin.exe --export` at 24 and 240 pixels beside two floors measured in the same
// run: writing as many files of the same average size with plain CreateFile/WriteFile/CloseHandle
// (no composition, no encoding), and encoding every already-composed picture as PNG on one core.
// The goal: the 240-px export takes no longer than the encode floor plus the write floor.
// On a shared machine the figures swing with the load, so the measurements are taken in rounds,
// each figure beside the others, and the medians are compared.
// Run by hand: tools/wine-run BUILD_DIR BUILD_DIR/bench_export.exe [rounds, default 3]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "compose/emoticon/composition.h"
#include "compose/codecs/picture_files.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

// A folder that does not exist yet, under the temporary folder.
std::string FreshFolderName(const char* what) {
    static int made = 0;
    char temporary[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temporary);
    return std::string(temporary) + "vorlin-bench-" + std::to_string(GetCurrentProcessId()) + "-" + what + "-" +
           std::to_string(made++);
}

// Removes a folder of plain files (what the export and the write floor make).
void RemoveFolder(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") DeleteFileA((folder + "\\" + name).c_str());
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    RemoveDirectoryA(folder.c_str());
}

struct FolderSummary {
    int files = 0;
    std::uint64_t bytes = 0;
};

FolderSummary Summarise(const std::string& folder) {
    FolderSummary summary;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return summary;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        ++summary.files;
        summary.bytes += (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return summary;
}

struct ExportFigures {
    bool ok = false;
    double seconds = 0;
    std::size_t averageFileSize = 0;
};

// The whole program as a user runs it, output thrown away.
ExportFigures TimeExport(int size) {
    ExportFigures figures;
    const std::string folder = FreshFolderName("export");
    std::string commandLine = "\"" + ProgramFolder() + "\\vorlin.exe\" --export \"" + folder + "\" --size " +
                              std::to_string(size);
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE nowhere = CreateFileA("NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                                 OPEN_EXISTING, 0, nullptr);
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nowhere;
    startup.hStdError = nowhere;
    PROCESS_INFORMATION process{};
    const Clock::time_point start = Clock::now();
    if (CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        WaitForSingleObject(process.hProcess, INFINITE);
        figures.seconds = SecondsSince(start);
        DWORD exitCode = 1;
        GetExitCodeProcess(process.hProcess, &exitCode);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        const FolderSummary written = Summarise(folder);
        figures.ok = exitCode == 0 && written.files == compose::kRecipeCount;
        if (written.files > 0) figures.averageFileSize = static_cast<std::size_t>(written.bytes / written.files);
    }
    CloseHandle(nowhere);
    RemoveFolder(folder);
    return figures;
}

// kRecipeCount new files of one size into a fresh folder: what any export must at least do.
double TimeWriteFloor(std::size_t fileSize) {
    const std::string folder = FreshFolderName("write");
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::vector<char> content(fileSize, 'v');
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < compose::kRecipeCount; ++i) {
        const std::string path = folder + "\\" + compose::RecipeCode(compose::RecipeAt(i)) + ".png";
        HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE) continue;
        DWORD written = 0;
        WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        CloseHandle(file);
    }
    const double seconds = SecondsSince(start);
    RemoveFolder(folder);
    return seconds;
}

// EncodePng of every recipe's picture on this one thread. The pictures are composed beforehand,
// a batch at a time so that memory stays small, and only the encoding is timed.
double TimeEncodeFloor(int size) {
    constexpr int kBatch = 256;
    double seconds = 0;
    std::size_t bytes = 0;
    std::vector<compose::Picture> batch;
    for (int first = 0; first < compose::kRecipeCount; first += kBatch) {
        batch.clear();
        for (int i = first; i < first + kBatch && i < compose::kRecipeCount; ++i) {
            batch.push_back(compose::ComposeRecipe(compose::RecipeAt(i), size));
        }
        const Clock::time_point start = Clock::now();
        for (const compose::Picture& picture : batch) bytes += compose::EncodePng(picture).size();
        seconds += SecondsSince(start);
    }
    std::printf("    (encoded %zu bytes, %zu on average)\n", bytes, bytes / compose::kRecipeCount);
    return seconds;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One size's figures over the rounds.
struct SizeFigures {
    int size = 0;
    bool allWritten = true;
    std::vector<double> exports, writes, encodes;
};

void MeasureRound(SizeFigures& figures) {
    std::printf("  %d x %d px\n", figures.size, figures.size);
    const ExportFigures exported = TimeExport(figures.size);
    figures.allWritten = figures.allWritten && exported.ok;
    std::printf("    vorlin.exe --export        %8.2f s  %s, %zu bytes per file on average\n", exported.seconds,
                exported.ok ? "all files written" : "FAILED", exported.averageFileSize);
    const double write = TimeWriteFloor(exported.averageFileSize);
    std::printf("    write floor (plain files)  %8.2f s\n", write);
    const double encode = TimeEncodeFloor(figures.size);
    std::printf("    encode floor (1 core)      %8.2f s\n", encode);
    figures.exports.push_back(exported.seconds);
    figures.writes.push_back(write);
    figures.encodes.push_back(encode);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = std::max(1, argc > 1 ? std::atoi(argv[1]) : 3);
    std::printf("%d recipes, %u cores, %d rounds\n", compose::kRecipeCount, std::thread::hardware_concurrency(), rounds);
    SizeFigures small, large;
    small.size = 24;
    large.size = 240;
    for (int round = 1; round <= rounds; ++round) {
        std::printf("\nround %d\n", round);
        MeasureRound(small);
        MeasureRound(large);
    }

    std::printf("\nmedians of %d rounds\n", rounds);
    for (const SizeFigures* figures : {&small, &large}) {
        const double exported = Median(figures->exports);
        const double floors = Median(figures->encodes) + Median(figures->writes);
        std::printf("  %3d px: export %7.2f s, encode floor %7.2f s + write floor %7.2f s = %7.2f s -> %.2f x\n",
                    figures->size, exported, Median(figures->encodes), Median(figures->writes), floors,
                    exported / floors);
    }
    const double export240 = Median(large.exports);
    const double floors240 = Median(large.encodes) + Median(large.writes);
    const bool allWritten = small.allWritten && large.allWritten;
    const bool met = allWritten && export240 <= floors240;
    std::printf("\ngoal (240-px export <= encode floor + write floor): %s (%.2f s vs %.2f s)\n",
                met ? "met" : "NOT met", export240, floors240);
    return allWritten ? 0 : 1;
}
