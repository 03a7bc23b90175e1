// Recipes: their codes, their order, and what parsing says about text that is not one.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "compose/emoticon/motion.h"
#include "compose/emoticon/recipe.h"

namespace {

using compose::ParseRecipeCode;
using compose::ParseRecipeNumbers;
using compose::Recipe;

// These reasons are compared exactly, so any change to their wording must be made in the parser
// too.
constexpr const char* kForm = "配方码应形如 E07-G03-F12 或 E07-G03-F12-M01";
constexpr const char* kEyesRange = "眼睛编号应为 00–29";
constexpr const char* kGestureRange = "手势编号应为 00–10";
constexpr const char* kFaceRange = "脸型编号应为 00–22";
constexpr const char* kMotionRange = "动作编号应为 00–07";

TEST(RecipeTest, CodesAreTwoDigitsPerFieldInCapitals) {
    EXPECT_EQ(compose::RecipeCode({7, 3, 12}), "E07-G03-F12");
    EXPECT_EQ(compose::RecipeCode({0, 0, 0}), "E00-G00-F00");
    EXPECT_EQ(compose::RecipeCode({29, 10, 22}), "E29-G10-F22");
    // Eyes number 30 is beyond the 00–29 range, so no code is written.
    EXPECT_EQ(compose::RecipeCode({30, 0, 0}), "");
    EXPECT_EQ(compose::RecipeCode({7, 3, 12, 1}), "E07-G03-F12-M01");
    EXPECT_EQ(compose::RecipeCode({7, 3, 12, 7}), "E07-G03-F12-M07");
    // Motion numbers outside 0 to 7 also give no code, whether they are too high (8) or negative
    // (-1).
    EXPECT_EQ(compose::RecipeCode({7, 3, 12, 8}), "");
    EXPECT_EQ(compose::RecipeCode({7, 3, 12, -1}), "");
}

TEST(RecipeTest, MotionsByNameAndNumber) {
    const char* names[] = {"静止", "眨眼", "点头", "摇头", "跳跳", "发抖", "心跳", "挥手"};
    // Each motion is accepted by its name, by its bare number, or by its number with one leading
    // zero.
    for (int motion = 0; motion < compose::kMotionCount; ++motion) {
        EXPECT_STREQ(compose::MotionName(motion), names[motion]);
        EXPECT_EQ(compose::ParseMotion(names[motion]), motion);
        EXPECT_EQ(compose::ParseMotion(std::to_string(motion)), motion);
        EXPECT_EQ(compose::ParseMotion("0" + std::to_string(motion)), motion);
    }
    EXPECT_STREQ(compose::MotionName(8), "");
    // The rejected texts are empty input, motions out of range, three digits, a partial name, a
    // name with trailing space, an M prefix, and stray letters.
    for (const char* text : {"", "8", "08", "-1", "001", "眨", "眨眼 ", "M01", "x"}) {
        EXPECT_FALSE(compose::ParseMotion(text).has_value()) << text;
    }
}

// Face changes fastest, then gesture, then eyes. With 23 faces, 11 gestures and 30 eyes there are
// 7590 recipes; ordinal 23 is {0, 1, 0}, and ordinal 253 (11 × 23) is {1, 0, 0}.
TEST(RecipeTest, OrdinalsRunThroughEveryRecipeInCodeOrder) {
    EXPECT_EQ(compose::kRecipeCount, 7590);
    EXPECT_EQ(compose::RecipeAt(0), (Recipe{0, 0, 0}));
    EXPECT_EQ(compose::RecipeAt(1), (Recipe{0, 0, 1}));
    EXPECT_EQ(compose::RecipeAt(23), (Recipe{0, 1, 0}));
    EXPECT_EQ(compose::RecipeAt(253), (Recipe{1, 0, 0}));
    EXPECT_EQ(compose::RecipeAt(compose::kRecipeCount - 1), (Recipe{29, 10, 22}));
    std::set<std::string> codes;
    std::string previous;
    // Because every field has fixed width, comparing the codes as strings follows ordinal order.
    // Each code must rise above the previous one, read back to the same recipe and, as the set
    // size confirms, be distinct.
    for (int ordinal = 0; ordinal < compose::kRecipeCount; ++ordinal) {
        const Recipe recipe = compose::RecipeAt(ordinal);
        ASSERT_TRUE(compose::IsValidRecipe(recipe)) << ordinal;
        const std::string code = compose::RecipeCode(recipe);
        ASSERT_LT(previous, code) << ordinal;
        const compose::RecipeParse back = ParseRecipeCode(code);
        ASSERT_TRUE(back.recipe) << code;
        ASSERT_EQ(*back.recipe, recipe) << code;
        codes.insert(code);
        previous = code;
    }
    EXPECT_EQ(codes.size(), 7590u);
    // Ordinals just outside 0 to kRecipeCount − 1 must give invalid recipes rather than wrap
    // around.
    EXPECT_FALSE(compose::IsValidRecipe(compose::RecipeAt(-1)));
    EXPECT_FALSE(compose::IsValidRecipe(compose::RecipeAt(compose::kRecipeCount)));
}

// Parsing accepts any letter case and trailing space but not leading space. Each field needs
// exactly two digits, and the first wrong field is named. A field with no digits (F or M) gives
// that field's range reason, while a stray trailing dash or sign breaks the form.
TEST(RecipeTest, CodeParsing) {
    const struct {
        const char* text;
        bool valid;
        Recipe recipe;
        const char* reason;
    } cases[] = {
        {"E07-G03-F12", true, {7, 3, 12}, ""},
        {"e07-g03-f12", true, {7, 3, 12}, ""},
        {"E29-g10-F22", true, {29, 10, 22}, ""},
        {"E00-G00-F00", true, {0, 0, 0}, ""},
        {"", false, {}, kForm},
        {"E07G03F12", false, {}, kForm},
        {"E07-G03", false, {}, kForm},
        {"E07-G03-F12-F01", false, {}, kForm},
        {"G03-E07-F12", false, {}, kForm},
        {"E07_G03_F12", false, {}, kForm},
        {" E07-G03-F12", false, {}, kForm},
        {"表情", false, {}, kForm},
        {"E7-G03-F12", false, {}, kEyesRange},
        {"E007-G03-F12", false, {}, kEyesRange},
        {"E30-G03-F12", false, {}, kEyesRange},
        {"E-1-G03-F12", false, {}, kForm},
        {"E0x-G03-F12", false, {}, kEyesRange},
        {"E07-G11-F12", false, {}, kGestureRange},
        {"E07-G3-F12", false, {}, kGestureRange},
        {"E07-G03-F23", false, {}, kFaceRange},
        {"E07-G03-F123", false, {}, kFaceRange},
        {"E07-G03-F12 ", true, {7, 3, 12}, ""},  // a code followed by no words has no caption
        {"E07-G03-F", false, {}, kFaceRange},
        {"E99-G99-F99", false, {}, kEyesRange},  // the first wrong field is named
        {"E07-G03-F12-M01", true, {7, 3, 12, 1}, ""},
        {"e07-g03-f12-m07", true, {7, 3, 12, 7}, ""},
        {"E07-G03-F12-M00", true, {7, 3, 12, 0}, ""},
        {"E07-G03-F12-M8", false, {}, kMotionRange},
        {"E07-G03-F12-M08", false, {}, kMotionRange},
        {"E07-G03-F12-M001", false, {}, kMotionRange},
        {"E07-G03-F12-M", false, {}, kMotionRange},
        {"E07-G03-F12-", false, {}, kForm},
        {"E07-G03-F12-M01-M01", false, {}, kForm},
        {"E07-G03-F99-M99", false, {}, kFaceRange},
    };
    // Validity is checked for every case and the reason is always compared, empty on success. The
    // recipe is compared only when parsing succeeds.
    for (const auto& c : cases) {
        const compose::RecipeParse parse = ParseRecipeCode(c.text);
        EXPECT_EQ(parse.recipe.has_value(), c.valid) << c.text;
        if (c.valid && parse.recipe) {
            EXPECT_EQ(*parse.recipe, c.recipe) << c.text;
        }
        EXPECT_EQ(parse.reason, c.reason) << c.text;
    }
}

// Each field is decimal text, and leading zeros are allowed, so 012 reads as 12. Signs, spaces,
// empty text, letters and overflowing digits are all refused with that field's range reason.
TEST(RecipeTest, NumberParsing) {
    const struct {
        const char* eyes;
        const char* gesture;
        const char* face;
        bool valid;
        Recipe recipe;
        const char* reason;
    } cases[] = {
        {"7", "3", "12", true, {7, 3, 12}, ""},
        {"0", "0", "0", true, {0, 0, 0}, ""},
        {"29", "10", "22", true, {29, 10, 22}, ""},
        {"07", "03", "012", true, {7, 3, 12}, ""},
        {"30", "0", "0", false, {}, kEyesRange},
        {"-1", "0", "0", false, {}, kEyesRange},
        {"", "0", "0", false, {}, kEyesRange},
        {"x", "0", "0", false, {}, kEyesRange},
        {"7", "11", "0", false, {}, kGestureRange},
        {"7", "+3", "0", false, {}, kGestureRange},
        {"7", "3", "23", false, {}, kFaceRange},
        {"7", "3", "1 2", false, {}, kFaceRange},
        {"7", "3", "99999999999999", false, {}, kFaceRange},
    };
    for (const auto& c : cases) {
        const compose::RecipeParse parse = ParseRecipeNumbers(c.eyes, c.gesture, c.face);
        const std::string label = std::string(c.eyes) + "/" + c.gesture + "/" + c.face;
        EXPECT_EQ(parse.recipe.has_value(), c.valid) << label;
        if (c.valid && parse.recipe) {
            EXPECT_EQ(*parse.recipe, c.recipe) << label;
        }
        EXPECT_EQ(parse.reason, c.reason) << label;
    }
}

}  // namespace
