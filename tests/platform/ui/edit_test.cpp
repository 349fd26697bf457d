/*
 * Checks the edit control's text, selection, replacement and undo, and the way pasted text gets
 * in. Pasting is tested from both ends: PasteRecordingEdit counts the WM_PASTE messages that the
 * keys produce without carrying them out, while a plain CEdit is told to paste and must insert the
 * clipboard's text. An edit needs an existing parent, so the parent window is created first and
 * destroyed last.
 */
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "platform/ui/edit.h"

namespace {

// Records the pastes it is asked for instead of doing them.
class PasteRecordingEdit : public CEdit {
public:
    int m_pastes = 0;

protected:
    // Returning without calling the base class swallows the paste. The text then stays as it was,
    // which lets a test tell a request from an insertion.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PASTE) {
            ++m_pastes;
            return 0;
        }
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

class EditTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.Create(nullptr, "dialog", 0, CRect(0, 0, 200, 60), nullptr, 0));
        ASSERT_TRUE(m_edit.Create(nullptr, "GATTACA", WS_CHILD | WS_VISIBLE, CRect(5, 5, 195, 30), &m_parent, 1001));
    }
    void TearDown() override {
        m_edit.DestroyWindow();
        m_parent.DestroyWindow();
        // Runs the deletions that destroying the windows has posted, so that no widget lives on
        // into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void Key(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(static_cast<QObject*>(m_edit.GetWidget()), &press);
    }

    CWnd m_parent;
    PasteRecordingEdit m_edit;
};

TEST_F(EditTest, TextSelectionAndReplacement) {
    CWnd* item = m_parent.GetDlgItem(1001);
    ASSERT_EQ(item, &m_edit);
    EXPECT_EQ(item->GetWindowText(), "GATTACA");
    item->SetWindowText("ACGT");
    EXPECT_EQ(m_edit.GetWindowText(), "ACGT");
    EXPECT_TRUE(m_parent.GetWindowText() == "dialog");

    int start = -1;
    int end = -1;
    // An end of -1 stands for the end of the text, so on "ACGT" the selection reads back as 1 to
    // 4.
    m_edit.SetSel(1, -1);
    m_edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);
    // Scrolling the caret into view keeps the selection.
    m_edit.ScrollCaret();
    m_edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 4);

    m_edit.SetSel(1, 3);
    // Characters 1 and 2, "CG", give way to "TT", making "ATTT". The caret ends up behind the
    // inserted text, at 1 + 2 = 3, with nothing selected.
    m_edit.ReplaceSel("TT", TRUE);
    EXPECT_EQ(m_edit.GetWindowText(), "ATTT");
    m_edit.GetSel(start, end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);
    ASSERT_TRUE(m_edit.CanUndo());
    EXPECT_TRUE(m_edit.Undo());
    EXPECT_EQ(m_edit.GetWindowText(), "ACGT");

    // Without undo the change cannot be taken back.
    m_edit.SetSel(0, 1);
    m_edit.ReplaceSel("G", FALSE);
    EXPECT_EQ(m_edit.GetWindowText(), "GCGT");
    EXPECT_FALSE(m_edit.CanUndo());
    EXPECT_FALSE(m_edit.Undo());
}

TEST_F(EditTest, EveryPasteKeyAsksTheWindow) {
    QGuiApplication::clipboard()->setText("x");
    // 0x16 is the control character that Ctrl+V produces, so the event carries the same text as a
    // real key press.
    Key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    Key(Qt::Key_Insert, "", Qt::ShiftModifier);
    EXPECT_EQ(m_edit.m_pastes, 2);
    // The unchanged text shows that neither key inserted the clipboard's "x" behind the message's
    // back. Drops are refused too, as they would be another way in that bypasses WM_PASTE.
    EXPECT_EQ(m_edit.GetWindowText(), "GATTACA");
    EXPECT_FALSE(m_edit.GetWidget()->acceptDrops());
}

TEST(PlainEditTest, PasteMessageInsertsTheClipboardText) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "dialog", 0, CRect(0, 0, 200, 60), nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD, CRect(5, 5, 195, 30), &parent, 7));
    // The style lacks WS_VISIBLE, so the window exists but is hidden; pasting has to work all the
    // same.
    EXPECT_FALSE(edit.IsWindowVisible());
    QGuiApplication::clipboard()->setText("ACGT");
    edit.SetWindowText("GG");
    // An empty selection between the two letters: "G", then "ACGT", then "G" gives "GACGTG".
    edit.SetSel(1, 1);
    edit.Paste();
    EXPECT_EQ(edit.GetWindowText(), "GACGTG");
    CString text;
    ASSERT_TRUE(GetClipboardText(text));
    EXPECT_EQ(text, "ACGT");
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(GetClipboardText(text));
    // A child needs its parent.
    CEdit orphan;
    EXPECT_FALSE(orphan.Create(WS_CHILD, CRect(0, 0, 10, 10), nullptr, 8));
    edit.DestroyWindow();
    parent.DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
