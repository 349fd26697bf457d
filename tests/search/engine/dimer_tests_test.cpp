/*
 * Checks the dimer tests for two strands and for a strand against itself, first on hand-made
 * strands with known pairings, then on random ones. Helpers turn two strands written 5' to 3' into
 * the argument forms the functions take, and require the forward and the reverse form to give the
 * same answer. In the random part the letter walk is the reference for the other functions. The
 * last test goes through a search engine, whose settings must end up in the limits.
 */
#include "search/engine/dimer_tests.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "search/engine/search_expert.h"
#include "tests/search/engine/engine_support.h"

namespace {

std::string RevComp(const std::string& s) {
    std::string out(s.size(), ' ');
    ReverseComplement(s.c_str(), out.data(), static_cast<LONG>(s.size()), FALSE);
    return out;
}

std::string Backwards(const std::string& s) {
    return std::string(s.rbegin(), s.rend());
}

// Leaves kelvin and rna at the defaults of DimerLimits, so a test that works out an energy itself
// must do so under those same conditions.
DimerLimits Limits(std::int16_t length, WORD from5, std::int16_t maxOK, std::int16_t limitTenths = 35) {
    DimerLimits limits;
    limits.tarnuLength = length;
    limits.from5 = from5;
    limits.maxOK = maxOK;
    limits.limitTenths = limitTenths;
    return limits;
}

// A against B in both argument forms, which must agree.
bool Duplex(const std::string& a, const std::string& b, const DimerLimits& limits) {
    // B goes in as its reverse complement, so a base of A that pairs with B shows up as an equal
    // letter. The lengths follow the order of the strands: B's first here, A's first in the
    // reverse form.
    const bool forward =
        HasDimer(RevComp(b).c_str(), a.c_str(), static_cast<int>(b.size()), static_cast<int>(a.size()), limits);
    const bool reverse = HasDimerReverse(Backwards(a).c_str(), RevComp(b).c_str(), static_cast<int>(a.size()),
                                         static_cast<int>(b.size()), limits);
    EXPECT_EQ(forward, reverse) << a << " / " << b;
    return forward;
}

bool ThreePrime(const std::string& a, const std::string& b, const DimerLimits& limits) {
    const bool forward =
        HasStable3Dimer(RevComp(b).c_str(), a.c_str(), static_cast<int>(b.size()), static_cast<int>(a.size()), limits);
    const bool reverse = HasStable3DimerReverse(Backwards(a).c_str(), RevComp(b).c_str(), static_cast<int>(a.size()),
                                                static_cast<int>(b.size()), limits);
    EXPECT_EQ(forward, reverse) << a << " / " << b;
    return forward;
}

// GAATTC pairs with itself over six bases; the C flanks pair with nothing.
TEST(DimerTests, ARunOfMoreThanMaxOKPairsWithinTheThreePrimeEndsIsADimer) {
    const std::string middle = "CCCCCGAATTCCCCCC";
    const std::string atFive = "GAATTCCCCCCCCCCC";
    const std::string atThree = "CCCCCCCCCCGAATTC";
    struct Case {
        const char* what;
        std::string a, b;
        WORD from5;
        std::int16_t maxOK;
        bool dimer;
    };
    // All strands have 16 bases, and from5 bases are skipped at the 5' end. With 8, bases 8..15
    // count: the run of atThree at 10..15 lies within them, that of atFive at 0..5 does not, and
    // one strand's 3' end is enough for a dimer. With 13 the middle run at 5..10 is skipped; with
    // 16 nothing remains, so even a maxOK of 0 gives no dimer.
    const Case cases[] = {
        {"six pairs, five allowed", middle, middle, 0, 5, true},
        {"six pairs, six allowed", middle, middle, 0, 6, false},
        {"the pairs outside both 3' ends", middle, middle, 13, 4, false},
        {"probes examine no base", middle, middle, 16, 0, false},
        {"at the 5' ends of both", atFive, atFive, 8, 4, false},
        {"at the 3' ends of both", atThree, atThree, 8, 4, true},
        {"at A's 5' end and B's 3' end: B's counter", atFive, atThree, 8, 4, true},
        {"at A's 3' end and B's 5' end: A's counter", atThree, atFive, 8, 4, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Duplex(c.a, c.b, Limits(16, c.from5, c.maxOK)), c.dimer) << c.what;
}

TEST(DimerTests, AMismatchBreaksTheRun) {
    const std::string a = "CCCCCGAATTCCCCCC";
    // The six pairs of a with itself exceed 3. Against the changed partner below, GAATTC is
    // compared with GAAATC, which leaves runs of three and two pairs around the mismatch, and
    // three is not more than maxOK.
    EXPECT_TRUE(Duplex(a, a, Limits(16, 0, 3)));
    // The partner's middle A made T: no run of more than three is left.
    EXPECT_FALSE(Duplex(a, "CCCCCGATTTCCCCCC", Limits(16, 0, 3)));
}

// GCGC at the 3' end pairs with itself; its stability decides.
TEST(DimerTests, AStableThreePrimeRunIsAThreePrimeDimer) {
    const std::string end3 = "AAAAAAAAAAAAGCGC";
    const std::string end5 = "GCGCAAAAAAAAAAAA";
    const float kelvin = 298.15f;
    // The energy is positive for a stable stretch and is used directly as the limit: one unit
    // below it must give a dimer, the exact value must not.
    const short four = StretchFreeEnergy("GCGC", 0, 4, FALSE, kelvin);
    ASSERT_GT(four, 0);
    DimerLimits below = Limits(16, 0, 4, static_cast<std::int16_t>(four - 1));
    DimerLimits at = Limits(16, 0, 4, four);
    EXPECT_TRUE(ThreePrime(end3, end3, below));
    EXPECT_FALSE(ThreePrime(end3, end3, at)) << "more stable than the limit, not as stable";
    // Complementary 5' ends make no 3'-dimer, however low the limit.
    EXPECT_FALSE(ThreePrime(end5, end5, Limits(16, 0, 4, -1000)));
    // From B's 3' end along A's 5' end: the run is A's letters 0..3.
    EXPECT_TRUE(ThreePrime(end5, end3, below));
    EXPECT_FALSE(ThreePrime(end5, end3, at));
    // One pair is no run.
    EXPECT_FALSE(ThreePrime("AAAAAAAAAAAAAAAC", "AAAAAAAAAAAAAAAG", Limits(16, 0, 4, -1000)));
}

// Strands of up to 64 bases are tested a word of pair bits at a time: on every kind of
// letter, both forms and all sorts of limits, they must give what the letter walk gives.
TEST(DimerTests, TheWordTestsAgreeWithTheLetterWalk) {
    // The fixed seed gives the same cases in every run. Adding, dropping or moving a draw changes
    // all the cases after it, and with them the counts checked at the end.
    std::mt19937 random(11);
    const std::string alphabets[] = {"ACGT", "ACGU", "ACGTNIRYKMSWBDHV", "AC", "GGGGCCCCATIU*-a"};
    int dimers = 0;
    int threePrimeDimers = 0;
    int selfThreePrimeDimers = 0;
    int cases = 0;
    for (int round = 0; round < 6000; ++round) {
        const std::string& alphabet = alphabets[random() % std::size(alphabets)];
        auto strand = [&](int length) {
            std::string text(static_cast<std::size_t>(length), 'A');
            for (char& c : text)
                c = alphabet[random() % alphabet.size()];
            return text;
        };
        const int lengthA = 1 + static_cast<int>(random() % 64);
        const int lengthB = round % 5 == 0 ? lengthA : 1 + static_cast<int>(random() % 64);
        std::string a = strand(lengthA);
        // Often A itself or its reverse complement, for long runs.
        std::string b = round % 3 == 0   ? RevComp(a).substr(0, static_cast<std::size_t>(lengthB))
                        : round % 3 == 1 ? a.substr(0, static_cast<std::size_t>(lengthB))
                                         : strand(lengthB);
        // substr stops at the end of its source, so B can be shorter than lengthB; the functions
        // need the real length.
        const int lengthR = static_cast<int>(b.size());
        DimerLimits limits;
        // The draws reach beyond the strands of 1..64 bases: tarnuLength runs over 0..69, maxOK
        // over -2..11 and limitTenths over -40..119, so zero and negative limits occur too.
        limits.tarnuLength = static_cast<std::int16_t>(random() % 70);
        limits.from5 = static_cast<WORD>(random() % 24);
        limits.maxOK = static_cast<std::int16_t>(static_cast<int>(random() % 14) - 2);
        limits.limitTenths = static_cast<std::int16_t>(static_cast<int>(random() % 160) - 40);
        limits.kelvin = 273.15f + static_cast<float>(random() % 80);
        limits.rna = random() % 4 == 0 ? TRUE : FALSE;
        const std::string backwards = Backwards(a);
        // B goes in without RevComp, so it already stands for the partner's reverse complement. A
        // piece cut from the start of A therefore means a partner that pairs with A along that
        // whole piece.
        const bool duplex = HasDimerLetterWalk(b.c_str(), a.c_str(), lengthR, lengthA, limits);
        const bool stable = HasStable3DimerLetterWalk(b.c_str(), a.c_str(), lengthR, lengthA, limits);
        const std::string what = a + " / " + b + " round " + std::to_string(round);
        EXPECT_EQ(HasDimer(b.c_str(), a.c_str(), lengthR, lengthA, limits), duplex) << what;
        EXPECT_EQ(HasDimerReverse(backwards.c_str(), b.c_str(), lengthA, lengthR, limits), duplex) << what;
        EXPECT_EQ(HasStable3Dimer(b.c_str(), a.c_str(), lengthR, lengthA, limits), stable) << what;
        EXPECT_EQ(HasStable3DimerReverse(backwards.c_str(), b.c_str(), lengthA, lengthR, limits), stable) << what;
        EXPECT_EQ(HasDimerOrStable3Dimer(b.c_str(), a.c_str(), lengthR, lengthA, limits), stable || duplex) << what;
        // A strand against itself, either way round, as the strand chain tests it.
        const bool minus = round % 2 == 1;
        EXPECT_EQ(HasSelfDimer(a.c_str(), lengthA, minus, limits),
                  HasSelfDimerLetterWalk(a.c_str(), lengthA, minus, limits))
            << what;
        const bool self3 = HasSelfStable3DimerLetterWalk(a.c_str(), lengthA, minus, limits);
        EXPECT_EQ(HasSelfStable3Dimer(a.c_str(), lengthA, minus, limits), self3) << what;
        dimers += duplex;
        threePrimeDimers += stable;
        selfThreePrimeDimers += self3;
        ++cases;
    }
    // Both answers came up often.
    EXPECT_GT(dimers, cases / 5);
    EXPECT_LT(dimers, cases - cases / 5);
    EXPECT_GT(threePrimeDimers, cases / 5);
    EXPECT_LT(threePrimeDimers, cases - cases / 5);
    EXPECT_GT(selfThreePrimeDimers, cases / 5);
    EXPECT_LT(selfThreePrimeDimers, cases - cases / 5);
}

TEST(DimerTests, TheEngineUsesItsConditions) {
    engine_test::EngineFixture f(200);
    CSearchExpert& e = f.MakeEngine();
    e.m_dimLim = -7.1f;
    e.m_maxOK = 5;
    e.m_from5 = 0;
    e.m_tarnuLength = 16;
    const DimerLimits limits = e.GetDimerLimits();
    // The engine's limit is a negative energy, while the struct holds positive tenths: -7.1
    // becomes 71. As 7.1 has no exact float value, truncation could give 70.
    EXPECT_EQ(limits.limitTenths, 71);
    EXPECT_FLOAT_EQ(limits.kelvin, 298.15f);
    const std::string a = "CCCCCGAATTCCCCCC";
    const std::string r = RevComp(a);
    EXPECT_TRUE(e.HasDimer(r.c_str(), a.c_str()));
    e.m_maxOK = 6;
    EXPECT_FALSE(e.HasDimer(r.c_str(), a.c_str()));
    // The minus strand's form of step 7: the + text and its complement.
    const std::string plus = RevComp(a);
    // Only the letters are complemented, not their order, so the result is a written backwards.
    std::string complement = plus;
    for (char& c : complement)
        c = ComplementBase(c, FALSE);
    e.m_maxOK = 5;
    EXPECT_TRUE(e.HasDimerReverse(plus.c_str(), complement.c_str()));
}

}  // namespace
