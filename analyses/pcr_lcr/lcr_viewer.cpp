/*
 * Feeds the probe design from the open document and carries entered settings back. Sequence,
 * numbering and settings are copied from the pool into the design's inputs; a document
 * notification repeats that copy as far as needed and recomputes the probes when settings or the
 * DNA/RNA flag changed. An entered setting goes the other way, into the document's parameters and,
 * as the global flags direct, on to the global ones and the application hub.
 */
#include "analyses/pcr_lcr/lcr_viewer.h"

#include <algorithm>

#include "analyses/analysis_view_support.h"
#include "app/shell/application_hub.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/archive.h"

IMPLEMENT_DYNAMIC(CLCRViewer, CDocViewer)

CLCRViewer::CLCRViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

void CLCRViewer::Serialize(CArchive& ar) {
    CDocViewer::Serialize(ar);
    SerializeDesign(ar);
}

void CLCRViewer::InitFromDoc() {
    m_pool = DocumentPool(GetDocument());
    // May lie outside the sequence at this point; Prepare brings it into range.
    m_junction = m_pool ? m_pool->m_currentPosition : 0;
    m_selected = -1;
    m_mutationBase = 0;
    FreeSelection();
    for (LCRProbe& probe : m_current)
        probe = LCRProbe{};
}

void CLCRViewer::Prepare() {
    if (!m_pool)
        return;
    m_sequence = m_pool->GetSequence();
    m_name = m_pool->m_name;
    m_rna = m_pool->GetRna();
    m_sequenceLength = m_pool->GetSequenceLength();
    // A junction past the end moves to the last letter, so 620 in a sequence of 500 becomes 499;
    // an empty sequence gives 0.
    if (m_junction >= m_sequenceLength)
        m_junction = std::max<LONG>(m_sequenceLength - 1, 0);
    if (m_junction < 0)
        m_junction = 0;
    m_firstNumber = m_pool->m_firstNumber;
    if (const CParameters* parameters = m_pool->GetParameters()) {
        // Raised to 0 before the cast, since a WORD would turn -5 into 65531.
        m_temperature = static_cast<WORD>(std::max<short>(parameters->m_degrC, 0));
        m_tailLength = static_cast<WORD>(std::clamp<int>(parameters->m_tailLen, 0, kMaxLCRTailLength));
        m_targetTm = parameters->m_lcrPrimerTm;
        m_strandConcentration = parameters->m_conc;
        m_effectiveSalt = parameters->m_effMnvConc;
        m_rlnC = parameters->m_rlnConc;
        m_saltTerm = parameters->m_saltCorrection;
    }
    if (m_rna && m_mutationBase == 'T')
        m_mutationBase = 'U';
    else if (!m_rna && m_mutationBase == 'U')
        m_mutationBase = 'T';
}

void CLCRViewer::UpdateTitle() {
    SetTitleId(393);
}

void CLCRViewer::Report(CReportWriter& writer) {
    CString body;
    WriteReportBody(body);
    WriteViewerReport(writer, 393, body);
}

void CLCRViewer::Announce(UINT code) {
    Notify(code, nullptr);
}

void CLCRViewer::OnNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_SEQUENCE_REPLACED:
            // The selected probes belong to the old letters, so they go before the new sequence is
            // read.
            FreeSelection();
            m_selected = -1;
            Prepare();
            Notify(code, record);
            return;
        case NOTIFY_DNA_RNA:
        case NOTIFY_LCR_PARAMS:
            // The inputs have to be fresh before Recompute, and this code is passed on only
            // afterwards.
            Prepare();
            Recompute();
            Notify(code, record);
            return;
        case NOTIFY_NUMBERING_CHANGED:
            if (m_pool)
                m_firstNumber = m_pool->m_firstNumber;
            Notify(code, record);
            return;
        case NOTIFY_SCORE_TABLES:
            if (note && (note->m_second == 1 || note->m_second == 2)) {
                Prepare();
                Recompute();
            }
            return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

void CLCRViewer::SetTailLength(WORD length) {
    m_tailLength = std::min<WORD>(length, kMaxLCRTailLength);
    // Stored in the document's settings too, or the next Prepare would bring the old tail back.
    if (m_pool && m_pool->GetParameters())
        m_pool->GetParameters()->m_tailLen = static_cast<short>(m_tailLength);
    ApplySettingsChange(true);
}

void CLCRViewer::SetPrimerTm(float tm) {
    m_targetTm = tm;
    if (m_pool && m_pool->GetParameters())
        m_pool->GetParameters()->m_lcrPrimerTm = tm;
    Recompute();
    ApplySettingsChange(false);
}

void CLCRViewer::ApplySettingsChange(bool tail) {
    CParameters* own = m_pool ? m_pool->GetParameters() : nullptr;
    CParameters* global = GetGlobalParameters();
    if (!own || !global)
        return;
    if (global->m_savePrefs) {
        // Copies just the edited value, so the other global setting keeps its own.
        if (tail)
            global->m_tailLen = own->m_tailLen;
        else
            global->m_lcrPrimerTm = own->m_lcrPrimerTm;
        MarkGroupModified(SG_LCR);
    }
    if (!global->m_applyToCurrent) {
        if (CNotifier* hub = GetApplicationHub()) {
            // Lives on the stack: the pointer handed to the hub is good only during this call.
            ParamChangeNote note;
            note.m_source = own;
            note.m_subCode = NOTIFY_LCR_PARAMS;
            hub->Notify(NOTIFY_PARAMS_CHANGED, &note);
        }
    }
}
