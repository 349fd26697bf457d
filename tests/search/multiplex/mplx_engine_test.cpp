/*
 * Tests the engine that picks primers one by one for a multiplex set and forms pairs from the
 * upper and lower picks. Prepare() puts the candidates at level 1; every pick raises the current
 * level by one and lifts the candidates that are compatible with it, so a candidate can be picked
 * only while its level equals the current one. Undoing lowers the current level again, which
 * brings excluded candidates back. The fixture replaces the dimer test, pair values and snapshot
 * by callbacks it controls. The last tests write the state to an archive and read it back, whole
 * or damaged.
 */
#include "search/multiplex/mplx_engine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/sequence/position_set.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

namespace {

constexpr LONG kLetters = 100;
constexpr std::int16_t kLength = 5;

// Repeats the 49-letter motif three times and cuts the 147 letters to 100, so the positions used
// below lie in a fixed, known text.
std::string Text() {
    const std::string motif = "ACGTTGCAAGGCTTACCGATCGAGGATCCTTAAGCGCATATGCCGTAGT";
    std::string text;
    while (text.size() < static_cast<std::size_t>(kLetters))
        text += motif;
    text.resize(kLetters);
    return text;
}

// A second engine, prepared like the first, that reads a stored part.
struct Reader {
    CPrimerPairArray pairs;
    PairSnapshot snapshot;
    CMplxEngine engine{pairs, snapshot};
    void Read(const std::vector<BYTE>& bytes) {
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        engine.Read(ar);
    }
};

// Candidates on both strands; the dimer verdict comes from the positions the test
// blocks for the next pick, so each case decides which candidate a pick excludes.
class MplxEngineTest : public ::testing::Test {
protected:
    // The callbacks capture this fixture, and the engine fills m_pairs and m_snapshot, which are
    // declared ahead of it for that reason.
    MplxEngineTest() : m_text(Text()), m_upper(kLetters), m_lower(kLetters), m_engine(m_pairs, m_snapshot) {
        m_engine.SetDimerTest([this](const char* probe, const char* candidate, int length, bool lowerSide) {
            EXPECT_EQ(length, kLength);
            m_probes.emplace_back(probe, lowerSide);
            // The candidate points into m_text, so the distance from its start is the position.
            // This holds only while the engine is given m_text's own buffer and the text is not
            // changed.
            const LONG q = static_cast<LONG>(candidate - m_text.c_str());
            return m_blocked.count({lowerSide ? 'L' : 'U', q}) > 0;
        });
        // Stores the two positions as the pair's values, so a test can tell from a pair which
        // primers its values were computed for.
        m_engine.SetPairValues([](LONG upper, LONG lower, WORD& ta, WORD& gc) {
            ta = WORD(upper);
            gc = WORD(lower);
        });
        m_engine.SetSnapshotSource([this] {
            PairSnapshot s;
            // Numbers the snapshots, which shows both how often one was taken and which one is
            // kept.
            s.m_degrC = WORD(++m_snapshots);
            return s;
        });
        m_engine.SetPairsChanged([this] { ++m_changes; });
    }

    // The ends are the last positions at which a primer can start: 100 letters and length 5 give
    // 95, so the range has 96 positions. The setup points to the fixture's text and tables and
    // must not outlive them.
    MplxSetup WholeSequence() const {
        MplxSetup setup;
        setup.sequence = m_text.c_str();
        setup.sequenceLength = kLetters;
        setup.length = kLength;
        setup.startU = 0;
        setup.endU = kLetters - kLength;
        setup.startL = 0;
        setup.endL = kLetters - kLength;
        setup.upperTable = &m_upper;
        setup.lowerTable = &m_lower;
        return setup;
    }
    // Adds to what the tables already hold and then prepares the engine, which has to come last
    // because preparation reads the tables.
    void Mark(std::initializer_list<LONG> upper, std::initializer_list<LONG> lower) {
        for (LONG p : upper)
            m_upper.Add(p);
        for (LONG p : lower)
            m_lower.Add(p);
        m_engine.Prepare(WholeSequence());
    }
    // The blocked set names the candidates, by strand and position, that this one pick excludes.
    // It is emptied afterwards, so later picks accept everything unless they bring their own set.
    void Pick(LONG p, char s, std::set<std::pair<char, LONG>> blocked = {}) {
        m_blocked = std::move(blocked);
        ASSERT_TRUE(m_engine.PickPrimer(p, s)) << s << p;
        m_blocked.clear();
    }
    std::vector<std::pair<LONG, LONG>> Pairs() const {
        std::vector<std::pair<LONG, LONG>> pairs;
        for (LONG i = 0; i < m_pairs.GetSize(); ++i)
            pairs.emplace_back(m_pairs[i].m_upperPosition, m_pairs[i].m_lowerPosition);
        return pairs;
    }
    // The archive is closed before the bytes are taken, so that nothing it may still hold is left
    // out.
    std::vector<BYTE> Stored() const {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        m_engine.Write(ar);
        ar.Close();
        return file.Data();
    }

    std::string m_text;
    CBitArray m_upper, m_lower;
    CPrimerPairArray m_pairs;
    PairSnapshot m_snapshot;
    CMplxEngine m_engine;
    std::set<std::pair<char, LONG>> m_blocked;
    std::vector<std::pair<std::string, bool>> m_probes;
    int m_snapshots = 0;
    int m_changes = 0;
};

// With no candidates the level stays 0 instead of going to 1, and a refused pick leaves the pairs
// empty.
TEST_F(MplxEngineTest, EmptyTablesLeaveNothingToPick) {
    m_engine.Prepare(WholeSequence());
    EXPECT_EQ(m_engine.CurrentLevel(), 0);
    EXPECT_FALSE(m_engine.CanPick(10, 'U'));
    EXPECT_FALSE(m_engine.PickPrimer(10, 'U'));
    EXPECT_TRUE(m_pairs.IsEmpty());
}

// A candidate must lie in its strand's range and also leave room for the whole primer. The range
// alone is not enough: 97 is within the end of 99, but 97 + 5 is past the 100 letters.
TEST_F(MplxEngineTest, PreparationMarksTheCandidatesOfEachStrandInItsRange) {
    m_upper.Add(3);
    m_upper.Add(40);
    m_lower.Add(40);
    m_lower.Add(90);
    MplxSetup setup = WholeSequence();
    setup.startU = 10;
    setup.endL = kLetters - 1;  // wider than a stretch can start: a longer primer than the range was made for
    m_engine.Prepare(setup);
    EXPECT_EQ(m_engine.CurrentLevel(), 1);
    EXPECT_EQ(m_engine.LevelAt(3, 'U'), 0);  // before the upper range
    EXPECT_EQ(m_engine.LevelAt(40, 'U'), 1);
    EXPECT_EQ(m_engine.LevelAt(40, 'L'), 1);
    EXPECT_EQ(m_engine.LevelAt(90, 'L'), 1);
    m_lower.Add(97);  // its stretch would run past the end
    m_engine.Prepare(setup);
    EXPECT_EQ(m_engine.LevelAt(97, 'L'), 0);
    EXPECT_FALSE(m_engine.CanPick(97, 'L'));
}

// The first pick moves the current level to 2. The blocked 70 stays at 1 and can no longer be
// picked, while the others rise with the level. The lower pick at 60 then makes a pair with both
// upper picks, in the order in which those were picked.
TEST_F(MplxEngineTest, PicksFormPairsInPickOrderAndExcludeTheBlockedCandidates) {
    Mark({10, 30, 50}, {60, 70});
    Pick(10, 'U', {{'L', 70}});
    EXPECT_EQ(m_engine.CurrentLevel(), 2);
    EXPECT_EQ(m_engine.LevelAt(10, 'U'), CMplxEngine::kPicked);
    EXPECT_EQ(m_engine.LevelAt(70, 'L'), 1);  // excluded: stays at the level of the pick
    EXPECT_FALSE(m_engine.CanPick(70, 'L'));
    Pick(30, 'U');
    Pick(60, 'L');
    EXPECT_EQ(m_engine.CurrentLevel(), 4);
    EXPECT_EQ(Pairs(), (std::vector<std::pair<LONG, LONG>>{{10, 60}, {30, 60}}));
    EXPECT_EQ(m_engine.Picks('U'), (std::vector<LONG>{10, 30}));
    EXPECT_EQ(m_engine.Picks('L'), (std::vector<LONG>{60}));
    EXPECT_EQ(m_engine.Pick(3), (MplxPickEntry{'L', 60}));
    // Entries are numbered from 1; after three picks the fourth is still empty.
    EXPECT_EQ(m_engine.Pick(4), MplxPickEntry{});
    EXPECT_EQ(m_pairs[1].m_upperLength, WORD(kLength));
    EXPECT_EQ(m_pairs[1].m_annealingTemp, 30);
}

// Compatible with the first two picks but not with the third: it drops out at the
// third pick and comes back when that pick is undone.
TEST_F(MplxEngineTest, ACandidateExcludedByOnePickReturnsWhenThatPickIsUndone) {
    Mark({10, 30, 50}, {60});
    Pick(10, 'U');
    Pick(60, 'L');
    EXPECT_TRUE(m_engine.CanPick(50, 'U'));
    Pick(30, 'U', {{'U', 50}});
    EXPECT_EQ(m_engine.CurrentLevel(), 4);
    EXPECT_EQ(m_engine.LevelAt(50, 'U'), 3);
    EXPECT_FALSE(m_engine.CanPick(50, 'U'));
    // The argument is the level that the pick to be removed had reached, so the engine ends one
    // below it. Position 50 was left at 3 by the third pick, and with the current level back at 3
    // it fits again without a new dimer test.
    m_engine.UndoToLevel(4);
    EXPECT_EQ(m_engine.CurrentLevel(), 3);
    EXPECT_TRUE(m_engine.CanPick(50, 'U'));
    EXPECT_TRUE(m_engine.CanPick(30, 'U'));  // the undone pick is a candidate again
    EXPECT_EQ(Pairs(), (std::vector<std::pair<LONG, LONG>>{{10, 60}}));
    EXPECT_EQ(m_engine.Picks('U'), (std::vector<LONG>{10}));
}

// Level 2 is the one reached by the first pick, so this removes them all. Positions 30 and 70,
// shut out at level 1 by that pick, are candidates again, as are the picks themselves.
TEST_F(MplxEngineTest, UndoToLevelTwoRemovesEveryPickAndFreesThePairs) {
    Mark({10, 30}, {60, 70});
    Pick(10, 'U', {{'L', 70}, {'U', 30}});
    Pick(60, 'L');
    ASSERT_FALSE(m_pairs.IsEmpty());
    m_engine.UndoToLevel(2);
    EXPECT_EQ(m_engine.CurrentLevel(), 1);
    EXPECT_TRUE(m_pairs.IsEmpty());
    // The array has to give its memory back, not just be emptied.
    EXPECT_EQ(m_pairs.GetCapacity(), 0);
    for (auto [p, s] : std::vector<std::pair<LONG, char>>{{10, 'U'}, {30, 'U'}, {60, 'L'}, {70, 'L'}})
        EXPECT_TRUE(m_engine.CanPick(p, s)) << s << p;
    EXPECT_TRUE(m_engine.Picks('U').empty());
    EXPECT_EQ(m_engine.Pick(1), MplxPickEntry{});
}

// After one pick only level 2 can be undone. Levels 0 and 1 were not reached by a pick, and 3 and
// 9 have not been reached yet.
TEST_F(MplxEngineTest, UndoBeyondTheCurrentLevelChangesNothing) {
    Mark({10}, {60});
    Pick(10, 'U');
    for (int level : {0, 1, 3, 9}) {
        m_engine.UndoToLevel(level);
        EXPECT_EQ(m_engine.CurrentLevel(), 2) << level;
    }
}

// The primers at 10 and 12 cover 10 to 14 and 12 to 16, so they share letters and give no pair.
// The one at 80 lies after the lower primer and still gives one.
TEST_F(MplxEngineTest, OverlappingPrimersFormNoPairAndAnUpperAfterTheLowerGoesAround) {
    Mark({12, 80}, {10});
    Pick(10, 'L');
    Pick(12, 'U');  // overlaps the lower primer's stretch
    EXPECT_TRUE(m_pairs.IsEmpty());
    Pick(80, 'U');
    EXPECT_EQ(Pairs(), (std::vector<std::pair<LONG, LONG>>{{80, 10}}));
}

// The limit of twelve is separate from compatibility: position 30 rose with every pick to level
// 13, the current level, and is refused all the same. Six upper and six lower picks, set 5 apart
// so that none overlap, make 36 pairs.
TEST_F(MplxEngineTest, TwelvePicksEndThePicking) {
    Mark({0, 5, 10, 15, 20, 25, 30}, {40, 45, 50, 55, 60, 65});
    const std::vector<std::pair<LONG, char>> picks = {{0, 'U'},  {40, 'L'}, {5, 'U'},  {45, 'L'}, {10, 'U'}, {50, 'L'},
                                                      {15, 'U'}, {55, 'L'}, {20, 'U'}, {60, 'L'}, {25, 'U'}, {65, 'L'}};
    for (auto [p, s] : picks)
        Pick(p, s);
    EXPECT_EQ(m_engine.CurrentLevel(), 13);
    EXPECT_EQ(m_engine.LevelAt(30, 'U'), 13);
    EXPECT_FALSE(m_engine.PickPrimer(30, 'U'));
    EXPECT_EQ(m_pairs.GetSize(), 36);
}

// The snapshot belongs to the pair list as a whole. It is taken when the list goes from empty to
// its first pair, so emptying the list by an undo makes the next first pair take a new one.
TEST_F(MplxEngineTest, TheFirstPairTakesTheSnapshotAndLaterOnesKeepIt) {
    Mark({10, 30}, {60});
    Pick(60, 'L');
    EXPECT_EQ(m_snapshots, 0);
    Pick(10, 'U');
    Pick(30, 'U');
    EXPECT_EQ(m_snapshots, 1);
    EXPECT_EQ(m_snapshot.m_degrC, 1);
    m_engine.UndoToLevel(2);
    Pick(10, 'U');
    Pick(60, 'L');
    EXPECT_EQ(m_snapshot.m_degrC, 2);
}

// The two strands of a position have their own levels. Picking the upper one marks only that side,
// and the lower one is tested and rises to 2 like any other candidate.
TEST_F(MplxEngineTest, APositionOnBothStrandsIsTestedOnTheOtherStrandAfterItsPick) {
    Mark({40}, {40});
    Pick(40, 'U');
    EXPECT_EQ(m_engine.LevelAt(40, 'U'), CMplxEngine::kPicked);
    EXPECT_EQ(m_engine.LevelAt(40, 'L'), 2);
    Pick(40, 'L');
    EXPECT_TRUE(m_pairs.IsEmpty());  // the same stretch overlaps itself
}

// The probe is the reverse complement of the pick's own letters for upper candidates
// and their reverse for lower ones.
TEST_F(MplxEngineTest, TheProbeFollowsThePickAndTheSideTested) {
    const std::string s = m_text.substr(20, kLength);
    std::string rc(kLength, ' ');
    ReverseComplement(s.c_str(), rc.data(), kLength, FALSE);
    std::string comp = s;
    for (char& c : comp)
        c = ComplementBase(c, FALSE);
    const std::string rev(s.rbegin(), s.rend());
    struct Case {
        char pick;
        std::string upperProbe, lowerProbe;
    };
    // For an L pick the primer's own letters are the reverse complement of the text. Their reverse
    // complement is therefore the text itself, and their reverse is its plain complement.
    for (const Case& c : {Case{'U', rc, rev}, Case{'L', s, comp}}) {
        // Mark() only adds, so the tables are emptied first to give both cases the same four
        // candidates.
        m_upper.RemoveAll();
        m_lower.RemoveAll();
        Mark({20, 50}, {20, 70});
        m_probes.clear();
        Pick(20, c.pick);
        // Four candidates less the one picked leave three tests. An upper pick leaves one upper
        // and two lower candidates, a lower pick two and one, so the first probe is for an upper
        // and the last for a lower candidate in both cases.
        ASSERT_EQ(m_probes.size(), 3u) << c.pick;  // upper candidates first, then lower
        EXPECT_EQ(m_probes[0], std::make_pair(c.upperProbe, false)) << c.pick;
        EXPECT_EQ(m_probes[2], std::make_pair(c.lowerProbe, true)) << c.pick;
        m_engine.UndoToLevel(2);
    }
}

// A pick that forms no pair is not reported. On the way back the undo takes off 30 and then 60,
// each with a pair, which adds two reports; removing 10 changes no pair and adds none.
TEST_F(MplxEngineTest, EveryChangeOfThePairsIsReported) {
    Mark({10, 30}, {60});
    Pick(10, 'U');
    EXPECT_EQ(m_changes, 0);
    Pick(60, 'L');
    Pick(30, 'U');
    EXPECT_EQ(m_changes, 2);
    m_engine.UndoToLevel(2);
    EXPECT_EQ(m_changes, 4);
}

TEST_F(MplxEngineTest, TheSavedPartRoundTrips) {
    Mark({10, 30, 50}, {60, 70});
    Pick(10, 'U', {{'L', 70}});
    Pick(30, 'U');
    Pick(60, 'L');
    m_engine.UndoToLevel(4);  // a removed pick leaves its slot behind
    Pick(50, 'U');
    const std::vector<BYTE> bytes = Stored();
    // One byte for each of the 96 start positions, followed by a part of fixed size.
    EXPECT_EQ(bytes.size(), std::size_t(kLetters - kLength + 1 + CMplxEngine::kStoredPartSize));

    Reader reader;
    CMplxEngine& loaded = reader.engine;
    // Preparation must come before reading, because the range set there decides how many level
    // bytes are expected.
    loaded.Prepare(WholeSequence());
    reader.Read(bytes);
    EXPECT_EQ(loaded.CurrentLevel(), 4);
    for (LONG p = 0; p <= kLetters - kLength; ++p)
        for (char s : {'U', 'L'})
            EXPECT_EQ(loaded.LevelAt(p, s), m_engine.LevelAt(p, s)) << s << p;
    // Goes through all twelve entries and not only the three in use, so an unused entry that came
    // back filled would show.
    for (int k = 1; k <= 12; ++k)
        EXPECT_EQ(loaded.Pick(k), m_engine.Pick(k)) << k;
    CMemFile again;
    CArchive out(&again, CArchive::store);
    loaded.Write(out);
    out.Close();
    // Writing the loaded engine must give the same bytes, including what a removed pick left in
    // its slot.
    EXPECT_EQ(again.Data(), bytes);
}

struct Corruption {
    const char* what;
    std::size_t offset;  // from the end of the levels
    // Written over the good bytes starting at the offset; the size stays the same, so a refusal
    // comes from the content.
    std::vector<BYTE> bytes;
};

// Two picks give a good part at level 3 with one pick on each strand, and each case breaks one
// rule that ties the levels, entries, lists and counts together.
TEST_F(MplxEngineTest, ABadStoredPartIsRefusedAndChangesNothing) {
    Mark({10, 30}, {60});
    Pick(10, 'U');
    Pick(60, 'L');
    const std::vector<BYTE> good = Stored();
    const std::size_t n = std::size_t(kLetters - kLength + 1);
    // After the 96 level bytes come 96 bytes of pick entries and 96 of pick lists, so the current
    // level stands at byte 288, with the counts behind it.
    const std::size_t current = n + 96 + 96;
    const std::vector<Corruption> cases = {
        {"a level beyond the current one", 30, {0x05}},
        {"a level of 14", 30, {0x0E}},
        {"a second picked position", 30, {0x0F}},
        {"a pick on no strand", n + 0, {'X'}},
        {"a pick outside its range", n + 4, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"a pick on a position not marked picked", n + 4, {30, 0, 0, 0}},
        {"an entry beyond the current level", n + 16, {'U'}},
        {"an upper list that disagrees with the entries", n + 96, {11}},
        {"a current level past thirteen", current, {14, 0, 0, 0}},
        {"a negative current level", current, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"counts that do not add up", current + 4, {2, 0}},
        {"a negative count", current + 6, {0xFF, 0xFF}},
    };
    for (const Corruption& c : cases) {
        std::vector<BYTE> bytes = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
        // A new reader for each case, so that a state changed by one bad part cannot affect the
        // next.
        Reader reader;
        CMplxEngine& loaded = reader.engine;
        loaded.Prepare(WholeSequence());
        EXPECT_THROW(reader.Read(bytes), CArchiveException) << c.what;
        // Level 1 is what Prepare() left. If any of the stored state had been taken over before
        // the refusal, the level would be 3 or position 10 would be marked as picked.
        EXPECT_EQ(loaded.CurrentLevel(), 1) << c.what;
        EXPECT_EQ(loaded.LevelAt(10, 'U'), 1) << c.what;
    }
    // Stored under a narrower range than the one in force now: too short for it.
    Reader reader;
    reader.engine.Prepare(WholeSequence());
    // Dropping the first byte leaves 95 level bytes where the prepared range needs 96, so the data
    // runs out by one byte.
    EXPECT_THROW(reader.Read(std::vector<BYTE>(good.begin() + 1, good.end())), CArchiveException);
    EXPECT_EQ(reader.engine.CurrentLevel(), 1);
}

}  // namespace
