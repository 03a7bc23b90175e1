/*
 * Checks captions before anything is written. FontCheck asks CaptionLettersProblem with no
 * characters to learn whether any font exists; CheckCaptionLetters then checks one caption
 * character by character, and CheckCaptionFont runs only the font check for albums with words.
 */
#include "cli/caption_letters.h"

#include <algorithm>

#include "cli/exit_codes.h"
#include "compose/captions/glyph_source.h"

namespace cli {
namespace {

// Without characters, CaptionLettersProblem tells only whether there is a font at all.
CaptionLettersCheck FontCheck() {
    const std::string noFont = compose::CaptionLettersProblem(std::string_view());
    if (noFont.empty()) return CaptionLettersCheck();
    return CaptionLettersCheck{kExitNotWritten, "无法写出配文：" + noFont + "，什么也没有写"};
}

}  // namespace

CaptionLettersCheck CheckCaptionLetters(std::string_view caption) {
    // Commands without words need no font, so they still run on machines that lack one.
    if (caption.empty()) return CaptionLettersCheck();
    CaptionLettersCheck check = FontCheck();
    if (check.exitCode != kExitDone) return check;
    const std::string lacking = compose::CaptionLettersProblem(caption);
    // A font is present but lacks a character: the problem text is passed on with
    // kExitBadCommandLine.
    if (!lacking.empty()) check = CaptionLettersCheck{kExitBadCommandLine, lacking};
    return check;
}

CaptionLettersCheck CheckCaptionFont(const compose::Album& album) {
    const bool words = std::any_of(album.entries.begin(), album.entries.end(),
                                   [](const compose::Recipe& entry) { return !entry.caption.empty(); });
    // An album with no words anywhere returns the default check, with exit code 0.
    return words ? FontCheck() : CaptionLettersCheck();
}

}  // namespace cli
