#pragma once
// What a sequence document keeps of its primer and probe search: the three memory
// tables R1, R2 and R3 with a scratch table of the same size, the current table, and
// whether a search has produced its statistics. The tables are as long as the
// sequence and are made again whenever the letters are replaced. The searches
// themselves build on this class.
#include <array>
#include <cstdint>

#include "chemistry/sequence/position_set.h"
#include "platform/core/types.h"

class CArchive;
class CSequenceDataPool;
class CSequenceDoc;

class CSearchExpert {
public:
    static constexpr int kTableCount = 3;

    // Tables sized to the pool's sequence (empty without a pool).
    explicit CSearchExpert(const CSequenceDataPool* pool);
    virtual ~CSearchExpert() = default;
    CSearchExpert(const CSearchExpert&) = delete;
    CSearchExpert& operator=(const CSearchExpert&) = delete;

    // R1, R2, R3 by index 0-2; any other index gives the scratch table.
    CBitArray& GetTable(int index);
    const CBitArray& GetTable(int index) const;
    CBitArray& GetScratchTable() { return m_scratch; }
    std::int16_t GetCurrentTableIndex() const { return m_currentTable; }
    // Indices outside 0-2 are ignored.
    void SetCurrentTableIndex(std::int16_t index);
    CBitArray& GetCurrentTable() { return GetTable(m_currentTable); }
    // Members of R1, R2 and R3 together.
    LONG CountMarked() const;

    // Non-zero once a search has produced its statistics.
    BYTE GetSearchState() const { return m_searchState; }
    // Primer pairs found by the last search.
    virtual DWORD GetPairCount() const { return 0; }

    // A new pool after Revert: the tables are made again for its length.
    virtual void AttachPool(const CSequenceDataPool* pool);
    // The sequence was replaced in the same pool.
    virtual void OnSequenceEdited();
    // Empties the tables; no search done.
    virtual void ResetData();

    // Tarnu start ranges (0-based, the last start included) of the strand being
    // searched, of the + strand and of the - strand, and the PCR product lengths the
    // pair search takes. They stay within the sequence: ends at most N - L, the
    // product minimum at least 2L (N below that) and the maximum at most N.
    LONG m_currentStart = 0;
    LONG m_upperStart = 0;
    LONG m_lowerStart = 0;
    LONG m_currentEnd = 0;
    LONG m_upperEnd = 0;
    LONG m_lowerEnd = 0;
    LONG m_productMin = 0;
    LONG m_productMax = 0;
    // Shortest palindrome the palindrome search marks: 7, or L - 1 for short tarnus.
    std::int16_t m_palindromeMin = 7;

    // i16 current table, then R1, R2 and R3 in their own form. Loading needs tables of
    // the stored size; anything else throws CArchiveException and changes nothing.
    virtual void Serialize(CArchive& ar);

private:
    void MakeTables();
    // Every range over the whole sequence, product lengths from 150 (2L where that is
    // more or N is below 400) to N.
    void ResetRanges();
    // The ranges and the palindrome length kept within the pool's sequence and tarnu.
    void SyncRanges();

    const CSequenceDataPool* m_pool = nullptr;
    std::array<CBitArray, kTableCount> m_tables;
    CBitArray m_scratch;
    std::int16_t m_currentTable = 0;
    BYTE m_searchState = 0;
};

// The search layer registers the engine each sequence document gets; without one a
// document keeps these memory tables alone.
using SearchExpertMaker = CSearchExpert* (*)(CSequenceDoc* doc, const CSequenceDataPool* pool);
void RegisterSearchExpertMaker(SearchExpertMaker maker);
CSearchExpert* MakeSearchExpert(CSequenceDoc* doc, const CSequenceDataPool* pool);
