/*
 * Looks up how often k-letter words occur, from a flat array indexed by the word in base 4.
 * Frequency turns the letters into an index and a pattern of letter sets at once; a plain word is
 * answered from the index, a degenerate one from the cache or, failing that, by BestExpansion. The
 * owner list decides the table's lifetime.
 */
#include "chemistry/sequence/frequency_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <string_view>

IMPLEMENT_DYNCREATE(CFrqTable, CObject)

namespace {

// The codes a letter stands for, in the order they are tried. Letters outside the
// nucleic alphabet never reach the table; they are read as N.
std::string_view CandidateCodes(char letter) {
    using namespace std::string_view_literals;
    // The sv suffix matters: code 0 is a zero byte, at which an ordinary C string would end. The
    // codes rise within each string, and that order settles ties in BestExpansion.
    switch (letter) {
        case 'A': return "\0"sv;
        case 'C': return "\1"sv;
        case 'G': return "\2"sv;
        case 'T':
        case 'U': return "\3"sv;
        case 'R': return "\0\2"sv;
        case 'Y': return "\1\3"sv;
        case 'K': return "\2\3"sv;
        case 'M': return "\0\1"sv;
        case 'S': return "\1\2"sv;
        case 'W': return "\0\3"sv;
        case 'B': return "\1\2\3"sv;
        case 'D': return "\0\2\3"sv;
        case 'H': return "\0\1\3"sv;
        case 'V': return "\0\1\2"sv;
        default: return "\0\1\2\3"sv;
    }
}

// The set of codes of every byte as four bits (A 1, C 2, G 4, T 8), as CandidateCodes
// gives them.
constexpr std::array<std::uint8_t, 256> kCodeSets = [] {
    // This table must agree with CandidateCodes, because the cache treats words with equal sets as
    // having equal expansions. The bit number is the code, so G, 4, gives code 2.
    std::array<std::uint8_t, 256> sets{};
    for (std::uint8_t& set : sets)
        set = 15;
    sets['A'] = 1;
    sets['C'] = 2;
    sets['G'] = 4;
    sets['T'] = 8;
    sets['U'] = 8;
    sets['R'] = 1 | 4;
    sets['Y'] = 2 | 8;
    sets['K'] = 4 | 8;
    sets['M'] = 1 | 2;
    sets['S'] = 2 | 4;
    sets['W'] = 1 | 8;
    sets['B'] = 2 | 4 | 8;
    sets['D'] = 1 | 4 | 8;
    sets['H'] = 1 | 2 | 8;
    sets['V'] = 1 | 2 | 4;
    return sets;
}();

constexpr std::size_t kMaxPatterns = std::size_t{1} << 16;

}  // namespace

CFrqTable::CFrqTable(void* owner, std::vector<WORD> counts, WORD k) {
    // For k 4 the array must hold 256 counts, for k 7 16384. The lookups rely on this and do not
    // check their indices.
    if (k < kMinK || k > kMaxK || counts.size() != (std::size_t{1} << (2 * k)))
        throw std::invalid_argument("k-mer table needs 4^k counts, k from 4 to 7");
    m_counts = std::move(counts);
    m_k = k;
    m_owners.push_back(owner);
}

// Owners are not merged: one added twice must be removed twice.
void CFrqTable::AddOwner(void* owner) {
    m_owners.push_back(owner);
}

void CFrqTable::RemoveOwner(void* owner) {
    const auto it = std::find(m_owners.begin(), m_owners.end(), owner);
    // An unknown owner changes nothing, so a table that has no owners is not deleted here.
    if (it == m_owners.end())
        return;
    m_owners.erase(it);
    // After this the object is gone; neither this method nor its caller may touch the table again.
    if (m_owners.empty())
        delete this;
}

// Tries the candidates of the first letter and recurses on the rest. The letters already in index
// plus n must make k, or the result would lie outside the counts. Seven N mean 16384 expansions.
DWORD CFrqTable::BestExpansion(const char* letters, int n, DWORD index) const {
    if (n == 0)
        return index;
    DWORD best = 0;
    // Index 0 may not be an expansion of the word at all, so the first candidate is taken without
    // comparing it.
    bool first = true;
    for (const char code : CandidateCodes(letters[0])) {
        const DWORD candidate = BestExpansion(letters + 1, n - 1, index * 4 + static_cast<DWORD>(code));
        if (first || m_counts[candidate] > m_counts[best])
            best = candidate;
        first = false;
    }
    return best;
}

// Reads exactly k letters and needs no terminator. Though const, it changes the cache, so threads
// sharing a table must not call it at the same time.
WORD CFrqTable::Frequency(const char* letters) const {
    if (m_counts.empty())
        return 0;
    std::uint32_t pattern = 0;
    DWORD index = 0;
    bool plain = true;
    for (int j = 0; j < m_k; ++j) {
        const std::uint8_t set = kCodeSets[static_cast<unsigned char>(letters[j])];
        pattern = pattern << 4 | set;
        // A set with a single bit is a plain letter. For ACGT the index becomes 0, 1, 6, 27; with
        // a degenerate letter the index is not used.
        plain = plain && (set & (set - 1)) == 0;
        index = index * 4 + static_cast<DWORD>(std::countr_zero(set));
    }
    if (plain)
        return m_counts[index];
    // Words of the same pattern have the same expansions in the same order.
    if (const auto found = m_bestOfPattern.find(pattern); found != m_bestOfPattern.end())
        return found->second;
    // Dropping the whole cache costs only repeated searches, not different results.
    if (m_bestOfPattern.size() >= kMaxPatterns)
        m_bestOfPattern.clear();
    const WORD best = m_counts[BestExpansion(letters, m_k, 0)];
    m_bestOfPattern.emplace(pattern, best);
    return best;
}

void CFrqTable::GetRange(WORD& lowest, WORD& highest) const {
    if (m_counts.empty()) {
        lowest = highest = 0;
        return;
    }
    const auto [lo, hi] = std::minmax_element(m_counts.begin(), m_counts.end());
    lowest = *lo;
    highest = *hi;
}
