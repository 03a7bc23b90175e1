// Recipe codes as pasted or typed, with motions, captions and own parts: a code names a valid
// recipe or is refused with a reason, and the code we write for a recipe reads back as the same
// recipe (and is written the same again).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compose/emoticon/recipe.h"
#include "core/text.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const compose::RecipeParse parse = compose::ParseRecipeCode(text);
    if (!parse.recipe) {
        FUZZ_CHECK(!parse.reason.empty(), "a refusal says why");
        return 0;
    }
    FUZZ_CHECK(compose::IsValidRecipe(*parse.recipe), "no invalid recipe is accepted");
    const std::string code = compose::RecipeCode(*parse.recipe);
    FUZZ_CHECK(!code.empty(), "a valid recipe has a code");
    const compose::RecipeParse back = compose::ParseRecipeCode(code);
    FUZZ_CHECK(back.recipe && *back.recipe == *parse.recipe, "the code we write reads back as the same recipe");
    FUZZ_CHECK(compose::RecipeCode(*back.recipe) == code, "a code is written one way");
    // Stepped by character: a GBK trail byte may have the value of '\' and is no separator.
    const std::string stem = compose::RecipeFileStem(*parse.recipe);
    for (const char* at = stem.c_str(); *at != '\0'; at = vorlin::NextCharacter(at)) {
        const bool single = vorlin::NextCharacter(at) == at + 1;
        FUZZ_CHECK(!single || std::string_view("\\/:*?\"<>|").find(*at) == std::string_view::npos,
                   "a file stem holds no character a file name cannot");
    }
    return 0;
}
