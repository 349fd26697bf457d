/*
 * Checks that a folder set by the application wins, less its trailing slash unless it is the root,
 * and that null or empty restores TARNU_SOURCE_DATA_DIR.
 */
#include "platform/core/program_folder.h"

#include <gtest/gtest.h>

TEST(ProgramFolder, SetByTheApplicationElseTheBuildsDataFolder) {
    AfxSetProgramFolder(nullptr);
    EXPECT_EQ(AfxGetProgramFolder(), TARNU_SOURCE_DATA_DIR);
    AfxSetProgramFolder("/usr/share/tarnu/");
    EXPECT_EQ(AfxGetProgramFolder(), "/usr/share/tarnu");
    AfxSetProgramFolder("/");
    EXPECT_EQ(AfxGetProgramFolder(), "/");
    AfxSetProgramFolder("");
    EXPECT_EQ(AfxGetProgramFolder(), TARNU_SOURCE_DATA_DIR);
}
