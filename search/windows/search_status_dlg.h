#pragma once
// "Search Status": the primer and probe search runs inside this dialog's modal loop and
// shows a row per sub-search with its state picture and the tarnus rejected on each
// strand, the totals, the pairs accepted, the file being searched and the progress;
// Stop, and at the pair limit Continue and Accept; at the end the outcome and the
// window to open.
#include <array>

#include "platform/ui/dialog.h"
#include "platform/ui/gdi_objects.h"
#include "search/engine/search_progress_model.h"
#include "search/engine/search_status_sink.h"

class CSearchExpert;
class CSearchExpertBase;
class CSequenceDataPool;
class CSequenceDoc;
struct SearchStatistics;

constexpr UINT IDD_SEARCH_STATUS = 158;
constexpr UINT IDC_SS_FIRST_ICON = 1039;
constexpr UINT IDC_SS_FIRST_LABEL = 1141;
constexpr UINT IDC_SS_FIRST_PLUS = 1051;
constexpr UINT IDC_SS_FIRST_MINUS = 1064;
constexpr UINT IDC_SS_PLUS_REJECTED = 1062;
constexpr UINT IDC_SS_PLUS_ACCEPTED = 1063;
constexpr UINT IDC_SS_MINUS_REJECTED = 1075;
constexpr UINT IDC_SS_MINUS_ACCEPTED = 1076;
constexpr UINT IDC_SS_PAIRS = 1077;
constexpr UINT IDC_SS_PAIR_RULE = 1153;
constexpr UINT IDC_SS_BAR = 1029;
constexpr UINT IDC_SS_SCALE = 1139;
constexpr UINT IDC_SS_FILE_LABEL = 1037;
constexpr UINT IDC_SS_FILE = 1038;
constexpr UINT IDC_SS_STATUS = 1155;
constexpr UINT IDC_SS_NOTE = 1036;
constexpr UINT IDC_SS_PLUS_HEADING = 1156;
constexpr UINT IDC_SS_MINUS_HEADING = 1157;
constexpr UINT IDC_SS_SHOW = 1031;
constexpr UINT IDC_SS_SHOW_LABEL = 1154;
constexpr UINT IDC_SS_STOP = 3;
constexpr UINT IDC_SS_CONTINUE = 1032;
constexpr UINT IDC_SS_ACCEPT = 1033;
constexpr UINT IDB_SEARCH_IDLE = 169;
constexpr UINT IDB_SEARCH_DONE = 166;
constexpr UINT IDB_SEARCH_RUNNING = 168;

class CSearchStatusDlg : public CDialog, public CSearchStatusSink {
    DECLARE_DYNAMIC(CSearchStatusDlg)
public:
    static constexpr int kRowCount = 12;

    // The expert (not owned) with its statistics and state; steps share the bar.
    CSearchStatusDlg(CSearchExpert* expert, int steps, CWnd* pParent = nullptr);

    // The Show choice: 0 Selected Tarnus, 1 Memory Tables, 2 Primer Pairs.
    int GetShowChoice() const { return m_show; }
    const CSearchProgressModel& GetProgress() const { return m_progress; }
    // Whether the search's own pass is still under way (Stop not pressed, not finished).
    bool IsRunning() const { return m_running; }

    // CSearchStatusSink
    void ResetDisplay() override;
    void ResetStrandColumn(int strand) override;
    void SetRowState(int row, int stage) override;
    void ShowCounts(int row, int strand) override;
    void StepProgress() override;
    void SetStepRange(LONG units, LONG unitStep) override;
    void ScaleSteps(float factor) override;
    void SetProgressBase(float base) override;
    float GetProgressBase() const override { return m_progress.Base(); }
    void CommitStep() override;
    void SetFileName(const CString& path) override;
    void ShowAdjustedNote() override;
    void Finish(BYTE state) override;
    void PromptPairLimit(bool canContinue) override;
    void ContinueRunning() override;
    void Show() override;
    void PumpMessages(bool wait) override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;
    void OnOK() override;
    // Escape and the close box stop a running search; afterwards they close.
    void OnCancel() override;
    void OnPaint() override;

private:
    void ShowItem(UINT id, bool show);
    void FocusButton(UINT id);
    void EnableItem(UINT id, bool enable);
    void SetText(UINT id, const CString& text);
    void SetIcon(int row, int stage);
    void ShowBar();
    bool RowEnabled(int row) const;
    bool StrandSearched(int strand) const;

    CSearchExpert* m_expert;
    SearchStatistics* m_statistics;
    int m_show = -1;
    bool m_running = true;
    std::array<CBitmap, 3> m_bitmaps;
    CSearchProgressModel m_progress;
};

// Runs the expert's search in a Search Status dialog when the program has a main
// window (false otherwise: the caller searches without one): it first closes the
// Search Data window and, for the pair types, the Primer Pairs window; with OK after a
// completed search it opens the chosen window. A second search while one runs is
// refused with a beep, and so is a search whose reset fails: no dialog, no window.
class CSearchStatusWindow : public CSearchStatusRunner {
public:
    bool Run(CSearchExpert& expert) override;
};
CSearchStatusWindow& TheSearchStatusWindow();
// The engine each sequence document gets, searching in the Search Status dialog.
CSearchExpertBase* MakeWatchedSearchEngine(CSequenceDoc* doc, CSequenceDataPool* pool);
