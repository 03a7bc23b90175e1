#include "mainwindow/clipboard_jobs.h"

#include <memory>
#include <utility>

#include "compose/emoticon/emoticon_file.h"
#include "mainwindow/caption_commands.h"
#include "mainwindow/emoticon_look.h"
#include "mainwindow/notices.h"
#include "mainwindow/recipe_paste.h"
#include "transfer/clipboard_picture.h"
#include "transfer/copied_files.h"

namespace mainwindow {
namespace {

// One attempt, without waiting; true when the job is done, false while the clipboard is held.
bool Attempt(forms::Form& form, const ClipboardJob& job) {
    HWND owner = form.Window();
    switch (job.work) {
    case ClipboardWork::None: return true;
    case ClipboardWork::PutPicture: return job.forms != nullptr && transfer::PutFormsOnClipboard(owner, *job.forms);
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
    if (Attempt(form, job)) {
        TellCaptionLeftOff(form, job.captionLeftOff, job.look.size, "复制");
        return;
    }
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    if (GetTickCount64() < job.giveUpAt) {
        state->clipboard = std::move(job);
        SetTimer(form.Window(), kClipboardRetryTimer, kClipboardRetryPeriodMs, nullptr);
        return;
    }
    TellUser(kClipboardBusy, false);
}

// What a forms maker reports: the emoticon it made the forms of, and the forms or why there are none.
struct MadeForms {
    compose::Recipe recipe;
    compose::Look look;
    transfer::ClipboardPictureForms forms;
    std::string failure;  // a notice for the user when the moving emoticon's file was not written
};

// The still picture's forms; for a moving emoticon its GIF too, written to a file that a paste
// after the program's end still finds.
void MakeForms(MadeForms& made) {
    const compose::Look& look = made.look;
    if (made.recipe.motion == 0) {
        made.forms = transfer::ClipboardPictureForms::Of(FirstFrame(made.recipe, look));
        return;
    }
    compose::EmoticonFile gif = compose::EncodeEmoticonWithFirstFrame(made.recipe, look, compose::ImageFormat::Gif);
    const compose::Picture still = std::move(gif.firstFrame);
    transfer::AnimatedFile animation;
    animation.gif = std::move(gif.bytes);
    const transfer::CopiedFile file = transfer::WriteCopiedFile(compose::RecipeFileStem(made.recipe), animation.gif, ".gif");
    if (!file.reason.empty()) {
        made.failure = std::string(kNotCopiedPrefix) + file.path + "，" + file.reason;
        return;
    }
    animation.path = file.path;
    made.forms = transfer::ClipboardPictureForms::Of(still, &animation);
}

// Composing, encoding and filling megabyte blocks takes longer than a frame at the larger sizes,
// so it runs on a thread of its own; the message loop goes on and the hand-over comes back here.
void StartMakingForms(HWND mainWindow, EmoticonState& state, const ClipboardJob& job) {
    if (state.formsMaker.joinable()) state.formsMaker.join();  // it has reported already
    state.makingForms = true;
    state.formsMaker = std::thread([mainWindow, recipe = job.recipe, look = job.look] {
        auto made = std::make_unique<MadeForms>();
        made->recipe = recipe;
        made->look = look;
        MakeForms(*made);
        if (PostMessageA(mainWindow, kPictureFormsMadeMessage, 0, reinterpret_cast<LPARAM>(made.get()))) {
            made.release();  // the window owns it now
        }
    });
}

}  // namespace

void TakePictureForms(forms::Form& form, LPARAM made) {
    std::unique_ptr<MadeForms> result(reinterpret_cast<MadeForms*>(made));
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    state->makingForms = false;
    ClipboardJob& job = state->clipboard;
    if (job.work != ClipboardWork::PutPicture || job.forms != nullptr) return;
    if (job.recipe != result->recipe || job.look != result->look) {
        // A newer copy was asked for meanwhile: make its forms instead.
        StartMakingForms(form.Window(), *state, job);
        return;
    }
    ClipboardJob ready = std::move(job);
    state->clipboard = ClipboardJob();
    if (!result->failure.empty()) {
        TellUser(result->failure, true);
        return;
    }
    ready.forms = std::make_shared<transfer::ClipboardPictureForms>(std::move(result->forms));
    ready.giveUpAt = GetTickCount64() + kClipboardPatienceMs;
    TryOrWait(form, std::move(ready));
}

void StopMakingPictureForms(HWND mainWindow) {
    EmoticonState* state = StateOf(mainWindow);
    if (state == nullptr || !state->formsMaker.joinable()) return;
    state->formsMaker.join();
    MSG left;
    while (PeekMessageA(&left, mainWindow, kPictureFormsMadeMessage, kPictureFormsMadeMessage, PM_REMOVE)) {
        delete reinterpret_cast<MadeForms*>(left.lParam);
    }
}

void StartRemovingOldCopies(HWND mainWindow) {
    EmoticonState* state = StateOf(mainWindow);
    if (state == nullptr || state->oldCopiesRemover.joinable()) return;
    // A look through a folder may take a while on a slow disk; the window starts meanwhile.
    state->oldCopiesRemover = std::thread([] {
        FILETIME now;
        GetSystemTimeAsFileTime(&now);
        transfer::RemoveCopiedFilesOlderThan(transfer::kCopiedFileLifetimeMs, now);
    });
}

void StartClipboardJob(forms::Form& form, ClipboardJob job) {
    EmoticonState* state = StateOf(form.Window());
    if (state == nullptr) return;
    KillTimer(form.Window(), kClipboardRetryTimer);
    state->clipboard = ClipboardJob();
    if (job.work == ClipboardWork::PutPicture) {
        // Waits for its forms; a maker at work for an earlier copy starts on this one when done.
        state->clipboard = std::move(job);
        if (!state->makingForms) StartMakingForms(form.Window(), *state, state->clipboard);
        return;
    }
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

}  // namespace mainwindow
