/*
 * Checks how CFileStat sorts values into histogram classes, keeps the counts of the two strands
 * apart and stores itself in an archive. BinIndex picks the class, AddValue raises that class in
 * one strand's histogram, and ClearHistogram empties one strand. Stored turns an object into
 * bytes, which the later tests read by offset, load back, or alter before loading.
 */
#include "search/engine/file_stat.h"

#include <gtest/gtest.h>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"

namespace {

TEST(CFileStat, ClassesOfEveryKind) {
    struct Case {
        int kind;
        LONG value;
        int bin;
    };
    // Classes differ in width and their upper edges are inclusive: for kind 0, 75 is the last
    // value of class 1 and 76 the first of class 2. The values sit on both sides of such edges.
    const Case cases[] = {
        {0, -5, 0},   {0, 50, 0},    {0, 51, 1},   {0, 75, 1},    {0, 76, 2},   {0, 150, 4},  {0, 151, 5},
        {0, 160, 5},  {0, 161, 6},   {0, 300, 19}, {0, 301, 20},  {0, 350, 20}, {0, 351, 21}, {0, 400, 21},
        {0, 401, 22}, {0, 500, 22},  {0, 501, 23}, {0, 9999, 23}, {1, 10, 0},   {1, 11, 1},   {1, 70, 6},
        {1, 71, 7},   {1, 75, 7},    {1, 76, 8},   {1, 100, 12},  {1, 101, 12}, {3, 150, 12}, {3, 0, 0},
        {2, 250, 0},  {2, 251, 1},   {2, 260, 1},  {2, 261, 2},   {2, 560, 31}, {2, 561, 32}, {2, 600, 32},
        {2, 601, 33}, {2, 5000, 33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileStat::BinIndex(c.value, c.kind), c.bin) << "kind " << c.kind << " value " << c.value;
    // The last class of each kind is within its bins.
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_EQ(CFileStat::BinIndex(100000, kind), CFileStat::BinCount(kind) - 1) << kind;
}

TEST(CFileStat, CountsPerStrandAndClearsOne) {
    CFileStat stat("/seq/a.seq", FILESTAT_CONSENSUS_PROBES);
    ASSERT_EQ(stat.m_bins, 13);
    stat.AddValue(150, FILESTAT_CONSENSUS_PROBES, true);
    stat.AddValue(95, FILESTAT_CONSENSUS_PROBES, true);
    stat.AddValue(5, FILESTAT_CONSENSUS_PROBES, false);
    stat.m_rejectedPlus = 2;
    stat.m_rejectedMinus = 1;
    EXPECT_EQ(stat.m_histogramPlus[12], 1u) << "a homology above 100 in the last class";
    EXPECT_EQ(stat.m_histogramPlus[11], 1u);
    EXPECT_EQ(stat.m_histogramMinus[0], 1u);
    stat.ClearHistogram(true);
    EXPECT_EQ(stat.m_histogramPlus[12], 0u);
    EXPECT_EQ(stat.m_rejectedPlus, 0u);
    EXPECT_EQ(stat.m_histogramMinus[0], 1u);
    EXPECT_EQ(stat.m_rejectedMinus, 1u);
}

std::vector<BYTE> Stored(CFileStat& stat) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    stat.Serialize(ar);
    // Closing flushes the archive's buffer, so the bytes are taken only afterwards.
    ar.Close();
    return file.Data();
}

TEST(CFileStat, StoresTheCountsBeforeBothHistograms) {
    CFileStat stat("ab", FILESTAT_FALSE_PRIMING_PROBES);
    stat.m_testedPlus = 1;
    stat.m_rejectedPlus = 2;
    stat.m_testedMinus = 3;
    stat.m_rejectedMinus = 4;
    stat.m_histogramPlus[0] = 5;
    stat.m_histogramMinus[12] = 6;
    const std::vector<BYTE> bytes = Stored(stat);
    // The name takes 3 bytes (length and two letters), the bin count 2 and the four counts 16, so
    // the plus histogram starts at 21 and the minus one at 21 + 52 = 73. Its class 12 is the last
    // four bytes, at 121.
    ASSERT_EQ(bytes.size(), 3u + 2 + 16 + 2 * 13 * 4);
    EXPECT_EQ(bytes[3], 13);
    EXPECT_EQ(bytes[5], 1);
    EXPECT_EQ(bytes[17], 4);
    EXPECT_EQ(bytes[21], 5);
    EXPECT_EQ(bytes[bytes.size() - 4], 6);
    CFileStat read;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    read.Serialize(ar);
    EXPECT_EQ(read.m_histogramPlus.size(), 13u);
    EXPECT_EQ(read.m_histogramMinus.size(), 13u);
    EXPECT_EQ(read.m_histogramMinus[12], 6u);
    EXPECT_EQ(Stored(read), bytes);
}

TEST(CFileStat, ABinCountOfNoKindIsRefused) {
    CFileStat stat("ab", FILESTAT_FALSE_PRIMING);
    std::vector<BYTE> bytes = Stored(stat);
    for (const WORD bins : {0, 12, 25, 0x7FFF}) {
        // The bin count follows the 3-byte name, low byte first.
        bytes[3] = static_cast<BYTE>(bins);
        bytes[4] = static_cast<BYTE>(bins >> 8);
        CFileStat target("mine", FILESTAT_CONSENSUS);
        CMemFile file(bytes);
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(target.Serialize(ar), CArchiveException) << bins;
        // A refused load must leave the target's own bin count and name in place.
        EXPECT_EQ(target.m_bins, 34);
        EXPECT_EQ(std::string(target.m_fileName.c_str()), "mine");
    }
}

}  // namespace
