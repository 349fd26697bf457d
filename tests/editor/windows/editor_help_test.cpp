// The edit window's menu: F1 on a command that opens a dialog shows a page.
#include <gtest/gtest.h>

#include "editor/windows/editor_menu.h"
#include "tests/support/help_pages.h"

namespace {

TEST(EditorHelp, EveryMenuCommandThatOpensADialogHasAPage) {
    ExpectDialogCommandsHavePages(EditorMenu(), "edit window");
}

}  // namespace
