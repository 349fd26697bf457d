/*
 * Fixes the 104-byte archive form of a set of search conditions, then checks the small conversions
 * that go with it. One filled record serves the layout test, which builds the expected bytes by
 * hand, and the read tests, which alter the stored bytes before loading them. The rest run tables
 * of inputs through the level, rounding and parameter lookups.
 */
#include "chemistry/records/search_condition_record.h"

#include <gtest/gtest.h>

#include "archive_bytes.h"
#include "platform/core/exceptions.h"

namespace {

// Fields of the same width that lie side by side get different values, so that a swapped pair
// shows up in the bytes.
SearchConditionRecord MakeRecord() {
    SearchConditionRecord r;
    r.m_searchType = 3;
    r.m_stringency = 2;
    r.m_graphType = 1;
    r.m_seqRepeats = 5;
    for (int i = 0; i < kStringencyParameterCount; ++i)
        r.m_levels[static_cast<std::size_t>(i)] = static_cast<BYTE>(i % 6);
    r.m_searchLock = 0x5FF6;
    r.m_searchList = 0x07A7;
    r.m_tarnuLength = 21;
    r.m_from5 = 9;
    r.m_maxOK = -4;
    r.m_fpEff = 170;
    r.m_homology = 50;
    r.m_consensusEff = 340;
    r.m_consensusHomology = 95;
    r.m_maxDegeneracy = 0x01020304;
    r.m_frqThreshold = 1000;
    r.m_maxPair = -3000;
    r.m_limit = -0.5f;
    r.m_dimLim = -3.5f;
    r.m_gcClamp = -10.0f;
    r.m_stabThresholds = {-5.5f, -9.8f, 0.25f, 0.125f};
    r.m_mainThresholds = {40.5f, 60.25f, 0.2f, 0.3f};
    return r;
}

// Every field at its offset, the pads and both references 0.
TEST(SearchConditionRecord, IsWrittenFieldByFieldAtItsOffsets) {
    std::vector<BYTE> expected = {3, 2, 1, 5};
    for (int i = 0; i < kStringencyParameterCount; ++i)
        expected.push_back(static_cast<BYTE>(i % 6));
    // Four bytes and 15 levels end at 19; the pad puts the words that follow on an even offset.
    expected.push_back(0);  // 19
    PutU16(expected, 0x5FF6);
    PutU16(expected, 0x07A7);
    PutU16(expected, 21);
    PutU16(expected, 9);
    PutU16(expected, 0xFFFC);
    PutU16(expected, 170);
    PutU16(expected, 50);
    PutU16(expected, 340);
    PutU16(expected, 95);
    PutU16(expected, 0);  // 38
    PutU32(expected, 0x01020304);
    PutU32(expected, 1000);
    PutU32(expected, static_cast<std::uint32_t>(-3000));
    for (float f : {-0.5f, -3.5f, -10.0f, -5.5f, -9.8f, 0.25f, 0.125f, 40.5f, 60.25f, 0.2f, 0.3f})
        PutF32(expected, f);
    PutU32(expected, 0);
    PutU32(expected, 0);
    ASSERT_EQ(expected.size(), 104u);

    const SearchConditionRecord record = MakeRecord();
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { record.Write(ar); }), expected);
}

TEST(SearchConditionRecord, ReadsBackAndIgnoresPadsAndReferences) {
    const SearchConditionRecord record = MakeRecord();
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { record.Write(ar); });
    // Junk in both pads and both references must not reach the record that is read.
    bytes[19] = 0xAA;
    PatchLittle(bytes, 38, 0xBBBB, 2);
    PatchLittle(bytes, 96, 0x12345678, 4);
    PatchLittle(bytes, 100, 0x9ABCDEF0, 4);
    SearchConditionRecord read;
    LoadBytes(bytes, [&](CArchive& ar) { read.Read(ar); });
    EXPECT_EQ(read, record);
}

TEST(SearchConditionRecord, AShortRecordThrowsAndLeavesTheRecord) {
    const SearchConditionRecord record = MakeRecord();
    std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { record.Write(ar); });
    // Only the last byte of the second reference is missing, so the bytes of the real fields are
    // all there; the read must still throw and change nothing.
    bytes.resize(103);
    SearchConditionRecord target;
    target.m_fpEff = 123;
    EXPECT_THROW(LoadBytes(bytes, [&](CArchive& ar) { target.Read(ar); }), CArchiveException);
    EXPECT_EQ(target, [] {
        SearchConditionRecord r;
        r.m_fpEff = 123;
        return r;
    }());
}

// Raw values are raised to their predecessor and to at least 0.
TEST(From5ForLevel, GivesEachLevelsValue) {
    struct Case {
        std::int16_t length;
        BYTE type;
        std::array<WORD, 6> levels;
    };
    // For type 0 the last level is the length minus 4, 21 giving 17 and 8 giving 4. For length 9
    // that would be 5, less than the 9 before it, so 9 is kept. Types 4 and 9 give the whole
    // length at each level.
    const Case cases[] = {
        {21, 0, {2, 9, 14, 14, 14, 17}},   {21, 2, {2, 9, 14, 14, 14, 17}},   {21, 3, {0, 2, 9, 14, 15, 15}},
        {21, 4, {21, 21, 21, 21, 21, 21}}, {21, 9, {21, 21, 21, 21, 21, 21}}, {8, 0, {0, 0, 1, 1, 1, 4}},
        {5, 0, {0, 0, 0, 0, 0, 1}},        {5, 3, {0, 0, 0, 0, 0, 0}},        {9, 0, {2, 9, 9, 9, 9, 9}},
        {9, 3, {0, 2, 9, 9, 9, 9}},
    };
    for (const Case& c : cases)
        for (BYTE level = 0; level < 6; ++level)
            EXPECT_EQ(From5ForLevel(c.length, c.type, level), c.levels[level])
                << "L " << c.length << " type " << int(c.type) << " level " << int(level);
}

TEST(KcalToTenths, GivesTheTenthsTheLimitNames) {
    // The sign is dropped and the result rounded: -10.2f is slightly smaller in size than 10.2, so
    // cutting off the fraction of ten times its value would give 101.
    const std::pair<float, int> cases[] = {{-7.1f, 71}, {-10.2f, 102}, {-3.5f, 35}, {0.0f, 0}, {-0.1f, 1}, {-9.6f, 96}};
    for (const auto& [kcal, tenths] : cases)
        EXPECT_EQ(KcalToTenths(kcal), tenths) << kcal;
}

// The record's level order is not the settings' one.
TEST(SettingsLevelOf, NamesTheSameParameterInTheSettings) {
    EXPECT_EQ(SettingsLevelOf(SP_FRQ_THRESHOLD), LEVEL_FRQ_THRESHOLD);
    EXPECT_EQ(SettingsLevelOf(SP_HOMOLOGY), LEVEL_HOMOLOGY);
    EXPECT_EQ(SettingsLevelOf(SP_CONSENSUS_HOMOLOGY), LEVEL_CONSENSUS_HOMOLOGY);
    EXPECT_EQ(SettingsLevelOf(SP_VAL_U_THR), LEVEL_VAL_U_THR);
    // The names above cover four parameters; this checks that each settings level is reached by
    // some parameter.
    bool seen[kLevelCount] = {};
    for (int p = 0; p < kStringencyParameterCount; ++p)
        seen[SettingsLevelOf(static_cast<StringencyParameter>(p))] = true;
    for (bool s : seen)
        EXPECT_TRUE(s);
}

}  // namespace
