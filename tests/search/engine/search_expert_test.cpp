/*
 * Checks the state a CSearchExpert keeps between searches: what it takes from the settings, how it
 * follows the tarnu length and the sequence, how it resets and refills its tables, and how it is
 * saved and loaded. The first tests drive an engine directly over a pool, where a change in the
 * pool reaches the engine through SyncWithPool or OnSequenceEdited. The document tests go through
 * CSequenceDoc instead, which passes changes on to its engine itself. The last test writes a
 * damaged saved part and checks that loading refuses it.
 */
#include "search/engine/search_expert.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "app/shell/notify_codes.h"
#include "chemistry/sequence/score_table.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/app/documents/sequence_doc_support.h"
#include "tests/search/engine/engine_doc_support.h"
#include "tests/search/engine/engine_support.h"

namespace {

using engine_test::EngineFixture;

// The settings and the engine index their levels by separate constants, LEVEL_ and EL_, so each
// value must land under its namesake; the four values differ from each other so that a mix-up
// shows.
TEST(SearchExpertState, StartsFromTheSettingsWithLevelsCopiedByName) {
    EngineFixture f(1000);
    f.Settings().m_levels[LEVEL_HOMOLOGY] = 4;
    f.Settings().m_levels[LEVEL_CONSENSUS_EFF] = 2;
    f.Settings().m_levels[LEVEL_MAX_OK] = 3;
    f.Settings().m_levels[LEVEL_VAL_U_THR] = 5;
    f.Settings().m_fpEff = 190;
    CSearchExpert& e = f.MakeEngine();
    EXPECT_EQ(e.m_levels[EL_HOMOLOGY], 4);
    EXPECT_EQ(e.m_levels[EL_CONSENSUS_EFF], 2);
    EXPECT_EQ(e.m_levels[EL_MAX_OK], 3);
    EXPECT_EQ(e.m_levels[EL_VAL_U_THR], 5);
    EXPECT_EQ(e.m_levels[EL_FP_EFF], 1);
    EXPECT_EQ(e.m_fpEff, 190);
    EXPECT_EQ(e.GetCurrentTableIndex(), 2);
    EXPECT_EQ(e.m_palindromeMin, 7);
    EXPECT_EQ(e.m_tarnuLength, 21);
    // Position 979 is the last start at which 21 letters still fit, since 979 + 21 = 1000.
    EXPECT_EQ(e.m_upperEnd, 1000 - 21);
    EXPECT_EQ(e.m_lowerEnd, 1000 - 21);
    EXPECT_EQ(e.m_productMin, 150);
    EXPECT_EQ(e.m_productMax, 1000);
    EXPECT_EQ(e.m_pairMode, 'B');
    EXPECT_EQ(e.GetSearchState(), SEARCH_RUNNING);
    EXPECT_EQ(e.GetTable(0).GetSize(), 1000);
    EXPECT_EQ(e.GetSavedTable(1).GetSize(), 1000);
    // The main table's relative thresholds come from the settings, the pentamer's
    // absolute ones.
    EXPECT_FLOAT_EQ(e.m_mainThresholds[THR_RELATIVE_LOWER], 0.25f);
    EXPECT_FLOAT_EQ(e.m_mainThresholds[THR_RELATIVE_UPPER], 0.2f);
    EXPECT_FLOAT_EQ(e.m_stabThresholds[THR_LOWER], -5.5f);
    EXPECT_FLOAT_EQ(e.m_stabThresholds[THR_UPPER], -9.8f);
}

TEST(SearchExpertState, ASequenceBelow400LettersAlwaysGetsTwiceTheTarnuAsProductMinimum) {
    EngineFixture f(399);
    CSearchExpert& e = f.MakeEngine();
    // Twice the tarnu length, 2 * 21.
    EXPECT_EQ(e.m_productMin, 42);
    e.m_productMin = 200;
    // Below 400 letters the sync overwrites even a value set by hand; at exactly 400 letters the
    // 200 survives.
    e.SyncWithPool();
    EXPECT_EQ(e.m_productMin, 42);
    EngineFixture g(400);
    CSearchExpert& long400 = g.MakeEngine();
    long400.m_productMin = 200;
    long400.SyncWithPool();
    EXPECT_EQ(long400.m_productMin, 200);
}

TEST(SearchExpertState, FollowsTheTarnuLength) {
    EngineFixture f(1000);
    CSearchExpert& e = f.MakeEngine();
    // Above the 979 that suits 21 letters, but within the 995 that suits the first case's 5, so
    // the first sync leaves it and the second pulls it down.
    e.m_upperEnd = 990;
    struct Case {
        std::int16_t length;
        std::int16_t palindromeMin;
        std::int16_t maxOK;
        WORD from5;
        LONG upperEnd;
    };
    // [MaxOK] 4 and the From5 level 1 of the defaults.
    const Case cases[] = {{5, 4, 4, 0, 990}, {21, 7, 4, 9, 979}, {3, 2, 3, 0, 979}, {8, 7, 4, 0, 979}};
    // The cases share one engine and depend on their order: once the end has come down to 979, the
    // lengths 3 and 8 leave it there, though later starts would fit. The palindrome minimum is the
    // length less one, at most 7: 5 gives 4 and 21 gives 7. MaxOK cannot exceed the length, so 3
    // letters cut it from 4 to 3.
    for (const Case& c : cases) {
        f.Pool().SetTarnuLength(c.length);
        e.SyncWithPool();
        EXPECT_EQ(e.m_tarnuLength, c.length);
        EXPECT_EQ(e.m_palindromeMin, c.palindromeMin) << c.length;
        EXPECT_EQ(e.m_maxOK, c.maxOK) << c.length;
        EXPECT_EQ(e.m_from5, c.from5) << c.length;
        EXPECT_EQ(e.m_upperEnd, c.upperEnd) << c.length;
    }
}

TEST(SearchExpertState, ResetDataOnAShortSequence) {
    EngineFixture f(300);
    CSearchExpert& e = f.MakeEngine();
    e.GetTable(0).Add(3);
    e.GetTable(2).Add(30);
    e.m_pairs.Add({1, 200, 21, 21, 550, 500});
    // The reset clears 0x08 and 0x40 from the search list but keeps 0x10, so all three are
    // switched on first, besides the bits of 0x07A7.
    e.m_searchList = 0x07A7 | 0x08 | 0x40 | 0x10;
    e.m_mark = 0;
    e.m_upperStart = 12;
    e.m_lowerEnd = 100;
    e.ResetData();
    EXPECT_EQ(e.m_productMin, 42);
    // The product maximum becomes the sequence length, and the lower end 300 - 21 = 279.
    EXPECT_EQ(e.m_productMax, 300);
    EXPECT_EQ(e.m_searchList, 0x07A7 | 0x10);
    EXPECT_EQ(e.m_mark, 1);
    EXPECT_EQ(e.m_upperStart, 0);
    EXPECT_EQ(e.m_lowerEnd, 279);
    EXPECT_EQ(e.CountMarked(), 0);
    EXPECT_EQ(e.GetPairCount(), 0u);
    // A long sequence keeps 150, unless twice the tarnu is more.
    EngineFixture g(1000);
    CSearchExpert& l = g.MakeEngine();
    l.ResetData();
    EXPECT_EQ(l.m_productMin, 150);
    g.Pool().SetTarnuLength(80);
    // The reset works from the engine's own tarnu length, so the pool's 80 must be synced first;
    // then 2 * 80 = 160 exceeds 150.
    l.SyncWithPool();
    l.ResetData();
    EXPECT_EQ(l.m_productMin, 160);
}

TEST(SearchExpertState, RefillsOnlyTheSearchedStrandsTable) {
    EngineFixture f(200);
    CSearchExpert& e = f.MakeEngine();
    e.m_searchUpper = 1;
    e.m_searchLower = 0;
    e.GetTable(1).Add(7);
    // Both ends of the range belong to it: 10 to 19 are ten positions.
    e.RefillTable(&e.GetTable(0), 10, 19, true);
    e.RefillTable(&e.GetTable(1), 10, 19, true);
    EXPECT_EQ(e.GetTable(0).GetCount(), 10);
    EXPECT_TRUE(e.GetTable(0).Test(19));
    EXPECT_EQ(e.GetTable(1).GetCount(), 1) << "the - strand is not searched";
    e.RefillTable(&e.GetTable(0), 0, 5, false);
    EXPECT_EQ(e.GetTable(0).GetCount(), 10) << "without mark the table stays";
    // A range past the sequence stops at its end.
    e.RefillTable(&e.GetTable(0), 190, 400, true);
    // The refill replaces the old members: 190 to 199 are ten positions again, where adding them
    // to the earlier ten would give 20.
    EXPECT_EQ(e.GetTable(0).GetCount(), 10);
    e.m_currentStart = 5;
    e.m_currentEnd = 8;
    e.FillCurrentRange(&e.GetTable(2));
    EXPECT_EQ(e.GetTable(2).GetCount(), 4);
}

TEST(SearchExpertState, AnEditedSequenceClampsTheRangesAndEmptiesThePairs) {
    EngineFixture f(1000);
    CSearchExpert& e = f.MakeEngine();
    e.m_upperStart = 500;
    e.m_upperEnd = 900;
    e.m_lowerStart = 100;
    e.m_lowerEnd = 300;
    e.m_pairs.Add({1, 200, 21, 21, 550, 500});
    const std::string letters = engine_test::Letters(520);
    char* buffer = new char[letters.size() + 1];
    std::memcpy(buffer, letters.c_str(), letters.size() + 1);
    // The pool must have the new letters before the engine is told, because the engine takes the
    // new length from it. The copy includes the terminating zero, while the length passed, 520,
    // does not.
    f.Pool().ReplaceSequence(buffer, 520, 1);
    e.OnSequenceEdited();
    // The old end of 900 is cut to 520 - 21 = 499. The start of 500 now lies beyond it and falls
    // back to 0, not to the nearest valid place; the lower range still fits and stays.
    EXPECT_EQ(e.m_upperEnd, 499);
    EXPECT_EQ(e.m_upperStart, 0) << "a start past its end minus the tarnu";
    EXPECT_EQ(e.m_lowerStart, 100);
    EXPECT_EQ(e.m_lowerEnd, 300);
    EXPECT_EQ(e.m_currentStart, 0);
    EXPECT_EQ(e.m_currentEnd, 499);
    EXPECT_EQ(e.GetPairCount(), 0u);
    EXPECT_EQ(e.GetTable(0).GetSize(), 520);
}

// The document with the engine the search layer registers.
using EngineDocTest = engine_test::EngineDocFixture;

TEST_F(EngineDocTest, AChangedTarnuLengthRunsThroughTheEngine) {
    // Set before the document is made, so that its parameters start out with this level.
    m_global->m_levels[LEVEL_FROM5] = 2;
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(1000));
    auto* engine = dynamic_cast<CSearchExpert*>(doc->GetSearchExpert());
    ASSERT_NE(engine, nullptr);
    // Drops what was heard while the document was made, so that the NOTIFY_LIMITS found below
    // comes from the length changes.
    m_viewers.m_heard.clear();
    doc->SetTarnuLength(20, FALSE);
    EXPECT_EQ(doc->GetParameters()->m_from5, 13) << "L - 7 at level 2";
    EXPECT_EQ(engine->m_tarnuLength, 20);
    EXPECT_EQ(engine->m_from5, 13);
    EXPECT_EQ(engine->m_upperEnd, 1000 - 21) << "ends only clamp";
    doc->SetTarnuLength(3, FALSE);
    EXPECT_EQ(engine->m_maxOK, 3);
    EXPECT_EQ(engine->m_palindromeMin, 2);
    EXPECT_EQ(engine->m_upperEnd, 1000 - 21);
    const std::vector<UINT> codes = m_viewers.Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), NOTIFY_LIMITS), codes.end());
}

TEST_F(EngineDocTest, SavedWorkCarriesTheEnginesPart) {
    CSequenceDoc* doc = MakeDoc(RepeatedLetters(500));
    auto& engine = dynamic_cast<CSearchExpert&>(*doc->GetSearchExpert());
    // One change in each kind of saved data: a table member, a pair, a strand's conditions, a
    // range limit and a file statistic.
    engine.GetTable(1).Add(42);
    engine.m_pairs.Add({10, 300, 20, 22, 551, 470});
    engine.m_upperConditions.m_fpEff = 180;
    engine.m_lowerStart = 33;
    engine.m_otherFileStats.push_back(std::make_unique<CFileStat>("/seq/other.seq", FILESTAT_FALSE_PRIMING));
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc->SaveDocState(ar);
        // The archive is closed before the file's bytes are read back, so that buffered output has
        // reached them.
        ar.Close();
    }
    CNucleicAcidDoc restored;
    {
        CMemFile in(file.Data());
        CArchive ar(&in, CArchive::load);
        restored.LoadDocState(ar);
    }
    auto& loaded = dynamic_cast<CSearchExpert&>(*restored.GetSearchExpert());
    EXPECT_TRUE(loaded.GetTable(1).Test(42));
    ASSERT_EQ(loaded.GetPairCount(), 1u);
    EXPECT_EQ(loaded.m_pairs[0], (PrimerPairRecord{10, 300, 20, 22, 551, 470}));
    EXPECT_EQ(loaded.m_upperConditions.m_fpEff, 180);
    EXPECT_EQ(loaded.m_lowerStart, 33);
    ASSERT_EQ(loaded.m_otherFileStats.size(), 1u);
    EXPECT_EQ(loaded.m_otherFileStats[0]->m_histogramMinus.size(), 24u);
}

}  // namespace

namespace {

// Each list holds only the histograms of its own kinds, whole and well formed or not.
TEST(SearchExpertSavedPart, AFileStatisticOfTheOtherListsKindIsRefused) {
    EngineFixture f(100);
    for (const bool inOtherFiles : {true, false}) {
        CSearchExpert& e = f.MakeEngine();
        auto& list = inOtherFiles ? e.m_otherFileStats : e.m_consensusFileStats;
        // Puts a statistic into the list that does not take its kind. Storing lets it through; the
        // check is made on loading.
        list.push_back(
            std::make_unique<CFileStat>("x.seq", inOtherFiles ? FILESTAT_CONSENSUS : FILESTAT_FALSE_PRIMING));
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            e.Serialize(ar);
            ar.Close();
        }
        CSearchExpert target(nullptr, &f.Pool());
        CMemFile in(file.Data());
        CArchive ar(&in, CArchive::load);
        EXPECT_THROW(target.Serialize(ar), CArchiveException) << inOtherFiles;
        // The refused statistic must not stay behind in either list after the exception.
        EXPECT_TRUE(target.m_otherFileStats.empty());
        EXPECT_TRUE(target.m_consensusFileStats.empty());
    }
}

}  // namespace
