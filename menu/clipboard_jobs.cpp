#include "menu/clipboard_jobs.h"

#include <memory>
#include <thread>
#include <utility>

#include "compose/composition.h"
#include "menu/notices.h"
#include "menu/recipe_paste.h"
#include "transfer/clipboard_picture.h"

namespace menu {
namespace {

struct AttemptOutcome {
    ClipboardJob job;
    bool done = false;      // false: another program held the clipboard
    std::string codeText;   // ReadCode: the clipboard's text
};

// On the worker thread: one attempt, without waiting.
void Attempt(HWND owner, AttemptOutcome& outcome) {
    const ClipboardJob& job = outcome.job;
    switch (job.work) {
    case ClipboardWork::None: outcome.done = true; return;
    case ClipboardWork::PutPicture:
        outcome.done = transfer::PutPictureOnClipboard(owner, compose::ComposeRecipe(job.recipe, job.size));
        return;
    case ClipboardWork::PutText: outcome.done = transfer::PutTextOnClipboard(owner, job.text); return;
    case ClipboardWork::ReadCode: {
        const std::optional<std::string> text = transfer::ClipboardText(owner);
        outcome.done = text.has_value();
        outcome.codeText = text.value_or(std::string());
        return;
    }
    }
}

void Launch(HWND mainWindow, ClipboardQueue& queue) {
    auto outcome = std::make_unique<AttemptOutcome>();
    outcome->job = std::move(queue.waiting);
    queue.waiting = ClipboardJob();
    queue.attemptRunning = true;
    std::thread([mainWindow, outcome = outcome.release()] {
        Attempt(mainWindow, *outcome);
        // The outcome travels with the message; when the window is gone it is freed here.
        if (!PostMessageA(mainWindow, kClipboardAttemptEnded, 0, reinterpret_cast<LPARAM>(outcome))) delete outcome;
    }).detach();
}

}  // namespace

void StartClipboardJob(forms::Form& form, ClipboardJob job) {
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    KillTimer(form.Window(), kClipboardRetryTimer);
    job.giveUpAt = GetTickCount64() + kClipboardPatienceMs;
    state->clipboard.waiting = std::move(job);
    // A running attempt hands over to the waiting job when it ends.
    if (!state->clipboard.attemptRunning) Launch(form.Window(), state->clipboard);
}

void RetryClipboardJob(forms::Form& form) {
    KillTimer(form.Window(), kClipboardRetryTimer);
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr || state->clipboard.attemptRunning) return;
    if (state->clipboard.waiting.work != ClipboardWork::None) Launch(form.Window(), state->clipboard);
}

void OnClipboardAttemptEnded(forms::Form& form, LPARAM outcomeParameter) {
    std::unique_ptr<AttemptOutcome> outcome(reinterpret_cast<AttemptOutcome*>(outcomeParameter));
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr || outcome == nullptr) return;
    ClipboardQueue& queue = state->clipboard;
    queue.attemptRunning = false;
    if (queue.waiting.work != ClipboardWork::None) {
        // A newer command came meanwhile: it goes next, this one is over.
        Launch(form.Window(), queue);
        return;
    }
    if (outcome->done) {
        if (outcome->job.work == ClipboardWork::ReadCode) PasteRecipeText(form, outcome->codeText);
        return;
    }
    if (GetTickCount64() < outcome->job.giveUpAt) {
        queue.waiting = std::move(outcome->job);
        SetTimer(form.Window(), kClipboardRetryTimer, kClipboardRetryPeriodMs, nullptr);
        return;
    }
    TellUser(kClipboardBusy, false);
}

}  // namespace menu
