/*
 * Runs the non-search parameters dialog modally and checks its field validation, its recomputed
 * salt total and what reaches the global settings and the saved profile. Each test first registers
 * a callback with WhenDialogRuns, then starts the dialog, either through
 * DoNonSearchParametersCommand or by calling DoModal directly. The callback plays the user and has
 * to end the dialog with a button. Checks after the call then show whether the edits were stored
 * or dropped.
 */
#include "app/dialogs/non_search_params_dlg.h"
#include "app/shell/settings_commands.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/message_box.h"
#include "platform/ui/edit.h"
#include "tests/app/dialogs/settings_dialog_support.h"

namespace {

// Builds the expected text of the total field from the same salt function the settings use. The
// trailing space is part of the field's text, so the comparison fails without it.
std::string TotalFor(float mono, float mg) {
    CString text;
    text.Format("%.1f ", static_cast<double>(EffectiveMonovalentSalt(mono, mg)));
    return text.c_str();
}

class NonSearchCommandTest : public SettingsDialogTest {};

TEST_F(NonSearchCommandTest, TheTotalFollowsTheSaltsWhenTheFieldIsLeft) {
    m_global->m_mnvConc = 1000.0f;
    m_global->m_mgConc = 1.5f;
    WhenDialogRuns<CNonSearchParamsDlg>([](CNonSearchParamsDlg& dialog) {
        EXPECT_EQ(dialog.GetWindowText(), "Non-Search Parameters");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_MONO), "1000.0");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_MG), "1.5");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_TOTAL), TotalFor(1000.0f, 1.5f));
        FocusControl(dialog.GetDlgItem(IDC_NS_MG));
        dialog.SetDlgItemText(IDC_NS_MG, "3.04");
        // Moving the focus away is what triggers the update; setting the text alone is not relied
        // on. The typed 3.04 is rounded to 3.0, and the total is expected to follow the rounded
        // value.
        FocusControl(dialog.GetDlgItem(IDC_NS_CONC));
        EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_TOTAL), TotalFor(1000.0f, 3.0f));
        // The field shows its value again with one decimal.
        EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_MG), "3.0");
        ClickButton(dialog, IDOK);
    });
    EXPECT_TRUE(DoNonSearchParametersCommand());
    EXPECT_FLOAT_EQ(m_global->m_mgConc, 3.0f);
    // The derived values must be refreshed along with the inputs: the salt correction is computed
    // from the effective concentration, not from the raw one.
    EXPECT_FLOAT_EQ(m_global->m_effMnvConc, EffectiveMonovalentSalt(1000.0f, 3.0f));
    EXPECT_FLOAT_EQ(m_global->m_saltCorrection, SaltCorrection(m_global->m_effMnvConc));
    EXPECT_TRUE(Modified(SG_NON_SEARCH));
    EXPECT_TRUE(m_boxes.Calls().empty());
    // The profile keeps the number as text, so it is parsed back and compared as a float instead
    // of relying on its exact format.
    const CString stored = SavedProfile()->GetProfileString("Non-Search Parameters", "[MgConc]");
    EXPECT_FLOAT_EQ(static_cast<float>(std::atof(stored.c_str())), 3.0f) << stored.c_str();
}

TEST_F(NonSearchCommandTest, LeavingForCancelOrDefaultsChecksNothingAnotherFieldDoes) {
    WhenDialogRuns<CNonSearchParamsDlg>([this](CNonSearchParamsDlg& dialog) {
        FocusControl(dialog.GetDlgItem(IDC_NS_MG));
        dialog.SetDlgItemText(IDC_NS_MG, "-1");
        // The bad -1 is still in the field, yet moving to Cancel or Defaults must not complain, or
        // the user could not back out or reset without first correcting it.
        FocusControl(dialog.GetDlgItem(IDCANCEL));
        FocusControl(dialog.GetDlgItem(IDC_NS_MG));
        FocusControl(dialog.GetDlgItem(IDC_NS_DEFAULTS));
        EXPECT_TRUE(m_boxes.Calls().empty()) << m_boxes.LastText();
        FocusControl(dialog.GetDlgItem(IDC_NS_MG));
        FocusControl(dialog.GetDlgItem(IDC_NS_TEMPERATURE));
        // Exactly one message is expected: the two earlier focus changes added none, and returning
        // the focus to the field must not raise a second.
        ASSERT_EQ(m_boxes.Calls().size(), 1u);
        // rfind with position 0 matches at the start only, so this is a prefix test that leaves
        // the rest of the message open.
        EXPECT_EQ(m_boxes.LastText().rfind("Choose value greater or equal to 0", 0), 0u) << m_boxes.LastText();
        // The focus went back to the bad field, and the dialog stays.
        EXPECT_EQ(CWnd::GetFocus(), dialog.GetDlgItem(IDC_NS_MG));
        EXPECT_FALSE(dialog.HasEnded());
        ClickButton(dialog, IDCANCEL);
    });
    EXPECT_FALSE(DoNonSearchParametersCommand());
    EXPECT_FLOAT_EQ(m_global->m_mgConc, 0.0f);
    EXPECT_FALSE(Modified(SG_NON_SEARCH));
}

TEST_F(NonSearchCommandTest, DefaultsThenCancelChangesNothingDefaultsThenOkStoresThem) {
    m_global->m_mnvConc = 50.0f;
    m_global->m_mgConc = 2.0f;
    m_global->m_conc = 250.0f;
    m_global->m_degrC = 37;
    // Cancel has to come first: it must leave the values set above untouched, so the OK pass
    // starts from the same state. The reverse order would leave the defaults in place and prove
    // nothing about Cancel.
    for (const UINT button : {static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDOK)}) {
        WhenDialogRuns<CNonSearchParamsDlg>([button](CNonSearchParamsDlg& dialog) {
            ClickButton(dialog, IDC_NS_DEFAULTS);
            EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_MONO), "1000.0");
            EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_MG), "0.0");
            EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_CONC), "100.0");
            EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_TEMPERATURE), "25");
            EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_TOTAL), TotalFor(1000.0f, 0.0f));
            ClickButton(dialog, button);
        });
        EXPECT_EQ(DoNonSearchParametersCommand(), button == IDOK);
        const bool ok = button == IDOK;
        EXPECT_FLOAT_EQ(m_global->m_mnvConc, ok ? 1000.0f : 50.0f);
        EXPECT_FLOAT_EQ(m_global->m_mgConc, ok ? 0.0f : 2.0f);
        EXPECT_FLOAT_EQ(m_global->m_conc, ok ? 100.0f : 250.0f);
        EXPECT_EQ(m_global->m_degrC, ok ? 25 : 37);
        EXPECT_EQ(Modified(SG_NON_SEARCH), ok);
    }
    EXPECT_FLOAT_EQ(m_global->m_rlnConc, RLnConcentration(100.0f));
    // The fallback of -1 tells a missing entry apart from a stored 25.
    EXPECT_EQ(SavedProfile()->GetProfileInt("Non-Search Parameters", "[DegrC]", -1), 25u);
}

TEST_F(NonSearchCommandTest, ATemperatureThatIsNoIntegerGetsTheFrameworksMessage) {
    WhenDialogRuns<CNonSearchParamsDlg>([this](CNonSearchParamsDlg& dialog) {
        // Three attempts share one dialog, since a refused OK leaves it open: 2.5 fails to parse
        // as an integer, -3 parses but is below the range, and 42 is accepted and closes it.
        dialog.SetDlgItemText(IDC_NS_TEMPERATURE, "2.5");
        ClickButton(dialog, IDOK);
        EXPECT_FALSE(dialog.HasEnded());
        EXPECT_EQ(m_boxes.LastText(), "Please enter an integer.");
        dialog.SetDlgItemText(IDC_NS_TEMPERATURE, "-3");
        ClickButton(dialog, IDOK);
        EXPECT_FALSE(dialog.HasEnded());
        EXPECT_EQ(m_boxes.LastText().rfind("Choose value greater or equal to 0", 0), 0u) << m_boxes.LastText();
        dialog.SetDlgItemText(IDC_NS_TEMPERATURE, "42");
        ClickButton(dialog, IDOK);
    });
    EXPECT_TRUE(DoNonSearchParametersCommand());
    EXPECT_EQ(m_global->m_degrC, 42);
}

TEST_F(NonSearchCommandTest, AnUntouchedConcentrationIsNotRewritten) {
    // Shown with one decimal as 100.0, 0.1 and 12.3; only the temperature is typed.
    NonSearchRecord record{100.04f, 0.06f, 12.34f, 30};
    WhenDialogRuns<CNonSearchParamsDlg>([](CNonSearchParamsDlg& dialog) {
        EXPECT_EQ(dialog.GetDlgItemText(IDC_NS_MONO), "100.0");
        dialog.SetDlgItemText(IDC_NS_TEMPERATURE, "31");
        dialog.SetDlgItemText(IDC_NS_CONC, "12.5");
        ClickButton(dialog, IDOK);
    });
    CNonSearchParamsDlg dialog;
    // The dialog works on this record through the pointer, so it must be set before DoModal and
    // the record must outlive the call.
    dialog.m_pRecord = &record;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Compared exactly on purpose. Reading the displayed text back would turn 100.04 into 100.0
    // and 0.06 into 0.1, so an unedited field has to keep its full precision. The edited
    // concentration does take the typed 12.5.
    EXPECT_EQ(record.mono, 100.04f);
    EXPECT_EQ(record.mg, 0.06f);
    EXPECT_FLOAT_EQ(record.conc, 12.5f);
    EXPECT_EQ(record.temperature, 31);
}

}  // namespace
