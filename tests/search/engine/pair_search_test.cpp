/*
 * Drives the pairing of upper and lower primer candidates in CSearchExpert, from the search over
 * the candidate tables down to the length matching and listing of one pair. PairRun sets up an
 * engine with permissive limits; a test tightens the limit it is about, fills the tables through
 * Candidates, runs a search and reads the pairs back with Found. Other tests call the evaluation
 * methods directly and look at m_pairs. The largest test compares the search with a plain walk
 * over every combination.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/records/search_records.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"
#include "tests/search/engine/engine_support.h"
#include "tests/search/engine/recording_status_sink.h"

namespace {

using Pairs = std::vector<std::pair<LONG, LONG>>;

// Pairs of 20-mers over the motif letters with the dimer tests out of the way.
class PairRun : public engine_test::LettersFixture {
public:
    // The limits let nearly everything through, so a test sees the effect of the one setting it
    // changes. The last start is the sequence length less 20, because a 20-mer must end inside the
    // letters: 580 for 600 letters.
    explicit PairRun(const std::string& letters = engine_test::Letters(600)) : LettersFixture(letters, 20) {
        CSearchExpert& e = Engine();
        e.m_maxOK = 20;
        e.m_dimLim = -100.0f;
        e.m_from5 = 0;
        e.m_productMin = 1;
        e.m_productMax = e.m_sequenceLength;
        e.m_adjustLenTm = e.m_adjustLenPE = e.m_inverse = 0;
        e.m_maxPair = 3000;
        e.m_upperStart = e.m_lowerStart = 0;
        e.m_upperEnd = e.m_lowerEnd = e.m_sequenceLength - 20;
        e.SetCurrentTableIndex(0);
    }
    // Both tables are emptied first, so a second call in one test replaces the candidates instead
    // of adding to them. The counters are reset once the tables hold their new positions.
    void Candidates(const std::vector<LONG>& upper, const std::vector<LONG>& lower) {
        CSearchExpert& e = Engine();
        e.GetTable(0).RemoveAll();
        e.GetTable(1).RemoveAll();
        for (LONG i : upper)
            e.GetTable(0).Add(i);
        for (LONG j : lower)
            e.GetTable(1).Add(j);
        e.ResetCounters(false);
    }
    // Pairs come back in list order, so a comparison with Found also checks the order in which
    // they were listed.
    Pairs Found() const {
        Pairs pairs;
        const CPrimerPairArray& list = const_cast<PairRun*>(this)->Engine().m_pairs;
        for (LONG k = 0; k < list.GetSize(); ++k)
            pairs.emplace_back(list[k].m_upperPosition, list[k].m_lowerPosition);
        return pairs;
    }
    // Works out the melting temperature independently of the engine's pair methods, from the
    // pool's current salt and primer concentrations. The lower primer is read from the same strand
    // as the upper, since a duplex has the same nearest-neighbour stacks from either side; only
    // the concentration differs.
    float Tm(LONG position, WORD length, bool upper) {
        CParameters& s = *Pool().GetParameters();
        const float salt = SaltCorrection(EffectiveMonovalentSalt(s.m_pMnvConc, s.m_pMgConc));
        return NNMeltingTemp(Pool().GetSequence(), static_cast<int>(position), length,
                             RLnConcentration(4.0f * (upper ? s.m_upConc : s.m_lpConc)), salt, FALSE);
    }
};

TEST(PairSearch, ALowerPrimerBeforeTheUpperPairsOnlyForInversePcr) {
    PairRun run;
    CSearchExpert& e = run.Engine();
    run.Candidates({200}, {40, 400});
    e.SearchCompatiblePairs();
    EXPECT_EQ(run.Found(), (Pairs{{200, 400}}));
    EXPECT_EQ(e.m_pairMode, 'B');
    EXPECT_EQ(e.m_statistics.m_pairsAccepted, 1u);
    e.m_inverse = 1;
    // The tables are unchanged, yet only the new pair is expected, so a search has to start from
    // an empty list.
    e.SearchCompatiblePairs();
    EXPECT_EQ(run.Found(), (Pairs{{200, 40}}));
}

TEST(PairSearch, TheProductLengthLimitsThePairs) {
    PairRun run;
    CSearchExpert& e = run.Engine();
    run.Candidates({100}, {200, 300, 500});
    // Products of 120, 220 and 420 letters.
    e.m_productMin = 121;
    // Both limits are inclusive: the minimum of 121 drops the product of 120 by one letter, while
    // the product of exactly 420 stays.
    e.m_productMax = 420;
    e.SearchCompatiblePairs();
    EXPECT_EQ(run.Found(), (Pairs{{100, 300}, {100, 500}}));
}

TEST(PairSearch, AKnownDimerKeepsThePairOut) {
    // The lower site is the reverse complement of the upper primer's 3' half.
    std::string letters = engine_test::Letters(400);
    const std::string upper = letters.substr(100, 20);
    std::string site;
    for (auto it = upper.rbegin(); it != upper.rend(); ++it)
        site += *it == 'A' ? 'T' : *it == 'T' ? 'A' : *it == 'G' ? 'C' : 'G';
    letters.replace(300, 20, site);
    PairRun run(letters);
    CSearchExpert& e = run.Engine();
    // The constructor's limit of 20 would let the dimer pass. The test is asked directly first,
    // then through the search, which must apply it.
    e.m_maxOK = 4;
    EXPECT_FALSE(e.PairIsDimerFree(100, 300));
    run.Candidates({100}, {300});
    e.SearchCompatiblePairs();
    EXPECT_TRUE(run.Found().empty());
}

// Only the lower primers a product's length away from an upper one are tested, yet the
// search pairs and reports as when it tested every combination in turn: the pairs, and
// the pairs accepted at each report, against that walk.
TEST(PairSearch, OnlyTheLowerPrimersInTheProductsSpanAreTestedAndEveryCombinationCounts) {
    struct Case {
        BYTE inverse;
        LONG productMin, productMax;
    };
    // The odd ranges are deliberate edges: minimums of zero and below, a minimum above the
    // maximum, and a maximum longer than the sequence.
    const Case cases[] = {
        {0, 150, 400}, {0, 1, 60},    {0, 0, 300}, {0, -10, 100}, {0, 300, 100},
        {0, 1, 99999}, {1, 150, 580}, {1, 1, 300}, {1, 0, 700},   {1, 590, 640},
    };
    const std::string letters = engine_test::RandomDna(620, 21);
    std::mt19937 random(4);
    std::vector<LONG> uppers;
    std::vector<LONG> lowers;
    // 600 is the last start of a 20-mer in 620 letters. Both lists are built in rising order,
    // which is the order of the walk below.
    for (LONG i = 0; i <= 600; ++i) {
        if (random() % 12 == 0)
            uppers.push_back(i);
        if (random() % 12 == 0)
            lowers.push_back(i);
    }
    int pairsSeen = 0;
    for (const Case& c : cases) {
        const std::string what =
            std::to_string(c.inverse) + " " + std::to_string(c.productMin) + " " + std::to_string(c.productMax);
        const auto conditions = [&](CSearchExpert& engine) {
            engine.m_maxOK = 3;
            engine.m_inverse = c.inverse;
            engine.m_productMin = c.productMin;
            engine.m_productMax = c.productMax;
        };
        PairRun run(letters);
        CSearchExpert& e = run.Engine();
        conditions(e);
        run.Candidates(uppers, lowers);
        engine_test::RecordingStatusSink sink;
        std::vector<DWORD> acceptedAtPumps;
        // Each pump notes how many pairs were accepted so far, which shows when the search reports
        // and not just what it finds.
        sink.m_onPump = [&](bool) { acceptedAtPumps.push_back(e.m_statistics.m_pairsAccepted); };
        e.m_statusDialog = &sink;
        e.SearchCompatiblePairs();
        // The sink is destroyed before the engine at the end of this pass, so the engine must not
        // keep the pointer.
        e.m_statusDialog = nullptr;
        const LONG every = e.m_reportEvery;
        // With more combinations than one report interval, at least one report falls in the middle
        // of the walk.
        ASSERT_LT(every, static_cast<LONG>(uppers.size() * lowers.size())) << what;

        // Every combination in turn, on an engine of its own.
        PairRun walk(letters);
        CSearchExpert& w = walk.Engine();
        conditions(w);
        // The first report comes before any combination is examined, hence the leading zero.
        std::vector<DWORD> expected = {0};
        DWORD accepted = 0;
        LONG examined = 0;
        for (LONG i : uppers) {
            for (LONG j : lowers) {
                const bool ordered = c.inverse ? i >= j : j >= i;
                // A combination in the wrong order counts as a product of length 0. It is
                // therefore refused by a minimum of 1 or more, but passes when the minimum is 0 or
                // -10 and the maximum allows it.
                const LONG product = ordered ? ProductLength(w.m_sequenceLength, i, 20, j, 20) : 0;
                if (product >= c.productMin && product <= c.productMax && w.PairIsDimerFree(i, j))
                    accepted += static_cast<DWORD>(w.EvaluatePair(i, j));
                // Refused combinations count towards the interval as well. The search that skips
                // them must still report at the same points, with the same number accepted.
                if (++examined >= every) {
                    expected.push_back(accepted);
                    examined = 0;
                }
            }
        }
        // Two more reports follow the last combination, both with the final count.
        expected.push_back(accepted);
        expected.push_back(accepted);
        EXPECT_EQ(acceptedAtPumps, expected) << what;
        EXPECT_EQ(run.Found().size(), static_cast<std::size_t>(w.m_pairs.GetSize())) << what;
        // A difference in size does not stop the test, so the shorter list bounds the comparison.
        for (LONG k = 0; k < std::min(e.m_pairs.GetSize(), w.m_pairs.GetSize()); ++k) {
            EXPECT_EQ(e.m_pairs[k].m_upperPosition, w.m_pairs[k].m_upperPosition) << what;
            EXPECT_EQ(e.m_pairs[k].m_lowerPosition, w.m_pairs[k].m_lowerPosition) << what;
        }
        // Summed over the cases, because some ranges can give no pairs; the check after the loop
        // makes sure that the comparison was not between empty lists.
        pairsSeen += e.m_pairs.GetSize();
    }
    EXPECT_GT(pairsSeen, 100);
}

TEST(PairSearch, EqualTmKeepsBothPrimersWhole) {
    PairRun run;
    CSearchExpert& e = run.Engine();
    CParameters& s = *run.Pool().GetParameters();
    // Tm depends on the primer concentration, so equal letters give equal temperatures only when
    // both concentrations agree.
    s.m_lpConc = s.m_upConc;
    e.m_adjustLenTm = 1;
    // The motif repeats every 49 letters: the same 20 letters, the same Tm.
    ASSERT_FLOAT_EQ(run.Tm(100, 20, true), run.Tm(100 + 4 * 49, 20, false));
    EXPECT_EQ(e.EvaluatePairMatchTm(100, 100 + 4 * 49), 1);
    ASSERT_EQ(e.m_pairs.GetSize(), 1);
    EXPECT_EQ(e.m_pairs[0].m_upperLength, 20);
    EXPECT_EQ(e.m_pairs[0].m_lowerLength, 20);
}

TEST(PairSearch, AnUpperPrimerFarHotterThanTheLowerMakesNoPair) {
    std::string letters = engine_test::Letters(400);
    letters.replace(100, 20, "GCGGCCGCGGCGCCGGCGCC");
    letters.replace(300, 20, "ATATTAAATTATATTAAATA");
    PairRun run(letters);
    CSearchExpert& e = run.Engine();
    e.m_adjustLenTm = 1;
    // Shortening keeps the upper primer's 3' end, so at 15 letters it starts at 105. Even there it
    // is hotter than the whole lower primer, and no allowed length can match them.
    ASSERT_GT(run.Tm(105, 15, true), run.Tm(300, 20, false));
    EXPECT_EQ(e.EvaluatePairMatchTm(100, 300), 0);
    e.m_adjustLenTm = 0;
    EXPECT_EQ(e.EvaluatePair(100, 300), 1);
}

TEST(PairSearch, TmMatchingEndsAtTheLengthClosestToThePartner) {
    PairRun run;
    CSearchExpert& e = run.Engine();
    e.m_adjustLenTm = 1;
    int shortened = 0;
    for (LONG i = 0; i < 200; i += 7) {
        for (LONG j = 300; j < 500; j += 11) {
            // Emptied for each combination so that entry 0 is the pair just evaluated, not one
            // from an earlier pass.
            e.m_pairs.RemoveAll();
            if (!e.EvaluatePairMatchTm(i, j))
                continue;
            const PrimerPairRecord& pair = e.m_pairs[0];
            const bool upperShort = pair.m_upperLength < 20;
            const bool lowerShort = pair.m_lowerLength < 20;
            // Only the hotter primer is shortened, so at least one of the two keeps its 20
            // letters.
            ASSERT_FALSE(upperShort && lowerShort);
            if (!upperShort && !lowerShort)
                continue;
            ++shortened;
            // The upper primer keeps its 3' end, the lower one its position.
            EXPECT_EQ(pair.m_upperPosition + pair.m_upperLength, i + 20);
            EXPECT_EQ(pair.m_lowerPosition, j);
            const WORD n = upperShort ? pair.m_upperLength : pair.m_lowerLength;
            EXPECT_GE(n, 15);
            // Gives the shortened primer's temperature at any length k. The upper one loses
            // letters at its 5' end, so k = 18 starts at i + 2; the lower one always starts at j.
            auto hot = [&](WORD k) { return upperShort ? run.Tm(i + 20 - k, k, true) : run.Tm(j, k, false); };
            const float other = upperShort ? run.Tm(j, 20, false) : run.Tm(i, 20, true);
            // One letter longer was hotter than the partner; no other length is closer.
            EXPECT_GT(hot(n + 1), other);
            EXPECT_LE(std::fabs(hot(n) - other), std::fabs(hot(n + 1) - other) + 1e-4f);
            // If the chosen length is still hotter than the partner, one letter less must not have
            // come closer, or the shortening stopped too early.
            if (hot(n) > other) {
                EXPECT_LE(std::fabs(hot(n) - other), std::fabs(hot(n - 1) - other));
            }
        }
    }
    // Pairs left whole skip the checks above, so without this the test could pass having compared
    // nothing.
    EXPECT_GT(shortened, 0);
}

TEST(PairSearch, PeMatchingShortensOnlyTheMoreEfficientPrimer) {
    PairRun run;
    CSearchExpert& e = run.Engine();
    e.m_adjustLenPE = 1;
    int found = 0;
    for (LONG i = 0; i < 200; i += 13) {
        e.m_pairs.RemoveAll();
        if (!e.EvaluatePairMatchPE(i, 400))
            continue;
        ++found;
        const PrimerPairRecord& pair = e.m_pairs[0];
        // Matching by efficiency may shorten one primer, never both, and 15 letters is the lower
        // bound.
        EXPECT_TRUE(pair.m_upperLength == 20 || pair.m_lowerLength == 20);
        EXPECT_GE(std::min(pair.m_upperLength, pair.m_lowerLength), 15);
    }
    EXPECT_GT(found, 0);
}

TEST(PairSearch, APairIsNeverListedTwiceWhicheverTheMatching) {
    for (const BYTE tm : {BYTE{0}, BYTE{1}}) {
        PairRun run;
        CSearchExpert& e = run.Engine();
        e.m_adjustLenTm = tm;
        // Exactly one kind of matching is on in each pass.
        e.m_adjustLenPE = tm ? 0 : 1;
        EXPECT_EQ(e.AddPrimerPair(30, 300, 55.0f, 50.0f, 18, 20), 1);
        EXPECT_EQ(e.AddPrimerPair(10, 300, 55.0f, 50.0f, 20, 20), 1);
        // The same positions and lengths again give 0 and leave the list as it was, although
        // another pair was added in between.
        EXPECT_EQ(e.AddPrimerPair(30, 300, 55.0f, 50.0f, 18, 20), 0) << int(tm);
        EXPECT_EQ(e.m_pairs.GetSize(), 2) << int(tm);
        // With Tm matching the list is sorted by the upper position.
        EXPECT_EQ(e.m_pairs[0].m_upperPosition, tm ? 10 : 30);
        // A list put together in another way, as long as the old one, is compared too.
        e.m_pairs.RemoveAll();
        for (LONG upper : {40, 50}) {
            PrimerPairRecord pair;
            pair.m_upperPosition = upper;
            pair.m_lowerPosition = 400;
            pair.m_upperLength = pair.m_lowerLength = 20;
            e.m_pairs.Add(pair);
        }
        EXPECT_EQ(e.AddPrimerPair(40, 400, 55.0f, 50.0f, 20, 20), 0) << int(tm);
        // This pair was listed before the list was emptied. It must be accepted now, so nothing
        // remembered from the old list of equal size may count.
        EXPECT_EQ(e.AddPrimerPair(30, 300, 55.0f, 50.0f, 18, 20), 1) << int(tm);
        EXPECT_EQ(e.m_pairs.GetSize(), 3) << int(tm);
    }
}

TEST(PairSearch, TheAnnealingTemperatureIsKeptInRoundedTenths) {
    PairRun run;
    CSearchExpert& e = run.Engine();
    // 55.04 becomes 550.4 tenths and is kept as 550, while 55.06 becomes 550.6 and is kept as 551.
    // Cutting off instead of rounding would give 550 for both.
    e.AddPrimerPair(10, 300, 55.04f, 40.0f, 20, 20);
    e.AddPrimerPair(11, 300, 55.06f, 40.06f, 20, 20);
    EXPECT_EQ(e.m_pairs[0].m_annealingTemp, 550);
    EXPECT_EQ(e.m_pairs[1].m_annealingTemp, 551);
    EXPECT_EQ(e.m_pairs[1].m_productGC, 401);
    // The first pair of an empty list took the settings it was worked out under.
    EXPECT_EQ(e.m_pairSnapshot.m_upConc, run.Pool().GetParameters()->m_upConc);
}

TEST(PairSearch, TheSecondPairAtALimitOfOneRaisesCode37) {
    PairRun run;
    CSearchExpert& e = run.Engine();
    e.m_maxPair = 1;
    run.Candidates({100}, {300, 400});
    // The error code outlives a call, so it is cleared first; otherwise an earlier code could be
    // taken for this search's.
    ClearErrorCode();
    EXPECT_THROW(e.SearchCompatiblePairs(), CUserException);
    EXPECT_EQ(GetErrorCode(), kPairLimitReached);
    ClearErrorCode();
    // The pair over the limit is neither listed nor counted, and the one found before it survives
    // the exception.
    EXPECT_EQ(e.m_pairs.GetSize(), 1);
    EXPECT_EQ(e.m_statistics.m_pairsAccepted, 1u);
}

TEST(PairSearch, TheFixedUpperPrimerPairsWithTheLowerCandidates) {
    PairRun run;
    CSearchExpert& e = run.Engine();
    run.Pool().GetUpper()->SetFromSequence(150, 20, FALSE);
    // The lower candidate at 100 lies before the fixed upper primer at 150 and drops out.
    run.Candidates({}, {100, 300, 450});
    e.SearchPairsWithPrimer('U');
    EXPECT_EQ(e.m_pairMode, 'U');
    EXPECT_EQ(run.Found(), (Pairs{{150, 300}, {150, 450}}));
    // The fixed Lower Primer with the upper candidates.
    run.Pool().GetLower()->SetFromSequence(350, 20, TRUE);
    run.Candidates({100, 300, 400}, {});
    e.SearchPairsWithPrimer('L');
    EXPECT_EQ(run.Found(), (Pairs{{100, 350}, {300, 350}}));
    // Without a fixed primer there is nothing to pair with.
    run.Pool().ClearPrimers();
    // The list still holds two pairs from the search before, so an empty result shows that it is
    // cleared even when there is no primer to pair.
    e.SearchPairsWithPrimer('L');
    EXPECT_TRUE(run.Found().empty());
}

TEST(PairSearch, NoPairRelaxesThePairConditionsThenGivesCode36) {
    PairRun run;
    CSearchExpert& e = run.Engine();
    run.Candidates({100}, {300});
    // The only combination makes a product of 300 + 20 - 100 = 220 letters, well over 50, so no
    // pair can be found.
    e.m_productMax = 50;
    e.m_autoAdjust = 0;
    e.m_searchType = 0;
    e.StoreConditions(e.m_pairConditions);
    ClearErrorCode();
    EXPECT_THROW(e.SearchPairs(), CUserException);
    EXPECT_EQ(GetErrorCode(), kNoPairFound);
    ClearErrorCode();
}

}  // namespace
