#pragma once
// The primer and probe search engine of one sequence document: the working copy of the
// search settings, the memory tables with their auxiliary copies, the four condition
// records of the last search with the stringency model over them, the summary and
// statistics, the primer pairs and the per-file statistics, and their saved form.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/documents/search_expert.h"
#include "chemistry/common/deletable.h"
#include "chemistry/records/primer_pairs.h"
#include "chemistry/records/search_condition_record.h"
#include "chemistry/records/search_records.h"
#include "chemistry/strands/strand_properties.h"
#include "platform/core/object.h"
#include "search/engine/dimer_tests.h"
#include "search/engine/file_stat.h"
#include "search/engine/flat_keys.h"
#include "search/engine/search_status_sink.h"
#include "search/engine/work_crew.h"

class CFileSpec;
class CPrimingSiteFinder;
class CScoreTable;
struct TarnuRecord;

// The engine's own order of the fifteen levels.
enum ExpertLevel : int {
    EL_SEQ_REPEATS,
    EL_FROM5,
    EL_CONSENSUS_EFF,
    EL_HOMOLOGY,
    EL_CONSENSUS_HOMOLOGY,
    EL_MAX_OK,
    EL_FP_EFF,
    EL_FRQ_THRESHOLD,
    EL_LIMIT,
    EL_DIM_LIM,
    EL_GC_CLAMP,
    EL_STAB_L_THR,
    EL_STAB_U_THR,
    EL_VAL_L_THR,
    EL_VAL_U_THR,
};
ExpertLevel ExpertLevelOf(StringencyParameter parameter);

// A parameter's value in a record; the score-table thresholds by their absolute values.
double StringencyValue(const SearchConditionRecord& record, StringencyParameter parameter);

// Modes of the automatic steps: the + strand's record, the - strand's (kept within two
// levels of the + strand's), the pairs' (dimer levels within one of both strands'),
// and both strand records together without bounds.
enum StepMode : BYTE { STEP_UPPER = 1, STEP_LOWER = 2, STEP_PAIRS = 3, STEP_STRANDS = 4 };

class CSearchExpert : public CObject, public CDeletable, public CSearchExpertBase {
    DECLARE_DYNCREATE(CSearchExpert)
public:
    // No document: for the archive loader.
    CSearchExpert();
    // Binds the document and its pool, then InitFromParams.
    CSearchExpert(CSequenceDoc* doc, CSequenceDataPool* pool);
    ~CSearchExpert() override;

    // The first settings from the document's CParameters.
    void InitFromParams();
    void SyncWithPool() override;
    // One of the pool's score tables' thresholds from the settings, copied here.
    void ApplyScoreTableLimits(CScoreTable* table);
    // The table's absolute thresholds from the record's values for it, all four read
    // back into the record; with store also into the settings and here (1021 follows).
    void SetScoreTableLimits(CScoreTable* table, SearchConditionRecord& record, bool store);
    void AttachPool(CSequenceDataPool* pool) override;
    void ResetData() override;
    void OnSequenceEdited() override;
    void SetGraphType(BYTE kind);
    // State 0; with mark, R1 (+ strand searched) or R2 (- strand searched) becomes
    // start..end.
    void RefillTable(CBitArray* table, LONG start, LONG end, bool mark);
    // State 0; the table becomes currentStart..currentEnd.
    void FillCurrentRange(CBitArray* table);
    DWORD GetPairCount() const override { return static_cast<DWORD>(m_pairs.GetSize()); }
    void SetSearchState(BYTE state) { m_state = state; }

    // Conditions and stringency.
    void StoreConditions(SearchConditionRecord& record) const;
    void LoadConditions(const SearchConditionRecord& record);
    void ApplyStringency(SearchConditionRecord& record) const;
    void SetAllStringencyLevels(BYTE level, SearchConditionRecord& record) const;
    void FindStringencyLevels(SearchConditionRecord& record) const;
    bool Relax(BYTE mode, SearchConditionRecord& record) const;
    bool Tighten(BYTE mode, SearchConditionRecord& record) const;
    bool RelaxStrands();
    bool TightenStrands();
    void BoundStringencyLevels(BYTE mode);

    // The dimer tests with the engine's conditions ([DegrC], dimLim in the tenths it
    // names); a length of 0 stands for tarnuLength.
    DimerLimits GetDimerLimits() const;
    bool HasDimer(const char* first, const char* second, int firstLength = 0, int secondLength = 0) const;
    bool HasDimerReverse(const char* first, const char* second, int firstLength = 0, int secondLength = 0) const;
    bool HasStable3Dimer(const char* first, const char* second, int firstLength = 0, int secondLength = 0) const;
    bool HasStable3DimerReverse(const char* first, const char* second, int firstLength = 0, int secondLength = 0) const;

    // The strand chain: the twelve steps over currentStart..currentEnd of the strand's
    // table (0 R1, + strand; 1 R2, - strand); a step that empties the table relaxes the
    // strand's record and starts the chain again. Nothing left to relax: code 34.
    static constexpr int kStrandStepCount = 12;
    void SearchStrand(BYTE strand);
    void RestartStrand(BYTE strand, bool mark, float progressBase);
    bool HasHairpin(LONG position) const;
    void FilterHairpins(bool keepHairpins);

    // The priming-site tests: consensus primers or probes over the consensus files,
    // false priming in this sequence, and false priming in the other files of the
    // false-priming list.
    static constexpr BYTE kConsensusPrimers = 0x08;
    static constexpr BYTE kConsensusProbes = 0x10;
    static constexpr BYTE kInSequence = 0x20;
    static constexpr BYTE kOtherFiles = 0x40;
    // Searches every file of the mode's list for the strand's candidates and removes
    // those that fail in a file. A missing file or one of another kind is skipped; an
    // unreadable file throws CFileException, one without sequence data (message code 1
    // shown) CUserException with no error code.
    void SearchFiles(BYTE strand, BYTE mode);
    // One template for every candidate: mode kInSequence removes the candidates that
    // fail (best unused); the file modes raise best[k] of the k-th candidate of the
    // scratch table to what this template gives (+10000 flags a consensus primer
    // that primes falsely) and remove nothing.
    void TestPrimingSites(CPrimingSiteFinder& finder, BYTE strand, BYTE mode, std::int16_t best[]);
    // The file's histogram and rejected count from best; the failing candidates leave
    // the strand's table.
    void ApplyFileResults(std::int16_t best[], CFileStat& stat, BYTE mode, BYTE strand);
    // The entry of the path (exact comparison) in the mode's list, made on first use.
    CFileStat& FindFileStat(const CString& path, BYTE mode);
    // The histogram kind of a file mode with the current search type.
    int FileStatKind(BYTE mode) const;
    // The search driver: StartSearch resets, then runs DoSearch to its end (state 3
    // completed, 5 failed, 4 stopped, 1 at the pair limit), inside the status runner's
    // window when it has one (which resets it too), else without a window.
    void StartSearch();
    void DoSearch();
    void ResetSearch();
    int CountSearchSteps() const;
    void LabelMemoryTables();
    // With restore, R1 and R2 come back from their saved copies first.
    void ResetCounters(bool restore);

    // Reporting to the status window, which is m_statusDialog while a search shows one.
    // Without one reportEvery is 2147483647 and nothing is shown; the statistics are
    // kept either way. Rows 0-10 are the strand steps (the strand is the one at
    // tableIndex), row 11 the pairs. Stage 1 a row begins, 2 a part of it ends, 3 it
    // ends. Every report ends with PumpMessages.
    static constexpr int kPairRow = 11;
    void ReportSubsearch(int row, int stage);
    // n more rejected in the row (row 11: n more pairs accepted).
    void ReportRejected(int row, LONG n);
    // count 0 stands for the members of the table at tableIndex; reportEvery =
    // count / 50, at least 1 (capped form: at most cap).
    void SetReportGranularity(LONG count);
    void SetReportGranularityCapped(LONG count, LONG cap);
    // The progress a whole table would take, at once (a file that is missing).
    void ReportWholeTable();
    // The status window's step count times factor (1 / n undoes n).
    void ScaleProgressSteps(float factor);
    void ShowFileName(const CString& path);
    void CommitProgressStep();
    // The part of the bar already done; 0 without a status window.
    float ProgressBase() const;
    // Pairs accepted 0 and the bar back to base, after the pair conditions relaxed.
    void RestartPairs(float base);
    // Dispatches the waiting messages; when they stopped the search (state 4), sets
    // error code 35 and throws CUserException.
    void PumpMessages();

    // The summary's general part, a strand's part (0 +, 1 -) and the pair part, from
    // the engine's fields as they are now.
    void FillSummaryGeneral();
    void FillSummaryStrand(BYTE strand);
    void FillSummaryPairs();

    // The pair stage (types 0-2) with the pair record's conditions, relaxed while no
    // pair is found; nothing left to relax: code 36.
    void SearchPairs();
    // Type 0: R1 against R2 over the strand ranges; pairMode 'B'.
    void SearchCompatiblePairs();
    // Types 1 and 2: the strand's candidates with the document's Upper ('U') or Lower
    // ('L') Primer; pairMode the role.
    void SearchPairsWithPrimer(char role);
    bool PairIsDimerFree(LONG upper, LONG lower) const;
    // text is the fixed primer prepared for the checks (the Upper Primer backwards,
    // the Lower Primer reverse-complemented).
    bool IsDimerFreeWithPrimer(const char* text, WORD fixedLength, LONG position, bool candidateIsLower) const;
    // The evaluators return the pairs added (0 or 1).
    int EvaluatePair(LONG upper, LONG lower);
    int EvaluatePairMatchTm(LONG upper, LONG lower);
    int EvaluatePairMatchPE(LONG upper, LONG lower);
    int EvaluatePairWithPrimer(LONG candidate, char fixedRole);
    int EvaluatePairWithPrimerMatchTm(LONG candidate, char fixedRole);
    int EvaluatePairWithPrimerMatchPE(LONG candidate, char fixedRole);
    // 1 when added, 0 when the pair is listed already; at maxPair pairs code 37.
    int AddPrimerPair(LONG upper, LONG lower, float ta, float gcPercent, WORD upperLength, WORD lowerLength);

    // How often the chain of a strand started again after a relaxation.
    int GetRestartCount(BYTE strand) const { return m_restarts[strand & 1]; }

    // Summary, the four records, R1-R3 (with a sequence), statistics, the pairs, the
    // pair snapshot, both file-statistics lists, state, pair mode, current table and
    // the eight range values. A load checks every count, size and range against what
    // remains and against the sequence; a bad one throws CArchiveException and leaves
    // the engine as it was.
    void Serialize(CArchive& ar) override;

    BYTE& Level(StringencyParameter parameter) { return m_levels[ExpertLevelOf(parameter)]; }
    BYTE Level(StringencyParameter parameter) const { return m_levels[ExpertLevelOf(parameter)]; }
    CBitArray& GetSavedTable(int strand) { return strand == 0 ? m_savedR1 : m_savedR2; }

    WORD m_searchList = 0;
    WORD m_searchLock = 0;
    BYTE m_searchUpper = 0;
    BYTE m_searchLower = 0;
    BYTE m_mark = 0;
    BYTE m_autoAdjust = 0;
    BYTE m_adjustLenTm = 0;
    BYTE m_adjustLenPE = 0;
    BYTE m_inverse = 0;
    BYTE m_rna = 0;
    const char* m_sequence = nullptr;
    BYTE m_searchType = 0;
    BYTE m_stringency = 0;
    BYTE m_seqRepeats = 0;
    BYTE m_graphType = 0;
    BYTE m_pairMode = 'B';
    std::array<BYTE, kStringencyParameterCount> m_levels{};
    std::int16_t m_tarnuLength = 0;
    WORD m_from5 = 0;
    std::int16_t m_maxOK = 0;
    WORD m_fpEff = 0;
    WORD m_consensusEff = 0;
    WORD m_homology = 0;
    WORD m_consensusHomology = 0;
    LONG m_sequenceLength = 0;
    LONG m_reportEvery = 0;
    DWORD m_maxDegeneracy = 0;
    DWORD m_frqThreshold = 0;
    LONG m_maxPair = 0;
    float m_limit = 0;
    float m_dimLim = 0;
    float m_gcClamp = 0;
    ThresholdSet m_stabThresholds{};
    ThresholdSet m_mainThresholds{};
    SearchSummary m_summary;
    SearchConditionRecord m_generalConditions;
    SearchConditionRecord m_upperConditions;
    SearchConditionRecord m_lowerConditions;
    SearchConditionRecord m_pairConditions;
    SearchStatistics m_statistics;
    PairSnapshot m_pairSnapshot;
    CPrimerPairArray m_pairs;
    std::vector<std::unique_ptr<CFileStat>> m_otherFileStats;
    std::vector<std::unique_ptr<CFileStat>> m_consensusFileStats;
    // Not owned: runs StartSearch's search in a status window when there is one.
    CSearchStatusRunner* m_statusRunner = nullptr;
    CSequenceDoc* GetDocument() const { return m_document; }
    // Not owned; set only while a search runs in a status window.
    CSearchStatusSink* m_statusDialog = nullptr;
    // Threads, this one included, that test the candidates of the slow steps and the
    // combinations of the pair stage side by side; 0: one per processor. The verdicts,
    // the reports and the results are the same for any number.
    int m_workers = 0;

private:
    struct PairPrimer {
        LONG position;
        WORD length;
        float tm;
    };
    float PairSaltTerm() const;
    // The concentration term of the role (upper or lower primer).
    float ConcentrationTerm(bool upper) const;
    // Tm with the concentration of the role.
    float PairTm(const char* text, LONG start, WORD length, bool upper) const;
    // The terms of the pairing's Tm as the settings give them now, for work that runs
    // on other threads and must not touch the engine's own copies.
    struct PairTerms {
        float salt = 0.0f;
        float upperConcentration = 0.0f;
        float lowerConcentration = 0.0f;
    };
    PairTerms TakePairTerms() const;
    // A term of the pairing's formulas from the settings it was last worked out of,
    // for as long as they stay.
    struct TermOfSettings {
        float first = 0.0f;
        float second = 0.0f;
        float term = 0.0f;
        bool known = false;
    };
    template <typename Work>
    static float TermOf(float first, float second, TermOfSettings& known, Work work);
    mutable TermOfSettings m_saltTerm;
    // The upper and the lower primer's concentration.
    mutable TermOfSettings m_concentrationTerms[2];
    // The G and C before each place of the sequence, for the products of a pass.
    CGCCounts m_gcCounts;
    // Priming efficiency of the upper primer at the place, or of the lower primer
    // whose site it is.
    float SiteEfficiency(LONG position, WORD length, bool upper) const;
    // PairTm (byTm) or SiteEfficiency of the sequence's letters at the place, each
    // worked out once in a pairing pass: a primer meets many partners. Without terms
    // the Tm takes them from the settings; each thread has values of its own.
    struct PrimerValues {
        FlatKeyMap<float> known;
        const PairTerms* terms = nullptr;
    };
    float PrimerValue(PrimerValues& values, bool byTm, LONG position, WORD length, bool upper) const;
    float SequencePrimerValue(bool byTm, LONG position, WORD length, bool upper);
    PrimerValues m_primerValues;
    // The places and lengths of the listed pairs, for the test that a pair is new.
    FlatKeyMap<BYTE> m_pairKeys;
    static std::uint64_t PairKey(LONG upper, LONG lower, WORD upperLength, WORD lowerLength);
    // Empties the two above; each pairing pass begins with it.
    void StartPairingPass();
    // The length the primer of value(length) keeps when shortened from its 5' end
    // towards other; none when no length within the rules matches.
    std::optional<WORD> MatchLength(WORD length, float other, float tolerance,
                                    const std::function<float(WORD)>& value) const;
    // 0 unless the primers are in the order the PCR needs (inverse: the other way).
    LONG PairProductLength(LONG upper, WORD upperLength, LONG lower, WORD lowerLength) const;
    bool ProductFits(LONG length) const;
    // A pair as AddPrimerPair takes it.
    struct ProposedPair {
        LONG upper;
        LONG lower;
        float ta;
        float gc;
        WORD upperLength;
        WORD lowerLength;
    };
    // The pair of two primers, none when its product does not fit; the G and C must be
    // counted (CountPassGC).
    std::optional<ProposedPair> FinalPair(const PairPrimer& upper, const PairPrimer& lower, float saltTerm) const;
    void CountPassGC();
    int AddProposedPair(const std::optional<ProposedPair>& pair);
    int AddFinalPair(const PairPrimer& upper, const PairPrimer& lower);
    // The pair EvaluateCandidatePair lists with the matching (0 none, 1 Tm, 2 priming
    // efficiency), before it is listed; const and on the caller's values, so that
    // other threads may work pairs out side by side.
    std::optional<ProposedPair> ProposePair(LONG upper, LONG lower, int matching, PrimerValues& values) const;
    int CandidateMatching() const;
    int EvaluatePairMatching(LONG upper, LONG lower, bool byTm);
    const TarnuRecord* FixedPrimer(char role) const;
    // matching 0 none, 1 Tm, 2 priming efficiency.
    int EvaluatePairWithPrimerMatching(LONG candidate, char fixedRole, int matching);
    int EvaluateCandidatePair(LONG upper, LONG lower);
    int EvaluateCandidateWithPrimer(LONG candidate, char fixedRole);
    void SetPairGranularity(std::int64_t combinations);
    // The pair-limit prompt; true when the search runs again.
    bool HandlePairLimit();

    void RunStrandStep(int step, BYTE strand);
    // One candidate of a step's loop: removed when out, and the rejections reported
    // every m_reportEvery candidates.
    void ExamineCandidate(int row, CBitArray& table, LONG i, bool out, LONG& examined, LONG& rejected);
    // Removes the members of the current range that the test rejects, reporting
    // under the row; the row ends with endStage (below 0: the caller ends it).
    template <class Rejects>
    void RemoveCandidates(int row, Rejects&& rejects, int endStage = 3);
    // The same, a word of the table at a time: rejectedWord(w) gives as bits the
    // places 16 w .. 16 w + 15 that the test rejects, members or not. The reports come
    // as with RemoveCandidates.
    template <class RejectedWord>
    void RemoveRejectedWords(int row, RejectedWord&& rejectedWord, int endStage = 3);
    // The same, with the candidates tested side by side by the crew: makeRejects(worker)
    // gives the test of each worker, which runs on that worker's thread only and keeps
    // its own working room. The verdicts are applied, and reported, in the order of
    // RemoveCandidates.
    using RejectsMaker = std::function<std::function<bool(LONG)>(int worker)>;
    void RemoveCandidatesShared(int row, const RejectsMaker& makeRejects, int endStage = 3);
    // Below this many tests the threads' hand-over costs more than it saves.
    static constexpr std::size_t kSharedFrom = 64;
    // How many of the left tests the crew decides at once: a few reports' worth for
    // each worker, so that reports, and a Stop between them, come as often as with one
    // thread.
    std::size_t SharedBatch(std::size_t left, std::size_t workers) const;
    CWorkCrew& Crew();
    void FilterMainScore();
    void FilterDegeneracy();
    void FilterRepeats();
    void FilterGcClamp();
    void FilterEndStability(BYTE strand);
    void FilterFrequency(BYTE strand);
    void FilterSelf3Dimers(BYTE strand);
    void FilterSelfDimers(BYTE strand);
    void FilterPrimingSites(BYTE strand);
    void SearchFile(const CFileSpec& spec, BYTE strand, BYTE mode, std::vector<std::int16_t>& best);
    // Whether a file mode's best value (flag included) fails the candidate.
    bool FailsInFile(BYTE mode, std::int16_t value) const;
    // The best and second-best efficiency of the sites that the current chunk owns.
    struct SiteEfficiencies {
        std::optional<WORD> best;
        std::optional<WORD> second;
    };
    SiteEfficiencies OwnedSites(const CPrimingSiteFinder& finder) const;
    // The in-sequence test of the candidate at i: whether the template holds a site
    // above the limit besides its own. query and other are room for tarnuLength + 1.
    bool HasOtherPrimingSites(CPrimingSiteFinder& finder, LONG i, BYTE strand, WORD limit, BOOL homology,
                              std::vector<char>& query, std::vector<char>& other) const;
    void UseFileReverseTranslation() const;
    bool SequenceHasAmbiguousLetter() const;
    float Kelvin() const;

    std::array<int, 2> m_restarts{};
    // Sites starting at or after this template index belong to the next chunk of the
    // file, which holds them whole.
    LONG m_siteStartLimit = std::numeric_limits<LONG>::max();
    // Which scratch candidates fail in the file being searched, for the running counts.
    std::vector<BYTE> m_fileFailing;
    void MakeAllTables();
    // The last tarnu start of a strand range.
    LONG LastStart() const { return m_sequenceLength - m_tarnuLength; }
    // One automatic step (relax or tighten) on a record.
    bool Step(BYTE mode, SearchConditionRecord& record, bool relax) const;
    bool LevelsWithinBounds(BYTE mode, const SearchConditionRecord& record) const;
    // Whether the automatic steps may change the parameter (permission and sub-search bits).
    bool MayStep(StringencyParameter parameter, BYTE searchType) const;

    CBitArray m_savedR1;
    CBitArray m_savedR2;
    // The pentamer values from .. to of the table, read once for the strand being
    // searched: the GC-clamp and 3'-end steps read much the same places.
    const WORD* PentamerValues(const CScoreTable& table, LONG from, LONG to);
    const CScoreTable* m_pentamerTable = nullptr;
    LONG m_pentamerFirst = 0;
    std::vector<WORD> m_pentamerValues;
    // Made at the first step that shares out its tests, with m_workers threads.
    std::unique_ptr<CWorkCrew> m_crew;
    // The in-sequence priming step's finders, one a worker, on one word list of the
    // sequence: made when the step first runs in a search, kept for the other strand and
    // the restarts, and dropped when a search starts and ends (the letters may change
    // between searches).
    std::vector<std::unique_ptr<CPrimingSiteFinder>> m_sequenceSiteFinders;
    CPrimingSiteFinder& SequenceSiteFinder(int worker);
};

// The engine each sequence document gets, without the search status window.
CSearchExpertBase* MakeSearchEngine(CSequenceDoc* doc, CSequenceDataPool* pool);
