#pragma once
// The progress runner of the long computations. The program has one thread: a task
// opens the "Searching..." dialog (RunModal), whose modal loop receives the task's
// one-shot timer; the object that waits for the timer's code runs the computation,
// which shows its progress in the dialog and pumps the waiting messages between
// steps (Pump). Stop ends the computation by a CUserException thrown from Pump.
//
// Re-entry while a task pumps: a second RunModal is refused (it returns 2 at once,
// without a dialog or a timer), the program's windows refuse to close and the frames
// refuse every command with a beep (see IsTaskRunning) until the task has ended. The task's timer is killed when
// RunModal returns, so a Stop pressed before the computation started leaves no computation to start later, and a task
// never reaches a dialog that is gone (GetDialog is null).
#include "platform/ui/dialog.h"

class CCmdUI;
class CSearchingDlg;

constexpr UINT IDD_SEARCHING = 280;
constexpr UINT IDC_SEARCH_PROGRESS = 1029;
constexpr UINT IDC_SEARCH_SCALE = 1139;
constexpr UINT IDC_SEARCH_STOP = 3;

class CSearchProgress {
public:
    CSearchProgress() = default;
    virtual ~CSearchProgress();
    CSearchProgress(const CSearchProgress&) = delete;
    CSearchProgress& operator=(const CSearchProgress&) = delete;

    // Opens the dialog (no owner) for this task, arms a 10 ms timer with the id on the
    // main window and runs the dialog; returns 2 when stop was requested (or the run
    // was refused because another task runs), else 1.
    int RunModal(UINT nTimerId);
    // The same for a dialog of the caller's own: returns its DoModal result, or -1
    // (without a dialog or a timer) when another task runs.
    int RunModalDialog(CDialog& dialog, UINT nTimerId);
    // Runs every waiting message; then, when stop was requested, throws CUserException.
    void Pump();

    // The dialog while RunModal runs, else nullptr.
    CSearchingDlg* GetDialog() const { return m_pDialog; }
    // A task is inside RunModal: closing windows and starting tasks must wait.
    static BOOL IsTaskRunning();
    // For a frame's command routing: TRUE, with a beep, for a command (not a state
    // update) that comes while a task runs, which the frame then refuses.
    static BOOL RefuseCommandDuringTask(CCmdUI* pCmdUI);

    BYTE m_bStopRequested = 0;
    CSearchingDlg* m_pDialog = nullptr;
};

// The 0 to 100 scale over the dialog's static control: labels in the small serif font
// at each tenth, 5-pixel ticks there (full height at the ends), 3-pixel ticks every 2%.
void DrawProgressScale(CWnd& dialog, UINT scaleId);

class CSearchingDlg : public CDialog {
    DECLARE_DYNAMIC(CSearchingDlg)
public:
    explicit CSearchingDlg(CSearchProgress* pRunner);

    void SetRange(int total, int step);
    // done := min(done + step, total); the bar shows trunc(done / total x 1000), full
    // when total < 1.
    void Step();

    CSearchProgress* m_pRunner;
    float m_fraction = 0.0f;
    int m_position = 0;
    int m_total = 0;
    int m_done = 0;
    int m_step = 0;

protected:
    BOOL OnInitDialog() override;
    // Stop, and the Escape key and close box with it: the runner's stop request and
    // the end of the dialog with 2.
    BOOL OnCommand(UINT nID) override;
    void OnCancel() override;
    // The dialog, then the 0 to 100 scale over static 1139.
    void OnPaint() override;

private:
    void RequestStop();
    void DrawScale();
};
