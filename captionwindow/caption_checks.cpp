/*
 * Checks the words typed for a caption and builds the Chinese notes shown when the output size is
 * below compose::kMinCaptionSize. Both notes end with the same sentence naming that minimum in
 * pixels.
 */
#include "captionwindow/caption_checks.h"

#include "compose/captions/caption_text.h"
#include "compose/captions/glyph_source.h"

namespace captionwindow {
namespace {

std::string SizeText(int size) { return std::to_string(size) + " px"; }

std::string MinimumText() { return "配文需 " + SizeText(compose::kMinCaptionSize) + " 以上的输出尺寸"; }

}  // namespace

DraftCheck CheckDraft(std::string_view typed) {
    DraftCheck check;
    const compose::CaptionTextCheck text = compose::CheckCaptionText(typed);
    if (!text.accepted) {
        check.reason = text.reason;
        return check;
    }
    // Accepted empty text means no caption, so the letter check is skipped and the empty caption
    // is accepted.
    if (!text.text.empty()) {
        check.reason = compose::CaptionLettersProblem(text.text);
        if (!check.reason.empty()) return check;
    }
    check.accepted = true;
    check.caption = text.text;
    return check;
}

std::string SmallSizeNote(int outputSize) {
    // A size at or above the minimum carries captions, so no note is given.
    if (outputSize >= compose::kMinCaptionSize) return std::string();
    return "输出尺寸为 " + SizeText(outputSize) + "：复制、拖出和导出的表情不带配文（" + MinimumText() + "）";
}

std::string CaptionLeftOffText(int outputSize, const char* road) {
    return "输出尺寸为 " + SizeText(outputSize) + "，表情已不带配文" + road + "（" + MinimumText() + "）";
}

}  // namespace captionwindow
