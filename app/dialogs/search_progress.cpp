/*
 * Runs one long task at a time behind a modal dialog. RunModalDialog claims a file-wide pointer,
 * arms a timer on the main window and blocks in DoModal; the work runs inside that modal loop,
 * reporting through the dialog's Step and the task's Pump. A stop sets a flag in the task, which
 * Pump turns into an exception and RunModal into the result 2.
 */
#include "app/dialogs/search_progress.h"

#include "app/drawing/font_selector.h"
#include "platform/core/exceptions.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/progress_ctrl.h"
#include "platform/ui/system.h"
#include "platform/ui/win_app.h"

IMPLEMENT_DYNAMIC(CSearchingDlg, CDialog)

namespace {

// The task whose RunModal is running; the program runs one at a time.
CSearchProgress* g_running = nullptr;

constexpr int kBarRange = 1000;

}  // namespace

CSearchProgress::~CSearchProgress() {
    // Destroying an idle task must not release the claim of another one that is running.
    if (g_running == this)
        g_running = nullptr;
}

BOOL CSearchProgress::IsTaskRunning() {
    return g_running != nullptr;
}

BOOL CSearchProgress::RefuseCommandDuringTask(CCmdUI* pCmdUI) {
    // A non-null pCmdUI asks only for a state update, so it passes without a beep even during a
    // task.
    if (pCmdUI || !IsTaskRunning())
        return FALSE;
    MessageBeep(0);
    return TRUE;
}

int CSearchProgress::RunModal(UINT nTimerId) {
    CSearchingDlg dialog(this);
    m_pDialog = &dialog;
    const int result = RunModalDialog(dialog, nTimerId);
    m_pDialog = nullptr;
    // A refused run (-1) and a stopped one both give 2, so the caller can't tell them apart by the
    // result.
    return result < 0 || m_bStopRequested ? 2 : 1;
}

int CSearchProgress::RunModalDialog(CDialog& dialog, UINT nTimerId) {
    // Tested before anything changes, so a refused call leaves the running task's claim and timer
    // alone.
    if (g_running)
        return -1;
    CWinApp* app = AfxGetApp();
    CWnd* mainWnd = app ? app->m_pMainWnd : nullptr;
    g_running = this;
    if (mainWnd)
        mainWnd->SetTimer(nTimerId, 10);
    const int result = dialog.DoModal();
    // A computation that has not started by now never starts.
    if (app && app->m_pMainWnd)
        app->m_pMainWnd->KillTimer(nTimerId);
    g_running = nullptr;
    return result;
}

void CSearchProgress::Pump() {
    // Messages go first, so a Stop click still waiting in the queue takes effect in this same
    // call.
    AfxPumpMessages();
    if (m_bStopRequested)
        AfxThrowUserException();
}

CSearchingDlg::CSearchingDlg(CSearchProgress* pRunner) : CDialog(IDD_SEARCHING, nullptr), m_pRunner(pRunner) {}

void CSearchingDlg::SetRange(int total, int step) {
    m_total = total;
    m_step = step;
}

void CSearchingDlg::Step() {
    // The last step is clamped: with total 250 and step 100, done goes 100, 200, 250 and the bar
    // 400, 800, 1000. A total below 1 skips the division.
    m_done = m_done + m_step < m_total ? m_done + m_step : m_total;
    m_fraction = m_total < 1 ? 1.0f : static_cast<float>(m_done) / static_cast<float>(m_total);
    m_position = static_cast<int>(m_fraction * kBarRange);
    if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_SEARCH_PROGRESS)))
        bar->SetPos(m_position);
}

BOOL CSearchingDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* bar = dynamic_cast<CProgressCtrl*>(GetDlgItem(IDC_SEARCH_PROGRESS))) {
        bar->SetRange32(0, kBarRange);
        // Shows progress already counted by Step before the bar existed.
        bar->SetPos(m_position);
    }
    return TRUE;
}

void CSearchingDlg::RequestStop() {
    // EndDialog ends only the modal loop; the flag is what makes a computation still running leave
    // at its next Pump.
    if (m_pRunner)
        m_pRunner->m_bStopRequested = 1;
    EndDialog(2);
}

BOOL CSearchingDlg::OnCommand(UINT nID) {
    if (nID == IDC_SEARCH_STOP) {
        RequestStop();
        return TRUE;
    }
    return CDialog::OnCommand(nID);
}

void CSearchingDlg::OnCancel() {
    RequestStop();
}

void CSearchingDlg::OnPaint() {
    CDialog::OnPaint();
    DrawScale();
}

void CSearchingDlg::DrawScale() {
    DrawProgressScale(*this, IDC_SEARCH_SCALE);
}

void DrawProgressScale(CWnd& dialog, UINT scaleId) {
    CWnd* scale = dialog.GetDlgItem(static_cast<int>(scaleId));
    if (!scale)
        return;
    CRect rect;
    scale->GetWindowRect(&rect);
    // The rectangle comes in screen coordinates, while the DC below draws in the dialog's client
    // coordinates.
    dialog.ScreenToClient(&rect);
    CClientDC dc(&dialog);
    // The old scale goes first, as the control's own repaint would take it.
    dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    CFontSelector fonts(&dc);
    fonts.Select(3, 400);
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const UINT oldAlign = dc.GetTextAlign();
    const int left = rect.left;
    const int top = rect.top;
    const int bottom = rect.bottom;
    // Width of a tenth. The - 1 keeps the last line inside the control: a width of 201 gives 20,
    // so the 100 line falls at left + 200, the last column.
    const double s = (rect.Width() - 1) * 0.1;
    for (int i = 0; i <= 10; ++i) {
        const int x = static_cast<int>(i * s + left);
        CString label;
        label.Format("%d", i * 10);
        // The end labels are aligned inwards, one pixel off their full-height lines, so they don't
        // stick out of the control.
        if (i == 0) {
            dc.SetTextAlign(TA_LEFT | TA_TOP);
            dc.TextOut(x + 1, top, label);
        } else if (i == 10) {
            dc.SetTextAlign(TA_RIGHT | TA_TOP);
            dc.TextOut(x - 1, top, label);
        } else {
            dc.SetTextAlign(TA_CENTER | TA_TOP);
            dc.TextOut(x, top, label);
        }
        dc.MoveTo(x, bottom);
        dc.LineTo(x, i == 0 || i == 10 ? top : bottom - 5);
        if (i < 10)
            for (int j = 2; j <= 8; j += 2) {
                // With s = 20 the small ticks lie 4, 8, 12 and 16 pixels after the tenth.
                const int tick = x + static_cast<int>(j * s * 0.1);
                dc.MoveTo(tick, bottom);
                dc.LineTo(tick, bottom - 3);
            }
    }
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldPen);
}
