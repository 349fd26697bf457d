// The database window's menu: F1 on a command that opens a dialog shows a page.
#include <gtest/gtest.h>

#include "app/shell/app_ids.h"
#include "database/database_windows.h"
#include "tests/support/help_pages.h"

namespace {

TEST(DatabaseHelp, EveryMenuCommandThatOpensADialogHasAPage) {
    RegisterDatabaseWindows();
    const MenuResource* menu = FindMenuResource(IDR_DATABASE);
    ASSERT_NE(menu, nullptr);
    ExpectDialogCommandsHavePages(*menu, "database window");
}

}  // namespace
