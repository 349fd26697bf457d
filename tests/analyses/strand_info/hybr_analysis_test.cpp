/*
 * Checks the hybridization time calculation without a window. Prepare takes fragment length and
 * concentration from the settings, the Commit methods take entries in the unit currently shown,
 * and Compute derives the times and whichever of mass and molar concentration was not entered
 * last. StoreInto writes length and concentration back to the settings. Concentrations are nM in
 * the analysis but pM in the settings, a factor of 1000 that runs through the expected values.
 */
#include "analyses/strand_info/hybr_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_properties.h"
#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

// The larger unit starts only above its limit: 3600 and 60 exactly still use the smaller one, and
// 1 second exactly still gets six decimals. For 7384 seconds, two hours leave 184 seconds, which
// is 3.07 and so 3.1 minutes.
TEST(HybrTimeTextTest, FormatByMagnitude) {
    const struct {
        float seconds;
        const char* text;
    } cases[] = {
        {3600.5f, "= 1 h 0.0 min"}, {3600.0f, "= 60 min 0.0 sec"},  // exactly an hour still counts in minutes
        {7384.0f, "= 2 h 3.1 min"}, {226.9f, "= 3 min 46.9 sec"},  {60.0f, "= 60.0 sec"},
        {45.377f, "= 45.4 sec"},    {1.0f, "= 1.000000 sec"},      {0.25f, "= 0.250000 sec"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(HybrTimeText(c.seconds)), c.text) << c.seconds;
}

class HybrAnalysisTest : public testing::Test {
protected:
    HybrAnalysisTest() : m_fixture("ACGTACGTACGTACGTACGTACGT") {}
    CSequenceDataPool& Pool() { return m_fixture.Pool(); }
    CParameters& Settings() { return m_fixture.Settings(); }
    // Prints what the last Compute left behind, so a test has to run Prepare and Compute first.
    std::string Report() const {
        CString out;
        m_analysis.WriteReport(out);
        return std::string(out);
    }

    PoolFixture m_fixture;
    HybrAnalysis m_analysis;
};

TEST_F(HybrAnalysisTest, DefaultsGiveTheExampleTimes) {
    m_analysis.Prepare(Pool());
    // The length is the fragment length of the settings, not the 24 letters of the fixture's
    // sequence.
    EXPECT_EQ(m_analysis.m_length, 21);
    EXPECT_FLOAT_EQ(m_analysis.m_molar, 200.0f);
    m_analysis.Compute(Pool());
    // Half time is length x ln 2 / (sqrt(length) x nM x 3.5e-4): 14.556 / 0.32078 = 45.38 seconds.
    // Five of these give the total of 226.9 seconds.
    EXPECT_NEAR(m_analysis.m_half, 21 * 0.693147 / (std::sqrt(21.0) * 200 * 3.5e-4), 1e-3);
    EXPECT_NEAR(m_analysis.m_half, 45.4, 0.05);
    EXPECT_FLOAT_EQ(m_analysis.m_total, 5 * m_analysis.m_half);
    const float m50 = MeanResidueMass(50.0f, FALSE);
    // A residue mass of about 309 x 21 residues x 200 nM is in ng per litre; the factor 0.001
    // makes it about 1298 ng/ml.
    EXPECT_FLOAT_EQ(m_analysis.m_mass, m50 * 21 * 200 * 0.001f);
    EXPECT_EQ(m_analysis.m_massUnit, 1000);  // about 1300 ng/ml
    EXPECT_EQ(Report(),
              "DNA Length:       21nt.\n"
              "Concentration: 200.0nM\n"
              "               1.298\xC2\xB5g/ml\n"
              "T\xC2\xBD = 45.4 sec\n"
              "T  = 3 min 46.9 sec");
}

TEST_F(HybrAnalysisTest, MolarEntryInTheShownUnitChangesTheUnit) {
    m_analysis.Prepare(Pool());
    m_analysis.Compute(Pool());
    ASSERT_EQ(m_analysis.m_molarUnit, 1);
    // The unit is nM here, so 2500 is taken as it stands. Committing already moves the unit to uM
    // and the shown value to 2.5, without a call to Compute.
    EXPECT_TRUE(m_analysis.CommitMolar(2500.0f));
    EXPECT_FLOAT_EQ(m_analysis.m_molar, 2500.0f);
    EXPECT_EQ(m_analysis.m_molarUnit, 1000);
    EXPECT_FLOAT_EQ(m_analysis.m_shownMolar, 2.5f);
    // The next entry is taken in uM.
    EXPECT_TRUE(m_analysis.CommitMolar(0.5f));
    // 0.5 x 1000 = 500 nM, which falls below 1000 and brings the unit back to nM.
    EXPECT_FLOAT_EQ(m_analysis.m_molar, 500.0f);
    EXPECT_EQ(m_analysis.m_molarUnit, 1);
    EXPECT_FALSE(m_analysis.CommitMolar(500.0f)) << "the value shown is no change";
}

TEST_F(HybrAnalysisTest, MassEntryDrivesTheMolarValueOnce) {
    m_analysis.Prepare(Pool());
    m_analysis.Compute(Pool());
    ASSERT_EQ(m_analysis.m_massUnit, 1000);
    EXPECT_TRUE(m_analysis.CommitMass(2.0f));  // 2 ug/ml
    EXPECT_FLOAT_EQ(m_analysis.m_mass, 2000.0f);
    m_analysis.Compute(Pool());
    const float m50 = MeanResidueMass(50.0f, FALSE);
    // The mass formula solved for the concentration: 2000 x 1000 / 309 / 21 is about 308 nM.
    EXPECT_FLOAT_EQ(m_analysis.m_molar, 2000.0f * 1000.0f / m50 / 21.0f);
    // Compute clears the flag after using the entered mass. If it stayed set, the mass would hold
    // at 2000 in the next step instead of doubling with the length.
    EXPECT_EQ(m_analysis.m_massEntered, 0);
    // From now on the mass follows the molar value again.
    EXPECT_TRUE(m_analysis.CommitLength(42));
    m_analysis.Compute(Pool());
    EXPECT_NEAR(m_analysis.m_mass, 4000.0f, 0.5f);
}

TEST_F(HybrAnalysisTest, SameLengthIsNoChange) {
    m_analysis.Prepare(Pool());
    EXPECT_FALSE(m_analysis.CommitLength(21));
    EXPECT_TRUE(m_analysis.CommitLength(30));
    EXPECT_EQ(m_analysis.m_length, 30);
}

TEST_F(HybrAnalysisTest, StoresLengthAndPicomolarConcentration) {
    m_analysis.Prepare(Pool());
    m_analysis.CommitLength(30);
    m_analysis.CommitMolar(50.0f);
    m_analysis.Compute(Pool());
    m_analysis.StoreInto(Settings());
    EXPECT_EQ(Settings().m_hybrFragmentLen, 30);
    // 50 nM is stored as 50000 pM.
    EXPECT_FLOAT_EQ(Settings().m_hybrConc, 50000.0f);
}

// A length and a concentration of 0 would make the half time 0 / 0. Prepare replaces them with the
// minimum length and 200 nM, so Compute never meets them.
TEST_F(HybrAnalysisTest, ZeroSettingsCannotDivideByZero) {
    Settings().m_hybrFragmentLen = 0;
    Settings().m_hybrConc = 0.0f;
    m_analysis.Prepare(Pool());
    EXPECT_EQ(m_analysis.m_length, kMinHybrLength);
    EXPECT_FLOAT_EQ(m_analysis.m_molar, 200.0f);
    m_analysis.Compute(Pool());
    EXPECT_TRUE(std::isfinite(m_analysis.m_half));
    EXPECT_GT(m_analysis.m_half, 0.0f);
}

TEST_F(HybrAnalysisTest, RnaLabelAndMicromolarReport) {
    Settings().m_hybrConc = 2.5e6f;  // 2.5 uM
    Settings().m_hybrFragmentLen = 150;
    // Switched before Prepare and Compute, so the mass uses RNA residues: 120357 ng/ml / (150 x
    // 2500 x 0.001) is about 321 per residue, against about 309 for DNA.
    Pool().ToggleDnaRna();
    m_analysis.Prepare(Pool());
    m_analysis.Compute(Pool());
    EXPECT_EQ(Report(),
              "RNA Length:        150nt.\n"
              "Concentration:     2.5\xC2\xB5M\n"
              "               120.357\xC2\xB5g/ml\n"
              "T\xC2\xBD = 9.7 sec\n"
              "T  = 48.5 sec");
}

}  // namespace
