/*
 * Checks vorlin's text helpers: byte-wise comparison that treats bytes as unsigned and null as
 * empty, unpadded decimals, bytes cut at the first zero, and finding the last path separator
 * without splitting GBK characters.
 */
#include <gtest/gtest.h>

#include "core/text.h"

namespace {

TEST(Text, ComparesBytesAsUnsignedValues) {
    struct Case { const char* a; const char* b; int sign; };
    // Null compares equal to "" and sorts before any non-empty text.
    const Case cases[] = {
        {"1.7", "1.7", 0},
        {nullptr, "", 0},
        {"", nullptr, 0},
        {"1.7", "1.7\n", -1},
        {"\xEF\xBB\xBF" "1.7", "1.7", 1},   // a byte above 0x7F sorts after ASCII
        {"\xB0\xA1", "\xB0\xA2", -1},        // GBK double-byte texts
        {nullptr, "1.7", -1},
    };
    for (const Case& c : cases) {
        const int result = vorlin::CompareText(c.a, c.b);
        // Only the sign of CompareText is checked, folded to -1, 0 or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << (c.a ? c.a : "(null)") << " vs " << (c.b ? c.b : "(null)");
    }
}

TEST(Text, DecimalHasNoPadding) {
    EXPECT_EQ(vorlin::DecimalText(0), "0");
    EXPECT_EQ(vorlin::DecimalText(100000), "100000");
    EXPECT_EQ(vorlin::DecimalText(-42), "-42");
}

TEST(Text, BytesBecomeTextUpToTheFirstZero) {
    const vorlin::Bytes withZero = {'1', '.', '7', 0, 'x', 'y'};
    EXPECT_EQ(vorlin::TextFromBytes(withZero), "1.7");
    const vorlin::Bytes plain = {'a', 'b'};
    EXPECT_EQ(vorlin::TextFromBytes(plain), "ab");
    // An empty Bytes and a default ByteView both give empty text.
    EXPECT_EQ(vorlin::TextFromBytes(vorlin::Bytes{}), "");
    EXPECT_EQ(vorlin::TextFromBytes(vorlin::ByteView{}), "");
}

TEST(LastPathSeparator, FindsTheLastSeparatorByCharacterNotByByte) {
    // "運" is D5 5C in GBK: its trail byte has the value of '\'.
    const std::string gbkTrail = "\xD5\x5C";
    const struct {
        std::string path;
        std::size_t expected;
    } cases[] = {
        {"", std::string::npos},
        {"name.png", std::string::npos},
        {"C:\\a\\b.png", 4},
        {"C:/a/b.png", 4},
        {"C:\\", 2},
        {"C:\\" + gbkTrail, 2},
        {"C:\\" + gbkTrail + "\\x.png", 5},
    };
    // In "C:\" followed by D5 5C and "\x.png", the 5C at index 4 is a trail byte, so the answer is
    // the real separator at 5.
    for (const auto& c : cases) EXPECT_EQ(vorlin::LastPathSeparator(c.path), c.expected) << c.path;
}

}  // namespace
