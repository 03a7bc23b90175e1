#include "compose/emoticon/recipe.h"

#include <cstdio>

#include "compose/captions/caption_text.h"
#include "compose/emoticon/motion.h"
#include "compose/parts/own_parts.h"

namespace compose {
namespace {

constexpr int kEyesCount = 30;
constexpr int kGestureCount = 11;
constexpr int kFaceCount = 23;

constexpr const char* kCodeForm = "配方码应形如 E07-G03-F12 或 E07-G03-F12-M01";
constexpr const char* kOwnPartForm = "自制部件的编号应为 U 加 6 位十六进制数字，如 EU3FA2C1";

// One field of a recipe: the letter of its code, its range and what the user is told about it.
struct Field {
    char letter;
    int count;
    const char* rangeReason;
    bool takesOwnParts;  // the field may name an own part instead: "FU3FA2C1"
};

constexpr Field kEyesField = {'E', kEyesCount, "眼睛编号应为 00–29", true};
constexpr Field kGestureField = {'G', kGestureCount, "手势编号应为 00–10", true};
constexpr Field kFaceField = {'F', kFaceCount, "脸型编号应为 00–22", true};
constexpr Field kMotionField = {'M', kMotionCount, "动作编号应为 00–07", false};

// A part field's value: a built-in index in its range or the number of an own part.
bool IsPartInRange(int number, int count) {
    return (number >= 0 && number < count) || IsOwnPartNumber(number);
}

// A part field of a code: "E07", or "EU3FA2C1" for an own part.
std::string PartField(char letter, int number) {
    char field[16];
    if (IsOwnPartNumber(number)) {
        std::snprintf(field, sizeof field, "%cU%06X", letter, static_cast<unsigned>(OwnPartFingerprint(number)));
    } else {
        std::snprintf(field, sizeof field, "%c%02d", letter, number);
    }
    return field;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A field's number written as exactly two digits, or -1.
int TwoDigitNumber(std::string_view digits) {
    if (digits.size() != 2 || !IsDigit(digits[0]) || !IsDigit(digits[1])) return -1;
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// A decimal number of a few digits (leading zeros allowed), or -1: no sign, no space, no junk.
int DecimalNumber(std::string_view text) {
    if (text.empty() || text.size() > 9) return -1;
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c)) return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

RecipeParse Rejected(const char* reason) {
    return RecipeParse{std::nullopt, reason};
}

// Checks the numbers field by field, so the reason names the first field that is wrong.
RecipeParse Checked(int eyes, int gesture, int face, int motion = 0) {
    const struct {
        const Field& field;
        int value;
    } fields[] = {{kEyesField, eyes}, {kGestureField, gesture}, {kFaceField, face}, {kMotionField, motion}};
    for (const auto& f : fields) {
        const bool ownPart = f.field.takesOwnParts && IsOwnPartNumber(f.value);
        if (!ownPart && (f.value < 0 || f.value >= f.field.count)) return Rejected(f.field.rangeReason);
    }
    return RecipeParse{Recipe{eyes, gesture, face, motion}, std::string()};
}

}  // namespace

bool IsValidRecipe(const Recipe& recipe) {
    const bool fieldsInRange = IsPartInRange(recipe.eyes, kEyesCount) && IsPartInRange(recipe.gesture, kGestureCount) &&
                               IsPartInRange(recipe.face, kFaceCount) && recipe.motion >= 0 &&
                               recipe.motion < kMotionCount;
    if (!fieldsInRange) return false;
    if (recipe.caption.empty()) return true;
    const CaptionTextCheck check = CheckCaptionText(recipe.caption);
    return check.accepted && check.text == recipe.caption;
}

std::string RecipeCode(const Recipe& recipe) {
    if (!IsValidRecipe(recipe)) return std::string();
    std::string code = PartField('E', recipe.eyes) + "-" + PartField('G', recipe.gesture) + "-" + PartField('F', recipe.face);
    if (recipe.motion != 0) code += "-" + PartField('M', recipe.motion);
    if (recipe.caption.empty()) return code;
    return code + " " + recipe.caption;
}

std::string RecipeFileStem(const Recipe& recipe) {
    std::string stem = RecipeCode(recipe);
    // Stepped by character: the second byte of a GBK character may have the value of '\' or '|'.
    std::string safe;
    for (std::string_view character : CaptionCharacters(stem)) {
        const bool forbidden = character.size() == 1 && std::string_view("\\/:*?\"<>|").find(character[0]) != std::string_view::npos;
        safe += forbidden ? std::string_view("_") : character;
    }
    return safe;
}

Recipe RecipeAt(int ordinal) {
    if (ordinal < 0 || ordinal >= kRecipeCount) return Recipe{-1, -1, -1, 0};
    return Recipe{ordinal / (kGestureCount * kFaceCount), (ordinal / kFaceCount) % kGestureCount, ordinal % kFaceCount};
}

RecipeParse ParseRecipeCode(std::string_view text) {
    const std::size_t space = text.find(' ');
    if (space != std::string_view::npos) {
        RecipeParse parse = ParseRecipeCode(text.substr(0, space));
        if (!parse.recipe) return parse;
        const CaptionTextCheck caption = CheckCaptionText(text.substr(space + 1));
        if (!caption.accepted) return RecipeParse{std::nullopt, caption.reason};
        parse.recipe->caption = caption.text;
        return parse;
    }
    // The fields are cut at the hyphens; each must start with its own letter. The fourth, the
    // motion, may be left out.
    const Field* fields[] = {&kEyesField, &kGestureField, &kFaceField, &kMotionField};
    std::string_view parts[4];
    int partCount = 0;
    std::size_t start = 0;
    while (true) {
        if (partCount == 4) return Rejected(kCodeForm);
        const std::size_t hyphen = text.find('-', start);
        parts[partCount++] = text.substr(start, hyphen == std::string_view::npos ? std::string_view::npos : hyphen - start);
        if (hyphen == std::string_view::npos) break;
        start = hyphen + 1;
    }
    if (partCount < 3) return Rejected(kCodeForm);
    // The letters first: a code whose fields are out of place ("E-1-G03-F12") is not of the
    // form at all, whatever its numbers.
    for (int index = 0; index < partCount; ++index) {
        if (parts[index].empty() || Upper(parts[index][0]) != fields[index]->letter) return Rejected(kCodeForm);
    }
    int numbers[4] = {};
    for (int index = 0; index < partCount; ++index) {
        const std::string_view field = parts[index];
        if (fields[index]->takesOwnParts && field.size() > 1 && Upper(field[1]) == 'U') {
            const std::optional<OwnPartId> own = ParseOwnPartCode(field);
            if (!own) return Rejected(kOwnPartForm);
            numbers[index] = OwnPartNumber(own->fingerprint);
            continue;
        }
        numbers[index] = TwoDigitNumber(field.substr(1));
        if (numbers[index] < 0 || numbers[index] >= fields[index]->count) return Rejected(fields[index]->rangeReason);
    }
    return Checked(numbers[0], numbers[1], numbers[2], numbers[3]);
}

std::string RecipeMissingPart(const Recipe& recipe) {
    const struct {
        Layer layer;
        int number;
    } fields[] = {{Layer::Eyes, recipe.eyes}, {Layer::Gesture, recipe.gesture}, {Layer::Face, recipe.face}};
    for (const auto& field : fields) {
        std::string missing = MissingOwnPart(field.layer, field.number);
        if (!missing.empty()) return missing;
    }
    return std::string();
}

std::string MissingPartReason(const Recipe& recipe) {
    const std::string missing = RecipeMissingPart(recipe);
    return missing.empty() ? missing : "本机没有自制部件 " + missing;
}

RecipeParse ParseRecipeNumbers(std::string_view eyes, std::string_view gesture, std::string_view face) {
    return Checked(DecimalNumber(eyes), DecimalNumber(gesture), DecimalNumber(face));
}

}  // namespace compose
