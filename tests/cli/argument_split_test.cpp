// The command line is split as Windows programs split theirs, and GBK names survive it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/argument_split.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(ArgumentSplit, FollowsTheWindowsRules) {
    const struct {
        const char* line;
        Arguments expected;
    } cases[] = {
        {"vorlin.exe", {"vorlin.exe"}},
        {"vorlin.exe   a \t b  ", {"vorlin.exe", "a", "b"}},
        {"\"C:\\Program Files\\vorlin.exe\" --help", {"C:\\Program Files\\vorlin.exe", "--help"}},
        {"v \"a b\" c", {"v", "a b", "c"}},
        {"v a\"b c\"d", {"v", "ab cd"}},
        {"v \"\" x", {"v", "", "x"}},
        {"v C:\\a\\b\\", {"v", "C:\\a\\b\\"}},        // backslashes before no quote stay
        {"v a\\\"b", {"v", "a\"b"}},                   // 2n+1 backslashes: n and a literal quote
        {"v \"a\\\\\" b", {"v", "a\\", "b"}},          // 2n backslashes: n, and the quote closes
        {"v a\\\\\\\"b", {"v", "a\\\"b"}},
        {"v \"a\"\"b\" c", {"v", "a\"b", "c"}},        // "" inside quotes: a literal quote
        {"v \"C:\\dir\\\" x", {"v", "C:\\dir\" x"}},   // the classic trap, as Windows has it
        // "運" is D5 5C in GBK: its trail byte is not a backslash escaping the quote after it.
        {"v \"D:\\表情運\" next", {"v", "D:\\表情運", "next"}},
        {"v D:\\運\\\\\"x y\"", {"v", "D:\\運\\x y"}},
        {"\"C:\\表情運\\v.exe\" 運", {"C:\\表情運\\v.exe", "運"}},
        // A code with its caption in quotes is one argument, its space and words kept; "乗" (81 5C)
        // before the closing quote does not escape it.
        {"v --compose \"E07-G03-F12 好的\" a.png", {"v", "--compose", "E07-G03-F12 好的", "a.png"}},
        {"v \"E07-G03-F12-M01 乗\" \"E00-G00-F00  我太难了 \"", {"v", "E07-G03-F12-M01 乗", "E00-G00-F00  我太难了 "}},
        {"v --caption \"好 的\"", {"v", "--caption", "好 的"}},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::SplitCommandLine(c.line), c.expected) << c.line;
}

}  // namespace
