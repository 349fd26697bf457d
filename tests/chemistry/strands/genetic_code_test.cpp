/*
 * Checks translation of codons to residues and back, along with the ranking of codons by how often
 * they are used. Counts are turned into ranks by RankCodons, ranks into one preferred codon per
 * group by PickPreferredCodons, and that table serves the codon-table method of reverse
 * translation. Codon numbers run from 1 to 64: rank arrays are indexed by that number with slot 0
 * spare, while count arrays start at 0, so codon n has its count at n - 1.
 * PrepareReverseTranslation runs the whole chain and also sets the defaults that
 * ReverseTranslateWithDefaults uses later, so the order of those calls matters.
 */
#include "chemistry/strands/genetic_code.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>
#include <set>
#include <string>

#include "platform/core/exceptions.h"

namespace {

std::string Translate(const std::string& dna) {
    std::string protein;
    // Only whole codons are read; one or two letters left over at the end are ignored.
    for (std::size_t i = 0; i + 3 <= dna.size(); i += 3) {
        char aminoAcid = 0;
        WORD index = 0;
        TranslateCodon(dna.c_str() + i, aminoAcid, index);
        protein += aminoAcid;
    }
    return protein;
}

std::string ReverseTranslate(const std::string& protein, BYTE method, bool rna, const PreferredCodons& preferred) {
    std::string dna;
    for (const char aminoAcid : protein) {
        char codon[4];
        ReverseTranslateResidue(codon, aminoAcid, method, rna, preferred);
        // The codon is appended as a C string, so the fourth character must be the terminator.
        EXPECT_EQ(codon[3], '\0');
        dna += codon;
    }
    return dna;
}

PreferredCodons PreferredFor(const CodonCounts& counts, bool rna = false) {
    CodonRanks ranks{};
    PreferredCodons preferred;
    // The question marks make a group that was never filled visible in the codons a test compares.
    preferred.fill('?');
    RankCodons(RT_CODON_TABLE, counts, ranks);
    PickPreferredCodons(ranks, preferred, rna);
    return preferred;
}

// The bases an IUPAC code stands for.
std::string Bases(char code) {
    // A code not listed gives an empty string, in which no base is found, so a coverage check
    // fails instead of passing unnoticed.
    switch (code) {
        case 'A': return "A";
        case 'C': return "C";
        case 'G': return "G";
        case 'T': return "T";
        case 'R': return "AG";
        case 'Y': return "CT";
        case 'M': return "AC";
        case 'W': return "AT";
        case 'S': return "CG";
        case 'H': return "ACT";
        case 'N': return "ACGT";
        default: return "";
    }
}

// thrL leader peptide of E. coli K-12 and its gene.
const std::string kThrLeaderGene = "ATGAAACGCATTAGCACCACCATTACCACCACCATCACCATTACCACAGGTAACGGTGCGGGCTGA";
const std::string kThrLeaderPeptide = "MKRISTTITTTITITTGNGAG-";

}  // namespace

TEST(GeneticCode, EveryCodonTranslatesToItsOwnIndexAndGroup) {
    for (int index = 1; index <= kCodonCount; ++index) {
        // Exactly three letters are taken, so the test does not need CodonLetters to end its text
        // after them.
        const std::string codon(CodonLetters(index), 3);
        char aminoAcid = 0;
        WORD found = 0;
        TranslateCodon(codon.c_str(), aminoAcid, found);
        EXPECT_EQ(found, index) << codon;
        CString list;
        CodonsOf(list, aminoAcid, false);
        EXPECT_NE(list.Find(codon.c_str()), -1) << codon << " -> " << aminoAcid;
    }
}

TEST(GeneticCode, AmbiguousAndUnknownCodons) {
    struct Case {
        const char* codon;
        char aminoAcid;
        WORD index;
    };
    // Index 0 means no single number was settled on, yet the residue may still be known, as for
    // ATN. U reads as T. Lower-case bases are not read as capitals: atg and AcA give X, while AAa,
    // lower only in its third letter, gives k just as AAI does.
    const Case cases[] = {
        {"TAR", 'y', 0},  {"TGR", 'c', 0}, {"ATN", 'I', 0},  {"ATR", 'I', 0},  {"NAA", 'X', 0},
        {"YTA", 'X', 0},  {"AGR", 'R', 4}, {"AGY", 'S', 15}, {"CTY", 'L', 11}, {"GGN", 'G', 34},
        {"GTK", 'V', 35}, {"TTN", 'l', 0}, {"AAI", 'k', 0},  {"TAY", 'Y', 51}, {"UUU", 'F', 56},
        {"UGA", '-', 64}, {"atg", 'X', 0}, {"AcA", 'X', 0},  {"AAa", 'k', 0},
    };
    for (const Case& c : cases) {
        char aminoAcid = 0;
        // No codon has number 99, so an index left unwritten shows up.
        WORD index = 99;
        TranslateCodon(c.codon, aminoAcid, index);
        EXPECT_EQ(aminoAcid, c.aminoAcid) << c.codon;
        EXPECT_EQ(index, c.index) << c.codon;
    }
}

TEST(GeneticCode, TranslatesAKnownGene) {
    EXPECT_EQ(Translate(kThrLeaderGene), kThrLeaderPeptide);
}

TEST(GeneticCode, CodonListsAndNames) {
    CString text;
    // Codons come in alphabetical order with one blank between them; the coverage test below steps
    // through the list by that spacing.
    CodonsOf(text, 'L', false);
    EXPECT_EQ(text, "CTA CTC CTG CTT TTA TTG");
    CodonsOf(text, 'F', true);
    EXPECT_EQ(text, "UUC UUU");
    CodonsOf(text, '-', false);
    EXPECT_EQ(text, "TAA TAG TGA");
    CodonsOf(text, 'B', false);
    EXPECT_EQ(text, "NNN");
    ThreeLetterName(text, 'W');
    EXPECT_EQ(text, "Trp");
    ThreeLetterName(text, 'Q');
    EXPECT_EQ(text, "Gln");
    ThreeLetterName(text, '-');
    EXPECT_EQ(text, " - ");
    // A stop and an unknown residue share the same name, so the name alone cannot tell them apart.
    ThreeLetterName(text, 'X');
    EXPECT_EQ(text, " - ");
}

TEST(GeneticCode, ReverseTranslatesByTheFixedMethods) {
    const PreferredCodons none{};
    const std::string protein = "MKRISTL-X";
    EXPECT_EQ(ReverseTranslate(protein, RT_LATHE, false, none), "ATGAAGCGGATCTCCACCCTGNNNNNN");
    EXPECT_EQ(ReverseTranslate(protein, RT_INOSINE, false, none), "ATGAAICGIATITCCACICTINNNNNN");
    EXPECT_EQ(ReverseTranslate(protein, RT_DEGENERATE, false, none), "ATGAARMGNATHWSNACNYTNNNNNNN");
    EXPECT_EQ(ReverseTranslate("F", RT_DEGENERATE, true, none), "UUY");
    EXPECT_EQ(ReverseTranslate("LT", RT_LATHE, true, none), "CUGACC");
    // Lower case l, r and s come from undetermined translations.
    EXPECT_EQ(ReverseTranslate("lrs", RT_DEGENERATE, false, none), "YTNMGNWSN");
    // The lower-case k and q get no codon of their own, unlike l, r and s above.
    EXPECT_EQ(ReverseTranslate("kq", RT_LATHE, false, none), "NNNNNN");
}

// Every residue's codon by each method.
TEST(GeneticCode, EveryResiduesCodonByEveryMethod) {
    struct Row {
        char aminoAcid;
        const char* lathe;
        const char* inosine;
        const char* degenerate;
        int group;  // its place in the preferred-codon table, -1 for none
    };
    const Row rows[] = {
        {'A', "GCC", "GCI", "GCN", 5},  {'C', "TGC", "TGC", "TGY", 15}, {'D', "GAC", "GAT", "GAY", 13},
        {'E', "GAG", "GAI", "GAR", 12}, {'F', "TTC", "TTC", "TTY", 16}, {'G', "GGC", "GGI", "GGN", 6},
        {'H', "CAC", "CAC", "CAY", 11}, {'I', "ATC", "ATI", "ATH", 17}, {'K', "AAG", "AAI", "AAR", 8},
        {'L', "CTG", "CTI", "YTN", 1},  {'M', "ATG", "ATG", "ATG", 18}, {'N', "AAC", "AAC", "AAY", 9},
        {'P', "CCC", "CCI", "CCN", 4},  {'Q', "CAG", "CAI", "CAR", 10}, {'R', "CGG", "CGI", "MGN", 0},
        {'S', "TCC", "TCC", "WSN", 2},  {'T', "ACC", "ACI", "ACN", 3},  {'V', "GTG", "GTI", "GTN", 7},
        {'W', "TGG", "TGG", "TGG", 19}, {'Y', "TAC", "TAC", "TAY", 14}, {'-', "NNN", "NNN", "NNN", -1},
        {'X', "NNN", "NNN", "NNN", -1}, {'B', "NNN", "NNN", "NNN", -1}, {'*', "NNN", "NNN", "NNN", -1},
    };
    // A preferred-codon table whose every group holds a codon of its own.
    PreferredCodons preferred;
    // Each group number is written in base 4 with the bases as digits, which keeps the codons
    // distinct for up to 64 groups. Group 6 is 0, 1, 2 and becomes ACG, the codon then expected
    // for glycine.
    const char kLetters[] = "ACGT";
    for (std::size_t g = 0; g < preferred.size() / 3; ++g) {
        preferred[3 * g] = kLetters[g / 16];
        preferred[3 * g + 1] = kLetters[g / 4 % 4];
        preferred[3 * g + 2] = kLetters[g % 4];
    }
    // Group g occupies characters 3g to 3g + 2 of the table; leucine, group 1, takes characters 3
    // to 5.
    const auto groupCodon = [&](int group) {
        return group < 0 ? std::string("NNN")
                         : std::string(preferred.begin() + 3 * group, preferred.begin() + 3 * group + 3);
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.aminoAcid);
        const std::string residue(1, row.aminoAcid);
        EXPECT_EQ(ReverseTranslate(residue, RT_LATHE, false, preferred), row.lathe);
        EXPECT_EQ(ReverseTranslate(residue, RT_INOSINE, false, preferred), row.inosine);
        EXPECT_EQ(ReverseTranslate(residue, RT_DEGENERATE, false, preferred), row.degenerate);
        EXPECT_EQ(ReverseTranslate(residue, RT_CODON_TABLE, false, preferred), groupCodon(row.group));
        // The RNA answer must be the DNA one with U for T, so it is derived from the same column.
        std::string rna = row.degenerate;
        for (char& c : rna)
            c = c == 'T' ? 'U' : c;
        EXPECT_EQ(ReverseTranslate(residue, RT_DEGENERATE, true, preferred), rna);
    }
    // The groups of the table differ, so no residue could borrow another's.
    std::set<std::string> groups;
    for (int g = 0; g < 21; ++g)
        groups.insert(groupCodon(g));
    EXPECT_EQ(groups.size(), 21u);
}

// The round trip works because this method gives a plain codon for each of the twenty residues,
// with no N or inosine in it.
TEST(GeneticCode, LatheCodonsTranslateBack) {
    const PreferredCodons none{};
    const std::string residues = "ACDEFGHIKLMNPQRSTVWY";
    EXPECT_EQ(Translate(ReverseTranslate(residues, RT_LATHE, false, none)), residues);
}

// Only missing codons are caught, not surplus ones. WSN for serine spells 2 x 2 x 4 = 16 codons
// although serine has six, among them ACC, which is threonine.
TEST(GeneticCode, DegenerateCodonsCoverEveryCodonOfTheResidue) {
    const PreferredCodons none{};
    for (const char aminoAcid : std::string("ACDEFGHIKLMNPQRSTVWY")) {
        const std::string pattern = ReverseTranslate(std::string(1, aminoAcid), RT_DEGENERATE, false, none);
        CString list;
        CodonsOf(list, aminoAcid, false);
        // Each entry is three letters and a blank, hence the step of 4; the last entry has no
        // blank after it, and the loop still reaches it.
        for (int at = 0; at < list.GetLength(); at += 4)
            for (int k = 0; k < 3; ++k)
                EXPECT_NE(Bases(pattern[k]).find(list[at + k]), std::string::npos)
                    << aminoAcid << ' ' << pattern << " misses " << list.Mid(at, 3).c_str();
    }
}

TEST(GeneticCode, BuiltInTableIsTheHumanCounts) {
    const CodonCounts counts = DefaultCodonCounts();
    EXPECT_EQ(counts[0], 60);
    // Position 8 is codon 9, CTG, the most used leucine codon; position 59 is ATG and position 63
    // is TGA.
    EXPECT_EQ(counts[8], 401);
    EXPECT_EQ(counts[59], 224);
    EXPECT_EQ(counts[63], 12);
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0), 10027);
    CString name;
    ASSERT_TRUE(name.LoadString(IDS_DEFAULT_CODON_TABLE));
    EXPECT_EQ(name, "Human");
}

TEST(GeneticCode, CodonTableMethodUsesTheMostFrequentCodons) {
    const PreferredCodons preferred = PreferredFor(DefaultCodonCounts());
    // Human usage agrees with the guess-mers except for serine.
    EXPECT_EQ(ReverseTranslate("ACDEFGHIKLMNPQRSTVWY", RT_CODON_TABLE, false, preferred),
              "GCCTGCGACGAGTTCGGCCACATCAAGCTGATGAACCCCCAGCGGAGCACCGTGTGGTAC");
    EXPECT_EQ(ReverseTranslate("-X", RT_CODON_TABLE, false, preferred), "NNNNNN");
    char codon[4];
    // The underscore reaches the stop codon kept in the table, whereas the usual stop sign '-'
    // gives NNN.
    CodonGroupOf(codon, '_', preferred);
    EXPECT_STREQ(codon, "TGA");
    CodonGroupOf(codon, '-', preferred);
    EXPECT_STREQ(codon, "NNN");
    CodonGroupOf(codon, 'B', preferred);
    EXPECT_STREQ(codon, "NNN");
    // The RNA flag goes to both steps, because the preferred table already holds its codons in RNA
    // or DNA letters.
    EXPECT_EQ(ReverseTranslate("SL", RT_CODON_TABLE, true, PreferredFor(DefaultCodonCounts(), true)), "AGCCUG");
}

TEST(GeneticCode, RanksFollowTheCounts) {
    CodonRanks ranks{};
    RankCodons(RT_LATHE, DefaultCodonCounts(), ranks);
    // Leucine, codons 7-12: CTA 65, CTC 195, CTG 401, CTT 119, TTA 66, TTG 117.
    const BYTE leucine[] = {6, 2, 1, 3, 5, 4};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ranks[7 + i], leucine[i]) << CodonLetters(7 + i);
    EXPECT_EQ(ranks[60], 1);  // M
    EXPECT_EQ(ranks[0], 0);

    // With equal counts the lower codon number wins, so the first group is ranked 1 to 6 in order
    // and the three stops, 62 to 64, get 1 to 3.
    CodonCounts equal;
    equal.fill(7);
    RankCodons(RT_CODON_TABLE, equal, ranks);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ranks[1 + i], i + 1);
    EXPECT_EQ(ranks[62], 1);
    EXPECT_EQ(ranks[64], 3);
}

TEST(GeneticCode, InosineAndDegenerateRanksAreTheGroupSizes) {
    // The character at position i is the value expected for codon i, for instance 1 at position 60
    // for ATG. Filling with 99 first shows that slot 0 must be written too.
    const char sizes[] = "06666666666666666664444444444444444444422222222222222222233311333";
    for (const BYTE method : {RT_INOSINE, RT_DEGENERATE}) {
        CodonRanks ranks;
        ranks.fill(99);
        RankCodons(method, DefaultCodonCounts(), ranks);
        for (int i = 0; i <= kCodonCount; ++i)
            EXPECT_EQ(ranks[i], sizes[i] - '0') << i;
    }
}

TEST(GeneticCode, UnusedCodonsStillLeaveAPreferredCodon) {
    CodonCounts counts = DefaultCodonCounts();
    // Lysine keeps one used codon, which ranks first. Glutamine has none left, so the tie rule
    // picks CAA. For histidine the later codon, CAT, overtakes CAC with 9 against 0.
    counts[39 - 1] = 40;  // AAA
    counts[40 - 1] = 0;   // AAG
    counts[43 - 1] = 0;   // CAA
    counts[44 - 1] = 0;   // CAG
    counts[45 - 1] = 0;   // CAC
    counts[46 - 1] = 9;   // CAT
    CodonRanks ranks{};
    RankCodons(RT_CODON_TABLE, counts, ranks);
    EXPECT_EQ(ranks[39], 1);
    EXPECT_EQ(ranks[40], 2);
    EXPECT_EQ(ranks[43], 1);
    EXPECT_EQ(ranks[44], 2);
    EXPECT_EQ(ranks[45], 2);
    EXPECT_EQ(ranks[46], 1);
    const PreferredCodons preferred = PreferredFor(counts);
    EXPECT_EQ(ReverseTranslate("KQH", RT_CODON_TABLE, false, preferred), "AAACAACAT");
}

TEST(GeneticCode, PreparingReadsTheTableForLatheOnly) {
    CodonCounts read;
    read.fill(1);
    // Against counts of 1 everywhere else, 500 makes CTT the preferred leucine codon, which the
    // built-in counts would not do, so its appearance proves the table read was used.
    read[10 - 1] = 500;  // CTT
    int calls = 0;
    const CodonTableReader reader = [&](const CString& name, CodonCounts& counts) {
        ++calls;
        EXPECT_EQ(name, "Mouse");
        counts = read;
        return true;
    };
    CodonRanks ranks{};
    PreferredCodons preferred;
    preferred.fill('?');
    CodonCounts counts{};
    // The reader's counts must come back through the counts argument and also feed the ranks and
    // the preferred codons.
    PrepareReverseTranslation("Mouse", ranks, preferred, counts, RT_LATHE, reader, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(counts, read);
    EXPECT_EQ(ranks[10], 1);
    char codon[4];
    // No RNA flag is passed here; the U comes from the table, which was prepared with RNA letters.
    CodonGroupOf(codon, 'L', preferred);
    EXPECT_STREQ(codon, "CUU");
    // The defaults are now Lathe in RNA.
    ReverseTranslateWithDefaults(codon, 'L');
    // The fixed codon of the method is used and not CUU, the favourite of the table just read.
    EXPECT_STREQ(codon, "CUG");

    CodonCounts given = DefaultCodonCounts();
    // With this method the caller's counts are taken as given: the reader is not called again and
    // the counts stay unchanged.
    PrepareReverseTranslation("Mouse", ranks, preferred, given, RT_CODON_TABLE, reader, false);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(given, DefaultCodonCounts());
    // The second preparation replaced the defaults. AGC is the preferred serine codon of the
    // built-in counts, where the Lathe method would give TCC.
    ReverseTranslateWithDefaults(codon, 'S');
    EXPECT_STREQ(codon, "AGC");
}

TEST(GeneticCode, AnUnreadableTableFallsBackToTheBuiltInCounts) {
    // The counts are overwritten before failure is reported, so the test also shows that a
    // half-done read is thrown away.
    const CodonTableReader failing = [](const CString&, CodonCounts& counts) {
        counts.fill(3);
        return false;
    };
    // The return type is spelled out because the body only throws, and it would otherwise be
    // deduced as void.
    const CodonTableReader throwing = [](const CString&, CodonCounts&) -> bool {
        throw CFileException(CFileException::fileNotFound);
    };
    // The third reader is default-constructed, standing for a caller that supplies none.
    for (const CodonTableReader& reader : {failing, throwing, CodonTableReader()}) {
        CodonRanks ranks{};
        PreferredCodons preferred{};
        CodonCounts counts;
        // Neither this 5 nor the failing reader's 3 may remain in the result.
        counts.fill(5);
        PrepareReverseTranslation("Nowhere", ranks, preferred, counts, RT_LATHE, reader, false);
        EXPECT_EQ(counts, DefaultCodonCounts());
        // The ranks, too, must come from the built-in counts, where CTG leads its group with 401.
        EXPECT_EQ(ranks[9], 1);  // CTG
    }
}
