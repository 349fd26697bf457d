/*
 * Turns text in three layouts (tab-separated, five lines a record, bare sequences) into record
 * lists and checks each field, the count of selected records and the message shown on refusal. The
 * fixture writes bytes to a temporary folder, runs LoadDatabaseText over a CTextScanner and
 * records the message boxes, so a test sees both the result and what the user would see. Other
 * tests send a list through WriteDatabaseText and back, call the scanner's layout checks directly,
 * or feed random and very large input. The error code is cleared before each test, because the
 * refusal check expects it to be 0 afterwards.
 */
#include "chemistry/files/database_text_reader.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/files/database_text_writer.h"
#include "platform/core/string_table.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kDataDir = TARNU_TEST_DATA_DIR;

// Null gets a visible marker, so an absent text and an empty one compare as different, and no
// std::string is built from a null pointer.
std::string Text(const char* text) {
    return text ? text : "<null>";
}

struct Date {
    int month;
    int day;
    int year;
    bool operator==(const Date&) const = default;
};

// The tm fields count months from 0 and years from 1900, so January 2024 arrives as 0 and 124 and
// is turned into 1 and 2024 to match the records.
Date LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mon + 1, local.tm_mday, local.tm_year + 1900};
}

Date DateOf(const DBRecord& record) {
    return {record.m_month, record.m_day, record.m_year};
}

class DatabaseTextReaderTest : public testing::Test {
protected:
    void SetUp() override { ClearErrorCode(); }

    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        return m_folder.Write(name, bytes);
    }

    // Reads the file; null when the reader refused it with a user exception.
    std::unique_ptr<CDBList> Load(const std::string& path) {
        // The scanner lives only for this call, while the returned list lives on with the caller.
        CTextScanner scanner(CString(path.c_str()));
        // Reset to a value that no count can have, so a later check for 0 proves that the reader
        // set it.
        m_selected = -1;
        try {
            return LoadDatabaseText(scanner, m_selected);
        } catch (const CUserException&) {
            return nullptr;
        }
    }

    std::unique_ptr<CDBList> LoadText(const std::string& bytes) { return Load(WriteFile("db.tdb", bytes)); }

    static std::string NoDatabaseMessage(const std::string& path) {
        return "This file does not contain a valid tarnunucleotide database:\n" + path + ".";
    }

    // The file was refused with message code 2 naming it, and the code was cleared.
    void ExpectRefused(const std::string& bytes, const std::string& what) {
        // Counted before the load, so that one test can call this several times and still require
        // exactly one new box for each file.
        const std::size_t shown = m_boxes.Calls().size();
        const std::string path = WriteFile("bad.tdb", bytes);
        EXPECT_EQ(Load(path), nullptr) << what;
        // Stops here when no box came, because the checks below read the last recorded one. An
        // ASSERT leaves only this helper, so the calling test goes on to its next case.
        ASSERT_EQ(m_boxes.Calls().size(), shown + 1) << what;
        EXPECT_EQ(m_boxes.LastText(), NoDatabaseMessage(path)) << what;
        EXPECT_EQ(m_boxes.Calls().back().type, UINT(MB_ICONEXCLAMATION | MB_OK)) << what;
        EXPECT_EQ(GetErrorCode(), 0) << what;
    }

    TempFolder m_folder;
    MessageBoxRecorder m_boxes;
    LONG m_selected = -1;
};

// Text files carry no calculated results, so a record that was just read must hold the starting
// values. For the best efficiency that is the unknown mark, for the others 0.
void ExpectUncomputed(const DBRecord& record) {
    EXPECT_EQ(record.m_displayLines, 0);
    EXPECT_EQ(record.m_multiplexLevel, 0);
    EXPECT_EQ(record.m_dimerStability, 0);
    EXPECT_EQ(record.m_bestEfficiency, DB_EFFICIENCY_UNKNOWN);
    EXPECT_EQ(record.m_perfectEfficiency, 0);
    EXPECT_EQ(record.m_tm, 0);
}

// One record as the text layouts can give it. A text of "" demands an empty text and not a null
// one, as both sides go through Text.
struct ExpectedRecord {
    BYTE flags;
    LONG number;
    Date date;
    const char* id;
    const char* sequence;
    const char* reference;
    const char* comments;
};

void ExpectRecords(const CDBList& list, const std::vector<ExpectedRecord>& expected) {
    // The sizes must agree before the loop, which uses the same index for both lists.
    ASSERT_EQ(list.GetSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < list.GetSize(); ++i) {
        const DBRecord& r = list.GetAt(i);
        const ExpectedRecord& e = expected[static_cast<std::size_t>(i)];
        SCOPED_TRACE("record " + std::to_string(i));
        EXPECT_EQ(r.m_flags, e.flags);
        EXPECT_EQ(r.m_number, e.number);
        EXPECT_EQ(DateOf(r), e.date);
        EXPECT_EQ(Text(r.m_id), Text(e.id));
        EXPECT_EQ(Text(r.m_sequence), Text(e.sequence));
        EXPECT_EQ(Text(r.m_reference), Text(e.reference));
        EXPECT_EQ(Text(r.m_comments), Text(e.comments));
        ExpectUncomputed(r);
    }
}

TEST_F(DatabaseTextReaderTest, TabLayoutReadsEveryField) {
    const auto list = Load(kDataDir + "/database_tab.tdb");
    ASSERT_NE(list, nullptr);
    // Blanks stay in references and comments and leave IDs and sequences; empty fields
    // are empty texts; a blank line and a CR LF between records are skipped.
    ExpectRecords(*list, {
                             {0, 1, {3, 14, 2001}, "Primer1", "ACGTACGTAC", "Smith  et al.", "first run"},
                             {DBF_SELECTED, 7, {12, 31, 1999}, "ProbeB", "ggccaatt", "lab book 4", ""},
                             {0, 12, {1, 2, 2020}, "", "", "", ""},
                             {DBF_SELECTED, 40, {6, 1, 2005}, "P40", "TTTT", "ref", "last"},
                         });
    // Counts the two records marked as selected, 7 and 40. The highlighted range and count checked
    // below are separate from these marks and stay at their empty values.
    EXPECT_EQ(m_selected, 2);
    LONG first = 0, last = 0;
    list->GetSelection(first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
    EXPECT_EQ(list->GetHighlightedCount(), 0);
    EXPECT_TRUE(m_boxes.Calls().empty());
}

TEST_F(DatabaseTextReaderTest, FiveLineLayoutReadsEveryField) {
    const auto list = Load(kDataDir + "/database_lines.tdb");
    ASSERT_NE(list, nullptr);
    // The tab inside the reference becomes a blank; any separator other than '*' is
    // only consumed.
    ExpectRecords(*list, {
                             {DBF_SELECTED, 5, {6, 7, 1998}, "MyID", "ACGTTTGG", "ref with tab  two", "comment line"},
                             {0, 6, {1, 1, 2000}, "ID2", "GGGG", "r", "c"},
                         });
    EXPECT_EQ(m_selected, 1);
}

TEST_F(DatabaseTextReaderTest, SequenceListMakesRecordsDatedToday) {
    CTextScanner scanner(CString((kDataDir + "/database_sequences.txt").c_str()));
    // The date is taken on both sides of the read, so a run across midnight still matches one of
    // the two.
    const Date before = LocalToday();
    const auto list = LoadDatabaseText(scanner, m_selected);
    const Date after = LocalToday();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetSize(), 2);
    // The member starts at -1 and Load is not used here, so 0 shows that the reader sets the count
    // for this layout too.
    EXPECT_EQ(m_selected, 0);
    // Upper and lower case come back as written.
    const char* sequences[] = {"acgt", "ACGTTG"};
    for (int i = 0; i < 2; ++i) {
        const DBRecord& r = list->GetAt(i);
        EXPECT_EQ(r.m_number, i + 1);
        EXPECT_EQ(Text(r.m_sequence), sequences[i]);
        EXPECT_EQ(r.m_id, nullptr);
        EXPECT_EQ(r.m_reference, nullptr);
        EXPECT_EQ(r.m_comments, nullptr);
        EXPECT_EQ(r.m_flags, 0);
        // The day may turn while the file is read.
        EXPECT_TRUE(DateOf(r) == before || DateOf(r) == after)
            << DateOf(r).month << "/" << DateOf(r).day << "/" << DateOf(r).year;
        ExpectUncomputed(r);
    }
}

TEST_F(DatabaseTextReaderTest, SequenceListWordLimits) {
    // Exactly 200 letters is still a word; single letters are skipped but numbers run on.
    const std::string longest(200, 'g');
    // Four words go in and two records come out: "a" and "c" are dropped and use up no number, so
    // "TTu" is record 2. Tab, CR LF, form feed and vertical tab all separate words.
    const auto list = LoadText("a " + longest + "\t\r\nc\fTTu\v");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetSize(), 2);
    EXPECT_EQ(Text(list->GetAt(0).m_sequence), longest);
    EXPECT_EQ(list->GetAt(1).m_number, 2);
    EXPECT_EQ(Text(list->GetAt(1).m_sequence), "TTu");
}

// A file of zero bytes is accepted without a message, although none of the scanner's three layout
// checks accepts it. A file holding only blanks is refused, as the next test shows.
TEST_F(DatabaseTextReaderTest, AnEmptyFileIsAnEmptyDatabase) {
    const auto list = LoadText("");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSize(), 0);
    EXPECT_EQ(m_selected, 0);
    EXPECT_TRUE(m_boxes.Calls().empty());
}

TEST_F(DatabaseTextReaderTest, FilesThatFitNoLayoutAreRefused) {
    // The expected message can only appear when the string table was loaded, so without it the
    // test is skipped, not failed.
    if (!LookupString(417))
        GTEST_SKIP() << "the string table does not hold message 417";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The two cases with NUL bytes pass an explicit length, 12 and 16, since a string built from
    // the bare literal would end at the first NUL. Several cases begin with a good word or record,
    // so a reader that stopped at the first bad spot and kept the rest would be caught.
    const std::vector<Case> cases = {
        {"blanks and line ends only", " \n\t\r\n  \n"},
        {"a word of 201 letters", "ACGT\n" + std::string(201, 'A') + "\n"},
        {"a digit in a word", "ACGT\nAC1GT\n"},
        {"only one-letter words", "A\nC g\n"},
        {"letters outside the nucleotide alphabet", "ACGT\nACGE\n"},
        {"a NUL between words", std::string("ACGT\n\0\nACGT\n", 12)},
        {"a tab record whose last field is empty at the end of the file", "1\t1 1 2000\tid\tACGT\tref\t"},
        {"a tab record with a field too few", "1\t1 1 2000\tid\tACGT\tref\n"},
        {"a five-line record with a line too few", "1 1 1 2000\nid\nACGT\nref\n"},
        {"text", "Primers of the week\n"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const Case& c : cases)
        ExpectRefused(c.bytes, c.what);
}

// In the last case the first line gives number 1 and the second becomes the ID. Blanks leave IDs,
// so "2 1 1 2000" turns into "2112000", and "b", "AC" and "r" fill the sequence, reference and
// comments of that single record.
TEST_F(DatabaseTextReaderTest, LayoutIsTheFirstThatFitsTheWholeFile) {
    struct Case {
        const char* what;
        std::string bytes;
        LONG number;
        BYTE flags;
        const char* id;
    };
    const std::vector<Case> cases = {
        {"a star right after the number marks", "3*\t1 1 2000\tid\tAC\t\t\n", 3, DBF_SELECTED, "id"},
        // The blank before the star fails the tab layout; the five-line layout takes the
        // line as the number's line and the next as the ID.
        {"a star after a blank", "3 *\t1 1 2000\tid\tAC\t\t\nID2\nAC\nref\ncom\n", 3, 0, "ID2"},
        // Only a record that is wrong as a whole fails the layout: a second record
        // without its tabs sends the whole file to the five-line layout.
        {"a second record not in the tab layout", "1\t1 1 2000\ta\tAC\tr\tc\n2 1 1 2000\nb\nAC\nr\n", 1, 0, "2112000"},
    };
    for (const Case& c : cases) {
        const auto list = LoadText(c.bytes);
        ASSERT_NE(list, nullptr) << c.what;
        ASSERT_GE(list->GetSize(), 1) << c.what;
        EXPECT_EQ(list->GetAt(0).m_number, c.number) << c.what;
        EXPECT_EQ(list->GetAt(0).m_flags, c.flags) << c.what;
        // No case has more than one starred record, so the selected count follows directly from
        // the flag of the first.
        EXPECT_EQ(m_selected, c.flags ? 1 : 0) << c.what;
        EXPECT_EQ(Text(list->GetAt(0).m_id), c.id) << c.what;
    }
}

// A field longer than the old 255-character buffers is kept whole, never cut silently.
TEST_F(DatabaseTextReaderTest, OverlongFieldsAreKeptWholeAndTheRestStaysInStep) {
    // Letters 'x' also stand in the sequence field. The tab and five-line layouts therefore do not
    // test for nucleotide letters, unlike the bare sequence list.
    const std::string huge(100000, 'x');
    const std::string& kept = huge;
    const std::string tab =
        "1\t1 1 2000\t" + huge + "\t" + huge + "\t" + huge + "\t" + huge + "\n2\t2 2 2002\tb\tAC\tr\tc\n";
    const std::string lines =
        "1 1 1 2000\n" + huge + "\n" + huge + "\n" + huge + "\n" + huge + "\n2 2 2 2002\nb\nAC\nr\nc\n";
    for (const std::string& bytes : {tab, lines}) {
        const auto list = LoadText(bytes);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetSize(), 2);
        for (const char* text :
             {list->GetAt(0).m_id, list->GetAt(0).m_sequence, list->GetAt(0).m_reference, list->GetAt(0).m_comments})
            EXPECT_EQ(Text(text), kept);
        // The short second record shows that reading went on at the right place: a field left
        // partly unread would shift everything after it.
        EXPECT_EQ(list->GetAt(1).m_number, 2);
        EXPECT_EQ(Text(list->GetAt(1).m_comments), "c");
    }
}

// Month and day keep their low 8 bits and the year its low 16, so 300, 257 and 70000 become 44, 1
// and 4464. An impossible date does not get the file refused, and a negative number is kept.
TEST_F(DatabaseTextReaderTest, DateFieldsAreCutToTheirWidth) {
    const auto list = LoadText("-5\t300 257 70000\ta\tAC\tr\tc\n");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetSize(), 1);
    EXPECT_EQ(list->GetAt(0).m_number, -5);
    EXPECT_EQ(DateOf(list->GetAt(0)), (Date{300 % 256, 257 % 256, 70000 % 65536}));
}

TEST_F(DatabaseTextReaderTest, WrittenTextReadsBack) {
    CDBList written;
    const std::string longSequence(300, 'C');
    // Ends in a blank at character 255, so losing either the last character or trailing blanks
    // would show.
    const std::string longReference = std::string(254, 'r') + " ";
    DBRecord first;
    // Of these three flags only the selected one has a mark in the text, the star after the
    // number. The other two are gone after reading back.
    first.m_flags = DBF_SELECTED | DBF_NEW | DBF_HIGHLIGHTED;
    first.m_number = 17;
    first.m_month = 11;
    first.m_day = 5;
    first.m_year = 2024;
    // Not part of the text form: the record read back must hold 0 here, which ExpectRecords
    // checks.
    first.m_tm = 612;
    first.m_id = CopyDBText("Fwd 1");
    first.m_sequence = CopyDBText("ACGTN");
    first.m_reference = CopyDBText("two  blanks");
    first.m_comments = CopyDBText("c");
    written.Add(first);
    DBRecord second;
    // The largest 32-bit signed value, to show that all ten digits are written and read without
    // overflow.
    second.m_number = 2147483647;
    second.m_month = 1;
    second.m_day = 31;
    second.m_year = 1990;
    second.m_sequence = CopyDBText("acgu");
    written.Add(second);
    DBRecord third;
    third.m_number = 3;
    third.m_sequence = CopyDBText(longSequence.c_str());
    third.m_reference = CopyDBText(longReference.c_str());
    written.Add(third);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        WriteDatabaseText(ar, written);
        // Closing flushes the archive's buffer into the file, so it has to come before Data() is
        // read.
        ar.Close();
    }
    const std::string text(file.Data().begin(), file.Data().end());
    // Cuts the text just before the third record, whose long fields are checked only by reading
    // them back. The two records left fix the exact layout, including the tabs kept for absent
    // fields.
    EXPECT_EQ(text.substr(0, text.find("\n3\t") + 1),
              "17*\t11 5 2024\tFwd 1\tACGTN\ttwo  blanks\tc\n"
              "2147483647\t1 31 1990\t\tacgu\t\t\n");

    const auto list = LoadText(text);
    ASSERT_NE(list, nullptr);
    // The text form cannot tell an absent field from an empty one, so null texts come back as "".
    // The ID "Fwd 1" is written with its blank and loses it on reading. The date that was never
    // set stays 0/0/0.
    ExpectRecords(*list, {
                             {DBF_SELECTED, 17, {11, 5, 2024}, "Fwd1", "ACGTN", "two  blanks", "c"},
                             {0, 2147483647, {1, 31, 1990}, "", "acgu", "", ""},
                             // A long field comes back whole, never cut.
                             {0, 3, {0, 0, 0}, "", longSequence.c_str(), longReference.c_str(), ""},
                         });
    EXPECT_EQ(m_selected, 1);
}

// An empty list gives zero bytes, which the reader takes as an empty database, so this case also
// survives a save and a load.
TEST_F(DatabaseTextReaderTest, AnEmptyListWritesAnEmptyFile) {
    CDBList empty;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    WriteDatabaseText(ar, empty);
    ar.Close();
    EXPECT_TRUE(file.Data().empty());
}

// The scanner is given only an archive here, yet a refusal must still name the path of the file
// beneath it.
TEST_F(DatabaseTextReaderTest, ReadsTheFileOfAnArchive) {
    if (!LookupString(417))
        GTEST_SKIP() << "the string table does not hold message 417";
    const std::string good = WriteFile("good.tdb", "9*\t2 3 2010\tx\tACGT\t\t\n");
    {
        CFile file(good.c_str(), CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        CTextScanner scanner(ar);
        const auto list = LoadDatabaseText(scanner, m_selected);
        ASSERT_EQ(list->GetSize(), 1);
        EXPECT_EQ(list->GetAt(0).m_number, 9);
        EXPECT_EQ(m_selected, 1);
    }
    const std::string bad = WriteFile("bad.tdb", "not a database\n");
    CFile file(bad.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    CTextScanner scanner(ar);
    // Called without the fixture's Load, to show that the refusal itself reaches the caller as an
    // exception after the message was shown.
    EXPECT_THROW(LoadDatabaseText(scanner, m_selected), CUserException);
    EXPECT_EQ(m_boxes.LastText(), NoDatabaseMessage(bad));
}

TEST_F(DatabaseTextReaderTest, DryRunsEachJudgeTheWholeFile) {
    struct Case {
        std::string bytes;
        BOOL tab, lines, sequences;
    };
    // In the second case a good tab record is followed by a lone "1", which is enough to fail the
    // whole file. The third has no line end after its last line and still passes. The empty file
    // passes no check, so accepting it is left to LoadDatabaseText.
    const std::vector<Case> cases = {
        {"1\t1 1 2000\ta\tAC\tr\tc\n", TRUE, FALSE, FALSE},
        {"1\t1 1 2000\ta\tAC\tr\tc\n1\n", FALSE, FALSE, FALSE},
        {"1 1 1 2000\na\nAC\nr\nc", FALSE, TRUE, FALSE},
        {"AC GT\n", FALSE, FALSE, TRUE},
        {"", FALSE, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("dry.tdb", c.bytes);
        CTextScanner scanner(CString(path.c_str()));
        // Moves off the start, so a check that did not rewind by itself would miss the first three
        // bytes. The later checks likewise start wherever the one before stopped.
        scanner.Seek(3);
        EXPECT_EQ(scanner.IsTabDatabase(), c.tab) << c.bytes;
        EXPECT_EQ(scanner.IsLineDatabase(), c.lines) << c.bytes;
        EXPECT_EQ(scanner.IsSequenceList(), c.sequences) << c.bytes;
    }
}

TEST_F(DatabaseTextReaderTest, BinaryJunkNeverCrashes) {
    // The fixed seed gives the same bytes in each run, so a failing round can be repeated.
    std::mt19937 random(1309);
    std::string valid;
    {
        std::ifstream in(kDataDir + "/database_tab.tdb", std::ios::binary);
        valid.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // An empty text would make the remainder by bytes.size() below a division by zero.
    ASSERT_FALSE(valid.empty());
    int read = 0, refused = 0;
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // Odd rounds use up to 8999 random bytes, even rounds the valid file with up to three
        // bytes replaced.
        if (round % 2) {
            bytes.resize(random() % 9000);
            for (char& c : bytes)
                c = static_cast<char>(random());
        } else {
            // A valid file with a few bytes changed: mostly still a database.
            bytes = valid;
            for (int k = 0; k < 3; ++k)
                bytes[random() % bytes.size()] = static_cast<char>(random());
        }
        const std::size_t shown = m_boxes.Calls().size();
        const auto list = LoadText(bytes);
        if (list) {
            ++read;
            // Success must be silent and a refusal must show exactly one message; the other branch
            // checks that half.
            EXPECT_EQ(m_boxes.Calls().size(), shown);
            for (int i = 0; i < list->GetSize(); ++i)
                ASSERT_NE(list->GetAt(i).m_sequence, nullptr);
        } else {
            ++refused;
            EXPECT_EQ(m_boxes.Calls().size(), shown + 1);
        }
    }
    // Both outcomes have to occur, otherwise the loop would have tested only one of the two paths.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST_F(DatabaseTextReaderTest, LargeFiles) {
    // Many records read whole.
    std::string many;
    // Each seventh record is starred, so 50000 records hold 50000 / 7 = 7142 selected ones.
    for (int i = 1; i <= 50000; ++i)
        many += std::to_string(i).append(i % 7 ? "\t" : "*\t").append("4 5 2006\tid\tACGTACGTACGTACGTACGT\tref\tcom\n");
    const auto list = LoadText(many);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetSize(), 50000);
    EXPECT_EQ(list->GetAt(49999).m_number, 50000);
    EXPECT_EQ(m_selected, 50000 / 7);

    // A file longer than 32-bit positions reach (sparse, so it takes no room).
    const std::string path = m_folder.File("huge.tdb");
    // The temporary stream is closed at the end of this statement, before the file is resized.
    std::ofstream(path, std::ios::binary) << "ACGT\n";
    std::error_code error;
    // 3 GiB is 3221225472 bytes, beyond the signed 32-bit limit of 2147483647. The shift is done
    // in a wide type because 3 << 30 does not fit an int. The added part reads as NUL bytes, which
    // fit no layout, so the file must be refused.
    std::filesystem::resize_file(path, std::uintmax_t(3) << 30, error);
    if (error)
        GTEST_SKIP() << "cannot make a sparse file: " << error.message();
    EXPECT_EQ(Load(path), nullptr);
    EXPECT_EQ(m_boxes.LastText(), NoDatabaseMessage(path));
}

}  // namespace
