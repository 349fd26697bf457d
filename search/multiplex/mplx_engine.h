#pragma once
// The multiplexing engine: one primer at a time picked from the upper candidates (R1)
// and the lower candidates (R2); after each pick the candidates of the current level
// on both strands are tested against it, and every upper/lower combination of picks
// that amplifies becomes a record of the document's multiplexing pair array.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "chemistry/records/primer_pairs.h"
#include "platform/core/types.h"

class CArchive;
class CBitArray;
class CSearchExpert;
struct ParameterValues;

struct MplxPickEntry {
    BYTE m_strand = 0;  // 'U', 'L' or 0 for an empty entry
    LONG m_position = 0;
    bool operator==(const MplxPickEntry&) const = default;
};

// What the engine reads once, when it is prepared.
struct MplxSetup {
    const char* sequence = nullptr;
    LONG sequenceLength = 0;
    std::int16_t length = 0;  // every candidate and pick has this length
    BOOL rna = FALSE;
    LONG startU = 0, endU = -1, startL = 0, endL = -1;  // inclusive ranges
    const CBitArray* upperTable = nullptr;
    const CBitArray* lowerTable = nullptr;
};

// True when the candidate (length letters of the + strand) cannot work with the probe
// of the same length.
using MplxDimerTest = std::function<bool(const char* probe, const char* candidate, int length, bool lowerSide)>;
// The pair's optimal annealing temperature and product %GC in tenths.
using MplxPairValues = std::function<void(LONG upper, LONG lower, WORD& annealingTemp, WORD& productGC)>;

// The search engine's 3'-dimer and duplex tests with its limits in force, on the
// engine's own primer length: the search's tarnu length may have changed since.
MplxDimerTest SearchEngineDimerTest(const CSearchExpert& engine);
// The document's PCR settings; sequence and settings must outlive the function.
MplxPairValues PcrPairValues(const char* sequence, LONG sequenceLength, WORD length, const ParameterValues& settings,
                             BOOL rna);

class CMplxEngine {
public:
    static constexpr int kMaxPicks = 12;
    static constexpr BYTE kPicked = 15;
    static constexpr int kStoredPartSize = 96 + 48 + 48 + 4 + 2 + 2;

    CMplxEngine(CPrimerPairArray& pairs, PairSnapshot& snapshot);
    ~CMplxEngine();
    CMplxEngine(const CMplxEngine&) = delete;
    CMplxEngine& operator=(const CMplxEngine&) = delete;

    void SetDimerTest(MplxDimerTest test) { m_dimerTest = std::move(test); }
    void SetPairValues(MplxPairValues values) { m_pairValues = std::move(values); }
    // The settings the first pair of an empty array records.
    void SetSnapshotSource(std::function<PairSnapshot()> source) { m_snapshotSource = std::move(source); }
    // Called after every change of the pair array.
    void SetPairsChanged(std::function<void()> changed) { m_pairsChanged = std::move(changed); }

    // Clears the levels, counts and pick lists.
    void Clear();
    // The levels from the tables; positions whose stretch would run past the sequence
    // are no candidates. Earlier picks and their pairs are removed first.
    void Prepare(const MplxSetup& setup);

    int CurrentLevel() const { return m_currentLevel; }
    std::int16_t Length() const { return m_length; }
    // The level of a position on strand 'U' or 'L'; 0 outside the strand's range.
    BYTE LevelAt(LONG position, char strand) const;
    // Whether a click there picks: a candidate of the current level before the twelfth pick.
    bool CanPick(LONG position, char strand) const;
    // Entry 1..12; an empty entry outside that.
    MplxPickEntry Pick(int level) const;
    // The picked positions of a strand in pick order.
    std::vector<LONG> Picks(char strand) const;
    LONG RangeStart(char strand) const { return strand == 'U' ? m_startU : m_startL; }
    LONG RangeEnd(char strand) const { return strand == 'U' ? m_endU : m_endL; }

    // Returns false, changing nothing, unless CanPick.
    bool PickPrimer(LONG position, char strand);
    // Removes the picks made at levels level-1 and above (level 2 removes every pick).
    void UndoToLevel(int level);

    // The primer's own 5'-to-3' letters of a pick.
    std::vector<char> PrimerLetters(LONG position, char strand) const;

    // The saved-work part: the levels (one byte per range index), the twelve entries,
    // both pick lists, the current level and both counts. Reading checks every level,
    // count and position against the ranges and the picks; a bad one throws
    // CArchiveException and leaves the engine as it was.
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

private:
    LONG LevelCount() const;
    BYTE& Nibble(LONG position, char strand);
    void SetNibble(LONG position, char strand, BYTE level);
    void TestCandidates(LONG position, char pickStrand, char side, BYTE level);
    void AddPick(LONG position, char strand);
    void RemovePick(LONG position, char strand);
    void AddPairRecord(LONG upper, LONG lower);
    void RemovePairRecord(LONG upper, LONG lower);
    void ForEachPair(LONG position, char strand, const std::function<void(LONG, LONG)>& action) const;
    void RemoveAllPicks();

    CPrimerPairArray& m_pairs;
    PairSnapshot& m_snapshot;
    MplxDimerTest m_dimerTest;
    MplxPairValues m_pairValues;
    std::function<PairSnapshot()> m_snapshotSource;
    std::function<void()> m_pairsChanged;

    std::vector<BYTE> m_levels;
    std::array<MplxPickEntry, kMaxPicks + 1> m_entries{};  // 1..12 used
    const char* m_sequence = nullptr;
    LONG m_sequenceLength = 0;
    BOOL m_rna = FALSE;
    int m_currentLevel = 0;
    LONG m_startU = 0, m_endU = -1, m_startL = 0, m_endL = -1;
    // Pick order; slots at and beyond the count keep what a removed pick left there,
    // as the stored form does.
    std::array<LONG, kMaxPicks> m_upperPicks{};
    std::array<LONG, kMaxPicks> m_lowerPicks{};
    std::int16_t m_upperCount = 0;
    std::int16_t m_lowerCount = 0;
    std::int16_t m_length = 0;
};
