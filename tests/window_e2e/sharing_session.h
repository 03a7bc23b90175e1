// The running program with the spy hooked in, and what a user of the preview's sharing features
// sees of it: its context menu, the zoom window, the tooltip, the current emoticon.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "compose/pixels/picture.h"
#include "compose/emoticon/recipe.h"
#include "tests/e2e/pictures.h"
#include "tests/support/running_program.h"
#include "tests/window_e2e/program_spy.h"

namespace window_e2e {

using testing_support::Pixels;
using testing_support::Selection;

inline constexpr const char* kZoomTitle = "放大预览";
inline constexpr int kZoomSize = 240;

// The ways a user opens the preview's menu.
enum class MenuOpener { RightClickOnGroup, RightClickOnPicture, ShiftF10, MenuKey };
const char* NameOf(MenuOpener opener);

class SharingSession {
public:
    // Starts the program and hooks the spy into it; Problem() says what went wrong.
    SharingSession();
    SharingSession(const SharingSession&) = delete;
    SharingSession& operator=(const SharingSession&) = delete;

    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    testing_support::RunningProgram& Program() { return program_; }
    const ProgramSpy& Spy() const { return *spy_; }
    HWND Main() const { return program_.Main(); }

    // Brings the window to the front (needed before each SendInput).
    bool Front() const;
    // Presses keys in the program's window, e.g. {VK_CONTROL, 'C'}.
    void Keys(const std::vector<WORD>& chord) const;

    // Opens the preview's menu and reads it (the menu stays open); false when no menu opened.
    bool OpenMenu(MenuOpener opener, OpenedMenu* menu) const;
    void CloseMenu() const;  // Escape, then Escape for a submenu
    // Opens the menu with Shift+F10 and chooses the item at `position` among the top-level items
    // (separators counted) by keyboard; `subPosition` >= 0 chooses within that item's submenu.
    bool ChooseFromMenu(int position, int subPosition = -1) const;
    // The top-level position of the item whose text starts with `text`; -1 when there is none.
    static int PositionOf(const OpenedMenu& menu, const std::string& text);
    // The same position in the menu as Shift+F10 opens it now (read, then closed); -1 when no menu
    // opened or it has no such item. `seen`, when given, receives the menu as it was read.
    int MenuPosition(const std::string& text, OpenedMenu* seen = nullptr) const;
    // Chooses the output size at `sizeIndex` in the "输出尺寸" submenu; false when the menu did not
    // open, lacked the item or did not close after the choice.
    bool ChooseOutputSize(int sizeIndex) const;

    // Chooses the lists and previews, letting the animation end; false when it went wrong.
    bool ShowRecipe(const compose::Recipe& recipe);
    compose::Recipe ChosenRecipe() const;  // what the lists show

    // The "放大预览" window of the program, visible; nullptr when there is none.
    HWND ZoomWindow() const;
    // A visible tooltip window of the program and its text; nullptr when none is shown.
    HWND VisibleTooltip() const;
    // The preview's tooltip once the pointer, coming from the 预览 button, rests on the preview;
    // empty when none came within 4 s.
    std::string PreviewTooltip() const;

private:
    testing_support::RunningProgram program_{testing_support::SiteAtStart::Nobody};
    std::unique_ptr<ProgramSpy> spy_;
    std::string problem_;
};

// The emoticon at a size, from the composition engine; alpha straight.
compose::Picture Expected(const compose::Recipe& recipe, int size);
std::string CodeOf(const compose::Recipe& recipe);
Selection SelectionOf(const compose::Recipe& recipe);

unsigned ButtonFace();  // 0x00RRGGBB
using e2e::EnginePreview;

}  // namespace window_e2e
