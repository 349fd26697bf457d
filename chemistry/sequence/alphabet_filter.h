#pragma once
// Letter filters deciding which characters a sequence may hold. The filter made last
// is the current one; filters nest as a stack, so a scoped filter restores the one
// that was current before it.
#include <cstdint>

// 1 nucleic (T and U), 2 DNA, 3 RNA, 4 protein, 5 and 6 nucleic with the '+' pattern
// separator; any other type accepts every character.
using AlphabetType = std::int16_t;

class CAlphabetFilter {
public:
    // Makes this filter the current one.
    explicit CAlphabetFilter(AlphabetType type);
    // Makes the filter that was current before this one current again.
    virtual ~CAlphabetFilter();
    CAlphabetFilter(const CAlphabetFilter&) = delete;
    CAlphabetFilter& operator=(const CAlphabetFilter&) = delete;

    void SetType(AlphabetType type) { m_type = type; }
    // The character when the alphabet holds it, else 0. Upper case only.
    char Filter(char ch) const;

    // The current filter, or null when none exists.
    static CAlphabetFilter* GetCurrent();

private:
    CAlphabetFilter* m_pPrevious;
    AlphabetType m_type;
};
