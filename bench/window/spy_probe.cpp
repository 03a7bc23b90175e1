/*
 * Opens a sharing session, shows recipe 7-3-12 and opens then closes the menu with Shift+F10. It
 * then times the copy-recipe-code command three times through the spy, and sends the spy's
 * registered timing message directly, printing each count and the send's result.
 */
#include <cstdio>
#include "menu/command_ids.h"
#include "tests/window_e2e/sharing_session.h"
int main() {
    window_e2e::SharingSession session;
    if (!session.Ready()) { std::printf("not ready %s\n", session.Problem().c_str()); return 1; }
    session.ShowRecipe(compose::Recipe{7, 3, 12});
    window_e2e::OpenedMenu menu;
    bool opened = session.OpenMenu(window_e2e::MenuOpener::ShiftF10, &menu);
    session.CloseMenu();
    std::printf("menu %d items %zu\n", opened, menu.items.size());
    auto t = session.Spy().TimeCommands(session.Main(), menu::kCopyRecipeCode, 3);
    std::printf("timings %zu\n", t.size());
    const UINT message = RegisterWindowMessageA("VorlinSpyTimeCommand");
    DWORD_PTR r = 0;
    // A zero result means the send failed or passed its 5000 ms limit; the error printed next
    // tells which.
    LRESULT ok = SendMessageTimeoutA(session.Main(), message, menu::kCopyRecipeCode, 3, SMTO_NORMAL, 5000, &r);
    std::printf("send ok %lld err %lu\n", (long long)ok, GetLastError());
    return 0;
}
