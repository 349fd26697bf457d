#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/thermodynamics.h"

#include "chemistry/strands/strand_letters.h"
#include "tests/support/sample_letters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

const std::string kReference50 = "CGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCG";

std::string Repeat(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

std::string RandomBases(std::mt19937& random, std::size_t length) {
    static const char kBases[] = "ACGT";
    std::uniform_int_distribution<int> pick(0, 3);
    std::string text(length, 'A');
    for (char& c : text)
        c = kBases[pick(random)];
    return text;
}

std::string ReverseComplementOf(const std::string& text) {
    std::string out(text.size(), '\0');
    ReverseComplement(text.data(), out.data(), static_cast<LONG>(text.size()), FALSE);
    return out;
}

// A random template in which no 6-letter word of the primer occurs, so that only the
// places a test plants give candidates.
std::string TemplateWithoutWordsOf(const std::string& primer, std::size_t length, unsigned seed) {
    std::mt19937 random(seed);
    for (;;) {
        std::string text = RandomBases(random, length);
        bool clean = true;
        for (std::size_t i = 0; clean && i + 6 <= primer.size(); ++i)
            clean = text.find(primer.substr(i, 6)) == std::string::npos;
        if (clean)
            return text;
    }
}

std::string WithoutGaps(std::string text, const char* gaps) {
    std::erase_if(text, [&](char c) { return std::strchr(gaps, c) != nullptr; });
    return text;
}

std::vector<PrimingSiteRecord> UsedSites(const CPrimingSiteFinder& finder) {
    std::vector<PrimingSiteRecord> used;
    for (const PrimingSiteRecord& site : finder.Sites()) {
        if (site.m_efficiency > 0)
            used.push_back(site);
    }
    return used;
}

// Folds a site's texts, value and stretch into a running hash.
void MixSite(std::uint64_t& hash, const PrimingSiteRecord& site) {
    const std::string text = site.m_primerText + "/" + site.m_templateText + "/" + std::to_string(site.m_efficiency) +
                             "/" + std::to_string(site.m_firstNumber) + "/" + std::to_string(site.m_lastNumber);
    for (const unsigned char c : text)
        hash = (hash ^ c) * 1099511628211u;
}

// Every kept site of a finder, as one text.
std::string SitesText(const CPrimingSiteFinder& finder) {
    std::string all = std::to_string(finder.SiteCount()) + ":";
    for (const PrimingSiteRecord& site : finder.Sites())
        all += site.m_primerText + "/" + site.m_templateText + "/" + std::to_string(site.m_efficiency) + "/" +
               std::to_string(site.m_firstNumber) + "/" + std::to_string(site.m_lastNumber) + ";";
    return all;
}

const std::string kPrimer = "ACCGGCCCAGTTTCGCTAGC";

}  // namespace

TEST(PrimingEfficiency, ReferenceIsTheCgFiftyMer) {
    const CPrimingSiteFinder dna(nullptr, 0, FALSE);
    const CPrimingSiteFinder rna(nullptr, 0, TRUE);
    EXPECT_DOUBLE_EQ(dna.SelfMatchScore(kReference50.c_str(), 50, FALSE), 1270.5);
    EXPECT_DOUBLE_EQ(rna.SelfMatchScore(kReference50.c_str(), 50, FALSE), 1105.5);
    EXPECT_EQ(dna.GetReferenceScore(), 1270);
    EXPECT_EQ(rna.GetReferenceScore(), 1105);
}

TEST(PrimingEfficiency, OfPerfectPrimers) {
    struct Case {
        std::string primer;
        BOOL rna;
        WORD efficiency;
    };
    const Case cases[] = {
        {kReference50, FALSE, 1000},
        {kReference50, TRUE, 1000},
        {Repeat("CG", 10), FALSE, 707},
        {Repeat("GC", 10), FALSE, 702},
        {Repeat("ACGT", 5), FALSE, 359},
        {std::string(20, 'A'), FALSE, 368},
        // Longer than 50: rated on the 50 bases nearest the 3' end.
        {std::string(30, 'T') + kReference50, FALSE, 1000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PrimingEfficiencyOfPrimer(c.primer.c_str(), static_cast<WORD>(c.primer.size()), c.rna), c.efficiency)
            << c.primer << (c.rna ? " RNA" : " DNA");
    }
}

TEST(PrimingEfficiency, LongPrimerIsRatedNearTheWalkStart) {
    const CPrimingSiteFinder finder(nullptr, 0, FALSE);
    const std::string primer = kReference50 + std::string(30, 'A');
    // From the 5' end only the (CG)25 counts; from the 3' end the A tail weighs in.
    EXPECT_DOUBLE_EQ(finder.SelfMatchScore(primer.c_str(), 80, FALSE), 1270.5);
    EXPECT_LT(finder.SelfMatchScore(primer.c_str(), 80, TRUE), 1000.0);
}

TEST(PrimingEfficiency, ReverseComplementWalkedFromFivePrimeEndRatesAsThePrimer) {
    const CPrimingSiteFinder finder(nullptr, 0, FALSE);
    for (const std::string& primer : {kPrimer, Repeat("CG", 10), std::string("GATTACAGATTACAGGGCCC")}) {
        const std::string reversed = ReverseComplementOf(primer);
        const int n = static_cast<int>(primer.size());
        EXPECT_DOUBLE_EQ(finder.SelfMatchScore(reversed.c_str(), n, FALSE),
                         finder.SelfMatchScore(primer.c_str(), n, TRUE))
            << primer;
    }
}

// The site score rounds to the nearest unit against the exact reference 1270.5; the
// efficiency of a primer truncates against the integer 1270 after adding 0.5.
TEST(PrimingEfficiency, SiteScoreAndPrimerEfficiencyRoundDifferently) {
    const CPrimingSiteFinder finder(nullptr, 0, FALSE);
    EXPECT_EQ(finder.PrimingScore(kPrimer.c_str(), kPrimer.c_str(), TRUE), 523);
    EXPECT_EQ(PrimingEfficiencyOfPrimer(kPrimer.c_str(), 20, FALSE), 524);
    EXPECT_EQ(PrimingEfficiencyAtSite(kPrimer.c_str(), kPrimer.c_str(), 20, FALSE), 523);
    const std::string cg10 = Repeat("CG", 10);
    EXPECT_EQ(finder.PrimingScore(cg10.c_str(), cg10.c_str(), TRUE), 707);
}

TEST(PrimingScore, AlignedSites) {
    struct Case {
        const char* name;
        std::string primer;
        std::string templ;
        WORD score;
    };
    const std::string p = kPrimer;
    const Case cases[] = {
        {"3'-terminal mismatch", p, p.substr(0, 19) + "A", 262},
        {"mismatch four bases in", p, p.substr(0, 15) + "G" + p.substr(16), 300},
        {"mismatch two bases in", p, p.substr(0, 17) + "C" + p.substr(18), 350},
        {"template gap", "ACCGGCCCAG-TTTCGCTAGC", "ACCGGCCCAGGTTTCGCTAGC", 394},
        {"primer gap", p, "ACCGGCC-AGTTTCGCTAGC", 388},
        {"six-letter gap", p.substr(0, 10) + "AAAAAA" + p.substr(10), p.substr(0, 10) + "------" + p.substr(10), 353},
        {"5' part beyond the template", p, "*****" + p.substr(5), 370},
        {"no match", "AAAAAAAA", "CCCCCCCC", 0},
    };
    const CPrimingSiteFinder finder(nullptr, 0, FALSE);
    for (const Case& c : cases)
        EXPECT_EQ(finder.PrimingScore(c.primer.c_str(), c.templ.c_str(), TRUE), c.score) << c.name;
}

TEST(PrimingScore, MismatchWeightFallsOverTheFirstFourBases) {
    const CPrimingSiteFinder finder(nullptr, 0, FALSE);
    const float ref = 1270.5f;
    auto efficiency = [&](float raw) { return static_cast<WORD>(static_cast<int>(raw * 1000.0f / ref + 0.5f)); };
    const char* p = kPrimer.c_str();

    // C against A scores -4: at the 3'-terminal base the penalty is 1.2 x 4.
    const std::string terminal = kPrimer.substr(0, 19) + "A";
    const float penalty = 4.8f;
    const int count = static_cast<int>(10.0f / (penalty + 10.0f) * 19 + 0.5f);
    EXPECT_EQ(finder.PrimingScore(p, terminal.c_str(), TRUE),
              efficiency(finder.RunScore(p, 20, 1, 19, penalty, TRUE) + CPrimingSiteFinder::RunBonus(count, 1)));
    EXPECT_NE(finder.PrimingScore(p, terminal.c_str(), TRUE),
              efficiency(finder.RunScore(p, 20, 1, 19, 4.0f, TRUE) + CPrimingSiteFinder::RunBonus(count, 1)));

    // C against G scores -5; four bases in it weighs 1.0.
    const std::string inner = kPrimer.substr(0, 15) + "G" + kPrimer.substr(16);
    const float raw = finder.RunScore(p, 20, 0, 4, 0.0f, TRUE) + finder.RunScore(p, 20, 5, 15, 5.0f, TRUE) +
                      CPrimingSiteFinder::RunBonus(4 + 10, 0);
    EXPECT_EQ(finder.PrimingScore(p, inner.c_str(), TRUE), efficiency(raw));
}

TEST(PrimingScore, WalkStopsAtPenaltyTwentyFive) {
    const CPrimingSiteFinder finder(nullptr, 0, FALSE);
    const std::string primer = "ACGTACGTACGGGGGGGGGG";
    // Five G-C mismatches after the 3' run make 25.0: the 5' half adds nothing.
    EXPECT_EQ(finder.PrimingScore(primer.c_str(), "ACGTACGTACCCCCCGGGGG", TRUE), 155);
    EXPECT_EQ(finder.PrimingScore(primer.c_str(), "TTTTTTTTTTCCCCCGGGGG", TRUE), 155);
    // Four make 20.0: the walk goes on and the 5' half counts.
    EXPECT_EQ(finder.PrimingScore(primer.c_str(), "ACGTACGTACGCCCCGGGGG", TRUE), 214);
    EXPECT_EQ(finder.PrimingScore(primer.c_str(), "TTTTTTTTTTGCCCCGGGGG", TRUE), 158);
}

TEST(PrimingScore, RunBonusTable) {
    const float expected[] = {80, 0, 0, 0, 0, 0, 0.3f, 1, 5, 20, 60, 68, 71, 73, 75, 77, 78, 78.5f, 79, 79.5f, 80, 80};
    for (int count = 0; count < 22; ++count) {
        EXPECT_FLOAT_EQ(CPrimingSiteFinder::RunBonus(count, 0), expected[count]) << count;
        EXPECT_FLOAT_EQ(CPrimingSiteFinder::RunBonus(count, 1), expected[count] / 4) << count;
        EXPECT_FLOAT_EQ(CPrimingSiteFinder::RunBonus(count, 2), 0.0f) << count;
    }
    EXPECT_FLOAT_EQ(CPrimingSiteFinder::RunBonus(50, 0), 80.0f);
}

TEST(PrimingScore, PercentIdentity) {
    struct Case {
        const char* primer;
        const char* templ;
        short identity;
    };
    const Case cases[] = {
        {"ACGT", "ACGT", 100},  {"ACGT", "ACGA", 75}, {"ACG", "ACT", 67},
        {"AC-GT", "ACAGT", 80}, {"ACGT", "****", 0},  {"", "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPrimingSiteFinder::PercentIdentity(c.primer, c.templ), c.identity) << c.primer << " " << c.templ;
}

class PrimingSitesTest : public ::testing::Test {
protected:
    // kPrimer planted at index 100 of a 300-letter template without its words elsewhere.
    std::string m_template = [] {
        std::string text = TemplateWithoutWordsOf(kPrimer, 300, 7);
        text.replace(100, 20, kPrimer);
        return text;
    }();
};

TEST_F(PrimingSitesTest, PlantedPrimerGivesOneSite) {
    CPrimingSiteFinder finder(m_template.c_str(), static_cast<LONG>(m_template.size()), FALSE);
    finder.SetQuery(kPrimer.c_str(), 20);
    finder.FindSites(TRUE, FALSE, TRUE);
    ASSERT_EQ(finder.SiteCount(), 1);
    const PrimingSiteRecord& site = finder.Sites()[0];
    EXPECT_EQ(site.m_firstNumber, 101);
    EXPECT_EQ(site.m_lastNumber, 120);
    EXPECT_EQ(site.m_primerText, kPrimer);
    EXPECT_EQ(site.m_templateText, kPrimer);
    EXPECT_EQ(site.m_efficiency, 523);
    EXPECT_EQ(finder.BestEfficiency(), 523);
    EXPECT_EQ(finder.BestSiteEfficiency(), WORD{523});
    EXPECT_EQ(finder.BestSitePosition(), 100);
    EXPECT_EQ(finder.SecondBestEfficiency(), kNoPrimingSite);
    EXPECT_FALSE(finder.SecondBestSiteEfficiency().has_value());
}

TEST_F(PrimingSitesTest, SiteEfficiencyMatchesPrimerEfficiencyWhereRoundingAgrees) {
    const std::string primer = Repeat("CG", 10);
    std::string text = TemplateWithoutWordsOf(primer, 300, 3);
    text.replace(100, 20, primer);
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(primer.c_str(), 20);
    finder.FindSites(TRUE, FALSE, TRUE);
    ASSERT_GE(finder.SiteCount(), 1);  // shifted repeats align too, but weaker
    EXPECT_EQ(finder.Sites()[0].m_firstNumber, 101);
    EXPECT_EQ(finder.BestEfficiency(), PrimingEfficiencyOfPrimer(primer.c_str(), 20, FALSE));
}

TEST_F(PrimingSitesTest, OwnerDeletesThroughTheCommonBase) {
    std::unique_ptr<CDeletable> owner;
    auto* finder = new CPrimingSiteFinder(m_template.c_str(), static_cast<LONG>(m_template.size()), FALSE);
    owner.reset(finder);
    finder->SetQuery(kPrimer.c_str(), 20);
    finder->FindSites(TRUE, FALSE, TRUE);
    EXPECT_EQ(finder->SiteCount(), 1);
    owner.reset();  // the sanitizer build checks that the site texts go with it
}

TEST_F(PrimingSitesTest, FirstNumberShiftsPositionsNotIndices) {
    CPrimingSiteFinder finder(m_template.c_str(), static_cast<LONG>(m_template.size()), FALSE, kDefaultPrimingSites,
                              -50);
    finder.SetQuery(kPrimer.c_str(), 20);
    finder.FindSites(TRUE, FALSE, TRUE);
    ASSERT_EQ(finder.SiteCount(), 1);
    EXPECT_EQ(finder.Sites()[0].m_firstNumber, 51);  // index 100 from -50, skipping 0
    EXPECT_EQ(finder.BestSitePosition(), 100);
}

TEST_F(PrimingSitesTest, TwoPlacesGiveTwoEqualSitesInPositionOrder) {
    std::string text = m_template;
    text.replace(40, 20, kPrimer);
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(kPrimer.c_str(), 20);
    finder.FindSites(TRUE, FALSE, TRUE);
    ASSERT_EQ(finder.SiteCount(), 2);
    EXPECT_EQ(finder.Sites()[0].m_firstNumber, 41);
    EXPECT_EQ(finder.Sites()[1].m_firstNumber, 101);
    EXPECT_EQ(finder.Sites()[0].m_efficiency, finder.Sites()[1].m_efficiency);
    // A repeated maximum counts as the second best.
    EXPECT_EQ(finder.SecondBestEfficiency(), finder.BestEfficiency());
    EXPECT_EQ(finder.BestSitePosition(), 40);
}

TEST_F(PrimingSitesTest, PercentIdentityOfAPerfectSiteIs100) {
    CPrimingSiteFinder finder(m_template.c_str(), static_cast<LONG>(m_template.size()), FALSE);
    finder.SetQuery(kPrimer.c_str(), 20);
    finder.FindSites(TRUE, TRUE, TRUE);
    ASSERT_EQ(finder.SiteCount(), 1);
    EXPECT_EQ(finder.BestEfficiency(), 100);
}

TEST_F(PrimingSitesTest, ExtraPrimerBasesShowAsTemplateGaps) {
    // The stretch at 100 is ...CCCAG|TTTCG...; the inserted letters fit only there.
    // Three letters move the 5' half three diagonals away, still inside the band.
    struct Case {
        std::string inserted;
        WORD efficiency;
    };
    const Case cases[] = {{"C", 394}, {"CA", 385}, {"CAA", 376}};
    for (const Case& c : cases) {
        const std::string primer = kPrimer.substr(0, 10) + c.inserted + kPrimer.substr(10);
        CPrimingSiteFinder finder(m_template.c_str(), static_cast<LONG>(m_template.size()), FALSE);
        finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
        finder.FindSites(TRUE, FALSE, TRUE);
        const std::vector<PrimingSiteRecord> used = UsedSites(finder);
        ASSERT_EQ(used.size(), 1u) << c.inserted;
        const PrimingSiteRecord& site = used[0];
        EXPECT_EQ(site.m_primerText, primer);
        EXPECT_EQ(site.m_templateText,
                  kPrimer.substr(0, 10) + std::string(c.inserted.size(), '-') + kPrimer.substr(10));
        EXPECT_EQ(site.m_firstNumber, 101);
        EXPECT_EQ(site.m_lastNumber, 120);
        EXPECT_EQ(site.m_efficiency, c.efficiency) << c.inserted;
    }
}

TEST_F(PrimingSitesTest, GapThatCostsMoreThanItGainsIsLeftOut) {
    // A gap costs 24 for its first letter and 8 for each further one; the 5' matches
    // before it (A 8, C and G 12 each) must gain more than that to be aligned.
    struct Case {
        std::string before;
        std::string inserted;
        std::string templateText;
        LONG firstNumber;
    };
    const Case cases[] = {
        {"AC", "A", "***" + kPrimer.substr(2), 103},
        {"ACC", "AA", "*****" + kPrimer.substr(3), 104},
        {"ACCG", "AA", "ACCG--" + kPrimer.substr(4), 101},
        {"ACCG", "AAA", "ACCG---" + kPrimer.substr(4), 101},
    };
    for (const Case& c : cases) {
        const std::string primer = c.before + c.inserted + kPrimer.substr(c.before.size());
        CPrimingSiteFinder finder(m_template.c_str(), static_cast<LONG>(m_template.size()), FALSE);
        finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
        finder.FindSites(TRUE, FALSE, TRUE);
        const std::vector<PrimingSiteRecord> used = UsedSites(finder);
        ASSERT_EQ(used.size(), 1u) << primer;
        EXPECT_EQ(used[0].m_primerText, primer);
        EXPECT_EQ(used[0].m_templateText, c.templateText) << primer;
        EXPECT_EQ(used[0].m_firstNumber, c.firstNumber) << primer;
    }
}

// A primer that repeats its aligned letters: the completion splits where the
// alignment really starts, not where those letters first occur in the primer.
TEST_F(PrimingSitesTest, RepeatedPrimerPartCompletesAroundTheAlignedCopy) {
    const std::string half = kPrimer.substr(5);
    const std::string primer = half + half;
    // N scores 0 against every letter, so neither alignment reaches past the half.
    const std::string text = std::string(100, 'N') + half + std::string(100, 'N');
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
    finder.FindSites(TRUE, FALSE, TRUE);
    const std::vector<PrimingSiteRecord> used = UsedSites(finder);
    ASSERT_EQ(used.size(), 1u);  // both copies align to the same stretch
    EXPECT_EQ(used[0].m_primerText, primer);
    EXPECT_EQ(used[0].m_templateText, std::string(15, '*') + half);
    EXPECT_EQ(used[0].m_firstNumber, 101);
    EXPECT_EQ(static_cast<WORD>(used[0].m_efficiency), finder.PrimingScore(half.c_str(), half.c_str(), TRUE));
}

TEST_F(PrimingSitesTest, CandidatesOnOneStretchGiveOneSite) {
    // Both halves of the primer hit, on two diagonals; both align to the same stretch.
    const std::string primer = kPrimer.substr(0, 10) + "C" + kPrimer.substr(10);
    CPrimingSiteFinder finder(m_template.c_str(), static_cast<LONG>(m_template.size()), FALSE);
    finder.SetQuery(primer.c_str(), 21);
    finder.FindSites(TRUE, FALSE, FALSE);
    int aligned = 0;
    for (const PrimingSiteRecord& site : finder.Sites())
        aligned += !site.m_primerText.empty();
    EXPECT_EQ(aligned, 2);
    EXPECT_EQ(UsedSites(finder).size(), 1u);
    EXPECT_EQ(finder.SiteCount(), 1);
}

TEST_F(PrimingSitesTest, PrimerBeforeTemplateStartShowsStars) {
    const std::string text = kPrimer.substr(5) + m_template.substr(150);
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(kPrimer.c_str(), 20);
    finder.FindSites(TRUE, FALSE, TRUE);
    ASSERT_GE(finder.SiteCount(), 1);
    const PrimingSiteRecord& site = finder.Sites()[0];
    EXPECT_EQ(site.m_templateText, "*****" + kPrimer.substr(5));
    EXPECT_EQ(site.m_firstNumber, 1);
    EXPECT_EQ(site.m_lastNumber, 15);
    // The bases beyond the template cost nothing: the site rates as its 15 matches.
    const std::string matched = kPrimer.substr(5);
    EXPECT_EQ(static_cast<WORD>(site.m_efficiency), finder.PrimingScore(matched.c_str(), matched.c_str(), TRUE));
}

TEST_F(PrimingSitesTest, KeepsTheFirstOfEqualSitesUpToCapacity) {
    std::string text;
    std::mt19937 random(11);
    for (int i = 0; i < 25; ++i)
        text += TemplateWithoutWordsOf(kPrimer, 30, random()) + kPrimer;
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(kPrimer.c_str(), 20);
    finder.FindSites(TRUE, FALSE, TRUE);
    ASSERT_EQ(finder.SiteCount(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(finder.Sites()[i].m_firstNumber, 31 + 50 * i);
        EXPECT_EQ(finder.Sites()[i].m_efficiency, 523);
    }
    EXPECT_EQ(finder.BestSitePosition(), 30);
}

TEST_F(PrimingSitesTest, StrongerSitesSortFirst) {
    std::string text = m_template;
    text.replace(40, 20, kPrimer.substr(0, 19) + "A");  // 3'-terminal mismatch
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(kPrimer.c_str(), 20);
    finder.FindSites(TRUE, FALSE, TRUE);
    ASSERT_EQ(finder.SiteCount(), 2);
    EXPECT_EQ(finder.Sites()[0].m_firstNumber, 101);
    EXPECT_GT(finder.Sites()[0].m_efficiency, finder.Sites()[1].m_efficiency);
    EXPECT_EQ(finder.BestSitePosition(), 100);
    EXPECT_EQ(finder.SecondBestEfficiency(), static_cast<WORD>(finder.Sites()[1].m_efficiency));
}

TEST_F(PrimingSitesTest, CopyTopSitesOnTheGivenStrand) {
    CPrimingSiteFinder finder(m_template.c_str(), static_cast<LONG>(m_template.size()), FALSE);
    finder.SetQuery(kPrimer.c_str(), 20);
    PrimingSiteRecord out[5];
    out[3].m_efficiency = 99;
    finder.CopyTopSites(out, TRUE, 5);
    EXPECT_EQ(out[0].m_primerText, kPrimer);
    std::string complement = kPrimer;
    for (char& c : complement)
        c = ComplementBase(c, FALSE);
    EXPECT_EQ(out[0].m_templateText, complement);
    EXPECT_EQ(out[0].m_firstNumber, 101);
    EXPECT_EQ(out[0].m_lastNumber, 120);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(out[i].m_efficiency, 0) << i;
        EXPECT_TRUE(out[i].m_primerText.empty()) << i;
    }
    // The values stay readable after the hand-over.
    EXPECT_EQ(finder.BestEfficiency(), 523);
}

TEST_F(PrimingSitesTest, CopyTopSitesOnTheOtherStrand) {
    // The primer anneals to the other strand: its reverse complement lies at 100..119,
    // and the caller searches with the reverse-complemented query.
    std::string text = m_template;
    const std::string site = ReverseComplementOf(kPrimer);
    text.replace(100, 20, site);
    std::string query = site;
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(query.c_str(), 20);
    PrimingSiteRecord out[5];
    finder.CopyTopSites(out, FALSE, 5);
    EXPECT_EQ(out[0].m_primerText, kPrimer);
    EXPECT_EQ(out[0].m_templateText, std::string(site.rbegin(), site.rend()));
    EXPECT_EQ(out[0].m_firstNumber, 120);
    EXPECT_EQ(out[0].m_lastNumber, 101);
    // Walked from its 5' end the reverse complement rates as the primer itself.
    EXPECT_EQ(out[0].m_efficiency, 523);
}

TEST(PrimingSites, NoSite) {
    std::mt19937 random(5);
    const std::string bases = RandomBases(random, 400);
    const std::string longPrimer = RandomBases(random, kMaxPrimingQueryLength + 1);
    const std::string longTemplate = bases + longPrimer + bases;
    std::string allBytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        allBytes[i] = static_cast<char>(i);
    struct Case {
        const char* name;
        const char* templ;
        LONG templateLength;
        const char* primer;
        WORD primerLength;
    };
    const Case cases[] = {
        {"empty template", "", 0, kPrimer.c_str(), 20},
        {"null template", nullptr, 100, kPrimer.c_str(), 20},
        {"negative length", bases.c_str(), -5, kPrimer.c_str(), 20},
        {"template shorter than a word", "ACCGG", 5, "ACCGGCC", 7},
        {"primer shorter than a word", bases.c_str(), 400, bases.c_str() + 100, 5},
        {"empty primer", bases.c_str(), 400, "", 0},
        {"null primer", bases.c_str(), 400, nullptr, 20},
        {"primer too long", longTemplate.c_str(), static_cast<LONG>(longTemplate.size()), longPrimer.c_str(),
         static_cast<WORD>(longPrimer.size())},
        {"no shared word", "TTTTTTTTTTTTTTTTTTTT", 20, "CCCCCCCCCCCC", 12},
    };
    for (const Case& c : cases) {
        CPrimingSiteFinder finder(c.templ, c.templateLength, FALSE);
        finder.SetQuery(c.primer, c.primerLength);
        finder.FindSites(TRUE, FALSE, TRUE);
        EXPECT_EQ(finder.SiteCount(), 0) << c.name;
        EXPECT_EQ(finder.BestEfficiency(), kNoPrimingSite) << c.name;
        EXPECT_EQ(finder.SecondBestEfficiency(), kNoPrimingSite) << c.name;
        EXPECT_FALSE(finder.BestSiteEfficiency().has_value()) << c.name;
        EXPECT_EQ(finder.BestSitePosition(), -1) << c.name;
        // "No site" read as a signed 16-bit value is -1, never a real efficiency.
        EXPECT_EQ(static_cast<short>(finder.BestEfficiency()), -1) << c.name;
    }
}

TEST(PrimingSites, LongestQueryIsSearched) {
    std::mt19937 random(9);
    const std::string primer = RandomBases(random, kMaxPrimingQueryLength);
    const std::string text = RandomBases(random, 500) + primer + RandomBases(random, 500);
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(primer.c_str(), kMaxPrimingQueryLength);
    finder.FindSites(TRUE, TRUE, TRUE);
    ASSERT_GE(finder.SiteCount(), 1);
    EXPECT_EQ(finder.Sites()[0].m_efficiency, 100);
    EXPECT_EQ(finder.Sites()[0].m_firstNumber, 501);
}

// Every site's texts must be the query and a stretch of the template, letter for letter.
TEST(PrimingSites, AlignmentsSpellQueryAndTemplate) {
    std::mt19937 random(21);
    std::string allBytes(2000, '\0');
    for (char& c : allBytes)
        c = static_cast<char>(random() & 0xFF);
    struct Case {
        const char* name;
        std::string templ;
    };
    std::vector<Case> cases;
    for (int round = 0; round < 20; ++round) {
        std::string text = RandomBases(random, 3000);
        cases.push_back({"bases", text});
    }
    cases.push_back({"any bytes", allBytes});
    cases.push_back({"lower case and IUPAC codes", "acgtnnnnRYMKSWBDHVN-acggtttcagcatcgactagcatcggatcag"});
    int sites = 0;
    for (const Case& c : cases) {
        for (int trial = 0; trial < 5; ++trial) {
            std::string primer = RandomBases(random, 18 + trial);
            std::string text = c.templ;
            // Plant a copy with a substitution, an insertion or a deletion.
            std::string copy = primer;
            const std::size_t at = 3 + random() % (copy.size() - 6);
            if (trial % 3 == 0)
                copy[at] = copy[at] == 'A' ? 'G' : 'A';
            else if (trial % 3 == 1)
                copy.insert(at, 1, 'T');
            else
                copy.erase(at, 1);
            if (text.size() > copy.size() + 10)
                text.replace(text.size() / 2, copy.size(), copy);
            for (BOOL walk : {TRUE, FALSE}) {
                CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
                finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
                finder.FindSites(walk, FALSE, TRUE);
                for (const PrimingSiteRecord& site : finder.Sites()) {
                    if (site.m_primerText.empty())
                        continue;
                    ++sites;
                    ASSERT_EQ(site.m_primerText.size(), site.m_templateText.size()) << c.name;
                    EXPECT_EQ(WithoutGaps(site.m_primerText, "-"), primer) << c.name;
                    const std::string stretch = WithoutGaps(site.m_templateText, "-*");
                    ASSERT_GE(site.m_firstNumber, 1) << c.name;
                    ASSERT_EQ(site.m_lastNumber - site.m_firstNumber + 1, static_cast<LONG>(stretch.size())) << c.name;
                    EXPECT_EQ(text.substr(site.m_firstNumber - 1, stretch.size()), stretch) << c.name;
                }
            }
        }
    }
    EXPECT_GT(sites, 100);
}

// Each kept site's efficiency is the walk's rating of its two texts as they stand:
// substituted, inserted and deleted letters, copies at both template ends, both walks, and
// queries holding '-' or '*', whose letters outside the aligned part rate too.
TEST(PrimingSites, SitesRateAsTheirTexts) {
    std::mt19937 random(77);
    int rated = 0, withOddLetters = 0;
    for (int round = 0; round < 120; ++round) {
        std::string text = RandomBases(random, 200 + random() % 2500);
        std::string primer = RandomBases(random, 12 + random() % 50);
        for (int copy = 0; copy < 4; ++copy) {
            std::string planted = primer.substr(random() % 4);
            const std::size_t at = random() % planted.size();
            switch (random() % 3) {
                case 0: planted[at] = "ACGT"[random() % 4]; break;
                case 1: planted.insert(at, 1, "ACGT"[random() % 4]); break;
                default: planted.erase(at, 1); break;
            }
            const std::size_t room = text.size() - planted.size();
            const std::size_t where = copy == 0 ? 0 : copy == 1 ? room : random() % room;
            text.replace(where, planted.size(), planted);
        }
        const bool odd = round % 6 == 5;
        if (odd) {
            primer[random() % primer.size()] = '-';
            primer[random() % primer.size()] = '*';
        }
        for (BOOL walk : {TRUE, FALSE}) {
            CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE, 12, 1);
            if (round % 2)
                finder.IndexTemplateWords();
            finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
            finder.FindSites(walk, FALSE, TRUE);
            for (const PrimingSiteRecord& site : UsedSites(finder)) {
                ++(odd ? withOddLetters : rated);
                EXPECT_EQ(static_cast<WORD>(site.m_efficiency),
                          finder.PrimingScore(site.m_primerText.c_str(), site.m_templateText.c_str(),
                                              static_cast<int>(site.m_primerText.size()), walk))
                    << "round " << round << ", " << site.m_primerText << " on " << site.m_templateText;
            }
        }
    }
    EXPECT_GT(rated, 500);
    EXPECT_GT(withOddLetters, 50);
}

// The 3'-stability bonus: a run starting at most two bases from the walk's start and at
// least six long gains (G - 90) x 3.0, 1.0 or 0.5 for its strongest five-letter window
// G above 90 (stability x 10 at 25 degrees).
TEST(PrimingScore, ThreePrimeStabilityBonusBoundaries) {
    const CPrimingSiteFinder finder(nullptr, 0, FALSE);
    // The run's own score without the bonus: the distance-weighted pair terms.
    auto baseOf = [](const std::string& run, int runStart) {
        int sum = 0;
        const int pairs = static_cast<int>(run.size()) - 1;
        for (int j = 0; j < pairs; ++j) {
            const int d = runStart + pairs - j;
            const float weight = d < 50 ? 10.0f / ((d + 1) * 5.0f) + 1.0f - 0.02f * d : 1.0f;
            sum += static_cast<int>(weight * NNPairFreeEnergy(run[j], run[j + 1], FALSE, 298.15f) + 0.5f);
        }
        return static_cast<float>(sum);
    };
    struct Case {
        std::string run;
        int runStart;
        float bonus;
    };
    const Case cases[] = {
        {"GCGCGC", 0, (134 - 90) * 3.0f},  // windows 134 and 134
        {"GCGCGC", 1, (134 - 90) * 1.0f},
        {"GCGCGC", 2, (134 - 90) * 0.5f},
        {"GCGCGC", 3, 0.0f},                     // too far from the 3' end
        {"GCGCG", 0, 0.0f},                      // too short
        {"ACCCTA", 0, (91 - 90) * 3.0f},         // windows 91 and 88
        {"ACGAAA", 0, 0.0f},                     // windows 84 and 90: not above 90
        {"AAAAGC", 0, 0.0f},                     // strongest window 85
        {"AAAAAAGCGCGA", 0, (134 - 90) * 3.0f},  // the strongest window, not the first
    };
    for (const Case& c : cases) {
        const std::string text = c.run + std::string(static_cast<std::size_t>(c.runStart), 'T');
        const int length = static_cast<int>(text.size());
        const int runLength = static_cast<int>(c.run.size());
        EXPECT_FLOAT_EQ(finder.RunScore(text.c_str(), length, c.runStart, runLength, 0.0f, TRUE),
                        baseOf(c.run, c.runStart) + c.bonus)
            << c.run << " from " << c.runStart;
    }
}

// The alignment band is 16 diagonals, 8 below the candidate's and 7 above: the 5' block
// of the primer joins the 3' block's alignment across a template insertion only while
// it lies within them; from the 5' block's candidate the 3' block must lie within 7.
TEST(PrimingSites, AlignmentBandIsSixteenDiagonalsWide) {
    const std::string five = "GACCTGAGCAGCGTCACGAG";
    const std::string three = "CAGGTCGCAGACCATGCGAC";
    const std::string primer = five + three;
    const std::string flank = TemplateWithoutWordsOf(primer, 60, 11);
    const LONG fiveLast = 80, threeLast = 100;  // position numbers of the blocks' ends
    struct Case {
        int inserted;
        std::vector<LONG> joined;  // last position numbers of the sites with a gap
        std::vector<LONG> alone;   // and of those of one block only
    };
    const Case cases[] = {
        {7, {threeLast + 7}, {}},
        {8, {threeLast + 8}, {fiveLast}},
        {9, {}, {fiveLast, threeLast + 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inserted);
        const std::string text = flank + five + std::string(static_cast<std::size_t>(c.inserted), 'T') + three + flank;
        CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
        finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
        finder.FindSites(TRUE, FALSE, TRUE);
        // The sites on the planted stretch (chance alignments reaching into the flank aside).
        std::vector<LONG> joined, alone;
        for (const PrimingSiteRecord& site : UsedSites(finder)) {
            if (site.m_firstNumber <= static_cast<LONG>(flank.size()))
                continue;
            (site.m_primerText.find('-') != std::string::npos ? joined : alone).push_back(site.m_lastNumber);
        }
        std::sort(alone.begin(), alone.end());
        EXPECT_EQ(joined, c.joined);
        EXPECT_EQ(alone, c.alone);
    }
}

// A candidate is rescored by its best ungapped segment, the running sum starting again
// at 0 where it drops below 0: a diagonal that opens on N (hashed as A, scoring 0) and a
// stretch of mismatches still keeps the exact match after them.
TEST(PrimingSites, RescoringRestartsWhereTheSumDropsBelowZero) {
    const std::string word = "GCTGCA";  // 64 on its own diagonal
    const std::string primer = "AAAAAA" + std::string(11, 'C') + word;
    // Eleven C against G cost 66, more than the word gains.
    const std::string text = std::string(10, 'T') + "NNNNNN" + std::string(11, 'G') + word + std::string(10, 'T');
    CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE);
    finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
    finder.FindSites(TRUE, FALSE, TRUE);
    const std::vector<PrimingSiteRecord> used = UsedSites(finder);
    ASSERT_EQ(used.size(), 1u);
    EXPECT_EQ(used[0].m_lastNumber, 33);
}

// The scan finds what it found before it took four letters a step: a hash of every
// site over random templates with planted, mutated and degenerate copies of the
// query, taken from the scan before the change.
TEST(PrimingSites, SitesOnRandomTemplatesAsBefore) {
    std::mt19937 random(404);
    const std::string bases = "ACGT";
    std::uint64_t hash = 14695981039346656037u;
    for (int round = 0; round < 60; ++round) {
        std::string text(50 + random() % 4000, 'A');
        for (char& c : text)
            c = round % 5 == 4 ? "ACGTNRYU"[random() % 8] : bases[random() % 4];
        std::string query(6 + random() % 30, 'A');
        for (char& c : query)
            c = bases[random() % 4];
        for (int copy = static_cast<int>(random() % 4); copy > 0 && text.size() > query.size(); --copy) {
            std::string planted = query;
            if (random() % 2)
                planted[random() % planted.size()] = bases[random() % 4];
            text.replace(random() % (text.size() - planted.size()), planted.size(), planted);
        }
        CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE, 8, 1 + round);
        finder.SetQuery(query.c_str(), static_cast<WORD>(query.size()));
        finder.FindSites(round % 2 == 0, round % 3 == 0, TRUE);
        for (const PrimingSiteRecord& site : finder.Sites()) {
            MixSite(hash, site);
        }
    }
    EXPECT_EQ(hash, 585695311640709446u);
}

// The same pin where the band leaves the template: templates shorter than the band,
// queries that hang over either end, copies with a letter put in or left out next to
// an end, and mixed letters, rated both ways and by identity.
TEST(PrimingSites, SitesAtTheTemplateEndsAsBefore) {
    std::mt19937 random(909);
    std::uint64_t hash = 14695981039346656037u;
    int sites = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string letters = round % 4 == 3 ? "ACGTNRYKMSW" : "ACGT";
        std::string query(8 + random() % 20, 'A');
        for (char& c : query)
            c = "ACGT"[random() % 4];
        std::string copy = query;
        if (round % 3 == 1)
            copy.insert(copy.begin() + static_cast<std::ptrdiff_t>(1 + random() % (copy.size() - 2)), 'T');
        else if (round % 3 == 2)
            copy.erase(copy.begin() + static_cast<std::ptrdiff_t>(1 + random() % (copy.size() - 2)));
        // Part of the copy only, cut at the template's start or end.
        const std::size_t kept = copy.size() / 2 + random() % (copy.size() / 2);
        std::string text(random() % 24, 'A');
        for (char& c : text)
            c = letters[random() % letters.size()];
        if (round % 2 == 0)
            text = copy.substr(copy.size() - kept) + text;
        else
            text += copy.substr(0, kept);
        CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), FALSE, 6, 1);
        finder.SetQuery(query.c_str(), static_cast<WORD>(query.size()));
        finder.FindSites(round % 5 < 2, round % 7 == 0, TRUE);
        for (const PrimingSiteRecord& site : UsedSites(finder)) {
            ++sites;
            MixSite(hash, site);
        }
    }
    EXPECT_GT(sites, 200);
    EXPECT_EQ(hash, 14104062092552580212u);
}

// Queries that stand in the template letter for letter, many of them on repeats where
// other diagonals of the band match them too, DNA and RNA, with and without the word
// index: every site as the full alignment found it, taken from the build before
// such candidates were taken as they stand.
TEST(PrimingSites, QueriesOfTheTemplateItselfAsBefore) {
    std::mt19937 random(1212);
    std::uint64_t hash = 14695981039346656037u;
    int sites = 0;
    for (int round = 0; round < 300; ++round) {
        const bool rna = round % 7 == 3;
        const std::string letters = round % 10 == 9 ? "ACGTacgN" : (rna ? "ACGU" : "ACGT");
        auto randomText = [&](std::size_t n) {
            std::string text(n, 'A');
            for (char& c : text)
                c = letters[random() % letters.size()];
            return text;
        };
        const std::string unit = randomText(1 + round % 9);
        std::string repeat;
        while (repeat.size() < 20 + random() % 60)
            repeat += unit;
        if (round % 4 == 1)
            repeat[random() % repeat.size()] = letters[random() % letters.size()];
        const std::string text = randomText(random() % 30) + repeat + randomText(random() % 30);
        const std::size_t size = std::min<std::size_t>(6 + random() % 27, text.size());
        const std::string query = text.substr(random() % (text.size() - size + 1), size);
        CPrimingSiteFinder finder(text.c_str(), static_cast<LONG>(text.size()), rna ? TRUE : FALSE, 20, 1);
        if (round % 2)
            finder.IndexTemplateWords();
        finder.SetQuery(query.c_str(), static_cast<WORD>(query.size()));
        finder.FindSites(round % 3 != 0, round % 5 == 4, TRUE);
        for (const PrimingSiteRecord& site : UsedSites(finder)) {
            ++sites;
            MixSite(hash, site);
        }
    }
    EXPECT_GT(sites, 600);
    EXPECT_EQ(hash, 3650097246354813503u);
}

// The search of the other strand right after a search takes the word hits the first
// scan noted; its sites are those a search of that strand alone finds. Templates full
// of hits, a changed template and an unrelated query in between are searched afresh.
TEST(PrimingSites, OtherStrandAfterAStrandFindsWhatItFindsAlone) {
    std::mt19937 random(77);
    for (int round = 0; round < 40; ++round) {
        const bool repetitive = round % 5 == 0;
        std::string text(100 + random() % 5000, 'A');
        for (char& c : text)
            c = repetitive ? "AT"[random() % 2] : "ACGT"[random() % 4];
        std::string query(8 + random() % 25, 'A');
        for (char& c : query)
            c = repetitive ? "AT"[random() % 2] : "ACGT"[random() % 4];
        std::string reverse(query.size(), 'A');
        ReverseComplement(query.c_str(), reverse.data(), static_cast<LONG>(query.size()), FALSE);
        text.replace(random() % (text.size() - query.size()), reverse.size(), reverse);

        CPrimingSiteFinder both(text.c_str(), static_cast<LONG>(text.size()), FALSE);
        both.SetQuery(query.c_str(), static_cast<WORD>(query.size()));
        both.FindSites(TRUE, FALSE, TRUE);
        if (round % 7 == 3) {
            const std::string other = "GATTACAGATTACA";
            both.SetQuery(other.c_str(), static_cast<WORD>(other.size()));
            both.FindSites(TRUE, FALSE, TRUE);
        }
        std::string changed = text;
        if (round % 7 == 5) {
            changed.replace(0, reverse.size(), reverse);
            both.SetTemplate(changed.c_str(), static_cast<LONG>(changed.size()));
        }
        both.SetQuery(reverse.c_str(), static_cast<WORD>(reverse.size()));
        both.FindSites(FALSE, FALSE, TRUE);

        const std::string& searched = round % 7 == 5 ? changed : text;
        CPrimingSiteFinder alone(searched.c_str(), static_cast<LONG>(searched.size()), FALSE);
        alone.SetQuery(reverse.c_str(), static_cast<WORD>(reverse.size()));
        alone.FindSites(FALSE, FALSE, TRUE);
        ASSERT_EQ(SitesText(both), SitesText(alone)) << "round " << round;
        EXPECT_GT(alone.SiteCount(), 0) << "round " << round;
    }
}

// A finder with the template's word index finds, for every query, the sites a fresh
// finder without it finds: on random templates, ones with N, IUPAC and lower-case
// letters, a two-letter one full of hits, with queries from the template on either
// strand and others, in the order a search of both strands asks them; and after a new
// template, whose index is built again or not at all; with lists of several sizes.
TEST(PrimingSites, WordIndexFindsWhatTheScanFinds) {
    std::mt19937 random(2026);
    const char* alphabets[] = {"ACGT", "ACGTN", "ACGTRYKMSWBDHVNacgt", "AT"};
    int withSites = 0;
    for (int round = 0; round < 24; ++round) {
        const std::string letters = alphabets[round % 4];
        std::string text(30 + random() % 6000, 'A');
        for (char& c : text)
            c = letters[random() % letters.size()];
        // Lists of every size: a short one is full after its first few runs.
        const WORD keep = std::array<WORD, 4>{20, 3, 1, 60}[static_cast<std::size_t>(round / 4 % 4)];
        CPrimingSiteFinder indexed(text.c_str(), static_cast<LONG>(text.size()), FALSE, keep, 1 + round);
        indexed.IndexTemplateWords();
        std::string changed;
        for (int search = 0; search < 30; ++search) {
            if (round % 6 == 5 && search == 15) {
                // A new template drops the index; every other round builds it again.
                changed = text.substr(text.size() / 3);
                indexed.SetTemplate(changed.c_str(), static_cast<LONG>(changed.size()));
                if (round % 12 == 5)
                    indexed.IndexTemplateWords();
            }
            const std::string& searched = changed.empty() ? text : changed;
            const std::size_t size = 4 + random() % 40;
            std::string query(size, 'A');
            if (size < searched.size() && search % 7 == 6) {
                // A word of the template's first or last letters, with an A where the
                // query reaches past the template.
                query =
                    search % 2 ? "A" + searched.substr(0, size - 1) : searched.substr(searched.size() - size + 1) + "A";
            } else if (size < searched.size() && random() % 4 != 0) {
                query = searched.substr(random() % (searched.size() - size), size);
                if (random() % 2)
                    query[random() % size] = "ACGT"[random() % 4];
            } else {
                for (char& c : query)
                    c = "ACGT"[random() % 4];
            }
            std::string reverse(query.size() + 1, '\0');
            ReverseComplement(query.c_str(), reverse.data(), static_cast<LONG>(query.size()), FALSE);
            reverse.resize(query.size());
            const BOOL homology = search % 3 == 0;
            for (const auto& [strand, walkFrom3] : {std::pair{&query, TRUE}, std::pair{&reverse, FALSE}}) {
                indexed.SetQuery(strand->c_str(), static_cast<WORD>(strand->size()));
                indexed.FindSites(walkFrom3, homology, TRUE);
                CPrimingSiteFinder alone(searched.c_str(), static_cast<LONG>(searched.size()), FALSE, keep, 1 + round);
                alone.SetQuery(strand->c_str(), static_cast<WORD>(strand->size()));
                alone.FindSites(walkFrom3, homology, TRUE);
                ASSERT_EQ(SitesText(indexed), SitesText(alone)) << "round " << round << ", search " << search;
                EXPECT_EQ(indexed.BestSiteEfficiency(), alone.BestSiteEfficiency());
                EXPECT_EQ(indexed.SecondBestSiteEfficiency(), alone.SecondBestSiteEfficiency());
                withSites += alone.SiteCount() > 0 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(withSites, 500) << "most searches find sites";
}

// The search of the false priming in a sequence asks for its stretches one after the
// other, each as it stands and reverse complemented: a finder with the word index takes
// each query's diagonals from those of the one before it is shifted from. Stretches a
// few letters to many apart, of several lengths, near both ends, on repeats where a query
// equals its neighbours, with an unrelated query and a new template between them: every
// search finds what a fresh finder without the index finds.
TEST(PrimingSites, StretchesSearchedInTurnFindWhatAFreshFinderFinds) {
    std::mt19937 random(3131);
    auto randomText = [&](std::size_t n, const char* letters) {
        std::string text(n, 'A');
        for (char& c : text)
            c = letters[random() % std::strlen(letters)];
        return text;
    };
    const std::string templates[] = {
        randomText(2500, "ACGT"),
        randomText(300, "ACGT") + std::string(60, 'A') + Repeat("CA", 40) + randomText(300, "ACGT"),
        randomText(900, "AT"),
        randomText(1200, "ACGTNRYacgt"),
    };
    int searches = 0;
    for (std::size_t t = 0; t < std::size(templates); ++t) {
        std::string text = templates[t];
        CPrimingSiteFinder indexed(text.c_str(), static_cast<LONG>(text.size()), FALSE, 20, 1);
        indexed.IndexTemplateWords();
        std::size_t size = 20;
        std::size_t at = 0;
        for (int step = 0; step < 400; ++step) {
            if (step % 97 == 96) {
                // Another length, or a new template with its own index.
                size = std::array<std::size_t, 4>{18, 25, 32, 40}[random() % 4];
                if (step % 2) {
                    text = text.substr(1) + "G";
                    indexed.SetTemplate(text.c_str(), static_cast<LONG>(text.size()));
                    indexed.IndexTemplateWords();
                }
            }
            const std::size_t gap = random() % 6 == 0 ? 1 + random() % 40 : 1 + random() % 4;
            at = step % 50 == 0 ? (random() % 2 ? 0 : text.size() - size) : (at + gap) % (text.size() - size + 1);
            std::string query = text.substr(at, size);
            if (step % 61 == 60)
                query = randomText(size, "ACGT");
            std::string reverse = ReverseComplementOf(query);
            for (const auto& [strand, walkFrom3] : {std::pair{&query, TRUE}, std::pair{&reverse, FALSE}}) {
                if (walkFrom3 == FALSE && random() % 3 == 0)
                    continue;  // as when the stretch already failed on its own strand
                indexed.SetQuery(strand->c_str(), static_cast<WORD>(strand->size()));
                indexed.FindSites(walkFrom3, FALSE, TRUE);
                CPrimingSiteFinder alone(text.c_str(), static_cast<LONG>(text.size()), FALSE, 20, 1);
                alone.SetQuery(strand->c_str(), static_cast<WORD>(strand->size()));
                alone.FindSites(walkFrom3, FALSE, TRUE);
                ASSERT_EQ(SitesText(indexed), SitesText(alone)) << "template " << t << ", step " << step;
                ++searches;
            }
        }
    }
    EXPECT_GT(searches, 2500);
}

// Whether a search keeps enough sites above a limit, told with few alignments, against
// the plain count over every site a fresh finder keeps: on the sample and on random
// templates with planted, reversed and mutated copies (second sites of every strength,
// several candidates on one stretch), a two-letter one and one with IUPAC letters, with
// and without the word index, for queries of the template on both strands and others.
TEST(PrimingSites, EnoughSitesAboveALimitAsTheSitesFoundSay) {
    std::mt19937 random(515);
    auto withCopies = [&](std::size_t n, const char* letters) {
        const std::size_t kinds = std::strlen(letters);
        std::string text(n, 'A');
        for (char& c : text)
            c = letters[random() % kinds];
        for (std::size_t copy = 0; copy < n / 120; ++copy) {
            const std::size_t size = 10 + random() % 24;
            std::string piece = text.substr(random() % (n - size), size);
            if (random() % 2)
                piece = ReverseComplementOf(piece);
            if (random() % 3 == 0)
                piece[random() % size] = letters[random() % kinds];
            text.replace(random() % (n - size), size, piece);
        }
        return text;
    };
    const std::string templates[] = {
        test_support::SampleLetters(), withCopies(3000, "ACGT"),      withCopies(1200, "ACGT"),
        withCopies(800, "AT"),         withCopies(1500, "ACGTNRYKM"), Repeat("ACGTTGCA", 40) + withCopies(400, "ACGT"),
    };
    ASSERT_GT(templates[0].size(), 3000u);
    int above = 0, notAbove = 0;
    for (std::size_t t = 0; t < std::size(templates); ++t) {
        const std::string& text = templates[t];
        const bool useIndex = t % 2 == 0;
        CPrimingSiteFinder quick(text.c_str(), static_cast<LONG>(text.size()), FALSE, 20, 1);
        if (useIndex)
            quick.IndexTemplateWords();
        for (int search = 0; search < 40; ++search) {
            const std::size_t size = search % 8 == 7 ? 8 + random() % 30 : 20;
            std::string query = text.substr(random() % (text.size() - size), size);
            if (search % 5 == 4)
                query[random() % size] = "ACGT"[random() % 4];
            std::string reverse = ReverseComplementOf(query);
            const BOOL identity = search % 4 == 3;
            for (const auto& [strand, walkFrom3] : {std::pair{&query, TRUE}, std::pair{&reverse, FALSE}}) {
                CPrimingSiteFinder plain(text.c_str(), static_cast<LONG>(text.size()), FALSE, 20, 1);
                plain.SetQuery(strand->c_str(), static_cast<WORD>(strand->size()));
                plain.FindSites(walkFrom3, identity, TRUE);
                std::vector<int> values;
                for (const PrimingSiteRecord& site : UsedSites(plain))
                    values.push_back(static_cast<WORD>(site.m_efficiency));
                quick.SetQuery(strand->c_str(), static_cast<WORD>(strand->size()));
                const WORD limits[] = {0, 40, 75, 170, 400};
                for (const WORD limit : limits) {
                    const auto count = std::count_if(values.begin(), values.end(), [&](int v) { return v > limit; });
                    for (int needed = 1; needed <= 3; ++needed) {
                        const bool expected = count >= needed;
                        EXPECT_EQ(quick.HasSitesAbove(walkFrom3, identity, limit, needed), expected)
                            << "template " << t << ", search " << search << ", limit " << limit << ", needed "
                            << needed;
                        ++(expected ? above : notAbove);
                    }
                }
                // A full search on the same finder afterwards is not changed by it.
                quick.FindSites(walkFrom3, identity, TRUE);
                ASSERT_EQ(quick.SiteCount(), plain.SiteCount()) << "template " << t << ", search " << search;
                EXPECT_EQ(quick.SecondBestSiteEfficiency(), plain.SecondBestSiteEfficiency());
            }
        }
    }
    EXPECT_GT(above, 1000);
    EXPECT_GT(notAbove, 1000);
}
