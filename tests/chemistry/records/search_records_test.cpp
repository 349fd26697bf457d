/*
 * Checks the archive bytes of two search records, one with rejection counts per row and one with
 * the conditions used for each strand. Both tests fill a record, build the expected bytes by hand
 * in file order, and compare them with what is written and read back. The strand parts come from a
 * pair of helpers that must stay in step: one fills a block, the other gives its bytes.
 */
#include "chemistry/records/search_records.h"

#include <gtest/gtest.h>

#include "archive_bytes.h"

namespace {

TEST(SearchStatistics, Is116BytesWithTheRowsInterleaved) {
    SearchStatistics s;
    s.m_searchType = 2;
    s.m_upperSearched = 1;
    s.m_lowerSearched = 0;
    s.m_searchList = 0x07A7;
    s.m_pairsAccepted = 12;
    s.m_upperLeft = -1;
    s.m_lowerLeft = 7;
    s.m_upperRejected = 100;
    s.m_lowerRejected = 200;
    for (int row = 0; row < SearchStatistics::kRowCount; ++row) {
        s.m_upperRejectedInRow[static_cast<std::size_t>(row)] = 1000u + static_cast<DWORD>(row);
        s.m_lowerRejectedInRow[static_cast<std::size_t>(row)] = 2000u + static_cast<DWORD>(row);
    }
    std::vector<BYTE> expected = {2, 0, 1, 0};
    PutU16(expected, 0x07A7);
    PutU16(expected, 0);
    for (std::uint32_t v : {12u, 0xFFFFFFFFu, 7u, 100u, 200u})
        PutU32(expected, v);
    // The record keeps two arrays, but the file alternates them: row 3 is 1003 at offset 52, then
    // 2003 at 56.
    for (std::uint32_t row = 0; row < 11; ++row) {
        PutU32(expected, 1000 + row);
        PutU32(expected, 2000 + row);
    }
    ASSERT_EQ(expected.size(), 116u);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { s.Write(ar); }), expected);
    SearchStatistics read;
    LoadBytes(expected, [&](CArchive& ar) { read.Read(ar); });
    EXPECT_EQ(read, s);
}

// Only the first field depends on the argument, which is enough to tell the upper block from the
// lower.
StrandConditionBlock Block(BYTE base) {
    StrandConditionBlock b;
    b.m_seqRepeats = base;
    b.m_maxOK = -2;
    b.m_from5 = 9;
    b.m_fpEff = 170;
    b.m_consensusEff = 340;
    b.m_consensusHomology = 95;
    b.m_homology = 50;
    b.m_frqThreshold = 1000;
    b.m_limit = -0.5f;
    b.m_dimLim = -3.5f;
    b.m_gcClamp = -10.0f;
    b.m_stabLower = -5.5f;
    b.m_stabUpper = -9.8f;
    b.m_mainLower = 40.0f;
    b.m_mainUpper = 70.0f;
    return b;
}

void PutBlock(std::vector<BYTE>& out, BYTE base) {
    out.push_back(base);
    out.push_back(0);
    PutU16(out, 0xFFFE);
    // The closing 0 is a pad that puts the threshold at offset 16 of the 48-byte block.
    for (unsigned v : {9u, 170u, 340u, 95u, 50u, 0u})
        PutU16(out, v);
    PutU32(out, 1000);
    for (float f : {-0.5f, -3.5f, -10.0f, -5.5f, -9.8f, 40.0f, 70.0f})
        PutF32(out, f);
}

TEST(SearchSummary, Is144BytesWithBothStrandBlocks) {
    SearchSummary s;
    s.m_searchType = 1;
    s.m_graphType = 3;
    s.m_tarnuLength = 21;
    s.m_upperStart = 1;
    s.m_lowerStart = 2;
    s.m_upperEnd = 3;
    s.m_lowerEnd = 4;
    s.m_productMin = 150;
    s.m_productMax = 1000;
    s.m_maxDegeneracy = 16;
    s.m_adjustLenTm = 1;
    s.m_adjustLenPE = 0;
    s.m_inverse = 1;
    s.m_upper = Block(3);
    s.m_lower = Block(5);
    s.m_pairMaxOK = 6;
    s.m_pairFrom5 = 14;
    s.m_pairDimLim = -4.0f;
    std::vector<BYTE> expected = {1, 3};
    PutU16(expected, 21);
    for (std::uint32_t v : {1u, 2u, 3u, 4u, 150u, 1000u, 16u})
        PutU32(expected, v);
    // Three flags and a pad; the reference after them starts at offset 36.
    for (BYTE b : {1, 0, 1, 0})
        expected.push_back(b);
    PutU32(expected, 0);
    PutBlock(expected, 3);
    PutBlock(expected, 5);
    PutU16(expected, 6);
    PutU16(expected, 14);
    PutF32(expected, -4.0f);
    ASSERT_EQ(expected.size(), 144u);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { s.Write(ar); }), expected);
    // The frequency file's reference means nothing when read.
    PatchLittle(expected, 36, 0xDEADBEEF, 4);
    SearchSummary read;
    LoadBytes(expected, [&](CArchive& ar) { read.Read(ar); });
    EXPECT_EQ(read, s);
}

}  // namespace
