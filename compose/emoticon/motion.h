// The motions a recipe can play: short loops numbered as in the recipe code's "-M01" part.
#pragma once

#include <optional>
#include <string_view>

namespace compose {

enum class Motion : int {
    Still = 0,  // 静止: the still picture, one frame
    Blink,      // 眨眼
    Nod,        // 点头
    Shake,      // 摇头
    Hop,        // 跳跳
    Tremble,    // 发抖
    Pulse,      // 心跳
    Wave,       // 挥手
};

constexpr int kMotionCount = 8;

// The motion's name as the window and the command line show it ("静止" … "挥手", GBK), or an empty
// text for a number outside 0–7.
const char* MotionName(int motion);

// A motion named by its Chinese name or its number ("1", "01"); nothing for anything else.
std::optional<int> ParseMotion(std::string_view text);

}  // namespace compose
