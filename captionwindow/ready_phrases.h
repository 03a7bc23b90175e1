// The words people send most often with a sticker, offered in the caption window to pick with
// one click.
#pragma once

#include <cstddef>

namespace captionwindow {

inline constexpr const char* kReadyPhrases[] = {
    "好的", "收到", "谢谢", "晚安", "早安", "哈哈哈", "加油", "辛苦了", "在吗", "来了", "可以",
    "不要", "救命", "好耶", "冲",   "抱抱", "生气",   "委屈", "爱你",   "无语", "我太难了",
};
inline constexpr std::size_t kReadyPhraseCount = sizeof(kReadyPhrases) / sizeof(kReadyPhrases[0]);

}  // namespace captionwindow
