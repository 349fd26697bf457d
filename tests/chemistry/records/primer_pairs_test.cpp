/*
 * Pins down the bytes that primer pair data takes in an archive and the growth of the array that
 * holds it. Records are stored into a byte vector, compared with bytes built by hand, then read
 * back and compared with the source. The array tests add the count in front of the records, its
 * escape for large sizes, and a count that promises more than the data holds.
 */
#include "chemistry/records/primer_pairs.h"

#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/exceptions.h"

namespace {

TEST(PrimerPairRecord, IsSixteenLittleEndianBytes) {
    const PrimerPairRecord pair{0x01020304, -2, 20, 0x0A0B, 550, 481};
    std::vector<BYTE> expected;
    PutU32(expected, 0x01020304);
    // -2 is stored as its two's complement bit pattern.
    PutU32(expected, 0xFFFFFFFE);
    PutU16(expected, 20);
    PutU16(expected, 0x0A0B);
    PutU16(expected, 550);
    PutU16(expected, 481);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { pair.Write(ar); }), expected);
    PrimerPairRecord read;
    LoadBytes(expected, [&](CArchive& ar) { read.Read(ar); });
    EXPECT_EQ(read, pair);
}

TEST(RoundToTenths, RoundsHalfUp) {
    // 12.25 gives 122.5 and so 123; a negative value gives 0, as the result is unsigned.
    const std::pair<float, WORD> cases[] = {{55.04f, 550}, {55.06f, 551}, {12.25f, 123}, {0.0f, 0}, {-3.0f, 0}};
    for (const auto& [value, tenths] : cases)
        EXPECT_EQ(RoundToTenths(value), tenths) << value;
}

TEST(PairSnapshot, IsTwentyBytesTakenFromTheSettings) {
    CParameters settings;
    settings.SetDefaults(SG_ALL);
    settings.m_degrC = 37;
    const PairSnapshot snapshot = PairSnapshot::Take(settings);
    std::vector<BYTE> expected;
    PutU16(expected, 37);
    PutU16(expected, 0);
    PutF32(expected, 200000.0f);
    PutF32(expected, 200000.0f);
    PutF32(expected, 50.0f);
    PutF32(expected, 0.7f);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { snapshot.Write(ar); }), expected);
    PairSnapshot read;
    LoadBytes(expected, [&](CArchive& ar) { read.Read(ar); });
    EXPECT_EQ(read, snapshot);
}

// The increment is the grow-by, or count / 8 within 4..1024; new records are zero.
TEST(CPrimerPairArray, GrowsByTheProgramsRule) {
    CPrimerPairArray pairs;
    struct Step {
        LONG size;
        LONG growBy;
        LONG capacity;
    };
    // The new capacity is the larger of the wanted size and the old capacity plus the increment:
    // 100 to 101 adds 100 / 8 = 12 and gives 112, while 9000 to 9001 adds the cap of 1024. A
    // grow-by of -1 keeps the last one given, so 201 gives 200 + 50. Shrinking to 3 keeps the
    // capacity; size 0 drops it.
    const Step steps[] = {{1, -1, 4},     {4, -1, 4},     {5, -1, 8}, {100, -1, 100},  {101, -1, 112},   {3, -1, 112},
                          {200, 50, 200}, {201, -1, 250}, {0, -1, 0}, {9000, 0, 9000}, {9001, -1, 10024}};
    for (const Step& step : steps) {
        pairs.SetSize(step.size, step.growBy);
        EXPECT_EQ(pairs.GetSize(), step.size);
        EXPECT_EQ(pairs.GetCapacity(), step.capacity) << "to " << step.size;
    }
    pairs.SetSize(2);
    pairs[1] = {5, 6, 7, 8, 9, 10};
    // Shrinking leaves the old slot within the capacity, so growing again has to clear it.
    pairs.SetSize(1);
    pairs.SetSize(2);
    EXPECT_EQ(pairs[1], PrimerPairRecord{}) << "a record that comes back is zero-filled";
}

TEST(CPrimerPairArray, CountsFrom65535OnWithTheEscape) {
    for (const LONG count : {0L, 3L, 65534L, 65535L, 70000L}) {
        CPrimerPairArray pairs;
        pairs.SetSize(count);
        if (count > 0)
            pairs[count - 1] = {1, 2, 3, 4, 5, 6};
        const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { pairs.Serialize(ar); });
        // From 65535 on, the two-byte count is 0xFFFF and the real count follows in four bytes.
        const std::size_t head = count >= 65535 ? 6 : 2;
        ASSERT_EQ(bytes.size(), head + 16u * static_cast<std::size_t>(count)) << count;
        if (count >= 65535) {
            EXPECT_EQ(bytes[0], 0xFF);
            EXPECT_EQ(bytes[1], 0xFF);
            EXPECT_EQ(bytes[2] | bytes[3] << 8 | bytes[4] << 16, count);
        } else {
            EXPECT_EQ(bytes[0] | bytes[1] << 8, count);
        }
        CPrimerPairArray read;
        // Reading has to replace this record, not add to it.
        read.Add({9, 9, 9, 9, 9, 9});
        LoadBytes(bytes, [&](CArchive& ar) { read.Serialize(ar); });
        EXPECT_TRUE(read == pairs) << count;
    }
}

TEST(CPrimerPairArray, ACountBeyondTheDataIsRefusedAndLeavesTheArray) {
    CPrimerPairArray pairs;
    pairs.SetSize(3);
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { pairs.Serialize(ar); });
    // Claims four records where the bytes hold three.
    PatchLittle(bytes, 0, 4, 2);
    CPrimerPairArray target;
    target.Add({1, 2, 3, 4, 5, 6});
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); }), CArchiveException);
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(target[0], (PrimerPairRecord{1, 2, 3, 4, 5, 6}));
}

}  // namespace
