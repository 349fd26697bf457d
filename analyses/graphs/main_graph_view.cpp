/*
 * Adds primer buttons, margin arrows, plot kinds and translation frames to the shared sequence
 * graph view. Menu and button commands don't change the viewer's settings here: they ask the
 * document, and OnViewerNotify rescales, moves or repaints whatever a notification affects. The
 * two primer slots of the viewer drive both the button pictures and the arrows, which are tied to
 * zoom 0. Button and arrow positions are computed from the info pane's rectangle, so the panes
 * have to be laid out before PlaceButtons or ArrowRect gives a useful result.
 */
#include "analyses/graphs/main_graph_view.h"

#include <algorithm>

#include "analyses/graphs/graph_viewer.h"
#include "analyses/graphs/large_view.h"
#include "app/documents/sequence_doc.h"
#include "app/drawing/drawing_utilities.h"
#include "app/shell/main_frame.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/string_table.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"

IMPLEMENT_DYNCREATE(CMainGraphView, CSeqGraphView)

namespace {

// Bitmap resource ids of the margin arrows. ArrowRect measures the same bitmaps that DrawArrow
// loads, so the blit and the invalidated area agree in size.
constexpr UINT kUpperArrow = 230;
constexpr UINT kLowerArrow = 231;

CRect RectIn(const CWnd& child, const CWnd& parent) {
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

}  // namespace

// The pictures set here are the empty-slot ones that RefreshButton also uses; no slot is read
// until OnInitialUpdate.
int CMainGraphView::OnCreate() {
    if (CSeqGraphView::OnCreate() == -1)
        return -1;
    if (!m_upper.CreateButton(ID_UPPER_BUTTON, this) || !m_lower.CreateButton(ID_LOWER_BUTTON, this))
        return -1;
    m_upper.SetPictures(214, 215, 209);
    m_lower.SetPictures(216, 217, 218);
    return 0;
}

// Any letter other than 'U' means the lower primer. A missing viewer, a missing slot and an empty
// current record all give the empty-slot pictures. PlaceButtons has to follow, because SetPictures
// resizes the button to its bitmap.
void CMainGraphView::RefreshButton(char which) {
    const CGraphViewer* viewer = Viewer();
    const CSavedTarnu* slot = viewer ? (which == 'U' ? viewer->m_upper : viewer->m_lower) : nullptr;
    const bool set = slot && !slot->GetCurrent().IsEmpty();
    if (which == 'U')
        set ? m_upper.SetPictures(210, 212, 209) : m_upper.SetPictures(214, 215, 209);
    else
        set ? m_lower.SetPictures(211, 213, 218) : m_lower.SetPictures(216, 217, 218);
    PlaceButtons();
}

void CMainGraphView::OnInitialUpdate() {
    CSeqGraphView::OnInitialUpdate();
    RefreshButton('U');
    RefreshButton('L');
}

// Centres both buttons in a strip 60 pixels wide at the left edge, less one pixel: a 16-pixel
// button gets x = (60 - 16) / 2 - 1 = 21. The upper one lines up with the top of the info pane and
// the lower one with its bottom. Returns early while a window it needs doesn't exist yet.
void CMainGraphView::PlaceButtons() {
    if (!m_upper.GetWidget() || !m_lower.GetWidget() || !GetInfoPane().GetWidget())
        return;
    const CRect info = RectIn(GetInfoPane(), *this);
    const CGraphViewer* viewer = Viewer();
    CRect up;
    m_upper.GetWindowRect(&up);
    CRect low;
    m_lower.GetWindowRect(&low);
    m_upper.MoveWindow((60 - up.Width()) / 2 - 1, info.top, up.Width(), up.Height());
    int lowBottom = info.bottom;
    // With the translation row shown, the lower button moves up by that row and a 2-pixel gap, so
    // it stays beside the rows above it.
    if (viewer && viewer->m_showTranslation)
        lowBottom -= GetInfoPane().RowHeight() + 2;
    m_lower.MoveWindow((60 - low.Width()) / 2 - 1, lowBottom - low.Height(), low.Width(), low.Height());
}

void CMainGraphView::OnSize(UINT nType, int cx, int cy) {
    CSeqGraphView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE)
        return;
    PlaceButtons();
}

// The primer buttons are switched here because the base class handles just its own four buttons,
// the panes and the overview.
void CMainGraphView::ApplyZoom() {
    const CGraphViewer* viewer = Viewer();
    const bool shown = viewer && viewer->m_zoom == 0;
    m_upper.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    m_lower.ShowWindow(shown ? SW_SHOW : SW_HIDE);
    CSeqGraphView::ApplyZoom();
}

// The upper arrow shows while the primer starts before the right end of the visible stretch, the
// lower one while the primer ends beyond the left end. With first = 100 and 50 visible bases, an
// upper primer at 149 shows its arrow and one at 150 doesn't; a lower primer at 80 needs at least
// 21 letters, since 80 + 20 > 100 is false.
bool CMainGraphView::ShowsArrow(char which) const {
    const CGraphViewer* viewer = Viewer();
    const CSavedTarnu* slot = viewer ? (which == 'U' ? viewer->m_upper : viewer->m_lower) : nullptr;
    if (!slot || slot->GetCurrent().IsEmpty() || viewer->m_zoom != 0)
        return false;
    const TarnuRecord& record = slot->GetCurrent();
    const LONG first = GetFirstVisiblePos();
    if (which == 'U')
        return record.m_position < first + GetVisibleBases();
    return record.m_position + record.m_length > first;
}

// The upper arrow stands 3 pixels right of the info pane at row 0, the lower one 3 pixels left of
// it at row 3, each centred on its row. The bottom is the top plus the full height, so odd sizes
// lose no line: height 11 around middle 100 gives 95 to 106.
CRect CMainGraphView::ArrowRect(char which) const {
    auto* self = const_cast<CMainGraphView*>(this);
    const CRect info = RectIn(self->GetInfoPane(), *this);
    const CSize size = BitmapSize(which == 'U' ? kUpperArrow : kLowerArrow);
    const int row = which == 'U' ? 0 : 3;
    const int rowH = self->GetInfoPane().RowHeight();
    const int middle = info.top + self->GetInfoPane().RowTop(row) + rowH / 2;
    const int left = which == 'U' ? info.right + 3 : info.left - 3 - size.cx;
    return CRect(left, middle - size.cy / 2, left + size.cx, middle - size.cy / 2 + size.cy);
}

// Draws on the given context, or straight on the client area when pDC is null, as after a primer
// change.
void CMainGraphView::DrawArrow(char which, CDC* pDC) {
    const CRect rect = ArrowRect(which);
    // An arrow that no longer applies is erased by repainting its rectangle; OnDraw then leaves it
    // out.
    if (!ShowsArrow(which)) {
        InvalidateRect(&rect);
        return;
    }
    CBitmap arrow;
    if (!arrow.LoadBitmap(which == 'U' ? kUpperArrow : kLowerArrow))
        return;
    const auto draw = [&](CDC* dc) {
        CDC memory;
        memory.CreateCompatibleDC(dc);
        CBitmap* old = memory.SelectObject(&arrow);
        dc->BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &memory, 0, 0, SRCCOPY);
        // The arrow bitmap must be deselected before the memory context and the bitmap are
        // destroyed at the end of their scopes.
        memory.SelectObject(old);
    };
    if (pDC) {
        draw(pDC);
    } else {
        CClientDC dc(this);
        draw(&dc);
    }
}

void CMainGraphView::OnDraw(CDC* pDC) {
    CSeqGraphView::OnDraw(pDC);
    const CGraphViewer* viewer = Viewer();
    if (!viewer || viewer->m_zoom != 0)
        return;
    // Testing ShowsArrow first matters: for a hidden arrow DrawArrow would invalidate the view
    // from inside its own painting and so cause another paint.
    if (ShowsArrow('U'))
        DrawArrow('U', pDC);
    if (ShowsArrow('L'))
        DrawArrow('L', pDC);
}

void CMainGraphView::OnViewerNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_PRIMER_CHANGED: {
            // A missing record or any value other than 'L' counts as the upper primer.
            const char which = note && note->m_second == 'L' ? 'L' : 'U';
            RefreshButton(which);
            DrawArrow(which, nullptr);
            GetInfoPane().DrawPrimer(which);
            return;
        }
        case NOTIFY_TARNU_LENGTH:
            SetDrawnPosition(GetCurrentPosition());
            CSeqGraphView::OnViewerNotify(code, record);
            return;
        case NOTIFY_SCORE_TABLES:
        // The scale is recomputed before anything is invalidated, so the repaint uses the new
        // values. The status bar follows a change of plot kind but not a change of score tables.
        case NOTIFY_GRAPH_KIND: {
            SetDrawnPosition(GetCurrentPosition());
            ComputeScale();
            const CGraphViewer* viewer = Viewer();
            GetPlotPane().Invalidate();
            // The axis and the legend are drawn on the view itself.
            Invalidate();
            if (viewer && viewer->m_zoom != 0)
                if (CLargeView* overview = GetOverview())
                    overview->Invalidate();
            if (code == NOTIFY_GRAPH_KIND && viewer)
                if (CMainFrame* main = GetMainFrame())
                    main->SetStatusMode(STATUS_VALUE_POSITION, viewer->m_kind);
            return;
        }
        case NOTIFY_READING_FRAME:
        case NOTIFY_RT_SETTINGS:
        case NOTIFY_CODON_TABLE: GetInfoPane().InvalidateTranslationRow(); return;
        case NOTIFY_SHOW_TRANSLATION:
            // LayoutPanes comes before PlaceButtons, which reads the info pane's new rectangle.
            LayoutPanes();
            ComputeScale();
            PlaceButtons();
            Invalidate();
            GetPositionPane().Invalidate();
            GetPlotPane().Invalidate();
            GetInfoPane().Invalidate();
            return;
        default: CSeqGraphView::OnViewerNotify(code, record); return;
    }
}

// Choosing the current kind again does nothing, which spares a document update and a repaint.
void CMainGraphView::SetKind(BYTE kind) {
    const CGraphViewer* viewer = Viewer();
    if (viewer && viewer->m_kind != kind)
        if (CSequenceDoc* doc = GetSequenceDoc())
            doc->SetMainGraphKind(kind);
}

// Frames count from 0 here, while the command names count from 1: ID_FRAME_3 passes 2.
void CMainGraphView::SetFrame(BYTE frame) {
    const CGraphViewer* viewer = Viewer();
    if (viewer && viewer->m_readingFrame != frame)
        if (CSequenceDoc* doc = GetSequenceDoc())
            doc->SetReadingFrame(frame);
}

void CMainGraphView::OnTm() {
    SetKind(kPlotTm);
}
void CMainGraphView::OnGC() {
    SetKind(kPlotGC);
}
void CMainGraphView::OnStability() {
    SetKind(kPlotStability);
}
void CMainGraphView::OnDegeneracy() {
    SetKind(kPlotDegeneracy);
}
void CMainGraphView::OnFrame1() {
    SetFrame(0);
}
void CMainGraphView::OnFrame2() {
    SetFrame(1);
}
void CMainGraphView::OnFrame3() {
    SetFrame(2);
}

void CMainGraphView::OnTranslation() {
    // A document is found through the viewer, so inside this branch Viewer() is not null.
    if (CSequenceDoc* doc = GetSequenceDoc())
        doc->ShowTranslation(Viewer(), TRUE);
}

void CMainGraphView::OnUpperButton() {
    if (CSequenceDoc* doc = GetSequenceDoc())
        doc->SelectPrimerFromCurrent('U');
}

void CMainGraphView::OnLowerButton() {
    if (CSequenceDoc* doc = GetSequenceDoc())
        doc->SelectPrimerFromCurrent('L');
}

void CMainGraphView::OnUpdateTm(CCmdUI* pCmdUI) {
    const CGraphViewer* viewer = Viewer();
    pCmdUI->SetCheck(viewer && viewer->m_kind == kPlotTm);
    // Tm can be chosen for windows of up to 50 letters.
    pCmdUI->Enable(viewer && viewer->m_window < 51);
}

void CMainGraphView::OnUpdateGC(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(Viewer() && Viewer()->m_kind == kPlotGC);
}

void CMainGraphView::OnUpdateStability(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(Viewer() && Viewer()->m_kind == kPlotStability);
}

void CMainGraphView::OnUpdateDegeneracy(CCmdUI* pCmdUI) {
    const CGraphViewer* viewer = Viewer();
    pCmdUI->SetCheck(viewer && viewer->m_kind == kPlotDegeneracy);
    // Degeneracy can be chosen when the sequence holds at least one of these ambiguity letters;
    // without a pool the command is disabled.
    bool ambiguous = false;
    if (const CSequenceDataPool* pool = viewer ? viewer->GetPool() : nullptr)
        for (const char letter : {'B', 'D', 'H', 'K', 'M', 'N', 'R', 'S', 'V', 'W', 'X', 'Y'})
            ambiguous = ambiguous || pool->m_composition.OfLetter(letter) > 0;
    pCmdUI->Enable(ambiguous);
}

void CMainGraphView::OnUpdateFrame(CCmdUI* pCmdUI) {
    const CGraphViewer* viewer = Viewer();
    // One handler serves three commands and needs their ids to be consecutive: ID_FRAME_2 -
    // ID_FRAME_1 = 1 matches m_readingFrame 1.
    pCmdUI->SetCheck(viewer && viewer->m_readingFrame == pCmdUI->m_nID - ID_FRAME_1);
    pCmdUI->Enable(viewer && viewer->m_showTranslation && viewer->m_zoom == 0);
}

void CMainGraphView::OnUpdateTranslation(CCmdUI* pCmdUI) {
    const CGraphViewer* viewer = Viewer();
    pCmdUI->SetText(LookupString(viewer && viewer->m_showTranslation ? 2062 : 2063));
    pCmdUI->Enable(viewer && viewer->m_zoom == 0);
}

BOOL CMainGraphView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    using V = CMainGraphView;
    static constexpr CommandEntry<V> kCommands[] = {
        {ID_GRAPH_TM, &V::OnTm, &V::OnUpdateTm},
        {ID_GRAPH_GC, &V::OnGC, &V::OnUpdateGC},
        {ID_GRAPH_STABILITY_KIND, &V::OnStability, &V::OnUpdateStability},
        {ID_GRAPH_DEGENERACY_KIND, &V::OnDegeneracy, &V::OnUpdateDegeneracy},
        {ID_FRAME_1, &V::OnFrame1, &V::OnUpdateFrame},
        {ID_FRAME_2, &V::OnFrame2, &V::OnUpdateFrame},
        {ID_FRAME_3, &V::OnFrame3, &V::OnUpdateFrame},
        {ID_SHOW_TRANSLATION, &V::OnTranslation, &V::OnUpdateTranslation},
        {ID_UPPER_BUTTON, &V::OnUpperButton, nullptr},
        {ID_LOWER_BUTTON, &V::OnLowerButton, nullptr},
    };
    // The base class table is tried when this one doesn't handle the id.
    return DispatchCommand<V>(*this, kCommands, nID, pCmdUI) || CSeqGraphView::OnCmdMsg(nID, pCmdUI);
}
