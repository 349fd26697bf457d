/*
 * Runs a search inside a modal dialog and shows how it proceeds. CSearchStatusWindow::Run resets
 * the expert, links the dialog to it and leaves a deferred task with the document; when the timer
 * fires inside the modal loop, the task calls DoSearch, and the sink methods update rows, totals
 * and bar from the expert's statistics. Two things steer the buttons and the closing of the
 * dialog: m_running, which Finish clears, and the search state kept in the expert. After the loop
 * Run reads that state and the Show choice to decide whether to open a window.
 */
#include "search/windows/search_status_dlg.h"

#include <utility>

#include "app/dialogs/search_progress.h"
#include "app/documents/sequence_doc.h"
#include "app/drawing/colors.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/viewer_types.h"
#include "chemistry/records/search_records.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/progress_ctrl.h"
#include "platform/ui/system.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"
#include "search/engine/search_expert.h"

IMPLEMENT_DYNAMIC(CSearchStatusDlg, CDialog)

namespace {

constexpr UINT IDS_SEARCH_COMPLETED = 9000;
constexpr UINT IDS_SEARCH_INTERRUPTED = 9001;
constexpr UINT IDS_SEARCH_FAILED = 9002;
constexpr UINT IDS_TOO_MANY_PRIMERS = 9003;
constexpr UINT IDS_CONSENSUS_PRIMERS = 9004;
constexpr UINT IDS_CONSENSUS_PROBES = 9005;
constexpr UINT IDS_FALSE_PRIMING = 9006;
constexpr UINT IDS_FALSE_PRIMING_FILES = 9007;
constexpr UINT IDS_HOMOLOGOUS = 9008;
constexpr UINT IDS_HOMOLOGOUS_FILES = 9009;
// The first of three consecutive strings; their order must match the values of GetShowChoice and
// the viewer table in Run.
constexpr UINT IDS_SHOW_FIRST = 9010;

// Rows 0 to 10 have a count for each strand; row 11, the last, has the single count of accepted
// pairs.
constexpr int kPairRow = CSearchStatusDlg::kRowCount - 1;
// The searchList bit of each strand row; row 1 is always on.
constexpr WORD kRowBits[kPairRow] = {0x080, 0, 0x200, 0x004, 0x002, 0x400, 0x001, 0x100, 0x018, 0x020, 0x040};

CString Loaded(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

CString Count(long value) {
    CString text;
    text.Format("%ld", value);
    return text;
}

}  // namespace

// The progress model takes a WORD, so the step count is held to 1 to 65535: 0 becomes 1, and 65536
// stays at 65535 instead of wrapping to 0. The expert is dereferenced here and its statistics are
// kept by address, so it must not be null and must outlive the dialog.
CSearchStatusDlg::CSearchStatusDlg(CSearchExpert* expert, int steps, CWnd* pParent)
    : CDialog(IDD_SEARCH_STATUS, pParent),
      m_expert(expert),
      m_statistics(&expert->m_statistics),
      m_progress(static_cast<WORD>(steps < 1       ? 1
                                   : steps > 65535 ? 65535
                                                   : steps)) {}

void CSearchStatusDlg::ShowItem(UINT id, bool show) {
    if (CWnd* item = GetDlgItem(static_cast<int>(id)))
        item->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CSearchStatusDlg::FocusButton(UINT id) {
    // The button that was focused may just have been hidden: the keys go to the one
    // the dialog now offers.
    if (CWnd* item = GetDlgItem(static_cast<int>(id)))
        GotoDlgCtrl(item);
}

void CSearchStatusDlg::EnableItem(UINT id, bool enable) {
    if (CWnd* item = GetDlgItem(static_cast<int>(id)))
        item->EnableWindow(enable ? TRUE : FALSE);
}

void CSearchStatusDlg::SetText(UINT id, const CString& text) {
    SetDlgItemText(static_cast<int>(id), text.c_str());
}

bool CSearchStatusDlg::RowEnabled(int row) const {
    // The pair row lies one past the end of kRowBits, so it has to be answered before the lookup;
    // row 1 has no bit and would otherwise read as off.
    if (row == 1 || row == kPairRow)
        return true;
    // Row 8 carries two bits, 0x018, and either one turns it on.
    return (m_expert->m_searchList & kRowBits[row]) != 0;
}

bool CSearchStatusDlg::StrandSearched(int strand) const {
    return (strand == 0 ? m_expert->m_searchUpper : m_expert->m_searchLower) != 0;
}

// Stage 1 shows the running picture, 3 the done picture and 2 leaves the present one; other stages
// show idle. The message carries the address of the bitmap object, which is why the bitmaps are
// members and not locals.
void CSearchStatusDlg::SetIcon(int row, int stage) {
    if (stage == 2 || row < 0 || row >= kRowCount)
        return;
    const CBitmap& bitmap = m_bitmaps[stage == 1 ? 1 : stage == 3 ? 2 : 0];
    if (CWnd* icon = GetDlgItem(static_cast<int>(IDC_SS_FIRST_ICON + row)))
        icon->SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(&bitmap));
}

BOOL CSearchStatusDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    // Loaded before ResetDisplay at the end of this method, which already puts the idle picture on
    // the rows.
    m_bitmaps[0].LoadBitmap(IDB_SEARCH_IDLE);
    m_bitmaps[1].LoadBitmap(IDB_SEARCH_RUNNING);
    m_bitmaps[2].LoadBitmap(IDB_SEARCH_DONE);
    if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_SS_BAR))) {
        // ShowBar passes the model's position on unscaled, so the control needs the model's own
        // range.
        bar->SetRange32(0, CSearchProgressModel::kBarRange);
        bar->SetPos(0);
    }
    // The note and the + strand heading in red, the status line in dark red, the
    // - strand heading in blue.
    for (const auto& [id, color] : {std::pair<UINT, short>{IDC_SS_NOTE, 6},
                                    {IDC_SS_PLUS_HEADING, 6},
                                    {IDC_SS_STATUS, 5},
                                    {IDC_SS_MINUS_HEADING, 2}})
        if (auto* label = dynamic_cast<CStatic*>(GetDlgItem(static_cast<int>(id))))
            label->SetTextColor(ColorByIndex(color));
    const BYTE type = m_expert->m_searchType;
    const bool probes = type == 4;
    SetText(IDC_SS_FIRST_LABEL + 8, Loaded(probes ? IDS_CONSENSUS_PROBES : IDS_CONSENSUS_PRIMERS));
    SetText(IDC_SS_FIRST_LABEL + 9, Loaded(probes ? IDS_HOMOLOGOUS : IDS_FALSE_PRIMING));
    SetText(IDC_SS_FIRST_LABEL + 10, Loaded(probes ? IDS_HOMOLOGOUS_FILES : IDS_FALSE_PRIMING_FILES));
    // These two types have no pair stage, so the pair row with its rule and count is hidden.
    if (type == 3 || type == 4)
        for (const UINT id :
             {IDC_SS_FIRST_ICON + kPairRow, IDC_SS_FIRST_LABEL + kPairRow, IDC_SS_PAIR_RULE, IDC_SS_PAIRS})
            ShowItem(id, false);
    auto* show = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SS_SHOW));
    if (show) {
        for (UINT k = 0; k < 3; ++k)
            show->AddString(Loaded(IDS_SHOW_FIRST + k).c_str());
    }
    // Type 0 yields pairs just when both strands are searched; types 1 and 2 do so whatever the
    // strand flags say.
    const bool pairs = type == 1 || type == 2 || (type == 0 && m_expert->m_searchUpper && m_expert->m_searchLower);
    if (pairs) {
        m_show = 2;
    } else {
        // Primer Pairs is the last entry, so removing it leaves 0 and 1 with their meanings.
        if (show)
            show->DeleteString(2);
        m_show = 0;
    }
    if (show)
        show->SetCurSel(m_show);
    ResetDisplay();
    return TRUE;
}

void CSearchStatusDlg::ResetDisplay() {
    for (int row = 0; row < kRowCount; ++row)
        SetIcon(row, 0);
    for (int strand = 0; strand < 2; ++strand)
        ResetStrandColumn(strand);
    SetText(IDC_SS_PAIRS, "0");
    m_progress.SetBase(0.0f);
    ShowBar();
}

// Cells that are not searched show "---" and are greyed, to tell them from a true count of 0.
// Icons and labels serve both strands, so they follow RowEnabled alone and not the strand.
void CSearchStatusDlg::ResetStrandColumn(int strand) {
    const bool searched = StrandSearched(strand);
    const UINT first = strand == 0 ? IDC_SS_FIRST_PLUS : IDC_SS_FIRST_MINUS;
    // The control ids of a column run on from its first: row 10 of the + column is 1061, directly
    // below the rejected total at 1062. Going on to the pair row would overwrite that total.
    for (int row = 0; row < kPairRow; ++row) {
        const bool on = searched && RowEnabled(row);
        SetText(first + static_cast<UINT>(row), on ? "0" : "---");
        EnableItem(first + static_cast<UINT>(row), on);
        // A sub-search that does not run shows no picture and a greyed label.
        ShowItem(IDC_SS_FIRST_ICON + static_cast<UINT>(row), RowEnabled(row));
        EnableItem(IDC_SS_FIRST_LABEL + static_cast<UINT>(row), RowEnabled(row));
        if (on)
            SetIcon(row, 0);
    }
    for (const UINT id : strand == 0 ? std::array<UINT, 2>{IDC_SS_PLUS_REJECTED, IDC_SS_PLUS_ACCEPTED}
                                     : std::array<UINT, 2>{IDC_SS_MINUS_REJECTED, IDC_SS_MINUS_ACCEPTED}) {
        SetText(id, searched ? "0" : "---");
        EnableItem(id, searched);
    }
    // Row -1 matches no row, so this fills in just the two totals from the statistics.
    if (searched)
        ShowCounts(-1, strand);
}

void CSearchStatusDlg::SetRowState(int row, int stage) {
    SetIcon(row, stage);
    // Each stage but 1 counts as the end of a step, including stage 2, which leaves the picture
    // alone but still moves the progress on.
    if (stage != 1) {
        m_progress.CommitStep();
        m_progress.Refresh();
        ShowBar();
    }
}

// The pair row ignores the strand and returns early. For other rows the strand's totals are
// written even when the row is out of range or switched off; a row that is off keeps its "---".
void CSearchStatusDlg::ShowCounts(int row, int strand) {
    if (row == kPairRow) {
        SetText(IDC_SS_PAIRS, Count(static_cast<long>(m_statistics->m_pairsAccepted)));
        return;
    }
    const bool upper = strand == 0;
    if (row >= 0 && row < kPairRow && RowEnabled(row)) {
        const DWORD n = (upper ? m_statistics->m_upperRejectedInRow : m_statistics->m_lowerRejectedInRow)[row];
        SetText((upper ? IDC_SS_FIRST_PLUS : IDC_SS_FIRST_MINUS) + static_cast<UINT>(row), Count(static_cast<long>(n)));
    }
    SetText(upper ? IDC_SS_PLUS_REJECTED : IDC_SS_MINUS_REJECTED,
            Count(static_cast<long>(upper ? m_statistics->m_upperRejected : m_statistics->m_lowerRejected)));
    SetText(upper ? IDC_SS_PLUS_ACCEPTED : IDC_SS_MINUS_ACCEPTED,
            Count(static_cast<long>(upper ? m_statistics->m_upperLeft : m_statistics->m_lowerLeft)));
}

void CSearchStatusDlg::ShowBar() {
    if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_SS_BAR)))
        bar->SetPos(m_progress.Bar());
}

void CSearchStatusDlg::StepProgress() {
    m_progress.StepProgress();
    ShowBar();
}

void CSearchStatusDlg::SetStepRange(LONG units, LONG unitStep) {
    m_progress.SetStepRange(units, unitStep);
}

void CSearchStatusDlg::ScaleSteps(float factor) {
    m_progress.ScaleSteps(factor);
}

void CSearchStatusDlg::SetProgressBase(float base) {
    m_progress.SetBase(base);
    ShowBar();
}

// This changes the model alone; the bar follows at the next call that ends in ShowBar, such as
// StepProgress or SetProgressBase.
void CSearchStatusDlg::CommitStep() {
    m_progress.CommitStep();
}

void CSearchStatusDlg::SetFileName(const CString& path) {
    SetText(IDC_SS_FILE, path);
}

void CSearchStatusDlg::ShowAdjustedNote() {
    ShowItem(IDC_SS_NOTE, true);
}

// Switches the dialog from running to its outcome without closing it. A completed search also
// offers Cancel and the Show list, a stopped or failed one gets OK and a status line, and another
// state gets no status text.
void CSearchStatusDlg::Finish(BYTE state) {
    // Cleared first: from here on OnOK and OnCancel close the dialog, and Stop does nothing.
    m_running = false;
    for (const UINT id : {IDC_SS_NOTE, IDC_SS_STOP, IDC_SS_BAR, IDC_SS_SCALE, IDC_SS_CONTINUE, IDC_SS_ACCEPT})
        ShowItem(id, false);
    ShowItem(IDOK, true);
    UINT status = 0;
    if (state == SEARCH_COMPLETED) {
        for (const UINT id : {static_cast<UINT>(IDCANCEL), IDC_SS_SHOW, IDC_SS_SHOW_LABEL})
            ShowItem(id, true);
        status = IDS_SEARCH_COMPLETED;
    } else if (state == SEARCH_STOPPED) {
        status = IDS_SEARCH_INTERRUPTED;
    } else if (state == SEARCH_FAILED) {
        status = IDS_SEARCH_FAILED;
    }
    if (status) {
        SetText(IDC_SS_STATUS, Loaded(status));
        ShowItem(IDC_SS_STATUS, true);
    }
    for (int row = 0; row < kRowCount; ++row)
        SetIcon(row, 0);
    FocusButton(IDOK);
    // The outcome is left in the expert, where Run looks for it after the dialog has closed.
    m_expert->SetSearchState(state);
    Invalidate();
}

// The search is paused, not finished, so m_running stays true. If it can go on, Continue and
// Accept replace OK; if not, OK is the button offered.
void CSearchStatusDlg::PromptPairLimit(bool canContinue) {
    SetText(IDC_SS_STATUS, Loaded(IDS_TOO_MANY_PRIMERS));
    for (const UINT id : {IDC_SS_NOTE, IDC_SS_STOP, IDC_SS_BAR, IDC_SS_SCALE})
        ShowItem(id, false);
    for (const UINT id : {IDC_SS_SHOW, IDC_SS_SHOW_LABEL, IDC_SS_STATUS})
        ShowItem(id, true);
    ShowItem(IDC_SS_CONTINUE, canContinue);
    ShowItem(IDC_SS_ACCEPT, canContinue);
    ShowItem(IDOK, !canContinue);
    FocusButton(canContinue ? IDC_SS_CONTINUE : static_cast<UINT>(IDOK));
    // OnCommand obeys Continue and Accept in this state alone, and OnOK lets the dialog close in
    // it although m_running is still set.
    m_expert->SetSearchState(SEARCH_PAUSED_AT_PAIR_LIMIT);
    Invalidate();
}

void CSearchStatusDlg::ContinueRunning() {
    for (const UINT id : {IDC_SS_SHOW, IDC_SS_SHOW_LABEL, IDC_SS_ACCEPT, IDC_SS_CONTINUE, IDC_SS_STATUS})
        ShowItem(id, false);
    for (const UINT id : {IDC_SS_NOTE, IDC_SS_STOP, IDC_SS_BAR, IDC_SS_SCALE})
        ShowItem(id, true);
    FocusButton(IDC_SS_STOP);
    // Leaving the paused state makes OnOK refuse again until the search ends.
    m_expert->SetSearchState(SEARCH_CONTINUE_AFTER_PAIR_LIMIT);
    Invalidate();
}

void CSearchStatusDlg::Show() {
    ShowWindow(SW_SHOW);
}

// The messages handled here may include Stop or Cancel, so Finish can have run and changed the
// search state by the time this returns.
void CSearchStatusDlg::PumpMessages(bool wait) {
    if (wait)
        AfxWaitAndPumpMessages();
    else
        AfxPumpMessages();
}

BOOL CSearchStatusDlg::OnCommand(UINT nID) {
    switch (nID) {
        case IDC_SS_STOP:
            // Once the search has ended, a late Stop must not replace its outcome.
            if (m_running)
                Finish(SEARCH_STOPPED);
            return TRUE;
        case IDC_SS_CONTINUE:
            if (m_expert->GetSearchState() == SEARCH_PAUSED_AT_PAIR_LIMIT)
                ContinueRunning();
            return TRUE;
        case IDC_SS_ACCEPT:
            if (m_expert->GetSearchState() == SEARCH_PAUSED_AT_PAIR_LIMIT) {
                // Finish has to come before OnOK: it records the search as completed, so that the
                // IDOK result makes Run open the chosen window.
                Finish(SEARCH_COMPLETED);
                OnOK();
            }
            return TRUE;
        default: return CDialog::OnCommand(nID);
    }
}

void CSearchStatusDlg::OnOK() {
    // The search ends before the dialog does.
    if (m_running && m_expert->GetSearchState() != SEARCH_PAUSED_AT_PAIR_LIMIT &&
        m_expert->GetSearchState() != SEARCH_COMPLETED)
        return;
    // With nothing selected the index is negative, and the choice made in OnInitDialog stands.
    if (auto* show = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SS_SHOW)); show && show->GetCurSel() >= 0)
        m_show = show->GetCurSel();
    EndDialog(IDOK);
}

// While the search runs or is paused, the first Cancel stops it and leaves the outcome on screen;
// the next one closes the dialog.
void CSearchStatusDlg::OnCancel() {
    if (m_running) {
        // A search that pumps stops first; the prompt's Cancel ends it as stopped.
        Finish(SEARCH_STOPPED);
        return;
    }
    EndDialog(IDCANCEL);
}

void CSearchStatusDlg::OnPaint() {
    CDialog::OnPaint();
    // The scale is drawn on the dialog after the normal painting. Finish and PromptPairLimit hide
    // its control and invalidate the window, and this test then keeps the scale from being drawn
    // again.
    if (CWnd* scale = GetDlgItem(IDC_SS_SCALE); scale && scale->IsWindowVisible())
        DrawProgressScale(*this, IDC_SS_SCALE);
}

namespace {

// Runs the search when the timer reaches the document.
class CStatusSearchTask : public CDeferredTask {
public:
    CStatusSearchTask(CSearchExpert& expert, CSearchStatusDlg& dialog) : m_expert(expert), m_dialog(dialog) {}
    void Run() override {
        // Stopped before it began: nothing was searched.
        if (!m_dialog.IsRunning())
            return;
        try {
            // The whole search runs within this one call, inside the timer's dispatch; the dialog
            // reacts meanwhile through PumpMessages.
            m_expert.DoSearch();
        } catch (...) {
            // Nothing crosses the dialog's event dispatch.
            m_dialog.Finish(SEARCH_FAILED);
        }
    }

private:
    CSearchExpert& m_expert;
    CSearchStatusDlg& m_dialog;
};

// Adds nothing to its base; Run needs an object on which to call RunModalDialog.
class CStatusTaskRunner : public CSearchProgress {};

}  // namespace

// True means the request was dealt with, even if it was refused or failed; false is returned
// before anything has been touched.
bool CSearchStatusWindow::Run(CSearchExpert& expert) {
    CWinApp* app = AfxGetApp();
    CSequenceDoc* doc = expert.GetDocument();
    if (!app || !app->m_pMainWnd || !doc)
        return false;
    // Tested before ResetSearch, so that a second request does not reset the search already under
    // way.
    if (CSearchProgress::IsTaskRunning()) {
        MessageBeep(0);
        return true;
    }
    try {
        expert.ResetSearch();
    } catch (...) {
        MessageBeep(0);
        return true;
    }
    // The last search's data go with the new one (the engine names no window type).
    doc->CloseViewer(VT_SEARCH_DATA);
    // Wider than the pairs test in OnInitDialog: type 0 with a single strand closes the Primer
    // Pairs window too.
    if (expert.m_searchType != 3 && expert.m_searchType != 4)
        doc->CloseViewer(VT_PRIMER_PAIRS);
    CSearchStatusDlg dialog(&expert, expert.CountSearchSteps());
    CStatusSearchTask task(expert, dialog);
    CStatusTaskRunner runner;
    // Set before the modal loop, since the search starts inside it, and cleared afterwards because
    // the dialog is a local object.
    expert.m_statusDialog = &dialog;
    doc->SetDeferredTask(&task, TIMER_PRIMER_SEARCH);
    int result = -1;
    try {
        result = runner.RunModalDialog(dialog, TIMER_PRIMER_SEARCH);
    } catch (...) {
        MessageBeep(0);
        result = -1;
    }
    // The task is a local object, so the document must not keep its address; the code is compared
    // first so that a different task set meanwhile is left in place.
    if (doc->GetDeferredTaskCode() == TIMER_PRIMER_SEARCH)
        doc->SetDeferredTask(nullptr, 0);
    expert.m_statusDialog = nullptr;
    // OK also closes the dialog after a stopped or failed search, so the state has to be checked
    // as well as the result.
    if (result == IDOK && expert.GetSearchState() == SEARCH_COMPLETED) {
        static constexpr ViewerType kViewers[3] = {VT_SELECTED_TARNUS, VT_MEMORY_TABLES, VT_PRIMER_PAIRS};
        const int show = dialog.GetShowChoice();
        // The choice is bounded before it indexes the table, and the document can still decline
        // the viewer.
        if (show >= 0 && show < 3 && doc->CanOpenViewer(kViewers[show]))
            doc->OpenViewer(kViewers[show], 0);
    }
    return true;
}

CSearchStatusWindow& TheSearchStatusWindow() {
    static CSearchStatusWindow window;
    return window;
}

// The engines share one status window object, which has no data of its own; what belongs to a
// search lives in Run's locals and in the expert. The new engine is not kept here, so the caller's
// pointer is the one to hold on to.
CSearchExpertBase* MakeWatchedSearchEngine(CSequenceDoc* doc, CSequenceDataPool* pool) {
    auto* engine = new CSearchExpert(doc, pool);
    engine->m_statusRunner = &TheSearchStatusWindow();
    return engine;
}
