/*
 * Checks how a message box call gets its answer when no window is involved. A call goes to the
 * installed sink, a function that receives text, style and help id and returns the button; with no
 * sink, the default button of the style answers. The sink is one setting shared by the whole
 * process, so each test here puts back what it found. A recorder built on the same hook keeps the
 * calls and hands out queued answers.
 */
#include "platform/core/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/message_box_recorder.h"

namespace {

// Removes any sink for the test and puts it back afterwards.
class NoSink {
public:
    // Setting a sink returns the one it replaces, which is kept here so that the destructor can
    // put it back even when an assertion leaves the test early.
    NoSink() : m_previous(SetMessageBoxSink(nullptr)) {}
    ~NoSink() { SetMessageBoxSink(std::move(m_previous)); }

private:
    MessageBoxSink m_previous;
};

}  // namespace

TEST(MessageBox, WithoutASinkTheDefaultButtonAnswers) {
    struct Case {
        UINT type;
        int result;
    };
    // A default button the box does not have falls back to the first one: MB_OK with button 2
    // gives IDOK, and MB_YESNO with button 3 gives IDYES.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_DEFBUTTON2, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNO | MB_DEFBUTTON3, IDYES},
        {MB_YESNOCANCEL, IDYES},
        {MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE, IDABORT},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_RETRYCANCEL | MB_DEFBUTTON2, IDCANCEL},
        // Icons do not change the answer.
        {MB_ICONQUESTION | MB_YESNO, IDYES},
        {MB_ICONEXCLAMATION | MB_YESNOCANCEL, IDYES},
        {MB_ICONINFORMATION | MB_OK, IDOK},
        {MB_ICONQUESTION | MB_YESNO | MB_DEFBUTTON2, IDNO},
    };
    NoSink noSink;
    for (const Case& c : cases) {
        EXPECT_EQ(AfxMessageBox("text", c.type), c.result) << std::hex << c.type;
        // The form that takes a string id must answer just like the one that takes text. The style
        // is printed in hex on failure to show which case it was.
        EXPECT_EQ(AfxMessageBox(470u, c.type), c.result) << std::hex << c.type;
    }
}

TEST(MessageBox, SinkGetsTextStyleAndHelpContext) {
    struct Seen {
        std::string text;
        UINT type;
        UINT helpId;
    } seen{};
    // The lambda writes to the local variable seen through a reference, so it must be taken out
    // again before the test returns.
    const MessageBoxSink previous = SetMessageBoxSink([&](const char* text, UINT type, UINT helpId) {
        seen = {text, type, helpId};
        return IDNO;
    });

    EXPECT_EQ(AfxMessageBox("Search failed.", MB_ICONINFORMATION), IDNO);
    EXPECT_EQ(seen.text, "Search failed.");
    EXPECT_EQ(seen.type, MB_ICONINFORMATION);
    EXPECT_EQ(seen.helpId, 0u);

    // A null text reaches the sink as an empty string, so the sink can build a std::string from
    // it.
    EXPECT_EQ(AfxMessageBox(static_cast<const char*>(nullptr)), IDNO);
    EXPECT_EQ(seen.text, "");

    // The id form: the table's text, and the prompt's id as help context unless one is given.
    AfxMessageBox(470u, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_EQ(seen.text, "File set name contains illegal character '\\'.");
    EXPECT_EQ(seen.type, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_EQ(seen.helpId, 470u);
    // An explicit help id of 0 is passed on as 0 and is not replaced by the prompt's id, 448.
    AfxMessageBox(448u, MB_ICONQUESTION | MB_YESNO, 0);
    EXPECT_EQ(seen.text, "Range is invalid.\nSearch anyway?");
    EXPECT_EQ(seen.helpId, 0u);

    // An id the table lacks shows an empty box.
    AfxMessageBox(65000u, MB_ICONEXCLAMATION);
    EXPECT_EQ(seen.text, "");

    // Without this, later boxes would call a lambda whose captured locals are gone.
    SetMessageBoxSink(previous);
}

// A box with its own caption: the sink sees it while that box is up, the title
// again for a box inside it and for the next one.
TEST(MessageBox, ACaptionHoldsForItsBoxOnly) {
    std::vector<std::string> captions;
    const MessageBoxSink previous = SetMessageBoxSink([&](const char* text, UINT, UINT) {
        captions.push_back(MessageBoxCaption());
        // Opening a second box from inside the sink shows whether the outer caption comes back
        // once the inner box is done.
        if (std::string(text) == "outer")
            AfxMessageBox("inner", "Inner", MB_OK);
        captions.push_back(MessageBoxCaption());
        return IDYES;
    });
    EXPECT_EQ(AfxMessageBox("outer", "Delete", MB_YESNO), IDYES);
    AfxMessageBox("plain", MB_OK);
    // The outer box records Delete, the inner one Inner twice, then the outer one Delete again.
    // The plain box has no caption of its own and records an empty string twice.
    EXPECT_EQ(captions, (std::vector<std::string>{"Delete", "Inner", "Inner", "Delete", "", ""}));
    SetMessageBoxSink(previous);
}

TEST(MessageBox, RecorderAnswersQueuedResultsThenDefaultsAndNests) {
    // Starts from no sink, whatever was installed before, so the last call of the test really gets
    // the default button.
    NoSink noSink;
    {
        MessageBoxRecorder outer;
        {
            MessageBoxRecorder inner;
            // Answers are handed out in the order they were queued, one for each box.
            inner.QueueAnswer(IDCANCEL);
            inner.QueueAnswer(IDNO);
            EXPECT_EQ(AfxMessageBox("first", MB_YESNOCANCEL), IDCANCEL);
            EXPECT_EQ(AfxMessageBox(480u, MB_ICONEXCLAMATION | MB_YESNOCANCEL), IDNO);
            // The queue is empty from here on, so the default button of each style answers: the
            // third of yes, no, cancel, then the second of yes, no.
            EXPECT_EQ(AfxMessageBox("third", MB_YESNOCANCEL | MB_DEFBUTTON3), IDCANCEL);
            EXPECT_EQ(AfxMessageBox("fourth", MB_YESNO | MB_DEFBUTTON2), IDNO);
            ASSERT_EQ(inner.Calls().size(), 4u);
            EXPECT_EQ(inner.Calls()[0].text, "first");
            EXPECT_EQ(inner.Calls()[1].text, "Sequence has changed.\nDo you want to accept changes?");
            EXPECT_EQ(inner.Calls()[1].type, MB_ICONEXCLAMATION | MB_YESNOCANCEL);
            EXPECT_EQ(inner.Calls()[1].helpId, 480u);
            EXPECT_EQ(inner.LastText(), "fourth");
        }
        // The inner recorder is destroyed by now and the outer one receives boxes again. It holds
        // a single call because the four inner ones did not reach it.
        outer.QueueAnswer(IDRETRY);
        EXPECT_EQ(AfxMessageBox("after inner", MB_RETRYCANCEL | MB_DEFBUTTON2), IDRETRY);
        ASSERT_EQ(outer.Calls().size(), 1u);
        EXPECT_EQ(outer.Calls()[0].text, "after inner");
    }
    // No sink again: the default button, even with a queued answer left over elsewhere.
    EXPECT_EQ(AfxMessageBox("none", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
}
