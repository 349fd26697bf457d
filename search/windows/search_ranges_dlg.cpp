/*
 * Lets the user edit the strand bounds and product lengths of a search and hands them back to the
 * caller's record. The record holds the bounds as 0-based indices while the dialog shows position
 * numbers, so they go through Number on loading and through Index in OnOK; product lengths pass
 * unchanged. Edits and defaults stay in the members until OnOK has validated and ordered them.
 * With no record the transfer falls back to an empty sequence numbered from 1.
 */
#include "search/windows/search_ranges_dlg.h"

#include <algorithm>
#include <utility>

#include "app/shell/app_ids.h"
#include "app/dialogs/numeric_entry.h"
#include "app/documents/sequence_doc.h"
#include "chemistry/sequence/position_numbering.h"
#include "platform/core/message_box.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/data_exchange.h"

IMPLEMENT_DYNAMIC(CSearchRangesDlg, CDialog)

CSearchRangesDlg::CSearchRangesDlg(CWnd* pParent) : CDialog(IDD_SEARCH_RANGES, pParent) {}

// With a tarnu length of 20, a sequence of 1000 gets 150 to 1000, and one of 300, being under 400,
// gets 40 to 300.
void CSearchRangesDlg::DefaultProductLengths(LONG sequenceLength, LONG tarnuLength, LONG& minimum, LONG& maximum) {
    minimum = 150;
    if (2 * tarnuLength > 150 || sequenceLength < 400)
        minimum = 2 * tarnuLength;
    // A sequence shorter than two tarnus would otherwise get a minimum above its maximum: length
    // 30 with tarnus of 20 gives 40, cut to 30.
    minimum = std::min(minimum, sequenceLength);
    maximum = sequenceLength;
}

LONG CSearchRangesDlg::Number(LONG index) const {
    return PositionNumber(index, m_pRecord ? m_pRecord->firstNumber : 1);
}

LONG CSearchRangesDlg::Index(LONG number) const {
    return PositionIndex(number, m_pRecord ? m_pRecord->firstNumber : 1);
}

void CSearchRangesDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    const LONG n = m_pRecord ? m_pRecord->sequenceLength : 0;
    const LONG l = m_pRecord ? m_pRecord->tarnuLength : 0;
    const LONG first = m_pRecord ? m_pRecord->firstNumber : 1;
    // A bound is where a tarnu starts, so the highest is the last start that still fits: 1000 and
    // 20 give index 980, number 981 when numbering starts at 1.
    const LONG lastNumber = Number(n - l);
    for (const auto& [id, value] :
         {std::pair{IDC_SR_PLUS_FROM, &m_plusFrom}, std::pair{IDC_SR_MINUS_FROM, &m_minusFrom},
          std::pair{IDC_SR_PLUS_TO, &m_plusTo}, std::pair{IDC_SR_MINUS_TO, &m_minusTo}}) {
        DDX_Text(pDX, static_cast<int>(id), *value);
        DDV_MinMaxLong(pDX, *value, first, lastNumber);
        // A numbering from 0 or below has no position 0.
        if (first <= 0)
            DDV_NonZero(pDX, *value);
    }
    // The same cap as in DefaultProductLengths, so the proposed lengths pass this check even when
    // two tarnus exceed the sequence.
    const LONG shortest = std::min(n, 2 * l);
    DDX_Text(pDX, IDC_SR_PRODUCT_MIN, m_productMin);
    DDV_MinMaxLong(pDX, m_productMin, shortest, n);
    DDX_Text(pDX, IDC_SR_PRODUCT_MAX, m_productMax);
    DDV_MinMaxLong(pDX, m_productMax, shortest, n);
}

void CSearchRangesDlg::SwapReversedPairs() {
    if (m_plusFrom > m_plusTo)
        std::swap(m_plusFrom, m_plusTo);
    if (m_minusFrom > m_minusTo)
        std::swap(m_minusFrom, m_minusTo);
    if (m_productMax < m_productMin)
        std::swap(m_productMin, m_productMax);
}

BOOL CSearchRangesDlg::OnInitDialog() {
    if (m_pRecord) {
        m_plusFrom = Number(m_pRecord->upperStart);
        m_minusFrom = Number(m_pRecord->lowerStart);
        m_plusTo = Number(m_pRecord->upperEnd);
        m_minusTo = Number(m_pRecord->lowerEnd);
        m_productMin = m_pRecord->productMin;
        m_productMax = m_pRecord->productMax;
        SwapReversedPairs();
    }
    // The base class transfers the members to the controls, so they have to be filled and ordered
    // before this call.
    const BOOL result = CDialog::OnInitDialog();
    if (m_pRecord) {
        CString header;
        // The control's own text is the format, taking the title and two longs in this order, so
        // it is read before it is replaced.
        header.Format(GetDlgItemText(IDC_SR_HEADER).c_str(), m_pRecord->title.c_str(), static_cast<long>(Number(0)),
                      static_cast<long>(Number(m_pRecord->sequenceLength)));
        SetDlgItemText(IDC_SR_HEADER, header.c_str());
    }
    // The sheet can open this dialog in turn; without the sheet there is nothing to open.
    BOOL parameters = FALSE;
    if (CSequenceDoc* doc = m_pRecord ? m_pRecord->document : nullptr) {
        CCmdUI state(ID_SEARCH_PARAMETERS);
        state.DoUpdate(doc, TRUE);
        parameters = !doc->m_parametersSheetOpen && state.m_bEnabled;
    }
    if (CWnd* button = GetDlgItem(IDC_SR_PARAMETERS))
        button->EnableWindow(parameters);
    return result;
}

void CSearchRangesDlg::OnDefaults() {
    if (!m_pRecord)
        return;
    const LONG last = m_pRecord->sequenceLength - m_pRecord->tarnuLength;
    m_plusFrom = m_minusFrom = Number(0);
    m_plusTo = m_minusTo = Number(last);
    DefaultProductLengths(m_pRecord->sequenceLength, m_pRecord->tarnuLength, m_productMin, m_productMax);
    UpdateData(FALSE);
}

void CSearchRangesDlg::OnParameters() {
    if (CSequenceDoc* doc = m_pRecord ? m_pRecord->document : nullptr)
        doc->OnCmdMsg(ID_SEARCH_PARAMETERS, nullptr);
}

BOOL CSearchRangesDlg::OnCommand(UINT nID) {
    switch (nID) {
        case IDC_SR_DEFAULTS: OnDefaults(); return TRUE;
        case IDC_SR_PARAMETERS: OnParameters(); return TRUE;
        default: return CDialog::OnCommand(nID);
    }
}

void CSearchRangesDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // Ordered before conversion so that the record gets ascending pairs; typing 500 to 100 has the
    // effect of 100 to 500.
    SwapReversedPairs();
    if (m_pRecord) {
        m_pRecord->upperStart = Index(m_plusFrom);
        m_pRecord->lowerStart = Index(m_minusFrom);
        m_pRecord->upperEnd = Index(m_plusTo);
        m_pRecord->lowerEnd = Index(m_minusTo);
        m_pRecord->productMin = m_productMin;
        m_pRecord->productMax = m_productMax;
    }
    EndDialog(IDOK);
}
