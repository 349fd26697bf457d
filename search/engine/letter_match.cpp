/*
 * Compares the two letters as they are, then expands the pattern letter's code when asked. Codes
 * in the sequence are not expanded: pattern A does not match N, while pattern B does, N being a
 * letter other than A.
 */
#include "search/engine/letter_match.h"

bool MatchesIupacCode(char patternLetter, char letter, BOOL rna, BOOL degenerate) {
    if (patternLetter == letter)
        return true;
    if (!degenerate)
        return false;
    const char t = rna ? 'U' : 'T';
    switch (patternLetter) {
        case 'B': return letter != 'A';
        case 'D': return letter != 'C';
        case 'H': return letter != 'G';
        case 'V': return letter != t;
        case 'I':
        case 'N':
        case 'X': return true;
        case 'K': return letter == t || letter == 'G';
        case 'M': return letter == 'A' || letter == 'C';
        case 'R': return letter == 'A' || letter == 'G';
        case 'S': return letter == 'C' || letter == 'G';
        case 'W': return letter == 'A' || letter == t;
        case 'Y': return letter == t || letter == 'C';
        default: return false;
    }
}
