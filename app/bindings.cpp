/*
 * Holds the main window's event table. A handler runs when the named control raises its event, and
 * a nullptr name stands for the window itself. The preview click first runs PreviewCommand with
 * the process-wide control handle and then NotePreview.
 */
#include "app/bindings.h"

#include "app/process_state.h"
#include "mainwindow/current_emoticon.h"
#include "mainwindow/main_window_messages.h"
#include "mainwindow/preview_command.h"
#include "mainwindow/save_as_command.h"
#include "status/status_handlers.h"

namespace app {
namespace {

void OnPreviewClicked(forms::Form& form) {
    mainwindow::PreviewCommand(form, ControlHandleObject());
    mainwindow::NotePreview(form);
}

void OnSaveAsClicked(forms::Form& form) {
    mainwindow::SaveAsCommand(form);
}

// Both Created handlers are listed in this order: the version check first, then
// OnMainWindowCreated.
const forms::EventBinding kBindings[] = {
    {nullptr, forms::EventKind::Created, status::VersionCheck},
    {nullptr, forms::EventKind::Created, mainwindow::OnMainWindowCreated},
    {"按钮1", forms::EventKind::Click, OnPreviewClicked},
    {"按钮2", forms::EventKind::Click, OnSaveAsClicked},
    {"时钟1", forms::EventKind::Tick, status::ProgressTick},
    {"时钟2", forms::EventKind::Tick, status::CodeTick},
};

}  // namespace

vorlin::Span<const forms::EventBinding> MainWindowBindings() {
    return kBindings;
}

forms::WindowMessageHandler MainWindowMessages() {
    return mainwindow::OnMainWindowMessage;
}

}  // namespace app
