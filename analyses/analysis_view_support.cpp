/*
 * Does the work the analysis windows have in common: keeping scroll positions in an archive,
 * limiting the frame size, reaching the sequence data and writing a report. The two notification
 * handlers return whether the code was one of theirs, not whether anything was done, so a known
 * code with an empty record still gives true.
 */
#include "analyses/analysis_view_support.h"

#include "app/documents/sequence_doc.h"
#include "app/reports/report_writer.h"
#include "app/viewers/analysis_header.h"
#include "platform/ui/system.h"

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

bool HandleFormState(CFormView& view, UINT code, const NotifyRecord* note) {
    if (code != NOTIFY_LOAD_STATE && code != NOTIFY_SAVE_STATE && code != NOTIFY_MIN_SIZE)
        return false;
    if (!note || !note->m_first)
        return true;
    // The type behind m_first depends on the code: size limits here, an archive for the other two.
    // This case must return before the archive cast below.
    if (code == NOTIFY_MIN_SIZE) {
        auto* info = static_cast<MINMAXINFO*>(note->m_first);
        const CSize form = view.GetTotalSize();
        const LONG frame = 2 * GetSystemMetrics(SM_CXFRAME);
        // A form 400 wide with a frame width of 4 gives 400 + 8 + 4 = 412.
        const LONG cx = form.cx + frame + 4;
        const LONG cy = form.cy + GetSystemMetrics(SM_CYCAPTION) + frame + 4;
        info->ptMaxSize = {cx, cy};
        info->ptMaxTrackSize = {cx, cy};
        return true;
    }
    auto& ar = *static_cast<CArchive*>(note->m_first);
    if (code == NOTIFY_LOAD_STATE) {
        DWORD x = 0;
        DWORD y = 0;
        // Two DWORDs, x before y, must match what the save branch writes.
        ar >> x >> y;
        view.ScrollToPosition(CPoint(static_cast<LONG>(x), static_cast<LONG>(y)));
    } else {
        const CPoint position = view.GetScrollPosition();
        ar << static_cast<DWORD>(position.x) << static_cast<DWORD>(position.y);
    }
    return true;
}
