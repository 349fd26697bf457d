/*
 * Drives CTextScanner as a cursor over bytes, with a position, flags for start and end, and a
 * buffered window that is refilled when the cursor leaves it. Most tests hold their text in
 * memory: MemoryScanner hands it to the scanner through an archive over a CountingFile, so results
 * can be compared with the source string and the reads behind them counted. Two tests use files in
 * a TempFolder, for opening by path and for positions near the 32-bit limit. A read at the end
 * gives 0, as a NUL byte would, so only IsAtEnd tells the two apart.
 */
#include "chemistry/files/text_scanner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace {

// A memory file that counts its reads, to see which moves touch the file.
class CountingFile : public CMemFile {
public:
    explicit CountingFile(const std::string& text) : CMemFile(std::vector<BYTE>(text.begin(), text.end())) {}
    // Counts calls, not bytes, so a full window and the short one at the end of a file weigh the
    // same.
    UINT Read(void* buffer, UINT count) override {
        ++m_reads;
        return CMemFile::Read(buffer, count);
    }
    int m_reads = 0;
};

// A scanner over text held in memory, through the archive form.
class MemoryScanner {
public:
    explicit MemoryScanner(const std::string& text)
        : m_file(text), m_archive(&m_file, CArchive::load), m_scanner(m_archive) {}
    CTextScanner& operator*() { return m_scanner; }
    CTextScanner* operator->() { return &m_scanner; }
    int Reads() const { return m_file.m_reads; }

private:
    // The order of these members matters: the archive takes the address of the file and the
    // scanner is built on the archive, so each must be constructed before the next and destroyed
    // after it.
    CountingFile m_file;
    CArchive m_archive;
    CTextScanner m_scanner;
};

// Gives printable characters from '!' to 'z', with no blank, line end or NUL that the scanner
// could treat specially. Neighbours differ by 7 or 8 places modulo 90, and so do characters 4096
// apart (4096 * 7 + 45 leaves 7), so a slip of one byte or of a whole window shows up as a wrong
// character.
std::string Pattern(int size) {
    std::string text(static_cast<std::size_t>(size), '\0');
    for (int i = 0; i < size; ++i)
        text[static_cast<std::size_t>(i)] = static_cast<char>('!' + (i * 7 + i / 91) % 90);
    return text;
}

// Expects a line to be there, so tests of the end of the file call ReadLine themselves. The buffer
// has one byte more than the longest token, for the terminator.
std::string ReadLineOf(CTextScanner& scanner, BOOL keepBlanks) {
    char text[CTextScanner::kMaxTokenLength + 1];
    EXPECT_TRUE(scanner.ReadLine(text, keepBlanks));
    return text;
}

std::string ReadFieldOf(CTextScanner& scanner, BOOL keepBlanks) {
    char text[CTextScanner::kMaxTokenLength + 1];
    EXPECT_TRUE(scanner.ReadField(text, keepBlanks));
    return text;
}

}  // namespace

TEST(TextScanner, EmptyFile) {
    MemoryScanner scanner("");
    EXPECT_TRUE(scanner->IsAtStart());
    EXPECT_EQ(scanner->GetChar(), 0);
    EXPECT_TRUE(scanner->IsAtEnd());
    // Position 0 is also the length of an empty file; the start wins, and the end flag stays down
    // until a read fails.
    scanner->Seek(0);
    EXPECT_TRUE(scanner->IsAtStart());
    EXPECT_FALSE(scanner->IsAtEnd());
    EXPECT_EQ(scanner->GetPosition(), 0);
    char text[CTextScanner::kMaxTokenLength + 1];
    EXPECT_FALSE(scanner->ReadLine(text, TRUE));
    EXPECT_FALSE(scanner->ReadField(text, TRUE));
    LONG value = 5;
    EXPECT_FALSE(scanner->ReadInt(value));
    EXPECT_EQ(value, 5);
}

TEST(TextScanner, OpensAFileByPathAndNamesIt) {
    TempFolder folder;
    const std::string path = folder.File("name.seq");
    std::ofstream(path, std::ios::binary) << "AC\nGT";
    CTextScanner scanner(path.c_str());
    CString name;
    scanner.GetFileName(name);
    EXPECT_EQ(name, "name.seq");
    EXPECT_EQ(scanner.GetFileLength(), 5);
    EXPECT_EQ(ReadLineOf(scanner, FALSE), "AC");
    EXPECT_EQ(ReadLineOf(scanner, FALSE), "GT");
    EXPECT_THROW(CTextScanner(folder.File("missing.seq").c_str()), CFileException);
}

TEST(TextScanner, EachLineEndIsOneLineEnd) {
    for (const char* text : {"a\r\nb", "a\rb", "a\nb"}) {
        MemoryScanner scanner(text);
        EXPECT_EQ(scanner->GetChar(), 'a');
        scanner->SkipLine();
        EXPECT_EQ(scanner->GetChar(), 'b') << text;
        EXPECT_TRUE(scanner->IsLineEnd('\r'));
        // 'b' was the last byte, but the end flag is raised only by running past it, so the
        // character alone still decides here.
        EXPECT_FALSE(scanner->IsLineEnd('b'));
    }
    // CR CR is two line ends, LF CR too.
    MemoryScanner scanner("x\r\ry\n\rz");
    scanner->SkipLine();
    scanner->SkipLine();
    EXPECT_EQ(scanner->GetChar(), 'y');
    scanner->SkipLine();
    scanner->SkipLine();
    EXPECT_EQ(scanner->GetChar(), 'z');
    scanner->SkipLine();
    EXPECT_TRUE(scanner->IsAtEnd());
    // Once the end flag is up, even an ordinary character counts as a line end, which lets a loop
    // that waits for one finish.
    EXPECT_TRUE(scanner->IsLineEnd('z'));
}

TEST(TextScanner, FieldsStopAtTabsAndLineEnds) {
    MemoryScanner scanner("ab c\tcd\r\nef\tgh");
    EXPECT_EQ(ReadFieldOf(*scanner, TRUE), "ab c");
    // A tab stays unread after a field, while a line end is consumed with it: after "cd" the next
    // character is 'e'. The caller has to take the tab itself to move on to the next field.
    EXPECT_EQ(scanner->GetChar(), '\t');
    EXPECT_EQ(ReadFieldOf(*scanner, FALSE), "cd");
    EXPECT_EQ(scanner->GetChar(), 'e');
    scanner->SkipField();
    EXPECT_EQ(scanner->GetChar(), '\t');
    EXPECT_EQ(ReadFieldOf(*scanner, FALSE), "gh");
    EXPECT_TRUE(scanner->IsAtEnd());

    MemoryScanner empty("\tx");
    EXPECT_EQ(ReadFieldOf(*empty, FALSE), "");
    EXPECT_EQ(empty->GetChar(), '\t');
    empty->UngetChar();
    empty->SkipField();
    EXPECT_EQ(empty->GetChar(), '\t');
}

TEST(TextScanner, LinesKeepBlanksOnlyWhenAsked) {
    MemoryScanner scanner("a b\tc\vd\fe\r\na b\tc\vd\fe\n\nlast");
    EXPECT_EQ(ReadLineOf(*scanner, FALSE), "abcde");
    // Space and tab are what the flag keeps; the vertical tab and form feed are dropped either
    // way.
    EXPECT_EQ(ReadLineOf(*scanner, TRUE), "a b\tcde");
    EXPECT_EQ(ReadLineOf(*scanner, TRUE), "");
    EXPECT_EQ(ReadLineOf(*scanner, TRUE), "last");
    char text[CTextScanner::kMaxTokenLength + 1];
    EXPECT_FALSE(scanner->ReadLine(text, TRUE));
}

TEST(TextScanner, LongLinesAndFieldsAreCutAt255) {
    const std::string line = Pattern(300);
    MemoryScanner scanner(line + "\r\nnext\n" + line + "\tafter");
    EXPECT_EQ(ReadLineOf(*scanner, TRUE), line.substr(0, 255));
    // The 45 characters beyond the cut are thrown away with their line end, not returned as
    // another line.
    EXPECT_EQ(ReadLineOf(*scanner, TRUE), "next");
    EXPECT_EQ(ReadFieldOf(*scanner, TRUE), line.substr(0, 255));
    EXPECT_EQ(scanner->GetChar(), '\t');
    EXPECT_EQ(ReadFieldOf(*scanner, TRUE), "after");

    // Dropped blanks do not count towards the 255.
    MemoryScanner spaced(std::string(100, ' ') + std::string(255, 'A') + "B\nC");
    EXPECT_EQ(ReadLineOf(*spaced, FALSE), std::string(255, 'A'));
    EXPECT_EQ(spaced->GetChar(), 'C');
}

TEST(TextScanner, ReadsIntegers) {
    struct Case {
        const char* text;
        LONG value;
        char next;  // the character read after the number, 0 at the end
    };
    // The run of digits and minus signs is consumed whole, but its value ends at a misplaced
    // minus: "7-3x" gives 7 and leaves 'x'. A lone "-" still succeeds with 0, and values out of
    // range are clamped to the 32-bit limits.
    const Case cases[] = {
        {"-12", -12, 0},
        {"7-3x", 7, 'x'},
        {"  \r\n\t 42 ", 42, ' '},
        {"-", 0, 0},
        {"--5;", 0, ';'},
        {"0099.5", 99, '.'},
        {"2147483647", INT32_MAX, 0},
        {"99999999999", INT32_MAX, 0},
        {"-99999999999", INT32_MIN, 0},
    };
    for (const Case& c : cases) {
        MemoryScanner scanner(c.text);
        LONG value = 1234;
        EXPECT_TRUE(scanner->ReadInt(value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(scanner->GetChar(), c.next) << c.text;
    }

    // Only 16 characters are collected; the other four stay for the next read.
    MemoryScanner run("12345678901234567890");
    LONG value = 0;
    EXPECT_TRUE(run->ReadInt(value));
    EXPECT_EQ(run->GetPosition(), 16);
    EXPECT_TRUE(run->ReadInt(value));
    EXPECT_EQ(value, 7890);

    MemoryScanner word("  abc");
    value = 3;
    EXPECT_FALSE(word->ReadInt(value));
    EXPECT_EQ(value, 3);
    // Leading blanks stay consumed even though no number followed.
    EXPECT_EQ(word->GetChar(), 'a');
}

TEST(TextScanner, SeekSetsTheFlags) {
    MemoryScanner scanner("abcdef");
    scanner->Seek(3);
    EXPECT_FALSE(scanner->IsAtStart());
    EXPECT_EQ(scanner->GetChar(), 'd');
    scanner->Seek(6);  // the file length
    EXPECT_TRUE(scanner->IsAtEnd());
    // Seeking to the end or before the start sets only the flag. The position keeps the 4 it had
    // after reading 'd', so the read after Seek(-3) gives 'e' and not 'a'.
    EXPECT_EQ(scanner->GetPosition(), 4);
    scanner->Seek(-3);
    EXPECT_TRUE(scanner->IsAtStart());
    EXPECT_FALSE(scanner->IsAtEnd());
    EXPECT_EQ(scanner->GetPosition(), 4);
    EXPECT_EQ(scanner->GetChar(), 'e');
    EXPECT_FALSE(scanner->IsAtStart());
    scanner->Seek(0);
    EXPECT_TRUE(scanner->IsAtStart());
    EXPECT_EQ(scanner->GetChar(), 'a');
}

TEST(TextScanner, StepsBackAtTheEndAndNotBeforeTheStart) {
    MemoryScanner scanner("xy");
    scanner->UngetChar();
    EXPECT_EQ(scanner->GetPosition(), 0);
    EXPECT_EQ(scanner->GetChar(), 'x');
    EXPECT_EQ(scanner->GetChar(), 'y');
    EXPECT_EQ(scanner->GetChar(), 0);
    EXPECT_TRUE(scanner->IsAtEnd());
    // The failed read did not advance the position, so one step back from 2 lands on 'y' and also
    // clears the end flag.
    scanner->UngetChar();
    EXPECT_FALSE(scanner->IsAtEnd());
    EXPECT_EQ(scanner->GetChar(), 'y');
}

TEST(TextScanner, SteppingBackAcrossTheWindowStart) {
    const std::string text = Pattern(10000);
    MemoryScanner scanner(text);
    scanner->Seek(5000);
    scanner->UngetChar();
    EXPECT_EQ(scanner->GetChar(), text[4999]);
    for (LONG p = 5000; p < 9500; ++p)
        ASSERT_EQ(scanner->GetChar(), text[static_cast<std::size_t>(p)]) << p;
    // Walk back to the start one step at a time.
    for (LONG p = 9499; p >= 0; --p) {
        // Each round reads one character forward, so it takes two steps back to gain one: this one
        // moves to p, and the one after the read undoes that read.
        scanner->UngetChar();
        ASSERT_EQ(scanner->GetPosition(), p);
        ASSERT_EQ(scanner->GetChar(), text[static_cast<std::size_t>(p)]) << p;
        scanner->UngetChar();
    }
    EXPECT_EQ(scanner->GetChar(), text[0]);
}

TEST(TextScanner, RandomMovesStayInStepWithTheFile) {
    const std::string text = Pattern(20000);
    MemoryScanner scanner(text);
    std::mt19937 random(17);
    LONG expected = 0;
    for (int step = 0; step < 20000; ++step) {
        // Of ten moves, one seeks, three step back and six read, so the cursor drifts forward
        // across window borders while still turning back often. The fixed seed makes a failing
        // step repeatable.
        const int move = static_cast<int>(random() % 10);
        if (move == 0) {
            expected = static_cast<LONG>(random() % text.size());
            scanner->Seek(expected);
        } else if (move <= 3) {
            scanner->UngetChar();
            if (expected > 0)
                --expected;
        } else if (expected < static_cast<LONG>(text.size())) {
            ASSERT_EQ(scanner->GetChar(), text[static_cast<std::size_t>(expected)]) << step;
            ++expected;
        }
        ASSERT_EQ(scanner->GetPosition(), expected);
    }
}

TEST(TextScanner, MovesInsideTheWindowTouchNoFile) {
    const std::string text = Pattern(10000);
    MemoryScanner scanner(text);
    for (int i = 0; i < 100; ++i)
        scanner->GetChar();
    EXPECT_EQ(scanner.Reads(), 1);
    for (int i = 0; i < 50; ++i)
        scanner->UngetChar();
    scanner->Seek(4000);
    scanner->Seek(10);
    // From position 10 this reads up to 4096, exactly the end of the first window, without needing
    // the second.
    for (int i = 0; i < 4086; ++i)
        scanner->GetChar();
    EXPECT_EQ(scanner.Reads(), 1);
    std::string rest;
    while (true) {
        const char c = scanner->GetChar();
        // The flag rises only with the read that fails, so it is tested after GetChar and before
        // the 0 is appended.
        if (scanner->IsAtEnd())
            break;
        rest += c;
    }
    EXPECT_EQ(rest, text.substr(4096));
    // The remaining 5904 bytes take one full window and one of 1808 bytes; noticing the end costs
    // no further read.
    EXPECT_EQ(scanner.Reads(), 3);
}

// A file beyond 2 GiB is read as far as 32-bit positions reach; the window that ends
// there must not overflow the position arithmetic.
TEST(TextScanner, WindowAtTheEndOfA2GiBFile) {
    TempFolder folder;
    const std::string path = folder.File("huge.seq");
    constexpr LONG kLast = std::numeric_limits<LONG>::max();  // the first byte out of reach
    {
        std::ofstream out(path, std::ios::binary);
        // Seven of the twelve letters lie below kLast and five from it onwards, so the file really
        // has bytes where the scanner must stop.
        out.seekp(std::streamoff{kLast} - 7);
        out << "ACGTACGTACGT";
    }
    std::filesystem::resize_file(path, std::uintmax_t{kLast} + 8192);  // a hole before the letters
    CTextScanner scanner{CString(path.c_str())};
    // The length is capped at the largest position, although the file is 8192 bytes longer.
    EXPECT_EQ(scanner.GetFileLength(), kLast);
    scanner.Seek(kLast - 7);
    std::string read;
    for (int i = 0; i < 7; ++i)
        read += scanner.GetChar();
    EXPECT_EQ(read, "ACGTACG");
    // The byte here is a 'T', so the 0 comes from the cap and not from the file.
    EXPECT_EQ(scanner.GetChar(), '\0');
    EXPECT_TRUE(scanner.IsAtEnd());
    scanner.UngetChar();
    EXPECT_EQ(scanner.GetChar(), 'G');
    scanner.Seek(kLast - 2);
    scanner.UngetChar();
    EXPECT_EQ(scanner.GetChar(), 'A');
}
