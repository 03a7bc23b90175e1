// A recipe names one emoticon: a part of each of the three lists, by list index, the motion it
// plays (0, "静止", for the still picture) and the words it says, if any.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace compose {

struct Recipe {
    Recipe() = default;
    // Written {7, 3, 12} or {7, 3, 12, 1} as before captions came.
    Recipe(int eyesIndex, int gestureIndex, int faceIndex, int motionIndex = 0, std::string captionText = std::string())
        : eyes(eyesIndex), gesture(gestureIndex), face(faceIndex), motion(motionIndex), caption(std::move(captionText)) {}

    // Each part is a part number (compose/parts/own_parts.h): the index in its list, or the number
    // of one of the user's own parts.
    int eyes = 0;     // 0–29
    int gesture = 0;  // 0–10; 0 is "不使用", no hands
    int face = 0;     // 0–22
    int motion = 0;   // 0–7, see compose/emoticon/motion.h; 0 is the still picture
    // The caption drawn at its bottom, in the system code page, as CheckCaptionText keeps it
    // (compose/captions/caption_text.h); empty for none.
    std::string caption;

    friend bool operator==(const Recipe& a, const Recipe& b) {
        return a.eyes == b.eyes && a.gesture == b.gesture && a.face == b.face && a.motion == b.motion &&
               a.caption == b.caption;
    }
    friend bool operator!=(const Recipe& a, const Recipe& b) { return !(a == b); }
};

// Every still recipe there is: 30 × 11 × 23 (each of them may play any of the motions).
constexpr int kRecipeCount = 30 * 11 * 23;

// Every field in its range and a caption CheckCaptionText keeps as it is.
bool IsValidRecipe(const Recipe& recipe);

// The recipe's code, "E07-G03-F12", with "-M01" … added for a motion: two digits each, capital
// letters; an own part is its letter, "U" and six hexadecimal digits ("E07-G03-FU3FA2C1"); a captioned recipe's code is followed by one space and the caption,
// "E07-G03-F12-M01 好的". Empty for an invalid recipe.
std::string RecipeCode(const Recipe& recipe);

// The recipe's code as the name of a file, without extension: the code, where characters that
// cannot stand in a file name (\ / : * ? " < > |) are replaced by "_". Empty for an invalid recipe.
std::string RecipeFileStem(const Recipe& recipe);

// The still recipe at a place 0 … kRecipeCount − 1 in the order of their codes (eyes slowest, face
// fastest); any other place gives a recipe that is not valid.
Recipe RecipeAt(int ordinal);

// A parsed recipe, or why the text is not one (a GBK sentence naming the field and its range).
struct RecipeParse {
    std::optional<Recipe> recipe;
    std::string reason;
};

// "E07-G03-F12" or "E07-G03-F12-M01", letters in either case, any part field may be an own part's
// ("EU3FA2C1": whether this machine has it is RecipeMissingPart's question), optionally followed by a space and
// a caption ("E07-G03-F12-M01 好的"; spaces round the caption are dropped, a caption the rules of
// CheckCaptionText refuse is refused with its reason). Nothing else (one or three digits, other
// separators, a space before the code) is accepted.
RecipeParse ParseRecipeCode(std::string_view text);

// The code of the first own part the recipe names that this machine lacks ("FU3FA2C1"), or empty.
std::string RecipeMissingPart(const Recipe& recipe);

// The sentence that refuses a recipe naming a part this machine lacks:
// "本机没有自制部件 FU3FA2C1"; empty when it lacks none.
std::string MissingPartReason(const Recipe& recipe);

// Three decimal numbers, as the command line takes them: "7" "3" "12". The recipe is still.
RecipeParse ParseRecipeNumbers(std::string_view eyes, std::string_view gesture, std::string_view face);

}  // namespace compose
