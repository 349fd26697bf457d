// One primer and probe search of a document from start to end, without the status
// dialog: the tests and benchmarks drive it directly.
#include <limits>

#include "chemistry/common/error_code.h"
#include "chemistry/files/file_list.h"
#include "chemistry/records/search_records.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/priming_sites.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "search/engine/search_expert.h"

namespace {

// History-note kinds of R1 and R2 by search type.
constexpr WORD kUpperNote[5] = {5, 7, 8, 13, 11};
constexpr WORD kLowerNote[5] = {6, 9, 10, 14, 12};

// A null list and a list of one file both give 0, since the step's own bit already counts the
// first file.
int FilesBeyondFirst(const CFileList* list) {
    return list && list->GetCount() > 1 ? list->GetCount() - 1 : 0;
}

void ReportSearchFault(const CException& e) {
    char text[512];
    if (e.GetErrorMessage(text, sizeof text) && text[0])
        AfxMessageBox(text, MB_ICONEXCLAMATION);
}

}  // namespace

// Prepares everything a search starts from and must run before DoSearch, whose repeated passes go
// back to the tables saved here.
void CSearchExpert::ResetSearch() {
    m_state = SEARCH_RUNNING;
    m_sequenceSiteFinders.clear();
    // Types 3 and 4 keep the pairs already in m_pairs; DoSearch runs no pair step for them.
    if (m_searchType != 3 && m_searchType != 4)
        m_pairs.RemoveAll();
    m_otherFileStats.clear();
    m_consensusFileStats.clear();
    if (m_mark) {
        if (m_searchUpper)
            RefillTable(&m_tables[0], m_upperStart, m_upperEnd, true);
        if (m_searchLower)
            RefillTable(&m_tables[1], m_lowerStart, m_lowerEnd, true);
    }
    // Saved after the refill above, so that a restored table holds the refilled candidates.
    m_savedR1.Assign(m_tables[0]);
    m_savedR2.Assign(m_tables[1]);
    // Without a frequency table the frequency step cannot run.
    if ((m_searchList & 0x400) && !(m_pool && m_pool->GetFrequencyTable()))
        m_searchList = static_cast<WORD>(m_searchList & ~0x400);
    StoreConditions(m_generalConditions);
    StoreConditions(m_upperConditions);
    StoreConditions(m_lowerConditions);
    StoreConditions(m_pairConditions);
    m_summary = SearchSummary{};
    FillSummaryGeneral();
    // Each part of the summary is filled while its own conditions are loaded. The general ones are
    // loaded last and are those in force when the search begins.
    for (const BYTE strand : {BYTE{0}, BYTE{1}}) {
        LoadConditions(strand == 0 ? m_upperConditions : m_lowerConditions);
        FillSummaryStrand(strand);
    }
    LoadConditions(m_pairConditions);
    FillSummaryPairs();
    LoadConditions(m_generalConditions);
    m_statistics.m_searchType = m_searchType;
    m_statistics.m_upperSearched = m_searchUpper;
    m_statistics.m_lowerSearched = m_searchLower;
    m_statistics.m_searchList = m_searchList;
    ResetCounters(false);
}

// Counts the steps of one pass. With bits 3 and 6 set, three consensus files, two fps files and no
// ambiguous letter, this gives 2 + 2 + 1 = 5; searching both strands makes 10, and a pair step 11.
int CSearchExpert::CountSearchSteps() const {
    int steps = SequenceHasAmbiguousLetter() ? 1 : 0;
    for (int bit = 0; bit < 11; ++bit)
        steps += (m_searchList >> bit) & 1;
    const CParameters* settings = GetSettings();
    // Bits 3 and 4 share the consensus files, whose extra files are added once even when both bits
    // are set.
    if (settings && (m_searchList & 0x18))
        steps += FilesBeyondFirst(settings->m_consensusFiles);
    if (settings && (m_searchList & 0x40))
        steps += FilesBeyondFirst(settings->m_fpsFiles);
    if (m_searchUpper && m_searchLower)
        steps *= 2;
    // Type 0 also has a pair step when one strand is searched and the other's table already holds
    // candidates.
    bool pairStep = false;
    if (m_searchType == 1 || m_searchType == 2)
        pairStep = true;
    else if (m_searchType == 0)
        pairStep = (m_searchUpper && m_searchLower) || (m_searchUpper && m_tables[1].GetCount() > 0) ||
                   (m_searchLower && m_tables[0].GetCount() > 0);
    return steps + (pairStep ? 1 : 0);
}

// With restore the tables return to the state saved by ResetSearch. This comes before the counts
// are read, so that the numbers left match the restored tables.
void CSearchExpert::ResetCounters(bool restore) {
    if (restore) {
        m_tables[0].Assign(m_savedR1);
        m_tables[1].Assign(m_savedR2);
    }
    m_statistics.m_pairsAccepted = 0;
    m_statistics.m_upperLeft = m_tables[0].GetCount();
    m_statistics.m_lowerLeft = m_tables[1].GetCount();
    m_statistics.m_upperRejected = m_statistics.m_lowerRejected = 0;
    m_statistics.m_upperRejectedInRow.fill(0);
    m_statistics.m_lowerRejectedInRow.fill(0);
}

void CSearchExpert::LabelMemoryTables() {
    // A stopped search alone is noted as interrupted; a failed one gets 0 like a completed one.
    const BYTE interrupted = m_state == SEARCH_STOPPED ? 1 : 0;
    // Types of 5 and above are read as 0, to stay within the five entries of the note tables.
    const int type = m_searchType < 5 ? m_searchType : 0;
    if (m_searchUpper) {
        if (m_mark)
            m_tables[0].RemoveNotes();
        m_tables[0].AddNote(kUpperNote[type], interrupted, CString());
    }
    if (m_searchLower) {
        if (m_mark)
            m_tables[1].RemoveNotes();
        m_tables[1].AddNote(kLowerNote[type], interrupted, CString());
    }
}

// When the runner's Run returns true nothing more is done here; otherwise the search runs
// directly, reset first.
void CSearchExpert::StartSearch() {
    if (m_statusRunner && m_statusRunner->Run(*this))
        return;
    ResetSearch();
    DoSearch();
}

// Returns true when the search is to run again with the tightened strands. Otherwise DoSearch ends
// with m_state as it stands here, which without a window is still SEARCH_PAUSED_AT_PAIR_LIMIT.
bool CSearchExpert::HandlePairLimit() {
    // Put back before returning, so that a value set while tightening or prompting does not carry
    // over into the next pass.
    const BYTE autoAdjust = m_autoAdjust;
    m_state = SEARCH_PAUSED_AT_PAIR_LIMIT;
    bool again = false;
    if (TightenStrands()) {
        // Without a window no one answers: the pairs found so far stay.
        if (m_statusDialog) {
            m_statusDialog->PromptPairLimit(true);
            // The wait ends when handling messages changes m_state. The pointer is tested each
            // round because the dialog may go away in the meantime.
            while (m_state == SEARCH_PAUSED_AT_PAIR_LIMIT && m_statusDialog)
                m_statusDialog->PumpMessages(true);
            if (m_state == SEARCH_CONTINUE_AFTER_PAIR_LIMIT) {
                m_statusDialog->ContinueRunning();
                // The next pass must start from the full saved tables, not from what the last pass
                // left in them.
                ResetCounters(true);
                again = true;
            }
        }
    } else if (m_statusDialog) {
        m_statusDialog->PromptPairLimit(false);
    }
    m_autoAdjust = autoAdjust;
    return again;
}

void CSearchExpert::DoSearch() {
    if (m_statusDialog)
        m_statusDialog->Show();
    else
        m_reportEvery = std::numeric_limits<LONG>::max();
    // Each round is a whole search. Another follows only when strands were relaxed after no pair
    // was found, or when the user continued after the pair limit.
    bool again = true;
    while (again) {
        again = false;
        try {
            m_state = SEARCH_RUNNING;
            // Emptied at the start of each pass, so that a repeated pass does not add to the
            // counts of the one before.
            for (auto* list : {&m_otherFileStats, &m_consensusFileStats})
                for (const auto& stat : *list) {
                    stat->ClearHistogram(true);
                    stat->ClearHistogram(false);
                }
            if (m_searchUpper)
                SearchStrand(0);
            if (m_searchLower) {
                BoundStringencyLevels(STEP_LOWER);
                SearchStrand(1);
            }
            // Read after the strand searches, which reduce the tables. Type 0 needs candidates on
            // both sides, type 1 in the lower table and type 2 in the upper; if they are missing
            // the pair step is skipped and the search still counts as completed.
            const bool upperLeft = m_tables[0].GetCount() > 0;
            const bool lowerLeft = m_tables[1].GetCount() > 0;
            if ((m_searchType == 0 && upperLeft && lowerLeft) || (m_searchType == 1 && lowerLeft) ||
                (m_searchType == 2 && upperLeft)) {
                BoundStringencyLevels(STEP_PAIRS);
                SearchPairs();
            }
            m_state = SEARCH_COMPLETED;
        } catch (CUserException&) {
            // The exception carries no reason itself; the error code does. It is read before being
            // cleared, and cleared so that a later exception does not meet a stale code.
            const LONG code = GetErrorCode();
            ClearErrorCode();
            switch (code) {
                case kNoCandidateLeft: m_state = SEARCH_FAILED; break;
                case kStoppedByUser: m_state = SEARCH_STOPPED; break;
                case kNoPairFound:
                    // The passes go on for as long as RelaxStrands returns true, so its returning
                    // false is what ends a search without pairs.
                    if (RelaxStrands()) {
                        ResetCounters(true);
                        again = true;
                    } else {
                        m_state = SEARCH_FAILED;
                    }
                    break;
                // An exception thrown inside a handler is not caught by the handlers beside it, so
                // a stop during the prompt needs this try of its own.
                case kPairLimitReached: try { again = HandlePairLimit();
                    } catch (CUserException&) {
                        // Stopped while the prompt waited.
                        ClearErrorCode();
                        m_state = SEARCH_STOPPED;
                    }
                    break;
                default:
                    // A file of a list without sequence data, already shown: the same
                    // file would refuse every pass.
                    m_state = SEARCH_FAILED;
                    break;
            }
        } catch (CException& e) {
            // An unreadable file would fail every pass in the same way: told once.
            ReportSearchFault(e);
            m_state = SEARCH_FAILED;
        }
    }
    m_sequenceSiteFinders.clear();
    // Needs the final m_state, from which it takes the interrupted mark, so it comes after the
    // loop.
    LabelMemoryTables();
    LoadConditions(m_generalConditions);
    NotifyTableChanged(0);
    NotifyTableChanged(1);
    if (m_statusDialog)
        m_statusDialog->Finish(m_state);
}
