/*
 * Builds a set of primers pick by pick, ruling out candidates that form dimers with the picks.
 * Prepare gives candidates level 1 in m_levels, where a byte holds the upper strand in its low
 * four bits and the lower strand in its high four. PickPrimer tests the candidates at the current
 * level against the new pick, raises those that pass by one and adds a pair record for each
 * opposite pick that gives a product; UndoToLevel reverses this. Write and Read carry the state
 * for the ranges Prepare has set, so Prepare must come before Read.
 */
#include "search/multiplex/mplx_engine.h"

#include <algorithm>

#include "chemistry/sequence/position_set.h"
#include "chemistry/settings/parameter_values.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/archive.h"
#include "search/engine/search_expert.h"

// The result refers to engine, which must outlive it. A stable 3' dimer settles the verdict, so
// the general test runs only when there is none.
MplxDimerTest SearchEngineDimerTest(const CSearchExpert& engine) {
    return [&engine](const char* probe, const char* candidate, int n, bool lowerSide) {
        if (lowerSide)
            return engine.HasStable3DimerReverse(probe, candidate, n, n) ||
                   engine.HasDimerReverse(probe, candidate, n, n);
        return engine.HasStable3Dimer(probe, candidate, n, n) || engine.HasDimer(probe, candidate, n, n);
    };
}

// The sequence is kept as a pointer and the settings as a reference, so both must outlive the
// result. The concentrations are read at each call, while the lengths and rna are fixed here.
MplxPairValues PcrPairValues(const char* sequence, LONG sequenceLength, WORD length, const ParameterValues& settings,
                             BOOL rna) {
    return [sequence, sequenceLength, length, &settings, rna](LONG upper, LONG lower, WORD& ta, WORD& gc) {
        gc = RoundToTenths(RegionGCPercent(sequence, sequenceLength, upper, length, lower, length, 0, 0));
        ta = RoundToTenths(PCRAnnealingTemp(sequence, sequenceLength, upper, length, lower, length, settings.m_pMnvConc,
                                            settings.m_pMgConc, settings.m_upConc, settings.m_lpConc, rna));
    };
}

CMplxEngine::CMplxEngine(CPrimerPairArray& pairs, PairSnapshot& snapshot) : m_pairs(pairs), m_snapshot(snapshot) {}

// The document's pair array holds only this engine's pairs.
CMplxEngine::~CMplxEngine() {
    m_pairs.RemoveAll();
}

// Drops levels and picks without removing pair records or calling m_pairsChanged, unlike
// RemoveAllPicks, which goes through UndoToLevel.
void CMplxEngine::Clear() {
    m_levels.clear();
    m_entries = {};
    m_upperPicks = {};
    m_lowerPicks = {};
    m_upperCount = m_lowerCount = 0;
    m_currentLevel = 0;
}

void CMplxEngine::RemoveAllPicks() {
    if (m_currentLevel >= 2)
        UndoToLevel(2);
}

// One byte serves both strands at the same offset, so the wider range sets the size; a range that
// ends before it starts counts as 0.
LONG CMplxEngine::LevelCount() const {
    const LONG upper = m_endU >= m_startU ? m_endU - m_startU + 1 : 0;
    const LONG lower = m_endL >= m_startL ? m_endL - m_startL + 1 : 0;
    return std::max(upper, lower);
}

void CMplxEngine::Prepare(const MplxSetup& setup) {
    // Must come before the new values are stored, as undoing uses the old ranges and lengths to
    // find the levels and pair records.
    RemoveAllPicks();
    m_sequence = setup.sequence;
    m_sequenceLength = setup.sequence ? setup.sequenceLength : 0;
    m_length = setup.length;
    m_rna = setup.rna;
    // Stretches must lie inside the sequence: a range wider than that would make every
    // test read past the letters.
    const LONG last = m_length > 0 ? m_sequenceLength - m_length : -1;
    // For 100 letters and a length of 20, last is 80, whose primer covers 80 to 99. Without a
    // sequence, or with a length of 0 or more than the sequence has, last is negative and both
    // ranges come out empty, as the starts are at least 0.
    m_startU = std::max<LONG>(setup.startU, 0);
    m_endU = std::min<LONG>(setup.endU, last);
    m_startL = std::max<LONG>(setup.startL, 0);
    m_endL = std::min<LONG>(setup.endL, last);
    m_levels.assign(static_cast<std::size_t>(LevelCount()), 0);
    bool any = false;
    for (LONG p = m_startU; setup.upperTable && p <= m_endU; ++p)
        if (setup.upperTable->Test(p)) {
            m_levels[static_cast<std::size_t>(p - m_startU)] |= 1;
            any = true;
        }
    for (LONG p = m_startL; setup.lowerTable && p <= m_endL; ++p)
        if (setup.lowerTable->Test(p)) {
            m_levels[static_cast<std::size_t>(p - m_startL)] |= 0x10;
            any = true;
        }
    m_currentLevel = any ? 1 : 0;
    m_entries = {};
}

BYTE CMplxEngine::LevelAt(LONG position, char strand) const {
    const LONG start = RangeStart(strand);
    if (position < start || position > RangeEnd(strand))
        return 0;
    const BYTE byte = m_levels[static_cast<std::size_t>(position - start)];
    return strand == 'U' ? byte & 0x0F : byte >> 4;
}

// Gives the whole byte, which also holds the other strand's level at that offset. No range is
// checked, so position must lie in the strand's own range.
BYTE& CMplxEngine::Nibble(LONG position, char strand) {
    return m_levels[static_cast<std::size_t>(position - RangeStart(strand))];
}

void CMplxEngine::SetNibble(LONG position, char strand, BYTE level) {
    BYTE& byte = Nibble(position, strand);
    byte = strand == 'U' ? BYTE((byte & 0xF0) | level) : BYTE((byte & 0x0F) | (level << 4));
}

// A candidate that failed an earlier pick stays at a lower level and is refused here. After
// kMaxPicks picks the current level is kMaxPicks + 1, so nothing more can be picked.
bool CMplxEngine::CanPick(LONG position, char strand) const {
    return (strand == 'U' || strand == 'L') && m_currentLevel >= 1 && m_currentLevel <= kMaxPicks &&
           LevelAt(position, strand) == m_currentLevel;
}

MplxPickEntry CMplxEngine::Pick(int level) const {
    return level >= 1 && level <= kMaxPicks ? m_entries[static_cast<std::size_t>(level)] : MplxPickEntry{};
}

std::vector<LONG> CMplxEngine::Picks(char strand) const {
    const auto& list = strand == 'U' ? m_upperPicks : m_lowerPicks;
    return {list.begin(), list.begin() + (strand == 'U' ? m_upperCount : m_lowerCount)};
}

std::vector<char> CMplxEngine::PrimerLetters(LONG position, char strand) const {
    std::vector<char> letters(m_sequence + position, m_sequence + position + m_length);
    letters.push_back('\0');
    if (strand == 'L')
        ReverseInPlace(letters.data(), m_length, TRUE, m_rna);
    return letters;
}

bool CMplxEngine::PickPrimer(LONG position, char strand) {
    if (!CanPick(position, strand))
        return false;
    const BYTE level = LevelAt(position, strand);
    // Marked before the tests so that the pick, no longer at level, is not tested against itself.
    SetNibble(position, strand, kPicked);
    TestCandidates(position, strand, 'U', level);
    TestCandidates(position, strand, 'L', level);
    m_entries[level] = {static_cast<BYTE>(strand), position};
    // Set before AddPick, which can call m_pairsChanged, so that a receiver asking the engine
    // finds the new level.
    m_currentLevel = level + 1;
    AddPick(position, strand);
    return true;
}

// For upper candidates the probe is the reverse complement of the pick's own 5'-to-3'
// letters, for lower candidates their reverse, as the dimer tests take them.
void CMplxEngine::TestCandidates(LONG position, char pickStrand, char side, BYTE level) {
    // For a DNA window AACG, an upper pick gives the probe CGTT for upper candidates and GCAA for
    // lower ones; a lower pick gives AACG for upper candidates and TTGC for lower ones.
    std::vector<char> probe(m_sequence + position, m_sequence + position + m_length);
    probe.push_back('\0');
    const bool reverse = pickStrand == 'U';
    const bool complement = side == pickStrand;
    if (reverse)
        ReverseInPlace(probe.data(), m_length, complement ? TRUE : FALSE, m_rna);
    else if (complement)
        for (std::int16_t i = 0; i < m_length; ++i)
            probe[static_cast<std::size_t>(i)] = ComplementBase(probe[static_cast<std::size_t>(i)], m_rna);
    for (LONG q = RangeStart(side); q <= RangeEnd(side); ++q) {
        // Candidates ruled out earlier keep their level, which tells the pick that did it: one
        // left at 2 passed pick 1 and failed pick 2. Without an m_dimerTest, each candidate at
        // this level passes.
        if (LevelAt(q, side) != level)
            continue;
        const bool bad = m_dimerTest && m_dimerTest(probe.data(), m_sequence + q, m_length, side == 'L');
        if (!bad)
            SetNibble(q, side, BYTE(level + 1));
    }
}

// AddPick and RemovePick both go through here, so a pair that gives no product is neither recorded
// nor looked for on removal.
void CMplxEngine::ForEachPair(LONG position, char strand, const std::function<void(LONG, LONG)>& action) const {
    for (LONG other : Picks(strand == 'U' ? 'L' : 'U')) {
        const LONG upper = strand == 'U' ? position : other;
        const LONG lower = strand == 'U' ? other : position;
        if (ProductLength(m_sequenceLength, upper, WORD(m_length), lower, WORD(m_length)) > 0)
            action(upper, lower);
    }
}

void CMplxEngine::AddPick(LONG position, char strand) {
    auto& list = strand == 'U' ? m_upperPicks : m_lowerPicks;
    std::int16_t& count = strand == 'U' ? m_upperCount : m_lowerCount;
    list[static_cast<std::size_t>(count++)] = position;
    ForEachPair(position, strand, [this](LONG u, LONG l) { AddPairRecord(u, l); });
}

void CMplxEngine::RemovePick(LONG position, char strand) {
    ForEachPair(position, strand, [this](LONG u, LONG l) { RemovePairRecord(u, l); });
    auto& list = strand == 'U' ? m_upperPicks : m_lowerPicks;
    std::int16_t& count = strand == 'U' ? m_upperCount : m_lowerCount;
    const auto end = list.begin() + count;
    const auto found = std::find(list.begin(), end, position);
    if (found == end)
        return;
    // Closing the gap keeps the picks in the order they were made, which Read expects. The slot
    // past the new count keeps its old value, so only the first count slots are valid.
    std::copy(found + 1, end, found);
    --count;
}

void CMplxEngine::AddPairRecord(LONG upper, LONG lower) {
    PrimerPairRecord record;
    record.m_upperPosition = upper;
    record.m_lowerPosition = lower;
    record.m_upperLength = record.m_lowerLength = WORD(m_length);
    if (m_pairValues)
        m_pairValues(upper, lower, record.m_annealingTemp, record.m_productGC);
    // The snapshot is taken just before the first pair goes in and is kept for the pairs that
    // follow, until the array has been empty again.
    if (m_pairs.IsEmpty() && m_snapshotSource)
        m_snapshot = m_snapshotSource();
    m_pairs.Add(record);
    if (m_pairsChanged)
        m_pairsChanged();
}

void CMplxEngine::RemovePairRecord(LONG upper, LONG lower) {
    const LONG count = m_pairs.GetSize();
    for (LONG i = 0; i < count; ++i) {
        if (m_pairs[i].m_upperPosition != upper || m_pairs[i].m_lowerPosition != lower)
            continue;
        for (LONG j = i + 1; j < count; ++j)
            m_pairs[j - 1] = m_pairs[j];
        m_pairs.SetSize(count - 1);
        break;
    }
    if (m_pairsChanged)
        m_pairsChanged();
}

// Takes back the pick made at level - 1 and those after it. With 3 picks the current level is 4;
// UndoToLevel(3) removes picks 2 and 3, returns to level 2 and leaves pick 1.
void CMplxEngine::UndoToLevel(int level) {
    // Levels beyond the current one would make entries appear that were never filled.
    if (level < 2 || level > m_currentLevel)
        return;
    const BYTE back = BYTE(level - 1);
    for (int j = level - 1; j <= m_currentLevel - 1 && j <= kMaxPicks; ++j) {
        MplxPickEntry& entry = m_entries[static_cast<std::size_t>(j)];
        if (entry.m_strand == 0)
            break;
        SetNibble(entry.m_position, char(entry.m_strand), back);
        RemovePick(entry.m_position, char(entry.m_strand));
        entry = {};
    }
    m_currentLevel = back;
    for (BYTE& byte : m_levels) {
        const BYTE upper = byte & 0x0F, lower = byte >> 4;
        // In that example levels 3 and 4 drop to 2, where candidates that failed pick 2 still
        // stand, so all of these can be picked again. Those that failed pick 1 stay at 1, and pick
        // 1 keeps kPicked.
        const BYTE u = upper >= level && upper < kPicked ? back : upper;
        const BYTE l = lower >= level && lower < kPicked ? back : lower;
        byte = BYTE(u | (l << 4));
    }
}

// The level bytes go out without a count, so Read needs the same ranges to know how many there
// are. The rest has a fixed size, as unused slots are written too.
void CMplxEngine::Write(CArchive& ar) const {
    if (!m_levels.empty())
        ar.Write(m_levels.data(), static_cast<UINT>(m_levels.size()));
    for (int k = 1; k <= kMaxPicks; ++k)
        ar << m_entries[static_cast<std::size_t>(k)].m_strand << BYTE(0) << BYTE(0) << BYTE(0)
           << m_entries[static_cast<std::size_t>(k)].m_position;
    for (LONG p : m_upperPicks)
        ar << p;
    for (LONG p : m_lowerPicks)
        ar << p;
    ar << LONG(m_currentLevel) << m_upperCount << m_lowerCount;
}

namespace {

[[noreturn]] void Refuse() {
    throw CArchiveException(CArchiveException::badIndex);
}

}  // namespace

// Everything is read into locals and checked against the ranges in force before the
// engine changes: a stored part from other ranges, a level that no pick explains or
// a pick list that disagrees with the entries refuses the record.
void CMplxEngine::Read(CArchive& ar) {
    const std::size_t n = static_cast<std::size_t>(LevelCount());
    if (ar.Remaining() < n + kStoredPartSize)
        Refuse();
    std::vector<BYTE> levels(n);
    if (n > 0)
        ar.ReadExact(levels.data(), static_cast<UINT>(n));
    std::array<MplxPickEntry, kMaxPicks + 1> entries{};
    for (int k = 1; k <= kMaxPicks; ++k) {
        BYTE pad[3];
        ar >> entries[static_cast<std::size_t>(k)].m_strand;
        ar.ReadExact(pad, 3);
        ar >> entries[static_cast<std::size_t>(k)].m_position;
    }
    std::array<LONG, kMaxPicks> upper{}, lower{};
    for (LONG& p : upper)
        ar >> p;
    for (LONG& p : lower)
        ar >> p;
    LONG current = 0;
    std::int16_t upperCount = 0, lowerCount = 0;
    ar >> current >> upperCount >> lowerCount;

    // The current level is one more than the number of picks: 4 needs counts that add up to 3,
    // while 0 and 1 need none. This also keeps each count within kMaxPicks, which the end
    // iterators of the list comparisons rely on.
    if (current < 0 || current > kMaxPicks + 1 || upperCount < 0 || lowerCount < 0 ||
        upperCount + lowerCount != std::max<LONG>(current - 1, 0))
        Refuse();
    auto inRange = [this](LONG p, char strand) { return p >= RangeStart(strand) && p <= RangeEnd(strand); };
    auto nibble = [&levels, this](LONG p, char strand) {
        const BYTE byte = levels[static_cast<std::size_t>(p - RangeStart(strand))];
        return strand == 'U' ? byte & 0x0F : byte >> 4;
    };
    std::vector<LONG> expectU, expectL;
    for (int k = 1; k <= kMaxPicks; ++k) {
        const MplxPickEntry& e = entries[static_cast<std::size_t>(k)];
        // Picks fill the entries from 1 to current - 1 without a gap, so the later ones must be
        // empty.
        if (k >= current) {
            if (e.m_strand != 0)
                Refuse();
            continue;
        }
        // The range test must come before nibble, which indexes levels unchecked.
        if ((e.m_strand != 'U' && e.m_strand != 'L') || !inRange(e.m_position, char(e.m_strand)) ||
            nibble(e.m_position, char(e.m_strand)) != kPicked)
            Refuse();
        (e.m_strand == 'U' ? expectU : expectL).push_back(e.m_position);
    }
    // The entries are in pick order, so splitting them by strand must give the lists just as
    // AddPick appended them.
    if (!std::equal(expectU.begin(), expectU.end(), upper.begin(), upper.begin() + upperCount) ||
        static_cast<std::size_t>(upperCount) != expectU.size() ||
        !std::equal(expectL.begin(), expectL.end(), lower.begin(), lower.begin() + lowerCount) ||
        static_cast<std::size_t>(lowerCount) != expectL.size())
        Refuse();
    // Every level is a candidate of a reached level, a pick, or nothing; beyond a
    // strand's range there is nothing.
    std::size_t picked = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (char strand : {'U', 'L'}) {
            const BYTE v = strand == 'U' ? levels[i] & 0x0F : levels[i] >> 4;
            const bool inside = inRange(RangeStart(strand) + LONG(i), strand);
            if (v == kPicked)
                ++picked;
            if ((v != 0 && !inside) || (v != kPicked && v > current))
                Refuse();
        }
    }
    // Each entry's position was found marked above, so a higher count means a mark without an
    // entry, and a lower one means two entries that name the same position.
    if (picked != expectU.size() + expectL.size())
        Refuse();
    // The pair records are not part of the stored data: m_pairs stays as it is and m_pairsChanged
    // is not called.
    m_levels = std::move(levels);
    m_entries = entries;
    m_upperPicks = upper;
    m_lowerPicks = lower;
    m_upperCount = upperCount;
    m_lowerCount = lowerCount;
    m_currentLevel = current;
}
