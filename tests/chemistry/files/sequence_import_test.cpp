#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/strands/genetic_code.h"
#include "platform/core/exceptions.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

const std::string kDataDir = TARNU_TEST_DATA_DIR;

// What a sequence read left in the scanner; the letters are taken over.
struct ReadResult {
    bool read = false;
    std::string letters;
    LONG length = 0;
    LONG firstNumber = 0;
    std::string name;
    BYTE rna = 0;
};

ReadResult TakeResult(CTextScanner& scanner, bool read) {
    ReadResult result;
    result.read = read;
    std::unique_ptr<char[]> letters(scanner.m_sequence);
    scanner.m_sequence = nullptr;
    if (letters)
        result.letters = letters.get();
    result.length = scanner.m_length;
    result.firstNumber = scanner.m_firstNumber;
    result.name = scanner.m_name.c_str();
    result.rna = scanner.m_rna;
    return result;
}

class SequenceImportTest : public testing::Test {
protected:
    void SetUp() override { ClearErrorCode(); }

    std::string WriteFile(const std::string& name, const std::string& bytes) const {
        return m_folder.Write(name, bytes);
    }

    ReadResult ReadNucleic(const std::string& path) {
        CTextScanner scanner(CString(path.c_str()));
        try {
            scanner.ReadNucleicSequence();
            return TakeResult(scanner, true);
        } catch (const CUserException&) {
            return TakeResult(scanner, false);
        }
    }
    ReadResult ReadNucleicText(const std::string& bytes) { return ReadNucleic(WriteFile("in.seq", bytes)); }

    ReadResult ReadProtein(const std::string& path, BYTE method = RT_LATHE) {
        CTextScanner scanner(CString(path.c_str()));
        CodonCounts counts = DefaultCodonCounts();
        try {
            scanner.ReadProteinSequence(CString(m_folder.File("no codon file").c_str()), method, CString("Human"),
                                        counts);
            return TakeResult(scanner, true);
        } catch (const CUserException&) {
            return TakeResult(scanner, false);
        }
    }
    ReadResult ReadProteinText(const std::string& bytes, BYTE method = RT_LATHE) {
        return ReadProtein(WriteFile("in.ami", bytes), method);
    }

    // The file was refused with message code 1 naming it; the code was cleared and
    // the scanner's results were left as they were.
    void ExpectRefused(const std::string& path, const ReadResult& result, const std::string& what) {
        EXPECT_FALSE(result.read) << what;
        ASSERT_FALSE(m_boxes.Calls().empty()) << what;
        EXPECT_EQ(m_boxes.LastText(), "This file does not contain valid sequence data:\n" + path + ".") << what;
        EXPECT_EQ(m_boxes.Calls().back().type, UINT(MB_ICONEXCLAMATION | MB_OK)) << what;
        EXPECT_EQ(GetErrorCode(), 0) << what;
        EXPECT_EQ(result.letters, "") << what;
        EXPECT_EQ(result.length, 0) << what;
        EXPECT_EQ(result.firstNumber, 1) << what;
        EXPECT_EQ(result.name, "") << what;
    }

    TempFolder m_folder;
    MessageBoxRecorder m_boxes;
};

// The header values and letters of the first GenBank record of a file, taken apart
// with plain string handling.
struct GenBankHeader {
    LONG length = -1;
    std::string accession;
    std::string letters;      // between ORIGIN and //, digits and blanks removed, upper case
    std::string translation;  // the first /translation, blanks removed
};

GenBankHeader ParseGenBank(const std::string& text) {
    GenBankHeader header;
    // LOCUS name length "bp" ...
    std::istringstream locus(text.substr(0, text.find('\n')));
    std::string keyword, name, unit;
    if (locus >> keyword >> name >> header.length >> unit && (keyword != "LOCUS" || unit != "bp"))
        header.length = -1;
    const std::size_t accession = text.find("\nACCESSION ");
    if (accession != std::string::npos)
        std::istringstream(text.substr(accession + 11, 80)) >> header.accession;
    const std::size_t origin = text.find("\nORIGIN");
    const std::size_t end = text.find("\n//", origin);
    for (std::size_t i = text.find('\n', origin + 1); i < end; ++i)
        if (std::isalpha(static_cast<unsigned char>(text[i])))
            header.letters += static_cast<char>(std::toupper(text[i]));
    const std::size_t quote = text.find("/translation=\"");
    if (quote != std::string::npos) {
        for (std::size_t i = quote + 14; i < text.size() && text[i] != '"'; ++i)
            if (!std::isspace(static_cast<unsigned char>(text[i])))
                header.translation += text[i];
    }
    return header;
}

TEST_F(SequenceImportTest, GenBankRecordsMatchTheirOwnHeaders) {
    for (const char* file :
         {"genbank_ab009602.seq", "genbank_z52466.seq", "genbank_hh7tetra.seq", "genbank_rodent_three.seq"}) {
        const std::string path = kDataDir + "/" + file;
        const GenBankHeader header = ParseGenBank(ReadFileBytes(path));
        ASSERT_GT(header.length, 0) << file;
        ASSERT_FALSE(header.accession.empty()) << file;
        const ReadResult result = ReadNucleic(path);
        ASSERT_TRUE(result.read) << file;
        EXPECT_EQ(result.length, header.length) << file;
        EXPECT_EQ(result.letters, header.letters) << file;
        EXPECT_EQ(result.firstNumber, 1) << file;
        EXPECT_EQ(result.name, header.accession) << file;
    }
    EXPECT_TRUE(m_boxes.Calls().empty());
}

TEST_F(SequenceImportTest, GenBankValuesOfKnownRecords) {
    const ReadResult ab = ReadNucleic(kDataDir + "/genbank_ab009602.seq");
    EXPECT_EQ(ab.length, 561);
    EXPECT_EQ(ab.name, "AB009602");
    EXPECT_EQ(ab.letters.substr(0, 20), "GTTCGATGCCTAAAATACCT");
    EXPECT_EQ(ab.letters.substr(540), "AACAATTCTAATGGTCAAAAA");
    // Two accessions on the line: the first one names the sequence.
    EXPECT_EQ(ReadNucleic(kDataDir + "/genbank_hh7tetra.seq").name, "L46634");
    // Of three entries, the first is read.
    const ReadResult rodent = ReadNucleic(kDataDir + "/genbank_rodent_three.seq");
    EXPECT_EQ(rodent.length, 366);
    EXPECT_EQ(rodent.name, "L48662");
}

// EMBL entries have neither ORIGIN nor ACCESSION: the letters after the last ';' (the
// end of the SQ line) are read as a plain file, and the name stays empty.
TEST_F(SequenceImportTest, EmblRecordsReadAsPlainLetters) {
    struct Case {
        const char* embl;
        const char* genbank;
    };
    for (const Case& c :
         {Case{"embl_ab009602.dat", "genbank_ab009602.seq"}, Case{"embl_z52466.dat", "genbank_z52466.seq"}}) {
        const std::string text = ReadFileBytes(kDataDir + "/" + c.embl);
        // "SQ   Sequence 561 BP; ..."
        const std::size_t sq = text.find("\nSQ   Sequence ");
        ASSERT_NE(sq, std::string::npos) << c.embl;
        LONG length = -1;
        std::string unit;
        std::istringstream(text.substr(sq + 15, 40)) >> length >> unit;
        ASSERT_EQ(unit, "BP;") << c.embl;
        const ReadResult result = ReadNucleic(kDataDir + "/" + c.embl);
        ASSERT_TRUE(result.read) << c.embl;
        EXPECT_EQ(result.length, length) << c.embl;
        EXPECT_EQ(result.letters, ParseGenBank(ReadFileBytes(kDataDir + "/" + c.genbank)).letters) << c.embl;
        EXPECT_EQ(result.firstNumber, 1) << c.embl;
        EXPECT_EQ(result.name, "") << c.embl;
    }
}

TEST_F(SequenceImportTest, GenBankTranslationReadAsProtein) {
    const std::string path = kDataDir + "/genbank_ab009602.seq";
    const std::string translation = ParseGenBank(ReadFileBytes(path)).translation;
    ASSERT_EQ(translation.size(), 90u);
    const ReadResult result = ReadProtein(path);
    ASSERT_TRUE(result.read);
    ASSERT_EQ(result.length, 270);
    EXPECT_EQ(result.name, "");
    EXPECT_EQ(result.rna, 0);
    std::string back;
    for (LONG i = 0; i < result.length; i += 3) {
        char amino = 0;
        WORD index = 0;
        TranslateCodon(result.letters.c_str() + i, amino, index);
        back += amino;
    }
    EXPECT_EQ(back, translation);
    // Degenerate codes by the chosen method: S M P ... as WSN ATG CCN.
    EXPECT_EQ(ReadProtein(path, RT_DEGENERATE).letters.substr(0, 9), "WSNATGCCN");
}

TEST_F(SequenceImportTest, GenBankLayoutCases) {
    struct Case {
        const char* what;
        const char* text;
        const char* letters;
        const char* name;
    };
    const Case cases[] = {
        {"numbered lower-case lines", "LOCUS x\nORIGIN\n        1 gatcc tagga\n       11 aat\n//\n", "GATCCTAGGAAAT",
         ""},
        {"a longer word beginning with ORIGIN is voided",
         "DEFINITION ORIGINAL clone\nACCESSION  Q1\nORIGIN\n 1 acgt acgt\n//\n", "ACGTACGT", "Q1"},
        {"ORIGIN right before the slashes", "LOCUS x\nORIGIN\n//\n", "", ""},
        {"no closing slashes: the letters run to the end", "ORIGIN\n 1 acgu\n", "ACGU", ""},
        {"ORIGIN in a note, voided by its next word", "/note=\"origin of x\"\nORIGIN\n 1 ttgg\n//\n", "TTGG", ""},
        {"ACCESSION on its own line, a blank line, then the token", "ACCESSION\n\n  Z9 more\nORIGIN\n 1 cc\n//", "CC",
         "Z9"},
    };
    for (const Case& c : cases) {
        const ReadResult result = ReadNucleicText(c.text);
        ASSERT_TRUE(result.read) << c.what;
        EXPECT_EQ(result.letters, c.letters) << c.what;
        EXPECT_EQ(result.length, static_cast<LONG>(std::strlen(c.letters))) << c.what;
        EXPECT_EQ(result.name, c.name) << c.what;
    }
    EXPECT_TRUE(m_boxes.Calls().empty());
}

TEST_F(SequenceImportTest, ProteinTranslationCases) {
    // Over two lines, three nucleotides per residue (Lathe: M ATG, K AAG, W TGG, stop NNN).
    EXPECT_EQ(ReadProteinText("  /translation=\"MK\n   W-\"\n").letters, "ATGAAGTGGNNN");
    // A digit inside the quotes voids that candidate; the next translation is taken.
    EXPECT_EQ(ReadProteinText("/translation=\"MK1\"\n/translation=\"WW\"\n").letters, "TGGTGG");
    // A doubled T breaks the keyword and does not start a new one.
    // The file is then read as plain letters: TTRANSLATIN (no O in proteins) and the Ms.
    const ReadResult doubled = ReadProteinText("/TTRANSLATION=\"MMMMMMMM\"\n");
    EXPECT_EQ(doubled.length, 57);
    EXPECT_EQ(doubled.letters.substr(0, 6), "ACCACC");
}

// Lathe takes the counts of the named table from the codon file; a file without the
// table leaves the built-in counts.
TEST_F(SequenceImportTest, ProteinReadTakesTheCodonTableFromTheFile) {
    std::string table = "/ test table\n[Mine]\n";
    for (int i = 1; i <= 64; ++i)
        table.append(" ").append(std::to_string(i));
    const std::string codonFile = WriteFile("codons.txt", table + "\n");
    const std::string protein = WriteFile("p.ami", "MWKMWKMWK");
    for (const char* name : {"Mine", "Other"}) {
        CTextScanner scanner(CString(protein.c_str()));
        CodonCounts counts{};
        scanner.ReadProteinSequence(CString(codonFile.c_str()), RT_LATHE, CString(name), counts);
        std::unique_ptr<char[]> letters(scanner.m_sequence);
        EXPECT_STREQ(letters.get(), "ATGTGGAAGATGTGGAAGATGTGGAAG") << name;
        if (std::string(name) == "Mine") {
            EXPECT_EQ(counts[0], 1);
            EXPECT_EQ(counts[63], 64);
        } else {
            EXPECT_EQ(counts, DefaultCodonCounts());
        }
    }
    EXPECT_TRUE(m_boxes.Calls().empty());
}

TEST_F(SequenceImportTest, CountedLayout) {
    // The header's count decides; the letters are not examined before the read.
    ReadResult result = ReadNucleicText("Title line\nSEQUENCE 12 NT\nACGT ACGT\nAC GT\nGGGG\n");
    EXPECT_EQ(result.letters, "ACGTACGTACGT");
    // AA is not a nucleic header: the plain layout reads every letter after the last '.'.
    result = ReadNucleicText("SEQUENCE 12 AA\nACGT ACGT\nAC GT.\nGGGGCCCC\n");
    EXPECT_EQ(result.letters, "GGGGCCCC");
    // A keyword inside the number's blanks is found again.
    result = ReadNucleicText("SEQUENCE SEQUENCE 4 nt\nacgtac\n");
    EXPECT_EQ(result.letters, "ACGT");
    EXPECT_EQ(ReadProteinText("sequence 2 aa\nMWK\n").letters, "ATGTGG");
    // More letters promised than the file holds: the letters there are.
    for (const char* count : {"20", "2147483648", "9999999999999999"}) {
        result = ReadNucleicText(std::string("SEQUENCE ") + count + " NT\nACGTACGT\n");
        ASSERT_TRUE(result.read) << count;
        EXPECT_EQ(result.letters, "ACGTACGT") << count;
        EXPECT_EQ(result.length, 8) << count;
    }
    EXPECT_TRUE(m_boxes.Calls().empty());
}

// A counted header that claims more letters than its record holds (a letter the
// alphabet drops, here Z) stops at the record's end instead of reading the next record.
TEST_F(SequenceImportTest, CountedRecordEndsAtItsCloser) {
    const std::string swissProt =
        "ID   FIRST     Reviewed;  10 AA.\n"
        "SQ   SEQUENCE   10 AA;  1130 MW;  0 CRC64;\n"
        "     MKZLAVWWKK\n"
        "//\n"
        "ID   SECOND    Reviewed;  8 AA.\n"
        "SQ   SEQUENCE   8 AA;\n"
        "     MAAAAAAA\n"
        "//\n";
    ReadResult protein = ReadProteinText(swissProt);
    ASSERT_TRUE(protein.read);
    EXPECT_EQ(protein.length, 27);
    EXPECT_EQ(protein.letters, ReadProteinText("SEQUENCE 9 AA\nMKLAVWWKK\n").letters);

    struct Case {
        const char* what;
        std::string text;
        const char* letters;
    };
    const Case nucleic[] = {
        {"closing slashes", "SEQUENCE 12 NT\nACGT ACGT\n//\nSEQUENCE 4 NT\nGGGG\n", "ACGTACGT"},
        {"next record's header", "SEQUENCE 12 NT\nACGT ACGT\n> next\nGGGGGGGG\n", "ACGTACGT"},
        {"CR line ends", "SEQUENCE 12 NT\r\nACGT\r>next\r\nGGGG\r\n", "ACGT"},
        {"a single slash is no end", "SEQUENCE 8 NT\nACGT/ACGT\n", "ACGTACGT"},
        {"'>' inside a line is no header", "SEQUENCE 8 NT\nACGT>ACGT\n", "ACGTACGT"},
    };
    for (const Case& c : nucleic) {
        const ReadResult result = ReadNucleicText(c.text);
        ASSERT_TRUE(result.read) << c.what;
        EXPECT_EQ(result.letters, c.letters) << c.what;
        EXPECT_EQ(result.length, static_cast<LONG>(std::strlen(c.letters))) << c.what;
    }
    // Only a counted read stops there: a plain file's letters run across the slashes.
    EXPECT_EQ(ReadNucleicText("ACGT//ACGT\n").letters, "ACGTACGT");
    EXPECT_TRUE(m_boxes.Calls().empty());
}

// The name comes from the header: an ACCESSION after the first letter is not looked for.
TEST_F(SequenceImportTest, AccessionOnlyInTheHeader) {
    EXPECT_EQ(ReadNucleicText("ACCESSION X1\nORIGIN\n 1 acgt\n//\n").name, "X1");
    EXPECT_EQ(ReadNucleicText("LOCUS A\nORIGIN\n 1 acgt\n//\nACCESSION X2\n").name, "");
    EXPECT_EQ(ReadNucleicText("> x\nACGTACGTAC\nACCESSION X3\n").name, "");
}

// Plain letters go by runs of bases and byte by byte alike: lines of every length,
// runs broken by other letters, lower case, digits and blanks at every offset, in
// files smaller and larger than the scanner's window.
TEST_F(SequenceImportTest, PlainLettersAsEachByteGivesThem) {
    const CAlphabetFilter filter(1);
    std::mt19937 random(7);
    const std::string mixed = "ACGTACGTACGTACGTACGTACGTNacgtRY 7\t\r\nXuU*-";
    for (const std::size_t size : {40u, 300u, 5000u, 70000u}) {
        for (const int runs : {1, 4, 30}) {
            std::string text = "> header\n";
            while (text.size() < size) {
                // Mostly bases, now and then one of the others.
                const std::size_t pick =
                    random() % static_cast<unsigned>(runs) == 0 ? random() % mixed.size() : random() % 4;
                text += mixed[pick];
                if (random() % 61 == 0)
                    text += '\n';
            }
            std::string expected;
            for (std::size_t i = std::strlen("> header\n"); i < text.size(); ++i) {
                const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
                if (const char kept = filter.Filter(c))
                    expected += kept;
            }
            const ReadResult result = ReadNucleicText(text);
            ASSERT_TRUE(result.read) << size << " " << runs;
            EXPECT_EQ(result.letters, expected) << size << " " << runs;
            EXPECT_EQ(result.length, static_cast<LONG>(expected.size())) << size << " " << runs;
        }
    }
}

TEST_F(SequenceImportTest, PlainLayout) {
    struct Case {
        const char* what;
        std::string text;
        const char* letters;
        LONG firstNumber;
    };
    const Case cases[] = {
        {"two header lines: the letters after the second", "> a\nTTTTTTTTTT\n> b pos. 101\nacgtacgtac\n", "ACGTACGTAC",
         101},
        {"header in any letter case", ">name POS.-7 x\nCCCCCCCC\n", "CCCCCCCC", -7},
        {"pos. with no number keeps the next line", ">x pos.\nGGGGAAAA\n", "GGGGAAAA", 1},
        {"restart marks", "AAAAAAAAAA;CCCCCCCCCC^GGGGGGGGGG.TTTTTTTTTT", "TTTTTTTTTT", 1},
        {"eight letters are enough", "acgtacgt", "ACGTACGT", 1},
        {"a NUL after ten letters ends the sequence", std::string("ACGTACGTAC\0GGGGGGGGGGGG", 23), "ACGTACGTAC", 1},
        {"a NUL after fewer than eight letters is passed", std::string("ACG\0TACGTAC", 11), "ACGTACGTAC", 1},
        {"other characters are ignored", "1 acg-t 2 acg*t 3 zz", "ACGTACGT", 1},
    };
    for (const Case& c : cases) {
        const ReadResult result = ReadNucleicText(c.text);
        ASSERT_TRUE(result.read) << c.what;
        EXPECT_EQ(result.letters, c.letters) << c.what;
        EXPECT_EQ(result.firstNumber, c.firstNumber) << c.what;
    }
    EXPECT_TRUE(m_boxes.Calls().empty());
    // A first number near the 32-bit limit leaves room for every letter's number.
    EXPECT_EQ(ReadNucleicText("> AB1 pos. 2147483647\nACGTACGTAC\n").firstNumber, 2147483647 - 10);
    EXPECT_EQ(ReadNucleicText("> AB1 pos. 2147483637\nACGTACGTAC\n").firstNumber, 2147483637);
    EXPECT_EQ(ReadProteinText("> AB1 pos. 2147483647\nMKWMKWMKW\n").firstNumber, 2147483647 - 27);
    // The sequence writer's header reads back.
    EXPECT_EQ(ReadNucleicText("> AB009602 pos. 1001\nACGTACGTAC\n").firstNumber, 1001);
}

TEST_F(SequenceImportTest, FilesWithoutASequenceAreRefused) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty file", ""},
        {"no sequence letters", "12345 67890\n,,,, ++++ ????\n"},
        {"seven letters", "acgtacg"},
        {"letters only before the last restart", "ACGTACGTACGT;\n12"},
        {"header that promises more than fits", "> x pos. 5\nACG\n"},
        {"negative count", "SEQUENCE -5 NT\nACGTACGTACGT\n"},
        {"negative count far beyond 32 bits", "SEQUENCE -99999999999 NT\nACGTACGTACGT\n"},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFile("bad.seq", c.text);
        const std::size_t shown = m_boxes.Calls().size();
        ExpectRefused(path, ReadNucleic(path), c.what);
        EXPECT_EQ(m_boxes.Calls().size(), shown + 1) << c.what;
    }
    const std::string path = WriteFile("bad.ami", "MKW");
    ExpectRefused(path, ReadProtein(path), "three residues");
}

// Random bytes: either a plain sequence of accepted letters or the refusal, never more.
TEST_F(SequenceImportTest, BinaryJunkNeverGivesMoreThanLetters) {
    std::mt19937 random(20261219);
    int read = 0, refused = 0;
    for (int round = 0; round < 40; ++round) {
        std::string junk(1 + random() % 20000, '\0');
        for (char& c : junk)
            c = static_cast<char>(random());
        const std::string path = WriteFile("junk.seq", junk);
        const std::size_t shown = m_boxes.Calls().size();
        const ReadResult result = round % 2 ? ReadProtein(path, RT_DEGENERATE) : ReadNucleic(path);
        if (result.read) {
            ++read;
            EXPECT_EQ(m_boxes.Calls().size(), shown);
            EXPECT_EQ(result.length, static_cast<LONG>(result.letters.size()));
            EXPECT_EQ(result.letters.find_first_not_of("ABCDGHIKMNRSTUVWXY"), std::string::npos);
            if (round % 2) {
                EXPECT_EQ(result.length % 3, 0);
            }
        } else {
            ++refused;
            ExpectRefused(path, result, "junk");
        }
    }
    EXPECT_GT(read, 0);
    // Junk without a single letter of either alphabet.
    std::string noLetters(5000, '\0');
    for (char& c : noLetters)
        c = static_cast<char>(0x80 | random());
    const std::string path = WriteFile("junk.seq", noLetters);
    ExpectRefused(path, ReadNucleic(path), "high bytes");
    ExpectRefused(path, ReadProtein(path), "high bytes");
}

// A file of 100 MB: the letters at its end are read, and the same file without them is
// refused, each in a few passes over the file.
TEST_F(SequenceImportTest, HundredMegabyteFile) {
    constexpr std::uintmax_t kSize = 100u << 20;
    const std::string path = m_folder.File("big.seq");
    std::ofstream(path, std::ios::binary).close();
    std::filesystem::resize_file(path, kSize);  // a hole of NUL bytes
    ExpectRefused(path, ReadNucleic(path), "100 MB of NUL bytes");

    std::ofstream(path, std::ios::binary | std::ios::app) << ".\nacgtacgtacgtacgt\n";
    const ReadResult result = ReadNucleic(path);
    ASSERT_TRUE(result.read);
    EXPECT_EQ(result.letters, "ACGTACGTACGTACGT");
}

TEST_F(SequenceImportTest, ReadSequenceLettersFillsTheBuffer) {
    const std::string path = WriteFile("letters.seq", "ac gt\nxu-1n\n");
    {
        CTextScanner scanner(CString(path.c_str()));
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        buffer[0] = 'Q';
        LONG count = sizeof buffer;
        scanner.ReadSequenceLetters(buffer, count, 1, 1);
        EXPECT_EQ(count, 7);
        EXPECT_STREQ(buffer, "QACGTXUN");
    }
    {
        // Only the terminator's byte is left after four letters.
        CTextScanner scanner(CString(path.c_str()));
        char buffer[5];
        LONG count = sizeof buffer;
        scanner.ReadSequenceLetters(buffer, count, 0, 1);
        EXPECT_EQ(count, 4);
        EXPECT_STREQ(buffer, "ACGT");
    }
    {
        // Protein letters as codons, stopping where three more would not fit.
        CodonRanks ranks{};
        PreferredCodons preferred{};
        CodonCounts counts = DefaultCodonCounts();
        PrepareReverseTranslation(CString("Human"), ranks, preferred, counts, RT_LATHE, nullptr, false);
        CTextScanner scanner(CString(WriteFile("letters.ami", "m w k").c_str()));
        char buffer[9];
        LONG count = sizeof buffer;
        scanner.ReadSequenceLetters(buffer, count, 0, 4);
        EXPECT_EQ(count, 6);
        EXPECT_STREQ(buffer, "ATGTGG");
    }
    {
        CTextScanner scanner(CString(path.c_str()));
        char buffer[4] = "abc";
        LONG count = sizeof buffer;
        scanner.ReadSequenceLetters(buffer, count, 4, 1);
        EXPECT_EQ(count, 0);
        EXPECT_STREQ(buffer, "abc");
    }
}

TEST_F(SequenceImportTest, LocateSequenceFindsStartAndCount) {
    const std::string text = "ACCESSION X\nORIGIN\n 1 aacc\n//\n";
    CTextScanner scanner(CString(WriteFile("locate.seq", text).c_str()));
    LONG start = 0, count = 0;
    scanner.LocateSequence(start, count, 1);
    EXPECT_EQ(start, static_cast<LONG>(text.find("ORIGIN") + 7));
    EXPECT_EQ(count, 4);

    CTextScanner counted(CString(WriteFile("counted.seq", "SEQUENCE 30 NT\r\nAC\n").c_str()));
    counted.FindCountedSequence(start, count, 1);
    EXPECT_EQ(start, 16);
    EXPECT_EQ(count, 30);
    counted.Seek(0);
    counted.FindGenBankSequence(start, count, 1);
    EXPECT_EQ(start, -1);
}

}  // namespace

namespace {

// Files made of the pieces the layouts look for, in random order and letter case.
std::string RandomRecordText(std::mt19937& random) {
    static const std::string kPieces[] = {"ORIGIN",
                                          "origin\n",
                                          "ACCESSION ",
                                          "accession X",
                                          "SEQUENCE ",
                                          " 12 NT\n",
                                          " 9 aa\n",
                                          "/translation=\"",
                                          "\"",
                                          "//\n",
                                          "/",
                                          "\n>",
                                          "> h pos. 42\n",
                                          "pos.",
                                          ".",
                                          ";",
                                          "^",
                                          " ",
                                          "\t",
                                          "\r\n",
                                          "\n",
                                          "0123",
                                          "acgt",
                                          "ACGTN",
                                          "uuu",
                                          "ryk",
                                          "MKWZ",
                                          "LIVE",
                                          "QPE",
                                          "xz",
                                          "*-",
                                          std::string(1, '\0'),
                                          "\x80\xff"};
    std::string text;
    const int pieces = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < pieces; ++i) {
        text += kPieces[random() % std::size(kPieces)];
        if (random() % 4 == 0)
            for (int n = static_cast<int>(random() % 40); n > 0; --n)
                text += "acgtACGTnNmMkKwW"[random() % 16];
    }
    return text;
}

std::uint64_t Fnv(std::uint64_t hash, const std::string& bytes) {
    for (const unsigned char c : bytes)
        hash = (hash ^ c) * 1099511628211u;
    return hash;
}

}  // namespace

// The readers give what they gave before they were rewritten for speed: a hash of
// every result over random files of the layouts' pieces, taken from the readers
// before the rewrite.
TEST_F(SequenceImportTest, ResultsOnRandomRecordsAsBefore) {
    std::mt19937 random(1812);
    std::uint64_t hash = 14695981039346656037u;
    int read = 0;
    for (int round = 0; round < 2000; ++round) {
        const std::string text = RandomRecordText(random);
        const std::string path = WriteFile("random.seq", text);
        const ReadResult result = round % 3 == 2 ? ReadProtein(path) : ReadNucleic(path);
        read += result.read;
        hash = Fnv(hash, std::to_string(result.read) + "|" + result.letters + "|" + std::to_string(result.length) +
                             "|" + std::to_string(result.firstNumber) + "|" + result.name);
        CTextScanner scanner(CString(path.c_str()));
        try {
            LONG start = 0, count = 0;
            scanner.LocateSequence(start, count, round % 2 ? 4 : 1);
            hash = Fnv(hash, std::to_string(start) + "," + std::to_string(count));
        } catch (const CUserException&) {
            hash = Fnv(hash, "refused");
        }
        char buffer[64];
        LONG size = 1 + static_cast<LONG>(random() % 63);
        scanner.Seek(static_cast<LONG>(random() % (text.size() + 1)));
        scanner.ReadSequenceLetters(buffer, size, 0, 1);
        hash = Fnv(hash, std::string(buffer) + std::to_string(size));
    }
    EXPECT_EQ(read, 1554);
    EXPECT_EQ(hash, 8260958603027538549u);
}
