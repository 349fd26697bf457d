#pragma once
// What the search engine asks of whoever shows a running primer and probe search: the
// Search Status dialog implements it in the window layer, so the engine names no
// window. Every call comes on the user-interface thread from inside the search.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CSearchStatusSink {
public:
    virtual ~CSearchStatusSink() = default;

    // The counts back to 0, the icons idle, the bar at 0.
    virtual void ResetDisplay() = 0;
    // One strand's column (0 +, 1 -) back to 0 with its icons idle.
    virtual void ResetStrandColumn(int strand) = 0;
    // The row's icon by stage (0 idle, 1 running, 2 unchanged, 3 done); stages 0, 2
    // and 3 commit the row's share of the bar.
    virtual void SetRowState(int row, int stage) = 0;
    // The row's numbers (row 11: the pairs accepted) for the strand (0 +, 1 -) from
    // the statistics block, with the strand's totals.
    virtual void ShowCounts(int row, int strand) = 0;
    virtual void StepProgress() = 0;
    virtual void SetStepRange(LONG units, LONG unitStep) = 0;
    virtual void ScaleSteps(float factor) = 0;
    virtual void SetProgressBase(float base) = 0;
    virtual float GetProgressBase() const = 0;
    virtual void CommitStep() = 0;
    // The "File:" line; an empty text clears it.
    virtual void SetFileName(const CString& path) = 0;
    // The note "Some search stringencies have been adjusted".
    virtual void ShowAdjustedNote() = 0;
    // The search ended with the state (3, 4, 5, or 1 at the pair limit).
    virtual void Finish(BYTE state) = 0;
    // The pair-limit prompt: Continue and Accept, or OK alone; the expert's state is 1.
    virtual void PromptPairLimit(bool canContinue) = 0;
    // Back to the running look after Continue.
    virtual void ContinueRunning() = 0;
    // Makes the status window visible.
    virtual void Show() = 0;
    // Dispatches the messages waiting now; with wait, first waits for one.
    virtual void PumpMessages(bool wait) = 0;
};

class CSearchExpert;

// Runs a whole search in a status window, from its reset on; false when there is none
// to run it in.
class CSearchStatusRunner {
public:
    virtual ~CSearchStatusRunner() = default;
    virtual bool Run(CSearchExpert& expert) = 0;
};
