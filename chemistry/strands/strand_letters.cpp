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

bool IsCapital(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

}  // namespace

char ComplementBase(char letter, BOOL rna) {
    if (letter == 'A')
        return rna ? 'U' : 'T';
    if (IsCapital(letter))
        return kLetters[letter - 'A'].complement;
    if (letter == '*' || letter == '-')
        return letter;
    return 'N';
}

void ReverseComplement(const char* source, char* destination, LONG length, BOOL rna) {
    for (LONG i = 0; i < length; ++i)
        destination[i] = ComplementBase(source[length - 1 - i], rna);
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
