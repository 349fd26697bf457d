// The database's stored forms and texts: the clipboard block byte for byte, the
// sort comparators, field cleaning, the report and the order-form file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chemistry/files/db_list.h"
#include "database/database_clipboard.h"
#include "database/database_report.h"
#include "database/order_form.h"
#include "database/record_fields.h"
#include "database/record_order.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"

namespace {

// Builds a record with a fixed date and its own copies of the texts. Records that stay outside a
// CDBList need FreeDBRecordStrings at the end of the test; those added to a list are not freed by
// the tests.
DBRecord Record(LONG number, const char* id, const char* sequence, const char* reference = nullptr,
                const char* comments = nullptr) {
    DBRecord r;
    r.m_number = number;
    r.m_month = 3;
    r.m_day = 14;
    r.m_year = 2024;
    r.m_displayLines = 1;
    r.m_id = CopyDBText(id);
    r.m_sequence = CopyDBText(sequence);
    r.m_reference = CopyDBText(reference);
    r.m_comments = CopyDBText(comments);
    return r;
}

// Converting each char to BYTE maps negative values back to 0..255, so the escape \xe8 compares as
// 232.
std::vector<BYTE> Bytes(const std::string& text) {
    return std::vector<BYTE>(text.begin(), text.end());
}

TEST(DatabaseClipboardTest, BlockIsLittleEndianFieldByFieldAndReadsBack) {
    // The number has four different bytes, so any change of byte order shows up in the block.
    DBRecord a = Record(0x01020304, "p1", "ACGT", nullptr, "c");
    DBRecord b = Record(7, nullptr, "GG");
    b.m_displayLines = 2;
    const std::vector<BYTE> block = EncodeDatabaseBlock({&a, &b});
    // The block starts with a four-byte record count. Each record then has month, day and a
    // two-byte year (e8 07 is 2024), number and display lines in four bytes each, and four
    // zero-terminated texts. The explicit lengths are needed because a std::string built from a
    // plain literal would stop at the first zero byte.
    const std::string expected =
        std::string("\x02\0\0\0", 4) + std::string("\x03\x0e\xe8\x07", 4) + std::string("\x04\x03\x02\x01", 4) +
        std::string("\x01\0\0\0", 4) + std::string("p1\0ACGT\0\0c\0", 11) + std::string("\x03\x0e\xe8\x07", 4) +
        std::string("\x07\0\0\0", 4) + std::string("\x02\0\0\0", 4) + std::string("\0GG\0\0\0", 6);
    EXPECT_EQ(block, Bytes(expected));
    // The first record takes 12 fixed bytes, 7 letters and 4 terminators. A null text is stored as
    // a lone terminator, so it reads back as empty and the difference between null and empty is
    // lost.
    EXPECT_EQ(block.size(), 4u + (12 + 7 + 4) + (12 + 2 + 4));
    std::vector<ClipboardRecord> read;
    ASSERT_TRUE(DecodeDatabaseBlock(block, read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].m_number, 0x01020304u);
    EXPECT_EQ(read[0].m_id, "p1");
    EXPECT_EQ(read[0].m_sequence, "ACGT");
    EXPECT_EQ(read[0].m_reference, "");
    EXPECT_EQ(read[0].m_comments, "c");
    EXPECT_EQ(read[1].m_displayLines, 2);
    EXPECT_EQ(read[1].m_year, 2024);
    FreeDBRecordStrings(a);
    FreeDBRecordStrings(b);
}

TEST(DatabaseClipboardTest, ABadBlockIsRefusedAndLeavesTheOutput) {
    DBRecord a = Record(1, "id", "ACGT");
    const std::vector<BYTE> good = EncodeDatabaseBlock({&a});
    FreeDBRecordStrings(a);
    ASSERT_GT(good.size(), 4u);
    std::vector<std::vector<BYTE>> bad;
    // Every proper prefix is tried, from no bytes to one byte short, so a cut inside the count,
    // the fixed fields or any text must be refused.
    for (std::size_t n = 0; n < good.size(); ++n)
        bad.emplace_back(good.begin(), good.begin() + static_cast<long>(n));
    std::vector<BYTE> huge = good;
    huge[3] = 0x7F;  // a count far beyond the bytes
    bad.push_back(huge);
    std::vector<BYTE> unterminated = good;
    // The last byte is the terminator of the empty comments text; replacing it leaves that text
    // without an end inside the block.
    unterminated.back() = 'x';
    bad.push_back(unterminated);
    for (const auto& bytes : bad) {
        // The output starts with one record, which shows that a refused block neither clears nor
        // partly fills it.
        std::vector<ClipboardRecord> out(1);
        out[0].m_id = "kept";
        EXPECT_FALSE(DecodeDatabaseBlock(bytes, out)) << bytes.size() << " bytes";
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].m_id, "kept");
    }
}

TEST(RecordOrderTest, KeysDecideInPriorityOrder) {
    DBRecord a = Record(2, nullptr, "AC");
    DBRecord b = Record(1, "x", "AC");
    DBRecord c = Record(3, "x", "AC");
    c.m_year = 2020;
    // Entry 1 ranks the number, entry 2 the date and entry 3 the ID. Rank 1 is compared first, and
    // 0 leaves a field out.
    const DatabaseSortKeys byNumber{-1, 1, 0, 0, 0, 0, 0, 0, 0};
    const DatabaseSortKeys byDateThenNumber{-1, 2, 1, 0, 0, 0, 0, 0, 0};
    const DatabaseSortKeys byId{-1, 0, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(CompareRecords(byNumber, a, b), 1);
    // Record c has the higher number but the earlier year, so the date decides. Records b and a
    // share a date, so the next check falls through to the number.
    EXPECT_EQ(CompareRecords(byDateThenNumber, c, b), -1);
    EXPECT_EQ(CompareRecords(byDateThenNumber, b, a), -1);
    // An absent ID sorts first.
    EXPECT_EQ(CompareRecords(byId, a, b), -1);
    // Number and date differ here, but neither is a key, so equal IDs compare as 0.
    EXPECT_EQ(CompareRecords(byId, b, c), 0);
    // Efficiency descending with the unknown value last; Tm descending.
    a.m_bestEfficiency = DB_EFFICIENCY_UNKNOWN;
    b.m_bestEfficiency = 10;
    EXPECT_EQ(CompareRecordEfficiencies(a, b), 1);
    a.m_tm = DB_VALUE_UNKNOWN;
    b.m_tm = 500;
    EXPECT_EQ(CompareRecordTms(a, b), 1);
    a.m_dimerStability = DB_VALUE_UNKNOWN;
    // Unlike the two comparators above, this one puts the record with the unknown value first.
    EXPECT_EQ(CompareRecordDimers(a, b), -1);
    for (DBRecord* r : {&a, &b, &c})
        FreeDBRecordStrings(*r);
}

TEST(RecordFieldsTest, BreaksAndTabsNeverReachTheFile) {
    // Each field has its own rule: a tab in the ID becomes a space, tabs and breaks vanish from
    // the sequence, and each break in the reference becomes one semicolon, with \r\n counted as a
    // single break. Double spaces in the comments stay.
    DBRecord r = Record(1, "a\tb", "AC\tG\r\nT", "x\r\ny\nz\r", "one  two");
    CleanRecordFields(r);
    EXPECT_STREQ(r.m_id, "a b");
    EXPECT_STREQ(r.m_sequence, "ACGT");
    EXPECT_STREQ(r.m_reference, "x;y;z;");
    EXPECT_STREQ(r.m_comments, "one  two");
    FreeDBRecordStrings(r);
}

TEST(DatabaseReportTest, EmptyAndListOnlyReports) {
    DatabaseReportContext context;
    // A null list is accepted and gives the empty message.
    EXPECT_EQ(std::string(DatabaseReportText(nullptr, context, TRUE, FALSE)), "\n\nDatabase is empty.");
    CDBList list;
    list.Add(Record(3, "name:120U20", "ACGT", "ref", ""));
    DBRecord marked = Record(4, nullptr, "GG");
    marked.m_flags = DBF_SELECTED;
    list.Add(marked);
    // Marked records start with '*'. Null or empty references and comments get no line, while a
    // null ID leaves its separator behind. The last two arguments select all records or only the
    // marked ones.
    EXPECT_EQ(std::string(DatabaseReportText(&list, context, TRUE, FALSE)),
              "\n\n  #3; 14 Mar 2024; name:120U20\n  5' ACGT 3'\n  Reference: ref"
              "\n\n* #4; 14 Mar 2024; \n  5' GG 3'");
    EXPECT_EQ(std::string(DatabaseReportText(&list, context, FALSE, TRUE)), "\n\n* #4; 14 Mar 2024; \n  5' GG 3'");
}

TEST(DatabaseReportTest, EfficiencyLineEndsInColumnThirty) {
    DatabaseReportContext context;
    context.m_linked = TRUE;
    context.m_degrC = 25;
    CDBList list;
    DBRecord r = Record(1, "x", "ACGTACGTAC");
    r.m_bestEfficiency = 312;
    r.m_perfectEfficiency = 1000;
    r.m_tm = 301;
    list.Add(r);
    const std::string text(DatabaseReportText(&list, context, TRUE, FALSE));
    // The label, 15 spaces and "312/1000" take 7 + 15 + 8 = 30 columns. The Tm line reaches the
    // same column with 5 + 15 + 10, its stored 301 being tenths of a degree.
    EXPECT_NE(text.find("\n  P.E.:" + std::string(15, ' ') + "312/1000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  Tm:" + std::string(15, ' ') +
                        "      30.1 \xC2\xB0"
                        "C\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("No 3'-end dimer formation"), std::string::npos);
}

TEST(OrderFormTest, MarkedRecordsOrEveryRecordGoInFrameworkStrings) {
    CDBList list;
    list.Add(Record(1, nullptr, "AC"));
    list.Add(Record(2, "b", "GT"));
    const auto written = [&list] {
        CMemFile file;
        {
            // The inner scope destroys the archive before file.Data() is read, so the bytes come
            // from a finished archive.
            CArchive ar(&file, CArchive::store);
            WriteOrderForm(ar, list);
        }
        const auto& data = file.Data();
        return std::string(data.begin(), data.end());
    };
    const std::string head = std::string("\x0aORDER_FORM", 11) + std::string("\x38\xff\xff\xff", 4);
    // Each text follows its length byte, and a null ID is just a zero length. The literals are
    // split because a hex escape takes every hex digit after it: "\x01b" would be one character.
    EXPECT_EQ(written(), head + std::string("\x02\0\0\0", 4) +
                             std::string("\0\x02"
                                         "AC\x01"
                                         "b\x02"
                                         "GT",
                                         9));
    // With no record marked both were written; marking one cuts the output to that record and the
    // count to 1.
    list.ElementAt(1).m_flags |= DBF_SELECTED;
    EXPECT_EQ(written(), head + std::string("\x01\0\0\0", 4) +
                             std::string("\x01"
                                         "b\x02"
                                         "GT",
                                         5));
}

}  // namespace
