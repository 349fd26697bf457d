/*
 * Checks the print/save choices at two levels: the helpers that tie check boxes and radio buttons
 * to single bytes of one array, and the five-page sheet that edits this array. The command tests
 * hand their steps to WhenDialogRuns before they call DoPrintSaveOptionsCommand, because the
 * command stays in the modal loop while the steps click. The outcome is then read from the global
 * settings, from the flag of the changed group and, in one test, from the settings file. Arrays
 * are compared whole, so a stray byte fails as surely as a missing one.
 */
#include <algorithm>
#include <set>

#include "app/dialogs/ps_options_dlg.h"
#include "app/shell/settings_commands.h"
#include "platform/core/message_box.h"
#include "tests/app/dialogs/settings_dialog_support.h"

namespace {

using Choices = std::array<BYTE, kPrintSaveOptionsSize>;

// The state expected of fresh settings: 41 is the "current" choice among the radio bytes 39-41, 37
// and 42 are the first bytes of the two pairs, and 36 is a check box by itself. The other bytes
// are zero, so no box of bytes 0-35 starts ticked.
Choices DefaultChoices() {
    // The empty braces zero the array; without them its bytes would be indeterminate and the
    // comparisons meaningless.
    Choices bytes{};
    for (const int byte : {36, 37, 41, 42})
        bytes[static_cast<std::size_t>(byte)] = 1;
    return bytes;
}

TEST(PSOptionsBytesTest, EveryCheckBoxOwnsOneByteAndTheRadioBytesStayApart) {
    // The Analyze 1 grid in row order, as its controls 1300-1316 show it.
    const int analyze1[] = {0, 10, 1, 5, 11, 12, 2, 6, 13, 3, 7, 14, 8, 15, 4, 9, 16};
    // This must be an ASSERT: the loop below indexes the table up to this size, so a shorter table
    // has to end the test first.
    ASSERT_EQ(PSAnalyze1Checks().size(), std::size(analyze1));
    for (std::size_t i = 0; i < std::size(analyze1); ++i) {
        EXPECT_EQ(PSAnalyze1Checks()[i].control, 1300 + i);
        // Index 3, for example, is control 1303 and must own byte 5.
        EXPECT_EQ(PSAnalyze1Checks()[i].byte, analyze1[i]) << "control " << 1300 + i;
    }
    std::set<int> bytes;
    std::set<UINT> controls;
    for (const auto* checks : {&PSAnalyze1Checks(), &PSAnalyze2Checks(), &PSSearchDataChecks()})
        for (const PSCheckBinding& check : *checks) {
            // insert gives false in second for a value already present, so a byte or control
            // shared by two pages fails at the binding that repeats it.
            EXPECT_TRUE(bytes.insert(check.byte).second) << "byte " << check.byte;
            EXPECT_TRUE(controls.insert(check.control).second) << "control " << check.control;
        }
    // Bytes 0-35 are windows' check boxes; 36-43 belong to the Database page and the pairs.
    EXPECT_EQ(bytes.size(), 36u);
    // A set is ordered, so these are its extremes. 36 distinct integers from 0 to 35 leave no room
    // for a gap.
    EXPECT_EQ(*bytes.begin(), 0);
    EXPECT_EQ(*bytes.rbegin(), 35);
}

TEST(PSOptionsBytesTest, TheGeneralChoiceIsExactlyOneOfThreeBytes) {
    // Malformed arrays still give a choice: with both selected and allOpen set, selected wins and
    // the answer is 0; with no byte set it is 2, the current one.
    struct Case {
        BYTE selected, allOpen, current;
        int choice;
    } cases[] = {{1, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 2}, {1, 1, 0, 0}, {0, 0, 0, 2}};
    for (const Case& c : cases) {
        Choices bytes = DefaultChoices();
        bytes[PS_SELECTED] = c.selected;
        bytes[PS_ALL_OPEN] = c.allOpen;
        bytes[PS_CURRENT] = c.current;
        EXPECT_EQ(PSGeneralChoice(bytes.data()), c.choice) << int(c.selected) << int(c.allOpen) << int(c.current);
    }
    for (int choice = 0; choice < 3; ++choice) {
        Choices bytes{};
        // Starting from ones shows that the setter also clears the two losing bytes; from zeros, a
        // setter that never cleared anything would pass.
        bytes.fill(1);
        SetPSGeneralChoice(bytes.data(), choice);
        EXPECT_EQ(bytes[PS_SELECTED] + bytes[PS_ALL_OPEN] + bytes[PS_CURRENT], 1) << choice;
        EXPECT_EQ(bytes[static_cast<std::size_t>(PS_SELECTED + choice)], 1) << choice;
        EXPECT_EQ(PSChoicesSelectable(bytes.data()), choice == 0);
        // Nothing else moves.
        EXPECT_EQ(bytes[38], 1);
        // 38 and 42 are the direct neighbours of the radio bytes 39-41, where a write off by one
        // would land.
        EXPECT_EQ(bytes[42], 1);
    }
    for (const int first : {PS_DB_LIST_ONLY, PS_PAIRS_LIST_ONLY})
        for (const bool firstChosen : {true, false}) {
            Choices bytes{};
            // A pair is two adjacent bytes with exactly one set: true gives 1, 0 and false gives
            // 0, 1.
            SetPSPair(bytes.data(), first, firstChosen);
            EXPECT_EQ(bytes[static_cast<std::size_t>(first)], firstChosen ? 1 : 0);
            EXPECT_EQ(bytes[static_cast<std::size_t>(first + 1)], firstChosen ? 0 : 1);
            EXPECT_EQ(PSFirstOfPair(bytes.data(), first), firstChosen);
        }
}

class PSOptionsCommandTest : public SettingsDialogTest {};

// The steps only look and leave the sheet open, so WhenDialogRuns cancels it. That is why the
// command returns false and neither the bytes nor the flag may change.
TEST_F(PSOptionsCommandTest, TheDefaultsShowCurrentListOnlyAndSelectedPrimersOnly) {
    ASSERT_EQ(m_global->m_psOptions, DefaultChoices());
    // If the command never ran a modal loop, the expectations in the lambda would be skipped
    // without a word; this flag turns that into a failure.
    bool looked = false;
    WhenDialogRuns<CPSOptionsDlg>([&](CPSOptionsDlg& sheet) {
        looked = true;
        EXPECT_EQ(sheet.GetWindowText(), "Print/Save Options");
        EXPECT_EQ(sheet.GetPageCount(), 5);
        // OK and Cancel stand where Apply and Help were; those two are hidden.
        EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowVisible());
        EXPECT_FALSE(sheet.GetDlgItem(IDHELP)->IsWindowVisible());
        CRect ok, cancel;
        sheet.GetDlgItem(IDOK)->GetWindowRect(&ok);
        sheet.GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
        CRect client;
        sheet.GetClientRect(&client);
        // The button rectangles are in screen coordinates, so the client area has to be moved
        // there before the edges are compared.
        sheet.ClientToScreen(&client);
        EXPECT_LT(ok.right, cancel.left);
        EXPECT_GT(cancel.right, client.right - 20);
        CPropertyPage& general = *sheet.GetPage(0);
        EXPECT_EQ(general.IsDlgButtonChecked(IDC_PS_CURRENT), 1u);
        EXPECT_EQ(general.IsDlgButtonChecked(IDC_PS_SELECTED), 0u);
        // A failed ASSERT in the lambda leaves only the lambda: the dialog is then cancelled and
        // the test body goes on.
        ASSERT_TRUE(sheet.SetActivePage(2));
        EXPECT_EQ(sheet.GetPage(2)->IsDlgButtonChecked(IDC_PS_PAIRS_LIST_ONLY), 1u);
        ASSERT_TRUE(sheet.SetActivePage(4));
        CPropertyPage& database = *sheet.GetPage(4);
        EXPECT_EQ(database.IsDlgButtonChecked(IDC_PS_DB_LIST_ONLY), 1u);
        EXPECT_EQ(database.IsDlgButtonChecked(IDC_PS_DB_FULL), 0u);
        EXPECT_EQ(database.IsDlgButtonChecked(IDC_PS_DB_SELECTED_ONLY), 1u);
        // "&Current" greys the windows of every page but the Database one.
        EXPECT_TRUE(IsEnabled(database, IDC_PS_DB_SELECTED_ONLY));
        ASSERT_TRUE(sheet.SetActivePage(1));
        EXPECT_FALSE(IsEnabled(*sheet.GetPage(1), IDC_PS_ANALYZE1_FIRST));
    });
    EXPECT_FALSE(DoPrintSaveOptionsCommand());
    EXPECT_TRUE(looked);
    EXPECT_EQ(m_global->m_psOptions, DefaultChoices());
    EXPECT_FALSE(Modified(SG_PRINT_SAVE));
}

// Page 1 is activated again after each change on the first page, so its greying must follow the
// present choice and not the one it was first shown with.
TEST_F(PSOptionsCommandTest, ChoosingAllOpenGreysAnalyze1UntilSelectedComesBack) {
    WhenDialogRuns<CPSOptionsDlg>([&](CPSOptionsDlg& sheet) {
        CPropertyPage& general = *sheet.GetPage(0);
        ClickButton(general, IDC_PS_SELECTED);
        ASSERT_TRUE(sheet.SetActivePage(1));
        for (const PSCheckBinding& check : PSAnalyze1Checks())
            EXPECT_TRUE(IsEnabled(*sheet.GetPage(1), check.control)) << check.control;
        ASSERT_TRUE(sheet.SetActivePage(0));
        ClickButton(general, IDC_PS_ALL_OPEN);
        ASSERT_TRUE(sheet.SetActivePage(1));
        for (const PSCheckBinding& check : PSAnalyze1Checks())
            EXPECT_FALSE(IsEnabled(*sheet.GetPage(1), check.control)) << check.control;
        ASSERT_TRUE(sheet.SetActivePage(0));
        ClickButton(general, IDC_PS_SELECTED);
        ASSERT_TRUE(sheet.SetActivePage(1));
        EXPECT_TRUE(IsEnabled(*sheet.GetPage(1), IDC_PS_ANALYZE1_FIRST + 16));
        // Tick the Lower primer's internal stability (byte 16) and go for OK.
        ClickButton(*sheet.GetPage(1), IDC_PS_ANALYZE1_FIRST + 16);
        ClickButton(sheet, IDOK);
    });
    EXPECT_TRUE(DoPrintSaveOptionsCommand());
    // The choice moves from byte 41 to byte 39 and the ticked box adds byte 16; the rest stays at
    // the defaults.
    Choices expected = DefaultChoices();
    expected[PS_CURRENT] = 0;
    expected[PS_SELECTED] = 1;
    expected[16] = 1;
    EXPECT_EQ(m_global->m_psOptions, expected);
    EXPECT_TRUE(Modified(SG_PRINT_SAVE));
    std::vector<BYTE> stored;
    ASSERT_TRUE(SavedProfile()->GetProfileBinary("Print/Save Parameters", "[PSOptions]", stored));
    EXPECT_EQ(stored, std::vector<BYTE>(expected.begin(), expected.end()));
}

TEST_F(PSOptionsCommandTest, OkOnTheFirstPageKeepsTheBytesAndStillMarksTheGroup) {
    Choices start{};
    // Sets bytes 0, 3, 6 and so on. Pair 37/38 is left with neither byte set, a state its setter
    // never writes, and OK must not tidy it up.
    for (int byte = 0; byte < kPrintSaveOptionsSize; byte += 3)
        start[static_cast<std::size_t>(byte)] = 1;
    start[PS_SELECTED] = 1;
    start[PS_ALL_OPEN] = 0;
    start[PS_CURRENT] = 0;
    m_global->m_psOptions = start;
    WhenDialogRuns<CPSOptionsDlg>([](CPSOptionsDlg& sheet) { ClickButton(sheet, IDOK); });
    EXPECT_TRUE(DoPrintSaveOptionsCommand());
    EXPECT_EQ(m_global->m_psOptions, start);
    EXPECT_TRUE(Modified(SG_PRINT_SAVE));
}

// Whatever the clicks wrote while the sheet was open must not be left in the global settings after
// Cancel.
TEST_F(PSOptionsCommandTest, CancelDiscardsEvenTheRadioButtonsThatWroteAtOnce) {
    WhenDialogRuns<CPSOptionsDlg>([&](CPSOptionsDlg& sheet) {
        ClickButton(*sheet.GetPage(0), IDC_PS_ALL_OPEN);
        ASSERT_TRUE(sheet.SetActivePage(3));
        ClickButton(*sheet.GetPage(3), IDC_PS_SEARCH_FIRST);
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_FALSE(DoPrintSaveOptionsCommand());
    EXPECT_EQ(m_global->m_psOptions, DefaultChoices());
    EXPECT_FALSE(Modified(SG_PRINT_SAVE));
}

TEST_F(PSOptionsCommandTest, ThePagesWriteTheirPairsAndBoxesOnOk) {
    WhenDialogRuns<CPSOptionsDlg>([&](CPSOptionsDlg& sheet) {
        // Selected has to come first, because the default "current" choice greys the boxes of page
        // 2.
        ClickButton(*sheet.GetPage(0), IDC_PS_SELECTED);
        ASSERT_TRUE(sheet.SetActivePage(2));
        ClickButton(*sheet.GetPage(2), IDC_PS_PAIRS_FULL);
        ClickButton(*sheet.GetPage(2), IDC_PS_ANALYZE2_FIRST + 6);  // Frequencies, byte 23
        ASSERT_TRUE(sheet.SetActivePage(4));
        ClickButton(*sheet.GetPage(4), IDC_PS_DB_FULL);
        ClickButton(*sheet.GetPage(4), IDC_PS_DB_SELECTED_ONLY);
        ClickButton(sheet, IDOK);
    });
    EXPECT_TRUE(DoPrintSaveOptionsCommand());
    // Built from zero because each default byte moves: 36 is unticked, 37 gives way to 38, 41 to
    // 39 and 42 to 43. Byte 23 is the newly ticked box.
    Choices expected{};
    for (const int byte : {23, 38, 39, 43})
        expected[static_cast<std::size_t>(byte)] = 1;
    EXPECT_EQ(m_global->m_psOptions, expected);
}

}  // namespace
