/*
 * Checks the arithmetic behind a strand's OD, mass, amount, volume and concentration, with no
 * window involved. Each test on a sequence opens a ConcAnalysis in a fixed order: InitFrom takes
 * the settings, Prepare looks at the sequence pool, Compute derives the quantities. Settings and
 * primers therefore have to be in place before Open is called. The expected numbers follow from
 * the extinction and molar mass worked out above kSequence, or are ratios to a copy taken before
 * the change.
 */
#include "analyses/strand_info/conc_analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "chemistry/strands/strand_properties.h"
#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

// The current tarnu is five times ACGT: molar mass 18.02 + 5 x (313.21 + 289.19 +
// 329.21 + 304.2) = 6197.07 g/mol, extinction 19 pair values less 18 inner letters
// = 389.6 - 190.9 = 198.7 mM-1 cm-1.
constexpr const char* kSequence = "ACGTACGTACGTACGTACGTGGATCCAAGCTTACGTTTGAATTCCCGGGTTACGTAAGCTTGGATCC";

class ConcTest : public testing::Test {
protected:
    // The minus strand is emptied after the tarnu length is set, and again in the test that moves
    // the position, so that it is not left over from the tarnu before.
    ConcTest() : m_fixture(kSequence) {
        Pool().SetTarnuLength(20);
        Pool().EmptyMinusStrand();
    }
    CSequenceDataPool& Pool() { return m_fixture.Pool(); }
    // The settings are read here only, by InitFrom. A test that changes the strand of an open
    // analysis repeats just Prepare and Compute and so keeps the quantities it had.
    ConcAnalysis Open() {
        ConcAnalysis values;
        values.InitFrom(Pool(), m_fixture.Settings());
        values.Prepare(Pool());
        values.Compute();
        return values;
    }
    std::string Report(const ConcAnalysis& values) {
        CString out;
        values.WriteReport(out, Pool());
        return std::string(out);
    }
    PoolFixture m_fixture;
};

TEST_F(ConcTest, OneOdOfTheTarnuInItsDefaultSolution) {
    const ConcAnalysis values = Open();
    EXPECT_NEAR(values.m_selectedExtinction, 198.7f, 1e-3f);
    EXPECT_NEAR(values.m_selectedMolarMass, 6197.07f, 0.01f);
    // 1 OD is 1000 / 198.7 nmol; in 10 uM that is 503.3 uL.
    EXPECT_NEAR(values.m_amount, 1e6f / 198.7f, 0.01f);
    // The amount is held in pmol and 1 uM is 1 pmol/uL, so 5032.7 pmol / 10 uM = 503.3 uL.
    EXPECT_NEAR(values.m_volume, 1e6f / 198.7f / 10.0f, 0.01f);
    // 5.0327 nmol x 6197.07 g/mol = 31188 ng, which is 31.19 ug.
    EXPECT_NEAR(values.m_mass, 6197.07f / 198.7f, 0.01f);
    CString block;
    values.WriteBlock(block, CSK_CURRENT_PLUS);
    // The amount of 5032.7 pmol has passed 1000 and is shown as 5.033 nmol, while 503.3 uL has not
    // and keeps the small unit. At exactly 1 OD the per-OD figures in the heading equal the
    // quantities below it.
    EXPECT_EQ(std::string(block),
              "Current +Tarnu: 5.03 nmol/OD, 31.2 \xC2\xB5g/OD\n"
              "\n"
              "         31.2 \xC2\xB5g\n"
              "    or    1.0 OD(260)\n"
              "    or  5.033 nmol\n"
              "    in  503.3 \xC2\xB5L\n"
              "yields   10.0 \xC2\xB5M");
}

TEST(ConcUnits, QuantitiesSwitchToThousandsFromOneThousand) {
    struct Case {
        float value;
        float shown;
        WORD unit;
    };
    for (const Case c : {Case{999.0f, 999.0f, 1}, Case{1000.0f, 1.0f, 1000}, Case{1500.0f, 1.5f, 1000},
                         Case{0.5f, 0.5f, 1}, Case{250000.0f, 250.0f, 1000}}) {
        // Starts at 1000 so that the cases expecting 1 prove that ShownQuantity writes the unit
        // back in both directions.
        WORD unit = 1000;
        SCOPED_TRACE(c.value);
        EXPECT_FLOAT_EQ(ShownQuantity(c.value, unit), c.shown);
        EXPECT_EQ(unit, c.unit);
    }
    // The labels depend on the unit fields alone, so neither a pool nor Compute is needed. Unit 1
    // stands for pmol, ug, uL and nM, and 1000 for the next larger one; OD has a single label.
    ConcAnalysis values;
    values.m_amountUnit = 1000;
    values.m_massUnit = 1;
    values.m_volumeUnit = 1000;
    values.m_concentrationUnit = 1;
    EXPECT_EQ(std::string(values.UnitLabel(ConcField::amount)), "nmol");
    EXPECT_EQ(std::string(values.UnitLabel(ConcField::mass)), "\xC2\xB5g");
    EXPECT_EQ(std::string(values.UnitLabel(ConcField::volume)), "mL");
    EXPECT_EQ(std::string(values.UnitLabel(ConcField::concentration)), "nM");
    EXPECT_EQ(std::string(values.UnitLabel(ConcField::od)), "OD(260)");
}

// Each quantity typed twice as large, and what becomes of the five.
struct FieldRule {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    BYTE constantVolume;
    ConcField field;
    // Each factor is the value after the entry divided by the value before it, so 1 means the
    // quantity must stay as it was.
    float od, mass, amount, volume, concentration;  // factors
};

class ConcFieldRules : public ConcTest, public testing::WithParamInterface<FieldRule> {};

// Takes the path of a typed entry: CheckValue accepts it, ApplyField puts it in, and Compute
// brings the other quantities into line.
TEST_P(ConcFieldRules, TwiceTheValue) {
    const FieldRule& rule = GetParam();
    // Set before Open, because the analysis takes its mode from the settings in InitFrom.
    m_fixture.Settings().m_constVol = rule.constantVolume;
    ConcAnalysis values = Open();
    const ConcAnalysis before = values;
    float typed = 0;
    switch (rule.field) {
        case ConcField::mass: typed = before.m_mass; break;
        case ConcField::od: typed = before.m_od; break;
        case ConcField::amount: typed = before.m_amount; break;
        case ConcField::volume: typed = before.m_volume; break;
        case ConcField::concentration: typed = before.m_concentration; break;
    }
    ASSERT_TRUE(values.CheckValue(rule.field, 2 * typed));
    values.ApplyField(rule.field, 2 * typed);
    values.Compute();
    EXPECT_NEAR(values.m_od / before.m_od, rule.od, 1e-5f);
    EXPECT_NEAR(values.m_mass / before.m_mass, rule.mass, 1e-5f);
    EXPECT_NEAR(values.m_amount / before.m_amount, rule.amount, 1e-5f);
    EXPECT_NEAR(values.m_volume / before.m_volume, rule.volume, 1e-5f);
    EXPECT_NEAR(values.m_concentration / before.m_concentration, rule.concentration, 1e-5f);
}

// In each row the amount factor equals volume times concentration, and OD and mass follow the
// amount. With constant concentration a doubled mass needs twice the volume (2 = 2 x 1); with
// constant volume it doubles the concentration (2 = 1 x 2). Typing the quantity that is held
// constant is allowed too: a doubled concentration then halves the volume (1 = 0.5 x 2), and a
// doubled volume halves the concentration.
INSTANTIATE_TEST_SUITE_P(Modes, ConcFieldRules,
                         testing::Values(FieldRule{"ConcentrationMass", 0, ConcField::mass, 2, 2, 2, 2, 1},
                                         FieldRule{"ConcentrationOD", 0, ConcField::od, 2, 2, 2, 2, 1},
                                         FieldRule{"ConcentrationAmount", 0, ConcField::amount, 2, 2, 2, 2, 1},
                                         FieldRule{"ConcentrationVolume", 0, ConcField::volume, 2, 2, 2, 2, 1},
                                         FieldRule{"ConcentrationConcentration", 0, ConcField::concentration, 1, 1, 1,
                                                   0.5f, 2},
                                         FieldRule{"VolumeMass", 1, ConcField::mass, 2, 2, 2, 1, 2},
                                         FieldRule{"VolumeOD", 1, ConcField::od, 2, 2, 2, 1, 2},
                                         FieldRule{"VolumeAmount", 1, ConcField::amount, 2, 2, 2, 1, 2},
                                         FieldRule{"VolumeVolume", 1, ConcField::volume, 1, 1, 1, 2, 0.5f},
                                         FieldRule{"VolumeConcentration", 1, ConcField::concentration, 2, 2, 2, 1, 2}),
                         [](const testing::TestParamInfo<FieldRule>& info) { return std::string(info.param.name); });

// CheckValue judges the derived quantities as well as the typed one. An amount of 1e-14 pmol would
// weigh about 6e-17 ug, whereas 1e-3 pmol gives 6e-6 ug and passes. At 1e-38 nM the volume would
// be 5032.7 x 1000 / 1e-38, about 5e44 uL, beyond the float limit of about 3.4e38.
TEST_F(ConcTest, RefusedValues) {
    const ConcAnalysis values = Open();
    EXPECT_FALSE(values.CheckValue(ConcField::amount, 0.0f));
    EXPECT_FALSE(values.CheckValue(ConcField::volume, -3.0f));
    // An amount this small would make the mass print as 0.
    EXPECT_FALSE(values.CheckValue(ConcField::amount, 1e-14f));
    EXPECT_TRUE(values.CheckValue(ConcField::amount, 1e-3f));
    // A concentration that overflows the volume is no number to show either.
    EXPECT_FALSE(values.CheckValue(ConcField::concentration, 1e-38f));
}

TEST_F(ConcTest, OtherStrandUnderConstantVolumeKeepsTheAmount) {
    m_fixture.Settings().m_constVol = 1;
    // ACGTACGT... is its own reverse complement: a tarnu further on.
    Pool().m_currentPosition = 20;
    Pool().EmptyMinusStrand();
    ConcAnalysis values = Open();
    const ConcAnalysis plus = values;
    values.m_strandKind = CSK_CURRENT_MINUS;
    // InitFrom is left out on purpose: the amount and volume of the plus strand must carry over
    // while extinction and molar mass change to those of the minus strand.
    values.Prepare(Pool());
    values.Compute();
    const float ratio = values.m_selectedExtinction / plus.m_selectedExtinction;
    // With equal extinctions the OD check below would pass even if the OD were never recomputed.
    ASSERT_NE(ratio, 1.0f);
    EXPECT_NEAR(values.m_amount, plus.m_amount, 1e-3f);
    EXPECT_NEAR(values.m_volume, plus.m_volume, 1e-3f);
    EXPECT_FLOAT_EQ(values.m_concentration, plus.m_concentration);
    // OD is amount times extinction, so at a fixed amount it changes by the ratio of the
    // extinctions.
    EXPECT_NEAR(values.m_od, plus.m_od * ratio, 1e-5f);
    // The same amount of another strand weighs by its molar mass.
    EXPECT_NEAR(values.m_mass / plus.m_mass, values.m_selectedMolarMass / plus.m_selectedMolarMass, 1e-5f);
}

// The pool has no primers here, so their blocks and that of the product must be absent. The
// leading blank line in the searched texts also shows that blocks are separated, with none before
// the first.
TEST_F(ConcTest, ReportListsTheStrandsThatExist) {
    const std::string report = Report(Open());
    EXPECT_NE(report.find("Current +Tarnu: "), std::string::npos);
    EXPECT_NE(report.find("\n\nCurrent -Tarnu: "), std::string::npos);
    EXPECT_NE(report.find("\n\nEntire Sequence (ds): "), std::string::npos);
    EXPECT_EQ(report.find("Upper Primer:"), std::string::npos);
    EXPECT_EQ(report.find("PCR Product"), std::string::npos);
}

TEST_F(ConcTest, ConstantVolumeReportSkipsTheMissingUpperPrimerAndLeavesTheWindowAlone) {
    m_fixture.Settings().m_constVol = 1;
    // The text has 19 letters, matching the last argument. With no Upper Primer there is still no
    // product, which leaves four blocks: both tarnu strands, the entire sequence and the Lower
    // Primer.
    Pool().GetLower()->SetFromText("GGATCCAAGCTTACGTAAC", 40, 19);
    const ConcAnalysis values = Open();
    const std::string report = Report(values);
    // Every block keeps the amount of the chosen strand; none has a negative OD.
    const std::string amount = "    or  5.033 nmol\n";
    std::size_t blocks = 0;
    // The search resumes one character after each hit; from the hit itself it would find the same
    // place forever.
    for (std::size_t at = report.find(amount); at != std::string::npos; at = report.find(amount, at + 1))
        ++blocks;
    EXPECT_EQ(blocks, 4u) << report;
    EXPECT_NE(report.find("\n\nLower Primer: "), std::string::npos);
    EXPECT_EQ(report.find("    or   -"), std::string::npos) << report;
    // The report leaves the window's own values as they were.
    ConcAnalysis after = values;
    Report(after);
    // Compared exactly, without a tolerance, because these values must be untouched and not merely
    // recomputed to something close.
    EXPECT_EQ(after.m_od, values.m_od);
    EXPECT_EQ(after.m_strandKind, values.m_strandKind);
    EXPECT_EQ(after.m_selectedExtinction, values.m_selectedExtinction);
}

TEST_F(ConcTest, MissingChosenStrandFallsBackToTheTarnu) {
    m_fixture.Settings().m_concSeq = CSK_UPPER;
    // The fallback changes the analysis, not the setting: once the primer exists, the next Open
    // finds CSK_UPPER still chosen and uses it.
    EXPECT_EQ(Open().m_strandKind, CSK_CURRENT_PLUS);
    Pool().GetUpper()->SetFromText("ACGTACGTAC", 0, 10);
    EXPECT_EQ(Open().m_strandKind, CSK_UPPER);
    m_fixture.Settings().m_concSeq = CSK_PRODUCT;
    EXPECT_EQ(Open().m_strandKind, CSK_CURRENT_PLUS) << "no Lower Primer, no product";
}

}  // namespace
