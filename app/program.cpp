/*
 * Sets up process-wide state before any window exists and tears it down at exit. StartProcessState
 * creates the control handle, registers the exit routines and the four windows' message filters,
 * routes the module's fatal errors to the forms runtime, initialises the module and installs the
 * caption glyph source. ProgramEntry then loads the main window and runs the message loop.
 */
#include "albumwindow/album_window.h"
#include "app/main_window.h"
#include "captionwindow/caption_window.h"
#include "app/process_state.h"
#include "compose/captions/glyph_source.h"
#include "fonts/program_glyph_source.h"
#include "forms/runtime.h"
#include "mainwindow/input_filter.h"
#include "partswindow/parts_window.h"
#include "pngcontrol/fatal_error.h"
#include "pngcontrol/module.h"
#include "status/own_version.h"
#include "transfer/drag_out.h"

namespace app {
namespace {

// Created at start-up, freed by the exit clean-up.
pngcontrol::ControlHandle* controlHandle = nullptr;

// Releases the module state and the version text, then destroys and deletes the control handle.
// Resetting the pointer to nullptr lets ControlHandleObject's callers fail plainly rather than
// touch freed memory.
void ExitCleanup() {
    pngcontrol::ReleaseModuleState();
    status::ReleaseOwnVersionText();
    if (controlHandle != nullptr) {
        controlHandle->Destroy();
        delete controlHandle;
        controlHandle = nullptr;
    }
}

}  // namespace

// Requires StartProcessState to have run, since the pointer is dereferenced without a check.
pngcontrol::ControlHandle& ControlHandleObject() {
    return *controlHandle;
}

// The pointer doubles as the started flag, so a second call returns at once and registers nothing
// twice.
void StartProcessState() {
    if (controlHandle != nullptr) return;
    controlHandle = new pngcontrol::ControlHandle();
    forms::RegisterExitRoutine(ExitCleanup);
    forms::RegisterExitRoutine(transfer::RemoveDragFolder);
    forms::RegisterMessageFilter(mainwindow::FilterMainWindowInput);
    forms::RegisterMessageFilter(albumwindow::FilterAlbumWindowInput);
    forms::RegisterMessageFilter(captionwindow::FilterCaptionWindowInput);
    forms::RegisterMessageFilter(partswindow::FilterPartsWindowInput);
    pngcontrol::SetFatalErrorHandler(forms::FatalError);
    pngcontrol::InitializeModule();
    // Captions' letters; no font is looked at before the first caption is drawn.
    compose::InstallGlyphSource(&fonts::ProgramGlyphSource());
}

// Always returns 0, whatever happened in the message loop.
int ProgramEntry() {
    StartProcessState();
    forms::LoadWindow(MainWindowDescription());
    forms::RunMessageLoop();
    return 0;
}

}  // namespace app
