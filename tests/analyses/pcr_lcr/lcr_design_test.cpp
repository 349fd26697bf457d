/*
 * Exercises the design of ligase chain reaction probes around a junction in a sequence. GrowToTm
 * lengthens a probe until its melting temperature is nearest a target, and FindJunction and
 * Compute use such growth to place four probes. A test then goes through Compute, SelectProbes and
 * SetMutation in that order, since variants are built from the selected probes; reports and saved
 * records are checked on the result. The fixture supplies 300 reproducible letters and fixed
 * reaction terms, and its helpers recompute expected temperatures and strands from the same values
 * the design holds.
 */
#include "analyses/pcr_lcr/lcr_design.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/notify_codes.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

namespace {

// A design that records what it announces.
class RecordingDesign : public LCRDesign {
public:
    // Codes in the order announced, so back() is the latest one.
    std::vector<UINT> m_heard;

protected:
    void Announce(UINT code) override { m_heard.push_back(code); }
};

class LCRDesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed mixed sequence of 300 letters (a linear congruential walk).
        unsigned state = 12345;
        for (int i = 0; i < 300; ++i) {
            // Unsigned arithmetic wraps, so each run gives the same letters. Bits 16 and 17 pick
            // the letter because the lowest bits of such a generator repeat after a few steps.
            state = state * 1103515245u + 12345u;
            m_letters += "ACGT"[(state >> 16) & 3];
        }
        CParameters parameters;
        parameters.SetDefaults(SG_ALL);
        parameters.UpdateDerivedValues();
        Use(m_design, m_letters);
        m_design.m_rlnC = parameters.m_rlnConc;
        m_design.m_saltTerm = parameters.m_saltCorrection;
        m_design.m_effectiveSalt = parameters.m_effMnvConc;
        m_design.m_strandConcentration = parameters.m_conc;
        m_design.m_targetTm = 55.0f;
        m_design.m_tailLength = 4;
    }
    static void Use(LCRDesign& design, const std::string& letters) {
        // Letters and length are set together; a test that changes its letters calls this again so
        // that the two agree.
        design.m_sequence = letters.c_str();
        design.m_sequenceLength = static_cast<LONG>(letters.size());
    }
    float Tm(LONG start, int length) const {
        return NNMeltingTemp(m_letters.c_str(), static_cast<int>(start), static_cast<WORD>(length), m_design.m_rlnC,
                             m_design.m_saltTerm, m_design.m_rna);
    }
    std::string ReverseComplementOf(LONG start, int length) const {
        // The string is sized beforehand because ReverseComplement writes straight into its
        // buffer.
        std::string out(static_cast<std::size_t>(length), ' ');
        ReverseComplement(m_letters.c_str() + start, out.data(), length, m_design.m_rna);
        return out;
    }
    // Junction at j, selected, with the mutation base.
    void SelectAt(LONG j) {
        m_design.m_junction = j;
        m_design.Compute();
        // A failing ASSERT leaves only this helper, before SelectProbes; the calling test carries
        // on.
        ASSERT_TRUE(m_design.m_computed) << j;
        m_design.SelectProbes(false);
    }

    std::string m_letters;
    RecordingDesign m_design;
};

TEST_F(LCRDesignTest, GrowthTakesTheNearerLengthAndTheLongerOnATie) {
    const LONG start = 100;
    int length = 0;
    float tm = 0;
    ASSERT_TRUE(m_design.GrowToTm(start, 55.0f, +1, length, tm));
    // Ensures that the next shorter length, used below, still has at least two letters.
    ASSERT_GT(length, 2);
    // The two lengths around the target, and a target halfway between their Tms.
    const float below = Tm(start, length - 1);
    const float above = Tm(start, length);
    // Both lengths are equally far from this target, whichever side of 55 the first result fell
    // on, so only the tie rule decides.
    const float middle = (below + above) / 2;
    ASSERT_TRUE(m_design.GrowToTm(start, middle, +1, length, tm));
    EXPECT_FLOAT_EQ(tm, above) << "a tie keeps the longer probe";
    const int longer = length;
    // Lowering the target by 0.05 brings it closer to the shorter probe and breaks the tie the
    // other way.
    ASSERT_TRUE(m_design.GrowToTm(start, middle - 0.05f, +1, length, tm));
    EXPECT_EQ(length, longer - 1);
    EXPECT_FLOAT_EQ(tm, below);
    // Leftwards the stretch ends at the start.
    ASSERT_TRUE(m_design.GrowToTm(start, 55.0f, -1, length, tm));
    // Growing left, start is the last letter of the probe: 10 letters from 100 would cover 91 to
    // 100.
    EXPECT_FLOAT_EQ(tm, Tm(start - length + 1, length));
}

TEST_F(LCRDesignTest, NoSetAtJunctionsNearEitherEnd) {
    // The probes run out of room here: at junction 2 the upper original has only letters 0 to 2,
    // and at 297 the upper common has only 298 and 299.
    for (const LONG j : {0L, 1L, 2L, 297L, 298L, 299L}) {
        m_design.m_junction = j;
        m_design.Compute();
        EXPECT_FALSE(m_design.m_computed) << j;
        // A failed Compute must also leave no probes behind in the current set.
        for (const LCRProbe& probe : m_design.m_current)
            EXPECT_FALSE(probe.Exists()) << j;
    }
    // Starts outside the sequence grow nothing.
    int length = 0;
    float tm = 0;
    EXPECT_FALSE(m_design.GrowToTm(-1, 55.0f, +1, length, tm));
    EXPECT_FALSE(m_design.GrowToTm(300, 55.0f, -1, length, tm));
}

TEST_F(LCRDesignTest, TheJunctionSearchStopsAtBothEnds) {
    // A target no stretch reaches: the walk turns right and would run off the end.
    EXPECT_EQ(m_design.FindJunction(5, 500.0f, -1), -1);
    EXPECT_EQ(m_design.FindJunction(290, 500.0f, +1), -1);
    // From the last letter the search can only move left, away from the junction.
    EXPECT_LT(m_design.FindJunction(299, 55.0f, -1), 299);
}

TEST_F(LCRDesignTest, ProbesGrowToAtMostTheLongestLength) {
    const std::string letters(600, 'A');
    Use(m_design, letters);
    auto tm = [&](int length) {
        return NNMeltingTemp(letters.c_str(), 0, static_cast<WORD>(length), m_design.m_rlnC, m_design.m_saltTerm, 0);
    };
    // The temperature must still rise past the longest length; otherwise the refusals below could
    // come from an unreachable target and not from the length limit.
    ASSERT_LT(tm(kMaxLCRProbeLength), tm(kMaxLCRProbeLength + 50));
    int length = 0;
    float found = 0;
    // Halfway between the last two lengths is a tie, which goes to the longer one, so growth has
    // to reach the limit exactly.
    const float reachable = (tm(kMaxLCRProbeLength - 1) + tm(kMaxLCRProbeLength)) / 2;
    ASSERT_TRUE(m_design.GrowToTm(0, reachable, +1, length, found));
    EXPECT_EQ(length, kMaxLCRProbeLength);
    const float beyond = tm(kMaxLCRProbeLength + 20);
    EXPECT_FALSE(m_design.GrowToTm(0, beyond, +1, length, found));
    // From the last letter leftwards there are 600 letters to use, so running out of sequence is
    // not what stops this.
    EXPECT_FALSE(m_design.GrowToTm(599, beyond, -1, length, found));
    EXPECT_EQ(m_design.FindJunction(300, beyond, -1), -1);
}

TEST_F(LCRDesignTest, AComputedSetHasItsFourProbesInsideTheSequence) {
    m_design.m_junction = 150;
    m_design.Compute();
    ASSERT_TRUE(m_design.m_computed);
    EXPECT_EQ(m_design.m_heard.back(), NOTIFY_LCR_COMPUTED);
    const LCRProbe* set = m_design.m_current;
    const int uo = set[LCRDesign::kUpperOriginal].Length();
    const int uc = set[LCRDesign::kUpperCommon].Length();
    const int lo = set[LCRDesign::kLowerOriginal].Length();
    const int lc = set[LCRDesign::kLowerCommon].Length();
    // The upper original ends on the junction letter and the upper common starts right after it.
    // On the lower strand the original covers the junction and letters to its right, while the
    // common covers those up to 149. Each pair therefore meets without a gap or an overlap.
    EXPECT_EQ(*set[LCRDesign::kUpperOriginal].text, m_letters.substr(150 - uo + 1, uo));
    EXPECT_EQ(*set[LCRDesign::kUpperCommon].text, m_letters.substr(151, uc));
    EXPECT_EQ(*set[LCRDesign::kLowerOriginal].text, ReverseComplementOf(150, lo));
    EXPECT_EQ(*set[LCRDesign::kLowerCommon].text, ReverseComplementOf(150 - lc, lc));
    // The target is 55 + 5 = 60. The nearest length may fall short of it, so the bound leaves 3
    // degrees of slack.
    EXPECT_GE(set[LCRDesign::kUpperCommon].tm, 57.0f) << "common probes aim 5 degrees higher";
    EXPECT_FLOAT_EQ(set[LCRDesign::kUpperOriginal].tm, Tm(150 - uo + 1, uo));
}

// On a run of A with R ln C -10 and no salt term, Tm(A x n) = 0.1 (91 (n - 1) 10000 /
// (151 + 240 (n - 1) + 10) - 2731.5): n 10 79.715, 11 82.180, 12 84.222, 13 85.942.
// A target of 80 keeps 10 letters (0.285 below against 2.180 above); the common probes'
// 85 keep 12 (0.778 below against 0.942 above).
class LCRRunOfATest : public LCRDesignTest {
protected:
    void SetUp() override {
        // The base setup comes first, since it would overwrite the sequence, the terms and the
        // target set here.
        LCRDesignTest::SetUp();
        m_run = std::string(100, 'A');
        Use(m_design, m_run);
        m_design.m_rlnC = -10.0f;
        m_design.m_saltTerm = 0.0f;
        m_design.m_targetTm = 80.0f;
    }
    std::string m_run;
};

TEST_F(LCRRunOfATest, CommonProbesAimFiveDegreesAboveTheOriginals) {
    m_design.m_junction = 50;
    m_design.Compute();
    ASSERT_TRUE(m_design.m_computed);
    const LCRProbe* set = m_design.m_current;
    struct Case {
        int probe;
        int length;
        float tm;
    } cases[] = {{LCRDesign::kUpperOriginal, 10, 79.715f},
                 {LCRDesign::kLowerOriginal, 10, 79.715f},
                 {LCRDesign::kUpperCommon, 12, 84.222f},
                 {LCRDesign::kLowerCommon, 12, 84.222f}};
    for (const Case& c : cases) {
        EXPECT_EQ(set[c.probe].Length(), c.length) << c.probe;
        // The expected temperatures are rounded to three decimals, hence the tolerance.
        EXPECT_NEAR(set[c.probe].tm, c.tm, 0.001f) << c.probe;
    }
    EXPECT_EQ(*set[LCRDesign::kLowerOriginal].text, std::string(10, 'T'));
}

TEST_F(LCRRunOfATest, TheJunctionSearchMakesRoomForTheCommonProbe) {
    // Growing to 80 reads 11 letters, to 85 reads 13. At 88 the original fits on the
    // left but the common one (89 .. 101) does not on the right: the search moves to
    // 86, whose common probe reads 87 .. 99.
    EXPECT_EQ(m_design.FindJunction(88, 80.0f, -1), 86);
    EXPECT_EQ(m_design.FindJunction(86, 80.0f, -1), 86);
    // At the left end the common probe of 11 would read 10 .. -2; the walk still moves
    // one place left for a missing neighbour, so it runs off the start. From 12 the
    // common probe reads 11 .. -1, from 13 it reads 12 .. 0 and fits.
    EXPECT_EQ(m_design.FindJunction(11, 80.0f, +1), -1);
    EXPECT_EQ(m_design.FindJunction(12, 80.0f, +1), -1);
    EXPECT_EQ(m_design.FindJunction(13, 80.0f, +1), 13);
    // A moved junction is no set.
    m_design.m_junction = 88;
    // Compute does not slide the junction to 86 as the search does; it makes a set only where the
    // search stays put.
    m_design.Compute();
    EXPECT_FALSE(m_design.m_computed);
    m_design.m_junction = 86;
    m_design.Compute();
    EXPECT_TRUE(m_design.m_computed);
    // Where neither side has room the search gives up.
    std::string shortRun(20, 'A');
    Use(m_design, shortRun);
    // With 20 letters the upper pair needs 11 up to and including the junction and 13 after it, so
    // the junction must be at least 10 and at most 6. The lower pair needs at least 13 and at most
    // 9. Neither can be met.
    EXPECT_EQ(m_design.FindJunction(10, 80.0f, -1), -1);
    EXPECT_EQ(m_design.FindJunction(10, 80.0f, +1), -1);
}

TEST_F(LCRDesignTest, VariantsForEachMutationBase) {
    SelectAt(150);
    const char own = m_letters[150];
    EXPECT_EQ(m_design.m_mutationBase, own);
    const int n = m_design.m_selection[LCRDesign::kUpperOriginal].Length();
    const int nl = m_design.m_selection[LCRDesign::kLowerOriginal].Length();
    for (const char base : {'A', 'C', 'G', 'T'}) {
        m_design.SetMutation(base);
        EXPECT_EQ(m_design.m_heard.back(), NOTIFY_LCR_MUTATION);
        // The letter already at the junction is no mutation, so both variants are cleared.
        if (base == own) {
            EXPECT_FALSE(m_design.m_upperVariant.Exists()) << base;
            EXPECT_FALSE(m_design.m_lowerVariant.Exists()) << base;
            continue;
        }
        ASSERT_TRUE(m_design.m_upperVariant.Exists()) << base;
        const std::string& upper = *m_design.m_upperVariant.text;
        const std::string& lower = *m_design.m_lowerVariant.text;
        // The text is the tail of 4 followed by the n probe letters, of which the last, at the
        // junction, is replaced by the mutation base.
        EXPECT_EQ(upper.size(), static_cast<std::size_t>(n + 4));
        EXPECT_EQ(upper.back(), base);
        // The lower probe also ends at the junction but reads the other strand, so it carries the
        // complement.
        EXPECT_EQ(lower.back(), ComplementBase(base, FALSE));
        EXPECT_EQ(upper.substr(4, n - 1), m_design.m_selection[LCRDesign::kUpperOriginal].text->substr(0, n - 1));
        // Only the n letters after the tail count towards the temperature, hence the start at 4.
        EXPECT_FLOAT_EQ(m_design.m_upperVariant.tm,
                        NNMeltingTemp(upper.c_str(), 4, static_cast<WORD>(n), m_design.m_rlnC, m_design.m_saltTerm, 0));
        EXPECT_EQ(lower.size(), static_cast<std::size_t>(nl + 4));
    }
}

TEST_F(LCRDesignTest, TailLettersMismatchTheirStrandForEveryLength) {
    SelectAt(150);
    const LONG s = 150;
    const int n = m_design.m_selection[LCRDesign::kUpperOriginal].Length();
    const int nl = m_design.m_selection[LCRDesign::kLowerOriginal].Length();
    // Must differ from the junction letter, or there would be no variant texts to read.
    const char other = m_letters[150] == 'A' ? 'C' : 'A';
    for (WORD t = 0; t <= 12; ++t) {
        // Set before SetMutation, which builds the variants with this tail length.
        m_design.m_tailLength = t;
        m_design.SetMutation(other);
        const std::string& upper = *m_design.m_upperVariant.text;
        const std::string& lower = *m_design.m_lowerVariant.text;
        ASSERT_EQ(upper.size(), static_cast<std::size_t>(n + t)) << t;
        ASSERT_EQ(lower.size(), static_cast<std::size_t>(nl + t)) << t;
        for (int i = 0; i < t; ++i) {
            // i counts outwards from the probe, so i = 0 is the tail letter next to it, opposite
            // place s - n. The upper probe reads like the sequence, so any other letter
            // mismatches: T for an A, and A for the rest.
            EXPECT_EQ(upper[t - 1 - i], m_letters[s - n - i] == 'A' ? 'T' : 'A') << t << " upper " << i;
            // The lower probe would pair through the complement. A sequence T would pair with A,
            // so it gets T; the rest can take A.
            EXPECT_EQ(lower[t - 1 - i], m_letters[s + nl + i] == 'T' ? 'T' : 'A') << t << " lower " << i;
        }
    }
}

TEST_F(LCRDesignTest, TailPlacesBeyondTheSequenceGetA) {
    // A junction whose upper original probe starts near the sequence start.
    LONG j = 3;
    // Stops at the first junction that gives a set, which keeps the stretch before the probe
    // short.
    for (; j < 100; ++j) {
        m_design.m_junction = j;
        m_design.Compute();
        if (m_design.m_computed)
            break;
    }
    ASSERT_TRUE(m_design.m_computed);
    m_design.SelectProbes(false);
    const int n = m_design.m_selection[LCRDesign::kUpperOriginal].Length();
    const LONG before = j - n + 1;  // letters before the probe
    // Five places more than there are letters. With 3 letters before the probe the tail is 8, and
    // places 3 to 7, which are upper[4] to upper[0], have no letter opposite.
    m_design.m_tailLength = static_cast<WORD>(before + 5);
    m_design.SetMutation(m_letters[j] == 'A' ? 'G' : 'A');
    const std::string& upper = *m_design.m_upperVariant.text;
    for (int i = static_cast<int>(before); i < m_design.m_tailLength; ++i)
        EXPECT_EQ(upper[m_design.m_tailLength - 1 - i], 'A') << i;
}

TEST_F(LCRDesignTest, RnaTailsAndMutationsUseU) {
    std::string rna = m_letters;
    for (char& letter : rna)
        if (letter == 'T')
            letter = 'U';
    m_letters = rna;
    Use(m_design, m_letters);
    // Set before SelectAt, because the probes and their complements depend on it.
    m_design.m_rna = 1;
    SelectAt(150);
    m_design.SetMutation(m_letters[150] == 'A' ? 'U' : 'A');
    const std::string& upper = *m_design.m_upperVariant.text;
    const int n = m_design.m_selection[LCRDesign::kUpperOriginal].Length();
    EXPECT_EQ(upper.find('T'), std::string::npos);
    // The tail rule is the same with U in place of T; 4 is the tail length from SetUp.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(upper[3 - i], m_letters[150 - n - i] == 'A' ? 'U' : 'A');
}

TEST_F(LCRDesignTest, ATargetOfZeroOrLessGrowsAtMostOneLetter) {
    int length = 0;
    float tm = 0;
    ASSERT_TRUE(m_design.GrowToTm(100, 0.0f, +1, length, tm));
    EXPECT_EQ(length, 1);
    ASSERT_TRUE(m_design.GrowToTm(100, -5.0f, +1, length, tm));
    EXPECT_EQ(length, 0);
    // Empty probes and no tail: the variants build without a last letter to change.
    m_design.m_targetTm = -10.0f;
    // At a target of -10 the common probes aim at -5, still below zero, so they too come out
    // empty.
    m_design.m_tailLength = 0;
    SelectAt(150);
    m_design.SetMutation(m_letters[150] == 'A' ? 'C' : 'A');
    // An empty probe still exists: having a text is separate from that text having letters.
    EXPECT_TRUE(m_design.m_upperVariant.Exists());
    CString report;
    m_design.WriteReport(report);
    EXPECT_NE(std::string(report).find("Variant Probe: "), std::string::npos);
}

TEST_F(LCRDesignTest, ReportNamesEachProbeByItsFirstPosition) {
    m_design.m_name = "SEQ";
    m_design.m_firstNumber = 1;
    CString empty;
    // Before anything is selected, all six entries are still written, in the order original,
    // common, variant.
    m_design.WriteReport(empty);
    EXPECT_EQ(std::string(empty),
              "Original Probe: (not selected)\n\nOriginal Probe: (not selected)\n\n"
              "Common Probe: (not selected)\n\nCommon Probe: (not selected)\n\n"
              "Variant Probe: (not selected)\n\nVariant Probe: (not selected)\n\n");
    SelectAt(150);
    m_design.SetMutation(m_letters[150] == 'A' ? 'C' : 'A');
    const LCRProbe* set = m_design.m_selection;
    CString report;
    m_design.WriteReport(report);
    const std::string text(report);
    auto name = [](const char* strand, long number, int length) {
        // With an upper original of 10 letters ending at number 151 this gives "SEQ:142U10".
        return "SEQ:" + std::to_string(number) + strand + std::to_string(length) + "\n";
    };
    const int uo = set[LCRDesign::kUpperOriginal].Length();
    const int lc = set[LCRDesign::kLowerCommon].Length();
    EXPECT_NE(text.find("Original Probe: " + name("U", 151 - uo + 1, uo)), std::string::npos) << text;
    EXPECT_NE(text.find("Original Probe: " + name("L", 151, set[LCRDesign::kLowerOriginal].Length())),
              std::string::npos);
    EXPECT_NE(text.find("Common Probe: " + name("U", 152, set[LCRDesign::kUpperCommon].Length())), std::string::npos);
    EXPECT_NE(text.find("Common Probe: " + name("L", 151 - lc, lc)), std::string::npos);
    // The tail counts in both the start and the length: 10 letters plus 4 would be "SEQ:138U14".
    EXPECT_NE(text.find("Variant Probe: " + name("U", 151 - (uo + 4) + 1, uo + 4)), std::string::npos);
    EXPECT_NE(text.find("Tm:               "), std::string::npos);
    // The literal is split because C is a hex digit and would be read as part of the escape \xB0.
    // The g after \xB5 below is not one, so that literal needs no split.
    EXPECT_NE(text.find("deltaG (25 \xC2\xB0"
                        "C):   "),
              std::string::npos);
    EXPECT_NE(text.find(" nmol/A260\n"), std::string::npos);
    EXPECT_NE(text.find(" \xC2\xB5g/A260\n\n"), std::string::npos);
}

TEST_F(LCRDesignTest, SavedWorkRoundTripAndBadRecordsAreRefused) {
    SelectAt(150);
    m_design.SetMutation(m_letters[150] == 'A' ? 'C' : 'A');
    CMemFile file;
    {
        // The inner block closes the archive before the bytes are taken, so that nothing is left
        // in its buffer.
        CArchive ar(&file, CArchive::store);
        m_design.SerializeDesign(ar);
    }
    const std::vector<BYTE> bytes = file.Data();
    RecordingDesign loaded;
    // The sequence is supplied before loading, as the positions in the record are checked against
    // its length.
    Use(loaded, m_letters);
    {
        CMemFile reading(bytes);
        CArchive ar(&reading, CArchive::load);
        loaded.SerializeDesign(ar);
    }
    EXPECT_EQ(loaded.m_junction, 150);
    EXPECT_EQ(loaded.m_selected, 150);
    EXPECT_EQ(loaded.m_mutationBase, m_design.m_mutationBase);
    EXPECT_EQ(*loaded.m_upperVariant.text, *m_design.m_upperVariant.text);
    EXPECT_EQ(*loaded.m_current[LCRDesign::kLowerCommon].text, *m_design.m_current[LCRDesign::kLowerCommon].text);
    EXPECT_FLOAT_EQ(loaded.m_lowerVariant.tm, m_design.m_lowerVariant.tm);

    struct Corrupt {
        const char* name;
        std::size_t offset;
        std::vector<BYTE> value;
    };
    // Offsets point into the saved bytes: the computed flag at 0, the base at 1, then the junction
    // at 2 and the selection at 6, four bytes each with the low byte first. 0x2C, 0x01 is 300, the
    // first position past letters 0 to 299.
    const Corrupt cases[] = {
        {"computed 2", 0, {2}},
        {"base X", 1, {'X'}},
        {"junction past the end", 2, {0x2C, 0x01, 0, 0}},  // 300
        {"junction negative", 2, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"selection past the end", 6, {0x2C, 0x01, 0, 0}},
        {"selection -2", 6, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"text longer than the record", 50, {0xFF, 0xFF, 0, 0}},
    };
    for (const Corrupt& entry : cases) {
        std::vector<BYTE> bad = bytes;
        std::copy(entry.value.begin(), entry.value.end(), bad.begin() + static_cast<long>(entry.offset));
        RecordingDesign target;
        Use(target, m_letters);
        // A marker value: a refused record must leave the design as it was, so 7 has to survive
        // the exception.
        target.m_junction = 7;
        CMemFile reading(bad);
        CArchive ar(&reading, CArchive::load);
        EXPECT_THROW(target.SerializeDesign(ar), CArchiveException) << entry.name;
        EXPECT_EQ(target.m_junction, 7) << entry.name;
        EXPECT_FALSE(target.m_upperVariant.Exists()) << entry.name;
    }
    // Truncated records, from no bytes at all upwards in steps of 7, must also be refused without
    // setting a selection.
    for (std::size_t cut = 0; cut < bytes.size(); cut += 7) {
        RecordingDesign target;
        Use(target, m_letters);
        CMemFile reading(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        CArchive ar(&reading, CArchive::load);
        EXPECT_THROW(target.SerializeDesign(ar), CArchiveException) << cut;
        EXPECT_EQ(target.m_selected, -1) << cut;
    }
}

}  // namespace
