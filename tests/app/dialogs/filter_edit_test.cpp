/*
 * Drives a filtering edit control with synthetic Qt key events and checks the text it ends up
 * holding and how often it beeps. The fixture builds a parent window with the edit inside it and
 * swaps the global beep sink for a counter, so a refused character becomes a number the tests can
 * compare. Typing and pasting both go through Key(), which delivers events synchronously, so
 * results can be checked on the next line.
 */
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cctype>

#include <gtest/gtest.h>

#include "app/dialogs/filter_edit.h"
#include "platform/ui/system.h"

namespace {

// Shared by every test in the process, so SetUp() zeroes it; counts accumulate within one test.
int g_beeps = 0;

void CountBeep(UINT) {
    ++g_beeps;
}

class FilterEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_beeps = 0;
        // Saved before the assertions, because TearDown() runs even when one of them fails and
        // must have the old sink to restore.
        m_previousSink = SetMessageBeepSink(CountBeep);
        ASSERT_TRUE(m_parent.Create(nullptr, "dialog", 0, CRect(0, 0, 200, 60), nullptr, 0));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 195, 30), &m_parent, 1040));
    }
    void TearDown() override {
        m_edit.DestroyWindow();
        m_parent.DestroyWindow();
        // No event loop runs here, so deferred deletions must be flushed by hand or widgets could
        // outlive the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMessageBeepSink(m_previousSink);
    }

    void Key(int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QCoreApplication::sendEvent(m_edit.GetWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QCoreApplication::sendEvent(m_edit.GetWidget(), &release);
    }
    // Types each character as the key that makes it.
    void Type(const char* text) {
        for (const char* p = text; *p; ++p) {
            const char ch = *p;
            // Both cases of a letter share one key code: 'c' gives Key_A + 2, Key_C. Digits and
            // punctuation use their ASCII value, which Qt's key codes match.
            const int key = std::isalpha(static_cast<unsigned char>(ch)) ? Qt::Key_A + (std::toupper(ch) - 'A')
                                                                         : static_cast<int>(ch);
            Key(key, QString(QChar(ch)));
        }
    }
    void Paste() { Key(Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier); }

    CWnd m_parent;
    CFilterEdit m_edit;
    MessageBeepSink m_previousSink = nullptr;
};

TEST_F(FilterEditTest, TypedLettersAreUpperCasedAndOthersBeep) {
    m_edit.SetAlphabet(1);
    Type("acgt");
    EXPECT_EQ(m_edit.GetWindowText(), "ACGT");
    EXPECT_EQ(g_beeps, 0);
    Type("1");
    EXPECT_EQ(m_edit.GetWindowText(), "ACGT");
    EXPECT_EQ(g_beeps, 1);
    Type("e+ n");
    EXPECT_EQ(m_edit.GetWindowText(), "ACGTN");
    // 'e', '+' and the space each beep, taking the count from 1 to 4, while 'n' is accepted.
    EXPECT_EQ(g_beeps, 4);

    // Backspace and Ctrl combinations reach the edit as they are.
    Key(Qt::Key_Backspace, "\b");
    EXPECT_EQ(m_edit.GetWindowText(), "ACGT");
    Key(Qt::Key_A, QString(QChar(1)), Qt::ControlModifier);  // select all
    Type("u");
    EXPECT_EQ(m_edit.GetWindowText(), "U");
    EXPECT_EQ(g_beeps, 4);
}

TEST_F(FilterEditTest, SetAlphabetReplacesTheFilter) {
    m_edit.SetAlphabet(2);  // DNA: no U
    Type("tu");
    EXPECT_EQ(m_edit.GetWindowText(), "T");
    m_edit.SetAlphabet(4);  // protein
    Type("ew-");
    // The T typed under the previous alphabet stays; switching does not clear the text.
    EXPECT_EQ(m_edit.GetWindowText(), "TEW-");
    EXPECT_EQ(g_beeps, 1);
}

TEST_F(FilterEditTest, PasteKeepsTheAcceptedLettersAsOneUndoableChange) {
    m_edit.SetAlphabet(1);
    Type("gg");
    m_edit.SetSel(1, 1);
    QGuiApplication::clipboard()->setText("a1c");
    Paste();
    // The caret sits between the two Gs. The '1' is dropped silently, unlike a typed one, and "AC"
    // goes in.
    EXPECT_EQ(m_edit.GetWindowText(), "GACG");
    EXPECT_EQ(g_beeps, 0);

    // Over a selection, with the other paste key.
    QGuiApplication::clipboard()->setText("t t\nx");
    m_edit.SetSel(0, 2);
    Key(Qt::Key_Insert, "", Qt::ShiftModifier);
    // "TTX" replaces the selected "GA", leaving "CG" behind it.
    EXPECT_EQ(m_edit.GetWindowText(), "TTXCG");

    ASSERT_TRUE(m_edit.CanUndo());
    m_edit.Undo();
    // One undo brings back the replaced selection too, so removal and insertion form a single
    // step.
    EXPECT_EQ(m_edit.GetWindowText(), "GACG");

    // Nothing on the clipboard: nothing pasted.
    QGuiApplication::clipboard()->clear();
    Paste();
    EXPECT_EQ(m_edit.GetWindowText(), "GACG");
    EXPECT_EQ(g_beeps, 0);
}

TEST_F(FilterEditTest, WithoutAnAlphabetItIsAPlainEdit) {
    Type("a1");
    EXPECT_EQ(m_edit.GetWindowText(), "a1");
    QGuiApplication::clipboard()->setText("x2");
    Paste();
    EXPECT_EQ(m_edit.GetWindowText(), "a1x2");
    EXPECT_EQ(g_beeps, 0);
}

}  // namespace
