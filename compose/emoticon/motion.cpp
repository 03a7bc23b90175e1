/*
 * Converts between motion numbers and their names, whose order in kMotionNames gives each its
 * number.
 */
#include "compose/emoticon/motion.h"

namespace compose {
namespace {

constexpr const char* kMotionNames[kMotionCount] = {"静止", "眨眼", "点头", "摇头", "跳跳", "发抖", "心跳", "挥手"};

}  // namespace

const char* MotionName(int motion) {
    return motion >= 0 && motion < kMotionCount ? kMotionNames[motion] : "";
}

std::optional<int> ParseMotion(std::string_view text) {
    for (int motion = 0; motion < kMotionCount; ++motion) {
        if (text == kMotionNames[motion]) return motion;
    }
    // When no name matches, only one or two digits parse: "01" gives 1, while "001" and "-1" give
    // nothing.
    if (text.empty() || text.size() > 2) return std::nullopt;
    int number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    if (number >= kMotionCount) return std::nullopt;
    return number;
}

}  // namespace compose
