// The reporting of a primer and probe search: the statistics block, and the status
// window when one watches the search.
#include <algorithm>
#include <limits>

#include "chemistry/common/error_code.h"
#include "chemistry/records/search_records.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"

namespace {

// As the reporting interval, this LONG maximum leaves a step only its closing report; as a cap it
// never lowers the interval.
constexpr LONG kUnwatched = std::numeric_limits<LONG>::max();
// The in-sequence false-priming row is slow per candidate.
constexpr int kPrimingSiteRow = 9;
constexpr LONG kPrimingSiteCap = 20;

}  // namespace

// Stage 1 opens a row and also fixes how often that row reports, so it has to come before the
// row's first candidate is examined. The messages are pumped last, and a Stop found there leaves
// by exception.
void CSearchExpert::ReportSubsearch(int row, int stage) {
    // The - strand's pass follows and runs the same row again.
    if (row < kPairRow && stage == 3 && m_tableIndex == 0 && m_searchUpper && m_searchLower)
        stage = 0;
    if (m_statusDialog)
        m_statusDialog->SetRowState(row, stage);
    if (stage == 1 && row < kPairRow) {
        if (row == kPrimingSiteRow)
            SetReportGranularityCapped(0, kPrimingSiteCap);
        else
            SetReportGranularity(0);
    }
    PumpMessages();
}

// For a strand row n is the number just rejected, and it moves from the strand's left count to its
// rejected counts, so their sum stays constant through the row. For the pair row n is the number
// accepted. The statistics are updated with or without a window, and before PumpMessages, which
// may throw.
void CSearchExpert::ReportRejected(int row, LONG n) {
    const int strand = m_tableIndex == 1 ? 1 : 0;
    if (row == kPairRow) {
        m_statistics.m_pairsAccepted += static_cast<DWORD>(n);
    } else if (row >= 0 && row < SearchStatistics::kRowCount) {
        const bool upper = strand == 0;
        (upper ? m_statistics.m_upperRejected : m_statistics.m_lowerRejected) += static_cast<DWORD>(n);
        (upper ? m_statistics.m_upperRejectedInRow : m_statistics.m_lowerRejectedInRow)[row] += static_cast<DWORD>(n);
        (upper ? m_statistics.m_upperLeft : m_statistics.m_lowerLeft) -= n;
    }
    if (m_statusDialog) {
        // A report of 0 rejections changes no number, but the bar must still advance for the
        // candidates examined.
        if (n != 0)
            m_statusDialog->ShowCounts(row, strand);
        m_statusDialog->StepProgress();
    }
    PumpMessages();
}

void CSearchExpert::SetReportGranularity(LONG count) {
    SetReportGranularityCapped(count, kUnwatched);
}

// Aims at about 50 reports per step, with at least one candidate between reports and at most cap.
// A count of 1200 gives an interval of 24, and 30 gives 30 / 50 = 0, raised to 1. With the cap of
// 20, a count of 5000 gives 100, lowered to 20.
void CSearchExpert::SetReportGranularityCapped(LONG count, LONG cap) {
    if (!m_statusDialog) {
        m_reportEvery = kUnwatched;
        return;
    }
    if (count == 0)
        count = GetTable(m_tableIndex).GetCount();
    m_reportEvery = std::min(std::max<LONG>(count / 50, 1), std::max<LONG>(cap, 1));
    m_statusDialog->SetStepRange(count, m_reportEvery);
}

void CSearchExpert::ReportWholeTable() {
    SetReportGranularity(0);
    if (m_statusDialog) {
        // With a count of 1030 the interval is 20 and the steps are (1030 + 19) / 20 = 52: 51 full
        // ones and one for the last 10. SetReportGranularity has just made the interval at least
        // 1, so the division has no zero divisor.
        const LONG count = GetTable(m_tableIndex).GetCount();
        // As many steps as the table's reports would make, the last one for the rest.
        const LONG steps = count < 1 ? 1 : (count + m_reportEvery - 1) / m_reportEvery;
        for (LONG k = 0; k < steps; ++k)
            m_statusDialog->StepProgress();
    }
    PumpMessages();
}

void CSearchExpert::ScaleProgressSteps(float factor) {
    if (m_statusDialog)
        m_statusDialog->ScaleSteps(factor);
}

void CSearchExpert::ShowFileName(const CString& path) {
    if (m_statusDialog)
        m_statusDialog->SetFileName(path);
}

void CSearchExpert::CommitProgressStep() {
    if (m_statusDialog)
        m_statusDialog->CommitStep();
}

float CSearchExpert::ProgressBase() const {
    return m_statusDialog ? m_statusDialog->GetProgressBase() : 0.0f;
}

// The count is cleared before ShowCounts because the window takes its numbers from the statistics
// block.
void CSearchExpert::RestartPairs(float base) {
    m_statistics.m_pairsAccepted = 0;
    if (m_statusDialog) {
        m_statusDialog->ShowCounts(kPairRow, 0);
        m_statusDialog->SetProgressBase(base);
        m_statusDialog->ShowAdjustedNote();
    }
    PumpMessages();
}

// This is where a Stop takes effect. The state is tested after the dispatch, since a message
// handled there can change it. The exception unwinds through whatever step is reporting, so
// callers bring their tables and statistics up to date first.
void CSearchExpert::PumpMessages() {
    if (!m_statusDialog)
        return;
    m_statusDialog->PumpMessages(false);
    if (m_state == SEARCH_STOPPED) {
        SetErrorCode(kStoppedByUser);
        AfxThrowUserException();
    }
}

void CSearchExpert::FillSummaryGeneral() {
    SearchSummary& s = m_summary;
    s.m_searchType = m_searchType;
    s.m_graphType = m_graphType;
    s.m_tarnuLength = static_cast<WORD>(m_tarnuLength);
    s.m_upperStart = m_upperStart;
    s.m_lowerStart = m_lowerStart;
    s.m_upperEnd = m_upperEnd;
    s.m_lowerEnd = m_lowerEnd;
    s.m_productMin = m_productMin;
    s.m_productMax = m_productMax;
    s.m_maxDegeneracy = m_maxDegeneracy;
    s.m_adjustLenTm = m_adjustLenTm;
    s.m_adjustLenPE = m_adjustLenPE;
    s.m_inverse = m_inverse;
}

// The strand only selects the block to fill; the values are the working members as they stand at
// the call. The strand's own conditions must therefore be loaded in them by then.
void CSearchExpert::FillSummaryStrand(BYTE strand) {
    StrandConditionBlock& block = strand == 0 ? m_summary.m_upper : m_summary.m_lower;
    block.m_seqRepeats = m_seqRepeats;
    block.m_maxOK = m_maxOK;
    block.m_from5 = m_from5;
    block.m_fpEff = m_fpEff;
    block.m_consensusEff = m_consensusEff;
    block.m_consensusHomology = m_consensusHomology;
    block.m_homology = m_homology;
    block.m_frqThreshold = m_frqThreshold;
    block.m_limit = m_limit;
    block.m_dimLim = m_dimLim;
    block.m_gcClamp = m_gcClamp;
    block.m_stabLower = m_stabThresholds[THR_LOWER];
    block.m_stabUpper = m_stabThresholds[THR_UPPER];
    block.m_mainLower = m_mainThresholds[THR_LOWER];
    block.m_mainUpper = m_mainThresholds[THR_UPPER];
}

// Reads some of the same working members as FillSummaryStrand, so it must run while they hold the
// pair conditions.
void CSearchExpert::FillSummaryPairs() {
    m_summary.m_pairMaxOK = m_maxOK;
    m_summary.m_pairFrom5 = m_from5;
    m_summary.m_pairDimLim = m_dimLim;
}
