#pragma once
// Readers of the reference files kept beside the program: codon-usage tables,
// restriction enzyme lists and k-mer count tables. None of them trusts the file: a
// file that does not hold what it should leaves the caller's data as it was.
#include <vector>

#include "chemistry/files/enzyme_list.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/strands/genetic_code.h"

// Error codes of the messages shown for unusable files.
constexpr LONG kBadEnzymeFileCode = 4;
constexpr LONG kBadCodonFileCode = 5;
constexpr LONG kBadFrequencyFileCode = 6;

// Finds the table "[tableName]" (exact, case-sensitive) and reads its 64 counts in
// codon order. Each count follows one separator character (a blank, a line end, ...);
// lines starting with '/' are comments. Counts beyond 16 bits are clipped. False, with
// counts untouched, when the table is missing or ends before 64 counts (at the end of
// the file or at the next table's name), or a count runs past 16 digits.
BOOL ReadCodonTable(CTextScanner& scanner, const CString& tableName, CodonCounts& counts);

// Appends one entry per recognition site of every enzyme of a tagged file: "<1>" and
// a letter start a name, which ends at white space; after the next "<3>" stand the
// sites, separated by commas or white space, up to the next '<'. A name without a site
// (the file ends or the next name comes before its "<3>", or the site list is empty)
// is skipped and the other enzymes are kept. Never fails; always true.
BOOL ReadEnzymeList(CTextScanner& scanner, CSites& sites);
// True when the file holds at least one recognition site.
BOOL ValidateEnzymeList(CTextScanner& scanner);

// Looks for a complete k-mer table: lines "index k-mer count" with the index running
// from 1 to 4^k and k-mers of the same k (4 to 7) letters A C G T U. Any text before it
// is passed over, also lines that look like a start and break off. True with k and
// the position just before the first line's index; false leaves both untouched.
BOOL ValidateFrequencyTable(CTextScanner& scanner, WORD& k, DWORD& firstLinePosition);
// Reads the 4^k counts of the first complete k-mer table, clipped to 16 bits. When the
// file holds none, shows message code 6 with the file's path and throws
// CUserException; counts and k are then untouched.
void ReadFrequencyTable(CTextScanner& scanner, std::vector<WORD>& counts, WORD& k);
