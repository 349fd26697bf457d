/*
 * Complements, reverses, resolves and pairs strand letters. Complement, degeneracy and G+C-richest
 * variant come from one table of 26 entries, and its complements are spread at compile time over
 * every byte value for DNA and RNA, so complementing needs no range check. Lengths are passed in,
 * not found from a NUL.
 */
#include "chemistry/strands/strand_letters.h"

#include <algorithm>

namespace {

struct LetterInfo {
    char complement;
    BYTE degeneracy;
    char gcRichest;
};

// 'A' to 'Z'. The complement of A is T here; RNA turns it into U.
constexpr LetterInfo kLetters[26] = {
    {'T', 1, 'A'}, {'V', 3, 'C'}, {'G', 1, 'C'}, {'H', 3, 'G'}, {'N', 1, 'C'}, {'N', 1, 'C'}, {'C', 1, 'G'},
    {'D', 3, 'C'}, {'I', 1, 'A'}, {'N', 1, 'C'}, {'M', 2, 'G'}, {'N', 1, 'C'}, {'K', 2, 'C'}, {'N', 4, 'C'},
    {'N', 1, 'C'}, {'N', 1, 'C'}, {'N', 1, 'C'}, {'Y', 2, 'G'}, {'S', 2, 'C'}, {'A', 1, 'T'}, {'A', 1, 'U'},
    {'B', 3, 'C'}, {'W', 2, 'A'}, {'Z', 4, 'C'}, {'R', 2, 'C'}, {'X', 4, 'C'},
};

constexpr bool IsCapital(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

// The complement of every byte, for DNA and for RNA.
struct ComplementTable {
    char of[2][256];
};
constexpr ComplementTable MakeComplements() {
    ComplementTable table{};
    for (int rna = 0; rna < 2; ++rna) {
        for (int c = 0; c < 256; ++c) {
            // Where char is signed, bytes above 127 turn negative here, fail the tests below and
            // keep 'N'. Lookups must therefore cast to unsigned char to reach those entries.
            const char letter = static_cast<char>(c);
            char complement = 'N';
            if (letter == 'A')
                complement = rna ? 'U' : 'T';
            else if (IsCapital(letter))
                complement = kLetters[letter - 'A'].complement;
            else if (letter == '*' || letter == '-')
                complement = letter;
            table.of[rna][c] = complement;
        }
    }
    return table;
}
constexpr ComplementTable kComplements = MakeComplements();

}  // namespace

char ComplementBase(char letter, BOOL rna) {
    return kComplements.of[rna ? 1 : 0][static_cast<unsigned char>(letter)];
}

// The buffers must not overlap: the source is read from its end while the destination fills from
// its start. The destination needs length + 1 bytes.
void ReverseComplement(const char* source, char* destination, LONG length, BOOL rna) {
    const char* const complements = kComplements.of[rna ? 1 : 0];
    for (LONG i = 0; i < length; ++i)
        destination[i] = complements[static_cast<unsigned char>(source[length - 1 - i])];
    destination[std::max<LONG>(length, 0)] = '\0';
}

void ReverseInPlace(char* strand, LONG length, BOOL complement, BOOL rna) {
    if (length <= 0)
        return;
    std::reverse(strand, strand + length);
    if (complement) {
        for (LONG i = 0; i < length; ++i)
            strand[i] = ComplementBase(strand[i], rna);
    }
}

// "ANR" gives 1 × 4 × 2 = 8. Characters other than capitals leave the product alone.
double DegeneracyProduct(const char* strand, WORD length) {
    double product = 1.0;
    for (int i = 0; i < length; ++i) {
        if (IsCapital(strand[i]))
            product *= kLetters[strand[i] - 'A'].degeneracy;
    }
    return product;
}

void ResolveDegenerateBases(char* destination, const char* source, WORD length) {
    for (int i = 0; i < length; ++i)
        destination[i] = IsCapital(source[i]) ? kLetters[source[i] - 'A'].gcRichest : 'C';
    destination[length] = '\0';
}

int BasesPair(char letter, char partnerComplement, int run, BOOL rna) {
    const char a = letter;
    const char b = partnerComplement;
    bool pairs = a == b || (a == 'I' && b >= 'A') || (b == 'I' && a >= 'A');
    if (!pairs && rna)
        pairs = (a == 'U' && b == 'C') || (a == 'G' && b == 'A');
    return pairs ? run + 1 : 0;
}
