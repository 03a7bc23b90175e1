#include "app/bindings.h"

#include "app/process_state.h"
#include "compose/preview_command.h"
#include "compose/save_as_command.h"
#include "menu/current_emoticon.h"
#include "menu/main_window_messages.h"
#include "status/status_handlers.h"

namespace app {
namespace {

void OnPreviewClicked(forms::Form& form) {
    compose::PreviewCommand(form, ControlHandleObject());
    menu::NotePreview(form);
}

void OnSaveAsClicked(forms::Form& form) {
    compose::SaveAsCommand(form);
}

const forms::EventBinding kBindings[] = {
    {nullptr, forms::EventKind::Created, status::VersionCheck},
    {nullptr, forms::EventKind::Created, menu::OnMainWindowCreated},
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
    return menu::OnMainWindowMessage;
}

}  // namespace app
