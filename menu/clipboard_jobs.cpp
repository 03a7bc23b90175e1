#include "menu/clipboard_jobs.h"

#include <utility>

#include "menu/notices.h"
#include "menu/recipe_paste.h"
#include "transfer/clipboard_picture.h"

namespace menu {
namespace {

// One attempt; true when the job is done (whatever its outcome), false while the clipboard is held.
bool Attempt(forms::Form& form, const ClipboardJob& job) {
    HWND owner = form.Window();
    switch (job.work) {
    case ClipboardWork::None: return true;
    case ClipboardWork::PutPicture: return transfer::PutPictureOnClipboard(owner, job.picture);
    case ClipboardWork::PutText: return transfer::PutTextOnClipboard(owner, job.text);
    case ClipboardWork::ReadCode: {
        const std::optional<std::string> text = transfer::ClipboardText(owner);
        if (!text) return false;
        PasteRecipeText(form, *text);
        return true;
    }
    }
    return true;
}

void Finish(forms::Form& form, EmoticonState& state) {
    KillTimer(form.Window(), kClipboardRetryTimer);
    state.clipboard = ClipboardJob();
}

}  // namespace

void StartClipboardJob(forms::Form& form, ClipboardJob job) {
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    Finish(form, *state);
    if (Attempt(form, job)) return;
    job.giveUpAt = GetTickCount64() + kClipboardPatienceMs;
    state->clipboard = std::move(job);
    SetTimer(form.Window(), kClipboardRetryTimer, kClipboardRetryPeriodMs, nullptr);
}

void RetryClipboardJob(forms::Form& form) {
    // Stopped and taken out first: pasting runs a preview and a notice runs a modal loop, and
    // neither may meet this job again half done.
    KillTimer(form.Window(), kClipboardRetryTimer);
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr || state->clipboard.work == ClipboardWork::None) return;
    ClipboardJob job = std::move(state->clipboard);
    state->clipboard = ClipboardJob();
    if (Attempt(form, job)) return;
    if (GetTickCount64() < job.giveUpAt) {
        state->clipboard = std::move(job);
        SetTimer(form.Window(), kClipboardRetryTimer, kClipboardRetryPeriodMs, nullptr);
        return;
    }
    TellUser(kClipboardBusy, false);
}

}  // namespace menu
