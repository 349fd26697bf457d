/*
 * Checks the stored error code and the message box built from it. SetErrorCode picks the message,
 * ShowErrorMessage formats its text with the optional argument, and ErrorMessageStyle derives icon
 * and buttons from the code's range. A MessageBoxRecorder in the fixture answers the boxes and
 * keeps each call for inspection. The code outlives a single test, so the fixture clears it
 * afterwards.
 */
#include "chemistry/common/error_code.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "tests/support/message_box_recorder.h"

namespace {

class ErrorMessageTest : public testing::Test {
protected:
    // The SetGetAndClear test expects to find 0 at its start, whichever test ran before it.
    void TearDown() override { ClearErrorCode(); }

    // Needs at least one recorded box, since back() on an empty list is undefined.
    const MessageBoxRecorder::Call& LastCall() const { return m_boxes.Calls().back(); }

    MessageBoxRecorder m_boxes;
};

}  // namespace

TEST(ErrorCode, SetGetAndClear) {
    EXPECT_EQ(GetErrorCode(), 0);
    SetErrorCode(17);
    EXPECT_EQ(GetErrorCode(), 17);
    // A later code replaces the earlier one; the first error is not kept.
    SetErrorCode(35);
    EXPECT_EQ(GetErrorCode(), 35);
    ClearErrorCode();
    EXPECT_EQ(GetErrorCode(), 0);
}

// The cases sit on both sides of each border: up to 21 a warning with OK (0x30), 22 to 25
// information (0x40), 26 to 30 a question with Yes and No (0x24), 31 and 32 a warning with Yes, No
// and Cancel (0x33), and from 33 a plain box.
TEST_F(ErrorMessageTest, StyleGoesByTheRangeOfTheCode) {
    struct Case {
        LONG code;
        UINT style;
        int answer;
    };
    const Case cases[] = {
        {-1, 0x30, IDOK},  {0, 0x30, IDOK},  {1, 0x30, IDOK},   {17, 0x30, IDOK}, {21, 0x30, IDOK},
        {22, 0x40, IDOK},  {25, 0x40, IDOK}, {26, 0x24, IDYES}, {30, 0x24, IDNO}, {31, 0x33, IDCANCEL},
        {32, 0x33, IDYES}, {33, 0x00, IDOK}, {37, 0x00, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        EXPECT_EQ(ErrorMessageStyle(c.code), c.style);
        SetErrorCode(c.code);
        // Must be queued before the box is shown, because ShowErrorMessage returns this answer.
        m_boxes.QueueAnswer(c.answer);
        const std::size_t shown = m_boxes.Calls().size();
        EXPECT_EQ(ShowErrorMessage("x"), c.answer);
        // Exactly one box per call. The test stops here otherwise, as LastCall would describe the
        // box of an earlier case.
        ASSERT_EQ(m_boxes.Calls().size(), shown + 1);
        EXPECT_EQ(LastCall().type, c.style);
        EXPECT_EQ(LastCall().helpId, 0u);
        EXPECT_EQ(GetErrorCode(), c.code) << "showing must not clear the code";
    }
}

// A code without a message still opens a box, with empty text, and the argument does not leak into
// it. The codes cover all five style ranges as well as values far outside them.
TEST_F(ErrorMessageTest, CodesWithoutATextShowAnEmptyBox) {
    for (const LONG code : {0, 18, 21, 22, 26, 31, 33, 36, 1000, -4}) {
        SetErrorCode(code);
        ShowErrorMessage("ignored");
        ASSERT_FALSE(m_boxes.Calls().empty());
        EXPECT_EQ(LastCall().text, "") << "code " << code;
    }
}

// The argument is a CString object rather than a character pointer, and its characters must end up
// in the message just the same.
TEST_F(ErrorMessageTest, ACStringArgumentIsFormattedAsItsText) {
    if (!LookupString(492))
        GTEST_SKIP() << "the string table does not hold the error message 492 yet";
    SetErrorCode(17);
    ShowErrorMessage(CString("/data/gone.seq"));
    EXPECT_EQ(m_boxes.LastText(), "Cannot open file /data/gone.seq.\nFile has been moved or deleted.");
}

TEST_F(ErrorMessageTest, AMessageWithoutArgumentsShowsAsItStands) {
    if (!LookupString(448))
        GTEST_SKIP() << "the string table does not hold the error message 448 yet";
    SetErrorCode(27);
    m_boxes.QueueAnswer(IDNO);
    // Called without an argument, the function has to show a message that has no place for one,
    // and still pass the answer back.
    EXPECT_EQ(ShowErrorMessage(), IDNO);
    EXPECT_EQ(m_boxes.LastText(), "Range is invalid.\nSearch anyway?");
    EXPECT_EQ(LastCall().type, UINT(MB_ICONQUESTION | MB_YESNO));
}

// Codes missing from this table are ones without a text, such as 18 or 26. The same argument is
// passed for each code, so messages with no place for it, such as 9, must ignore it.
TEST_F(ErrorMessageTest, EachCodeShowsItsOwnMessage) {
    struct Case {
        LONG code;
        const char* text;  // formatted with "ARG"
    };
    const Case cases[] = {
        {1, "This file does not contain valid sequence data:\nARG."},
        {2, "This file does not contain a valid tarnunucleotide database:\nARG."},
        {3, "This file does not contain valid memory table data:\nARG."},
        {4, "This file does not contain a valid restriction enzyme database:\nARG."},
        {5, "This file does not contain valid codon usage data:\nARG."},
        {6, "This file does not contain valid sequence frequency data:\nARG."},
        {7, "This file does not contain valid work file data:\nARG."},
        {8, "The maximum primer length\nis ARG nucleotides."},
        {9, "Entered number cannot be 0."},
        {10, "Choose value greater or equal to ARG. "},
        {11, "Choose value greater than ARG."},
        {12, "Choose value less or equal to ARG."},
        {13, "File set name contains illegal character '\\'."},
        {14, "Expecting an integer number."},
        {15, "Expecting a float number."},
        {16, "Cannot read the number."},
        {17, "Cannot open file ARG.\nFile has been moved or deleted."},
        {23, "Search failed."},
        {24, "Too many sites found."},
        {25, "No sites found."},
        {27, "Range is invalid.\nSearch anyway?"},
        {28, "Duplicate sequence has been found.\n\nDo you want to insert duplicate sequences into this database?"},
        {29,
         "The position numbers you wish to read may be unrelated to the current sequence file.\n\n"
         "Do you wish to read them?"},
        {30, "Revert to the last saved version of\nARG?"},
        {32, "Sequence has changed.\nDo you want to accept changes?"},
    };
    // A single id is looked up for the whole set: if 416 is present, the other messages are
    // expected to be there too.
    if (!LookupString(416))
        GTEST_SKIP() << "the string table does not hold the error messages yet";
    for (const auto& c : cases) {
        SetErrorCode(c.code);
        ShowErrorMessage("ARG");
        EXPECT_EQ(m_boxes.LastText(), c.text) << "code " << c.code;
    }
}
