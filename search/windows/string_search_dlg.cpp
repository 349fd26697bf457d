/*
 * Fills in and answers the modal prompt for a search pattern. OnInitDialog prepares labels,
 * alphabet and enabled buttons from m_n and the pool, and OnCommand turns a preset click into
 * pattern text through TerminusOf and SetPattern. The presets write to the edit control, so
 * m_strPattern and the other results follow in DoDataExchange. A null m_pPool is allowed: the
 * dialog then works as for DNA and has no primers to offer.
 */
#include "search/windows/string_search_dlg.h"

#include <algorithm>
#include <cstdlib>

#include "app/drawing/colors.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/core/string_table.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNAMIC(CStringSearchDlg, CDialog)

namespace {

constexpr UINT IDS_MISMATCH = 443;
constexpr UINT IDS_MISMATCHES = 444;
constexpr AlphabetType kDnaPatternAlphabet = 5;
constexpr AlphabetType kRnaPatternAlphabet = 6;
constexpr int kProgramBlue = 2;
// The mismatches edit is read as a number from its first characters.
constexpr int kMismatchDigits = 8;

}  // namespace

CStringSearchDlg::CStringSearchDlg(CWnd* pParent) : CDialog(IDD_STRING_SEARCH, pParent) {}

// With letters "ACGTT", length 5 and n 3, the + strand gives "GTT" and the - strand gives "AAC",
// the complements of T, T, G in that order. A zero or negative n or length gives an empty text.
CString CStringSearchDlg::TerminusOf(const char* letters, LONG length, std::int16_t n, BOOL plusStrand, BOOL rna) {
    // The inner max keeps the upper bound from falling below 0, because std::clamp is undefined
    // when its bounds are reversed.
    const LONG count = std::clamp<LONG>(n, 0, std::max<LONG>(length, 0));
    std::string text;
    if (plusStrand) {
        text.assign(letters + length - count, static_cast<std::size_t>(count));
    } else {
        // The complements from the 3' end backwards: the 3' terminus as the - strand reads it.
        for (LONG i = length - 1; i >= length - count; --i)
            text.push_back(ComplementBase(letters[i], rna));
    }
    return CString(text);
}

CWnd* CStringSearchDlg::GetControlObject(const DialogControl& control) {
    if (control.id == IDC_SS_PATTERN)
        return &m_patternEdit;
    // The four button ids must stay consecutive and in the order of m_buttons: 1097 to 1100 become
    // indexes 0 to 3, so IDC_SS_LOWER (1099) is m_buttons[2].
    if (control.id >= IDC_SS_CURRENT && control.id <= IDC_SS_STOP_CODONS)
        return &m_buttons[control.id - IDC_SS_CURRENT];
    return CDialog::GetControlObject(control);
}

void CStringSearchDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SS_MISMATCHES, m_mismatches);
    int ambiguous = m_bTranslateAmbiguous ? 1 : 0;
    DDX_Check(pDX, IDC_SS_AMBIGUOUS, ambiguous);
    m_bTranslateAmbiguous = ambiguous ? TRUE : FALSE;
    DDX_Text(pDX, IDC_SS_PATTERN, m_strPattern);
}

BOOL CStringSearchDlg::OnInitDialog() {
    const BOOL result = CDialog::OnInitDialog();
    for (CBitmapButton& button : m_buttons)
        button.AutoLoad();
    SetWindowText(m_strCaption.c_str());
    // The text of each label serves as a format string that receives m_n, so it must suit a single
    // int argument.
    for (const UINT label : {IDC_SS_CURRENT_LABEL, IDC_SS_UPPER_LABEL, IDC_SS_LOWER_LABEL}) {
        CString text;
        text.Format(GetDlgItemText(static_cast<int>(label)).c_str(), static_cast<int>(m_n));
        SetDlgItemText(static_cast<int>(label), text.c_str());
    }
    // Sets the wording for the initial number, before any typing triggers EN_CHANGE.
    ShowMismatchLabel(m_mismatches);
    const BOOL rna = m_pPool && m_pPool->GetRna();
    m_patternEdit.SetAlphabet(rna ? kRnaPatternAlphabet : kDnaPatternAlphabet);
    if (rna) {
        CString legend = GetDlgItemText(IDC_SS_LEGEND);
        // Replaces every capital T of the legend, not just those that stand for a base.
        legend.Replace("T", "U");
        SetDlgItemText(IDC_SS_LEGEND, legend.c_str());
    }
    // A primer preset is enabled with its label only while its slot holds a primer; without a pool
    // both are disabled.
    const bool upper = m_pPool && !m_pPool->GetUpper()->GetCurrent().IsEmpty();
    const bool lower = m_pPool && !m_pPool->GetLower()->GetCurrent().IsEmpty();
    for (const auto& [id, on] : {std::pair{IDC_SS_UPPER_LABEL, upper}, std::pair{IDC_SS_UPPER, upper},
                                 std::pair{IDC_SS_LOWER_LABEL, lower}, std::pair{IDC_SS_LOWER, lower}})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(on);
    if (auto* legend = dynamic_cast<CStatic*>(GetDlgItem(IDC_SS_LEGEND)))
        legend->SetColors(ColorByIndex(kProgramBlue), GetSysColor(COLOR_BTNFACE));
    return result;
}

// Only exactly 1 takes the singular; 0 takes the plural.
void CStringSearchDlg::ShowMismatchLabel(LONG mismatches) {
    SetDlgItemText(IDC_SS_MISMATCH_LABEL, LookupString(mismatches == 1 ? IDS_MISMATCH : IDS_MISMATCHES));
}

void CStringSearchDlg::SetPattern(const CString& text) {
    SetDlgItemText(IDC_SS_PATTERN, text.c_str());
}

BOOL CStringSearchDlg::OnCommand(UINT nID) {
    const BOOL plus = m_strand != 0;
    const BOOL rna = m_pPool && m_pPool->GetRna();
    switch (nID) {
        case IDC_SS_CURRENT:
            if (m_pPool) {
                const LONG position = m_pPool->m_currentPosition;
                // Cuts the current tarnu at the sequence end: at position 90 of 100 letters a
                // length of 20 becomes 10. A position past the end gives a negative length, which
                // the call below raises to 0.
                const LONG length = std::min<LONG>(m_pPool->GetTarnuLength(), m_pPool->GetSequenceLength() - position);
                SetPattern(TerminusOf(m_pPool->GetSequence() + position, std::max<LONG>(length, 0), m_n, plus, rna));
            }
            return TRUE;
        case IDC_SS_UPPER:
        case IDC_SS_LOWER:
            if (m_pPool) {
                const TarnuRecord& primer = m_pPool->GetSlot(nID == IDC_SS_UPPER ? 'U' : 'L')->GetCurrent();
                SetPattern(TerminusOf(primer.m_letters, primer.m_length, m_n, plus, rna));
            }
            return TRUE;
        // The codons do not depend on m_strand and are not complemented for the - strand.
        case IDC_SS_STOP_CODONS: SetPattern(rna ? "UAA+UAG+UGA" : "TAA+TAG+TGA"); return TRUE;
        default: return CDialog::OnCommand(nID);
    }
}

BOOL CStringSearchDlg::OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) {
    if (nID == IDC_SS_MISMATCHES && nCode == EN_CHANGE) {
        // Eight characters hold at most 99999999, which fits a long; atol has undefined behaviour
        // beyond its range. An empty edit reads as 0.
        const std::string typed = GetDlgItemText(IDC_SS_MISMATCHES).str().substr(0, kMismatchDigits);
        ShowMismatchLabel(std::atol(typed.c_str()));
        return TRUE;
    }
    return CDialog::OnControlNotify(nID, nCode, pCtrl);
}
