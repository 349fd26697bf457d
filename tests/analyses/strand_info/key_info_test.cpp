/*
 * Checks the text block of strand properties from both ends. The first tests fill a record by hand
 * and compare the text written from it, so they need no sequence and no calculation. The fixture
 * tests go the other way: a pool holding a 61-letter sequence prepares a record, the calculation
 * fills it, and single fields are compared with the thermodynamic functions called directly on the
 * same letters. The kind letter, 'C', 'U' or 'L', picks the strand in both halves and has to be
 * the same when a record is prepared, computed and written.
 */
#include "analyses/strand_info/key_info_analysis.h"

#include <gtest/gtest.h>

#include <string>

#include "app/viewers/analysis_header.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "tests/support/analysis_pool.h"

namespace {

using analysis_test::PoolFixture;

// The record keeps a pointer to the name, so the string has static storage and outlives each
// record that SampleRecord returns by value.
const CString kName = "SEQ1";

// A record with values chosen to show every column of the block.
KeyInfoRecord SampleRecord() {
    KeyInfoRecord record;
    record.m_letters = "ACGTACGTACGTACGTACGT";
    record.m_sequenceName = &kName;
    record.m_length = 20;
    record.m_temperature = 37;
    record.m_primingEfficiency = 401;
    record.m_secondEfficiency = 380;
    record.m_positionNumber = 120;
    record.m_tm = 55.3f;
    // Set although the sample has a degeneracy of 1, where the block prints a single Tm. It
    // appears once a case raises the degeneracy, as in "55.3 to     61.9".
    record.m_tmRichest = 61.9f;
    record.m_freeEnergy = -24.6f;
    record.m_terminalFreeEnergy = -6.2f;
    record.m_nmolPerOD = 5.12f;
    record.m_microgramsPerOD = 31.4f;
    record.m_concentration = 250.0f;
    record.m_salt = 50.0f;
    record.m_degeneracy = 1.0;
    record.m_hasTerminalFreeEnergy = true;
    record.m_hasExtinction = true;
    return record;
}

// Returns a std::string so that the tests can search it and a failed comparison prints readable
// text.
std::string Block(char kind, const KeyInfoRecord& record) {
    CString out;
    WriteTarnuInfoBlock(out, kind, &record);
    return std::string(out);
}

// Compares the whole block, so any change in column width, line order or line breaks fails here.
// The heading joins name, position, kind and length as SEQ1:120U20, and the efficiencies are
// printed with m_secondEfficiency first, giving 380/401. The literals are split after \xB0 because
// the following C is a hex digit and would otherwise be read as part of the escape; the g after
// \xB5 is not one, so that literal needs no split.
TEST(KeyInfoBlock, UpperPrimerBlockLayout) {
    EXPECT_EQ(Block('U', SampleRecord()),
              "SEQ1:120U20 Upper Primer\n"
              "\n"
              "5' ACG TAC GTA CGT ACG TAC GT 3'\n"
              "Length:                 20-mer\n"
              "5'                     120\n"
              "Tm:                   55.3 \xC2\xB0"
              "C (salt 50.0 mM; tarnu 250.0 pM)\n"
              "deltaG (37 \xC2\xB0"
              "C):      -24.6 kcal/mol\n"
              "3'deltaG              -6.2 kcal/mol\n"
              "Degeneracy:              1\n"
              "P.E.#:             380/401\n"
              "1/E:                  5.12 nmol/A260\n"
              "                      31.4 \xC2\xB5g/A260");
}

// The lines that differ from the Upper Primer's block, by kind and values.
struct BlockCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    char kind;
    double degeneracy;
    short length;
    // Goes into m_hasTerminalFreeEnergy. When false, the 3'deltaG label stays in the block but no
    // value follows it.
    bool terminal;
    bool extinction;
    const char* heading;
    // Text that must occur somewhere in the block. Most fragments start with a line break, which
    // pins the label to the start of its line.
    const char* fragment;
};

class KeyInfoBlockCases : public testing::TestWithParam<BlockCase> {};

TEST_P(KeyInfoBlockCases, ShowTheirLines) {
    const BlockCase& c = GetParam();
    KeyInfoRecord record = SampleRecord();
    // Just these four fields change. The sample's 20 letters stay even in the case with length 4,
    // so what is checked there is the missing terminal value, not the letters.
    record.m_degeneracy = c.degeneracy;
    record.m_length = c.length;
    record.m_hasTerminalFreeEnergy = c.terminal;
    record.m_hasExtinction = c.extinction;
    const std::string block = Block(c.kind, record);
    EXPECT_EQ(block.substr(0, block.find('\n')), c.heading);
    EXPECT_NE(block.find(c.fragment), std::string::npos) << block;
    // The block ends on its last value, with or without the per-OD values: the
    // caller writes the breaks between blocks.
    ASSERT_FALSE(block.empty());
    // Calling back() on an empty string is undefined, which is why the check before it is fatal.
    EXPECT_NE(block.back(), '\n') << block;
}

// Each N multiplies the degeneracy by 4: six give 4^6 = 4096, still written whole, and seven give
// 4^7 = 16384, written as 1.64E+04. A single N already turns the Tm into a range. The 'C' cases
// show one efficiency where the primers show two.
INSTANTIATE_TEST_SUITE_P(Kinds, KeyInfoBlockCases,
                         testing::Values(BlockCase{"CurrentTarnuEfficiencyAlone", 'C', 1.0, 20, true, true,
                                                   "Current Tarnu (+ strand)", "\nP.E.#:                 401\n"},
                                         BlockCase{"LowerPrimerNamesItsThreePrimeEnd", 'L', 1.0, 20, true, true,
                                                   "SEQ1:120L20 Lower Primer", "\n3'                     120\n"},
                                         BlockCase{"OneNGivesTheTmRange", 'U', 4.0, 20, true, true,
                                                   "SEQ1:120U20 Upper Primer",
                                                   "\nTm:                   55.3 to     61.9 \xC2\xB0"},
                                         BlockCase{"SixNStayWhole", 'U', 4096.0, 20, true, true,
                                                   "SEQ1:120U20 Upper Primer", "\nDegeneracy:           4096\n"},
                                         BlockCase{"SevenNInExponentForm", 'U', 16384.0, 20, true, true,
                                                   "SEQ1:120U20 Upper Primer", "\nDegeneracy:       1.64E+04\n"},
                                         BlockCase{"ShortStrandHasNoTerminalValue", 'C', 1.0, 4, false, true,
                                                   "Current Tarnu (+ strand)", "\n3'deltaG\nDegeneracy:"},
                                         BlockCase{"NoAbsorbanceNoPerODValues", 'C', 1.0, 20, true, false,
                                                   "Current Tarnu (+ strand)", "\nP.E.#:                 401\n1/E:"}),
                         [](const testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

// 61 letters: every window of up to 51 letters fits.
constexpr const char* kSixty = "GGCCTGGAATAATAACAATTGAATTCCCCTAGTTTTGTCTGACGTACGGATCCAAGCTTAC";

class KeyInfoComputeTest : public testing::Test {
protected:
    KeyInfoComputeTest() : m_fixture(kSixty) {}
    CSequenceDataPool& Pool() { return m_fixture.Pool(); }
    // The record has to be prepared from the pool before it is computed. Each call starts from a
    // new record, so nothing carries over from an earlier one.
    KeyInfoRecord Current() {
        KeyInfoRecord record;
        PrepareCurrentTarnuRecord(record, Pool());
        ComputeKeyInfo(record, Pool(), 'C');
        return record;
    }
    KeyInfoRecord Primer(char slot) {
        KeyInfoRecord record;
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(PreparePrimerRecord(record, Pool(), slot));
        ComputeKeyInfo(record, Pool(), slot);
        return record;
    }
    PoolFixture m_fixture;
};

// Pins the length at which the melting temperature changes method: 50 letters still use nearest
// neighbours, 51 use the GC formula.
TEST_F(KeyInfoComputeTest, FiftyLettersByNearestNeighboursFiftyOneByGC) {
    Pool().SetTarnuLength(50);
    const KeyInfoRecord fifty = Current();
    EXPECT_FLOAT_EQ(fifty.m_tm,
                    NNMeltingTemp(kSixty, 0, 50, Pool().GetConcentrationTerm(), Pool().GetSaltCorrection(), FALSE));
    Pool().SetTarnuLength(51);
    // Drops the minus strand text, so the second record cannot start from letters filled in for
    // the 50-letter tarnu.
    Pool().EmptyMinusStrand();
    const KeyInfoRecord fiftyOne = Current();
    EXPECT_FLOAT_EQ(fiftyOne.m_tm, GCMeltingTempOfString(kSixty, 51, FALSE));
    // Shows that the two methods disagree on these 51 letters. If they agreed, the comparison
    // before it could not tell which one was used.
    EXPECT_NE(fiftyOne.m_tm,
              NNMeltingTemp(kSixty, 0, 51, Pool().GetConcentrationTerm(), Pool().GetSaltCorrection(), FALSE));
}

TEST_F(KeyInfoComputeTest, OneNRangesToTheVariantWithC) {
    // The N is at index 10. It stands for any of four letters, hence the degeneracy of 4, and the
    // upper end of the range is the Tm of the same text with C in that place.
    Pool().GetUpper()->SetFromText("GGCCTGGAATNATAACAATT", 0, 20);
    const KeyInfoRecord record = Primer('U');
    EXPECT_DOUBLE_EQ(record.m_degeneracy, 4.0);
    const float withC =
        NNMeltingTemp("GGCCTGGAATCATAACAATT", 0, 20, Pool().GetConcentrationTerm(), Pool().GetSaltCorrection(), FALSE);
    EXPECT_FLOAT_EQ(record.m_tmRichest, withC);
    EXPECT_NE(record.m_tm, record.m_tmRichest);
}

TEST_F(KeyInfoComputeTest, OnlyTheLowerPrimerTakesItsTerminalValueAtTheSetTemperature) {
    m_fixture.Settings().m_degrC = 37;
    Pool().GetUpper()->SetFromText("GGCCTGGAATAATAACAATT", 0, 20);
    Pool().GetLower()->SetFromText("GTAAGCTTGGATCCGTACGT", 40, 20);
    // The text is the primer's last six letters. Starting at index 1 and taking five leaves CAATT,
    // its 3' end. 298.15 K is 25 °C and 310.15 K is the 37 °C set above.
    const float at25 = StabilityToKcal(StretchFreeEnergy("ACAATT", 1, 5, FALSE, 298.15f));
    const float at37 = StabilityToKcal(StretchFreeEnergy("ACAATT", 1, 5, FALSE, 310.15f));
    // If both temperatures gave the same value, the checks below could not show which one was
    // used, so the test stops here.
    ASSERT_NE(at25, at37);
    EXPECT_FLOAT_EQ(Primer('U').m_terminalFreeEnergy, at25);
    EXPECT_FLOAT_EQ(Primer('L').m_terminalFreeEnergy,
                    StabilityToKcal(StretchFreeEnergy("GTACGT", 1, 5, FALSE, 310.15f)));
    // The first 20 sequence letters are the Upper Primer's letters, so the same expected value
    // serves for the current tarnu.
    Pool().SetTarnuLength(20);
    EXPECT_FLOAT_EQ(Current().m_terminalFreeEnergy, at25);
}

TEST_F(KeyInfoComputeTest, ShortTarnuHasNoTerminalValue) {
    // Four letters are one too few for the five-letter 3' end; at five the value appears.
    Pool().SetTarnuLength(4);
    const KeyInfoRecord record = Current();
    EXPECT_FALSE(record.m_hasTerminalFreeEnergy);
    Pool().SetTarnuLength(5);
    Pool().EmptyMinusStrand();
    EXPECT_TRUE(Current().m_hasTerminalFreeEnergy);
}

TEST_F(KeyInfoComputeTest, PrimerSitesOutsideTheSequenceAreStars) {
    // Two letters before the first sequence letter.
    Pool().GetUpper()->SetFromText("TTGGCCTGGAATAATAACAA", -2, 20);
    // The primer's 18 letters after TT equal the first 18 of the sequence, so the expected site is
    // two stars followed by those letters.
    const KeyInfoRecord upper = Primer('U');
    std::string stretch = std::string("**") + std::string(kSixty, 18);
    EXPECT_EQ(upper.m_secondEfficiency, PrimingEfficiencyAtSite(&Pool(), "TTGGCCTGGAATAATAACAA", stretch.c_str(), 20));
    EXPECT_NE(upper.m_secondEfficiency, upper.m_primingEfficiency);

    // Two letters beyond the sequence end: the reverse complement of the site starts
    // with them.
    Pool().GetLower()->SetFromText("AAGTAAGCTTGGATCCGTAC", 43, 20);
    // From index 43 the 61-letter sequence has 18 letters left, two short of the primer's 20. For
    // a Lower Primer the site goes in as the first strand and the primer as the second, the
    // reverse of the Upper Primer's call.
    const KeyInfoRecord lower = Primer('L');
    std::string site(kSixty + 43, 18);
    std::string reversed(18, ' ');
    ReverseComplement(site.c_str(), reversed.data(), 18, FALSE);
    stretch = "**" + reversed;
    EXPECT_EQ(lower.m_secondEfficiency, PrimingEfficiencyAtSite(&Pool(), stretch.c_str(), "AAGTAAGCTTGGATCCGTAC", 20));
}

TEST_F(KeyInfoComputeTest, PerODValuesFollowTheExtinction) {
    float nmol = 0;
    float micrograms = 0;
    ASSERT_TRUE(ComputePerOD("ACGT", 4, FALSE, nmol, micrograms));
    const float extinction = ExtinctionCoefficientNN("ACGT", 0, 4, FALSE);
    // Both values divide by the same extinction, so their ratio is the molecular mass divided by
    // 1000.
    EXPECT_FLOAT_EQ(nmol, 1000.0f / extinction);
    EXPECT_FLOAT_EQ(micrograms, MrOfStretch("ACGT", 0, 4, FALSE) / extinction);
    // One letter has no pair to take an extinction from: no value, not a division by 0.
    EXPECT_FALSE(ComputePerOD("A", 1, FALSE, nmol, micrograms));
}

}  // namespace
