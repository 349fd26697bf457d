#pragma once
// What the analysis views share: their viewer, found through the frame above them,
// and the scrolled drawing of a content picture.
#include "app/shell/notify_codes.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "platform/core/archive.h"
#include "platform/ui/dc.h"
#include "platform/ui/form_view.h"

class CReportWriter;
class CSequenceDataPool;
class CTarnuDoc;

// The viewer of the frame that holds the window (a pane's frame is its container's).
template <class Viewer>
Viewer* FindViewerOf(const CWnd* wnd) {
    for (; wnd; wnd = wnd->GetParent())
        if (auto* frame = dynamic_cast<const CChildFrame*>(wnd))
            return dynamic_cast<Viewer*>(frame->GetViewer());
    return nullptr;
}

// Draws with the content point at the scroll position in the client's top-left
// corner; paint gets the visible content rectangle.
template <class Paint>
void DrawScrolled(CTarnuScrollView* view, CDC* pDC, Paint paint) {
    CRect client = view->GetScrollClientRect();
    const CPoint position = view->GetPosition();
    client.OffsetRect(position.x, position.y);
    const CPoint old = pDC->SetViewportOrg(-position.x, -position.y);
    paint(client);
    pDC->SetViewportOrg(old);
}

// The scroll-state notifications: 1059 loads and 1060 saves the view's position
// through the archive of the record. False for any other code.
bool HandleScrollState(CTarnuScrollView* view, UINT code, void* record);

// The form windows' shared notifications: 1059 loads and 1060 saves the form's scroll
// position through the record's archive, and 1052 keeps the frame from growing
// beyond the form (its width plus twice the frame width plus 4; its height plus the
// caption plus twice the frame width plus 4). False for any other code.
bool HandleFormState(CFormView& view, UINT code, const NotifyRecord* note);

// A window's report: the title block of the string, then the body text.
void WriteViewerReport(CReportWriter& writer, UINT titleId, const CString& body);

// The sequence data of a sequence document; nullptr for any other document.
CSequenceDataPool* DocumentPool(CTarnuDoc* pDoc);
