// What the commands of the current emoticon tell the user, in the program's notice style.
#pragma once

#include <string>

namespace mainwindow {

inline constexpr char kNoticeTitle[] = "Vorlin工具温馨提示";
inline constexpr char kClipboardBusy[] = "无法使用剪贴板，请稍后再试";
inline constexpr char kNotSavedPrefix[] = "图片未保存：";
inline constexpr char kBadCodePrefix[] = "配方码无效：";
inline constexpr char kNotCopiedPrefix[] = "动态图片未复制：";

// A message box without an owner, modal for the whole task, titled kNoticeTitle.
void TellUser(const std::string& text, bool isError);

}  // namespace mainwindow
