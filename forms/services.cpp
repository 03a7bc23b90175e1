/*
 * Implements the runtime's small services: owner-less task-modal message boxes, the program
 * folder, a shared Mersenne Twister generator and handing URLs to the shell.
 */
#include "forms/services.h"

#include <shellapi.h>

#include <random>

#include "core/text.h"
#include "core/late_function.h"

namespace forms {
namespace {

std::mt19937& Generator() {
    // Seeded once, on first use, from the tick count; Reseed replaces the seed later.
    static std::mt19937 generator(GetTickCount());
    return generator;
}

}  // namespace

int ShowMessage(const char* text, UINT flags, const char* title) {
    // A null text becomes empty and a null title becomes the default title. MB_TASKMODAL is always
    // added.
    return MessageBoxA(nullptr, text ? text : "", title ? title : kDefaultMessageTitle, flags | MB_TASKMODAL);
}

std::string ProgramDirectory() {
    char path[MAX_PATH * 4] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
    // GetModuleFileNameA's result excludes the terminator, so the string holds exactly the path.
    std::string directory(path, length);
    const std::size_t cut = vorlin::LastPathSeparator(directory);
    // When there is no separator, the whole path is returned.
    if (cut != std::string::npos) directory.resize(cut);
    return directory;
}

void Reseed() {
    // The clock gives the seed; mixing in the high-resolution counter keeps two reseeds within
    // one clock tick apart.
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    std::seed_seq seed{static_cast<unsigned>(GetTickCount()), static_cast<unsigned>(counter.LowPart),
                       static_cast<unsigned>(counter.HighPart)};
    Generator().seed(seed);
}

int RandomBetween(int low, int high) {
    // low must not exceed high, as the distribution requires.
    std::uniform_int_distribution<int> range(low, high);
    return range(Generator());
}

void OpenUrl(const char* url) {
    // Looked up once, on the first call. When the lookup yields nullptr, OpenUrl does nothing.
    static const auto shellExecute = vorlin::LateFunction<decltype(&ShellExecuteA)>("shell32.dll", "ShellExecuteA");
    if (shellExecute != nullptr) shellExecute(nullptr, "open", url, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace forms
