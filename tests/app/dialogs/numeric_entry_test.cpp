/*
 * Tests numeric input at three levels: the parsers ParseLong and ParseFloat, the DDX and DDV
 * exchange functions on a bare edit control, and the number entry dialogs driven by key presses.
 * Errors are reported through two pieces of shared state, the pending error code and the message
 * box sink. The fixtures and parser tests therefore clear the code around their work, and
 * CodedBoxes swaps the sink for the length of a scope. The dialog tests queue their input first
 * and call DoModal afterwards, because that call does not return until the dialog ends.
 */
#include <QApplication>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/dialogs/number_entry_dlg.h"
#include "app/dialogs/numeric_entry.h"
#include "app/dialogs/program_dialogs.h"
#include "chemistry/common/error_code.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/edit.h"
#include "tests/support/dialog_driver.h"

namespace {

// Records each box with the error code pending while it shows.
class CodedBoxes {
public:
    // The code is copied while the box is up because it is gone later: Check expects it to be 0
    // again once the exchange has failed.
    struct Box {
        std::string text;
        LONG pendingCode;
    };
    // The sink captures this, so the object has to stay at one address while it is installed; that
    // is why copying is deleted below.
    CodedBoxes() {
        m_previous = SetMessageBoxSink([this](const char* text, UINT type, UINT) {
            // A null text is stored as "" because a std::string cannot be built from a null
            // pointer.
            m_boxes.push_back({text ? text : "", GetErrorCode()});
            // Answering with the default for the box type lets the code under test go on without a
            // user pressing a button.
            return DefaultMessageBoxResult(type);
        });
    }
    // Puts the earlier sink back, so nested recorders must end in the reverse order of their
    // creation.
    ~CodedBoxes() { SetMessageBoxSink(std::move(m_previous)); }
    CodedBoxes(const CodedBoxes&) = delete;
    CodedBoxes& operator=(const CodedBoxes&) = delete;

    std::vector<Box> m_boxes;

private:
    MessageBoxSink m_previous;
};

// A window with one edit, 1105, for exchanges outside a dialog.
class NumericEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The code outlives a single test; a value left over from an earlier one would make the
        // final comparison in Check fail.
        ClearErrorCode();
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can use the
        // window and its edit without checking them.
        ASSERT_TRUE(m_parent.Create(nullptr, "", 0, CRect(0, 0, 200, 40), nullptr, 0));
        ASSERT_TRUE(m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 100, 20), &m_parent, 1105));
    }
    void TearDown() override {
        m_parent.DestroyWindow();
        // No event loop runs between tests, so objects waiting for a deferred delete are deleted
        // here instead of lingering into the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The message of a saving check, "" when it passed; the code must be clear after.
    std::string Check(const std::function<void(CDataExchange*)>& check) {
        // A new recorder for each call keeps the boxes of one check out of the result of the next.
        CodedBoxes boxes;
        CDataExchange dx(&m_parent, TRUE);
        // A failing check returns to the control prepared last. The DDV functions do not get an
        // id, so the edit has to be named here, as a preceding DDX call would do in a dialog.
        dx.PrepareEditCtrl(1105);
        bool failed = false;
        // A refused value leaves the check as a CUserException. Other exception types are not
        // caught here and so fail the test.
        try {
            check(&dx);
        } catch (const CUserException&) {
            failed = true;
        }
        EXPECT_EQ(GetErrorCode(), 0);
        // The exception and the box must come together: a box without a throw, or a throw without
        // a box, is an error.
        EXPECT_EQ(failed, !boxes.m_boxes.empty());
        if (boxes.m_boxes.empty())
            return "";
        EXPECT_NE(boxes.m_boxes.back().pendingCode, 0);
        // Code and text are joined with one space, so DDV_NonZero(dx, 0) yields "9 Entered number
        // cannot be 0.".
        return std::to_string(boxes.m_boxes.back().pendingCode) + " " + boxes.m_boxes.back().text;
    }

    CWnd m_parent;
    CEdit m_edit;
};

TEST_F(NumericEntryTest, EveryLimitCheckWithItsCodeAndMessage) {
    struct Case {
        const char* what;
        std::function<void(CDataExchange*)> check;
        const char* expected;
    };
    // The minimum and maximum checks accept the limit itself, while DDV_AboveFloat refuses it: 0.0
    // against 0.0 passes the first kind and gives code 11 in the second. Float limits are printed
    // with six decimals, and the message for code 10 ends in a space that belongs to the expected
    // text. The smallest 32-bit value is written as -2147483647 - 1 because 2147483648 does not
    // fit an int.
    const Case cases[] = {
        {"non-zero 0", [](CDataExchange* dx) { DDV_NonZero(dx, 0); }, "9 Entered number cannot be 0."},
        {"non-zero -1", [](CDataExchange* dx) { DDV_NonZero(dx, -1); }, ""},
        {"min long -1 < 0", [](CDataExchange* dx) { DDV_MinLong(dx, -1, 0); },
         "10 Choose value greater or equal to 0. "},
        {"min long at limit", [](CDataExchange* dx) { DDV_MinLong(dx, 2, 2); }, ""},
        {"min long 1 < 2", [](CDataExchange* dx) { DDV_MinLong(dx, 1, 2); }, "10 Choose value greater or equal to 2. "},
        {"min float below", [](CDataExchange* dx) { DDV_MinFloat(dx, -0.5f, 0.0f); },
         "10 Choose value greater or equal to 0.000000. "},
        {"min float at limit", [](CDataExchange* dx) { DDV_MinFloat(dx, 0.0f, 0.0f); }, ""},
        {"above float at limit", [](CDataExchange* dx) { DDV_AboveFloat(dx, 0.0f, 0.0f); },
         "11 Choose value greater than 0.000000."},
        {"above float above", [](CDataExchange* dx) { DDV_AboveFloat(dx, 0.001f, 0.0f); }, ""},
        {"max float at limit", [](CDataExchange* dx) { DDV_MaxFloat(dx, 100.0f, 100.0f); }, ""},
        {"max float above", [](CDataExchange* dx) { DDV_MaxFloat(dx, 100.5f, 100.0f); },
         "12 Choose value less or equal to 100.000000."},
        {"limit as minimum", [](CDataExchange* dx) { DDV_FloatLimit(dx, 1.0f, 2.5f, TRUE); },
         "10 Choose value greater or equal to 2.500000. "},
        {"limit as maximum", [](CDataExchange* dx) { DDV_FloatLimit(dx, 3.0f, 2.5f, FALSE); },
         "12 Choose value less or equal to 2.500000."},
        {"limit as maximum within", [](CDataExchange* dx) { DDV_FloatLimit(dx, 1.0f, 2.5f, FALSE); }, ""},
        {"limit as minimum at it", [](CDataExchange* dx) { DDV_FloatLimit(dx, 2.5f, 2.5f, TRUE); }, ""},
        {"limit as maximum at it", [](CDataExchange* dx) { DDV_FloatLimit(dx, 2.5f, 2.5f, FALSE); }, ""},
        {"min long far below", [](CDataExchange* dx) { DDV_MinLong(dx, -2147483647 - 1, -5); },
         "10 Choose value greater or equal to -5. "},
        {"backslash", [](CDataExchange* dx) { DDV_NoBackslash(dx, "my\\set"); },
         "13 File set name contains illegal character '\\'."},
        {"no backslash", [](CDataExchange* dx) { DDV_NoBackslash(dx, "my/set"); }, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.check), c.expected) << c.what;
}

TEST_F(NumericEntryTest, AFailedCheckPutsTheFocusBackWithTheTextSelected) {
    m_parent.ShowWindow(SW_SHOW);
    // The check gets its number as an argument, not from the edit; the text is here for its
    // length, two characters, which the selection from 0 to 2 must cover.
    m_edit.SetWindowText("-3");
    CEdit other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 20, 100, 40), &m_parent, 1106));
    // The focus starts on another control, so finding it on the edit afterwards proves that the
    // failed check moved it.
    FocusControl(&other);
    EXPECT_NE(Check([](CDataExchange* dx) { DDV_MinLong(dx, -3, 0); }), "");
    SettleEvents();
    EXPECT_EQ(CWnd::GetFocus(), &m_edit);
    int start = -1;
    int end = -1;
    m_edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 2);
}

TEST_F(NumericEntryTest, ChecksDoNotRunWhileLoading) {
    CodedBoxes boxes;
    CDataExchange load(&m_parent, FALSE);
    // Both values would be refused when saving, 0 as zero and 0.0 as not above 0.0. With the
    // exchange loading they must neither show a box nor throw.
    DDV_NonZero(&load, 0);
    DDV_AboveFloat(&load, 0.0f, 0.0f);
    EXPECT_TRUE(boxes.m_boxes.empty());
}

TEST_F(NumericEntryTest, FloatExchangesShowAndReadBack) {
    struct Shown {
        float value;
        int decimals;
        const char* text;
    };
    // The decimals are an upper bound for the digits shown: 2.5 with three gives "2.5" and not
    // "2.500". A whole number keeps one zero when decimals are asked for, as in "25.0", and has no
    // point when they are 0.
    for (const Shown& c : {Shown{25.0f, 1, "25.0"}, Shown{3.14159f, 1, "3.1"}, Shown{2.5f, 3, "2.5"},
                           Shown{0.125f, 3, "0.125"}, Shown{1000.0f, 0, "1000"}}) {
        float value = c.value;
        CDataExchange load(&m_parent, FALSE);
        DDX_FloatFixed(&load, 1105, value, c.decimals);
        EXPECT_EQ(m_edit.GetWindowText(), c.text) << c.value;
    }
    struct Read {
        const char* text;
        int decimals;
        float value;
    };
    // Reading rounds to the given decimals: 2.26 becomes 2.3, while the exact tie 2.25 goes to the
    // even digit, 2.2. Text after a leading number is ignored, and text without one reads as 0.
    for (const Read& c : {Read{"3.14159", 1, 3.1f}, Read{"2.26", 1, 2.3f}, Read{"2.25", 1, 2.2f}, Read{"abc", 1, 0.0f},
                          Read{"  7.5kg", 2, 7.5f}, Read{"-0.04", 1, -0.0f}}) {
        m_edit.SetWindowText(c.text);
        // The start value matches no expected result, so a read that left the variable alone would
        // be noticed, also for "abc".
        float value = 99.0f;
        CDataExchange save(&m_parent, TRUE);
        DDX_FloatFixed(&save, 1105, value, c.decimals);
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
    // Only the first 32 characters are read.
    m_edit.SetWindowText((CString(std::string(31, '0')) + "12").c_str());
    // The text has 33 characters, 31 zeros and "12". Cut after 32 it ends in the 1 and reads as 1;
    // read in full it would give 12.
    float value = 5.0f;
    CDataExchange save(&m_parent, TRUE);
    DDX_FloatAuto(&save, 1105, value, 1, 1);
    EXPECT_FLOAT_EQ(value, 1.0f);

    // The automatic form adds decimals for small values: 0.005 asked for with one decimal still
    // shows "0.005", while 12.0 keeps the single zero.
    for (const Shown& c : {Shown{0.5f, 1, "0.5"}, Shown{0.005f, 1, "0.005"}, Shown{12.0f, 1, "12.0"}}) {
        float shown = c.value;
        CDataExchange load(&m_parent, FALSE);
        DDX_FloatAuto(&load, 1105, shown, 1, c.decimals);
        EXPECT_EQ(m_edit.GetWindowText(), c.text) << c.value;
    }
}

TEST(ParseLong, AcceptsOnlyASignedRunOfDigits) {
    struct Case {
        const char* text;
        bool ok;
        LONG value;
    };
    // Blanks, tabs and line ends around the number are skipped, but not inside it, and a plus sign
    // is refused. A value too large for 32 bits is not an error: 4294967297 is 2^32 + 1 and comes
    // out as 1.
    const Case cases[] = {
        {"  -42  ", true, -42}, {"7", true, 7},    {"0", true, 0},          {"4 2", false, 0},
        {"+5", false, 0},       {"-", false, 0},   {"", false, 0},          {"   ", false, 0},
        {"12a", false, 0},      {"--1", false, 0}, {"4294967297", true, 1},  // wraps in 32 bits
        {"\t15\n", true, 15},
    };
    for (const Case& c : cases) {
        ClearErrorCode();
        // No accepted case expects -1, so a success that never wrote the value would fail. After a
        // refusal the value is not compared.
        LONG value = -1;
        EXPECT_EQ(ParseLong(c.text, value), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
            EXPECT_EQ(GetErrorCode(), 0) << c.text;
        } else {
            EXPECT_EQ(GetErrorCode(), 14) << c.text;
        }
    }
    ClearErrorCode();
}

TEST(ParseFloat, ReadsPlainDecimalsWithinTheFloatRange) {
    struct Case {
        const char* text;
        LONG code;  // 0 when it reads
        float value;
    };
    // Code 15 marks a wrong form and 16 a number too large. A point needs digits on both sides,
    // and exponents are refused. 3.4028235e38 written out lies just above the largest float and
    // gets 16, whereas a number too small for a float is accepted as 0.
    const Case cases[] = {
        {" 12.5 ", 0, 12.5f},
        {"\t-0.25", 0, -0.25f},
        {"3", 0, 3.0f},
        {"12.", 15, 0.0f},
        {".5", 15, 0.0f},
        {"1e5", 15, 0.0f},
        {"12a", 15, 0.0f},
        {"-", 15, 0.0f},
        {"", 15, 0.0f},
        {"+1", 15, 0.0f},
        {"1.2.3", 15, 0.0f},
        {"1234567890123456789012345678901234567890", 16, 0.0f},
        {"340282350000000000000000000000000000000", 16, 0.0f},
        {"34028235000000000000000000000000000000", 0, 3.4028235e37f},  // a tenth of the largest float
        {"3402823500000000000000000000000000000", 0, 3.4028235e36f},
        {"0.000000000000000000000000000000000000000000000001", 0, 0.0f},  // weights below the smallest float
    };
    for (const Case& c : cases) {
        ClearErrorCode();
        // Unlike in the ParseLong test, the value is compared after a refusal too: the -9 must
        // have been replaced by 0.
        float value = -9.0f;
        EXPECT_EQ(ParseFloat(c.text, value), c.code == 0) << c.text;
        EXPECT_EQ(GetErrorCode(), c.code) << c.text;
        EXPECT_FLOAT_EQ(value, c.value) << c.text;
    }
    ClearErrorCode();
}

class NumberDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        ClearErrorCode();
    }
    void TearDown() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens the dialog, enters each text and presses OK after it; returns the
    // messages shown and the dialog's result.
    int Enter(CNumberEntryDlg& dlg, const std::vector<const char*>& texts, std::vector<std::string>& messages,
              CString* rangeText = nullptr, CString* title = nullptr) {
        CodedBoxes boxes;
        // Queued before DoModal, which blocks until the dialog ends. The lambda holds references
        // to locals and parameters, which is sound because it runs inside that call.
        WhenLoopRuns([&] {
            // Range text and title are read here because the dialog's controls exist only while it
            // runs.
            if (rangeText)
                *rangeText = dlg.GetDlgItemText(IDC_NUMBER_RANGE);
            if (title)
                *title = dlg.GetWindowText();
            for (const char* text : texts) {
                // An accepted text closes the dialog, so the texts after it are not typed.
                if (dlg.HasEnded())
                    break;
                dlg.SetDlgItemText(IDC_NUMBER_VALUE, text);
                PressKey(Qt::Key_Return);
            }
            // If all texts were refused, Escape ends the dialog; otherwise DoModal would not
            // return. The result is then IDCANCEL.
            if (!dlg.HasEnded())
                PressKey(Qt::Key_Escape);
        });
        const int result = dlg.DoModal();
        for (const auto& box : boxes.m_boxes)
            messages.push_back(box.text);
        return result;
    }
};

TEST_F(NumberDialogTest, ThePositionDialogShowsItsRangeAndRefusesZero) {
    CCurrentPositionDlg dlg;
    dlg.m_minimum = 1;
    dlg.m_maximum = 500;
    dlg.m_value = 17;
    std::vector<std::string> messages;
    CString range;
    CString title;
    // 0 lies outside 1 to 500 and so gets the range message, not the one about zero. The three
    // refusals leave the dialog open, and 250 closes it.
    EXPECT_EQ(Enter(dlg, {"0", "501", "x", "250"}, messages, &range, &title), IDOK);
    EXPECT_EQ(range, "Enter the position number.\nRange: 1 to 500.");
    EXPECT_EQ(title, "Current Position");
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Please enter an integer between 1 and 500.",
                                        "Please enter an integer between 1 and 500.", "Please enter an integer."}));
    EXPECT_EQ(dlg.m_value, 250);
}

TEST_F(NumberDialogTest, ZeroInsideThePositionRangeGetsTheNonZeroMessage) {
    CCurrentPositionDlg dlg;
    dlg.m_minimum = -100;
    dlg.m_maximum = 100;
    std::vector<std::string> messages;
    // With -100 to 100 the range check lets 0 through and the check for zero refuses it. The
    // second text is the lower limit itself, which is accepted.
    EXPECT_EQ(Enter(dlg, {"0", "-100"}, messages), IDOK);
    EXPECT_EQ(messages, (std::vector<std::string>{"Entered number cannot be 0."}));
    EXPECT_EQ(dlg.m_value, -100);
}

TEST_F(NumberDialogTest, TheLengthDialogTakesTwoToFiveThousand) {
    struct Case {
        const char* text;
        int result;
        const char* message;
    };
    // Each case has one text, so a refusal ends in the Escape that Enter sends, hence IDCANCEL. A
    // null message means that no box may appear.
    for (const Case& c : {Case{"1", IDCANCEL, "Please enter an integer between 2 and 5000."},
                          Case{"5001", IDCANCEL, "Please enter an integer between 2 and 5000."},
                          Case{"2", IDOK, nullptr}, Case{"5000", IDOK, nullptr}}) {
        CCurrentTarnuLengthDlg dlg;
        dlg.m_minimum = 2;
        dlg.m_maximum = 5000;
        dlg.m_value = 20;
        std::vector<std::string> messages;
        CString range;
        CString title;
        EXPECT_EQ(Enter(dlg, {c.text}, messages, &range, &title), c.result) << c.text;
        EXPECT_EQ(range, "Enter the tarnunucleotide length.\nAcceptable range: 2 to 5000.");
        EXPECT_EQ(title, "Current Tarnu Length");
        if (c.message) {
            EXPECT_EQ(messages, (std::vector<std::string>{c.message})) << c.text;
        } else {
            EXPECT_TRUE(messages.empty()) << c.text;
        }
    }
}

TEST_F(NumberDialogTest, TheProgramsNumberEntriesRunTheirOwnDialogs) {
    struct Case {
        NumberEntry entry;
        const char* title;
        const char* range;
    };
    for (const Case& c :
         {Case{NumberEntry::currentPosition, "Current Position", "Enter the position number.\nRange: 1 to 500."},
          Case{NumberEntry::tarnuLength, "Current Tarnu Length",
               "Enter the tarnunucleotide length.\nAcceptable range: 1 to 500."}}) {
        // Both runs type the same 7, so the cancelled one shows that typed text does not reach the
        // caller's variable, which keeps its 17.
        for (const bool ok : {true, false}) {
            std::string title, range;
            WhenLoopRuns([&] {
                // AskNumber creates the dialog itself, so the test has no object to hold and finds
                // it through the active modal widget.
                auto* dialog = dynamic_cast<CNumberEntryDlg*>(CWnd::FromWidget(QApplication::activeModalWidget()));
                ASSERT_NE(dialog, nullptr) << c.title;
                title = dialog->GetWindowText().str();
                range = dialog->GetDlgItemText(IDC_NUMBER_RANGE).str();
                dialog->SetDlgItemText(IDC_NUMBER_VALUE, "7");
                PressKey(ok ? Qt::Key_Return : Qt::Key_Escape);
            });
            LONG value = 17;
            EXPECT_EQ(ProgramDialogs().AskNumber(c.entry, value, 1, 500), ok ? TRUE : FALSE) << c.title;
            EXPECT_EQ(title, c.title);
            EXPECT_EQ(range, c.range);
            EXPECT_EQ(value, ok ? 7 : 17) << c.title;
        }
    }
}

}  // namespace
