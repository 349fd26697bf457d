// The record dialog: days follow the month and leap years, OK needs an ID and two
// letters, the sequence takes nucleic letters only, and OK stores every text.
#include <QApplication>

#include <gtest/gtest.h>

#include "../analyses/analysis_window_fixture.h"
#include "database/database_ids.h"
#include "database/db_record_dlg.h"
#include "platform/ui/combo_box.h"
#include "tests/support/dialog_driver.h"

namespace {

// Runs the record dialog modally on a filled record, drives its controls from inside the modal
// loop, then checks both what was seen there and what OK wrote back. The derived class opens up
// the protected handlers, so a test can send a control's notification or press OK directly. A
// table test covers the day count per month on its own.
class RecordDialog : public CDBRecordDlg {
public:
    using CDBRecordDlg::CDBRecordDlg;
    void Notify(UINT id, UINT code) { OnControlNotify(id, code, GetDlgItem(id)); }
    void Ok() { OnOK(); }
};

TEST(RecordDialogDays, FebruaryFollowsTheLeapYearRule) {
    // Months count from 0 here: {1, 1900, 28} is February of a century year not divisible by 400,
    // and {3, 2023, 30} is April.
    const struct {
        int month, year, days;
    } cases[] = {{1, 2000, 29}, {1, 1900, 28}, {1, 2024, 29}, {1, 2023, 28}, {3, 2023, 30}, {0, 2023, 31}};
    for (const auto& c : cases)
        EXPECT_EQ(CDBRecordDlg::DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

using RecordDialogTest = AnalysisWindowFixture;

TEST_F(RecordDialogTest, OkNeedsAnIdAndTwoLettersAndStoresTheTexts) {
    ClearPendingQuit();
    DBRecord record;
    record.m_number = 12;
    record.m_day = 31;
    record.m_month = 1;
    record.m_year = 2023;
    RecordDialog dialog(m_main);
    dialog.m_pRecord = &record;
    std::string caption;
    // Each result starts at the opposite of what is expected, so a step that never ran fails its
    // check.
    bool okAtStart = true, okWithOneLetter = true, okWithTwo = false;
    int daysInApril = 0, dayInApril = -1;
    std::string typed;
    // Queued before DoModal, which blocks until the dialog ends; the controls are used while it is
    // open.
    WhenLoopRuns([&] {
        caption = dialog.GetWindowText().c_str();
        okAtStart = dialog.GetDlgItem(1)->IsWindowEnabled();
        dialog.SetDlgItemText(IDC_DB_ID, "p1");
        dialog.Notify(IDC_DB_ID, EN_CHANGE);
        FocusControl(dialog.GetDlgItem(IDC_DB_SEQUENCE));
        // Of the four keys typed in all, the digit and the space are dropped and the letters
        // become capitals, giving "AC".
        PressKey(Qt::Key_A, Qt::NoModifier, "a");
        PressKey(Qt::Key_1, Qt::NoModifier, "1");
        PressKey(Qt::Key_Space, Qt::NoModifier, " ");
        dialog.Notify(IDC_DB_SEQUENCE, EN_CHANGE);
        okWithOneLetter = dialog.GetDlgItem(1)->IsWindowEnabled();
        PressKey(Qt::Key_C, Qt::NoModifier, "c");
        dialog.Notify(IDC_DB_SEQUENCE, EN_CHANGE);
        okWithTwo = dialog.GetDlgItem(1)->IsWindowEnabled();
        typed = dialog.GetDlgItem(IDC_DB_SEQUENCE)->GetWindowText().c_str();
        // Index 3 is April, stored as month 4. Day 31 does not exist there, so the selection falls
        // to index 0, stored as day 1, not to day 30.
        static_cast<CComboBox*>(dialog.GetDlgItem(IDC_DB_MONTH))->SetCurSel(3);
        dialog.Notify(IDC_DB_MONTH, CBN_SELCHANGE);
        auto* days = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_DB_DAY));
        daysInApril = days->GetCount();
        dayInApril = days->GetCurSel();
        dialog.SetDlgItemText(IDC_DB_REFERENCE, "");
        dialog.Ok();
    });
    ASSERT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(caption, "Record #12");
    EXPECT_FALSE(okAtStart);
    EXPECT_FALSE(okWithOneLetter);
    EXPECT_TRUE(okWithTwo);
    EXPECT_EQ(typed, "AC");
    EXPECT_EQ(daysInApril, 30);
    EXPECT_EQ(dayInApril, 0);
    EXPECT_EQ(record.m_month, 4);
    EXPECT_EQ(record.m_day, 1);
    EXPECT_EQ(record.m_year, 2023);
    EXPECT_STREQ(record.m_id, "p1");
    EXPECT_STREQ(record.m_sequence, "AC");
    // Empty texts are stored as empty texts, not absent.
    ASSERT_NE(record.m_reference, nullptr);
    EXPECT_STREQ(record.m_reference, "");
    // The record's texts were allocated on their own and must be released explicitly.
    FreeDBRecordStrings(record);
}

}  // namespace
