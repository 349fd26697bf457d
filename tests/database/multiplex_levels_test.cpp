// Multiplex levels: the self-test, picks, deselect and the cut after a seed's delete,
// on strands whose pairings are plain (A pairs with T only, C with G only).
#include <string>

#include <gtest/gtest.h>

#include "chemistry/strands/thermodynamics.h"
#include "database/database_report.h"
#include "database/multiplex_levels.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

namespace {

// Builds short lists of strands with known pairings and runs the level rules over them. Reset with
// a link tests each strand against itself and puts the good ones on level 1; a pick then makes a
// record a seed, adds a level and raises the records that do not pair with it. Later tests undo
// picks, level a late record and store the seeds. The checks read the levels kept in the records,
// the level count and the tags derived from both.
const std::string kA(20, 'A');
const std::string kC(20, 'C');
const std::string kG(20, 'G');
const std::string kT(20, 'T');
// Its 3' end GCGC pairs with itself.
const std::string kSelfDimer = std::string(16, 'A') + "GCGC";

// Holds the levels and the list they work on; a test adds its records first, then calls Reset
// before any pick.
class MultiplexLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_levels.m_settings.m_tarnuLength = 20;
        m_levels.m_settings.m_dimerWindow = 0;
        m_levels.m_settings.m_maxRun = 4;
        m_levels.m_settings.m_dimerThreshold = 35;
        // 310.15 K is 37 °C.
        m_levels.m_settings.m_kelvin = 310.15f;
    }
    int Add(LONG number, const std::string& sequence) {
        DBRecord r;
        r.m_number = number;
        r.m_sequence = CopyDBText(sequence.c_str());
        return m_list.Add(r);
    }
    // Returns a reference, so levels written by a pick stay in the list.
    DBRecord& At(int i) { return m_list.ElementAt(i); }
    void Pick(int i) { m_levels.TestAndLevelRecord(At(i), &m_list); }
    // Joins the tags in list order, each followed by a space, so expected strings end in one.
    std::string Tags() {
        std::string tags;
        for (int i = 0; i < m_list.GetSize(); ++i)
            tags += std::string(MultiplexTag(At(i), m_levels.GetLevelCount())) + " ";
        return tags;
    }

    CMultiplexLevels m_levels;
    CDBList m_list;
};

TEST_F(MultiplexLevelsTest, WithoutALinkEveryRecordIsUnknown) {
    Add(1, kA);
    // A stale level, to show that Reset clears it even without a link.
    At(0).m_multiplexLevel = 3;
    m_levels.Reset(&m_list, FALSE);
    EXPECT_EQ(At(0).m_multiplexLevel, 0);
    EXPECT_EQ(At(0).m_dimerStability, DB_VALUE_UNKNOWN);
    EXPECT_EQ(m_levels.GetLevelCount(), 0);
}

TEST_F(MultiplexLevelsTest, ASelfDimerFailsItsOwnTestAndTheFirstGoodRecordMakesLevelOne) {
    // GCGC is its own reverse complement, so two copies bind at their 3' ends with a stability
    // above 35; the record stays on level 0 and is tagged D.
    Add(1, kSelfDimer);
    Add(2, kA);
    m_levels.Reset(&m_list, TRUE);
    EXPECT_EQ(At(0).m_multiplexLevel, 0);
    EXPECT_GT(At(0).m_dimerStability, 35);
    EXPECT_EQ(At(1).m_multiplexLevel, 1);
    EXPECT_EQ(m_levels.GetLevelCount(), 1);
    EXPECT_EQ(Tags(), "D SC ");
}

TEST_F(MultiplexLevelsTest, AStabilityEqualToTheThresholdIsNoDimer) {
    const std::string c = m_levels.Complement(kSelfDimer);
    std::int16_t best = 0;
    m_levels.DimerStability(c, kSelfDimer, best);
    // The expected value covers the 4 letters from index 16, the GCGC after the sixteen A's.
    EXPECT_EQ(best, StretchFreeEnergy(kSelfDimer.c_str(), 16, 4, FALSE, 310.15f));
    m_levels.m_settings.m_dimerThreshold = best;
    EXPECT_FALSE(m_levels.DimerStability(c, kSelfDimer, best));
    // One below the measured stability is enough to make it a dimer, so the comparison is strictly
    // greater.
    m_levels.m_settings.m_dimerThreshold = best - 1;
    EXPECT_TRUE(m_levels.DimerStability(c, kSelfDimer, best));
}

TEST_F(MultiplexLevelsTest, PicksRaiseTheCompatibleRecordsAndDeselectTakesThemBack) {
    Add(1, kA);
    Add(2, kC);
    Add(3, kT);
    m_levels.Reset(&m_list, TRUE);
    EXPECT_EQ(Tags(), "SC SC SC ");
    m_list.SetSelection(0, 0);
    EXPECT_TRUE(m_levels.CanPick(&m_list, TRUE, 0));
    // A becomes the seed of level 2. C rises to 2 and can be picked next, while T stays on 1.
    Pick(0);
    EXPECT_EQ(m_levels.GetLevelCount(), 2);
    // C stays clear of A; T pairs with it all along.
    EXPECT_EQ(Tags(), "M C NC ");
    m_list.SetSelection(0, 0);
    EXPECT_FALSE(m_levels.CanPick(&m_list, TRUE, 0));  // a seed
    m_list.SetSelection(2, 2);
    EXPECT_FALSE(m_levels.CanPick(&m_list, TRUE, 2));  // below the level count
    m_list.SetSelection(1, 2);
    EXPECT_FALSE(m_levels.CanPick(&m_list, TRUE, 1));  // two highlighted
    m_levels.Deselect(&m_list);
    EXPECT_EQ(m_levels.GetLevelCount(), 1);
    EXPECT_EQ(Tags(), "SC SC SC ");
}

TEST_F(MultiplexLevelsTest, ALaterRecordClimbsUntilTheFirstSeedItFails) {
    Add(1, kA);
    Add(2, kC);
    m_levels.Reset(&m_list, TRUE);
    Pick(0);
    Pick(1);
    // Two picks give 2 + 1 = 3 levels, with A the seed of level 2 and C that of level 3.
    EXPECT_EQ(m_levels.GetLevelCount(), 3);
    // G is clear of A (level 2) but pairs with C.
    const int g = Add(3, kG);
    // Starts G from the bottom, so the level found comes from the climb alone.
    At(g).m_multiplexLevel = 0;
    m_levels.TestAndLevelRecord(At(g), &m_list);
    EXPECT_EQ(At(g).m_multiplexLevel, 2);
    EXPECT_EQ(Tags(), "M M NC ");
}

TEST_F(MultiplexLevelsTest, DeletingASeedCutsThePicksBackToTheLevelBelowIt) {
    Add(1, kA);
    Add(2, kC);
    Add(3, kT);
    m_levels.Reset(&m_list, TRUE);
    Pick(0);
    Pick(1);
    // The count drops from 3 to 1, so the pick of C goes along with that of A, and T is level with
    // them again.
    m_levels.RelevelAfterDelete(&m_list, 1);
    EXPECT_EQ(m_levels.GetLevelCount(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(At(i).m_multiplexLevel, 1) << i;
}

TEST_F(MultiplexLevelsTest, SavedLevelsReadBack) {
    Add(1, kA);
    Add(2, kC);
    m_levels.Reset(&m_list, TRUE);
    Pick(0);
    CMemFile file;
    {
        // The inner scope ends the archive before the file's bytes are read, so everything
        // buffered has been written.
        CArchive ar(&file, CArchive::store);
        m_levels.Serialize(ar);
    }
    CMultiplexLevels read;
    CMemFile reading(file.Data());
    CArchive ar(&reading, CArchive::load);
    read.Serialize(ar);
    ASSERT_EQ(read.GetLevelCount(), 2);
    // Seeds are numbered by the level they open; the first pick opens level 2.
    EXPECT_EQ(read.GetSeed(2).m_sequence, kA);
    EXPECT_EQ(read.GetSeed(2).m_head.m_number, 1);
}

}  // namespace
