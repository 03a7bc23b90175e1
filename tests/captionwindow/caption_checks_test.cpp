// The checks every road applies to typed words, the notes about sizes too small for them and the
// ready phrases the caption window offers.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "captionwindow/caption_checks.h"
#include "captionwindow/ready_phrases.h"
#include "compose/captions/caption_text.h"
#include "compose/captions/glyph_source.h"
#include "tests/captionwindow/test_letters.h"

namespace {

using captionwindow::CheckDraft;
using captionwindow::DraftCheck;

// One typed input and the expected check result; the caption is empty when the input is refused
// and the reason is empty when it is accepted.
struct DraftCase {
    const char* typed;
    bool accepted;
    const char* caption;
    std::string reason;
};

// Runs CheckDraft on each case and compares all three fields, tracing the typed text so that a
// failure names its input.
void ExpectDrafts(const DraftCase* cases, std::size_t count) {
    for (std::size_t at = 0; at < count; ++at) {
        const DraftCase& c = cases[at];
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        const DraftCheck check = CheckDraft(c.typed);
        EXPECT_EQ(check.accepted, c.accepted);
        EXPECT_EQ(check.caption, c.caption);
        EXPECT_EQ(check.reason, c.reason);
    }
}

// The too-long and control-character reasons are taken from CheckCaptionText itself, so the
// expectations follow its wording; only the too-long sentence is pinned exactly. The glyph source
// is global, so the cases with no letters must run before the test letters are installed.
TEST(CaptionChecks, TextRulesFirstThenTheLettersOfTheFontOrItsAbsence) {
    const std::string tooLong = compose::CheckCaptionText("一二三四五六七八九十一二三四五六七").reason;
    const std::string control = compose::CheckCaptionText("好\x01的").reason;
    ASSERT_EQ(tooLong, "配文最多 16 个字");
    ASSERT_FALSE(control.empty());

    // No letters at all: words are refused with the sentence that says so; no words need none.
    compose::InstallGlyphSource(nullptr);
    const DraftCase withoutLetters[] = {
        {"", true, "", ""},
        {"   ", true, "", ""},
        {"好的", false, "", compose::kNoCaptionFont},
        {"一二三四五六七八九十一二三四五六七", false, "", tooLong},  // too long is told first
    };
    ExpectDrafts(withoutLetters, std::size(withoutLetters));

    captionwindow_tests::UseTestLetters();
    // Ordinary and full-width spaces around the words are trimmed, exactly 16 characters pass
    // while 17 do not, and a character the letters lack is refused with a reason that names it.
    const DraftCase withLetters[] = {
        {"好的", true, "好的", ""},
        {"  好的  ", true, "好的", ""},
        {"　好的　", true, "好的", ""},
        {"OK 好的!", true, "OK 好的!", ""},
        {"一二三四五六七八九十一二三四五六", true, "一二三四五六七八九十一二三四五六", ""},
        {"一二三四五六七八九十一二三四五六七", false, "", tooLong},
        {"好\x01的", false, "", control},
        {"喵喵叫", false, "", "字体里没有“喵”这个字，写不出这条配文"},
        {"", true, "", ""},
    };
    ExpectDrafts(withLetters, std::size(withLetters));
}

// Sizes below 96 px get a note with the size filled in, while 96 and above get an empty one; the
// left-off text also fills in the action that was taken.
TEST(CaptionChecks, SizesBelowTheCaptionsMinimumAreNotedAndTold) {
    EXPECT_EQ(captionwindow::SmallSizeNote(24), "输出尺寸为 24 px：复制、拖出和导出的表情不带配文（配文需 96 px 以上的输出尺寸）");
    EXPECT_EQ(captionwindow::SmallSizeNote(48), "输出尺寸为 48 px：复制、拖出和导出的表情不带配文（配文需 96 px 以上的输出尺寸）");
    for (int size : {96, 120, 240, 512}) EXPECT_EQ(captionwindow::SmallSizeNote(size), "") << size;
    EXPECT_EQ(captionwindow::CaptionLeftOffText(24, "复制"), "输出尺寸为 24 px，表情已不带配文复制（配文需 96 px 以上的输出尺寸）");
    EXPECT_EQ(captionwindow::CaptionLeftOffText(48, "导出"), "输出尺寸为 48 px，表情已不带配文导出（配文需 96 px 以上的输出尺寸）");
}

// The set drops duplicates, so its size equaling the count proves each phrase appears once; every
// phrase must then pass CheckDraft unchanged, which needs letters installed first.
TEST(ReadyPhrases, TheMostSentWordsEachACaptionOnceOver) {
    captionwindow_tests::UseTestLetters();
    const char* const wanted[] = {"好的", "收到", "谢谢", "晚安", "早安", "哈哈哈", "加油", "辛苦了", "在吗", "来了", "可以",
                                  "不要", "救命", "好耶", "冲",   "抱抱", "生气",   "委屈", "爱你",   "无语", "我太难了"};
    const std::set<std::string> phrases(std::begin(captionwindow::kReadyPhrases), std::end(captionwindow::kReadyPhrases));
    EXPECT_EQ(phrases.size(), captionwindow::kReadyPhraseCount) << "each once";
    for (const char* phrase : wanted) EXPECT_EQ(phrases.count(phrase), 1u) << phrase;
    EXPECT_GE(captionwindow::kReadyPhraseCount, 18u);
    EXPECT_LE(captionwindow::kReadyPhraseCount, 24u);
    for (const char* phrase : captionwindow::kReadyPhrases) {
        const DraftCheck check = CheckDraft(phrase);
        EXPECT_TRUE(check.accepted) << phrase << ": " << check.reason;
        EXPECT_EQ(check.caption, phrase);
    }
}

}  // namespace
