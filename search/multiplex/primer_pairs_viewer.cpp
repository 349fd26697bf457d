#include "search/multiplex/primer_pairs_viewer.h"

#include "app/documents/sequence_doc.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "search/engine/search_expert.h"
#include "search/search_ids.h"

IMPLEMENT_DYNAMIC(CPrimerPairsViewer, CDocViewer)

CPrimerPairsViewer::CPrimerPairsViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

void CPrimerPairsViewer::InitFromDoc() {
    if (CParameters* global = GetGlobalParameters())
        m_sortKeys = global->m_sortPairs;
}

void CPrimerPairsViewer::Prepare() {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    m_pairs = nullptr;
    if (!doc)
        return;
    m_pool = doc->GetPool();
    if (GetType() == VT_PAIRS_MULTIPLEXING) {
        m_pairs = &doc->GetMultiplexedPairs();
        m_pairMode = 'B';
        m_conditions = doc->GetMultiplexedPairSnapshot();
    } else if (auto* engine = dynamic_cast<CSearchExpert*>(doc->GetSearchExpert())) {
        m_pairs = &engine->m_pairs;
        m_pairMode = engine->m_pairMode;
        m_conditions = engine->m_pairSnapshot;
    }
    m_sequenceLength = m_pool ? m_pool->GetSequenceLength() : 0;
    m_firstNumber = m_pool ? m_pool->m_firstNumber : 1;
    m_selected =
        m_pool ? FindPair(m_pool->GetUpper()->GetCurrent().m_position, m_pool->GetLower()->GetCurrent().m_position)
               : -1;
    SortPairs();
}

void CPrimerPairsViewer::UpdateTitle() {
    SetTitleId(GetType() == VT_PAIRS_MULTIPLEXING ? 399 : 398);
}

void CPrimerPairsViewer::SetSortOrder(const PairSortKeys& keys) {
    m_sortKeys = keys;
    if (CParameters* global = GetGlobalParameters()) {
        global->m_sortPairs = keys;
        MarkGroupModified(SG_PRIMER_PAIRS);
    }
    SortPairs();
}

void CPrimerPairsViewer::SortPairs() {
    if (!m_pairs || m_pairs->GetSize() < 2)
        return;
    const bool keep = m_selected >= 0 && m_selected < m_pairs->GetSize();
    const PrimerPairRecord selected = keep ? (*m_pairs)[m_selected] : PrimerPairRecord{};
    SortPairRecords(*m_pairs, m_sortKeys, m_sequenceLength);
    if (keep)
        m_selected = FindPair(selected.m_upperPosition, selected.m_lowerPosition);
    Notify(NOTIFY_RESULTS_CHANGED, nullptr);
}

LONG CPrimerPairsViewer::FindPair(LONG upper, LONG lower) const {
    return m_pairs ? FindPairRecord(*m_pairs, upper, lower) : -1;
}

void CPrimerPairsViewer::SelectPair(LONG index) {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    // The list may have shrunk since the row was drawn.
    if (index < 0 || !m_pairs || index >= m_pairs->GetSize() || !doc) {
        m_selected = -1;
        return;
    }
    m_selected = index;
    const PrimerPairRecord r = (*m_pairs)[index];
    const auto upperLength = static_cast<std::int16_t>(r.m_upperLength);
    const auto lowerLength = static_cast<std::int16_t>(r.m_lowerLength);
    if (m_pairMode == 'U')
        doc->SetPrimerFromSequence(CSequenceDataPool::kLower, r.m_lowerPosition, lowerLength, TRUE, TRUE, FALSE, TRUE);
    else if (m_pairMode == 'L')
        doc->SetPrimerFromSequence(CSequenceDataPool::kUpper, r.m_upperPosition, upperLength, FALSE, TRUE, FALSE, TRUE);
    else
        doc->SetPrimerPair(r.m_upperPosition, upperLength, r.m_lowerPosition, lowerLength);
    if (!doc->FindViewer(VT_PCR))
        doc->OpenViewer(VT_PCR, 0);
}

void CPrimerPairsViewer::PairsChanged() {
    if (!m_pairs || m_pairs->IsEmpty()) {
        delete this;
        return;
    }
    if (m_selected >= m_pairs->GetSize())
        m_selected = -1;
    Notify(NOTIFY_MPLX_PAIRS_CHANGED, nullptr);
}

void CPrimerPairsViewer::OnNotify(UINT code, void* record) {
    switch (code) {
        case NOTIFY_SEQUENCE_REPLACED: delete this; return;
        case NOTIFY_DNA_RNA:
        case NOTIFY_TARNU_LENGTH:
        case NOTIFY_SCORE_TABLES:
        case NOTIFY_LIMITS:
        case NOTIFY_PCR_PARAMS:
            if (GetType() == VT_PAIRS_MULTIPLEXING)
                delete this;
            return;
        case NOTIFY_NUMBERING_CHANGED:
            if (m_pool)
                m_firstNumber = m_pool->m_firstNumber;
            break;
        default: break;
    }
    CDocViewer::OnNotify(code, record);
}
