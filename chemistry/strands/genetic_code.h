#pragma once
// The genetic code: codon translation, codon lists and names of the amino acids, and
// reverse translation of a residue into three nucleotide letters.
//
// Codons are numbered 1 to 64 in the program's codon order, which groups the codons
// of each amino acid together (R, L, S, T, P, A, G, V, K, N, Q, H, E, D, Y, C, F, I, M,
// W, stop); index 0 is the undetermined codon NNN.
#include <array>
#include <functional>

#include "chemistry/common/chemistry_ids.h"
#include "platform/core/cstring.h"

constexpr int kCodonCount = 64;
// 21 amino-acid groups and a last empty one, three letters of the preferred codon each.
constexpr int kCodonGroupCount = 22;

// Reverse-translation methods.
constexpr BYTE RT_LATHE = 0;        // guess-mers for mammalian mRNA
constexpr BYTE RT_CODON_TABLE = 1;  // the most used codon of a codon-usage table
constexpr BYTE RT_INOSINE = 2;      // inosine in the most ambiguous positions
constexpr BYTE RT_DEGENERATE = 3;   // every codon, as degenerate codes

// Codon-usage counts of one species in codon order: element i counts codon i + 1.
using CodonCounts = std::array<WORD, kCodonCount>;
// Rank of each codon among the codons of its amino acid (1 = most used), by codon
// index; entries 0 and 65 are not used.
using CodonRanks = std::array<BYTE, 66>;
// Three letters per amino-acid group, in group order (R at 0, L at 3, ..., stop at 60);
// not NUL-terminated.
using PreferredCodons = std::array<char, 3 * kCodonGroupCount>;

// The three letters of codon index 0-64 (not NUL-terminated).
const char* CodonLetters(int codonIndex);

// Translates three letters (IUPAC codes allowed in the third) into an amino-acid
// letter and codon index. A lower-case letter means the third letter leaves the amino
// acid undetermined (index 0); 'X' with index 0 when the first two letters are not
// A, C, G, T or U; '-' for a stop.
void TranslateCodon(const char* codon, char& aminoAcid, WORD& codonIndex);

// The codons of the amino acid separated by blanks ("NNN" for an unknown letter),
// with U for T when rna.
void CodonsOf(CString& text, char aminoAcid, bool rna);

// "Ala", "Cys", ...; " - " for any other letter.
void ThreeLetterName(CString& text, char aminoAcid);

// Writes the three letters of the amino acid's group in the preferred-codon table and
// a NUL into out (4 bytes); '_' names the stop group; "NNN" for letters without one.
void CodonGroupOf(char* out, char aminoAcid, const PreferredCodons& preferred);

// Writes the codon of the amino acid by the method (three letters and a NUL, 4 bytes
// in out), with U for T when rna; "NNN" for a stop, X and unknown letters.
void ReverseTranslateResidue(char* out, char aminoAcid, BYTE method, bool rna, const PreferredCodons& preferred);

// The program-wide method, RNA flag and preferred codons that protein readers and the
// editor translate with.
void SetReverseTranslationDefaults(BYTE method, bool rna, const PreferredCodons& preferred);
void ReverseTranslateWithDefaults(char* out, char aminoAcid);

// Ranks the codons of each amino acid by their counts (Lathe and Codon Table), or
// gives every codon its group's size (Inosine and Degenerate).
void RankCodons(BYTE method, const CodonCounts& counts, CodonRanks& ranks);
// Writes the codon of rank 1 of each group into the preferred-codon table, with U for
// T when rna. Groups without a codon of rank 1 keep what they held.
void PickPreferredCodons(const CodonRanks& ranks, PreferredCodons& preferred, bool rna);

// The built-in codon-usage counts (human), from the string table.
CodonCounts DefaultCodonCounts();

// Reads the named table of a codon-usage file into counts; false when the table
// cannot be read. It may also throw a CException, which counts as a failure.
using CodonTableReader = std::function<bool(const CString& tableName, CodonCounts& counts)>;

// Makes the ranks and preferred codons for the method and makes them, the method and
// rna the defaults. For Lathe the named table is read first with readTable into
// counts; when that fails, counts become the built-in table. Other methods use counts
// as given.
void PrepareReverseTranslation(const CString& tableName, CodonRanks& ranks, PreferredCodons& preferred,
                               CodonCounts& counts, BYTE method, const CodonTableReader& readTable, bool rna);
