// What the words typed for a caption may be, checked the way every road in the window checks them:
// the text rules first, then whether the installed letters can write each character.
#pragma once

#include <string>
#include <string_view>

namespace captionwindow {

struct DraftCheck {
    bool accepted = false;
    std::string caption;  // the words to keep, trimmed (empty: no caption), when accepted
    std::string reason;   // why not, a sentence for the user, when refused
};

// The typed text against compose::CheckCaptionText, then compose::CaptionLettersProblem for
// words that remain: no font, or the first character the font lacks, named.
DraftCheck CheckDraft(std::string_view typed);

// Shown while an output size below the captions' minimum is chosen: what copies, drags and
// exports then leave without. Empty for a size that carries captions.
std::string SmallSizeNote(int outputSize);

// Told when an emoticon has left through `road` ("复制", "拖出", "导出") at such a size.
std::string CaptionLeftOffText(int outputSize, const char* road);

}  // namespace captionwindow
