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

    CSequenceDoc* m_document = nullptr;
    CSequenceDataPool* m_pool = nullptr;
    std::array<CBitArray, kTableCount> m_tables;
    CBitArray m_scratch;
    std::int16_t m_tableIndex = 0;
    BYTE m_state = 0;
};

// The search layer registers the engine each sequence document gets; without one a
// document keeps these memory tables alone.
using SearchExpertMaker = CSearchExpertBase* (*)(CSequenceDoc* doc, CSequenceDataPool* pool);
void RegisterSearchExpertMaker(SearchExpertMaker maker);
CSearchExpertBase* MakeSearchExpert(CSequenceDoc* doc, CSequenceDataPool* pool);
