/*
 * Checks that a sequence pool keeps its derived data in step with its letters, settings and
 * primers, in memory and through an archive. Most cases put letters into the process-wide pending
 * sequence, construct a pool that takes them over, change one thing, and compare the result with
 * tables or energies computed separately. The pools point at the fixture's settings, so a case
 * changes those before it builds a pool or asks for a recompute. The archive cases store a pool to
 * bytes, alter or cut them, and expect either an equal pool or an exception with the old pool
 * intact. A final hash pins table values over random input.
 */
#include "chemistry/sequence/sequence_data_pool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/frequency_table.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/sequence/strand_td.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/exceptions.h"
#include "tests/chemistry/archive_bytes.h"

namespace {

const std::string kDataDir = TARNU_TEST_DATA_DIR;

// Returns a new[] buffer with its terminator. No caller here frees it: it goes to the pending
// sequence or straight to a pool, which takes it over.
char* NewLetters(const std::string& text) {
    char* letters = new char[text.size() + 1];
    std::memcpy(letters, text.c_str(), text.size() + 1);
    return letters;
}

// A sequence of n letters that repeats a mixed 23-letter motif.
std::string Letters(std::size_t n, const std::string& motif = "ACGTTGCAAGGCTTACCGATCGA") {
    // Whole motifs are appended until there is enough, then the excess is cut. For n = 30 and the
    // 23-letter motif, two copies make 46 letters and resize leaves 30. The motif must not be
    // empty, or the loop would never end for n above 0.
    std::string text;
    while (text.size() < n)
        text += motif;
    text.resize(n);
    return text;
}

class SequenceDataPoolTest : public testing::Test {
protected:
    // The pending sequence outlives a single test, so it is cleared before and after each one.
    // Otherwise a pool built without an import could pick up letters left by an earlier test.
    void SetUp() override {
        m_settings.SetDefaults(SG_ALL);
        ThePendingSequence().Reset();
    }
    void TearDown() override { ThePendingSequence().Reset(); }

    // A pool made as a document makes it: the import's result is pending.
    std::unique_ptr<CSequenceDataPool> MakePool(const std::string& letters, const char* name = "",
                                                const char* fileName = "file.seq", LONG firstNumber = 1) {
        PendingSequence& pending = ThePendingSequence();
        // Resetting first means that fields not set below do not carry over from an earlier call
        // in the same test.
        pending.Reset();
        pending.m_fileName = fileName;
        pending.m_name = name;
        pending.m_sequence = NewLetters(letters);
        pending.m_length = static_cast<LONG>(letters.size());
        pending.m_firstNumber = firstNumber;
        // The constructor empties the pending sequence, so a test can call this several times and
        // hold several pools at once.
        return std::make_unique<CSequenceDataPool>(&m_settings);
    }

    // The pools keep a pointer to this object. As a fixture member it outlives the pools, which
    // are locals of the test bodies.
    CParameters m_settings;
};

// Every value of two tables alike, with their statistics.
void ExpectSameTable(const CScoreTable* a, const CScoreTable* b, const char* what) {
    ASSERT_TRUE(a && b) << what;
    EXPECT_EQ(a->GetKind(), b->GetKind()) << what;
    EXPECT_EQ(a->GetWindow(), b->GetWindow()) << what;
    EXPECT_EQ(a->GetValues(), b->GetValues()) << what;
    EXPECT_EQ(a->GetMinimum(), b->GetMinimum()) << what;
    EXPECT_EQ(a->GetMaximum(), b->GetMaximum()) << what;
    EXPECT_EQ(a->GetMean(), b->GetMean()) << what;
}

TEST_F(SequenceDataPoolTest, TakesThePendingSequence) {
    auto pool = MakePool(Letters(100), "AB009602", "x.seq", -5);
    // A null pointer here shows that the letters changed owner, so the reset in TearDown cannot
    // free them a second time.
    EXPECT_EQ(ThePendingSequence().m_sequence, nullptr);
    EXPECT_EQ(pool->m_name, "AB009602");
    EXPECT_EQ(pool->GetSequenceLength(), 100);
    EXPECT_EQ(std::string(pool->GetSequence()), Letters(100));
    EXPECT_EQ(pool->m_firstNumber, -5);
    EXPECT_EQ(pool->GetTarnuLength(), 21);
    EXPECT_EQ(pool->GetRna(), 0);
    EXPECT_EQ(pool->m_composition.m_count[CompositionCounts::kTotal], 100u);
    // [Graph] 1 with a tarnu of 21: Tm windows; internal stability of pentamers.
    ASSERT_NE(pool->GetMainTable(), nullptr);
    EXPECT_EQ(pool->GetMainTable()->GetKind(), CScoreTable::meltingTemp);
    // A sequence of n letters has n - w + 1 windows of length w: 100 - 21 + 1 = 80 here, and 100 -
    // 5 + 1 = 96 for the pentamers below.
    EXPECT_EQ(pool->GetMainTable()->GetCount(), 80);
    EXPECT_EQ(pool->GetMainTable()->GetPool(), pool.get());
    ASSERT_NE(pool->GetPentamerTable(), nullptr);
    EXPECT_EQ(pool->GetPentamerTable()->GetWindow(), 5);
    EXPECT_EQ(pool->GetPentamerTable()->GetCount(), 96);
    EXPECT_EQ(pool->GetFrequencyTable(), nullptr);
    EXPECT_TRUE(pool->GetUpper()->IsEmpty(TRUE));
    EXPECT_TRUE(pool->GetLower()->IsEmpty(TRUE));
    EXPECT_STREQ(pool->GetMinusStrand(), "");

    // The pentamer table holds the 25 degC stabilities of each five letters.
    const std::string text = Letters(100);
    // The step of 19 visits 0, 19, 38, 57, 76 and 95, so both the first and the last pentamer are
    // checked. Table values are unsigned 16-bit words holding signed energies, hence the cast to
    // short before comparing.
    for (LONG i = 0; i < 96; i += 19)
        EXPECT_EQ(static_cast<short>(pool->GetPentamerTable()->GetValues()[i]),
                  StretchFreeEnergy(text.c_str(), static_cast<int>(i), 5, FALSE, kStabilityTemperature));
}

TEST_F(SequenceDataPoolTest, NameByAccessionFileNameOrNew) {
    // The pending name wins over the file name. Without it the file name loses only its last
    // extension, so "a.b.seq" gives "a.b", and with neither the name is "New".
    EXPECT_EQ(MakePool(Letters(30), "Q1", "a.b.seq")->m_name, "Q1");
    EXPECT_EQ(MakePool(Letters(30), "", "a.b.seq")->m_name, "a.b");
    EXPECT_EQ(MakePool(Letters(30), "", "plain")->m_name, "plain");
    EXPECT_EQ(MakePool(Letters(30), "", "")->m_name, "New");
}

TEST_F(SequenceDataPoolTest, ShortSequenceLimitsTheTarnu) {
    auto pool = MakePool("ACGTACGTAC");
    // The settings ask for 21 letters but only 10 exist, so the tarnu shrinks to the whole
    // sequence and 10 - 10 + 1 = 1 window remains.
    EXPECT_EQ(pool->GetTarnuLength(), 10);
    EXPECT_EQ(pool->GetMainTable()->GetCount(), 1);
    // The minus-strand buffer has room for the tarnu and its terminator.
    ReverseComplement(pool->GetSequence(), pool->GetMinusStrand(), pool->GetTarnuLength(), FALSE);
    EXPECT_STREQ(pool->GetMinusStrand(), "GTACGTACGT");
}

TEST_F(SequenceDataPoolTest, AUMakesTheSequenceRna) {
    EXPECT_EQ(MakePool(Letters(40, "ACGU"))->GetRna(), 1);
    auto pool = MakePool(Letters(40));
    // The flag is worked out again from the letters at each replacement, so it has to change in
    // both directions and not just be set once by a U.
    pool->ReplaceSequence(NewLetters(Letters(40, "ACGU")), 40, 1);
    EXPECT_EQ(pool->GetRna(), 1);
    pool->ReplaceSequence(NewLetters(Letters(40)), 40, 1);
    EXPECT_EQ(pool->GetRna(), 0);
}

TEST_F(SequenceDataPoolTest, MainTableFollowsTheGraphKind) {
    // Each case gives the graph asked for, the tarnu length and the table kind that must result.
    // Kind 1 is available up to a tarnu of 50; at 51 the same request yields kind 2.
    struct Case {
        BYTE graph;
        std::int16_t tarnu;
        std::int16_t kind;
    };
    for (const Case c :
         {Case{0, 21, 0}, Case{1, 21, 1}, Case{1, 50, 1}, Case{1, 51, 2}, Case{2, 21, 2}, Case{3, 21, 3}}) {
        // Both settings must be in place before the pool is made, because the constructor computes
        // the main table from them.
        m_settings.m_graph = c.graph;
        m_settings.m_tarnuLength = c.tarnu;
        auto pool = MakePool(Letters(200));
        // The graph is converted to int for the message, since a BYTE would be streamed as a
        // character.
        EXPECT_EQ(pool->GetMainTable()->GetKind(), c.kind) << int(c.graph) << " " << c.tarnu;
        EXPECT_EQ(pool->GetMainTable()->GetWindow(), c.tarnu);
    }
    // Asking for Tm with a tarnu of 51 shows GC%, and the stored kind becomes 2.
    m_settings.m_graph = 0;
    auto pool = MakePool(Letters(200));
    // SetGraphType takes its argument by reference and writes back the kind it really shows, so
    // the variable has to be set to 1 again before the second request. The tarnu is still 21 from
    // the last case of the loop.
    BYTE kind = 1;
    pool->SetGraphType(kind);
    EXPECT_EQ(kind, 1);
    pool->SetTarnuLength(51);
    kind = 1;
    pool->SetGraphType(kind);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(m_settings.m_graph, 2);
    EXPECT_EQ(pool->GetMainTable()->GetKind(), CScoreTable::gcPercent);
}

// The stability graph is computed at [DegrC]: at 37 degC the same as a table over pair
// energies at 37 degC made here.
TEST_F(SequenceDataPoolTest, StabilityAtTheSettingsTemperature) {
    m_settings.m_graph = 0;
    m_settings.m_degrC = 37;
    auto pool = MakePool(Letters(120));
    // The expected table gets its own pair energies at 37 degrees, so a pool that ignored the
    // setting and used another temperature would differ in its values.
    const CPairEnergyArray at37(pool.get(), CPairEnergyArray::pairEnergies, 37);
    CScoreTable expected(pool.get(), 21, at37.GetValues());
    expected.Compute(CScoreTable::stability);
    ExpectSameTable(pool->GetMainTable(), &expected, "37 degC");

    m_settings.m_degrC = 50;
    // The thresholds are set as fractions of the value range before the temperature changes, to
    // show that they survive the recompute.
    pool->GetMainTable()->SetRelativeThresholds(0.25f, 0.5f);
    pool->RecomputeStabilityGraph();
    const CPairEnergyArray at50(pool.get(), CPairEnergyArray::pairEnergies, 50);
    CScoreTable hotter(pool.get(), 21, at50.GetValues());
    hotter.Compute(CScoreTable::stability);
    ExpectSameTable(pool->GetMainTable(), &hotter, "50 degC");
    float upper = 0, lower = 0;
    pool->GetMainTable()->GetThresholds(upper, lower);
    // The absolute thresholds must follow the new range: the upper one lies a quarter of the range
    // below the maximum, the lower one half of it above the minimum. With values from 0 to 200
    // that would be 150 and 100.
    const float range = hotter.GetMaximum() - hotter.GetMinimum();
    EXPECT_FLOAT_EQ(upper, hotter.GetMaximum() - range * 0.25f);
    EXPECT_FLOAT_EQ(lower, hotter.GetMinimum() + range * 0.5f);
}

// A salt change reaches the Tm graph only through RecomputeTmGraph.
TEST_F(SequenceDataPoolTest, TmGraphAfterASaltChange) {
    auto pool = MakePool(Letters(120));
    // A copy of the values, so that it stays comparable after the table is recomputed.
    const std::vector<WORD> before = pool->GetMainTable()->GetValues();
    m_settings.m_mnvConc = 50.0f;
    m_settings.UpdateDerivedValues();
    // Changing the settings does not notify the pool; its table keeps the old values until a
    // recompute is asked for.
    EXPECT_EQ(pool->GetMainTable()->GetValues(), before);
    pool->RecomputeTmGraph();
    CScoreTable expected(pool.get(), 21, {});
    expected.Compute(CScoreTable::meltingTemp);
    ExpectSameTable(pool->GetMainTable(), &expected, "50 mM");
    // Without this check the test would also pass if the salt had no influence on the values at
    // all.
    EXPECT_NE(pool->GetMainTable()->GetValues(), before);
    // Stability is not touched by it.
    BYTE kind = 0;
    // With kind 0 on display, RecomputeTmGraph has to leave the main table's values as they are,
    // even after a second salt change.
    pool->SetGraphType(kind);
    const std::vector<WORD> stability = pool->GetMainTable()->GetValues();
    m_settings.m_mnvConc = 1000.0f;
    m_settings.UpdateDerivedValues();
    pool->RecomputeTmGraph();
    EXPECT_EQ(pool->GetMainTable()->GetValues(), stability);
}

TEST_F(SequenceDataPoolTest, TarnuLengthKeepsRelativeThresholds) {
    auto pool = MakePool(Letters(300));
    pool->m_currentPosition = 290;  // beyond the last window start of a longer tarnu
    pool->GetMainTable()->SetRelativeThresholds(0.1f, 0.3f);
    pool->SetTarnuLength(30);
    // Fetched after the length change, so that it is the table the pool holds now.
    const CScoreTable* table = pool->GetMainTable();
    EXPECT_EQ(table->GetWindow(), 30);
    EXPECT_EQ(table->GetCount(), 271);
    float upper = 0, lower = 0, relativeUpper = 0, relativeLower = 0;
    table->GetAllThresholds(upper, lower, relativeUpper, relativeLower);
    EXPECT_FLOAT_EQ(relativeUpper, 0.1f);
    EXPECT_FLOAT_EQ(relativeLower, 0.3f);
    const float range = table->GetMaximum() - table->GetMinimum();
    EXPECT_FLOAT_EQ(upper, table->GetMaximum() - range * 0.1f);
    EXPECT_FLOAT_EQ(lower, table->GetMinimum() + range * 0.3f);
    // The position was written directly, without a range check. SetTarnuLength brings it back to
    // the last window start, 300 - 30 = 270.
    EXPECT_EQ(pool->m_currentPosition, 270);
    EXPECT_EQ(pool->GetTarnuLength(), 30);
    // Longer than the sequence: the whole sequence.
    pool->SetTarnuLength(400);
    // The request for 400 is cut to the 300 letters. That leaves a single window, so 0 is the only
    // valid position.
    EXPECT_EQ(pool->GetTarnuLength(), 300);
    EXPECT_EQ(pool->m_currentPosition, 0);
    EXPECT_EQ(pool->GetMainTable()->GetCount(), 1);
}

TEST_F(SequenceDataPoolTest, DnaRnaSwitchRecomputesWhatDependsOnIt) {
    m_settings.m_graph = 0;
    const std::string dna = Letters(150);
    std::string rna = dna;
    // The expected RNA differs from the DNA only by U in place of T, so lengths and positions stay
    // the same.
    for (char& c : rna)
        if (c == 'T')
            c = 'U';
    auto pool = MakePool(dna);
    pool->GetUpper()->SetFromSequence(10, 20, FALSE);
    pool->GetLower()->SetFromSequence(100, 20, TRUE);
    // A count planted by hand rather than counted from the primers. Finding 7 under U after the
    // switch shows that the T count was moved and not recounted.
    pool->m_productComposition.m_count[CompositionCounts::LetterIndex('T')] = 7;
    // Some text is put into the minus-strand buffer because the switch must clear it: it would
    // otherwise still hold letters of the other alphabet.
    std::strcpy(pool->GetMinusStrand(), "ACGT");
    const DWORD t = pool->m_composition.OfLetter('T');

    pool->ToggleDnaRna();
    EXPECT_EQ(pool->GetRna(), 1);
    EXPECT_EQ(std::string(pool->GetSequence()), rna);
    EXPECT_EQ(pool->m_composition.OfLetter('U'), t);
    EXPECT_EQ(pool->m_composition.OfLetter('T'), 0u);
    EXPECT_EQ(pool->m_productComposition.OfLetter('U'), 7u);
    EXPECT_STREQ(pool->GetMinusStrand(), "");
    // The same tables as a pool made from the RNA letters.
    auto fresh = MakePool(rna);
    ExpectSameTable(pool->GetMainTable(), fresh->GetMainTable(), "main");
    ExpectSameTable(pool->GetPentamerTable(), fresh->GetPentamerTable(), "pentamers");
    // The primers' pentamers are now RNA energies of their (unchanged) letters.
    const TarnuRecord& upper = pool->GetUpper()->GetCurrent();
    // The primer keeps its own letters, so only the energy set changes. The expected value is
    // computed from the record's letters with the RNA argument TRUE.
    EXPECT_EQ(upper.m_pentamerDG[0], StretchFreeEnergy(upper.m_letters, 0, 5, TRUE, kStabilityTemperature));

    pool->ToggleDnaRna();
    EXPECT_EQ(std::string(pool->GetSequence()), dna);
    // The temporary pool lives until the end of this statement, so its table can be passed to the
    // comparison.
    ExpectSameTable(pool->GetMainTable(), MakePool(dna)->GetMainTable(), "back to DNA");
}

TEST_F(SequenceDataPoolTest, NewSequenceRebuildsAndRecountsTheProduct) {
    auto pool = MakePool(Letters(200), "OLD");
    // The settings own the k-mer table; it goes with them.
    m_settings.m_frqTable = new CFrqTable(&m_settings, std::vector<WORD>(256, 3), 4);
    // A table of 4-mers has 4^4 = 256 counts, and 200 letters have 200 - 4 + 1 = 197 windows of
    // four. The k-mer table has to be in the settings before this call.
    pool->BuildFrequencyTable();
    ASSERT_NE(pool->GetFrequencyTable(), nullptr);
    EXPECT_EQ(pool->GetFrequencyTable()->GetKind(), CScoreTable::frequency);
    EXPECT_EQ(pool->GetFrequencyTable()->GetCount(), 197);
    pool->GetUpper()->SetFromSequence(10, 20, FALSE);
    pool->GetLower()->SetFromSequence(60, 20, TRUE);
    pool->m_currentPosition = 170;

    const std::string next = Letters(120, "GGGCCCAT");
    // The new letters shorten everything at once: 120 - 21 + 1 = 100 main windows, 120 - 4 + 1 =
    // 117 frequency windows, and the position drops from 170 to the last start, 99.
    pool->SetSequence(NewLetters(next), 120, 7, CString("NEW"));
    EXPECT_EQ(pool->m_name, "NEW");
    EXPECT_EQ(pool->m_firstNumber, 7);
    EXPECT_EQ(pool->GetMainTable()->GetCount(), 100);
    ASSERT_NE(pool->GetFrequencyTable(), nullptr);
    EXPECT_EQ(pool->GetFrequencyTable()->GetCount(), 117);
    EXPECT_EQ(pool->m_currentPosition, 99);
    CompositionCounts product;
    // The primers keep their positions at 10 and 60, but the product between them now consists of
    // other letters, so its composition must equal a fresh count over the new sequence.
    CountCompositionRegion(&product, next.c_str(), 120, 10, 20, 60, 20);
    EXPECT_EQ(std::memcmp(&product, &pool->m_productComposition, sizeof product), 0);
    EXPECT_GT(pool->m_productComposition.m_count[CompositionCounts::kTotal], 0u);

    // ReplaceSequence takes no name and keeps the current one. The position is limited again, to
    // 50 - 21 = 29.
    pool->ReplaceSequence(NewLetters(Letters(50)), 50, 1);
    EXPECT_EQ(pool->m_name, "NEW");
    EXPECT_EQ(pool->m_currentPosition, 29);
    pool->ClearPrimers();
    EXPECT_TRUE(pool->GetUpper()->IsEmpty(TRUE));
    EXPECT_EQ(pool->m_productComposition.m_count[CompositionCounts::kTotal], 0u);
}

TEST_F(SequenceDataPoolTest, EmptyPoolGetsTheSettingsTarnuWithItsFirstLetters) {
    // Nothing is pending after SetUp, so the constructor has to cope without letters. It makes no
    // main table, yet the minus strand is an empty string and not null.
    auto pool = std::make_unique<CSequenceDataPool>(&m_settings);
    EXPECT_EQ(pool->m_name, "New");
    EXPECT_EQ(pool->GetSequenceLength(), 0);
    EXPECT_EQ(pool->GetTarnuLength(), 0);
    EXPECT_EQ(pool->GetMainTable(), nullptr);
    EXPECT_STREQ(pool->GetMinusStrand(), "");
    pool->ReplaceSequence(NewLetters(Letters(60)), 60, 1);
    // The tarnu length was 0 only for want of letters. The first letters bring in the settings'
    // 21, giving 60 - 21 + 1 = 40 windows.
    EXPECT_EQ(pool->GetTarnuLength(), 21);
    EXPECT_EQ(pool->GetMainTable()->GetCount(), 40);
}

TEST_F(SequenceDataPoolTest, PrimerNames) {
    auto pool = MakePool(Letters(300), "AB009602", "", 101);
    pool->GetUpper()->SetFromSequence(10, 20, FALSE);
    pool->GetLower()->SetFromSequence(200, 18, TRUE);
    CString text;
    // The number in the name is the zero-based position shifted by the first number: 10 + 101 =
    // 111 for the upper primer, 200 + 101 = 301 for the lower. The strand letter and the primer
    // length follow, and the last argument is the separator after the pool's name.
    pool->FormatPrimerName(text, 'U', '_');
    EXPECT_EQ(text, "AB009602_111U20");
    pool->FormatPrimerName(text, 'L', ' ');
    EXPECT_EQ(text, "AB009602 301L18");
}

// A first number near the 32-bit limit is lowered until the last letter's number fits,
// so that numbers and primer names never overflow; a stored pool at the limit loads.
TEST_F(SequenceDataPoolTest, FirstNumberKeepsEveryPositionIn32Bits) {
    constexpr LONG kMax = std::numeric_limits<LONG>::max();
    auto pool = MakePool(Letters(300), "AB1", "", kMax);
    // With 300 letters the first number may be at most kMax - 300, so the last letter, at index
    // 299, gets kMax - 1. The primer at 280 gets kMax - 20, which is 2147483627.
    EXPECT_EQ(pool->m_firstNumber, kMax - 300);
    pool->GetUpper()->SetFromSequence(280, 20, FALSE);
    CString text;
    pool->FormatPrimerName(text, 'U', '_');
    EXPECT_EQ(text, "AB1_2147483627U20");
    EXPECT_EQ(PositionNumber(299, pool->m_firstNumber), kMax - 1);
    // The limit depends on the new length, so the same rule must be applied again on replacement:
    // 400 letters lower kMax - 10 to kMax - 400. A number that fits, such as -7 below, is kept.
    pool->ReplaceSequence(NewLetters(Letters(400)), 400, kMax - 10);
    EXPECT_EQ(pool->m_firstNumber, kMax - 400);
    pool->SetSequence(NewLetters(Letters(50)), 50, -7, CString("B"));
    EXPECT_EQ(pool->m_firstNumber, -7);

    // This first number is the largest one allowed for 80 letters, so loading must accept it. One
    // more is refused, as the archive cases below show.
    auto stored = MakePool(Letters(80), "AB1", "", kMax - 80);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { stored->Serialize(ar); });
    auto loaded = MakePool(Letters(10));
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(loaded->m_firstNumber, kMax - 80);
}

TEST_F(SequenceDataPoolTest, TdOfTheStrands) {
    // The expected temperatures are computed from these two terms, which must agree with the
    // defaults the pool takes from the settings.
    const float rlnC = RLnConcentration(100.0f);
    const float salt = SaltCorrection(1000.0f);
    const std::string text = Letters(300);
    auto pool = MakePool(text);
    pool->m_currentPosition = 33;
    // The strand 'C' is the tarnu at the current position: 21 letters from 33.
    EXPECT_NEAR(TdOfStrand('C', pool.get()), NNMeltingTemp(text.c_str(), 33, 21, rlnC, salt, FALSE), 1e-3);

    // The longest strand that still gets a temperature has 59 letters. From 60 on the result is
    // the marker 1000, as checked further down for both the primer and the whole sequence.
    pool->GetUpper()->SetFromSequence(10, 59, FALSE);
    pool->GetLower()->SetFromSequence(40, 20, TRUE);
    const TarnuRecord& lower = pool->GetLower()->GetCurrent();
    EXPECT_NEAR(TdOfStrand('U', pool.get()), NNMeltingTemp(text.c_str(), 10, 59, rlnC, salt, FALSE), 1e-3);
    // The lower primer is measured on its own stored letters from index 0, not on the pool's
    // sequence at position 40.
    EXPECT_NEAR(TdOfStrand('L', pool.get()), NNMeltingTemp(lower.m_letters, 0, 20, rlnC, salt, FALSE), 1e-3);
    // The product from 10 to 59 is 50 letters.
    EXPECT_NEAR(TdOfStrand('P', pool.get()), NNMeltingTemp(text.c_str(), 10, 50, rlnC, salt, FALSE), 1e-3);
    pool->GetUpper()->SetFromSequence(10, 60, FALSE);
    EXPECT_EQ(TdOfStrand('U', pool.get()), 1000.0f);
    // Upper primer not before the lower one.
    pool->GetUpper()->SetFromSequence(40, 20, FALSE);
    // Both primers now start at 40, so there is no product. The whole sequence of 300 letters is
    // too long, and 'X' names no strand; these cases give 1000 as well.
    EXPECT_EQ(TdOfStrand('P', pool.get()), 1000.0f);
    EXPECT_EQ(TdOfStrand('S', pool.get()), 1000.0f);
    EXPECT_EQ(TdOfStrand('X', pool.get()), 1000.0f);

    auto short59 = MakePool(text.substr(0, 59));
    EXPECT_NEAR(TdOfStrand('S', short59.get()), NNMeltingTemp(text.c_str(), 0, 59, rlnC, salt, FALSE), 1e-3);
    // Rules out that the comparison above held only because both sides returned the marker 1000.
    EXPECT_LT(TdOfStrand('S', short59.get()), 1000.0f);
    EXPECT_EQ(TdOfStrand('S', MakePool(text.substr(0, 60)).get()), 1000.0f);
    // RNA by the pool's flag.
    auto rna = MakePool(Letters(40, "ACGGUCA"));
    EXPECT_NEAR(TdOfStrand('S', rna.get()), NNMeltingTemp(rna->GetSequence(), 0, 40, rlnC, salt, TRUE), 1e-3);
}

TEST_F(SequenceDataPoolTest, ImportedRecordBecomesThePool) {
    // The pool starts from a buffer with no letters, so the tarnu length of 21 expected below has
    // to come from the settings at the import.
    auto pool = MakePool("");
    CTextScanner scanner(CString((kDataDir + "/genbank_ab009602.seq").c_str()));
    scanner.ReadNucleicSequence();
    pool->SetSequenceFromScanner(scanner);
    // The scanner gives up its letters to the pool, so its own destructor must find nothing left
    // to free.
    EXPECT_EQ(scanner.m_sequence, nullptr);
    EXPECT_EQ(pool->m_name, "AB009602");
    EXPECT_EQ(pool->GetSequenceLength(), 561);
    EXPECT_EQ(pool->GetTarnuLength(), 21);
    // 561 - 21 + 1 = 541 windows. The four letter counts below add up to 561, so no other letter
    // was taken into the sequence.
    EXPECT_EQ(pool->GetMainTable()->GetCount(), 541);
    EXPECT_EQ(pool->m_composition.OfLetter('A'), 135u);  // the EMBL copy's SQ line: 135 A 106 C 98 G 222 T
    EXPECT_EQ(pool->m_composition.OfLetter('C'), 106u);
    EXPECT_EQ(pool->m_composition.OfLetter('G'), 98u);
    EXPECT_EQ(pool->m_composition.OfLetter('T'), 222u);

    // The EMBL copy has no ACCESSION keyword: the file name names it.
    CTextScanner embl(CString((kDataDir + "/embl_ab009602.dat").c_str()));
    embl.ReadNucleicSequence();
    pool->SetSequenceFromScanner(embl);
    EXPECT_EQ(pool->m_name, "embl_ab009602");
    EXPECT_EQ(pool->GetSequenceLength(), 561);
}

class SequenceDataPoolArchiveTest : public SequenceDataPoolTest {
protected:
    std::unique_ptr<CSequenceDataPool> StoredPool() {
        // The fields get values that differ from one another, so that a field lost or swapped on
        // loading shows up in the round trip.
        auto pool = MakePool(Letters(80), "AB1", "", 11);
        pool->m_readingFrame = 2;
        pool->m_unknownPartLength = 40;
        pool->m_unknownPartGC = 17;
        pool->m_currentPosition = 12;
        pool->GetUpper()->SetFromSequence(3, 18, FALSE);
        pool->GetLower()->SetFromSequence(50, 20, TRUE);
        pool->GetMainTable()->SetRelativeThresholds(0.2f, 0.4f);
        return pool;
    }
    std::vector<BYTE> Store(CSequenceDataPool& pool) {
        return StoreBytes([&](CArchive& ar) { pool.Serialize(ar); });
    }
};

TEST_F(SequenceDataPoolArchiveTest, RoundTrip) {
    auto pool = StoredPool();
    const std::vector<BYTE> bytes = Store(*pool);
    // rna, reading frame, tarnu length, unknown part, sequence length, first number,
    // position, then the sequence as a counted string.
    std::vector<BYTE> head = {0, 2};
    PutU16(head, 21);
    // The head is 28 bytes: two single bytes, one 16-bit value and six 32-bit values. The last 80
    // is the string's own letter count, which repeats the sequence length before it.
    for (const std::uint32_t v : {40u, 17u, 80u, 11u, 12u, 80u})
        PutU32(head, v);
    ASSERT_GE(bytes.size(), head.size() + 80);
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
    EXPECT_EQ(std::string(bytes.begin() + 28, bytes.begin() + 108), Letters(80));
    // No minus-strand text, then the name "AB1".
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + 108, bytes.begin() + 116),
              (std::vector<BYTE>{0, 0, 0, 0, 3, 'A', 'B', '1'}));

    // Loading into a pool without letters or tables shows that everything compared below comes
    // from the bytes.
    auto loaded = std::make_unique<CSequenceDataPool>(&m_settings);
    LoadBytes(bytes, [&](CArchive& ar) { loaded->Serialize(ar); });
    EXPECT_EQ(loaded->m_name, "AB1");
    EXPECT_EQ(std::string(loaded->GetSequence()), Letters(80));
    EXPECT_EQ(loaded->m_firstNumber, 11);
    EXPECT_EQ(loaded->m_currentPosition, 12);
    EXPECT_EQ(loaded->m_readingFrame, 2);
    EXPECT_EQ(loaded->m_unknownPartLength, 40);
    EXPECT_EQ(loaded->m_unknownPartGC, 17);
    EXPECT_EQ(loaded->GetTarnuLength(), 21);
    EXPECT_EQ(std::memcmp(&loaded->m_composition, &pool->m_composition, sizeof pool->m_composition), 0);
    ExpectSameTable(loaded->GetMainTable(), pool->GetMainTable(), "main");
    ExpectSameTable(loaded->GetPentamerTable(), pool->GetPentamerTable(), "pentamers");
    // The loaded tables must refer to the pool that now owns them, since later recomputes read its
    // letters and settings.
    EXPECT_EQ(loaded->GetMainTable()->GetPool(), loaded.get());
    EXPECT_EQ(loaded->GetFrequencyTable(), nullptr);
    EXPECT_STREQ(loaded->GetUpper()->GetCurrent().m_letters, pool->GetUpper()->GetCurrent().m_letters);
    EXPECT_STREQ(loaded->GetLower()->GetCurrent().m_letters, pool->GetLower()->GetCurrent().m_letters);
    EXPECT_STREQ(loaded->GetMinusStrand(), "");
    // The loaded slots and tables work on the loaded pool.
    loaded->ToggleDnaRna();
    EXPECT_EQ(loaded->GetUpper()->GetCurrent().m_pentamerDG[0],
              StretchFreeEnergy(loaded->GetUpper()->GetCurrent().m_letters, 0, 5, TRUE, kStabilityTemperature));
    // Switching to RNA replaces letters one for one, so the stored form changes its content but
    // not its size.
    EXPECT_EQ(Store(*loaded).size(), bytes.size());
}

// Without a frequency table: the marker 0xFFFFFFFF and no object, right before the two
// slots (a new-class tag with "CSavedTarnu" and 1232 bytes, then a class reference and
// 1232 bytes).
TEST_F(SequenceDataPoolArchiveTest, AbsentFrequencyTableIsAMarkerOnly) {
    auto pool = StoredPool();
    const std::vector<BYTE> bytes = Store(*pool);
    // The first slot writes its class in full: a tag, a schema number and a name length of two
    // bytes each, then 11 letters and the data, 1249 bytes in all. The second needs only a
    // two-byte reference, 1234 bytes. The slots end the file, so counting back 2483 bytes reaches
    // their start.
    const std::size_t slots = (2 + 2 + 2 + 11 + 1232) + (2 + 1232);
    ASSERT_GT(bytes.size(), slots + 4);
    const std::size_t marker = bytes.size() - slots - 4;
    EXPECT_EQ(
        std::vector<BYTE>(bytes.begin() + static_cast<long>(marker), bytes.begin() + static_cast<long>(marker) + 4),
        (std::vector<BYTE>{0xFF, 0xFF, 0xFF, 0xFF}));
    // The class name begins 10 bytes after the start of the marker: 4 for the marker itself and 6
    // for the tag, schema number and name length.
    EXPECT_EQ(
        std::string(bytes.begin() + static_cast<long>(marker) + 10, bytes.begin() + static_cast<long>(marker) + 21),
        "CSavedTarnu");
}

TEST_F(SequenceDataPoolArchiveTest, BadFormsLeaveThePoolAsItWas) {
    const std::vector<BYTE> good = Store(*StoredPool());
    // The upper slot's current record and where a record keeps its position.
    const std::size_t kUpperSlot = good.size() - (2 + 2 * TarnuRecord::kStoredSize) - 2 * TarnuRecord::kStoredSize;
    constexpr std::size_t kRecordPosition = 604;
    // Each call changes a fresh copy of the valid bytes, so a bad form has exactly one wrong value
    // and can be refused only for that.
    auto Patched = [&](std::size_t at, std::uint32_t v, int size) {
        std::vector<BYTE> bytes = good;
        PatchLittle(bytes, at, v, size);
        return bytes;
    };
    // Several values lie just past a limit: with 80 letters and a tarnu of 21 the last position is
    // 59, so 60 is refused. The head offsets are 2 for the tarnu, 12 for the length, 16 for the
    // first number, 20 for the position and 24 for the string count. The name ends at 116, and the
    // first table marker follows 240 bytes later.
    std::vector<std::pair<std::string, std::vector<BYTE>>> bad = {
        {"tarnu longer than the sequence", Patched(2, 81, 2)},
        {"negative tarnu", Patched(2, 0x8000, 2)},
        {"position beyond the last window", Patched(20, 60, 4)},
        {"length other than the letters", Patched(12, 79, 4)},
        {"counted string longer than the file", Patched(24, 0x7FFFFFFF, 4)},
        {"table marker neither present nor absent", Patched(116 + 240, 5, 4)},
        // Numbers past the last letter would not fit in 32 bits.
        {"first number too large for the letters", Patched(16, 0x7FFFFFFFu - 79, 4)},
        {"upper primer before the sequence", Patched(kUpperSlot + kRecordPosition, 0xFFFFFFFFu, 4)},
        {"lower primer's previous record beyond it",
         Patched(good.size() - TarnuRecord::kStoredSize + kRecordPosition, 81, 4)},
    };
    // The cuts fall after the first byte, inside the string's letter count at 24 to 27, after the
    // name, in the middle, and just before the last byte.
    for (std::size_t cut : {std::size_t{1}, std::size_t{27}, std::size_t{200}, good.size() / 2, good.size() - 1})
        bad.push_back(
            {"cut at " + std::to_string(cut), std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(cut))});

    auto pool = MakePool(Letters(40), "KEEP");
    // The stored form serves as a snapshot of the pool. It must be identical after each failed
    // load, so a load may change the pool only once the whole form has been read and accepted.
    const std::vector<BYTE> before = Store(*pool);
    for (const auto& [what, bytes] : bad) {
        EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { pool->Serialize(ar); }), CArchiveException) << what;
        EXPECT_EQ(Store(*pool), before) << what;
    }
}

// An object the pool takes over must be new in the file: a reference to one read before
// would give it two owners.
TEST_F(SequenceDataPoolArchiveTest, ReferencesToObjectsReadBeforeAreRefused) {
    const std::vector<BYTE> good = Store(*StoredPool());
    const std::size_t lowerSize = 2 + 1232;
    const std::size_t slots = (2 + 2 + 2 + 11 + 1232) + lowerSize;
    // Indices: 1 the score-table class, 2 the main table, 3 the pentamer table, 4 the
    // slot class, 5 the upper slot.
    std::vector<BYTE> lowerIsUpper(good.begin(), good.end() - static_cast<long>(lowerSize));
    // The lower slot's 1234 bytes are replaced by a two-byte reference to object 5, so both slots
    // would be one object.
    PutU16(lowerIsUpper, 5);
    std::vector<BYTE> frequencyIsMain(good.begin(), good.end() - static_cast<long>(slots + 4));
    // The absent marker is replaced by 0, which announces a table, and the table is a reference to
    // object 2. The slots are then appended unchanged. They open with a full class record and stay
    // readable, so the shared reference is the only reason to refuse the file.
    PutU32(frequencyIsMain, 0);
    PutU16(frequencyIsMain, 2);
    frequencyIsMain.insert(frequencyIsMain.end(), good.end() - static_cast<long>(slots), good.end());
    auto pool = MakePool(Letters(40), "KEEP");
    const std::vector<BYTE> before = Store(*pool);
    for (const auto& [what, bytes] : {std::pair{"lower slot is the upper one", lowerIsUpper},
                                      std::pair{"frequency table is the main one", frequencyIsMain}}) {
        EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { pool->Serialize(ar); }), CArchiveException) << what;
        EXPECT_EQ(Store(*pool), before) << what;
    }
}

}  // namespace

// The priming-site engine takes the pool's letters, numbering and DNA/RNA flag.
TEST_F(SequenceDataPoolTest, PrimingSitesOnThePoolUseItsNumbering) {
    const std::string primer = "GATTACAGGCTTCAAGGTCC";
    // The background repeats ACT and has no G, so the primer fits at one place only. Replacing 20
    // letters by 20 keeps the length at 300 and puts the site at 100 to 119.
    std::string letters = Letters(300, "ACT");
    letters.replace(100, 20, primer);
    auto pool = MakePool(letters, "", "file.seq", -5);
    CPrimingSiteFinder finder(pool.get());
    finder.SetQuery(primer.c_str(), 20);
    finder.FindSites(TRUE, FALSE, TRUE);
    ASSERT_EQ(finder.SiteCount(), 1);
    EXPECT_EQ(finder.Sites()[0].m_firstNumber, PositionNumber(100, -5));
    EXPECT_EQ(finder.Sites()[0].m_lastNumber, PositionNumber(119, -5));
    // The pool supplies only the DNA or RNA flag here, so the result must equal the call that
    // passes FALSE directly.
    EXPECT_EQ(PrimingEfficiencyOfPrimer(pool.get(), primer.c_str(), 20),
              PrimingEfficiencyOfPrimer(primer.c_str(), 20, FALSE));
    // The site's letters are the primer itself, a full match, and the direct calculation must
    // agree with the efficiency the finder stored.
    EXPECT_EQ(PrimingEfficiencyAtSite(pool.get(), primer.c_str(), primer.c_str(), 20), finder.Sites()[0].m_efficiency);
}

namespace {

// The caller passes the running hash in, so successive calls chain and their order counts. The XOR
// comes before the multiplication; swapping them would give other hashes. Unsigned 64-bit overflow
// simply wraps.
std::uint64_t FnvBytes(std::uint64_t hash, const void* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        hash = (hash ^ static_cast<const unsigned char*>(bytes)[i]) * 1099511628211u;
    return hash;
}

std::uint64_t HashTable(std::uint64_t hash, const CScoreTable* table) {
    // An absent table adds its own bytes instead of being skipped, so a table that disappears
    // changes the hash.
    if (!table)
        return FnvBytes(hash, "none", 4);
    const std::vector<WORD> values = table->GetValues();
    hash = FnvBytes(hash, values.data(), values.size() * sizeof(WORD));
    // The raw bytes of the floats are hashed, so even a difference in the last bit of a statistic
    // changes the result.
    const float stats[] = {table->GetMinimum(), table->GetMaximum(), table->GetMean()};
    return FnvBytes(hash, stats, sizeof stats);
}

}  // namespace

// The tables are what they were before they were computed in one pass and derived on
// reading: a hash of every value and statistic over random sequences of plain,
// degenerate and other letters, every main graph kind, DNA and RNA, taken from the
// tables before the change.
TEST_F(SequenceDataPoolTest, TablesOnRandomSequencesAsBefore) {
    // The generator's output is fixed by the C++ standard for a given seed. The numbers are
    // reduced with % and not with the library's distributions, whose results may differ between
    // implementations. The order of the draws matters: one more or one less shifts all that
    // follow.
    std::mt19937 random(2026);
    // A 6-mer table needs 4^6 = 4096 counts. The remainder keeps each below 60000, which fits a
    // WORD.
    std::vector<WORD> counts(4096);
    for (WORD& count : counts)
        count = static_cast<WORD>(random() % 60000);
    m_settings.m_frqTable = new CFrqTable(&m_settings, counts, 6);
    const std::string letters = "ACGTACGTACGTACGTUUNRYKMSWBDHVIX";
    std::uint64_t hash = 14695981039346656037u;
    for (int round = 0; round < 24; ++round) {
        std::string text(200 + random() % 3000, 'A');
        // Even rounds draw from the first four letters only, plain DNA; odd rounds draw from the
        // whole string, including U, degenerate codes and X.
        for (char& c : text)
            c = letters[random() % (round % 2 ? letters.size() : 4)];
        m_settings.m_graph = static_cast<BYTE>(round % 4);
        // Every third round uses a tarnu of 60 and makes no draw; the others use 8 to 37. In
        // rounds 9 and 21 the 60 meets graph 1, which covers the change from Tm to GC%.
        m_settings.m_tarnuLength = static_cast<std::int16_t>(round % 3 == 0 ? 60 : 8 + random() % 30);
        m_settings.m_degrC = static_cast<std::int16_t>(round % 5 == 0 ? 25 : 37 + round);
        m_settings.m_rlnConc = -10.0f - static_cast<float>(round);
        m_settings.m_saltCorrection = static_cast<float>(round) * 3.5f - 40.0f;
        auto pool = MakePool(text);
        pool->BuildFrequencyTable();
        // The first pass hashes the tables as constructed, the second after one switch of the
        // DNA/RNA flag. The switch at the end of the second pass is not hashed.
        for (int flip = 0; flip < 2; ++flip) {
            hash = HashTable(hash, pool->GetMainTable());
            hash = HashTable(hash, pool->GetPentamerTable());
            hash = HashTable(hash, pool->GetFrequencyTable());
            pool->ToggleDnaRna();
        }
    }
    // By now the pools of the loop are gone. The settings give up their share of the k-mer table,
    // and the pointer is cleared so that they no longer refer to it when the fixture is destroyed.
    m_settings.m_frqTable->RemoveOwner(&m_settings);
    m_settings.m_frqTable = nullptr;
    // One number stands for 24 rounds of two passes with three tables each. A mismatch tells that
    // something changed but not where, and any edit to the seed, the draws or the hashing changes
    // it too.
    EXPECT_EQ(hash, 13253261727353222718u);
}
