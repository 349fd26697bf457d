#include "chemistry/sequence/alphabet_filter.h"

#include <string_view>

namespace {

// The '+' at the end separates patterns in string searches; only types 5 and 6 take it.
constexpr std::string_view kNucleicLetters = "ABCDGHIKMNRSTUVWXY+";
constexpr std::string_view kProteinLetters = "ACDEFGHIKLMNPQRSTVWY-";

CAlphabetFilter* g_pCurrentFilter = nullptr;

// Membership of every byte value, looked up once per character read from a file.
struct LetterSet {
    constexpr explicit LetterSet(std::string_view letters) {
        for (const char c : letters)
            m_holds[static_cast<unsigned char>(c)] = true;
    }
    bool m_holds[256] = {};
};
constexpr LetterSet kNucleicSet(kNucleicLetters);
constexpr LetterSet kProteinSet(kProteinLetters);

bool Holds(const LetterSet& letters, char ch) {
    return letters.m_holds[static_cast<unsigned char>(ch)];
}

}  // namespace

CAlphabetFilter::CAlphabetFilter(AlphabetType type) : m_pPrevious(g_pCurrentFilter), m_type(type) {
    g_pCurrentFilter = this;
}

CAlphabetFilter::~CAlphabetFilter() {
    // Filters owned by edit controls may go in any order: unlink this one wherever it
    // stands so that no filter is left pointing at it.
    if (g_pCurrentFilter == this) {
        g_pCurrentFilter = m_pPrevious;
        return;
    }
    for (CAlphabetFilter* filter = g_pCurrentFilter; filter; filter = filter->m_pPrevious) {
        if (filter->m_pPrevious == this) {
            filter->m_pPrevious = m_pPrevious;
            return;
        }
    }
}

char CAlphabetFilter::Filter(char ch) const {
    switch (m_type) {
        case 1: return ch != '+' && Holds(kNucleicSet, ch) ? ch : 0;
        case 2: return ch != '+' && ch != 'U' && Holds(kNucleicSet, ch) ? ch : 0;
        case 3: return ch != '+' && ch != 'T' && Holds(kNucleicSet, ch) ? ch : 0;
        case 4: return Holds(kProteinSet, ch) ? ch : 0;
        case 5:
        case 6: return Holds(kNucleicSet, ch) ? ch : 0;
        default: return ch;
    }
}

CAlphabetFilter* CAlphabetFilter::GetCurrent() {
    return g_pCurrentFilter;
}
