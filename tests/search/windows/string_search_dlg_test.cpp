/*
 * Opens the string search dialog by its plus and minus commands and compares its labels, fields
 * and presets with the pool and the search settings. Look prepares the steps and then sends the
 * command; the steps run while the dialog is open, and Cancel ends it. Expected patterns are
 * worked out from the pool's own letters, read forward for the plus command and as the reverse
 * complement for the minus command.
 */
#include "search/windows/string_search_dlg.h"

#include <QAbstractButton>
#include <string>

#include "chemistry/sequence/primer_slot.h"
#include "chemistry/strands/strand_letters.h"
#include "tests/search/windows/quick_search_fixture.h"

namespace {

class StringSearchDlgTest : public QuickSearchFixture {
protected:
    // Runs the string search command, looks at the open dialog and cancels it.
    void Look(UINT id, std::function<void(CStringSearchDlg&)> steps) {
        // Has to come before the command, since a modal dialog keeps control until it ends. The
        // steps are moved into the closure because they run later.
        WhenDialogRuns<CStringSearchDlg>([steps = std::move(steps)](CStringSearchDlg& dialog) {
            steps(dialog);
            ClickButton(dialog, IDCANCEL);
        });
        Command(id);
    }
    std::string Tarnu() {
        // Built from a pointer and a length, as the tarnu is a stretch inside the sequence and has
        // no terminator at its own end.
        return std::string(Pool().GetSequence() + Pool().m_currentPosition,
                           static_cast<std::size_t>(Pool().GetTarnuLength()));
    }
};

TEST_F(StringSearchDlgTest, TheLabelsNameTheTerminusLengthAndTheFieldsShowTheSettings) {
    // The three values show up below as the cleared ambiguity box, the 2 in the mismatch field and
    // the pattern.
    GetStringSearchSettings() = {0, 2, "ACG+TTT"};
    Look(ID_STRING_PLUS, [&](CStringSearchDlg& dialog) {
        const int n = Search().m_palindromeMin;
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_CURRENT_LABEL),
                  "3'-Terminus (" + std::to_string(n) + " nt) of the &Current+ Tarnu");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_UPPER_LABEL),
                  "3'-Terminus (" + std::to_string(n) + " nt) of the &Upper Primer");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_LOWER_LABEL),
                  "3'-Terminus (" + std::to_string(n) + " nt) of the &Lower Primer");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_PATTERN), "ACG+TTT");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_MISMATCHES), "2");
        EXPECT_EQ(ButtonOf(dialog, IDC_SS_AMBIGUOUS)->GetCheck(), 0);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_MISMATCH_LABEL), "mismatches");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_LEGEND),
                  "K(GT)   M(AC)   R(AG)   S(CG)   W(AT)   Y(CT)   B(not A)   D(not C)   H(not G)   V(not T)   "
                  "INX(any)");
        // The presets show their pictures, not their caption.
        auto* preset = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(IDC_SS_CURRENT)->GetWidget());
        EXPECT_FALSE(preset->icon().isNull());
        EXPECT_TRUE(preset->text().isEmpty());
    });
}

TEST_F(StringSearchDlgTest, TheMismatchLabelFollowsWhatIsTyped) {
    struct Case {
        const char* typed;
        const char* label;
    };
    // The label goes by the number, not by the characters: "01" is 1 and takes the singular, while
    // "11" takes the plural although it begins with a 1. Zero and an empty field take the plural
    // too.
    const Case cases[] = {{"1", "mismatch"},   {"2", "mismatches"}, {"", "mismatches"},
                          {"0", "mismatches"}, {"01", "mismatch"},  {"11", "mismatches"}};
    Look(ID_STRING_PLUS, [&](CStringSearchDlg& dialog) {
        for (const Case& c : cases) {
            dialog.SetDlgItemText(IDC_SS_MISMATCHES, c.typed);
            EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_MISMATCH_LABEL), c.label) << c.typed;
        }
    });
}

TEST_F(StringSearchDlgTest, PresetsTakeTheThreePrimeTerminusOfTheStrandAsItsStrandReadsIt) {
    m_doc->SetCurrentPosition(700, nullptr);
    const std::string tarnu = Tarnu();
    const int n = Search().m_palindromeMin;
    // The last n letters: with a tarnu of 20 and n = 6, substr starts at 14.
    const std::string terminus = tarnu.substr(tarnu.size() - static_cast<std::size_t>(n));
    std::string reverse(terminus);
    ReverseInPlace(reverse.data(), n, TRUE, FALSE);
    Look(ID_STRING_PLUS, [&](CStringSearchDlg& dialog) {
        ClickButton(dialog, IDC_SS_CURRENT);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_PATTERN), terminus.c_str());
        ClickButton(dialog, IDC_SS_STOP_CODONS);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_PATTERN), "TAA+TAG+TGA");
    });
    Look(ID_STRING_MINUS, [&](CStringSearchDlg& dialog) {
        ClickButton(dialog, IDC_SS_CURRENT);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_PATTERN), reverse.c_str());
    });
    // A primer shorter than n gives all its letters.
    EXPECT_EQ(CStringSearchDlg::TerminusOf("ACGTA", 5, 7, TRUE, FALSE), "ACGTA");
    // Reversed and complemented: ACGTA backwards is ATGCA, whose complement is TACGT. The 7 asked
    // for is cut to the 5 letters there are.
    EXPECT_EQ(CStringSearchDlg::TerminusOf("ACGTA", 5, 7, FALSE, FALSE), "TACGT");
    // The last three letters, AAC, are CAA backwards; the complement is written with U for RNA,
    // which gives GUU.
    EXPECT_EQ(CStringSearchDlg::TerminusOf("ACGTAAC", 7, 3, FALSE, TRUE), "GUU");
}

TEST_F(StringSearchDlgTest, AnEmptyPrimerSlotTurnsItsPresetOff) {
    // Fills the lower slot only, so the upper preset and its label have to be disabled while the
    // lower pair stays usable.
    m_doc->SetPrimerFromSequence('L', 900, 20, TRUE, TRUE, FALSE, TRUE);
    const TarnuRecord& lower = Pool().GetLower()->GetCurrent();
    const std::string letters(lower.m_letters, static_cast<std::size_t>(lower.m_length));
    const int n = Search().m_palindromeMin;
    Look(ID_STRING_MINUS, [&](CStringSearchDlg& dialog) {
        EXPECT_FALSE(IsEnabled(dialog, IDC_SS_UPPER));
        EXPECT_FALSE(IsEnabled(dialog, IDC_SS_UPPER_LABEL));
        EXPECT_TRUE(IsEnabled(dialog, IDC_SS_LOWER));
        EXPECT_TRUE(IsEnabled(dialog, IDC_SS_LOWER_LABEL));
        ClickButton(dialog, IDC_SS_LOWER);
        // The dialog was opened by the minus command, so the expected text is the reverse
        // complement, the first FALSE; the second FALSE keeps the letters as DNA.
        EXPECT_EQ(
            dialog.GetDlgItemText(IDC_SS_PATTERN),
            CStringSearchDlg::TerminusOf(letters.c_str(), lower.m_length, static_cast<std::int16_t>(n), FALSE, FALSE));
    });
}

TEST_F(StringSearchDlgTest, OnRnaTheStopCodonsAndTheLegendReadU) {
    // The pool is checked right after the command, so a switch that did not happen stops the test
    // before any text is compared. Four legend entries then differ from DNA: K, W, Y and V.
    Command(ID_DNA_RNA);
    ASSERT_TRUE(Pool().GetRna());
    Look(ID_STRING_PLUS, [&](CStringSearchDlg& dialog) {
        ClickButton(dialog, IDC_SS_STOP_CODONS);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_PATTERN), "UAA+UAG+UGA");
        EXPECT_EQ(dialog.GetDlgItemText(IDC_SS_LEGEND),
                  "K(GU)   M(AC)   R(AG)   S(CG)   W(AU)   Y(CU)   B(not A)   D(not C)   H(not G)   V(not U)   "
                  "INX(any)");
    });
}

}  // namespace
