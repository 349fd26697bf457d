// The clipboard: plain text and the program's registered formats.
#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"

namespace {

TEST(ClipboardTest, PlainTextGoesBothWaysAsUtf8) {
    ASSERT_TRUE(SetClipboardText("ACGT \xce\x94T\r\nline"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    CString text;
    ASSERT_TRUE(GetClipboardText(text));
    EXPECT_EQ(text, CString("ACGT \xce\x94T\r\nline"));
}

TEST(ClipboardTest, RegisteredFormatsKeepTheirIdsAndBytes) {
    const UINT format = RegisterClipboardFormat("TARNU_DATABASE_FORMAT");
    EXPECT_GE(format, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("TARNU_DATABASE_FORMAT"), format);
    const UINT other = RegisterClipboardFormat("Other \xff format");
    EXPECT_NE(other, format);
    EXPECT_GE(other, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    const std::vector<BYTE> block = {2, 0, 0, 0, 0x00, 0xFF, 'A', 0, 'C', 0x80};
    ASSERT_TRUE(SetClipboardBytes(format, block));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(other));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    std::vector<BYTE> read;
    ASSERT_TRUE(GetClipboardBytes(format, read));
    EXPECT_EQ(read, block);
    EXPECT_FALSE(GetClipboardBytes(other, read));

    // Text put on the clipboard replaces the block.
    ASSERT_TRUE(SetClipboardText("plain"));
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(GetClipboardBytes(format, read));
    // An id nobody registered holds nothing and takes nothing.
    EXPECT_FALSE(SetClipboardBytes(0xC000 + 500, block));
    EXPECT_FALSE(IsClipboardFormatAvailable(0xC000 + 500));
}

}  // namespace
