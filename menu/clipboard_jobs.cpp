#include "menu/clipboard_jobs.h"

#include <utility>

#include "compose/composition.h"
#include "menu/notices.h"
#include "menu/recipe_paste.h"
#include "transfer/clipboard_picture.h"

namespace menu {
namespace {

// One attempt, without waiting; true when the job is done, false while the clipboard is held.
bool Attempt(forms::Form& form, const ClipboardJob& job) {
    HWND owner = form.Window();
    switch (job.work) {
    case ClipboardWork::None: return true;
    case ClipboardWork::PutPicture:
        return transfer::PutPictureOnClipboard(owner, compose::ComposeRecipe(job.recipe, job.size));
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

// Tries the job; when the clipboard is held and there is time left, it waits for the timer.
void TryOrWait(forms::Form& form, ClipboardJob job) {
    if (Attempt(form, job)) return;
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    if (GetTickCount64() < job.giveUpAt) {
        state->clipboard = std::move(job);
        SetTimer(form.Window(), kClipboardRetryTimer, kClipboardRetryPeriodMs, nullptr);
        return;
    }
    TellUser(kClipboardBusy, false);
}

}  // namespace

void StartClipboardJob(forms::Form& form, ClipboardJob job) {
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    KillTimer(form.Window(), kClipboardRetryTimer);
    state->clipboard = ClipboardJob();
    job.giveUpAt = GetTickCount64() + kClipboardPatienceMs;
    TryOrWait(form, std::move(job));
}

void RetryClipboardJob(forms::Form& form) {
    // Stopped and taken out first: pasting runs a preview and a notice runs a modal loop, and
    // neither may meet this job again half done.
    KillTimer(form.Window(), kClipboardRetryTimer);
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr || state->clipboard.work == ClipboardWork::None) return;
    ClipboardJob job = std::move(state->clipboard);
    state->clipboard = ClipboardJob();
    TryOrWait(form, std::move(job));
}

}  // namespace menu
