// The index of the own parts' names: written as UTF-8 lines, read back from UTF-8 or GBK with
// damaged lines skipped by number, and the rules for a part's name.
#include <gtest/gtest.h>

#include "compose/ownparts/own_part_index.h"

namespace {

using compose::Layer;
using compose::OwnPartIndexEntry;

// "猫咪" and "名字" in UTF-8; the sources' literals are GBK.
constexpr char kCatUtf8[] = "\xE7\x8C\xAB\xE5\x92\xAA";
constexpr char kNameUtf8[] = "\xE5\x90\x8D\xE5\xAD\x97";

// Each index line is the layer's letter (E, F or G here), U, the fingerprint as six upper-case hex
// digits with leading zeros, a space, the name in UTF-8 and CRLF. Names are held in GBK and
// converted on the way out, so 0x00000A is written as 00000A and 猫咪 as its UTF-8 bytes.
TEST(OwnPartIndexTest, EntriesRoundTripAsUtf8LinesAfterAMark) {
    const std::vector<OwnPartIndexEntry> entries = {
        {Layer::Eyes, 0x3FA2C1, "猫咪"}, {Layer::Face, 0x00000A, "my cat 2"}, {Layer::Gesture, 0xFFFFFF, "名字"}};
    const std::string text = compose::OwnPartIndexText(entries);
    EXPECT_EQ(text, std::string("\xEF\xBB\xBF") + "EU3FA2C1 " + kCatUtf8 + "\r\nFU00000A my cat 2\r\nGUFFFFFF " + kNameUtf8 + "\r\n");
    // Every entry must come back in order with nothing skipped, so the mark and the CRLF ends
    // never leak into the first code or the last name.
    const compose::OwnPartIndexRead read = compose::ReadOwnPartIndex(text);
    EXPECT_TRUE(read.skippedLines.empty());
    ASSERT_EQ(read.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read.entries[i].layer, entries[i].layer);
        EXPECT_EQ(read.entries[i].fingerprint, entries[i].fingerprint);
        EXPECT_EQ(read.entries[i].name, entries[i].name);
    }
    // An empty list still writes the three-byte mark, so a written index is never empty.
    EXPECT_EQ(compose::OwnPartIndexText({}), "\xEF\xBB\xBF");
}

// Without the mark, UTF-8 is converted to GBK, while bytes valid in both (the third case) come
// back unchanged as GBK. The code may be lower case, and the last line may lack its end.
TEST(OwnPartIndexTest, IndexesWithoutAMarkReadAsUtf8OrGbk) {
    const struct {
        const char* what;
        std::string bytes;
        const char* name;
    } cases[] = {
        {"UTF-8 without a mark", std::string("EU3FA2C1 ") + kCatUtf8 + "\n", "猫咪"},
        {"GBK", "EU3FA2C1 猫咪\r\n", "猫咪"},
        {"GBK that is also valid UTF-8", "EU3FA2C1 谢谢\r\n", "谢谢"},  // D0 BB D0 BB
        {"lower-case code, no line end", "eu3fa2c1 plain", "plain"},
    };
    for (const auto& c : cases) {
        const compose::OwnPartIndexRead read = compose::ReadOwnPartIndex(c.bytes);
        ASSERT_EQ(read.entries.size(), 1u) << c.what;
        EXPECT_EQ(read.entries[0].fingerprint, 0x3FA2C1u) << c.what;
        EXPECT_EQ(read.entries[0].name, c.name) << c.what;
        EXPECT_TRUE(read.skippedLines.empty()) << c.what;
    }
}

// Index lines count from 1 after the mark and include blank lines, which are passed over
// unreported. A line repeating the layer and fingerprint of a kept one is skipped, so the first
// wins; the eighth line shares only the fingerprint and is skipped for its name.
TEST(OwnPartIndexTest, DamagedLinesAreSkippedByNumberAndTheRestKept) {
    const std::string text = std::string("\xEF\xBB\xBF") +
                             "EU3FA2C1 good\r\n"                         // 1
                             "garbage\r\n"                               // 2 no code
                             "EU3FA2C1\r\n"                              // 3 no name
                             "XU3FA2C1 name\r\n"                         // 4 no such layer
                             "EU3FA2C name\r\n"                          // 5 five digits
                             "\r\n"                                      // 6 blank: nothing lost
                             "EU3FA2C1 again\r\n"                        // 7 repeats line 1
                             "FU3FA2C1 " + std::string(60, 'x') + "\r\n"  // 8 name too long
                             "FU3FA2C1 a|b\r\n"                          // 9 a character no name has
                             "GU000001 " + std::string(300, ' ') + "x\r\n"  // 10 a line too long
                             "FU000003 \xFF\xFE\r\n"                      // 11 a name that is no UTF-8
                             "GU000002 last\r\n";                        // 12
    const compose::OwnPartIndexRead read = compose::ReadOwnPartIndex(text);
    // Twelve index lines give one blank, nine skipped and two kept; 6 is absent because a blank
    // line loses nothing.
    EXPECT_EQ(read.skippedLines, (std::vector<int>{2, 3, 4, 5, 7, 8, 9, 10, 11}));
    ASSERT_EQ(read.entries.size(), 2u);
    EXPECT_EQ(read.entries[0].name, "good");
    EXPECT_EQ(read.entries[1].layer, Layer::Gesture);
    EXPECT_EQ(read.entries[1].fingerprint, 2u);
    EXPECT_EQ(read.entries[1].name, "last");
}

// Spaces, tabs and GBK's wide space are trimmed at the ends only. The limit of 16 counts
// characters, not bytes: sixteen Chinese characters (32 bytes) pass, and seventeen fail as
// seventeen letters do.
TEST(OwnPartIndexTest, NamesAreCheckedAsTheUserTypedThem) {
    const struct {
        const char* typed;
        const char* name;    // accepted as this
        const char* reason;  // or refused for this
    } cases[] = {
        {"  猫咪 \t", "猫咪", ""},
        {"\xA1\xA1猫 咪\xA1\xA1", "猫 咪", ""},  // GBK's wide spaces trimmed, the space inside kept
        {"一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六", ""},
        {"abcdefghijklmnop", "abcdefghijklmnop", ""},
        {"", "", "名字不能为空"},
        {" \xA1\xA1 ", "", "名字不能为空"},
        {"一二三四五六七八九十一二三四五六七", "", "名字最多 16 个字"},
        {"abcdefghijklmnopq", "", "名字最多 16 个字"},
        {"a\tb", "", "名字不能含有控制字符"},
        {"a\r\nb", "", "名字不能含有控制字符"},
        {"a/b", "", "名字不能含有 \\ / : * ? \" < > | 这些字符"},
        {"what?", "", "名字不能含有 \\ / : * ? \" < > | 这些字符"},
        {"ab\x81", "", "名字含有无法识别的字符"},
    };
    for (const auto& c : cases) {
        const compose::PartNameCheck check = compose::CheckPartName(c.typed);
        // A refused name comes back empty.
        EXPECT_EQ(check.accepted, std::string(c.reason).empty()) << c.typed;
        EXPECT_EQ(check.name, c.name) << c.typed;
        EXPECT_EQ(check.reason, c.reason) << c.typed;
    }
    // The explicit length keeps the NUL inside the view; a plain C string would end at it.
    EXPECT_FALSE(compose::CheckPartName(std::string_view("a\0b", 3)).accepted);
}

// The name is what follows the last slash of either kind, up to the last dot, cut to 16
// characters. A GBK character whose second byte is a backslash is not split there, and a name of
// only spaces becomes 图片.
TEST(OwnPartIndexTest, AFileNamesItsPart) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"C:\\照片\\我的猫.png", "我的猫"},
        {"D:/a/b.c.JPG", "b.c"},
        {"cat", "cat"},
        {"C:\\x\\\x95\x5C.gif", "\x95\x5C"},  // a character whose second byte is '\'
        {"C:\\一二三四五六七八九十一二三四五六七八.bmp", "一二三四五六七八九十一二三四五六"},
        {"C:\\pictures\\   .png", "图片"},
    };
    for (const auto& c : cases) EXPECT_EQ(compose::NameFromFileName(c.path), c.name) << c.path;
}

// Chinese words and English words in any case both count; only whole words match.
TEST(OwnPartIndexTest, LayersAreNamedInEitherLanguage) {
    const struct {
        const char* word;
        std::optional<Layer> layer;
    } cases[] = {
        {"眼睛", Layer::Eyes}, {"手势", Layer::Gesture}, {"脸型", Layer::Face}, {"eyes", Layer::Eyes},
        {"Gesture", Layer::Gesture}, {"FACE", Layer::Face}, {"hand", std::nullopt}, {"", std::nullopt}, {"faces", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(compose::LayerNamed(c.word), c.layer) << c.word;
    // Each layer's word must map back to that layer.
    for (Layer layer : {Layer::Eyes, Layer::Gesture, Layer::Face}) EXPECT_EQ(compose::LayerNamed(compose::LayerWord(layer)), layer);
}

}  // namespace
