// What the spy library, loaded into the running program by a window hook, reports to the test:
// the popup menus the program opens (read inside the program, the only place a popup menu can be
// read under Wine) and timings taken on the program's own GUI thread. Both sides map one block of
// shared memory named after the program's GUI thread.
#pragma once

#include <windows.h>

#include <cstdio>

namespace spy {

constexpr int kMaxItems = 48;
constexpr int kTextBytes = 96;
constexpr int kSnapshotSlots = 8;
constexpr int kMaxTimings = 2048;

// One item of a popup menu as GetMenuItemInfoA gives it; submenu items follow their parent item
// with a depth one greater.
struct ItemRecord {
    char text[kTextBytes];  // system code page, with the "\t" and the key after it
    UINT id;
    UINT type;   // MFT_* bits
    UINT state;  // MFS_* bits
    int depth;
    int hasSubmenu;
};

// A popup menu as it is shown (a submenu shown later is a snapshot of its own).
struct MenuSnapshot {
    int itemCount;
    ItemRecord items[kMaxItems];
};

struct SharedArea {
    // Snapshot n (counting from 0) is in slot n % kSnapshotSlots; the count grows once it is whole.
    volatile LONG snapshotsTaken;
    MenuSnapshot snapshots[kSnapshotSlots];
    // One timing request at a time: the program's thread fills the figures, then bumps the count.
    volatile LONG timingsDone;
    int timingCount;
    double timingsMs[kMaxTimings];
};

// Posted to a window of the program and timed as the program's thread takes it from its queue
// (a message sent from another thread does not pass Wine's window procedure hooks): wParam rounds
// of InvalidateRect + UpdateWindow of that window.
inline constexpr const char* kTimeRepaintMessage = "VorlinSpyTimeRepaint";
// Posted likewise: lParam rounds of sending the window WM_COMMAND wParam.
inline constexpr const char* kTimeCommandMessage = "VorlinSpyTimeCommand";

inline constexpr const char* kMenuHookName = "SpyAfterMessage";   // WH_CALLWNDPROCRET
inline constexpr const char* kQueueHookName = "SpyTakenMessage";  // WH_GETMESSAGE

struct AreaName {
    char text[64];
};

inline AreaName AreaNameFor(DWORD threadId) {
    AreaName name{};
    std::snprintf(name.text, sizeof(name.text), "VorlinSpyArea-%lu", static_cast<unsigned long>(threadId));
    return name;
}

}  // namespace spy
