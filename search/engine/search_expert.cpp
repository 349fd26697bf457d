/*
 * Keeps a search engine's working settings, search ranges, bit tables and score thresholds in step
 * with its document and sequence pool, and saves and loads the results of a search. InitFromParams
 * copies the settings once, and SyncWithPool then refreshes what depends on the pool; AttachPool
 * and OnSequenceEdited rebuild the tables and run that same refresh. Thresholds flow from the
 * settings or a condition record into the pool's score tables and are read back into the engine.
 * The tables must have the current sequence's size before they are filled or loaded. Serialize
 * reads into temporaries before it changes the engine.
 */
#include "search/engine/search_expert.h"

#include <algorithm>

#include "app/shell/notify_codes.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/priming_sites.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

IMPLEMENT_DYNCREATE(CSearchExpert, CObject)

namespace {

// Returns the absolute and the relative pair together, so a caller that set one pair in the table
// also gets the other as the table now reports it.
ThresholdSet ReadThresholds(const CScoreTable& table) {
    ThresholdSet values{};
    table.GetAllThresholds(values[THR_UPPER], values[THR_LOWER], values[THR_RELATIVE_UPPER],
                           values[THR_RELATIVE_LOWER]);
    return values;
}

}  // namespace

ExpertLevel ExpertLevelOf(StringencyParameter parameter) {
    // Entries stand in the order of StringencyParameter and give the engine's slot, which differs:
    // parameter 1 maps to slot 1 (EL_FROM5), but parameter 2 maps to slot 5 (EL_MAX_OK). A change
    // to either enum must be matched here. The index is not range-checked, so callers must pass a
    // value from 0 to kStringencyParameterCount - 1.
    static constexpr ExpertLevel kExpert[kStringencyParameterCount] = {
        EL_SEQ_REPEATS,   EL_FROM5,     EL_MAX_OK,    EL_FP_EFF,   EL_CONSENSUS_EFF,
        EL_FRQ_THRESHOLD, EL_LIMIT,     EL_DIM_LIM,   EL_GC_CLAMP, EL_STAB_L_THR,
        EL_STAB_U_THR,    EL_VAL_L_THR, EL_VAL_U_THR, EL_HOMOLOGY, EL_CONSENSUS_HOMOLOGY};
    return kExpert[parameter];
}

CSearchExpertBase* MakeSearchEngine(CSequenceDoc* doc, CSequenceDataPool* pool) {
    return new CSearchExpert(doc, pool);
}

// Does not run InitFromParams: with neither document nor pool there is nothing to copy, so the
// fields keep their initial values until a pool is attached or an archive is read.
CSearchExpert::CSearchExpert() : CSearchExpertBase(nullptr, nullptr) {}

CSearchExpert::CSearchExpert(CSequenceDoc* doc, CSequenceDataPool* pool) : CSearchExpertBase(doc, pool) {
    InitFromParams();
}

CSearchExpert::~CSearchExpert() = default;

// The length is taken from the pool, not from m_sequenceLength, because InitFromParams and
// AttachPool call this before that field is refreshed. The saved copies of R1 and R2 are replaced
// by new arrays, so marks kept in them are lost; without a sequence they have size 0.
void CSearchExpert::MakeAllTables() {
    MakeTables();
    const LONG length = HasSequence() ? m_pool->GetSequenceLength() : 0;
    m_savedR1 = CBitArray(length);
    m_savedR2 = CBitArray(length);
}

// The order matters: lengths and thresholds are set first and SyncWithPool comes last, to correct
// the provisional product limits and to fetch m_from5, m_maxOK and the two length-adjusting flags,
// which are not copied here.
void CSearchExpert::InitFromParams() {
    MakeAllTables();
    m_state = SEARCH_RUNNING;
    m_pairMode = 'B';
    if (const CParameters* settings = GetSettings()) {
        m_searchLock = settings->m_searchLock;
        m_searchList = settings->m_searchList;
        m_searchUpper = settings->m_searchUpper;
        m_searchLower = settings->m_searchLower;
        m_mark = settings->m_mark;
        m_autoAdjust = settings->m_autoAdjust;
        m_inverse = settings->m_inverse;
        m_searchType = settings->m_searchMethod;
        m_stringency = settings->m_searchStringency;
        m_seqRepeats = settings->m_seqRepeats;
        m_maxDegeneracy = static_cast<DWORD>(settings->m_maxDegeneracy);
        m_frqThreshold = static_cast<DWORD>(settings->m_frqThreshold);
        m_maxPair = settings->m_maxPair;
        m_fpEff = static_cast<WORD>(settings->m_fpEff);
        m_consensusEff = static_cast<WORD>(settings->m_consensusEff);
        m_homology = static_cast<WORD>(settings->m_homology);
        m_consensusHomology = static_cast<WORD>(settings->m_consensusHomology);
        m_limit = settings->m_limit;
        m_dimLim = settings->m_dimLim;
        m_gcClamp = settings->m_gcClamp;
        for (int p = 0; p < kStringencyParameterCount; ++p) {
            const auto parameter = static_cast<StringencyParameter>(p);
            // The settings and the engine store the levels in different orders, so each side is
            // indexed through its own mapping; a plain array copy would assign levels to the wrong
            // parameters.
            Level(parameter) = settings->m_levels[SettingsLevelOf(parameter)];
        }
    }
    // Set before SyncWithPool runs, so that it sees no change of length and keeps the from5 and
    // maxOK of the settings instead of deriving them again and notifying the document.
    m_tarnuLength = m_pool ? m_pool->GetTarnuLength() : 0;
    m_palindromeMin = 7;
    m_currentStart = m_upperStart = m_lowerStart = 0;
    if (HasSequence()) {
        m_sequenceLength = m_pool->GetSequenceLength();
        if (const CScoreTable* main = m_pool->GetMainTable())
            m_graphType = static_cast<BYTE>(main->GetKind());
        ApplyScoreTableLimits(m_pool->GetMainTable());
        ApplyScoreTableLimits(m_pool->GetPentamerTable());
        // The last start at which a whole tarnu still fits: with 1000 letters and a tarnu of 20 it
        // is 980, covering places 980 to 999.
        m_currentEnd = m_upperEnd = m_lowerEnd = LastStart();
    }
    // A first value that SyncWithPool may replace when there is a sequence: 300 letters with a
    // tarnu of 20 give 40, while 1000 letters keep 150.
    m_productMin = 150;
    m_productMax = m_pool ? m_pool->GetSequenceLength() : 0;
    m_statusDialog = nullptr;
    m_tableIndex = 2;
    SyncWithPool();
}

// Without a pool the engine keeps its old values. With a pool but no sequence, lengths, settings
// and range ends are still refreshed, but thresholds and product limits are left alone.
void CSearchExpert::SyncWithPool() {
    if (!m_pool)
        return;
    // Must be taken before m_tarnuLength is overwritten below, as the comparison of the two
    // decides whether the length-dependent limits are worked out again.
    const std::int16_t previousLength = m_tarnuLength;
    m_rna = m_pool->GetRna();
    m_sequence = HasSequence() ? m_pool->GetSequence() : nullptr;
    m_sequenceLength = m_pool->GetSequenceLength();
    m_tarnuLength = m_pool->GetTarnuLength();
    if (const CParameters* settings = GetSettings()) {
        m_from5 = static_cast<WORD>(settings->m_from5);
        m_maxOK = settings->m_maxOK;
        m_adjustLenTm = settings->m_adjustLenTm;
        m_adjustLenPE = settings->m_adjustLenPE;
    }
    // A new length makes the from5 of the settings outdated, so it is derived again from the
    // length, the search type and the level. maxOK cannot exceed the tarnu: 25 with a length of 20
    // becomes 20. The document is notified just when one of the two differs from the value held
    // before this block.
    if (m_tarnuLength != previousLength) {
        const WORD from5 = From5ForLevel(m_tarnuLength, m_searchType, Level(SP_FROM5));
        const std::int16_t maxOK = std::min(m_maxOK, m_tarnuLength);
        const bool changed = from5 != m_from5 || maxOK != m_maxOK;
        m_from5 = from5;
        m_maxOK = maxOK;
        if (changed)
            NotifyDocument(NOTIFY_LIMITS, 0);
    }
    if (m_tarnuLength <= m_palindromeMin)
        m_palindromeMin = static_cast<std::int16_t>(m_tarnuLength - 1);
    else if (m_tarnuLength >= 7)
        m_palindromeMin = 7;
    ClampRangeEnds(LastStart());
    if (!HasSequence())
        return;
    if (const CScoreTable* main = m_pool->GetMainTable()) {
        m_graphType = static_cast<BYTE>(main->GetKind());
        m_mainThresholds = ReadThresholds(*main);
    }
    if (const CScoreTable* pentamer = m_pool->GetPentamerTable())
        m_stabThresholds = ReadThresholds(*pentamer);
    // The minimum leaves room for two tarnus side by side. Below 400 letters it drops to exactly
    // that, whatever it was before: with a tarnu of 20, a minimum of 150 becomes 40.
    if (m_productMin < 2 * m_tarnuLength || m_sequenceLength < 400)
        m_productMin = 2 * m_tarnuLength;
    // For a very short sequence even two tarnus are too long: 30 letters with a tarnu of 20 give
    // 40 above and 30 here.
    m_productMin = std::min(m_productMin, m_sequenceLength);
    // A maximum of 0 counts as not set and becomes the whole sequence, as does one left over from
    // a longer sequence.
    if (m_productMax == 0 || m_productMax > m_sequenceLength)
        m_productMax = m_sequenceLength;
}

// The two tables are driven differently: the pentamer table by absolute thresholds, the main table
// by factors relative to its own values. All four values are read back afterwards. A null table,
// or one that is neither of the pool's two, changes nothing.
void CSearchExpert::ApplyScoreTableLimits(CScoreTable* table) {
    const CParameters* settings = GetSettings();
    if (!table || !settings || !m_pool)
        return;
    if (table == m_pool->GetPentamerTable()) {
        table->SetThresholds(settings->m_stabUThr, settings->m_stabLThr);
        m_stabThresholds = ReadThresholds(*table);
    } else if (table == m_pool->GetMainTable()) {
        table->SetRelativeThresholds(settings->m_valUThrFactor, settings->m_valLThrFactor);
        m_mainThresholds = ReadThresholds(*table);
    }
}

void CSearchExpert::SetScoreTableLimits(CScoreTable* table, SearchConditionRecord& record, bool store) {
    if (!table || !m_pool)
        return;
    // Every table other than the pentamer table is treated as the main table here, so callers must
    // pass one of these two.
    const bool pentamer = table == m_pool->GetPentamerTable();
    ThresholdSet& values = pentamer ? record.m_stabThresholds : record.m_mainThresholds;
    table->SetThresholds(values[THR_UPPER], values[THR_LOWER]);
    // Reading back gives the record the relative values that belong to the absolute ones just set;
    // the settings of the main table below depend on them.
    values = ReadThresholds(*table);
    CParameters* settings = GetSettings();
    // Without store the score table and the record have already changed, but the settings and the
    // engine's own copies keep their former thresholds and no notification is sent.
    if (!store || !settings)
        return;
    // Stores the form that ApplyScoreTableLimits later reads: absolute thresholds for the pentamer
    // table, relative factors for the main table. The two methods must be changed together.
    if (pentamer) {
        settings->m_stabLThr = values[THR_LOWER];
        settings->m_stabUThr = values[THR_UPPER];
        m_stabThresholds = values;
    } else {
        settings->m_valLThrFactor = values[THR_RELATIVE_LOWER];
        settings->m_valUThrFactor = values[THR_RELATIVE_UPPER];
        m_mainThresholds = values;
    }
    NotifyDocument(NOTIFY_THRESHOLDS, pentamer ? 1 : 0);
}

// The tables are sized for the new pool first and the thresholds are set before SyncWithPool
// copies them. A null pool is accepted: SyncWithPool then returns at once and the earlier lengths
// remain.
void CSearchExpert::AttachPool(CSequenceDataPool* pool) {
    m_pool = pool;
    MakeAllTables();
    if (HasSequence()) {
        ApplyScoreTableLimits(m_pool->GetMainTable());
        ApplyScoreTableLimits(m_pool->GetPentamerTable());
    }
    SyncWithPool();
}

// Works from the lengths the engine already holds and does not ask the pool, so SyncWithPool must
// have run after a change of sequence. The bit tables lose their members but are not made anew.
void CSearchExpert::ResetData() {
    for (CBitArray& table : m_tables)
        table.RemoveAll();
    m_scratch.RemoveAll();
    m_savedR1.RemoveAll();
    m_savedR2.RemoveAll();
    m_pairs.RemoveAll();
    // Clears two bits and leaves the others as they are: 0x68 becomes 0x20.
    m_searchList = static_cast<WORD>(m_searchList & ~(0x08 | 0x40));
    m_mark = 1;
    m_currentStart = m_upperStart = m_lowerStart = 0;
    m_currentEnd = m_upperEnd = m_lowerEnd = LastStart();
    // 150 is used when two tarnus fit in it and the sequence has at least 400 letters. With a
    // tarnu of 20, 1000 letters give 150 and 300 letters give 40; a tarnu of 80 gives 160.
    m_productMin = 2 * m_tarnuLength <= 150 && m_sequenceLength >= 400 ? 150 : 2 * m_tarnuLength;
    m_productMax = m_sequenceLength;
    m_state = SEARCH_RUNNING;
}

// SyncWithPool comes first because the range limits below use the new lengths. Listed pairs are
// dropped, since their positions refer to the letters before the edit.
void CSearchExpert::OnSequenceEdited() {
    SyncWithPool();
    m_pairs.RemoveAll();
    MakeAllTables();
    if (IsNewDocument()) {
        m_currentStart = m_upperStart = m_lowerStart = 0;
        m_upperEnd = m_lowerEnd = LastStart();
    } else {
        ClampRangeEnds(LastStart());
        // An existing document keeps its ranges where they still make sense. With an end of 480
        // and a tarnu of 20, a start of 460 stays, but 470 is too close to the end and goes back
        // to 0. The lower strand follows the same rule.
        if (m_upperStart > m_upperEnd - m_tarnuLength)
            m_upperStart = 0;
        if (m_lowerStart > m_lowerEnd - m_tarnuLength)
            m_lowerStart = 0;
    }
    // The current range follows the upper strand's range after an edit, whichever strand was
    // searched last.
    m_currentStart = m_upperStart;
    m_currentEnd = m_upperEnd;
    if (!(m_productMin >= 2 * m_tarnuLength && m_sequenceLength >= 400))
        m_productMin = 2 * m_tarnuLength;
    m_state = SEARCH_RUNNING;
}

void CSearchExpert::SetGraphType(BYTE kind) {
    m_graphType = kind;
    // Just the absolute pair is refreshed; the relative pair in m_mainThresholds keeps its values.
    if (const CScoreTable* main = m_pool ? m_pool->GetMainTable() : nullptr)
        main->GetThresholds(m_mainThresholds[THR_UPPER], m_mainThresholds[THR_LOWER]);
}

// The state is set before the checks, so even a call that leaves the table alone puts the engine
// back to SEARCH_RUNNING.
void CSearchExpert::RefillTable(CBitArray* table, LONG start, LONG end, bool mark) {
    m_state = SEARCH_RUNNING;
    if (!table || !HasSequence() || !mark)
        return;
    // The table is recognised by its address: R1 needs the upper search switched on, R2 the lower
    // one. Other tables, or a strand that is not searched, keep their contents.
    if ((table == &m_tables[0] && m_searchUpper) || (table == &m_tables[1] && m_searchLower)) {
        table->RemoveAll();
        // Limits the range to the table: -5 to 2000 in a table of 1000 becomes 0 to 999. If
        // nothing is left, the table stays empty.
        start = std::max<LONG>(start, 0);
        end = std::min<LONG>(end, table->GetSize() - 1);
        if (start <= end)
            table->AddRange(start, end);
    }
}

// Unlike RefillTable this takes any table and ignores the strand switches. A sequence shorter than
// the tarnu has a negative end (15 - 20 = -5), so the table is emptied and nothing is added.
void CSearchExpert::FillCurrentRange(CBitArray* table) {
    m_state = SEARCH_RUNNING;
    if (!table || !HasSequence())
        return;
    table->RemoveAll();
    const LONG start = std::max<LONG>(m_currentStart, 0);
    const LONG end = std::min<LONG>(m_currentEnd, table->GetSize() - 1);
    if (start <= end)
        table->AddRange(start, end);
}

float CSearchExpert::Kelvin() const {
    const CParameters* settings = GetSettings();
    // Falls back to 25 degrees without settings, which gives 298.15.
    return static_cast<float>((settings ? settings->m_degrC : 25) + 273.15);
}

// Built anew on each call, so a temperature changed in the settings applies to the next test
// without a sync.
DimerLimits CSearchExpert::GetDimerLimits() const {
    DimerLimits limits;
    limits.tarnuLength = m_tarnuLength;
    limits.from5 = m_from5;
    limits.maxOK = m_maxOK;
    limits.limitTenths = KcalToTenths(m_dimLim);
    limits.kelvin = Kelvin();
    limits.rna = m_rna;
    return limits;
}

bool CSearchExpert::HasDimer(const char* first, const char* second, int firstLength, int secondLength) const {
    // The leading :: selects the free function, which the member of the same name hides. The three
    // wrappers below work the same way.
    return ::HasDimer(first, second, firstLength ? firstLength : m_tarnuLength,
                      secondLength ? secondLength : m_tarnuLength, GetDimerLimits());
}

bool CSearchExpert::HasDimerReverse(const char* first, const char* second, int firstLength, int secondLength) const {
    return ::HasDimerReverse(first, second, firstLength ? firstLength : m_tarnuLength,
                             secondLength ? secondLength : m_tarnuLength, GetDimerLimits());
}

bool CSearchExpert::HasStable3Dimer(const char* first, const char* second, int firstLength, int secondLength) const {
    return ::HasStable3Dimer(first, second, firstLength ? firstLength : m_tarnuLength,
                             secondLength ? secondLength : m_tarnuLength, GetDimerLimits());
}

bool CSearchExpert::HasStable3DimerReverse(const char* first, const char* second, int firstLength,
                                           int secondLength) const {
    return ::HasStable3DimerReverse(first, second, firstLength ? firstLength : m_tarnuLength,
                                    secondLength ? secondLength : m_tarnuLength, GetDimerLimits());
}

// ---------------------------------------------------------------------------------
// Saved work

namespace {

using FileStatList = std::vector<std::unique_ptr<CFileStat>>;

void WriteFileStats(CArchive& ar, const FileStatList& list) {
    ar.WriteCount(static_cast<DWORD>(list.size()));
    for (const auto& stat : list)
        ar.WriteObject(stat.get());
}

// Only histograms of the list's two kinds are taken.
FileStatList ReadFileStats(CArchive& ar, int primerKind, int probeKind) {
    const DWORD count = ar.ReadCount();
    // Reckons with at least two bytes for an entry, so 100 remaining bytes allow at most 50. A
    // damaged count is refused before the loop starts.
    if (count > ar.Remaining() / 2)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    FileStatList list;
    for (DWORD i = 0; i < count; ++i) {
        // The unique_ptr holds the object while it is checked, so a refused histogram is freed
        // when the exception leaves the function.
        std::unique_ptr<CObject> object(ar.ReadNewObject(RUNTIME_CLASS(CFileStat)));
        auto* stat = static_cast<CFileStat*>(object.get());
        if (!stat ||
            (stat->m_bins != CFileStat::BinCount(primerKind) && stat->m_bins != CFileStat::BinCount(probeKind)))
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        object.release();
        list.emplace_back(stat);
    }
    return list;
}

}  // namespace

// Both directions must handle the parts in the same order. Whether R1 to R3 are present is not
// recorded in the archive: the loading engine decides by its own HasSequence, so its pool must be
// attached beforehand and agree with the one used for saving. The settings copies and the saved R1
// and R2 are not written.
void CSearchExpert::Serialize(CArchive& ar) {
    const bool tables = HasSequence();
    if (ar.IsStoring()) {
        m_summary.Write(ar);
        for (const SearchConditionRecord* record :
             {&m_generalConditions, &m_upperConditions, &m_lowerConditions, &m_pairConditions})
            record->Write(ar);
        if (tables)
            for (CBitArray& table : m_tables)
                table.Serialize(ar);
        m_statistics.Write(ar);
        ar << static_cast<DWORD>(m_pairs.GetSize());
        m_pairs.WriteRecords(ar);
        m_pairSnapshot.Write(ar);
        WriteFileStats(ar, m_otherFileStats);
        WriteFileStats(ar, m_consensusFileStats);
        ar << m_state << m_pairMode << m_tableIndex;
        // This order fixes the meaning of the indices 0 to 7 in the loading branch: three starts,
        // three ends, then the product minimum and maximum.
        for (const LONG value : {m_currentStart, m_upperStart, m_lowerStart, m_currentEnd, m_upperEnd, m_lowerEnd,
                                 m_productMin, m_productMax})
            ar << value;
        return;
    }

    // Everything into temporaries; taken over once the whole part has been read.
    const auto refuse = [&ar] { AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName); };
    SearchSummary summary;
    summary.Read(ar);
    std::array<SearchConditionRecord, 4> records;
    for (SearchConditionRecord& record : records)
        record.Read(ar);
    std::array<CBitArray, kTableCount> readTables;
    for (std::size_t i = 0; i < readTables.size(); ++i) {
        // Takes the size of the engine's present table, so the tables must already match the
        // sequence when loading begins.
        readTables[i] = CBitArray(m_tables[i].GetSize());
        if (tables)
            readTables[i].Serialize(ar);
    }
    SearchStatistics statistics;
    statistics.Read(ar);
    DWORD pairCount = 0;
    ar >> pairCount;
    CPrimerPairArray pairs;
    pairs.ReadRecords(ar, pairCount);
    for (LONG i = 0; i < pairs.GetSize(); ++i) {
        const PrimerPairRecord& pair = pairs[i];
        // Positions must lie inside the sequence and lengths must not exceed it. With a sequence
        // length of 0 any listed pair is refused.
        if (pair.m_upperPosition < 0 || pair.m_upperPosition >= m_sequenceLength || pair.m_lowerPosition < 0 ||
            pair.m_lowerPosition >= m_sequenceLength || pair.m_upperLength > m_sequenceLength ||
            pair.m_lowerLength > m_sequenceLength)
            refuse();
    }
    PairSnapshot snapshot;
    snapshot.Read(ar);
    FileStatList otherFiles = ReadFileStats(ar, FILESTAT_FALSE_PRIMING, FILESTAT_FALSE_PRIMING_PROBES);
    FileStatList consensusFiles = ReadFileStats(ar, FILESTAT_CONSENSUS, FILESTAT_CONSENSUS_PROBES);
    BYTE state = 0;
    BYTE pairMode = 0;
    std::int16_t tableIndex = 0;
    ar >> state >> pairMode >> tableIndex;
    // The current table number serves as an index into the tables and the pair mode must be one of
    // the three known letters, so other values are refused here.
    if (state > SEARCH_FAILED || (pairMode != 'B' && pairMode != 'U' && pairMode != 'L') || tableIndex < 0 ||
        tableIndex >= kTableCount)
        refuse();
    std::array<LONG, 8> ranges{};
    for (LONG& value : ranges)
        ar >> value;
    // Ranges are tarnu starts and product lengths within the sequence; the ends may be
    // below 0 for a sequence shorter than the tarnu (nothing to search).
    if (tables) {
        for (int i = 0; i < 3; ++i)
            if (ranges[static_cast<std::size_t>(i)] < 0 || ranges[static_cast<std::size_t>(i)] > m_sequenceLength)
                refuse();
        for (int i = 3; i < 6; ++i)
            if (ranges[static_cast<std::size_t>(i)] > m_sequenceLength)
                refuse();
        if (ranges[6] < 0 || ranges[7] < 0 || ranges[6] > m_sequenceLength || ranges[7] > m_sequenceLength)
            refuse();
    }

    m_summary = summary;
    m_generalConditions = records[0];
    m_upperConditions = records[1];
    m_lowerConditions = records[2];
    m_pairConditions = records[3];
    // Without a sequence the arrays read above hold nothing from the archive, so the engine keeps
    // its own tables.
    if (tables)
        m_tables.swap(readTables);
    m_statistics = statistics;
    m_pairs = pairs;
    m_pairSnapshot = snapshot;
    m_otherFileStats = std::move(otherFiles);
    m_consensusFileStats = std::move(consensusFiles);
    m_state = state;
    m_pairMode = pairMode;
    m_tableIndex = tableIndex;
    m_currentStart = ranges[0];
    m_upperStart = ranges[1];
    m_lowerStart = ranges[2];
    m_currentEnd = ranges[3];
    m_upperEnd = ranges[4];
    m_lowerEnd = ranges[5];
    m_productMin = ranges[6];
    m_productMax = ranges[7];
}
