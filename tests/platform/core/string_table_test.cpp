/*
 * Checks that LookupString turns an id into text with its escapes decoded and gives null for an id
 * without text. CString::LoadString is checked on the same table.
 */
#include "platform/core/string_table.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/cstring.h"

TEST(StringTable, EscapesDecodeToTheProgramsTexts) {
    struct Case {
        UINT id;
        const char* text;
    };
    const Case cases[] = {
        {416, "This file does not contain valid sequence data:\n%s."},
        {470, "File set name contains illegal character '\\'."},
        {431, "Choose value greater or equal to %s. "},
        {475, "Duplicate sequence has been found.\n\nDo you want to insert duplicate sequences into this database?"},
        {423, "Entered number cannot be 0."},
    };
    for (const Case& c : cases) {
        const char* text = LookupString(c.id);
        // Stops before a null text reaches the string comparison.
        ASSERT_NE(text, nullptr) << c.id;
        EXPECT_STREQ(text, c.text) << c.id;
    }
    // One real backslash, one real line break.
    EXPECT_EQ(std::strlen(LookupString(470)), std::strlen("File set name contains illegal character '?'."));
    // The line break in text 416 must be a real character, so no backslash may remain.
    EXPECT_EQ(std::strchr(LookupString(416), '\\'), nullptr);
}

TEST(StringTable, MissingIdsHaveNoText) {
    EXPECT_EQ(LookupString(0), nullptr);
    EXPECT_EQ(LookupString(424), nullptr);
    EXPECT_EQ(LookupString(65535), nullptr);
    CString text("old");
    // A failed load also clears the string, so "old" must not survive.
    EXPECT_FALSE(text.LoadString(424));
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(text.LoadString(492));
    EXPECT_EQ(text, "Cannot open file %s.\nFile has been moved or deleted.");
}
