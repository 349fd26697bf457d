/*
 * Exercises CSavedTarnu, a slot holding a current and a previous TarnuRecord so that one change
 * can be undone. Setting a slot from the sequence or from text moves the current record to
 * previous, then fills in letters, position, length, pentamer energies and plot range. SlotFixture
 * supplies the pool and the pentamer table that the plot range is read from. The archive tests fix
 * the layout of the two stored records and require a refused load to change neither.
 */
#include "chemistry/sequence/primer_slot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "archive_bytes.h"
#include "chemistry/sequence/score_table.h"
#include "fake_pool.h"

namespace {

std::string Letters(const TarnuRecord& r) {
    return std::string(r.m_letters);
}

// A pool with its pentamer table, as the slots read the plot range from it.
struct SlotFixture : ::testing::Test {
    SlotFixture() : pool("AACGTTGCATCGCGCATATAGG") {
        energies = std::make_unique<CPairEnergyArray>(&pool, CPairEnergyArray::pairEnergies, 25);
        pentamers = std::make_unique<CScoreTable>(&pool, 5, energies->GetValues());
        pentamers->Compute(CScoreTable::stability);
        pool.pentamerTable = pentamers.get();
    }
    FakePool pool;
    std::unique_ptr<CPairEnergyArray> energies;
    std::unique_ptr<CScoreTable> pentamers;
};

}  // namespace

TEST_F(SlotFixture, NewSlotIsEmpty) {
    CSavedTarnu slot(&pool);
    EXPECT_TRUE(slot.IsEmpty(FALSE));
    EXPECT_TRUE(slot.IsEmpty(TRUE));
    EXPECT_EQ(slot.GetCurrent().m_length, 0);
}

TEST_F(SlotFixture, SwapUndoesAndRedoes) {
    CSavedTarnu slot(&pool);
    slot.SetFromSequence(0, 6, FALSE);
    slot.SetFromSequence(10, 8, FALSE);
    EXPECT_EQ(Letters(slot.GetCurrent()), "CGCGCATA");
    EXPECT_EQ(Letters(slot.GetPrevious()), "AACGTT");
    // The swap exchanges whole records, so a second swap brings the first state back. There is a
    // single step of history, not a stack.
    slot.SwapWithPrevious();
    EXPECT_EQ(Letters(slot.GetCurrent()), "AACGTT");
    EXPECT_EQ(slot.GetCurrent().m_position, 0);
    EXPECT_EQ(slot.GetCurrent().m_length, 6);
    slot.SwapWithPrevious();
    EXPECT_EQ(Letters(slot.GetCurrent()), "CGCGCATA");
    EXPECT_EQ(slot.GetCurrent().m_position, 10);

    // Only the position changes, but the whole current record is saved first. That overwrites
    // AACGTT as the previous record.
    slot.BackupAndSetPosition(12);
    EXPECT_EQ(slot.GetCurrent().m_position, 12);
    EXPECT_EQ(Letters(slot.GetCurrent()), "CGCGCATA");
    EXPECT_EQ(slot.GetPrevious().m_position, 10);

    slot.Clear();
    EXPECT_TRUE(slot.IsEmpty(TRUE));
    EXPECT_TRUE(slot.IsEmpty(FALSE));
}

TEST_F(SlotFixture, LowerPrimerIsTheReverseComplement) {
    CSavedTarnu slot(&pool);
    slot.SetFromSequence(2, 6, TRUE);  // CGTTGC
    EXPECT_EQ(Letters(slot.GetCurrent()), "GCAACG");
    // The position stays the start of the stretch on the given strand, although the letters are
    // now read from the other end.
    EXPECT_EQ(slot.GetCurrent().m_position, 2);
    EXPECT_EQ(slot.GetCurrent().m_length, 6);

    FakePool rna("AUGGCU", 1);
    CSavedTarnu rnaSlot(&rna);
    rnaSlot.SetFromSequence(0, 3, TRUE);
    EXPECT_EQ(Letters(rnaSlot.GetCurrent()), "CAU");
}

// Pentamers of CGCGCATATA at 25 degC: CGCGC 134 first, ATATA 50 last.
TEST_F(SlotFixture, PentamerEnergiesAndPlotRange) {
    CSavedTarnu slot(&pool);
    // Ten letters have 10 - 5 + 1 = 6 pentamers, so indexes 0 to 5 hold energies and the rest of
    // the array must be 0.
    slot.SetFromSequence(10, 10, FALSE);
    const TarnuRecord& r = slot.GetCurrent();
    ASSERT_EQ(Letters(r), "CGCGCATATA");
    EXPECT_EQ(r.m_pentamerDG[0], 134);
    EXPECT_EQ(r.m_pentamerDG[5], 50);
    EXPECT_EQ(r.m_pentamerDG[6], 0);
    // The range is that of the whole sequence, not of these ten letters. Stability is reported in
    // kcal/mol with the sign turned, so the low end is numerically the larger number.
    EXPECT_EQ(r.m_rangeLow, pentamers->GetMinimum());
    EXPECT_EQ(r.m_rangeHigh, pentamers->GetMaximum());

    slot.SetFromText("ACGT", 3, 4);
    for (const std::int16_t dg : slot.GetCurrent().m_pentamerDG)
        ASSERT_EQ(dg, 0);  // four letters have no pentamer
    EXPECT_EQ(Letters(slot.GetCurrent()), "ACGT");
    EXPECT_EQ(slot.GetCurrent().m_position, 3);
}

TEST_F(SlotFixture, RecomputeFollowsTheDnaRnaFlag) {
    CSavedTarnu slot(&pool);
    slot.SetFromText("GCGCG", 0, 5);
    slot.SetFromText("AAAAA", 0, 5);
    // Changing the flag does not alter energies already in the slot. RecomputePentamers reads it
    // again and must redo both records, or an undo would bring back DNA values.
    pool.rna = 1;
    slot.RecomputePentamers();
    EXPECT_EQ(slot.GetCurrent().m_pentamerDG[0], 44);    // RNA AAAAA
    EXPECT_EQ(slot.GetPrevious().m_pentamerDG[0], 120);  // RNA GCGCG
}

TEST_F(SlotFixture, RecordNeverHoldsMoreThan200Letters) {
    CSavedTarnu slot(&pool);
    const std::string longText(250, 'A');
    slot.SetFromText(longText.c_str(), 0, 250);
    EXPECT_EQ(slot.GetCurrent().m_length, 200);
    // Letters reads up to the terminating zero, so a size of 200 also shows that the cut text is
    // still terminated.
    EXPECT_EQ(Letters(slot.GetCurrent()).size(), 200u);

    slot.SetFromText("ACG", 0, 10);  // no more than the text has
    EXPECT_EQ(slot.GetCurrent().m_length, 3);

    slot.SetFromSequence(18, 10, FALSE);  // no more than the sequence has
    EXPECT_EQ(Letters(slot.GetCurrent()), "TAGG");
    EXPECT_EQ(slot.GetCurrent().m_length, 4);
}

TEST_F(SlotFixture, ArchiveHoldsTwoFixedRecords) {
    CSavedTarnu slot(&pool);
    slot.SetFromSequence(10, 6, FALSE);
    slot.SetFromSequence(2, 5, TRUE);
    const auto bytes = StoreBytes([&](CArchive& ar) { slot.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 2u * TarnuRecord::kStoredSize);

    // Current record: letters at 0, energies at 202, length at 602, position at 604,
    // plot range at 608 and 612.
    std::vector<BYTE> current(202, 0);
    const std::string letters = "CAACG";  // reverse complement of CGTTG
    std::copy(letters.begin(), letters.end(), current.begin());
    PutU16(current, static_cast<WORD>(slot.GetCurrent().m_pentamerDG[0]));
    for (int i = 1; i < 200; ++i)
        PutU16(current, 0);
    PutU16(current, 5);
    PutU32(current, 2);
    PutF32(current, pentamers->GetMinimum());
    PutF32(current, pentamers->GetMaximum());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + 616), current);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[616])), "CGCGCA");
    EXPECT_EQ(bytes[616 + 602], 6);
    EXPECT_EQ(bytes[616 + 604], 10);

    // Loaded without a pool: energies and range come from the archive, and storing again gives the
    // same bytes. The pool itself is not stored, so the owner sets it afterwards.
    CSavedTarnu loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(Letters(loaded.GetCurrent()), "CAACG");
    EXPECT_EQ(Letters(loaded.GetPrevious()), "CGCGCA");
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
    loaded.SetOwner(&pool);
    loaded.SwapWithPrevious();
    EXPECT_EQ(loaded.GetCurrent().m_position, 10);
}

TEST_F(SlotFixture, BadRecordIsRejectedAndLeavesTheSlotUnchanged) {
    CSavedTarnu source(&pool);
    source.SetFromSequence(0, 6, FALSE);
    source.SetFromSequence(10, 6, FALSE);
    const auto good = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });

    struct Case {
        const char* what;
        void (*patch)(std::vector<BYTE>&);
    };
    // The length is a signed 16-bit value, so 0xFFFF reads as -1. In the last three cases the
    // current record is good and only the previous one is bad, so both have to be checked before
    // either is put in place.
    const Case cases[] = {
        {"length above 200", [](std::vector<BYTE>& b) { PatchLittle(b, 602, 201, 2); }},
        {"negative length", [](std::vector<BYTE>& b) { PatchLittle(b, 602, 0xFFFF, 2); }},
        {"previous length above 200", [](std::vector<BYTE>& b) { PatchLittle(b, 616 + 602, 300, 2); }},
        {"letters without an end",
         [](std::vector<BYTE>& b) {
             // Fills the whole letter field of the previous record, leaving no zero in it. Reading
             // such letters as a string would run on into the energies.
             for (std::size_t i = 616; i < 616 + 202; ++i)
                 b[i] = 'A';
         }},
        {"truncated", [](std::vector<BYTE>& b) { b.pop_back(); }},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        c.patch(bytes);
        CSavedTarnu slot(&pool);
        slot.SetFromText("GATTACA", 4, 7);
        EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { slot.Serialize(ar); }), CArchiveException) << c.what;
        EXPECT_EQ(Letters(slot.GetCurrent()), "GATTACA") << c.what;
        EXPECT_EQ(slot.GetCurrent().m_position, 4) << c.what;
        // FALSE asks about the previous record: the slot was set only once, so it is still empty
        // although the current one holds GATTACA.
        EXPECT_TRUE(slot.IsEmpty(FALSE)) << c.what;
    }
}

TEST(CSavedTarnu, IsSerializableByClassName) {
    // MFC archives name an object's class by string and creates it through its default
    // constructor, so the name and schema 0 are part of the stored format.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CSavedTarnu");
    ASSERT_EQ(cls, RUNTIME_CLASS(CSavedTarnu));
    EXPECT_EQ(cls->m_wSchema, 0u);
    std::unique_ptr<CObject> obj(cls->CreateObject());
    EXPECT_TRUE(static_cast<CSavedTarnu*>(obj.get())->IsEmpty(TRUE));
}
