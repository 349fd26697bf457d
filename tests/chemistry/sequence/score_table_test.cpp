#include "chemistry/sequence/score_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

#include "archive_bytes.h"
#include "chemistry/sequence/frequency_table.h"
#include "chemistry/strands/strand_letters.h"
#include "fake_pool.h"

namespace {

std::vector<WORD> ValuesOf(const CScoreTable& table) {
    return table.GetValues();
}

// A table of one kind over the pool, with the input that kind computes from.
struct Built {
    std::unique_ptr<CPairEnergyArray> input;
    std::unique_ptr<CScoreTable> table;
};

Built Build(const FakePool& pool, std::int16_t kind, std::int16_t window, std::int16_t degrees = 25) {
    Built b;
    if (kind == CScoreTable::stability || kind == CScoreTable::degeneracy) {
        const BYTE mode =
            kind == CScoreTable::stability ? CPairEnergyArray::pairEnergies : CPairEnergyArray::degeneracies;
        b.input = std::make_unique<CPairEnergyArray>(&pool, mode, degrees);
        b.table = std::make_unique<CScoreTable>(&pool, window, b.input->GetValues());
    } else {
        b.table = std::make_unique<CScoreTable>(&pool, window, std::span<const WORD>{});
    }
    b.table->Compute(kind);
    return b;
}

}  // namespace

TEST(CPairEnergyArray, PairEnergiesAndDegeneracies) {
    const FakePool pool("AAGCG");
    const CPairEnergyArray energies(&pool, CPairEnergyArray::pairEnergies, 37);
    const auto e = energies.GetValues();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_FLOAT_EQ(energies.GetTemperature(), 310.15f);
    EXPECT_EQ(e[0], 17);  // AA at 310.15 K
    EXPECT_EQ(e[2], 28);  // GC
    EXPECT_EQ(e[3], 33);  // CG
    EXPECT_EQ(e[4], 0);   // no pair starts at the last letter

    const FakePool degenerate("ANRBC");
    const CPairEnergyArray degeneracies(&degenerate, CPairEnergyArray::degeneracies, 25);
    const auto d = degeneracies.GetValues();
    EXPECT_EQ(std::vector<WORD>(d.begin(), d.end()), (std::vector<WORD>{1, 4, 2, 3, 1}));
}

// Stability of the pentamers, at 25 degC: CGCGC 134 and ATATA 50 (0.1 kcal/mol).
// The minimum, from the least stable window, is the larger number in kcal/mol.
TEST(CScoreTable, StabilityIsInKcalWithTheSignTurned) {
    const FakePool pool("CGCGCATATA");
    auto b = Build(pool, CScoreTable::stability, 5);
    const CScoreTable& t = *b.table;
    ASSERT_EQ(t.GetCount(), 6);
    EXPECT_EQ(t.GetValues()[0], 134);
    EXPECT_EQ(t.GetValues()[5], 50);
    EXPECT_FLOAT_EQ(t.GetMinimum(), -5.0f);
    EXPECT_FLOAT_EQ(t.GetMaximum(), -13.4f);
    double mean = 0;
    for (const WORD v : t.GetValues())
        mean += static_cast<std::int16_t>(v);
    EXPECT_NEAR(t.GetMean(), -0.1 * mean / 6, 1e-4);
}

TEST(CScoreTable, ThresholdsKeepTheirSignsAndFractions) {
    const FakePool pool("CGCGCATATA");
    auto b = Build(pool, CScoreTable::stability, 5);
    CScoreTable& t = *b.table;  // minimum -5.0, maximum -13.4
    float a, bb, ra, rb;
    t.SetThresholds(-12.56f, -5.84f);
    t.GetAllThresholds(a, bb, ra, rb);
    EXPECT_FLOAT_EQ(a, -12.56f);
    EXPECT_FLOAT_EQ(bb, -5.84f);
    EXPECT_NEAR(ra, 0.1f, 1e-5);  // (max - A)/(max - min)
    EXPECT_NEAR(rb, 0.1f, 1e-5);  // (B - min)/(max - min)

    t.SetRelativeThresholds(0.25f, 0.5f);
    t.GetThresholds(a, bb);
    EXPECT_NEAR(a, -11.3f, 1e-5);  // max - (max - min) * 0.25
    EXPECT_NEAR(bb, -9.2f, 1e-5);  // min + (max - min) * 0.5

    // Relative thresholds carry over to a table with another range.
    const FakePool gc("GGGGAAAAAAGCGC");
    auto g = Build(gc, CScoreTable::gcPercent, 4);  // 0 % to 100 %
    g.table->SetAllThresholds(0, 0, 0.2f, 0.25f);
    g.table->ApplyRelativeThresholds();
    g.table->GetThresholds(a, bb);
    EXPECT_NEAR(a, 80.0f, 1e-4);
    EXPECT_NEAR(bb, 25.0f, 1e-4);
}

TEST(CScoreTable, EqualValuesGetAMaximumOneAbove) {
    const FakePool pool("AAAAAAAA");
    auto b = Build(pool, CScoreTable::gcPercent, 4);
    EXPECT_EQ(ValuesOf(*b.table), std::vector<WORD>(5, 0));
    EXPECT_FLOAT_EQ(b.table->GetMinimum(), 0.0f);
    EXPECT_FLOAT_EQ(b.table->GetMaximum(), 0.1f);  // (0 + 1) x 0.1

    auto d = Build(pool, CScoreTable::degeneracy, 4);
    EXPECT_FLOAT_EQ(d.table->GetMinimum(), 0.0f);
    EXPECT_FLOAT_EQ(d.table->GetMaximum(), 1.0f);  // unscaled
}

TEST(CScoreTable, GcPercentTimesTen) {
    const FakePool pool("ACGTA");
    auto b = Build(pool, CScoreTable::gcPercent, 5);
    EXPECT_EQ(ValuesOf(*b.table), (std::vector<WORD>{400}));
    const FakePool thirds("GCAAGC");
    auto c = Build(thirds, CScoreTable::gcPercent, 3);
    EXPECT_EQ(ValuesOf(*c.table), (std::vector<WORD>{666, 333, 333, 666}));
    EXPECT_FLOAT_EQ(c.table->GetMinimum(), 33.3f);
    EXPECT_FLOAT_EQ(c.table->GetMaximum(), 66.6f);
    EXPECT_FLOAT_EQ(c.table->GetMean(), 49.95f);
}

// CGCGCATATA at RlnC -10 and no salt term melts at 95.70 degC; the salt term moves
// it to 60.04 and 60.06 degC, which round to 600 and 601.
TEST(CScoreTable, MeltingTempRoundsTenfoldTm) {
    FakePool pool("CGCGCATATA");
    auto b = Build(pool, CScoreTable::meltingTemp, 10);
    EXPECT_EQ(ValuesOf(*b.table), (std::vector<WORD>{957}));
    EXPECT_FLOAT_EQ(b.table->GetMinimum(), 95.7f);
    pool.saltCorrection = -356.62f;
    b.table->Compute(CScoreTable::meltingTemp);
    EXPECT_EQ(ValuesOf(*b.table), (std::vector<WORD>{600}));
    pool.saltCorrection = -356.42f;
    b.table->Compute(CScoreTable::meltingTemp);
    EXPECT_EQ(ValuesOf(*b.table), (std::vector<WORD>{601}));

    // RNA starts the entropy at 10.8 instead of 15.1: H 841, S 2285 give 93.30 degC.
    const FakePool rna("GCGCGAAAAA", 1);
    auto r = Build(rna, CScoreTable::meltingTemp, 10);
    EXPECT_EQ(ValuesOf(*r.table), (std::vector<WORD>{933}));
}

// At 100 degC the AT-rich pentamers are unstable: their sums are negative and the
// statistics read them as signed.
TEST(CScoreTable, StabilityReadsNegativeSumsAsSigned) {
    const FakePool pool("ATATACGCGC");
    auto b = Build(pool, CScoreTable::stability, 5, 100);
    ASSERT_EQ(b.table->GetCount(), 6);
    EXPECT_EQ(static_cast<std::int16_t>(b.table->GetValues()[0]), -8);  // ATATA
    EXPECT_EQ(b.table->GetValues()[5], 52);                             // CGCGC
    EXPECT_FLOAT_EQ(b.table->GetMinimum(), 0.8f);
    EXPECT_FLOAT_EQ(b.table->GetMaximum(), -5.2f);
}

// Every sliding sum gives what the window alone gives.
TEST(CScoreTable, SlidingWindowsMatchSingleWindows) {
    const std::string seq = "ACGTTGCAAGGCTNATCGRCCGTAGCAATTGCGCAUA";
    for (const std::int16_t kind :
         {CScoreTable::stability, CScoreTable::meltingTemp, CScoreTable::gcPercent, CScoreTable::degeneracy}) {
        for (const std::int16_t window : {2, 5, 12}) {
            for (const BYTE rna : {0, 1}) {
                const FakePool pool(seq, rna);
                auto whole = Build(pool, kind, window);
                ASSERT_EQ(whole.table->GetCount(), static_cast<LONG>(seq.size()) - window + 1);
                for (LONG i = 0; i < whole.table->GetCount(); ++i) {
                    const FakePool part(seq.substr(static_cast<std::size_t>(i), static_cast<std::size_t>(window)), rna);
                    auto one = Build(part, kind, window);
                    ASSERT_EQ(one.table->GetCount(), 1);
                    EXPECT_EQ(whole.table->GetValues()[i], one.table->GetValues()[0])
                        << "kind " << kind << " window " << window << " rna " << int{rna} << " at " << i;
                }
            }
        }
    }
}

TEST(CScoreTable, DegeneracyIsTheLogOfTheProduct) {
    const FakePool plain("ACGTTGCA");
    auto p = Build(plain, CScoreTable::degeneracy, 4);
    EXPECT_EQ(ValuesOf(*p.table), std::vector<WORD>(5, 0));

    const FakePool pool("ACNGT");
    auto b = Build(pool, CScoreTable::degeneracy, 2);
    EXPECT_EQ(ValuesOf(*b.table), (std::vector<WORD>{0, 602, 602, 0}));
    EXPECT_FLOAT_EQ(b.table->GetMinimum(), 0.0f);
    EXPECT_NEAR(b.table->GetMaximum(), 1000 * std::log10(4.0), 1e-3);
    // The mean is that of the products 1, 4, 4, 1.
    EXPECT_NEAR(b.table->GetMean(), 1000 * std::log10(2.5), 1e-3);
}

// 1000 log10(4^110) is about 66227: such windows store the cap, 65535.
TEST(CScoreTable, DegeneracyIsCappedAt65535) {
    const FakePool mixed(std::string(10, 'A') + std::string(110, 'N'));
    auto m = Build(mixed, CScoreTable::degeneracy, 110);
    ASSERT_EQ(m.table->GetCount(), 11);
    EXPECT_EQ(m.table->GetValues()[0], 60205);  // 100 N: 60205.99 truncated
    EXPECT_EQ(m.table->GetValues()[10], CScoreTable::kDegeneracyCap);
    EXPECT_NEAR(m.table->GetMinimum(), 100 * 1000 * std::log10(4.0), 0.01);
    EXPECT_FLOAT_EQ(m.table->GetMaximum(), 65535.0f);

    // Every window above the cap: the minimum stays one below the capped maximum.
    const FakePool high(std::string(112, 'N'));
    auto h = Build(high, CScoreTable::degeneracy, 110);
    EXPECT_EQ(ValuesOf(*h.table), std::vector<WORD>(3, 65535));
    EXPECT_FLOAT_EQ(h.table->GetMaximum(), 65535.0f);
    EXPECT_FLOAT_EQ(h.table->GetMinimum(), 65534.0f);
}

TEST(CScoreTable, FrequencyCountsAWordWithItsReverseComplement) {
    std::vector<WORD> counts(256, 10);
    counts[0x06] = 3;    // AACG (0 0 1 2)
    counts[0x6F] = 4;    // CGTT (1 2 3 3)
    counts[0xFF] = 900;  // TTTT
    counts[0x00] = 2;    // AAAA
    auto* frq = new CFrqTable(nullptr, counts, 4);
    FakePool pool("AACGT");
    pool.frqTable = frq;
    CScoreTable table(&pool);
    EXPECT_EQ(table.GetWindow(), 4);
    table.Compute(CScoreTable::frequency);
    // AACG with CGTT: (3 + 4) / 2 truncated; ACGT is its own reverse complement.
    EXPECT_EQ(ValuesOf(table), (std::vector<WORD>{3, 10}));
    EXPECT_FLOAT_EQ(table.GetMinimum(), 2.0f);  // the range of the whole k-mer table
    EXPECT_FLOAT_EQ(table.GetMaximum(), 900.0f);
    EXPECT_FLOAT_EQ(table.GetMean(), 0.0f);
    frq->RemoveOwner(nullptr);
}

// The sliding index must give what the expansion search gives for every window.
TEST(CScoreTable, FrequencyOfEveryWindowMatchesTheWordSearch) {
    std::mt19937 random(7);
    const std::string letters = "ACGTACGTACGTACGTUACGTNRYKMSWBDHVI";
    for (const WORD k : {4, 6, 7}) {
        std::vector<WORD> counts(std::size_t{1} << (2 * k));
        for (WORD& c : counts)
            c = static_cast<WORD>(random() % 60000);
        auto* frq = new CFrqTable(nullptr, counts, k);
        std::string seq(3000, 'A');
        for (char& c : seq)
            c = letters[random() % letters.size()];
        FakePool pool(seq);
        pool.frqTable = frq;
        CScoreTable table(&pool);
        table.Compute(CScoreTable::frequency);
        ASSERT_EQ(table.GetCount(), static_cast<LONG>(seq.size()) - k + 1);
        std::vector<char> reverse(k + 1u);
        for (LONG i = 0; i < table.GetCount(); ++i) {
            ReverseComplement(seq.data() + i, reverse.data(), k, 0);
            const float sum = static_cast<float>(frq->Frequency(seq.data() + i)) + frq->Frequency(reverse.data());
            ASSERT_EQ(table.GetValues()[i], static_cast<WORD>(sum * 0.5f)) << "k " << k << " at " << i;
        }
        frq->RemoveOwner(nullptr);
    }
}

TEST(CScoreTable, SequenceShorterThanTheWindowHasNoWindows) {
    const FakePool pool("ACG");
    auto b = Build(pool, CScoreTable::stability, 5);
    EXPECT_EQ(b.table->GetCount(), 0);
    EXPECT_TRUE(b.table->GetValues().empty());
    // Deleted through the common base.
    std::unique_ptr<CDeletable> owned(b.table.release());
}

namespace {

std::vector<BYTE> GcTableBytes() {
    std::vector<BYTE> b;
    PutU16(b, 2);  // kind
    PutU16(b, 5);  // window
    PutU32(b, 1);  // count
    // Minimum 400, maximum 400 + 1 and mean 400, each times 0.1; no thresholds.
    for (const float f : {400 * 0.1f, 401 * 0.1f, 400 * 0.1f, 0.0f, 0.0f, 0.0f, 0.0f})
        PutF32(b, f);
    PutU16(b, 400);
    return b;
}

}  // namespace

TEST(CScoreTable, ArchiveFormIsExact) {
    const FakePool pool("ACGTA");
    auto b = Build(pool, CScoreTable::gcPercent, 5);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { b.table->Serialize(ar); }), GcTableBytes());
}

TEST(CScoreTable, RoundTripsAsAnObject) {
    const FakePool pool("ACNGTTRYACGGA");
    auto b = Build(pool, CScoreTable::degeneracy, 4);
    b.table->SetThresholds(500, 100);
    const auto bytes = StoreBytes([&](CArchive& ar) { ar << b.table.get(); });
    std::unique_ptr<CScoreTable> loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.reset(ReadObjectAs<CScoreTable>(ar)); });
    ASSERT_TRUE(loaded);
    EXPECT_STREQ(loaded->GetRuntimeClass()->m_lpszClassName, "CScoreTable");
    EXPECT_EQ(loaded->GetRuntimeClass()->m_wSchema, 0u);
    EXPECT_EQ(loaded->GetKind(), CScoreTable::degeneracy);
    EXPECT_EQ(loaded->GetWindow(), 4);
    EXPECT_EQ(loaded->GetValues(), b.table->GetValues());
    EXPECT_EQ(loaded->GetMinimum(), b.table->GetMinimum());
    EXPECT_EQ(loaded->GetMaximum(), b.table->GetMaximum());
    EXPECT_EQ(loaded->GetMean(), b.table->GetMean());
    float t[4], u[4];
    loaded->GetAllThresholds(t[0], t[1], t[2], t[3]);
    b.table->GetAllThresholds(u[0], u[1], u[2], u[3]);
    EXPECT_EQ(std::vector<float>(t, t + 4), std::vector<float>(u, u + 4));
    EXPECT_EQ(loaded->GetPool(), nullptr);  // the owner sets it
}

TEST(CScoreTable, BadArchiveIsRejectedAndLeavesTheTableUnchanged) {
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint32_t value;
        int size;
    };
    const Case cases[] = {
        {"unknown kind", 0, 5, 2},
        {"count past the data", 4, 2, 4},
        {"huge count", 4, 0xFFFFFFFF, 4},
        {"truncated", 0, 0, 0},
    };
    const FakePool pool("ACGTTGCA");
    auto b = Build(pool, CScoreTable::gcPercent, 3);
    for (const Case& c : cases) {
        auto bytes = GcTableBytes();
        if (c.size == 0)
            bytes.resize(bytes.size() - 1);
        PatchLittle(bytes, c.offset, c.value, c.size);
        const auto before = b.table->GetValues();
        EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { b.table->Serialize(ar); }), CArchiveException) << c.what;
        EXPECT_EQ(b.table->GetValues(), before) << c.what;
        EXPECT_EQ(b.table->GetKind(), CScoreTable::gcPercent) << c.what;
        EXPECT_EQ(b.table->GetWindow(), 3) << c.what;
        EXPECT_EQ(b.table->GetCount(), 6) << c.what;
        EXPECT_FLOAT_EQ(b.table->GetMaximum(), 66.6f) << c.what;
    }
}

// Settings out of range give an infinite or undefined Tm: it is held to the 16-bit
// limits (NaN to 0) instead of being converted to an integer.
TEST(CScoreTable, MeltingTempOfNonFiniteTermsIsHeld) {
    struct Case {
        float concentrationTerm, saltCorrection;
        WORD stored;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {-10.0f, inf, 0x7FFF},
        {-10.0f, -inf, 0x8000},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0},
        {-10.0f, 3e9f, 0x7FFF},  // finite, beyond any integer
    };
    for (const Case& c : cases) {
        FakePool pool("CGCGCATATA");
        pool.concentrationTerm = c.concentrationTerm;
        pool.saltCorrection = c.saltCorrection;
        auto b = Build(pool, CScoreTable::meltingTemp, 5);
        EXPECT_EQ(ValuesOf(*b.table), std::vector<WORD>(6, c.stored)) << c.saltCorrection;
    }
}

// A degeneracy of 0 in the input makes a product without a logarithm: stored as 0; once
// the zero leaves the window the sliding product is 0/0 and stores the cap. Neither is
// converted from a non-finite value.
TEST(CScoreTable, DegeneracyOfAZeroProductIsZero) {
    const FakePool pool("ACGTACGT");
    std::vector<WORD> input(8, 1);
    input[4] = 0;
    CScoreTable table(&pool, 3, input);
    table.Compute(CScoreTable::degeneracy);
    EXPECT_EQ(ValuesOf(table), (std::vector<WORD>{0, 0, 0, 0, 0, CScoreTable::kDegeneracyCap}));
}

// Stability from the letters is what the pair-energy array gives, stored or derived on
// every read; a derived frequency table keeps its k-mer table after the settings let go.
TEST(CScoreTable, DerivedTablesReadAsComputedOnes) {
    std::mt19937 random(5);
    std::string seq(2000, 'A');
    const std::string letters = "ACGTUNRYKMSWBDHVIX";
    for (char& c : seq)
        c = letters[random() % letters.size()];
    for (const BYTE rna : {0, 1}) {
        const FakePool pool(seq, rna);
        for (const std::int16_t degrees : {25, 60}) {
            auto reference = Build(pool, CScoreTable::stability, 5, degrees);
            for (const bool derived : {false, true}) {
                CScoreTable table(&pool, 5, {});
                table.SetDerived(derived);
                table.ComputeStabilityAt(degrees);
                EXPECT_EQ(table.IsDerived(), derived);
                EXPECT_EQ(ValuesOf(table), ValuesOf(*reference.table)) << int{rna} << " " << degrees << " " << derived;
                EXPECT_EQ(table.GetMinimum(), reference.table->GetMinimum());
                EXPECT_EQ(table.GetMaximum(), reference.table->GetMaximum());
                EXPECT_EQ(table.GetMean(), reference.table->GetMean());
            }
        }
    }
    std::vector<WORD> counts(4096);
    for (WORD& c : counts)
        c = static_cast<WORD>(random() % 60000);
    auto* frq = new CFrqTable(nullptr, counts, 6);
    FakePool pool(seq);
    pool.frqTable = frq;
    CScoreTable stored(&pool);
    stored.Compute(CScoreTable::frequency);
    CScoreTable derived(&pool);
    derived.SetDerived(true);
    derived.Compute(CScoreTable::frequency);
    EXPECT_TRUE(derived.IsDerived());
    EXPECT_EQ(frq->GetOwnerCount(), 2);
    frq->RemoveOwner(nullptr);  // the settings let go; the derived table still holds it
    pool.frqTable = nullptr;
    EXPECT_EQ(ValuesOf(derived), ValuesOf(stored));
    EXPECT_EQ(derived.GetMaximum(), stored.GetMaximum());
}

TEST(CScoreTable, CopiedValuesReadAsValue) {
    std::mt19937 random(8);
    std::string seq(700, 'A');
    const std::string letters = "ACGTUNRYKMSWBDHVIX";
    for (char& c : seq)
        c = letters[random() % letters.size()];
    for (const BYTE rna : {0, 1}) {
        const FakePool pool(seq, rna);
        for (const std::int16_t window : {1, 2, 5, 9}) {
            for (const bool derived : {false, true}) {
                CScoreTable table(&pool, window, {});
                table.SetDerived(derived);
                table.ComputeStabilityAt(37);
                // Ranges from either end and in the middle, of one place up to all.
                for (int round = 0; round < 40; ++round) {
                    const LONG first = static_cast<LONG>(random() % static_cast<unsigned>(table.GetCount()));
                    const LONG count =
                        1 + static_cast<LONG>(random() % static_cast<unsigned>(table.GetCount() - first));
                    std::vector<WORD> copied(static_cast<std::size_t>(count));
                    table.CopyValues(first, count, copied.data());
                    for (LONG k = 0; k < count; ++k)
                        ASSERT_EQ(copied[static_cast<std::size_t>(k)], table.Value(first + k))
                            << int{rna} << " " << window << " " << derived << " at " << first + k;
                }
            }
        }
    }
}
