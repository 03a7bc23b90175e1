// Commands of the current emoticon, as WM_COMMAND identifiers of the main window. The numbers are
// stable: the context menu, the keys and tests that post them all use these.
#pragma once

#include "compose/emoticon/motion.h"

namespace mainwindow {

enum CommandId : int {
    kCopyPicture = 40101,     // "复制图片"      Ctrl+C
    kExportPicture = 40102,   // "导出透明 PNG…" Ctrl+E
    kZoomWindow = 40103,      // "放大预览"      F2
    kRandomRecipe = 40104,    // "随机组合"      F5
    kCopyRecipeCode = 40105,  // "复制配方码"
    kPasteRecipeCode = 40106, // "粘贴配方码"    Ctrl+V
    kAddToAlbum = 40141,      // "加入专辑"      Ctrl+D
    kAlbumWindow = 40142,     // "表情专辑…"     Ctrl+L
    kCaptionWindow = 40143,   // "配文…"         Ctrl+T
    kPartsWindow = 40144,     // "部件…"         Ctrl+P
    // "输出尺寸": one command per size, in the order of kOutputSizes.
    kFirstOutputSize = 40111,
    kWhiteOutline = 40117,    // "白色描边", a check item after the sizes
    // "动作": one command per motion, by its number (静止 first).
    kFirstMotion = 40121,
};

inline constexpr int kOutputSizes[] = {24, 48, 96, 120, 240, 512};
inline constexpr int kOutputSizeCount = sizeof(kOutputSizes) / sizeof(kOutputSizes[0]);
inline constexpr int kDefaultOutputSize = 120;

// The size a size command stands for, or 0 when the command is none of them.
constexpr int OutputSizeOfCommand(int command) {
    const int index = command - kFirstOutputSize;
    return index >= 0 && index < kOutputSizeCount ? kOutputSizes[index] : 0;
}

constexpr int CommandOfOutputSize(int size) {
    for (int index = 0; index < kOutputSizeCount; ++index) {
        if (kOutputSizes[index] == size) return kFirstOutputSize + index;
    }
    return 0;
}

// The motion (0 静止 … 7) a motion command stands for, or −1 when the command is none of them.
constexpr int MotionOfCommand(int command) {
    const int motion = command - kFirstMotion;
    return motion >= 0 && motion < compose::kMotionCount ? motion : -1;
}

constexpr int CommandOfMotion(int motion) {
    return motion >= 0 && motion < compose::kMotionCount ? kFirstMotion + motion : 0;
}

}  // namespace mainwindow
