/*
 * Returns the help text as adjacent string literals, which the compiler joins into one string.
 * Each piece therefore carries its own "\r\n", and nothing is inserted between the pieces.
 */
#include "cli/usage_text.h"

namespace cli {

std::string UsageText() {
    return "用法：\r\n"
           "  vorlin.exe\r\n"
           "      打开 Vorlin表情合成机 的窗口。\r\n"
           "  vorlin.exe --compose 配方 输出文件 [--size 尺寸] [--motion 动作] [--outline]\r\n"
           "      合成一个表情，写入一个文件。配方是代码（如 E07-G03-F12，字母不分大小写），\r\n"
           "      或三个数字：眼睛 0-29、手势 0-10（0 为不使用）、脸 0-22（如 7 3 12）。\r\n"
           "      代码可带动作（如 E07-G03-F12-M01），也可用 --motion 给出，但不能两样都给。\r\n"
           "      输出文件的扩展名决定格式：.png、.gif，其他扩展名写 BMP。动起来的表情写成\r\n"
           "      循环的动画：.gif 为动画 GIF，.png 为 APNG；.bmp 只写第一帧（白底）。\r\n"
           "  vorlin.exe --export 文件夹 [--size 尺寸] [--format png|gif|bmp] [--motion 动作] [--outline]\r\n"
           "      把全部 7590 个表情写入文件夹，文件名为 E00-G00-F00.png … E29-G10-F22.png；\r\n"
           "      给了动作时文件名带动作（E00-G00-F00-M01.gif …）。文件夹不存在时会建立，\r\n"
           "      同名的文件会被替换。默认格式为 png，有动作时为 gif；动作不能写成 bmp。\r\n"
           "  vorlin.exe --album 文件夹 --preset wechat|telegram|files 配方码…\r\n"
           "  vorlin.exe --album 文件夹 --preset wechat|telegram|files --list 专辑清单.txt\r\n"
           "      把一个表情专辑按平台的规定写入文件夹（不存在时会建立），全部写好或一个都不留：\r\n"
           "      wechat   微信表情专辑，8、16 或 24 个表情：主图\\01.gif…（240×240，带白色描边，\r\n"
           "               有动作时为动图）、缩略图\\01.png…（120×120）、封面.png、图标.png、横幅.png\r\n"
           "      telegram Telegram 贴纸包，1 到 120 个表情：01.png…（512×512，带白色描边）、thumb.png\r\n"
           "      files    单个文件：每个表情一个 配方码.gif（或 .png），可加 --size、--format gif|png、\r\n"
           "               --outline\r\n"
           "      每个预设都另写 专辑清单.txt（配方码，一行一个），可用 --list 读回。\r\n"
           "  vorlin.exe --help（也可写 -h 或 /?）\r\n"
           "      显示本说明。\r\n"
           "\r\n"
           "  尺寸为 16 到 512 像素，默认 240。--outline 给表情加上白色描边。\r\n"
           "  动作（名称或编号）：0 静止、1 眨眼、2 点头、3 摇头、4 跳跳、5 发抖、6 心跳、7 挥手。\r\n"
           "  退出代码：0 全部写好；1 有文件或文件夹无法写入；2 命令行有误，或专辑不合预设的规定。\r\n"
           "\r\n"
           "示例：\r\n"
           "  vorlin.exe --compose E07-G03-F12 笑脸.png\r\n"
           "  vorlin.exe --compose 7 3 12 D:\\表情\\笑脸.gif --size 48\r\n"
           "  vorlin.exe --export D:\\表情\\全部 --size 120 --format gif\r\n"
           "  vorlin.exe --compose E07-G03-F12 跳跳.gif --motion 跳跳\r\n"
           "  vorlin.exe --album D:\\表情\\微信专辑 --preset wechat --list 专辑清单.txt\r\n"
           "  vorlin.exe --help\r\n";
}

}  // namespace cli
