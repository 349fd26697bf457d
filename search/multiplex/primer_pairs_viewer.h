#pragma once
// The primer pairs of the last search (type 27) or of multiplexing (type 28) as a
// sortable list: choosing a pair makes it the document's primers and opens the PCR
// window. The sort keys are the application's, kept in [Sort_Pairs].
#include "app/viewers/doc_viewer.h"
#include "chemistry/records/primer_pairs.h"
#include "search/multiplex/pair_sorting.h"

class CSequenceDataPool;

class CPrimerPairsViewer : public CDocViewer {
    DECLARE_DYNAMIC(CPrimerPairsViewer)
public:
    CPrimerPairsViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void InitFromDoc() override;
    void Prepare() override;
    void UpdateTitle() override;
    void OnNotify(UINT code, void* record) override;
    // The list form or the full analysis of both primers of every pair, by the
    // Print/Save choice for primer pairs.
    void Report(CReportWriter& writer) override;

    // Stores the keys in [Sort_Pairs] (its settings group marked modified), then sorts.
    void SetSortOrder(const PairSortKeys& keys);
    // Keeps the selected pair selected; broadcasts NOTIFY_RESULTS_CHANGED.
    void SortPairs();
    // A negative index only clears the selection.
    void SelectPair(LONG index);
    LONG FindPair(LONG upper, LONG lower) const;
    // The multiplexing pairs changed: an empty list closes the window.
    void PairsChanged();

    // Null before Prepare or without a source.
    const CPrimerPairArray* GetPairs() const { return m_pairs; }
    LONG GetPairCount() const { return m_pairs ? m_pairs->GetSize() : 0; }
    LONG GetSelected() const { return m_selected; }
    WORD GetPairMode() const { return m_pairMode; }
    const PairSortKeys& GetSortKeys() const { return m_sortKeys; }
    LONG GetSequenceLength() const { return m_sequenceLength; }
    LONG GetFirstNumber() const { return m_firstNumber; }

private:
    void WriteList(CReportWriter& writer) const;
    void WriteFullAnalysis(CReportWriter& writer) const;
    void WritePrimerAnalysis(CReportWriter& writer, char strand, LONG position, WORD length) const;

    CSequenceDataPool* m_pool = nullptr;
    CPrimerPairArray* m_pairs = nullptr;
    PairSortKeys m_sortKeys = kDefaultPairSortKeys;
    LONG m_sequenceLength = 0;
    LONG m_firstNumber = 1;
    LONG m_selected = -1;
    WORD m_pairMode = 'B';
    PairSnapshot m_conditions;
};
