/*
 * Display requests become lines of text in m_log, in the order they arrive, so a test can compare
 * a whole run or pick out lines with Lines. Progress calls go to a CSearchProgressModel, so
 * GetProgressBase answers with a worked-out value. Steps and pumps are only counted, step ranges
 * are kept as numbers, and CommitStep leaves no record of its own.
 */
#pragma once
// A status sink that records what the engine asks of it and keeps the progress
// arithmetic, standing in for the Search Status dialog.
#include <functional>
#include <string>
#include <vector>

#include "search/engine/search_progress_model.h"
#include "search/engine/search_status_sink.h"

namespace engine_test {

class RecordingStatusSink : public CSearchStatusSink {
public:
    void ResetDisplay() override { Log("reset"); }
    void ResetStrandColumn(int strand) override { Log("column " + std::to_string(strand)); }
    void SetRowState(int row, int stage) override {
        Log("row " + std::to_string(row) + " " + std::to_string(stage));
        // Any stage other than 1 closes the current step. The commit comes first so that the
        // refresh works on the committed progress.
        if (stage != 1) {
            m_model.CommitStep();
            m_model.Refresh();
        }
    }
    void ShowCounts(int row, int strand) override {
        Log("counts " + std::to_string(row) + " " + std::to_string(strand));
    }
    void StepProgress() override {
        ++m_steps;
        m_model.StepProgress();
    }
    void SetStepRange(LONG units, LONG unitStep) override {
        m_ranges.push_back({units, unitStep});
        m_model.SetStepRange(units, unitStep);
    }
    void ScaleSteps(float factor) override {
        // std::to_string writes six decimals, so a factor of 0.5 is logged as "scale 0.500000".
        Log("scale " + std::to_string(factor));
        m_model.ScaleSteps(factor);
    }
    void SetProgressBase(float base) override {
        // The value is left out of the line; a test reads it through GetProgressBase.
        Log("base");
        m_model.SetBase(base);
    }
    float GetProgressBase() const override { return m_model.Base(); }
    void CommitStep() override { m_model.CommitStep(); }
    void SetFileName(const CString& path) override { Log("file " + std::string(path.c_str())); }
    void ShowAdjustedNote() override { Log("note"); }
    void Finish(BYTE state) override { Log("finish " + std::to_string(state)); }
    void PromptPairLimit(bool canContinue) override { Log(canContinue ? "prompt continue" : "prompt ok"); }
    void ContinueRunning() override { Log("continue"); }
    void Show() override { Log("show"); }
    void PumpMessages(bool wait) override {
        ++m_pumps;
        // Calling an empty std::function throws, so the callback is optional. The count is raised
        // first and already includes this pump when the callback runs.
        if (m_onPump)
            m_onPump(wait);
    }

    // Only the lines that start with the prefix.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const auto& line : m_log)
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    struct Range {
        LONG units;
        LONG unitStep;
    };
    std::vector<std::string> m_log;
    std::vector<Range> m_ranges;
    int m_steps = 0;
    int m_pumps = 0;
    // Runs inside the engine's own call, which lets a test look at the engine in the middle of a
    // search.
    std::function<void(bool wait)> m_onPump;
    CSearchProgressModel m_model;

private:
    void Log(const std::string& line) { m_log.push_back(line); }
};

}  // namespace engine_test
