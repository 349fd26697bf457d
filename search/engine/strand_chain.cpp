// One strand of a primer and probe search: the steps of the chain over the current
// range, and the relaxation and restart when a step leaves no candidate.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/records/search_records.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/hairpins.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/exceptions.h"
#include "search/engine/dimer_tests.h"
#include "search/engine/place_bits.h"
#include "search/engine/search_expert.h"
#include "search/engine/strand_repeats.h"
#include "search/engine/string_searches.h"

namespace {

// A threshold in kcal/mol (or display units) as the table's 16-bit unit, held just
// beyond the 16-bit values: they compare with it as with the threshold itself, in
// ints, which the compiler can test many at a time.
int Tenths(float value, float sign) {
    // The sign turns the threshold to the table's direction: -9.5 with sign -1 becomes 95. A
    // threshold of 4000 with sign 1 would be 40000 and is held at 32768, which no 16-bit value
    // reaches, so as an upper limit it rejects nothing and as a lower limit everything.
    return static_cast<int>(std::clamp(std::trunc(sign * value * 10.0f), -32769.0f, 32768.0f));
}

bool HasAmbiguousLetter(const char* text, LONG length) {
    static const std::array<bool, 256> kAmbiguous = [] {
        std::array<bool, 256> ambiguous{};
        for (const char c : std::string_view("BDHKMNRSVWXY"))
            ambiguous[static_cast<unsigned char>(c)] = true;
        return ambiguous;
    }();
    // Looked up without a branch per letter: the letters are read to the end.
    bool any = false;
    for (LONG i = 0; i < length; ++i)
        any |= kAmbiguous[static_cast<unsigned char>(text[i])];
    return any;
}

constexpr int kWordBits = CBitArray::kWordBits;

}  // namespace

bool CSearchExpert::SequenceHasAmbiguousLetter() const {
    return m_sequence && HasAmbiguousLetter(m_sequence, m_sequenceLength);
}

// Runs the steps in order, each on the candidates the earlier ones left. When the table is empty
// after a step, Relax is tried on the strand's record and the chain starts again from step 0 with
// a refilled table; when Relax returns false the search ends with kNoCandidateLeft. The count is
// tested after skipped steps too, so a table that is empty from the start also leads to Relax.
void CSearchExpert::SearchStrand(BYTE strand) {
    const std::int16_t savedIndex = m_tableIndex;
    // The mark is off while the chain runs. Its old value is still needed for refilling the table
    // at a restart, and it is put back on both ways out.
    const BYTE savedMark = m_mark;
    m_mark = 0;
    SearchConditionRecord& record = strand == 0 ? m_upperConditions : m_lowerConditions;
    const BYTE mode = strand == 0 ? STEP_UPPER : STEP_LOWER;
    LoadConditions(record);
    m_currentStart = strand == 0 ? m_upperStart : m_lowerStart;
    m_currentEnd = strand == 0 ? m_upperEnd : m_lowerEnd;
    m_tableIndex = strand;
    // PentamerValues recognises its table by address alone, so values kept from an earlier run
    // must not be taken for this one's.
    m_pentamerTable = nullptr;
    // Read before the first step, so that a restart can take the bar back to where this strand
    // began.
    const float progressBase = ProgressBase();
    try {
        int step = 0;
        while (step < kStrandStepCount) {
            RunStrandStep(step, strand);
            if (GetTable(strand).GetCount() > 0) {
                ++step;
                continue;
            }
            if (!Relax(mode, record)) {
                SetErrorCode(kNoCandidateLeft);
                AfxThrowUserException();
            }
            RestartStrand(strand, savedMark != 0, progressBase);
            // The record was handed to Relax, so the working conditions are loaded from it again,
            // and the range is set anew before step 0.
            LoadConditions(record);
            m_currentStart = strand == 0 ? m_upperStart : m_lowerStart;
            m_currentEnd = strand == 0 ? m_upperEnd : m_lowerEnd;
            // The file searches will run again, so this strand's entries from the abandoned pass
            // are cleared first, or they would be counted twice.
            for (auto* list : {&m_otherFileStats, &m_consensusFileStats})
                for (const auto& stat : *list)
                    stat->ClearHistogram(strand == 0);
            ++m_restarts[strand];
            step = 0;
        }
    } catch (...) {
        // A Stop raised during a report also comes through here. Only the table index and the mark
        // are restored; the loaded conditions and the current range stay as the strand left them.
        m_tableIndex = savedIndex;
        m_mark = savedMark;
        throw;
    }
    m_tableIndex = savedIndex;
    m_mark = savedMark;
}

// Starts from the saved copy of the table, because the steps remove members for good. The left
// count is taken after the refill and the rejected counts go back to 0, which is the state
// ReportRejected counts on from. The statistics are reset before the window is touched and before
// PumpMessages, which may throw.
void CSearchExpert::RestartStrand(BYTE strand, bool mark, float progressBase) {
    CBitArray& table = GetTable(strand);
    table.Assign(GetSavedTable(strand));
    RefillTable(&table, strand == 0 ? m_upperStart : m_lowerStart, strand == 0 ? m_upperEnd : m_lowerEnd, mark);
    if (strand == 0) {
        m_statistics.m_upperLeft = table.GetCount();
        m_statistics.m_upperRejected = 0;
        m_statistics.m_upperRejectedInRow.fill(0);
    } else {
        m_statistics.m_lowerLeft = table.GetCount();
        m_statistics.m_lowerRejected = 0;
        m_statistics.m_lowerRejectedInRow.fill(0);
    }
    if (m_statusDialog) {
        m_statusDialog->ResetStrandColumn(strand);
        m_statusDialog->SetProgressBase(progressBase);
        m_statusDialog->ShowAdjustedNote();
    }
    PumpMessages();
}

// The bits of m_searchList switch steps on; a step left out changes nothing and SearchStrand moves
// on. The step number is not the display row: steps 6 and 7 both report in row 6, and the hairpins
// of step 8 in row 7. Step 1 has no bit, as FilterDegeneracy decides for itself whether there is
// work.
void CSearchExpert::RunStrandStep(int step, BYTE strand) {
    switch (step) {
        case 0:
            if (m_searchList & 0x080)
                FilterMainScore();
            break;
        case 1: FilterDegeneracy(); break;
        case 2:
            if (m_searchList & 0x200)
                FilterRepeats();
            break;
        case 3:
            if (m_searchList & 0x004)
                FilterGcClamp();
            break;
        case 4:
            if (m_searchList & 0x002)
                FilterEndStability(strand);
            break;
        case 5:
            if (m_searchList & 0x400)
                FilterFrequency(strand);
            break;
        case 6:
            if (m_searchList & 0x001)
                FilterSelf3Dimers(strand);
            break;
        case 7:
            if (m_searchList & 0x001)
                FilterSelfDimers(strand);
            break;
        case 8:
            if (m_searchList & 0x100)
                FilterHairpins(false);
            break;
        case 9:
            // With both bits set only the primer files are searched.
            if (m_searchList & kConsensusPrimers)
                SearchFiles(strand, kConsensusPrimers);
            else if (m_searchList & kConsensusProbes)
                SearchFiles(strand, kConsensusProbes);
            break;
        case 10:
            if (m_searchList & kInSequence)
                FilterPrimingSites(strand);
            break;
        case 11:
            if (m_searchList & kOtherFiles)
                SearchFiles(strand, kOtherFiles);
            break;
        default: break;
    }
}

// Both counters run from the last report and return to 0 after each one, so the caller still owes
// a closing report for the remainder. The member is removed before the report, so the table
// already agrees with the statistics if a Stop is thrown there.
void CSearchExpert::ExamineCandidate(int row, CBitArray& table, LONG i, bool out, LONG& examined, LONG& rejected) {
    if (out) {
        table.Remove(i);
        ++rejected;
    }
    if (++examined >= m_reportEvery) {
        ReportRejected(row, rejected);
        examined = rejected = 0;
    }
}

// Asks for one verdict per member of the current range, in rising order and on the calling thread;
// RemoveCandidatesShared depends on exactly that. A negative endStage leaves the row open for the
// caller to close.
template <class Rejects>
void CSearchExpert::RemoveCandidates(int row, Rejects&& rejects, int endStage) {
    CBitArray& table = GetCurrentTable();
    if (!m_sequence || m_tarnuLength <= 0)
        return;
    // Must precede the walk: it sets m_reportEvery from the count the table has now.
    ReportSubsearch(row, 1);
    const LONG first = std::max<LONG>(m_currentStart, 0);
    const LONG last = std::min<LONG>(m_currentEnd, LastStart());
    LONG examined = 0;
    LONG rejected = 0;
    for (LONG i = table.NextMember(first); i <= last; i = table.NextMember(i + 1))
        ExamineCandidate(row, table, i, rejects(i), examined, rejected);
    // Reports the remainder, even when it is 0. Without a window this is the row's only report and
    // carries its whole count.
    ReportRejected(row, rejected);
    if (endStage >= 0)
        ReportSubsearch(row, endStage);
}

// Does the work of RemoveCandidates for tests whose verdicts are already held as bits. The
// callable returns one word of verdicts, bit k standing for place w * kWordBits + k, and may set
// bits for places that are not members, since they are masked off here.
template <class RejectedWord>
void CSearchExpert::RemoveRejectedWords(int row, RejectedWord&& rejectedWord, int endStage) {
    CBitArray& table = GetCurrentTable();
    if (!m_sequence || m_tarnuLength <= 0)
        return;
    ReportSubsearch(row, 1);
    const LONG first = std::max<LONG>(m_currentStart, 0);
    // The words are read directly by index, so the range must also end within the table.
    const LONG last = std::min<LONG>(std::min<LONG>(m_currentEnd, LastStart()), table.GetSize() - 1);
    LONG examined = 0;
    LONG rejected = 0;
    // The test of first against last is needed for an empty range: with last = -1 the division
    // gives word 0, which would otherwise be visited.
    for (LONG w = first / kWordBits; first <= last && w <= last / kWordBits; ++w) {
        const LONG base = w * kWordBits;
        // With 16-bit words and a range of 20 to 37, word 1 has base 16 and uses bits 4 to 15, and
        // word 2 has base 32 and uses bits 0 to 5.
        const int from = static_cast<int>(std::max<LONG>(first - base, 0));
        const int to = static_cast<int>(std::min<LONG>(last - base, kWordBits - 1));
        const WORD inRange = CBitArray::BitsFromTo(from, to);
        const auto members = static_cast<WORD>(table.GetWords()[static_cast<std::size_t>(w)] & inRange);
        if (!members)
            continue;
        const auto out = static_cast<WORD>(rejectedWord(w) & members);
        const int count = std::popcount(static_cast<unsigned>(members));
        // The sum is taken in 64 bits because without a window the interval is the largest LONG
        // and examined is not reset. For example, with an interval of 20, 10 examined and 12
        // members in the word, 22 is not below 20, so the word is walked singly and the report
        // falls after its tenth member.
        if (std::int64_t{examined} + count < m_reportEvery) {
            table.RemoveInWord(static_cast<DWORD>(w), out);
            rejected += std::popcount(static_cast<unsigned>(out));
            examined += count;
            continue;
        }
        // A report falls within this word: member by member, as RemoveCandidates goes.
        for (LONG i = table.NextMember(base + from); i <= base + to; i = table.NextMember(i + 1))
            ExamineCandidate(row, table, i, (out >> (i - base)) & 1u, examined, rejected);
    }
    ReportRejected(row, rejected);
    if (endStage >= 0)
        ReportSubsearch(row, endStage);
}

// The crew is kept from one step to the next and replaced only when the wanted number of workers
// changes, so a reference to it should not be held across calls.
CWorkCrew& CSearchExpert::Crew() {
    const int wanted = CWorkCrew::WorkersFor(m_workers);
    if (!m_crew || m_crew->Workers() != wanted)
        m_crew = std::make_unique<CWorkCrew>(wanted);
    return *m_crew;
}

// With 10000 candidates left, 4 workers and an interval of 200, 200 is below 10000 / 16 = 625, so
// the batch is 200 * 16 = 3200, or kSharedFrom if that is larger. With 400 left, 200 is not below
// 25 and the batch takes them all. An unwatched search likewise gets a single batch, and its huge
// interval never enters the product. The result can exceed what is left, so the caller cuts it.
std::size_t CSearchExpert::SharedBatch(std::size_t left, std::size_t workers) const {
    const auto perReport = static_cast<std::size_t>(std::max<LONG>(m_reportEvery, 1));
    return perReport >= left / (4 * workers) ? left : std::max(kSharedFrom, perReport * 4 * workers);
}

// Only the verdicts are worked out by the crew. Removals, statistics and reports stay with
// RemoveCandidates on the calling thread. Each worker gets its own predicate from makeRejects, so
// a predicate may keep working storage of its own.
void CSearchExpert::RemoveCandidatesShared(int row, const RejectsMaker& makeRejects, int endStage) {
    if (!m_sequence || m_tarnuLength <= 0)
        return;
    const CBitArray& table = GetCurrentTable();
    const LONG first = std::max<LONG>(m_currentStart, 0);
    const LONG last = std::min<LONG>(m_currentEnd, LastStart());
    // This list must use the same bounds and order as the walk in RemoveCandidates, because
    // verdicts are matched to candidates by sequence alone.
    std::vector<LONG> candidates;
    for (LONG i = table.NextMember(first); i <= last; i = table.NextMember(i + 1))
        candidates.push_back(i);
    // A short list, or a single worker, goes through the plain walk with one predicate.
    if (candidates.size() < kSharedFrom || CWorkCrew::WorkersFor(m_workers) == 1) {
        RemoveCandidates(row, makeRejects(0), endStage);
        return;
    }
    CWorkCrew& crew = Crew();
    std::vector<std::function<bool(LONG)>> rejects;
    for (int w = 0; w < crew.Workers(); ++w)
        rejects.push_back(makeRejects(w));
    // RemoveCandidates meets the candidates in the order listed and asks for each
    // verdict in turn; they are decided a batch ahead, so that its reports, and a Stop
    // between them, come as often as with one thread: a batch holds a few reports'
    // worth for each worker.
    const auto workers = static_cast<std::size_t>(crew.Workers());
    // One byte per verdict lets workers write neighbouring entries at the same time; the packed
    // bits of a vector<bool> would not.
    std::vector<BYTE> verdicts;
    std::size_t next = 0;
    std::size_t batchStart = 0;
    RemoveCandidates(
        row,
        [&](LONG) {
            // True on the first call as well, when everything is 0. The vector gets its size
            // before the crew starts and keeps it until the batch is used up.
            if (next == batchStart + verdicts.size()) {
                const std::size_t left = candidates.size() - next;
                batchStart = next;
                verdicts.assign(std::min(SharedBatch(left, workers), left), 0);
                crew.Run(verdicts.size(), [&](std::size_t k, int worker) {
                    verdicts[k] = rejects[static_cast<std::size_t>(worker)](candidates[batchStart + k]) ? 1 : 0;
                });
            }
            return verdicts[next++ - batchStart] != 0;
        },
        endStage);
}

// A value equal to either threshold is kept. The values are copied out once and turned into bits,
// which RemoveRejectedWords then applies a word at a time.
void CSearchExpert::FilterMainScore() {
    const CScoreTable* main = m_pool ? m_pool->GetMainTable() : nullptr;
    if (!main)
        return;
    const float sign = m_graphType > 0 ? 1.0f : -1.0f;
    const int lo = Tenths(m_mainThresholds[THR_LOWER], sign);
    const int hi = Tenths(m_mainThresholds[THR_UPPER], sign);
    // Places beyond the table's are kept.
    const LONG first = std::max<LONG>(m_currentStart, 0);
    const LONG last = std::min<LONG>(std::min<LONG>(m_currentEnd, LastStart()), main->GetCount() - 1);
    std::vector<WORD> values(static_cast<std::size_t>(std::max<LONG>(last - first + 1, 0)));
    if (!values.empty())
        main->CopyValues(first, last - first + 1, values.data());
    CPlaceBits out(last + 1);
    out.Mark(first, last, [&](LONG i) {
        const int value = static_cast<std::int16_t>(values[static_cast<std::size_t>(i - first)]);
        return (value < lo) | (value > hi);
    });
    RemoveRejectedWords(0, [&](LONG w) { return out.Word16(w); });
}

// Without an ambiguous letter anywhere in the sequence the step ends before its row is opened. A
// product equal to the limit is kept.
void CSearchExpert::FilterDegeneracy() {
    if (!SequenceHasAmbiguousLetter())
        return;
    RemoveCandidates(1, [&](LONG i) {
        return DegeneracyProduct(m_sequence + i, static_cast<WORD>(m_tarnuLength)) >
               static_cast<double>(m_maxDegeneracy);
    });
}

// The repeats are marked for the whole range when the object is built; the row is opened only
// afterwards, by RemoveRejectedWords.
void CSearchExpert::FilterRepeats() {
    if (!m_sequence || m_tarnuLength <= 0)
        return;
    const CRepeatMarks repeats(m_sequence, std::max<LONG>(m_currentStart, 0), std::min<LONG>(m_currentEnd, LastStart()),
                               m_tarnuLength, m_seqRepeats);
    RemoveRejectedWords(2, [&](LONG w) { return repeats.Marks().Word16(w); });
}

// Returns a pointer to the value at from. With places 100 to 599 held, a request for 120 to 580 is
// answered from the copy, 20 entries in. Any other request replaces the copy, which can invalidate
// earlier pointers. For lengths of 6 or more, the range read by the GC clamp step contains the one
// FilterEndStability asks for under the same conditions, so that step can reuse it. Callers must
// pass from no greater than to.
const WORD* CSearchExpert::PentamerValues(const CScoreTable& table, LONG from, LONG to) {
    const auto held = static_cast<LONG>(m_pentamerValues.size());
    if (&table != m_pentamerTable || from < m_pentamerFirst || to >= m_pentamerFirst + held) {
        m_pentamerTable = &table;
        m_pentamerFirst = from;
        m_pentamerValues.resize(static_cast<std::size_t>(to - from + 1));
        table.CopyValues(from, to - from + 1, m_pentamerValues.data());
    }
    return m_pentamerValues.data() + (from - m_pentamerFirst);
}

void CSearchExpert::FilterGcClamp() {
    const CScoreTable* pentamer = m_pool ? m_pool->GetPentamerTable() : nullptr;
    if (!pentamer || m_tarnuLength < 5)
        return;
    const int limit = Tenths(m_gcClamp, -1.0f);
    // The scratch table collects the candidates to keep, and its former contents are lost. If no
    // pentamer lies in range it stays empty, and every candidate examined is rejected.
    CBitArray& scratch = GetScratchTable();
    scratch.RemoveAll();
    const LONG first = std::max<LONG>(m_currentStart, 0);
    const LONG last = std::min<LONG>(m_currentEnd, LastStart());
    const LONG lastPentamer = std::min<LONG>(last + m_tarnuLength - 5, pentamer->GetCount() - 1);
    // A candidate at i is kept when a pentamer at i .. i + length - 5 (up to the last
    // one) reaches the limit.
    if (lastPentamer >= first) {
        const WORD* values = PentamerValues(*pentamer, first, lastPentamer);
        CPlaceBits kept(lastPentamer + 1);
        kept.Mark(first, lastPentamer, [&](LONG k) { return static_cast<std::int16_t>(values[k - first]) >= limit; });
        // A candidate of length 20 covers the pentamers at i to i + 15, which are 16, or length -
        // 4.
        kept.AnyOf(m_tarnuLength - 4);
        kept.KeepOnly(first, last);
        for (LONG w = first / kWordBits; w <= last / kWordBits; ++w)
            scratch.AddInWord(static_cast<DWORD>(w), kept.Word16(w));
    }
    RemoveRejectedWords(3, [&](LONG w) {
        const auto k = static_cast<std::size_t>(w);
        // The keepers are inverted into rejections; places beyond the scratch table's words count
        // as rejected.
        return static_cast<WORD>(k < scratch.GetWords().size() ? ~scratch.GetWords()[k] : 0xFFFF);
    });
}

void CSearchExpert::FilterEndStability(BYTE strand) {
    const CScoreTable* pentamer = m_pool ? m_pool->GetPentamerTable() : nullptr;
    if (!pentamer || !m_sequence || m_tarnuLength <= 0)
        return;
    const int lo = Tenths(m_stabThresholds[THR_LOWER], -1.0f);
    const int hi = Tenths(m_stabThresholds[THR_UPPER], -1.0f);
    const LONG count = pentamer->GetCount();
    // The two pentamers at the candidates' 3' ends, offset and offset + 1 places on,
    // read once along the range: each candidate at i is out when the pentamer at i +
    // offset or the next one is outside the thresholds (none beyond the table).
    const LONG offset = strand == 0 ? m_tarnuLength - 6 : 0;
    const LONG first = std::max<LONG>(m_currentStart, 0);
    const LONG last = std::min<LONG>(m_currentEnd, LastStart());
    const LONG from = std::max<LONG>(first + offset, 0);
    const LONG to = std::min<LONG>(last + offset + 1, count - 1);
    // Room for places 0 to last + 1, because the last candidate also needs the mark of the place
    // after it.
    CPlaceBits out(last + 2);
    if (to >= from) {
        const WORD* values = PentamerValues(*pentamer, from, to);
        // Marks are stored offset places lower than the pentamer, so place i speaks for the first
        // pentamer of candidate i and place i + 1 for its second.
        out.Mark(from - offset, to - offset, [&](LONG i) {
            const int value = static_cast<std::int16_t>(values[i + offset - from]);
            return (value < lo) | (value > hi);
        });
    }
    // Joins the marks of both pentamers. KeepOnly must follow, as it drops the extra place the
    // last candidate needed.
    out.AnyOf(2);
    out.KeepOnly(first, last);
    RemoveRejectedWords(4, [&](LONG w) { return out.Word16(w); });
}

// Averages up to five windows stepping inwards from the 3' end, the outermost weighing most. With
// a window of 6, a length of 20 gives n = 5 and a length of 8 gives 3. The five weights add up to
// 5, so five values of 100 give 140 + 120 + 100 + 80 + 60 = 500, and 500 / 5 = 100. A result equal
// to the threshold is rejected.
void CSearchExpert::FilterFrequency(BYTE strand) {
    const CScoreTable* frequency = m_pool ? m_pool->GetFrequencyTable() : nullptr;
    if (!frequency)
        return;
    const int k = frequency->GetWindow();
    const int n = m_tarnuLength >= k + 4 ? 5 : m_tarnuLength - k + 1;
    if (n < 1)
        return;
    static constexpr float kWeights[5] = {1.4f, 1.2f, 1.0f, 0.8f, 0.6f};
    const LONG count = frequency->GetCount();
    RemoveCandidates(5, [&](LONG i) {
        long sum = 0;
        for (int w = 0; w < n; ++w) {
            const LONG start = strand == 0 ? i + m_tarnuLength - k - w : i + w;
            // A window outside the table adds nothing, yet the sum is still divided by n.
            if (start < 0 || start >= count)
                continue;
            sum += static_cast<long>(std::trunc(static_cast<float>(frequency->Value(start)) * kWeights[w]));
        }
        return static_cast<WORD>(sum / n) >= m_frqThreshold;
    });
}

// Ends with stage 2, which commits this half of the row's share and leaves the icon running for
// FilterSelfDimers. That step undoes the doubling, so the two belong together.
void CSearchExpert::FilterSelf3Dimers(BYTE strand) {
    // The 3'-dimer and duplex steps share row 6, half a step each.
    ScaleProgressSteps(2.0f);
    const DimerLimits limits = GetDimerLimits();
    RemoveCandidatesShared(
        6,
        [&](int) {
            return [this, strand, limits](LONG i) {
                return HasSelfStable3Dimer(m_sequence + i, m_tarnuLength, strand == 1, limits);
            };
        },
        2);
}

// Passes -1 so that the row stays open until the step count is halved again, and closes it itself
// with stage 3.
void CSearchExpert::FilterSelfDimers(BYTE strand) {
    const DimerLimits limits = GetDimerLimits();
    RemoveCandidatesShared(
        6,
        [&](int) {
            // The - strand tarnu is the reverse complement of the + strand text.
            return [this, strand, limits](LONG i) {
                return HasSelfDimer(m_sequence + i, m_tarnuLength, strand == 1, limits);
            };
        },
        -1);
    ScaleProgressSteps(0.5f);
    ReportSubsearch(6, 3);
}

// FilterHairpins calls this from several workers at once, so it must only read the members.
bool CSearchExpert::HasHairpin(LONG position) const {
    // The same two families of diagonals as the hairpin-stem search, with this
    // search's limit.
    const QuickSearchSequence sequence{m_sequence, m_sequenceLength, m_rna, m_tarnuLength};
    // The leading :: is needed because inside the class the plain name finds this member.
    return ::HasHairpin(sequence, position, static_cast<std::int16_t>(KcalToTenths(m_limit)), Kelvin());
}

// With keepHairpins false the candidates that have a hairpin are removed; with true, those that
// have none.
void CSearchExpert::FilterHairpins(bool keepHairpins) {
    RemoveCandidatesShared(7,
                           [&](int) { return [this, keepHairpins](LONG i) { return HasHairpin(i) != keepHairpins; }; });
}
