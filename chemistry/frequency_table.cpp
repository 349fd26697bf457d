/*
 * Looks up how often a k-letter nucleotide word was counted, in an array indexed by the word as a
 * base-4 number, first letter most significant. An ambiguous letter is expanded into every base it
 * can mean, and the expansion with the highest count wins. The table is shared: it keeps a list of
 * owners and deletes itself when the last one leaves.
 */
#include "chemistry/frequency_table.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

IMPLEMENT_DYNCREATE(CFrqTable, CObject)

namespace {

// The codes a letter stands for, in the order they are tried. Letters outside the
// nucleic alphabet never reach the table; they are read as N.
std::string_view CandidateCodes(char letter) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the length: code 0 is a NUL character, which would end a plain literal.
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

}  // namespace

CFrqTable::CFrqTable(void* owner, std::vector<WORD> counts, WORD k) {
    if (k < kMinK || k > kMaxK || counts.size() != (std::size_t{1} << (2 * k)))
        throw std::invalid_argument("k-mer table needs 4^k counts, k from 4 to 7");
    m_counts = std::move(counts);
    m_k = k;
    m_owners.push_back(owner);
}

void CFrqTable::AddOwner(void* owner) {
    m_owners.push_back(owner);
}

void CFrqTable::RemoveOwner(void* owner) {
    const auto it = std::find(m_owners.begin(), m_owners.end(), owner);
    if (it == m_owners.end())
        return;
    // Drops one entry only, so an owner added twice must be removed twice.
    m_owners.erase(it);
    // The table must come from new, and the caller must not touch it after this.
    if (m_owners.empty())
        delete this;
}

DWORD CFrqTable::BestExpansion(const char* letters, int n, DWORD index) const {
    if (n == 0)
        return index;
    DWORD best = 0;
    bool first = true;
    for (const char code : CandidateCodes(letters[0])) {
        const DWORD candidate = BestExpansion(letters + 1, n - 1, index * 4 + static_cast<DWORD>(code));
        // On a tie the earlier code stays: for ACGR with k = 4, indexes 24 (ACGA) and 26 (ACGG)
        // compete, and equal counts give 24.
        if (first || m_counts[candidate] > m_counts[best])
            best = candidate;
        first = false;
    }
    return best;
}

WORD CFrqTable::Frequency(const char* letters) const {
    if (m_counts.empty())
        return 0;
    return m_counts[BestExpansion(letters, m_k, 0)];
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
