#include "analyses/analysis_view_support.h"

#include "app/analysis_header.h"
#include "app/report_writer.h"
#include "app/sequence_doc.h"

bool HandleScrollState(CTarnuScrollView* view, UINT code, void* record) {
    if (code != NOTIFY_LOAD_STATE && code != NOTIFY_SAVE_STATE)
        return false;
    auto* note = static_cast<NotifyRecord*>(record);
    auto* ar = note ? static_cast<CArchive*>(note->m_first) : nullptr;
    if (!ar)
        return true;
    if (code == NOTIFY_LOAD_STATE)
        view->LoadScrollState(*ar);
    else
        view->SaveScrollState(*ar);
    return true;
}

CSequenceDataPool* DocumentPool(CTarnuDoc* pDoc) {
    auto* doc = dynamic_cast<CSequenceDoc*>(pDoc);
    return doc ? doc->GetPool() : nullptr;
}

void WriteViewerReport(CReportWriter& writer, UINT titleId, const CString& body) {
    writer.WriteTitle(titleId);
    WriteReportText(writer, body);
}
