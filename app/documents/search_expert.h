#pragma once
// What a sequence document keeps of its primer and probe search and reads itself: the
// three memory tables R1, R2 and R3 with a scratch table of the same size, the current
// table and the search state. The tables are as long as the sequence and are made
// again whenever the letters are replaced. The search layer's engine (CSearchExpert)
// derives from this and adds the conditions, the results and their saved form.
#include <array>
#include <cstdint>

#include "chemistry/sequence/position_set.h"
#include "platform/core/types.h"

class CArchive;
class CParameters;
class CSequenceDataPool;
class CSequenceDoc;

class CSearchExpertBase {
public:
    static constexpr int kTableCount = 3;

    // Tables sized to the pool's sequence (empty without a pool).
    CSearchExpertBase(CSequenceDoc* doc, CSequenceDataPool* pool);
    virtual ~CSearchExpertBase() = default;
    CSearchExpertBase(const CSearchExpertBase&) = delete;
    CSearchExpertBase& operator=(const CSearchExpertBase&) = delete;

    // R1, R2, R3 by index 0-2; any other index gives the scratch table.
    CBitArray& GetTable(int index);
    const CBitArray& GetTable(int index) const;
    CBitArray& GetScratchTable() { return m_scratch; }
    std::int16_t GetCurrentTableIndex() const { return m_tableIndex; }
    // Indices outside 0-2 are ignored.
    void SetCurrentTableIndex(std::int16_t index);
    CBitArray& GetCurrentTable() { return GetTable(m_tableIndex); }
    // Members of R1, R2 and R3 together.
    LONG CountMarked() const;

    // Non-zero once a search has run (the engine's state byte).
    BYTE GetSearchState() const { return m_state; }
    // Primer pairs found by the last search.
    virtual DWORD GetPairCount() const { return 0; }

    // A new pool after Revert: the tables are made again for its length.
    virtual void AttachPool(CSequenceDataPool* pool);
    // The sequence was replaced in the same pool.
    virtual void OnSequenceEdited();
    // Empties the tables; no search done.
    virtual void ResetData();
    // The pool's tarnu length, letters or score tables changed; nothing to follow here.
    virtual void SyncWithPool() {}

    // Tarnu start ranges (0-based, the last start included) of the strand being
    // searched, of the + strand and of the - strand, and the PCR product lengths the
    // pair search takes. They stay within the sequence: ends at most N - L, the
    // product minimum at least 2L (N below that) and the maximum at most N. The
    // search engine keeps them by its own rules; without one the base keeps them.
    LONG m_currentStart = 0;
    LONG m_upperStart = 0;
    LONG m_lowerStart = 0;
    LONG m_currentEnd = 0;
    LONG m_upperEnd = 0;
    LONG m_lowerEnd = 0;
    LONG m_productMin = 150;
    LONG m_productMax = 0;
    // Shortest palindrome the palindrome search marks: 7, or L - 1 for short tarnus.
    std::int16_t m_palindromeMin = 7;

    // i16 current table, then R1, R2 and R3 in their own form. Loading needs tables of
    // the stored size; anything else throws CArchiveException and changes nothing.
    virtual void Serialize(CArchive& ar);

protected:
    // The tables made again for the pool's sequence (empty without one).
    void MakeTables();
    bool HasSequence() const;
    // The document's own settings (null without a pool).
    CParameters* GetSettings() const;
    // The code with {null, second} to the document's listeners.
    void NotifyDocument(UINT code, LONG second);
    // A memory table (0 R1, 1 R2, 2 R3) was changed by the engine.
    void NotifyTableChanged(LONG table);
    // A document made new and never saved (it closes with its last window).
    bool IsNewDocument() const;
    // Every range over the whole sequence, product lengths from 150 (2L where that is
    // more or N is below 400) to N.
    void ResetRanges();
    // The ranges and the palindrome length kept within the pool's sequence and tarnu.
    void SyncRanges();
    // The + and - strand range ends held at the last tarnu start.
    void ClampRangeEnds(LONG lastStart);

    CSequenceDoc* m_document = nullptr;
    CSequenceDataPool* m_pool = nullptr;
    std::array<CBitArray, kTableCount> m_tables;
    CBitArray m_scratch;
    std::int16_t m_tableIndex = 0;
    BYTE m_state = 0;
};

// The engine of the search services (search_services.h); without them a document
// keeps these memory tables alone.
CSearchExpertBase* MakeSearchExpert(CSequenceDoc* doc, CSequenceDataPool* pool);
