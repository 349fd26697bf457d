/*
 * Checks the readers for codon-usage tables, enzyme lists and k-mer frequency tables, on small
 * texts written to a temporary folder and on the data files shipped in the source tree. A text
 * passes through a file and a scanner to a reader, and the result is compared with the expected
 * counts or sites. The codon and enzyme readers report through their return value, while the k-mer
 * reader answers a bad file with a message box and a CUserException. Output variables are often
 * prefilled, which shows whether a refused read left them alone.
 */
#include "chemistry/files/reference_file_readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/sequence/frequency_table.h"
#include "platform/core/exceptions.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kShippedData = TARNU_SOURCE_DATA_DIR;
const std::string kShippedCodons = kShippedData + "/TABLES/Codon Usage Tables";
const std::string kShippedEnzymes = kShippedData + "/TABLES/NICE6&UP.ENZ";
const std::string kShippedFr6 = kShippedData + "/FREQUENCIES/GBPRI.FR6";
const std::string kShippedFr7 = kShippedData + "/FREQUENCIES/GBPRI.FR7";

// 64 counts 1..64 (or from `first` on), as one line after a blank.
std::string CountLine(int first = 1, int n = 64) {
    // The second argument is how many numbers to write, not the last one: CountLine(31, 34) gives
    // 31 to 64. The leading blank matters, because the reader gives up one character as a
    // separator before the first count.
    std::string line;
    for (int i = 0; i < n; ++i)
        line.append(" ").append(std::to_string(first + i));
    return line + "\n";
}

// The counts expected from reading CountLine(first): Sequence(101) holds 101 at index 0 and 164 at
// index 63.
CodonCounts Sequence(int first) {
    CodonCounts counts{};
    for (int i = 0; i < kCodonCount; ++i)
        counts[i] = static_cast<WORD>(first + i);
    return counts;
}

// A uniform prefill that differs from the tables under test, so that a partial write by a failed
// read would show.
CodonCounts Filled(WORD value) {
    CodonCounts counts;
    counts.fill(value);
    return counts;
}

// A k-mer table: index, k-mer in table order and count on each line, from line `from`
// to line `to` (1-based), counts given by countOf(line).
template <typename CountOf>
std::string KmerLines(int k, long from, long to, CountOf countOf, const char* lineEnd = "\n") {
    static const char kLetters[] = "ACGT";
    std::string text;
    for (long line = from; line <= to; ++line) {
        std::string kmer(static_cast<std::size_t>(k), 'A');
        long code = line - 1;
        for (int i = k - 1; i >= 0; --i, code /= 4)
            kmer[static_cast<std::size_t>(i)] = kLetters[code % 4];
        text += std::to_string(line) + " " + kmer + " " + std::to_string(countOf(line)) + lineEnd;
    }
    return text;
}

// A full table has 4^k lines, 256 for k = 4. The tripled counts differ from the line numbers, so a
// reader that took the index for the count would be caught.
std::string KmerTable(int k, const char* lineEnd = "\n") {
    return KmerLines(
        k, 1, 1L << (2 * k), [](long line) { return line * 3; }, lineEnd);
}

class ReferenceFileReadersTest : public testing::Test {
protected:
    // The error code outlives a single test, and several tests expect it to be 0 at the end, so
    // each test starts by clearing it.
    void SetUp() override { ClearErrorCode(); }

    std::string WriteFile(const std::string& bytes, const std::string& name = "file.txt") const {
        const std::string path = m_folder.File(name);
        // Binary mode keeps LF and CR LF exactly as the test wrote them, which the line-end tests
        // and the check of a byte offset rely on. Writing under a name again replaces the earlier
        // file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    static CString Path(const std::string& path) { return CString(path.c_str()); }

    // Reads the named table of the text; the counts stay `before` unless it succeeds.
    bool ReadTable(const std::string& text, const char* name, CodonCounts& counts) const {
        // Every call writes the text anew and starts a scanner at its top, so tables can be asked
        // for in any order.
        CTextScanner scanner(Path(WriteFile(text)));
        return ReadCodonTable(scanner, CString(name), counts) != FALSE;
    }

    CSites ReadEnzymes(const std::string& text, bool& ok) const {
        CTextScanner scanner(Path(WriteFile(text)));
        CSites sites;
        ok = ReadEnzymeList(scanner, sites) != FALSE;
        return sites;
    }

    bool ValidateEnzymes(const std::string& text) const {
        // A separate file name keeps this text apart from the one ReadEnzymes writes under the
        // default name.
        CTextScanner scanner(Path(WriteFile(text, "validate.enz")));
        return ValidateEnzymeList(scanner) != FALSE;
    }

    // Reads a k-mer file; false when it was refused with message code 6 naming it.
    bool ReadKmers(const std::string& path, std::vector<WORD>& counts, WORD& k) {
        CTextScanner scanner(Path(path));
        // Boxes are counted from here rather than from zero, because a test may call this helper
        // several times and the recorder keeps the earlier boxes.
        const std::size_t shown = m_boxes.Calls().size();
        try {
            ReadFrequencyTable(scanner, counts, k);
            EXPECT_EQ(m_boxes.Calls().size(), shown);
            return true;
        } catch (const CUserException&) {
            // A refusal must show exactly one box and leave no error code behind. An exception of
            // another type is not caught here and fails the test.
            EXPECT_EQ(m_boxes.Calls().size(), shown + 1);
            EXPECT_EQ(m_boxes.LastText(), "This file does not contain valid sequence frequency data:\n" + path + ".");
            EXPECT_EQ(GetErrorCode(), 0);
            return false;
        }
    }

    TempFolder m_folder;
    MessageBoxRecorder m_boxes;
};

// ---- codon-usage tables

TEST_F(ReferenceFileReadersTest, CodonTablesAreFoundByTheirExactName) {
    const std::string file = "Tables of two species\n[Human]\n" + CountLine(1) + "[Mouse]\n" + CountLine(101);
    CodonCounts counts = Filled(7);
    EXPECT_TRUE(ReadTable(file, "Mouse", counts));
    EXPECT_EQ(counts, Sequence(101));
    EXPECT_TRUE(ReadTable(file, "Human", counts));
    EXPECT_EQ(counts, Sequence(1));

    counts = Filled(7);
    // The name must match in case and in full: "human" differs by one capital, and "Mous" is only
    // the start of a name in the file.
    EXPECT_FALSE(ReadTable(file, "human", counts));
    EXPECT_FALSE(ReadTable(file, "Rat", counts));
    EXPECT_FALSE(ReadTable(file, "Mous", counts));
    EXPECT_EQ(counts, Filled(7));
}

TEST_F(ReferenceFileReadersTest, CodonCountLayouts) {
    struct Case {
        const char* what;
        std::string text;
        CodonCounts expected;
    };
    std::string perLine = "[T]\n";
    for (int i = 1; i <= 64; ++i)
        perLine.append("  ").append(std::to_string(i)).append("\n");
    std::string withComments =
        "[T]\n/ first comment\n/ second comment 99 98\n" + CountLine(1, 30) + "/ Ser TCA TCC 12\n" + CountLine(31, 34);
    // A comment that starts with a number gives no count.
    std::string numberComment = "[T]\n/12 codons for Ser follow\n" + CountLine(1, 30) + "/6 more\n" + CountLine(31, 34);
    // CountLine ends in a bare LF, so after each half the last character is replaced by CR LF. The
    // 64 counts are spread over two lines to put a CR LF between counts as well.
    std::string crlf = "[T]\r\n/ comment\r\n" + CountLine(1, 32);
    crlf.replace(crlf.size() - 1, 1, "\r\n");
    crlf += CountLine(33, 32);
    crlf.replace(crlf.size() - 1, 1, "\r\n");
    CodonCounts firstLost = Sequence(1);
    firstLost[0] = 0;  // "10" written first on its line loses the '1' to the separator
    std::string noBlank = "[T]\n10" + CountLine(2, 63);
    // Counts are held in 16 unsigned bits: 70000 becomes 65535 and -5 becomes 0, while the 62
    // counts after them keep their places.
    CodonCounts clipped = Sequence(1);
    clipped[0] = 65535;
    clipped[1] = 0;
    std::string outOfRange = "[T]\n 70000 -5" + CountLine(3, 62);
    std::string extra = "[T]\n" + CountLine(1) + CountLine(500, 3);

    const Case cases[] = {
        {"one line after a blank", "[T]\n" + CountLine(1), Sequence(1)},
        {"one count per line", perLine, Sequence(1)},
        {"comment lines between count lines", withComments, Sequence(1)},
        {"comment lines starting with a number", numberComment, Sequence(1)},
        {"CR LF line ends", crlf, Sequence(1)},
        {"count at the start of the line", noBlank, firstLost},
        {"counts beyond 16 bits are clipped", outOfRange, clipped},
        {"counts past the 64th are not read", extra, Sequence(1)},
    };
    for (const Case& c : cases) {
        CodonCounts counts = Filled(7);
        EXPECT_TRUE(ReadTable(c.text, "T", counts)) << c.what;
        EXPECT_EQ(counts, c.expected) << c.what;
    }
}

TEST_F(ReferenceFileReadersTest, IncompleteCodonTablesAreRefused) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The 17-digit case still has 64 numbers, one long and 63 from CountLine, so it is refused for
    // the length of that number and not for a missing count. In the second case the search must
    // not borrow counts from table U to complete T.
    const Case cases[] = {
        {"63 counts before the end of the file", "[T]\n" + CountLine(1, 63)},
        {"63 counts before the next table", "[T]\n" + CountLine(1, 63) + "[U]\n" + CountLine(1)},
        {"a count of 17 digits", "[T]\n 12345678901234567" + CountLine(2, 63)},
        {"name at the very end", "[T]"},
        {"name never closed", "[T\n" + CountLine(1)},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        CodonCounts counts = Filled(7);
        EXPECT_FALSE(ReadTable(c.text, "T", counts)) << c.what;
        EXPECT_EQ(counts, Filled(7)) << c.what;
    }
    // The table after a short one is still read whole.
    CodonCounts counts{};
    EXPECT_TRUE(ReadTable(cases[1].text, "U", counts));
    EXPECT_EQ(counts, Sequence(1));
}

TEST_F(ReferenceFileReadersTest, BracketNamesListEveryTableThenEmpty) {
    // One scanner serves the whole loop, since each call goes on from where the last one stopped.
    // An empty name marks the end, and the unclosed "[open" yields that too instead of a table
    // name.
    CTextScanner scanner(Path(WriteFile("head\n[Human]\n 1 2\n[E. coli]\n 3\n[open")));
    std::vector<std::string> names;
    for (CString name;;) {
        scanner.ReadBracketName(name);
        if (name.IsEmpty())
            break;
        names.push_back(name.c_str());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Human", "E. coli"}));
}

TEST_F(ReferenceFileReadersTest, ShippedCodonTablesReadWhole) {
    CTextScanner lister(Path(kShippedCodons));
    std::vector<std::string> names;
    for (CString name;;) {
        lister.ReadBracketName(name);
        if (name.IsEmpty())
            break;
        names.push_back(name.c_str());
    }
    // These names also guard the loop below, which would pass without checking anything if the
    // list were empty.
    for (const char* wanted : {"Human", "Mouse", "E. coli", "Yeast", "Drosophila"})
        EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;

    for (const std::string& name : names) {
        CTextScanner scanner(Path(kShippedCodons));
        CodonCounts counts{};
        ASSERT_TRUE(ReadCodonTable(scanner, CString(name.c_str()), counts)) << name;
        // Codons per 10,000: the 64 rounded shares add up to about 10,000.
        const int total = std::accumulate(counts.begin(), counts.end(), 0);
        // Rounding to a whole number shifts a share by at most 0.5, so 64 shares can be off by 64
        // * 0.5 = 32 in total.
        EXPECT_NEAR(total, 10000, 32) << name;
    }

    // The shipped human table picks the same preferred codons as the built-in one.
    CTextScanner scanner(Path(kShippedCodons));
    CodonCounts human{};
    ASSERT_TRUE(ReadCodonTable(scanner, CString("Human"), human));
    EXPECT_EQ(human[0], 62);   // CGA
    EXPECT_EQ(human[63], 11);  // TGA
    CodonRanks ranks{};
    CodonRanks builtInRanks{};
    PreferredCodons preferred{};
    PreferredCodons builtInPreferred{};
    RankCodons(RT_CODON_TABLE, human, ranks);
    RankCodons(RT_CODON_TABLE, DefaultCodonCounts(), builtInRanks);
    PickPreferredCodons(ranks, preferred, false);
    PickPreferredCodons(builtInRanks, builtInPreferred, false);
    // The comparison stops before index 63, so a different choice at that position does not fail
    // the test.
    EXPECT_EQ(std::string(preferred.begin(), preferred.begin() + 63),
              std::string(builtInPreferred.begin(), builtInPreferred.begin() + 63));
}

// ---- enzyme lists

TEST_F(ReferenceFileReadersTest, EnzymeSitesAndOrdinals) {
    // The header's angle brackets must not pass for a tag, the comma list must split into three
    // sites with or without a blank after the comma, and the last record has no line end. "9Digit"
    // is dropped together with its site because its name starts with a digit, which leaves 1 + 3 +
    // 1 = 5 sites.
    const std::string file =
        "Enzymes <in a header>\n\n"
        "<1>EcoRI\n<2>\n<3>G^AATTC\n<7>BN\n\n"
        "<1>Triple\n<2>proto\n<3>GGATCC, GGTACC,GAGCTC\n<7>N\n\n"
        "<1>9Digit\n<2>\n<3>CCCGGG\n\n"
        "<1>Last\n<2>\n<3>GATC";
    bool ok = false;
    CSites sites = ReadEnzymes(file, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(sites.GetCount(), 5);
    struct Expected {
        const char* name;
        const char* site;
        BYTE ordinal;
    };
    // The ordinal is 0 for an enzyme with a single site and counts from 1 when there are several,
    // so 0 tells the two cases apart.
    const Expected expected[] = {
        {"EcoRI", "G^AATTC", 0}, {"Triple", "GGATCC", 1}, {"Triple", "GGTACC", 2},
        {"Triple", "GAGCTC", 3}, {"Last", "GATC", 0},
    };
    for (int i = 0; i < 5; ++i) {
        EXPECT_STREQ(sites.GetName(i), expected[i].name) << i;
        EXPECT_STREQ(sites.GetSiteText(i), expected[i].site) << i;
        EXPECT_EQ(sites.GetOrdinal(i), expected[i].ordinal) << i;
    }
    EXPECT_TRUE(ValidateEnzymes(file));
}

TEST_F(ReferenceFileReadersTest, LineAfterTheEnzymeNameIsSkippedWithLineFeedEnds) {
    // With CR LF only the LF goes, so a site on the next line is still found; with LF
    // alone that line goes too, and the next record's sites come first.
    bool ok = false;
    CSites crlf = ReadEnzymes("<1>EcoRI\r\n<3>GAATTC\r\n", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(crlf.GetCount(), 1);
    EXPECT_STREQ(crlf.GetSiteText(0), "GAATTC");

    CSites lf = ReadEnzymes("<1>EcoRI\n<3>GAATTC\n<4>\n<3>GATC\n", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(lf.GetCount(), 1);
    EXPECT_STREQ(lf.GetSiteText(0), "GATC");

    // The rest of the name's own line is skipped too, so GAATTC is lost and the enzyme takes GATC
    // from the next line.
    CSites sameLine = ReadEnzymes("<1>EcoRI <3>GAATTC\n<3>GATC\n", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(sameLine.GetCount(), 1);
    EXPECT_STREQ(sameLine.GetSiteText(0), "GATC");
}

TEST_F(ReferenceFileReadersTest, EnzymeNameWithoutItsSiteIsSkipped) {
    // The record without a site goes; the enzymes around it stay, with no message.
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // The site may be missing because the <3> tag is absent, empty or followed only by blanks, or
    // because the file ends first. In each case the search for a site must not run on into the
    // next record, or NoSite would take the site of BamHI.
    const Case cases[] = {
        {"<1>EcoRI\n<2>\n<3>GAATTC\n<1>NoSite\n<2>\n<7>N\n<1>BamHI\n<2>\n<3>GGATCC\n", {"EcoRI", "BamHI"}},
        {"<1>EcoRI\n<2>\n<3>\n<7>N\n<1>BamHI\n<2>\n<3>GGATCC\n", {"BamHI"}},
        {"<1>EcoRI\n<2>\n<3>GAATTC\n<1>NoSite\n<2>\n<3>  \n<7>N\n<1>BamHI\n<2>\n<3>GGATCC\n", {"EcoRI", "BamHI"}},
        {"<1>EcoRI\n<2>\n<3>GAATTC\n<1>NoSite\n<2>\n", {"EcoRI"}},
        {"<1>EcoRI\n<2>\n<3>GAATTC\n<1>NoSite", {"EcoRI"}},
        {"<1>NoSite\n<2>\n<3>\n", {}},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile(c.text, "skip.enz");
        CTextScanner scanner(Path(path));
        CSites sites;
        // A site already in the list must survive, since the reader appends to it. The names read
        // from the file therefore start at index 1.
        sites.Add("Kept", "GATC", 0);
        EXPECT_TRUE(ReadEnzymeList(scanner, sites)) << c.text;
        std::vector<std::string> names;
        for (int i = 1; i < sites.GetCount(); ++i)
            names.emplace_back(sites.GetName(i));
        EXPECT_STREQ(sites.GetName(0), "Kept");
        EXPECT_EQ(names, c.names) << c.text;
        // Reading succeeds even when no enzyme is left, as in the last case, whereas validation
        // demands at least one usable enzyme.
        EXPECT_EQ(ValidateEnzymes(c.text), !c.names.empty()) << c.text;
    }
    EXPECT_TRUE(m_boxes.Calls().empty());
    EXPECT_EQ(GetErrorCode(), 0);
}

TEST_F(ReferenceFileReadersTest, EnzymeFileWithoutEnzymes) {
    // Nothing to read is no fault of the reader; validation rejects the file.
    for (const char* text : {"", "no tags at all\n", "<1>1st\n<2>\n<3>GAATTC\n", "<3>GAATTC\n"}) {
        bool ok = false;
        CSites sites = ReadEnzymes(text, ok);
        EXPECT_TRUE(ok) << text;
        EXPECT_EQ(sites.GetCount(), 0) << text;
        EXPECT_FALSE(ValidateEnzymes(text)) << text;
    }
    EXPECT_TRUE(m_boxes.Calls().empty());
}

TEST_F(ReferenceFileReadersTest, ShippedEnzymeList) {
    {
        CTextScanner scanner(Path(kShippedEnzymes));
        EXPECT_TRUE(ValidateEnzymeList(scanner));
    }
    CTextScanner scanner(Path(kShippedEnzymes));
    CSites sites;
    ASSERT_TRUE(ReadEnzymeList(scanner, sites));
    EXPECT_GT(sites.GetCount(), 300);
    // The value -1 means not found. The assertions after the loop stop the test before such an
    // index could reach the list.
    int ecoRI = -1;
    int baeI = -1;
    for (int i = 0; i < sites.GetCount(); ++i) {
        // Six or more letters to search for, and one site per enzyme.
        EXPECT_GE(sites.GetSite(i), 6) << sites.GetName(i);
        EXPECT_EQ(sites.GetOrdinal(i), 0) << sites.GetName(i);
        if (std::string(sites.GetName(i)) == "EcoRI")
            ecoRI = i;
        if (std::string(sites.GetName(i)) == "BaeI")
            baeI = i;
    }
    ASSERT_GE(ecoRI, 0);
    EXPECT_STREQ(sites.GetSiteText(ecoRI), "G^AATTC");
    // GetSite returns the number of letters to search for and also sets what GetPattern returns,
    // so it has to be called for this enzyme first; the loop above left the pattern of the last
    // site. The cut mark '^' is not counted, which makes G^AATTC 6 letters long.
    EXPECT_EQ(sites.GetSite(ecoRI), 6);
    EXPECT_STREQ(sites.GetPattern(), "GAATTC");
    ASSERT_GE(baeI, 0);
    EXPECT_STREQ(sites.GetSiteText(baeI), "(10/15)ACNNNNGTAYC(12/7)");
    // The cut positions in brackets at both ends are left out of the pattern, and the N and Y
    // codes count as letters, which gives 11.
    EXPECT_EQ(sites.GetSite(baeI), 11);
    EXPECT_STREQ(sites.GetPattern(), "ACNNNNGTAYC");
}

// ---- k-mer tables

TEST_F(ReferenceFileReadersTest, KmerTableAfterFalseStarts) {
    // The header's "1" lines break off at the k-mer or the count; an 8-mer line is too
    // long a k-mer to start a table.
    const std::string header = "Table 1 of 1\nline 1 ACG 5\n1 AAAAAAAA 5\n";
    const std::string text = header + KmerTable(4);
    const std::string path = WriteFile(text);
    {
        CTextScanner scanner(Path(path));
        WORD k = 0;
        DWORD start = 0;
        ASSERT_TRUE(ValidateFrequencyTable(scanner, k, start));
        EXPECT_EQ(k, 4);
        // Just before the index, the line end before it included.
        EXPECT_EQ(start, header.size() - 1);
    }
    std::vector<WORD> counts;
    WORD k = 0;
    ASSERT_TRUE(ReadKmers(path, counts, k));
    EXPECT_EQ(k, 4);
    ASSERT_EQ(counts.size(), 256u);
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(counts[i], 3 * (i + 1)) << i;
}

TEST_F(ReferenceFileReadersTest, KmerLineForms) {
    // Lower case, U, CR LF ends and runs of blanks are all one table.
    std::string text = KmerTable(5, "\r\n");
    // Only T and C are changed, so the k-mers mix upper and lower case, and U stands in for T.
    for (char& c : text) {
        if (c == 'T')
            c = 'u';
        else if (c == 'C')
            c = 'c';
    }
    // Two blanks go in before each one found, which moves the original to at + 2. The search
    // resumes at at + 3, past all three; starting any earlier would find the same run again and
    // never end.
    for (std::size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 3))
        text.insert(at, "  ");
    std::vector<WORD> counts;
    WORD k = 0;
    ASSERT_TRUE(ReadKmers(WriteFile(text), counts, k));
    EXPECT_EQ(k, 5);
    ASSERT_EQ(counts.size(), 1024u);
    EXPECT_EQ(counts.back(), 3 * 1024);
}

TEST_F(ReferenceFileReadersTest, KmerCountsBeyond16BitsAreClipped) {
    const std::string text = KmerLines(4, 1, 256, [](long line) {
        return line == 1 ? 70000L : line == 2 ? -3L : line;
    });
    std::vector<WORD> counts;
    WORD k = 0;
    ASSERT_TRUE(ReadKmers(WriteFile(text), counts, k));
    EXPECT_EQ(counts[0], 65535);
    EXPECT_EQ(counts[1], 0);
    EXPECT_EQ(counts[2], 3);
}

TEST_F(ReferenceFileReadersTest, IncompleteKmerTablesAreRefused) {
    const auto count = [](long line) { return line; };
    std::string lineMissing = KmerLines(6, 1, 4096, count);
    lineMissing.erase(lineMissing.find("\n2000 ") + 1, lineMissing.find("\n2001 ") - lineMissing.find("\n2000 "));
    std::string otherLength = KmerLines(4, 1, 256, count);
    // The offset 5 skips the line end and "100 ", landing on the 4-mer, whose four letters are
    // replaced by five.
    otherLength.replace(otherLength.find("\n100 ") + 5, 4, "CGTAC");
    struct Case {
        const char* what;
        std::string text;
    };
    // For the 17-digit case, the table starts with "1 AAAA 1", so the 6 characters from position 2
    // are the first k-mer and its count. The case with 4095 lines is one short of the 4^6 = 4096 a
    // 6-mer table needs.
    const Case cases[] = {
        {"6-mer table without its last line", KmerLines(6, 1, 4095, count)},
        {"6-mer table without a middle line", lineMissing},
        {"3-mer table", KmerTable(3)},
        {"a line with a 5-mer in a 4-mer table", otherLength},
        {"a count of 17 digits", KmerLines(4, 1, 256, count).replace(2, 6, "AAAA 12345678901234567")},
        {"no table", "index k-mer count\n"},
        {"empty file", ""},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile(c.text, "bad.fr6");
        // These values, like the 9 and 7 below, differ from what a successful read would leave, so
        // the checks prove that a refusal changes no output.
        std::vector<WORD> counts{1, 2, 3};
        WORD k = 9;
        EXPECT_FALSE(ReadKmers(path, counts, k)) << c.what;
        EXPECT_EQ(counts, (std::vector<WORD>{1, 2, 3})) << c.what;
        EXPECT_EQ(k, 9) << c.what;
        CTextScanner scanner(Path(path));
        WORD validK = 9;
        DWORD start = 7;
        EXPECT_FALSE(ValidateFrequencyTable(scanner, validK, start)) << c.what;
        EXPECT_EQ(validK, 9) << c.what;
        EXPECT_EQ(start, 7u) << c.what;
    }
}

TEST_F(ReferenceFileReadersTest, ShippedKmerTables) {
    static const char kComplement[] = "TGCA";  // of A C G T, by table code
    for (const auto& [path, expectedK] : {std::pair{kShippedFr6, 6}, std::pair{kShippedFr7, 7}}) {
        std::vector<WORD> counts;
        WORD k = 0;
        ASSERT_TRUE(ReadKmers(path, counts, k)) << path;
        ASSERT_EQ(k, expectedK);
        ASSERT_EQ(counts.size(), std::size_t(1) << (2 * k));
        // Both strands were counted: every k-mer counts as often as its reverse complement.
        for (std::size_t code = 0; code < counts.size(); ++code) {
            // The lowest two bits hold the last letter, so reading from there and appending each
            // complement builds the reverse complement directly. For k = 4, AACG is code 6; its
            // letters come out as G, C, A, A and become CGTT, code 64 + 32 + 12 + 3 = 111.
            std::size_t reverse = 0;
            for (int i = 0; i < k; ++i) {
                const std::size_t letter = (code >> (2 * i)) & 3;
                const std::size_t complement = std::string("ACGT").find(kComplement[letter]);
                reverse = reverse * 4 + complement;
            }
            ASSERT_EQ(counts[code], counts[reverse]) << path << " " << code;
        }
        const CFrqTable table(this, counts, k);
        WORD lowest = 0;
        WORD highest = 0;
        table.GetRange(lowest, highest);
        // A lowest count above 0 means that every k-mer occurs in the shipped data.
        EXPECT_GT(lowest, 0) << path;
        // A is digit 0, so the k-mer made only of A has code 0 and must give the first count.
        EXPECT_EQ(table.Frequency(std::string(k, 'A').c_str()), counts.front());
    }
    std::vector<WORD> counts;
    WORD k = 0;
    ASSERT_TRUE(ReadKmers(kShippedFr6, counts, k));
    EXPECT_EQ(counts.front(), 18883);  // AAAAAA
}

}  // namespace
