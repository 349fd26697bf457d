// Report files: the writer's bytes and the reader's lines, counts and seeks.
#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/reports/report_writer.h"
#include "platform/core/exceptions.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kRule(80, '-');

// One sequence of writer calls and the exact bytes it must leave in the file. The name also
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct WriteCase {
    const char* name;
    std::function<void(CReportWriter&)> write;
    std::string bytes;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportWriterTest : public ::testing::TestWithParam<WriteCase> {
protected:
    TempFolder m_folder;
};

TEST_P(ReportWriterTest, WritesTheBytes) {
    const std::string path = m_folder.File("report.txt");
    {
        // The file is read only after this scope, when the destructor has finished it. No case
        // calls Close, so the destructor alone must get the bytes to disk.
        CReportWriter writer(path.c_str(), TRUE);
        GetParam().write(writer);
    }
    EXPECT_EQ(ReadFileBytes(path), GetParam().bytes);
}

// Centring puts (width - length) / 2 blanks on the left, rounded down, and the rest on the right
// if padding is asked for: "abc" in 10 gets 3 and 4. Text wider than the field is written whole.
// Width is counted in characters, so the two-byte letter in the UTF-8 case takes one column.
// Titles centre in 80 columns, which gives "Dimers" 37 blanks.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReportWriterTest,
    ::testing::Values(
        WriteCase{"LineFeedBecomesCrLf",
                  [](CReportWriter& w) {
                      w.WriteChar('a');
                      w.WriteChar('\n');
                      // A lone CR passes through unchanged; only the line feed is expanded.
                      w.WriteChar('\r');
                  },
                  "a\r\n\r"},
        WriteCase{"RepeatedAndSpaces",
                  [](CReportWriter& w) {
                      w.WriteRepeated(3, '=');
                      // A count of zero or below writes nothing.
                      w.WriteRepeated(0, 'x');
                      w.WriteRepeated(-4, 'x');
                      w.WriteSpaces(2);
                      // Repeated characters are written as they are, so these stay two bare line
                      // feeds, unlike '\n' given to WriteChar.
                      w.WriteRepeated(2, '\n');
                  },
                  "===  \n\n"},
        WriteCase{"TextIsWrittenAsItIs",
                  [](CReportWriter& w) {
                      w.WriteText("a\nb");
                      w.WriteString(CString("\xce\x94T\n"));
                      // A null pointer is accepted and writes nothing.
                      w.WriteText(nullptr);
                  },
                  "a\nb\xce\x94T\n"},
        WriteCase{"CentredWithPadding", [](CReportWriter& w) { w.WriteCentered("abc", 10, TRUE); }, "   abc    "},
        WriteCase{"CentredWithoutPadding", [](CReportWriter& w) { w.WriteCentered("abc", 10, FALSE); }, "   abc"},
        WriteCase{"TwoBelowTheWidthStillCentres", [](CReportWriter& w) { w.WriteCentered("12345678", 10, TRUE); },
                  " 12345678 "},
        WriteCase{"OneBelowTheWidthStartsAtTheLeft", [](CReportWriter& w) { w.WriteCentered("123456789", 10, TRUE); },
                  "123456789 "},
        WriteCase{"WiderThanTheWidth", [](CReportWriter& w) { w.WriteCentered("123456789012", 10, TRUE); },
                  "123456789012"},
        WriteCase{"CharactersNotBytesAreCounted", [](CReportWriter& w) { w.WriteCentered("\xce\x94T", 6, TRUE); },
                  "  \xce\x94T  "},
        WriteCase{"TitleBlock", [](CReportWriter& w) { w.WriteTitleBlock("Dimers"); },
                  "\r\n\r\n" + kRule + "\r\n" + std::string(37, ' ') + "Dimers\r\n" + kRule + "\r\n\r\n"},
        WriteCase{"TitleOf78CentresByOne", [](CReportWriter& w) { w.WriteTitleBlock(std::string(78, 't').c_str()); },
                  "\r\n\r\n" + kRule + "\r\n " + std::string(78, 't') + "\r\n" + kRule + "\r\n\r\n"},
        WriteCase{"TitleLongerThan78StartsAtColumnOne",
                  [](CReportWriter& w) { w.WriteTitleBlock(std::string(79, 't').c_str()); },
                  "\r\n\r\n" + kRule + "\r\n" + std::string(79, 't') + "\r\n" + kRule + "\r\n\r\n"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

TEST(ReportWriterFileTest, AppendsToAnExistingFileAndFailsAtTheFirstWriteWithoutOne) {
    TempFolder folder;
    const std::string path = folder.Write("data.txt", "first\r\n");
    {
        // FALSE adds to the file that is there, and TRUE further down empties it first. Here Close
        // is called by hand and the destructor runs after it, so closing twice must do no harm.
        CReportWriter writer(path.c_str(), FALSE);
        writer.WriteText("second");
        writer.Close();
    }
    EXPECT_EQ(ReadFileBytes(path), "first\r\nsecond");
    {
        CReportWriter writer(path.c_str(), TRUE);
        writer.WriteChar('x');
    }
    EXPECT_EQ(ReadFileBytes(path), "x");

    const std::string missing = folder.File("missing.txt");
    // Building the writer does not throw even though the file is missing. The failure shows at the
    // first use, and Close reports it too, so a caller has to be ready for the exception there and
    // not at construction.
    CReportWriter append(missing.c_str(), FALSE);
    EXPECT_THROW(append.WriteChar('a'), CFileException);
    EXPECT_THROW(append.Close(), CFileException);
    const std::string nowhere = folder.File("no/such/folder.txt");
    CReportWriter create(nowhere.c_str(), TRUE);
    // CheckOpen brings out the failed open without writing anything.
    EXPECT_THROW(create.CheckOpen(), CFileException);
}

struct ReadCase {
    const char* name;
    std::string bytes;
    // This is the number of CR LF breaks plus one, so "a\r\nb\r\n" counts 3 although ReadLine
    // yields only two lines. An empty file counts 1.
    int lines;                      // CountLines
    std::vector<std::string> read;  // ReadLine until FALSE, from the start
    // Lines are numbered from 0: seeking to 1 in "a\r\nb\r\n" makes the next read return "b".
    int seekTo;                     // SeekToLine(n), then the first ReadLine
    const char* afterSeek;          // nullptr: FALSE
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReportReaderTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReportReaderTest, CountsReadsAndSeeks) {
    TempFolder folder;
    const ReadCase& c = GetParam();
    const std::string path = folder.Write("report.txt", c.bytes);
    CReportReader reader(path.c_str());
    ASSERT_TRUE(reader.IsOpen());
    EXPECT_EQ(reader.CountLines(), c.lines);
    // Counting goes through the file, so reading from the start needs a rewind first.
    reader.Rewind();
    std::vector<std::string> read;
    // The old content shows that the final ReadLine, the one that returns FALSE, also empties the
    // string.
    CString line("stale");
    while (reader.ReadLine(line))
        read.emplace_back(line.c_str(), static_cast<std::size_t>(line.GetLength()));
    EXPECT_EQ(line, CString(""));
    EXPECT_EQ(read, c.read);

    // The reader has just run into the end of the file, so this also checks that a seek recovers
    // from that.
    reader.SeekToLine(c.seekTo);
    if (c.afterSeek) {
        ASSERT_TRUE(reader.ReadLine(line));
        EXPECT_EQ(line, CString(c.afterSeek));
    } else {
        EXPECT_FALSE(reader.ReadLine(line));
    }
    // Rewinding starts again at the first line.
    reader.Rewind();
    if (!c.read.empty()) {
        ASSERT_TRUE(reader.ReadLine(line));
        EXPECT_EQ(line, CString(c.read.front()));
    }
}

std::string Long(char ch) {
    // With 1023 characters the CR is the last byte of the first 1024-byte block and the LF the
    // first of the next. In the case with three long lines, the second break starts exactly at a
    // block boundary, at byte 2048.
    return std::string(1023, ch);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReportReaderTest,
    ::testing::Values(
        ReadCase{"Empty", "", 1, {}, 1, nullptr}, ReadCase{"TwoLines", "a\r\nb\r\n", 3, {"a", "b"}, 1, "b"},
        ReadCase{"LastLineWithoutBreak", "a\r\n\r\nc", 3, {"a", "", "c"}, 2, "c"},
        ReadCase{"SeekPastTheEnd", "a\r\nb\r\nc", 3, {"a", "b", "c"}, 5, nullptr},
        ReadCase{"SeekToTheLastBreak", "a\r\nb\r\n", 3, {"a", "b"}, 2, nullptr},
        ReadCase{"AnyBytesInALine", std::string("x\0\xff\n", 4) + "\r\n", 2, {std::string("x\0\xff\n", 4)}, 1, nullptr},
        // Breaks that fall on and across the 1024-byte blocks.
        ReadCase{"AcrossBlocks",
                 Long('a') + "\r\n" + Long('b') + "\r\n" + Long('c') + "\r\nend",
                 4,
                 {Long('a'), Long('b'), Long('c'), "end"},
                 3,
                 "end"},
        ReadCase{"CrAtABlockEnd", Long('a') + "\r\nz\r\n", 3, {Long('a'), "z"}, 1, "z"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(ReportReaderFileTest, SeeksForwardAndBackInAnyOrderFindTheirLines) {
    // Line i holds "L<i>" and i % 7 blanks; blocks of 1024 bytes are crossed on the way.
    const auto name = [](int i) {
        char text[16];
        std::snprintf(text, sizeof text, "L%d", i);
        return std::string(text);
    };
    TempFolder folder;
    std::string bytes;
    for (int i = 0; i < 400; ++i) {
        bytes += name(i);
        // The changing number of blanks gives the lines uneven lengths, so a position cannot be
        // right merely because every line is equally long.
        bytes.append(static_cast<std::size_t>(i % 7), ' ');
        bytes += "\r\n";
    }
    bytes += "last";
    CReportReader reader(folder.Write("report.txt", bytes).c_str());
    // The 400 breaks plus the unfinished last line.
    EXPECT_EQ(reader.CountLines(), 401);
    CString line;
    // As printing reads pages: seek, read a page, seek to the next; and back.
    for (const int page : {1, 61, 121, 121, 250, 399, 3, 2, 2, 399}) {
        reader.SeekToLine(page);
        for (int i = 0; i < 2 && page + i < 400; ++i) {
            ASSERT_TRUE(reader.ReadLine(line)) << page;
            // ReadLine keeps trailing blanks, so the padding is removed before the names are
            // compared.
            line.TrimRight();
            EXPECT_EQ(line, CString(name(page + i).c_str())) << page;
        }
    }
    reader.SeekToLine(400);
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, CString("last"));
    // After the last line ran out without a break, seeking back still finds its line.
    reader.SeekToLine(400);
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, CString("last"));
    reader.SeekToLine(5);
    ASSERT_TRUE(reader.ReadLine(line));
    line.TrimRight();
    EXPECT_EQ(line, CString("L5"));
}

TEST(ReportReaderFileTest, AFileThatCannotBeOpenedReadsAsEmpty) {
    TempFolder folder;
    CReportReader reader(folder.File("missing.txt").c_str());
    EXPECT_FALSE(reader.IsOpen());
    // A missing file looks like an empty one: one line counted, none read and no exception, in
    // contrast to the writer. IsOpen is what tells the two apart.
    EXPECT_EQ(reader.CountLines(), 1);
    CString line;
    EXPECT_FALSE(reader.ReadLine(line));
}

}  // namespace
