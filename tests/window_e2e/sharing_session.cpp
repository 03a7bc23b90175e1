/*
 * Drives the running program as a user would for the sharing tests, with the spy hooked in to read
 * menus. The constructor waits for the program to be ready, then hooks the spy, and keeps the
 * first failure in problem_. Each menu action goes through OpenMenu, which reads the spy's menu
 * count before the click or keys so that only a menu opened afterwards counts. ChooseFromMenu,
 * MenuPosition and ChooseOutputSize build on Shift+F10 and keyboard steps, and wait until no
 * #32768 window of the program remains.
 */
#include "tests/window_e2e/sharing_session.h"

#include "compose/emoticon/composition.h"
#include "tests/window_e2e/clipboard_reading.h"
#include "tests/support/user_input.h"

namespace window_e2e {
namespace {

using testing_support::PumpUntil;

// kMenuTimeoutMs bounds both the wait for a menu to open and the wait for it to close.
constexpr DWORD kStartBoundMs = 30000;
constexpr DWORD kMenuTimeoutMs = 3000;

// A point of the preview group that no picture box covers.
POINT OpenPartOfGroup(HWND group) {
    RECT rect{};
    GetWindowRect(group, &rect);
    // 12 pixels in from the group's bottom-left screen corner, e.g. rect (100,200)-(400,500) gives
    // (112,488).
    return POINT{rect.left + 12, rect.bottom - 12};
}

}  // namespace

const char* NameOf(MenuOpener opener) {
    switch (opener) {
    case MenuOpener::RightClickOnGroup: return "right click on the group";
    case MenuOpener::RightClickOnPicture: return "right click on the picture";
    case MenuOpener::ShiftF10: return "Shift+F10";
    case MenuOpener::MenuKey: return "menu key";
    }
    // Reached only for a value outside the four enumerators, such as one cast from an integer.
    return "?";
}

SharingSession::SharingSession() {
    // On failure spy_ stays null and the problem is the one the program reports.
    if (!program_.WaitUntilReady(kStartBoundMs)) {
        problem_ = program_.Problem();
        return;
    }
    spy_ = std::make_unique<ProgramSpy>(program_.Main());
    if (!spy_->Installed()) problem_ = spy_->Problem();
}

bool SharingSession::Front() const {
    return testing_support::BringToFront(program_.Main());
}

void SharingSession::Keys(const std::vector<WORD>& chord) const {
    Front();
    testing_support::PressKeys(chord);
}

bool SharingSession::OpenMenu(MenuOpener opener, OpenedMenu* menu) const {
    if (!Front()) return false;
    // Read before any input, so WaitForMenu passes over menus that opened earlier.
    const long seen = spy_->MenusOpened();
    switch (opener) {
    case MenuOpener::RightClickOnGroup:
        testing_support::RightClickAt(OpenPartOfGroup(program_.Control(testing_support::kPreviewGroup)));
        break;
    case MenuOpener::RightClickOnPicture:
        testing_support::RightClickAt(testing_support::CentreOf(program_.Control(testing_support::kTopBox)));
        break;
    case MenuOpener::ShiftF10:
        testing_support::PressKeys({VK_SHIFT, VK_F10});
        break;
    case MenuOpener::MenuKey:
        testing_support::PressKeys({VK_APPS});
        break;
    }
    return spy_->WaitForMenu(seen, kMenuTimeoutMs, menu);
}

void SharingSession::CloseMenu() const {
    testing_support::PressKeys({VK_ESCAPE});
    testing_support::PumpMessages(50);
    // A submenu takes one Escape of its own; a second Escape with no menu open does nothing here.
    if (testing_support::TopWindow(program_.Id(), "#32768", nullptr) != nullptr) testing_support::PressKeys({VK_ESCAPE});
    // The result is ignored: a menu still open after 3 s is left for the caller to notice.
    PumpUntil([&] { return testing_support::TopWindow(program_.Id(), "#32768", nullptr) == nullptr; }, kMenuTimeoutMs);
}

bool SharingSession::ChooseFromMenu(int position, int subPosition) const {
    OpenedMenu menu;
    if (!OpenMenu(MenuOpener::ShiftF10, &menu)) return false;
    // Keyboard selection steps over separators only.
    int downs = 0;
    int topLevel = -1;
    for (const MenuEntry& entry : menu.items) {
        if (entry.depth != 0) continue;
        ++topLevel;
        if (!entry.separator) ++downs;
        // Example: items [A, separator, B] and position 2 give downs = 2 (A, then B), and keyboard
        // selection steps over the separator by itself. A position past the end counts every
        // non-separator item.
        if (topLevel == position) break;
    }
    for (int step = 0; step < downs; ++step) testing_support::PressKeys({VK_DOWN});
    if (subPosition >= 0) {
        testing_support::PressKeys({VK_RIGHT});  // opens the submenu on its first item
        for (int step = 0; step < subPosition; ++step) testing_support::PressKeys({VK_DOWN});
    }
    testing_support::PressKeys({VK_RETURN});
    // True means the menu closed after Return, not that the chosen command ran.
    return PumpUntil([&] { return testing_support::TopWindow(program_.Id(), "#32768", nullptr) == nullptr; }, kMenuTimeoutMs);
}

int SharingSession::PositionOf(const OpenedMenu& menu, const std::string& text) {
    int position = -1;
    for (const MenuEntry& entry : menu.items) {
        if (entry.depth != 0) continue;
        ++position;
        // Prefix match, so "放大预览" also finds "放大预览\tF2". Separators still take a position, and an
        // empty text matches the first top-level item.
        if (entry.text.compare(0, text.size(), text) == 0) return position;
    }
    return -1;
}

int SharingSession::MenuPosition(const std::string& text, OpenedMenu* seen) const {
    OpenedMenu menu;
    if (!OpenMenu(MenuOpener::ShiftF10, &menu)) return -1;
    // Closed before returning, so that the caller can open the menu again with ChooseFromMenu.
    CloseMenu();
    if (seen != nullptr) *seen = menu;
    return PositionOf(menu, text);
}

bool SharingSession::ChooseOutputSize(int sizeIndex) const {
    // sizeIndex then counts items inside that submenu.
    const int sizeMenu = MenuPosition("输出尺寸");
    return sizeMenu >= 0 && ChooseFromMenu(sizeMenu, sizeIndex);
}

bool SharingSession::ShowRecipe(const compose::Recipe& recipe) {
    program_.Choose(SelectionOf(recipe));
    // Short-circuit: the animation is waited for only when Preview succeeded.
    return program_.Preview() && program_.FinishAnimation();
}

compose::Recipe SharingSession::ChosenRecipe() const {
    // The lists are read in the Recipe's member order: eyes, gesture, face.
    return compose::Recipe{program_.ChosenIndex(testing_support::kEyesList),
                           program_.ChosenIndex(testing_support::kGestureList),
                           program_.ChosenIndex(testing_support::kFaceList)};
}

HWND SharingSession::ZoomWindow() const {
    return testing_support::TopWindow(program_.Id(), nullptr, kZoomTitle);
}

HWND SharingSession::VisibleTooltip() const {
    return testing_support::TopWindow(program_.Id(), "tooltips_class32", nullptr);
}

std::string SharingSession::PreviewTooltip() const {
    // Away first, so that resting on the preview is new.
    Front();
    testing_support::MoveMouseTo(testing_support::CentreOf(program_.Control(testing_support::kPreviewButton)));
    // Resting on the button first makes the later move onto the picture a fresh hover for the
    // tooltip.
    testing_support::PumpMessages(300);
    testing_support::MoveMouseTo(testing_support::CentreOf(program_.Control(testing_support::kTopBox)));
    std::string text;
    PumpUntil(
        [&] {
            HWND tip = VisibleTooltip();
            if (tip == nullptr) return false;
            wchar_t wide[512] = {};
            // WM_GETTEXT takes the buffer size in characters, terminator included. An empty text
            // keeps the loop polling until 4000 ms pass.
            testing_support::SendBounded(tip, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(wide));
            text = testing_support::NarrowText(wide);
            return !text.empty();
        },
        4000);
    return text;
}

compose::Picture Expected(const compose::Recipe& recipe, int size) {
    return compose::ComposeRecipe(recipe, size);
}

std::string CodeOf(const compose::Recipe& recipe) {
    return compose::RecipeCode(recipe);
}

Selection SelectionOf(const compose::Recipe& recipe) {
    return Selection{recipe.eyes, recipe.gesture, recipe.face};
}

unsigned ButtonFace() {
    const COLORREF colour = GetSysColor(COLOR_BTNFACE);
    // COLORREF keeps red in the low byte, so the channels are swapped: R=0xF0, G=0xF0, B=0xE0
    // gives 0xF0F0E0.
    return static_cast<unsigned>(GetRValue(colour)) << 16 | static_cast<unsigned>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

}  // namespace window_e2e
