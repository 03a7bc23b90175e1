#include "tests/window_e2e/sharing_session.h"

#include "compose/composition.h"
#include "tests/window_e2e/clipboard_reading.h"
#include "tests/window_e2e/user_input.h"

namespace window_e2e {
namespace {

using testing_support::PumpUntil;

constexpr DWORD kStartBoundMs = 30000;
constexpr DWORD kMenuTimeoutMs = 3000;

struct TopLevelSearch {
    DWORD processId;
    const char* className;  // or nullptr
    const char* title;      // or nullptr
    HWND found;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<TopLevelSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
    if (search->className != nullptr && testing_support::ClassNameOf(window) != search->className) return TRUE;
    if (search->title != nullptr && testing_support::WindowTextOf(window) != search->title) return TRUE;
    search->found = window;
    return FALSE;
}

HWND FindTopLevel(DWORD processId, const char* className, const char* title) {
    TopLevelSearch search{processId, className, title, nullptr};
    EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A point of the preview group that no picture box covers.
POINT OpenPartOfGroup(HWND group) {
    RECT rect{};
    GetWindowRect(group, &rect);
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
    return "?";
}

SharingSession::SharingSession() {
    if (!program_.WaitUntilReady(kStartBoundMs)) {
        problem_ = program_.Problem();
        return;
    }
    spy_ = std::make_unique<ProgramSpy>(program_.Main());
    if (!spy_->Installed()) problem_ = spy_->Problem();
}

bool SharingSession::Front() const {
    return BringToFront(program_.Main());
}

void SharingSession::Keys(const std::vector<WORD>& chord) const {
    Front();
    PressKeys(chord);
}

bool SharingSession::OpenMenu(MenuOpener opener, OpenedMenu* menu) const {
    if (!Front()) return false;
    const long seen = spy_->MenusOpened();
    switch (opener) {
    case MenuOpener::RightClickOnGroup:
        RightClickAt(OpenPartOfGroup(program_.Control(testing_support::kPreviewGroup)));
        break;
    case MenuOpener::RightClickOnPicture:
        RightClickAt(CentreOf(program_.Control(testing_support::kTopBox)));
        break;
    case MenuOpener::ShiftF10:
        PressKeys({VK_SHIFT, VK_F10});
        break;
    case MenuOpener::MenuKey:
        PressKeys({VK_APPS});
        break;
    }
    return spy_->WaitForMenu(seen, kMenuTimeoutMs, menu);
}

void SharingSession::CloseMenu() const {
    PressKeys({VK_ESCAPE});
    testing_support::PumpMessages(50);
    // A submenu takes one Escape of its own; a second Escape with no menu open does nothing here.
    if (FindTopLevel(program_.Id(), "#32768", nullptr) != nullptr) PressKeys({VK_ESCAPE});
    PumpUntil([&] { return FindTopLevel(program_.Id(), "#32768", nullptr) == nullptr; }, kMenuTimeoutMs);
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
        if (topLevel == position) break;
    }
    for (int step = 0; step < downs; ++step) PressKeys({VK_DOWN});
    if (subPosition >= 0) {
        PressKeys({VK_RIGHT});  // opens the submenu on its first item
        for (int step = 0; step < subPosition; ++step) PressKeys({VK_DOWN});
    }
    PressKeys({VK_RETURN});
    return PumpUntil([&] { return FindTopLevel(program_.Id(), "#32768", nullptr) == nullptr; }, kMenuTimeoutMs);
}

int SharingSession::PositionOf(const OpenedMenu& menu, const std::string& text) {
    int position = -1;
    for (const MenuEntry& entry : menu.items) {
        if (entry.depth != 0) continue;
        ++position;
        if (entry.text.compare(0, text.size(), text) == 0) return position;
    }
    return -1;
}

bool SharingSession::ShowRecipe(const compose::Recipe& recipe) {
    program_.Choose(SelectionOf(recipe));
    return program_.Preview() && program_.FinishAnimation();
}

compose::Recipe SharingSession::ChosenRecipe() const {
    return compose::Recipe{program_.ChosenIndex(testing_support::kEyesList),
                           program_.ChosenIndex(testing_support::kGestureList),
                           program_.ChosenIndex(testing_support::kFaceList)};
}

HWND SharingSession::ZoomWindow() const {
    return FindTopLevel(program_.Id(), nullptr, kZoomTitle);
}

HWND SharingSession::VisibleTooltip() const {
    return FindTopLevel(program_.Id(), "tooltips_class32", nullptr);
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
    return static_cast<unsigned>(GetRValue(colour)) << 16 | static_cast<unsigned>(GetGValue(colour)) << 8 |
           GetBValue(colour);
}

}  // namespace window_e2e

namespace window_e2e {

Pixels EnginePreview(const compose::Recipe& recipe) {
    const Pixels picture = OverColour(Expected(recipe, compose::kPartSize), 0xFFFFFF);
    Pixels box;
    box.width = box.height = 25;
    box.rgb.assign(25 * 25, 0xFFFFFFu);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) box.rgb[static_cast<std::size_t>(y * 25 + x)] = picture.At(x, y);
    }
    return box;
}

}  // namespace window_e2e
