#include "cli/usage_text.h"

namespace cli {

std::string UsageText() {
    return "用法：\r\n"
           "  vorlin.exe\r\n"
           "      打开 Vorlin表情合成机 的窗口。\r\n"
           "  vorlin.exe --compose 配方 输出文件 [--size 尺寸]\r\n"
           "      合成一个表情，写入一个文件。配方是代码（如 E07-G03-F12，字母不分大小写），\r\n"
           "      或三个数字：眼睛 0-29、手势 0-10（0 为不使用）、脸 0-22（如 7 3 12）。\r\n"
           "      输出文件的扩展名决定格式：.png、.gif，其他扩展名写 BMP。\r\n"
           "  vorlin.exe --export 文件夹 [--size 尺寸] [--format png|gif|bmp]\r\n"
           "      把全部 7590 个表情写入文件夹，文件名为 E00-G00-F00.png … E29-G10-F22.png；\r\n"
           "      文件夹不存在时会建立，同名的文件会被替换。默认格式为 png。\r\n"
           "  vorlin.exe --help（也可写 -h 或 /?）\r\n"
           "      显示本说明。\r\n"
           "\r\n"
           "  尺寸为 16 到 512 像素，默认 240。\r\n"
           "  退出代码：0 全部写好；1 有文件或文件夹无法写入；2 命令行有误。\r\n"
           "\r\n"
           "示例：\r\n"
           "  vorlin.exe --compose E07-G03-F12 笑脸.png\r\n"
           "  vorlin.exe --compose 7 3 12 D:\\表情\\笑脸.gif --size 48\r\n"
           "  vorlin.exe --export D:\\表情\\全部 --size 120 --format gif\r\n"
           "  vorlin.exe --help\r\n";
}

}  // namespace cli
