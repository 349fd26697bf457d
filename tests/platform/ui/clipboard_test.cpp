// The clipboard: plain text and the program's registered formats.
#include <gtest/gtest.h>

#include "platform/ui/clipboard.h"

#include "platform/core/geometry.h"
#include "platform/ui/wnd.h"

namespace {

// The bytes CE 94 are one Greek letter in UTF-8. They and the CR LF pair must come back
// unconverted.
TEST(ClipboardTest, PlainTextGoesBothWaysAsUtf8) {
    ASSERT_TRUE(SetClipboardText("ACGT \xce\x94T\r\nline"));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    CString text;
    ASSERT_TRUE(GetClipboardText(text));
    EXPECT_EQ(text, CString("ACGT \xce\x94T\r\nline"));
}

// Registering a name again gives the same id, ids start at 0xC000, and an empty name gives 0. A
// name that is not valid UTF-8 still gets an id of its own.
TEST(ClipboardTest, RegisteredFormatsKeepTheirIdsAndBytes) {
    const UINT format = RegisterClipboardFormat("TARNU_DATABASE_FORMAT");
    EXPECT_GE(format, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("TARNU_DATABASE_FORMAT"), format);
    const UINT other = RegisterClipboardFormat("Other \xff format");
    EXPECT_NE(other, format);
    EXPECT_GE(other, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    // Zero bytes inside the block and values above 0x7F show that it is handled by length and not
    // as text.
    const std::vector<BYTE> block = {2, 0, 0, 0, 0x00, 0xFF, 'A', 0, 'C', 0x80};
    ASSERT_TRUE(SetClipboardBytes(format, block));
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(other));
    // Setting the block also removed any text that was there before.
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

namespace {

// A window that counts the clipboard changes it hears.
class ClipboardWatcher : public CWnd {
public:
    int m_updates = 0;

protected:
    // Counts the message and still passes it on, so the base class handling stays in effect.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CLIPBOARDUPDATE)
            ++m_updates;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The counts are read straight after each change with no message loop in between, so listeners
// must be told before the setter returns.
TEST(ClipboardTest, ListenersHearEveryChangeUntilRemovedOrDestroyed) {
    ClipboardWatcher first;
    ClipboardWatcher second;
    ASSERT_TRUE(first.Create(nullptr, "first", WS_CAPTION, CRect(0, 0, 20, 20), nullptr, 0));
    ASSERT_TRUE(second.Create(nullptr, "second", WS_CAPTION, CRect(0, 0, 20, 20), nullptr, 0));
    EXPECT_FALSE(AddClipboardFormatListener(nullptr));
    ASSERT_TRUE(AddClipboardFormatListener(&first));
    // A window is listed once. The refused second entry must not make it hear a change twice,
    // which the count of 1 below confirms.
    EXPECT_FALSE(AddClipboardFormatListener(&first));
    ASSERT_TRUE(AddClipboardFormatListener(&second));

    ASSERT_TRUE(SetClipboardText("ACGT"));
    EXPECT_EQ(first.m_updates, 1);
    EXPECT_EQ(second.m_updates, 1);
    ASSERT_TRUE(SetClipboardBytes(RegisterClipboardFormat("Watcher format"), {1, 2}));
    EXPECT_EQ(first.m_updates, 2);

    EXPECT_TRUE(RemoveClipboardFormatListener(&first));
    EXPECT_FALSE(RemoveClipboardFormatListener(&first));
    // Destroying the window takes it off the list. The C++ object lives on, so its count can still
    // be read, and the later removal finds nothing.
    second.DestroyWindow();
    ASSERT_TRUE(SetClipboardText("TTTT"));
    EXPECT_EQ(first.m_updates, 2);
    EXPECT_EQ(second.m_updates, 2);
    EXPECT_FALSE(RemoveClipboardFormatListener(&second));
    first.DestroyWindow();
}

}  // namespace
