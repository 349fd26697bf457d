#include "search/multiplex/mplx_viewer.h"

#include "app/documents/sequence_doc.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "search/engine/search_expert.h"
#include "search/multiplex/primer_pairs_viewer.h"

IMPLEMENT_DYNAMIC(CMplxViewer, CDocViewer)

CMplxViewer::CMplxViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

// The engine empties the document's multiplexing pairs; an open pairs list follows.
CMplxViewer::~CMplxViewer() {
    m_engine.reset();
    if (CSequenceDoc* doc = Document())
        if (auto* pairs = dynamic_cast<CPrimerPairsViewer*>(doc->FindViewer(VT_PAIRS_MULTIPLEXING)))
            pairs->PairsChanged();
}

CSequenceDoc* CMplxViewer::Document() const {
    return dynamic_cast<CSequenceDoc*>(GetDocument());
}

void CMplxViewer::InitFromDoc() {
    CSequenceDoc* doc = Document();
    if (!doc)
        return;
    m_engine = std::make_unique<CMplxEngine>(doc->GetMultiplexedPairs(), doc->GetMultiplexedPairSnapshot());
    m_engine->SetPairsChanged([doc] {
        if (auto* pairs = dynamic_cast<CPrimerPairsViewer*>(doc->FindViewer(VT_PAIRS_MULTIPLEXING)))
            pairs->PairsChanged();
    });
    m_engine->SetSnapshotSource(
        [doc] { return doc->GetParameters() ? PairSnapshot::Take(*doc->GetParameters()) : PairSnapshot{}; });
    if (doc->GetParameters())
        m_zoom = doc->GetParameters()->m_zoomMplx;
}

void CMplxViewer::Prepare() {
    CSequenceDoc* doc = Document();
    auto* search = doc ? dynamic_cast<CSearchExpert*>(doc->GetSearchExpert()) : nullptr;
    if (!m_engine || !search || !doc->GetPool() || !doc->GetParameters())
        return;
    CSequenceDataPool* pool = doc->GetPool();
    MplxSetup setup;
    setup.sequence = pool->GetSequence();
    setup.sequenceLength = pool->GetSequenceLength();
    setup.length = pool->GetTarnuLength();
    setup.rna = pool->GetRna();
    setup.startU = search->m_upperStart;
    setup.endU = search->m_upperEnd;
    setup.startL = search->m_lowerStart;
    setup.endL = search->m_lowerEnd;
    setup.upperTable = &search->GetTable(0);
    setup.lowerTable = &search->GetTable(1);
    m_engine->SetDimerTest(SearchEngineDimerTest(*search));
    m_engine->SetPairValues(
        PcrPairValues(setup.sequence, setup.sequenceLength, WORD(setup.length), *doc->GetParameters(), setup.rna));
    m_engine->Prepare(setup);
}

void CMplxViewer::UpdateTitle() {
    SetTitleId(397);
}

void CMplxViewer::Serialize(CArchive& ar) {
    if (!m_engine)
        return;
    if (ar.IsStoring())
        m_engine->Write(ar);
    else
        m_engine->Read(ar);
}

bool CMplxViewer::PickPrimer(LONG position, char strand) {
    if (!m_engine || !m_engine->PickPrimer(position, strand))
        return false;
    NotifyRecord record;
    record.m_second = m_engine->CurrentLevel();
    Notify(NOTIFY_MPLX_PICK, &record);
    return true;
}

void CMplxViewer::UndoToLevel(int level) {
    if (m_engine)
        m_engine->UndoToLevel(level);
}

void CMplxViewer::ShowPairs() {
    if (CSequenceDoc* doc = Document())
        doc->OpenViewer(VT_PAIRS_MULTIPLEXING, 0);
}

void CMplxViewer::Reprepare() {
    if (m_engine)
        m_engine->UndoToLevel(2);
    Prepare();
}

void CMplxViewer::OnNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_SEQUENCE_REPLACED: delete this; return;
        case NOTIFY_TARNU_LENGTH:
        case NOTIFY_SEARCH_RANGES:
            // The candidates were read for the old length and ranges: the window
            // resets and the engine reads them again.
            if (m_engine && m_engine->CurrentLevel() > 1)
                Notify(NOTIFY_MPLX_RESET, nullptr);
            Reprepare();
            return;
        case NOTIFY_DNA_RNA:
        case NOTIFY_SCORE_TABLES:
        case NOTIFY_LIMITS:
        case NOTIFY_PCR_PARAMS:
            if (m_engine && m_engine->CurrentLevel() > 1) {
                Notify(NOTIFY_MPLX_RESET, nullptr);
                // Without a window nothing else undoes the picks.
                m_engine->UndoToLevel(2);
            }
            return;
        case NOTIFY_GRAPH_ZOOM:
            if (!note || note->m_first != this)
                return;
            m_zoom = static_cast<BYTE>(note->m_second & 0xFF);
            break;
        default: break;
    }
    CDocViewer::OnNotify(code, record);
}
