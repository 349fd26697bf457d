/*
 * Translates codons to amino acids and back, and ranks the codons of each amino acid by use. One
 * numbering ties the tables together: codon 0 is NNN and 1 to 64 run group by group, so
 * kCodonOrder, the group letters and sizes and the indices in kTranslation have to change
 * together. For the way back, PrepareReverseTranslation turns counts into ranks and ranks into a
 * preferred codon per group, then stores these as the shared defaults that
 * ReverseTranslateWithDefaults reads.
 */
#include "chemistry/strands/genetic_code.h"

#include <algorithm>
#include <cstring>

#include "chemistry/common/number_list.h"
#include "platform/core/exceptions.h"

namespace {

// Index 0 is NNN; 1-64 in group order.
constexpr char kCodonOrder[] =
    "NNN"
    "CGACGCCGGCGTAGAAGG"  // R
    "CTACTCCTGCTTTTATTG"  // L
    "TCATCCTCGTCTAGCAGT"  // S
    "ACAACCACGACT"        // T
    "CCACCCCCGCCT"        // P
    "GCAGCCGCGGCT"        // A
    "GGAGGCGGGGGT"        // G
    "GTAGTCGTGGTT"        // V
    "AAAAAG"              // K
    "AACAAT"              // N
    "CAACAG"              // Q
    "CACCAT"              // H
    "GAAGAG"              // E
    "GACGAT"              // D
    "TACTAT"              // Y
    "TGCTGT"              // C
    "TTCTTT"              // F
    "ATAATCATT"           // I
    "ATG"                 // M
    "TGG"                 // W
    "TAATAGTGA";          // stop
// Catches a codon left out or added, since 65 codons and the closing zero make 196 characters; two
// codons swapped would still pass.
static_assert(sizeof(kCodonOrder) == 3 * (kCodonCount + 1) + 1);

// Group letters in group order; '_' is the stop group. The last group is empty.
constexpr char kGroupLetters[] = "RLSTPAGVKNQHEDYCFIMW_";
// A group's first codon index is 1 plus the sizes before it: S starts at 1 + 6 + 6 = 13. The sizes
// add up to 64.
constexpr int kGroupSizes[kCodonGroupCount] = {6, 6, 6, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 1, 1, 3, 0};

// strchr also finds the closing zero of the letters, so a zero character is turned away first; it
// would otherwise come back as group 21. A letter not listed, '-' included, gives -1.
int GroupOf(char aminoAcid) {
    const char* found = aminoAcid ? std::strchr(kGroupLetters, aminoAcid) : nullptr;
    return found ? static_cast<int>(found - kGroupLetters) : -1;
}

// A lower-case letter marks a residue the third base leaves open: AAN, which may be K or N, gives
// 'k' with index 0.
struct Translation {
    char aminoAcid;
    WORD codonIndex;
};

// Rows by the first two letters (ACGT x ACGT); columns A, C, G, T/U, R, Y, other.
constexpr Translation kTranslation[16][7] = {
    {{'K', 39}, {'N', 41}, {'K', 40}, {'N', 42}, {'K', 39}, {'N', 42}, {'k', 0}},   // AA
    {{'T', 19}, {'T', 20}, {'T', 21}, {'T', 22}, {'T', 21}, {'T', 21}, {'T', 21}},  // AC
    {{'R', 5}, {'S', 17}, {'R', 6}, {'S', 18}, {'R', 4}, {'S', 15}, {'s', 0}},      // AG
    {{'I', 57}, {'I', 58}, {'M', 60}, {'I', 59}, {'I', 0}, {'I', 0}, {'I', 0}},     // AT
    {{'Q', 43}, {'H', 45}, {'Q', 44}, {'H', 46}, {'Q', 43}, {'H', 46}, {'q', 0}},   // CA
    {{'P', 23}, {'P', 24}, {'P', 25}, {'P', 26}, {'P', 25}, {'P', 25}, {'P', 25}},  // CC
    {{'R', 1}, {'R', 2}, {'R', 3}, {'R', 4}, {'R', 4}, {'R', 4}, {'R', 4}},         // CG
    {{'L', 7}, {'L', 8}, {'L', 9}, {'L', 10}, {'L', 11}, {'L', 11}, {'L', 11}},     // CT
    {{'E', 47}, {'D', 49}, {'E', 48}, {'D', 50}, {'E', 47}, {'D', 50}, {'d', 0}},   // GA
    {{'A', 27}, {'A', 28}, {'A', 29}, {'A', 30}, {'A', 29}, {'A', 29}, {'A', 29}},  // GC
    {{'G', 31}, {'G', 32}, {'G', 33}, {'G', 34}, {'G', 34}, {'G', 34}, {'G', 34}},  // GG
    {{'V', 35}, {'V', 36}, {'V', 37}, {'V', 38}, {'V', 35}, {'V', 35}, {'V', 35}},  // GT
    {{'-', 62}, {'Y', 51}, {'-', 63}, {'Y', 52}, {'y', 0}, {'Y', 51}, {'y', 0}},    // TA
    {{'S', 13}, {'S', 14}, {'S', 15}, {'S', 16}, {'S', 15}, {'S', 15}, {'S', 15}},  // TC
    {{'-', 64}, {'C', 53}, {'W', 61}, {'C', 54}, {'c', 0}, {'C', 53}, {'c', 0}},    // TG
    {{'L', 11}, {'F', 55}, {'L', 12}, {'F', 56}, {'L', 11}, {'F', 56}, {'l', 0}},   // TT
};

int BaseIndex(char base) {
    switch (base) {
        case 'A': return 0;
        case 'C': return 1;
        case 'G': return 2;
        case 'T':
        case 'U': return 3;
        default: return -1;
    }
}

// Does not fail: an unknown letter, or the closing zero of a two-letter codon, falls into the last
// column.
int ThirdColumn(char base) {
    const int index = BaseIndex(base);
    if (index >= 0)
        return index;
    if (base == 'R')
        return 4;
    if (base == 'Y')
        return 5;
    return 6;
}

// The last three fields must hold exactly three letters, because ReverseTranslateResidue copies
// four bytes of them, closing zero included.
struct ResidueEntry {
    char aminoAcid;
    const char* name;
    const char* codons;
    const char* lathe;
    const char* inosine;
    const char* degenerate;
};

constexpr ResidueEntry kResidues[] = {
    {'A', "Ala", "GCA GCC GCG GCT", "GCC", "GCI", "GCN"},
    {'C', "Cys", "TGC TGT", "TGC", "TGC", "TGY"},
    {'D', "Asp", "GAC GAT", "GAC", "GAT", "GAY"},
    {'E', "Glu", "GAA GAG", "GAG", "GAI", "GAR"},
    {'F', "Phe", "TTC TTT", "TTC", "TTC", "TTY"},
    {'G', "Gly", "GGA GGC GGG GGT", "GGC", "GGI", "GGN"},
    {'H', "His", "CAC CAT", "CAC", "CAC", "CAY"},
    {'I', "Ile", "ATA ATC ATT", "ATC", "ATI", "ATH"},
    {'K', "Lys", "AAA AAG", "AAG", "AAI", "AAR"},
    {'L', "Leu", "CTA CTC CTG CTT TTA TTG", "CTG", "CTI", "YTN"},
    {'M', "Met", "ATG", "ATG", "ATG", "ATG"},
    {'N', "Asn", "AAC AAT", "AAC", "AAC", "AAY"},
    {'P', "Pro", "CCA CCC CCG CCT", "CCC", "CCI", "CCN"},
    {'Q', "Gln", "CAA CAG", "CAG", "CAI", "CAR"},
    {'R', "Arg", "AGA AGG CGA CGC CGG CGT", "CGG", "CGI", "MGN"},
    {'S', "Ser", "AGC AGT TCA TCC TCG TCT", "TCC", "TCC", "WSN"},
    {'T', "Thr", "ACA ACC ACG ACT", "ACC", "ACI", "ACN"},
    {'V', "Val", "GTA GTC GTG GTT", "GTG", "GTI", "GTN"},
    {'W', "Trp", "TGG", "TGG", "TGG", "TGG"},
    {'Y', "Tyr", "TAC TAT", "TAC", "TAC", "TAY"},
};

// '-', 'X' and lower-case letters have no row and give null, which callers must handle.
const ResidueEntry* FindResidue(char aminoAcid) {
    for (const ResidueEntry& entry : kResidues)
        if (entry.aminoAcid == aminoAcid)
            return &entry;
    return nullptr;
}

void ToRna(char* text, std::size_t length) {
    std::replace(text, text + length, 'T', 'U');
}

struct Defaults {
    BYTE method = RT_LATHE;
    bool rna = false;
    // All N, so that the codon-table method gives NNN until a table is set.
    PreferredCodons preferred = [] {
        PreferredCodons table;
        table.fill('N');
        return table;
    }();
};

Defaults& TheDefaults() {
    static Defaults defaults;
    return defaults;
}

}  // namespace

// The result points into the long string and has no zero after its codon, so take three letters
// and no more. Index 60 gives offset 180, ATG.
const char* CodonLetters(int codonIndex) {
    if (codonIndex < 0 || codonIndex > kCodonCount)
        codonIndex = 0;
    return kCodonOrder + 3 * codonIndex;
}

void TranslateCodon(const char* codon, char& aminoAcid, WORD& codonIndex) {
    const int first = BaseIndex(codon[0]);
    // Stops at a bad first letter, so an empty string is not read past its end.
    const int second = first >= 0 ? BaseIndex(codon[1]) : -1;
    if (first < 0 || second < 0) {
        aminoAcid = 'X';
        codonIndex = 0;
        return;
    }
    // ATG gives row 4 * 0 + 3 = 3 and column 2, so M with index 60.
    const Translation& t = kTranslation[4 * first + second][ThirdColumn(codon[2])];
    aminoAcid = t.aminoAcid;
    codonIndex = t.codonIndex;
}

void CodonsOf(CString& text, char aminoAcid, bool rna) {
    const ResidueEntry* entry = FindResidue(aminoAcid);
    text = aminoAcid == '-' ? "TAA TAG TGA" : entry ? entry->codons : "NNN";
    if (rna)
        text.Replace('T', 'U');
}

void ThreeLetterName(CString& text, char aminoAcid) {
    const ResidueEntry* entry = FindResidue(aminoAcid);
    text = entry ? entry->name : " - ";
}

// out needs room for four characters. Each group owns three letters in preferred with no zero
// between them, so L, group 1, is read from offset 3.
void CodonGroupOf(char* out, char aminoAcid, const PreferredCodons& preferred) {
    const int group = GroupOf(aminoAcid);
    if (group < 0)
        std::memcpy(out, "NNN", 3);
    else
        std::memcpy(out, preferred.data() + 3 * group, 3);
    out[3] = '\0';
}

// out needs room for four characters. With RT_LATHE and rna set, 'l' becomes L, takes CTG and
// leaves as CUG.
void ReverseTranslateResidue(char* out, char aminoAcid, BYTE method, bool rna, const PreferredCodons& preferred) {
    // Undetermined translations come back in lower case.
    if (aminoAcid == 'l' || aminoAcid == 'r' || aminoAcid == 's')
        aminoAcid = static_cast<char>(aminoAcid - 'a' + 'A');
    const ResidueEntry* entry = FindResidue(aminoAcid);
    if (method == RT_CODON_TABLE) {
        if (aminoAcid == '-' || !entry)
            std::memcpy(out, "NNN", 4);
        else
            CodonGroupOf(out, aminoAcid, preferred);
    } else {
        const char* codon = "NNN";
        if (entry) {
            if (method == RT_LATHE)
                codon = entry->lathe;
            else if (method == RT_INOSINE)
                codon = entry->inosine;
            else if (method == RT_DEGENERATE)
                codon = entry->degenerate;
        }
        std::memcpy(out, codon, 4);
    }
    // Comes last to cover both branches; preferred codons that already hold U pass through
    // unchanged.
    if (rna)
        ToRna(out, 3);
}

void SetReverseTranslationDefaults(BYTE method, bool rna, const PreferredCodons& preferred) {
    Defaults& defaults = TheDefaults();
    defaults.method = method;
    defaults.rna = rna;
    defaults.preferred = preferred;
}

void ReverseTranslateWithDefaults(char* out, char aminoAcid) {
    const Defaults& defaults = TheDefaults();
    ReverseTranslateResidue(out, aminoAcid, defaults.method, defaults.rna, defaults.preferred);
}

// Each pass over a group gives the next rank to the highest positive count not ranked yet, the
// lower index winning a tie. Counts of 5, 9, 0, 9 for ACA, ACC, ACG, ACT give ranks 3, 1, 4, 2.
// counts starts at codon 1, hence codon - 1, while ranks keeps a place for NNN.
void RankCodons(BYTE method, const CodonCounts& counts, CodonRanks& ranks) {
    ranks.fill(0);
    int first = 1;
    for (const int size : kGroupSizes) {
        for (int rank = 1; rank <= size; ++rank) {
            // Every codon gets its group's size as rank here, so only ATG and TGG, alone in their
            // groups, get rank 1.
            if (method == RT_INOSINE || method == RT_DEGENERATE) {
                ranks[first + rank - 1] = static_cast<BYTE>(size);
                continue;
            }
            // 0 can stand for none found because NNN is never a candidate.
            int best = 0;
            for (int codon = first; codon < first + size; ++codon) {
                if (ranks[codon] == 0 && counts[codon - 1] > 0 && (best == 0 || counts[codon - 1] > counts[best - 1]))
                    best = codon;
            }
            // Codons never used take the remaining ranks in codon order, so that every
            // group keeps a codon of rank 1.
            for (int codon = first; best == 0; ++codon)
                if (ranks[codon] == 0)
                    best = codon;
            ranks[best] = static_cast<BYTE>(rank);
        }
        first += size;
    }
}

// Writes only the groups that have a codon of rank 1; the others, the empty last group among them,
// keep the letters preferred came in with.
void PickPreferredCodons(const CodonRanks& ranks, PreferredCodons& preferred, bool rna) {
    int first = 1;
    for (int group = 0; group < kCodonGroupCount; ++group) {
        for (int codon = first; codon < first + kGroupSizes[group]; ++codon)
            if (ranks[codon] == 1)
                std::memcpy(preferred.data() + 3 * group, CodonLetters(codon), 3);
        first += kGroupSizes[group];
    }
    if (rna)
        ToRna(preferred.data(), preferred.size());
}

CodonCounts DefaultCodonCounts() {
    CodonCounts counts{};
    ParseNumberList(IDS_DEFAULT_CODON_COUNTS, counts.data(), kCodonCount);
    return counts;
}

void PrepareReverseTranslation(const CString& tableName, CodonRanks& ranks, PreferredCodons& preferred,
                               CodonCounts& counts, BYTE method, const CodonTableReader& readTable, bool rna) {
    if (method == RT_LATHE) {
        // Read into a local table, so that a read failing halfway leaves nothing in counts.
        CodonCounts read{};
        bool ok = false;
        try {
            ok = readTable && readTable(tableName, read);
        } catch (const CException&) {
            ok = false;
        }
        counts = ok ? read : DefaultCodonCounts();
    }
    // The order matters: picking needs the ranks, and the defaults need the picked letters.
    RankCodons(method, counts, ranks);
    PickPreferredCodons(ranks, preferred, rna);
    SetReverseTranslationDefaults(method, rna, preferred);
}
