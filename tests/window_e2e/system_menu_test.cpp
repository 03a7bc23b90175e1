// The window's own system menu, read inside the program by the spy library: the window keeps its
// move, minimise and close commands. (Wine greys the size and maximise items only after the
// owner's WM_INITMENUPOPUP, so their state is not seen here.)
#include <gtest/gtest.h>

#include "tests/support/running_program.h"
#include "tests/window_e2e/program_spy.h"
#include "tests/support/user_input.h"

namespace window_e2e {
namespace {

const MenuEntry* EntryWithId(const OpenedMenu& menu, UINT id) {
    for (const MenuEntry& entry : menu.items) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

TEST(SystemMenuTest, MovesMinimisesAndCloses) {
    testing_support::RunningProgram program(testing_support::SiteAtStart::Nobody);
    ASSERT_TRUE(program.WaitUntilReady(30000)) << program.Problem();
    ProgramSpy spy(program.Main());
    ASSERT_TRUE(spy.Installed()) << spy.Problem();

    ASSERT_TRUE(testing_support::BringToFront(program.Main()));
    const long seen = spy.MenusOpened();
    testing_support::PressKeys({VK_MENU, VK_SPACE});
    OpenedMenu menu;
    ASSERT_TRUE(spy.WaitForMenu(seen, 3000, &menu)) << "no menu opened";
    testing_support::PressKeys({VK_ESCAPE});

    for (UINT command : {SC_MOVE, SC_MINIMIZE, SC_CLOSE}) {
        SCOPED_TRACE("command " + std::to_string(command));
        const MenuEntry* entry = EntryWithId(menu, command);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->greyed) << entry->text;
        EXPECT_FALSE(entry->text.empty());
    }
}

}  // namespace
}  // namespace window_e2e
