/*
 * Finds top-level windows by running EnumWindows with a Search record passed through the LPARAM.
 * Collect applies each WindowQuery filter and gathers the matches, and it stops at the first one
 * when only one is wanted. WaitForTopWindow repeats that search inside PumpUntil until a window
 * turns up, the time runs out or the watched process ends.
 */
#include "tests/support/window_finding.h"

#include "tests/support/window_test_support.h"

namespace testing_support {
namespace {

struct Search {
    const WindowQuery* query;
    bool firstOnly;
    std::vector<HWND> found;
};

BOOL CALLBACK Collect(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    const WindowQuery& query = *search->query;
    // The cheap checks come first, so class and title are read only for windows that passed them.
    if (query.processId != 0) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != query.processId) return TRUE;
    }
    if (query.visibleOnly && !IsWindowVisible(window)) return TRUE;
    if (query.unownedOnly && GetWindow(window, GW_OWNER) != nullptr) return TRUE;
    if (query.className != nullptr && ClassNameOf(window) != query.className) return TRUE;
    // Both sides are code page 936 text, compared whole.
    if (query.title != nullptr && WindowTextOf(window) != query.title) return TRUE;
    search->found.push_back(window);
    // FALSE ends EnumWindows right after the first match.
    return search->firstOnly ? FALSE : TRUE;
}

std::vector<HWND> Find(const WindowQuery& query, bool firstOnly) {
    Search search{&query, firstOnly, {}};
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

std::vector<HWND> TopWindows(const WindowQuery& query) {
    return Find(query, false);
}

HWND TopWindow(const WindowQuery& query) {
    const std::vector<HWND> found = Find(query, true);
    return found.empty() ? nullptr : found.front();
}

HWND TopWindow(DWORD processId, const char* className, const char* title) {
    WindowQuery query;
    query.processId = processId;
    query.className = className;
    query.title = title;
    return TopWindow(query);
}

HWND WaitForTopWindow(const WindowQuery& query, DWORD timeoutMs, HANDLE givesUp) {
    HWND found = nullptr;
    PumpUntil(
        [&] {
            // found keeps the last search's result, so a signalled givesUp with no window yields
            // nullptr.
            return (found = TopWindow(query)) != nullptr ||
                   (givesUp != nullptr && WaitForSingleObject(givesUp, 0) == WAIT_OBJECT_0);
        },
        timeoutMs);
    return found;
}

std::vector<HWND> VisibleDialogs(DWORD processId) {
    WindowQuery dialogs;
    dialogs.processId = processId;
    dialogs.className = "#32770";
    return TopWindows(dialogs);
}

}  // namespace testing_support
