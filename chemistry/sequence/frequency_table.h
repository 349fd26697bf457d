#pragma once
// Counts of every k-letter nucleotide word in a reference collection, for the
// frequency graph and the primer search. One table is shared by every settings
// object that links it; it deletes itself when its last owner lets go.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CFrqTable : public CObject {
    DECLARE_DYNCREATE(CFrqTable)

public:
    static constexpr WORD kMinK = 4;
    static constexpr WORD kMaxK = 7;

    // An empty table (k 0, no counts).
    CFrqTable() = default;
    // Takes over the 4^k counts (k from 4 to 7) and registers the first owner.
    // Throws std::invalid_argument when k or the number of counts is wrong.
    CFrqTable(void* owner, std::vector<WORD> counts, WORD k);

    void AddOwner(void* owner);
    // Removes the owner; the table deletes itself when no owner is left, so it must
    // have been made with new.
    void RemoveOwner(void* owner);
    int GetOwnerCount() const { return static_cast<int>(m_owners.size()); }

    WORD GetK() const { return m_k; }
    // The count of the k letters at `letters`; a word with degenerate letters gives
    // the highest count among its expansions. An empty table gives 0.
    WORD Frequency(const char* letters) const;
    // The count at a table index (0 to 4^k - 1) of a word of plain letters.
    WORD CountAt(DWORD index) const { return m_counts[index]; }
    // Lowest and highest of all counts (both 0 for an empty table).
    void GetRange(WORD& lowest, WORD& highest) const;

    // The table index, among the expansions of the n letters left after `index`
    // (base 4: A 0, C 1, G 2, T/U 3, the 5' letter most significant), whose count is
    // highest; an earlier expansion wins ties.
    DWORD BestExpansion(const char* letters, int n, DWORD index) const;

private:
    std::vector<WORD> m_counts;
    // The best count of each degenerate word seen, by its pattern of letter sets (four
    // bits a letter), so that the expansion search runs once per pattern. Bounded:
    // emptied when full.
    mutable std::unordered_map<std::uint32_t, WORD> m_bestOfPattern;
    WORD m_k = 0;
    std::vector<void*> m_owners;
};
