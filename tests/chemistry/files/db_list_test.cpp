/*
 * Checks the list that holds database records: its index limits, its highlighted count and its
 * saved binary form. MakeRecord builds records with their own text copies, Stored and LoadInto run
 * Serialize over a memory file, and the tests compare exact bytes or the records read back.
 * Damaged input must throw and leave the target list unchanged, so those tests start from a list
 * that already holds one record.
 */
#include "chemistry/files/db_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Text(const char* text) {
    return text ? text : "<null>";
}

// Each text is copied, so literals can be passed in and freed later as part of the record. A null
// argument asks for an absent text. The fields not named here keep their default values.
DBRecord MakeRecord(LONG number, const char* id, const char* sequence, const char* reference, const char* comments) {
    DBRecord record;
    record.m_number = number;
    record.m_id = CopyDBText(id);
    record.m_sequence = CopyDBText(sequence);
    record.m_reference = CopyDBText(reference);
    record.m_comments = CopyDBText(comments);
    return record;
}

// Calls Serialize directly, so the bytes start with the list's own data and carry no object tag or
// class name. The offsets used for damaged forms below rely on that.
std::vector<BYTE> Stored(CDBList& list) {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
    // Flushes what the archive still buffers; without it Data() could lack the end of the form.
    ar.Close();
    return file.Data();
}

// Reads the bytes into the list as the object's own part, after its tag.
void LoadInto(CDBList& list, const std::vector<BYTE>& bytes) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    list.Serialize(ar);
}

// Takes ints, so that characters, negative-looking bytes such as 0xFE and plain numbers can stand
// in one list without casts.
std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    return std::vector<BYTE>(values.begin(), values.end());
}

TEST(DBList, ANewListIsEmptyWithNothingHighlighted) {
    CDBList list;
    LONG first = 0, last = 0;
    list.GetSelection(first, last);
    EXPECT_EQ(list.GetSize(), 0);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(list.GetHighlightedCount(), 0);
    EXPECT_THROW(list.GetAt(0), std::out_of_range);
}

// The count has no record to refer to in an empty list, so raising it does nothing. With two
// records, five raises stop at 2, and after one lowering five more stop at 0.
TEST(DBList, HighlightedCountStaysBetweenZeroAndTheRecordCount) {
    CDBList list;
    list.IncHighlighted();
    EXPECT_EQ(list.GetHighlightedCount(), 0);
    list.Add(MakeRecord(1, nullptr, "AC", nullptr, nullptr));
    list.Add(MakeRecord(2, nullptr, "GT", nullptr, nullptr));
    for (int i = 0; i < 5; ++i)
        list.IncHighlighted();
    EXPECT_EQ(list.GetHighlightedCount(), 2);
    list.DecHighlighted();
    EXPECT_EQ(list.GetHighlightedCount(), 1);
    for (int i = 0; i < 5; ++i)
        list.DecHighlighted();
    EXPECT_EQ(list.GetHighlightedCount(), 0);
}

TEST(DBList, StoredFormIsLittleEndianFieldByField) {
    CDBList list;
    // The bytes of this number all differ, so a wrong byte order cannot pass: it is stored as 4,
    // 3, 2, 1.
    DBRecord record = MakeRecord(0x01020304, "ab", nullptr, "", "xyz");
    record.m_flags = DBF_SELECTED | DBF_UNDO;
    record.m_displayLines = 3;
    record.m_multiplexLevel = DB_MULTIPLEX_SEED;
    record.m_dimerStability = DB_VALUE_UNKNOWN;
    record.m_bestEfficiency = DB_EFFICIENCY_UNKNOWN;
    record.m_perfectEfficiency = 0x1234;
    // Stored in two's complement as FE FF. In the same way the year 2001, 0x07D1, becomes D1 07.
    record.m_tm = -2;
    record.m_month = 12;
    record.m_day = 31;
    record.m_year = 2001;
    list.Add(record);
    list.IncHighlighted();
    list.SetSelection(0, 0);
    // An absent and an empty text both become length 0 with no bytes after it, so the form cannot
    // tell them apart.
    EXPECT_EQ(Stored(list), Bytes({
                                1,    0,    0,    0,                    // highlighted count
                                0,    0,    0,    0,                    // first highlighted
                                0,    0,    0,    0,                    // last highlighted
                                1,    0,    0,    0,                    // records
                                0x0A, 3,                                // flags, display lines
                                0xFF, 0x7F,                             // level
                                0x00, 0x80,                             // dimer stability
                                0xFF, 0xFF,                             // best efficiency
                                0x34, 0x12,                             // perfect-match efficiency
                                0xFE, 0xFF,                             // Tm
                                12,   31,   0xD1, 0x07,                 // month, day, year
                                4,    3,    2,    1,                    // number
                                2,    0,    0,    0,    'a', 'b',       // ID
                                0,    0,    0,    0,                    // absent sequence
                                0,    0,    0,    0,                    // empty reference
                                3,    0,    0,    0,    'x', 'y', 'z',  // comments
                            }));
}

TEST(DBList, SavedWorkFormReadsBack) {
    CDBList list;
    DBRecord first = MakeRecord(-7, "P 1", "ACGT", nullptr, "note");
    // Six flag bits are set and all must return, while the text form keeps only the selected mark.
    first.m_flags = 0x3F;
    first.m_displayLines = 2;
    first.m_multiplexLevel = 4;
    first.m_dimerStability = -35;
    first.m_bestEfficiency = 870;
    first.m_perfectEfficiency = 990;
    first.m_tm = 584;
    first.m_month = 2;
    first.m_day = 29;
    first.m_year = 2024;
    list.Add(first);
    list.Add(MakeRecord(8, "", "GG", "ref", ""));
    // The first index is larger than the last on purpose: the pair is stored and returned in the
    // order given, without being sorted.
    list.SetSelection(1, 0);
    list.IncHighlighted();

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Writes the whole object with its class, so that reading can create a new list instead of
        // filling an existing one.
        ar << &list;
        ar.Close();
    }
    // Writing left the position at the end of the file, so it must go back before loading.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    // The list created by the read belongs to the caller, here the unique_ptr.
    const std::unique_ptr<CDBList> read(ReadObjectAs<CDBList>(ar));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetSize(), 2);
    const DBRecord& r = read->GetAt(0);
    EXPECT_EQ(r.m_flags, 0x3F);
    EXPECT_EQ(r.m_displayLines, 2);
    EXPECT_EQ(r.m_multiplexLevel, 4);
    EXPECT_EQ(r.m_dimerStability, -35);
    EXPECT_EQ(r.m_bestEfficiency, 870);
    EXPECT_EQ(r.m_perfectEfficiency, 990);
    EXPECT_EQ(r.m_tm, 584);
    EXPECT_EQ(r.m_month, 2);
    EXPECT_EQ(r.m_day, 29);
    EXPECT_EQ(r.m_year, 2024);
    EXPECT_EQ(r.m_number, -7);
    EXPECT_EQ(Text(r.m_id), "P 1");
    EXPECT_EQ(Text(r.m_sequence), "ACGT");
    EXPECT_EQ(r.m_reference, nullptr);
    EXPECT_EQ(Text(r.m_comments), "note");
    // Empty texts are stored with length 0 and come back absent.
    const DBRecord& s = read->GetAt(1);
    EXPECT_EQ(s.m_id, nullptr);
    EXPECT_EQ(Text(s.m_sequence), "GG");
    EXPECT_EQ(Text(s.m_reference), "ref");
    EXPECT_EQ(s.m_comments, nullptr);
    LONG from = 0, to = 0;
    read->GetSelection(from, to);
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 0);
    EXPECT_EQ(read->GetHighlightedCount(), 1);
}

TEST(DBList, BadSavedFormsLeaveTheListAsItWas) {
    CDBList source;
    source.Add(MakeRecord(1, "a", "AC", "r", "c"));
    source.Add(MakeRecord(2, "b", "GT", "s", "d"));
    source.SetSelection(0, 1);
    const std::vector<BYTE> good = Stored(source);

    // Overwrites four bytes of a good form with a value, low byte first, and leaves the rest
    // intact. The first four fields lie at 0, 4, 8 and 12, and the records start at 16. A record
    // has 20 bytes of fixed fields before its first text, so 16 + 20 is the length of the first
    // ID.
    auto withField = [&](std::size_t offset, DWORD value) {
        std::vector<BYTE> bytes = good;
        for (int i = 0; i < 4; ++i)
            bytes[offset + i] = static_cast<BYTE>(value >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    };
    // The list read into already holds one record, so a count of 3 and index 2 would fit.
    std::vector<Case> cases = {
        {"more highlighted than records", withField(0, 4)},
        {"first highlighted past the end", withField(4, 3)},
        {"last highlighted below -1", withField(8, DWORD(-2))},
        {"more records than the file holds", withField(12, 0xFFFFFFFF)},
        {"a text longer than the file", withField(16 + 20, 0x7FFFFFFF)},
    };
    // Every cut of the stored form.
    for (std::size_t size = 0; size < good.size(); ++size)
        cases.push_back({"a cut form", std::vector<BYTE>(good.begin(), good.begin() + static_cast<long>(size))});

    for (const Case& c : cases) {
        CDBList list;
        list.Add(MakeRecord(9, "keep", "TTTT", nullptr, nullptr));
        // The size in the message tells which of the many cuts failed.
        EXPECT_THROW(LoadInto(list, c.bytes), CArchiveException) << c.what << " " << c.bytes.size();
        // Records, highlighted range and count are all compared, because a load that changed any
        // of them before the bad field was met would leave the list half updated.
        ASSERT_EQ(list.GetSize(), 1) << c.what;
        EXPECT_EQ(Text(list.GetAt(0).m_id), "keep");
        LONG first = 0, last = 0;
        list.GetSelection(first, last);
        EXPECT_EQ(first, -1) << c.what;
        EXPECT_EQ(list.GetHighlightedCount(), 0) << c.what;
    }
}

// The records read go behind those already there: 4 stays first and 5 follows.
TEST(DBList, LoadingAppendsToTheRecordsThere) {
    CDBList source;
    source.Add(MakeRecord(5, nullptr, "AC", nullptr, nullptr));
    CDBList list;
    list.Add(MakeRecord(4, nullptr, "GG", nullptr, nullptr));
    LoadInto(list, Stored(source));
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(0).m_number, 4);
    EXPECT_EQ(list.GetAt(1).m_number, 5);
}

}  // namespace

TEST(DBList, InsertAndRemoveKeepTheOrderAndHandTheTextsOver) {
    CDBList list;
    list.Add(MakeRecord(1, nullptr, "AC", nullptr, nullptr));
    list.Add(MakeRecord(3, nullptr, "GT", nullptr, nullptr));
    list.InsertAt(1, MakeRecord(2, "two", "CC", nullptr, nullptr));
    // An index equal to the size is allowed and appends. Index 5 with four records, like -1,
    // throws.
    list.InsertAt(3, MakeRecord(4, nullptr, "TT", nullptr, nullptr));
    EXPECT_THROW(list.InsertAt(5, DBRecord{}), std::out_of_range);
    EXPECT_THROW(list.InsertAt(-1, DBRecord{}), std::out_of_range);
    ASSERT_EQ(list.GetSize(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.GetAt(i).m_number, i + 1);
    // Four raises bring the count to the number of records, so the removal below has to lower it.
    list.IncHighlighted();
    list.IncHighlighted();
    list.IncHighlighted();
    list.IncHighlighted();
    DBRecord taken = list.RemoveAt(1);
    EXPECT_STREQ(taken.m_id, "two");
    // RemoveAt passes the record's texts to the caller along with the record, so the caller must
    // free them.
    FreeDBRecordStrings(taken);
    EXPECT_EQ(list.GetSize(), 3);
    // The count never stays above the records.
    EXPECT_EQ(list.GetHighlightedCount(), 3);
    EXPECT_EQ(list.GetAt(1).m_number, 3);
    // Unlike inserting, removing does not accept an index equal to the size.
    EXPECT_THROW(list.RemoveAt(3), std::out_of_range);
}
