/*
 * Keeps one current position visible, highlighted and in step between the graph windows of a
 * document, and switches between the panes at zoom 0 and the overview at higher zooms. Keys,
 * buttons and scrolling write the position into the viewer's data pool, scroll the view, redraw
 * the highlight and then tell the document; notifications from other windows come back through
 * OnViewerNotify, which skips those the view sent itself. Most operations branch on m_zoom,
 * because either the panes or the overview is on display. Settings such as zoom, mean and
 * thresholds are changed through the document. The frequency view adds a replaceable data chooser
 * and its own threshold menu text.
 */
#include "analyses/graphs/seq_graph_view.h"

#include <algorithm>

#include "analyses/graphs/graph_viewer.h"
#include "analyses/graphs/large_view.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/main_frame.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/archive.h"
#include "platform/core/string_table.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/menu.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNAMIC(CGraphButton, CBitmapButton)
IMPLEMENT_DYNAMIC(CSeqGraphView, CGraphView)
IMPLEMENT_DYNCREATE(CFrequencyView, CSeqGraphView)

namespace {

void ChooseFrequencyData(CSequenceDoc& doc) {
    doc.LoadFrequencyData(FALSE, TRUE, TRUE);
}

// The chooser is created on first use and returned by reference, so SetFrequencyDataChooser can
// assign to it.
FrequencyDataChooser& FrequencyChooser() {
    static FrequencyDataChooser chooser = ChooseFrequencyData;
    return chooser;
}

// OnSize places the buttons with literal steps of 16 and 32 pixels, which rest on this size.
constexpr int kButtonSize = 16;

// Buttons in order 103, 104, 101, 102 with their pictures.
struct ButtonSpec {
    UINT id;
    UINT up, down, disabled;
};
// The index of an entry also picks its place in OnSize: the first three stand side by side at the
// left and the fourth at the right edge. The picture ids follow no common order (199, 201, 200 but
// 202, 203, 204), so each is listed.
constexpr ButtonSpec kButtons[4] = {
    {ID_GRAPH_GOTO, 199, 201, 200},
    {ID_GRAPH_CENTRE, 202, 203, 204},
    {ID_GRAPH_FIRST, 193, 194, 195},
    {ID_GRAPH_LAST, 196, 198, 197},
};

// Handlers rely on the record being a NotifyRecord or null, and test for null before reading it.
const NotifyRecord* Note(void* record) {
    return static_cast<const NotifyRecord*>(record);
}

}  // namespace

void SetFrequencyDataChooser(FrequencyDataChooser chooser) {
    // An empty function is replaced by the default, so the stored chooser stays callable.
    FrequencyChooser() = chooser ? std::move(chooser) : FrequencyDataChooser(ChooseFrequencyData);
}

// WS_VISIBLE isn't among the styles, so a button stays hidden until ShowWindow, unless extraStyle
// adds it.
BOOL CGraphButton::CreateButton(UINT id, CWnd* parent, DWORD extraStyle) {
    return Create("", WS_CHILD | BS_OWNERDRAW | extraStyle, CRect(0, 0, kButtonSize, kButtonSize), parent, id);
}

// Can be called again to change the look, as the primer buttons do. The old bitmaps are deleted
// before new ones are loaded into the same members, and SetBitmaps gets pointers to those members,
// so they have to live as long as the button. The focus picture is left out.
void CGraphButton::SetPictures(UINT up, UINT down, UINT disabled) {
    const UINT ids[3] = {up, down, disabled};
    for (int i = 0; i < 3; ++i) {
        m_pictures[i].DeleteObject();
        m_pictures[i].LoadBitmap(ids[i]);
    }
    m_up = up;
    SetBitmaps(&m_pictures[0], &m_pictures[1], nullptr, &m_pictures[2]);
    // Resizing to the bitmap can undo an earlier layout, so callers that change pictures place the
    // button again.
    SizeToContent();
}

CSeqGraphView::CSeqGraphView() = default;
CSeqGraphView::~CSeqGraphView() = default;

CSequenceDoc* CSeqGraphView::GetSequenceDoc() const {
    const CGraphViewer* viewer = Viewer();
    return viewer ? viewer->GetSequenceDoc() : nullptr;
}

int CSeqGraphView::OnCreate() {
    if (CGraphView::OnCreate() == -1)
        return -1;
    for (int i = 0; i < 4; ++i) {
        if (!m_buttons[i].CreateButton(kButtons[i].id, this))
            return -1;
        m_buttons[i].SetPictures(kButtons[i].up, kButtons[i].down, kButtons[i].disabled);
    }
    // The overview starts hidden with an empty rectangle; OnSize gives it the client area and
    // ApplyZoom shows it.
    m_pOverview = new CLargeView;
    if (!m_pOverview->Create(nullptr, nullptr, WS_CHILD, CRect(), this, kOverviewId))
        return -1;
    return 0;
}

// Neighbouring windows overlap in all but one letter, so 6 windows of 5 letters cover 6 + 5 - 1 =
// 10 letters. Without a viewer the width is 1, which keeps the callers' arithmetic valid.
LONG CSeqGraphView::TarnuWidth() const {
    const CGraphViewer* viewer = Viewer();
    return viewer ? viewer->m_windowsPerTarnu + viewer->m_window - 1 : 1;
}

LONG CSeqGraphView::LastValidPosition() const {
    const CGraphViewer* viewer = Viewer();
    if (!viewer)
        return 0;
    // Equals the length minus TarnuWidth(): with 100 letters and a width of 10 the last start is
    // 90, covering 90 to 99. A sequence shorter than the tarnu gives 0, not a negative position.
    return std::max<LONG>(0, viewer->m_length - viewer->m_windowsPerTarnu - viewer->m_window + 1);
}

bool CSeqGraphView::DrawsFrames() const {
    const CGraphViewer* viewer = Viewer();
    return viewer && viewer->m_zoom == 0;
}

void CSeqGraphView::ShowButtons(bool show) {
    for (CGraphButton& button : m_buttons)
        button.ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CSeqGraphView::OnInitialUpdate() {
    CGraphView::OnInitialUpdate();
    if (m_pOverview)
        m_pOverview->OnInitialUpdate();
    // ApplyZoom is virtual, so a derived view also sets up its own controls at this point.
    ApplyZoom();
    MakeCurrentVisible();
}

void CSeqGraphView::OnSize(UINT nType, int cx, int cy) {
    CGraphView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE)
        return;
    CRect client;
    GetClientRect(&client);
    const int y = client.bottom - kButtonSize;
    const int xs[4] = {client.left, client.left + 16, client.left + 32, client.right - 16};
    // With a client area 400 pixels wide the buttons stand at x = 0, 16, 32 and 384. Each child is
    // moved only if its window exists.
    for (int i = 0; i < 4; ++i)
        if (m_buttons[i].GetWidget())
            m_buttons[i].MoveWindow(xs[i], y, kButtonSize, kButtonSize);
    // The overview is resized even while hidden, so it fits when the zoom changes.
    if (m_pOverview && m_pOverview->GetWidget())
        m_pOverview->MoveWindow(&client);
    const CGraphViewer* viewer = Viewer();
    // A narrower window shows fewer bases, which can push the current tarnu out of sight.
    if (IsInitialised() && viewer && viewer->m_zoom == 0)
        MakeCurrentVisible();
}

// Exchanges the panes and buttons for the overview or back, according to the zoom already stored
// in the viewer. On return to zoom 0 the tarnu is centred and the other graph windows are told to
// centre too.
void CSeqGraphView::ApplyZoom() {
    const CGraphViewer* viewer = Viewer();
    if (!viewer || !m_pOverview)
        return;
    if (viewer->m_zoom != 0) {
        ShowPanes(false);
        ShowButtons(false);
        m_pOverview->ShowWindow(SW_SHOW);
        m_pOverview->Relayout();
        m_pOverview->EnsureVisible();
        return;
    }
    m_pOverview->ShowWindow(SW_HIDE);
    ShowPanes(true);
    ShowButtons(true);
    Invalidate();
    MakeCurrentVisible();
    Centre(true);
}

// Scrolls as little as needed, and not at all when the tarnu is already in view.
void CSeqGraphView::MakeCurrentVisible() {
    const CGraphViewer* viewer = Viewer();
    if (!viewer)
        return;
    if (viewer->m_zoom != 0) {
        if (m_pOverview)
            m_pOverview->EnsureVisible();
        return;
    }
    const LONG p = GetCurrentPosition();
    const LONG first = GetFirstVisiblePos();
    const LONG visible = GetVisibleBases();
    const LONG end = p + TarnuWidth() - 1;
    if (p < first)
        ScrollTo(p);
    else if (end > first + visible - 1)
        ScrollTo(std::min(p, end - visible + 1));
}

void CSeqGraphView::Centre(bool broadcast) {
    const CGraphViewer* viewer = Viewer();
    if (!viewer || viewer->m_zoom != 0)
        return;
    const LONG width = TarnuWidth();
    const LONG visible = GetVisibleBases();
    // Half of the spare room goes to the left: width 10 in 50 visible bases at position 100
    // scrolls to 80, leaving 20 bases on each side. A tarnu that fills the view isn't scrolled,
    // but the broadcast still goes out.
    if (width < visible) {
        const LONG target = GetCurrentPosition() - (visible - width) / 2;
        ScrollTo(std::max<LONG>(0, target));
    }
    if (!broadcast)
        return;
    if (CSequenceDoc* doc = GetSequenceDoc()) {
        NotifyRecord record;
        // Naming the sender lets this view ignore its own message. Receivers call Centre(false),
        // so the broadcast isn't echoed. The record is a local and must not be kept after the
        // call.
        record.m_first = this;
        doc->Notify(NOTIFY_CENTER_POSITION, &record);
    }
}

// Needs the drawn position to be where the highlight really stands, since that is where it is
// removed. The new position is therefore stored last, after both spots have been redrawn.
void CSeqGraphView::RedrawCurrent() {
    const CGraphViewer* viewer = Viewer();
    if (!viewer)
        return;
    const LONG current = GetCurrentPosition();
    if (viewer->m_zoom == 0) {
        GetPlotPane().MoveHighlight(GetDrawnPosition(), current);
        GetInfoPane().DrawCurrentMarker();
    } else if (m_pOverview && GetDrawnPosition() != current) {
        m_pOverview->MarkPosition(GetDrawnPosition());
        m_pOverview->MarkPosition(current);
    }
    SetDrawnPosition(current);
}

// Stores the position as given, so callers must keep it within 0 and LastValidPosition().
// Scrolling comes before the highlight is redrawn, and the notification comes last with distance
// 0, since it reports a move and no scroll.
void CSeqGraphView::SetCurrentPosition(LONG position, BOOL notify) {
    CGraphViewer* viewer = Viewer();
    if (!viewer || !viewer->GetPool())
        return;
    viewer->GetPool()->m_currentPosition = position;
    MakeCurrentVisible();
    RedrawCurrent();
    if (notify)
        if (CSequenceDoc* doc = GetSequenceDoc())
            doc->NotifyCurrentPositionChanged(this, 0);
}

void CSeqGraphView::GoTo(LONG position) {
    const CGraphViewer* viewer = Viewer();
    // A position outside the range, or a missing viewer, gives a beep and changes nothing.
    if (viewer && position >= 0 && position <= viewer->m_count - viewer->m_windowsPerTarnu)
        SetCurrentPosition(position, TRUE);
    else
        MessageBeep(0);
}

void CSeqGraphView::ScrollBy(LONG n, BOOL moveCurrent) {
    CGraphViewer* viewer = Viewer();
    if (!viewer || !viewer->GetPool())
        return;
    // The position and the scroll offset are limited separately, so near an end the tarnu can
    // still move when the view can't. No notification is sent here.
    if (moveCurrent)
        viewer->GetPool()->m_currentPosition = std::clamp<LONG>(GetCurrentPosition() + n, 0, LastValidPosition());
    const LONG first = GetFirstVisiblePos();
    // The target is limited first and the base gets the real distance: with 100 plotted, 40
    // visible and first = 50, a step of 40 becomes 10, because the view can start no later than
    // 60.
    const LONG target = std::clamp<LONG>(first + n, 0, std::max<LONG>(0, GetPlottedLength() - GetVisibleBases()));
    CGraphView::ScrollBy(target - first, moveCurrent);
    if (viewer->m_zoom == 0)
        RedrawCurrent();
}

void CSeqGraphView::OnScrollEnded(LONG firstVisible) {
    // Reports how far the view moved since the last finished scroll, so a drag from 20 to 50 is
    // passed on once as 30.
    const LONG distance = firstVisible - m_lastScrollEnd;
    m_lastScrollEnd = firstVisible;
    if (CSequenceDoc* doc = GetSequenceDoc())
        doc->NotifyCurrentPositionChanged(this, distance);
}

void CSeqGraphView::KeyMove(LONG position) {
    // Notification is off here; the flag makes OnKeyUp send it, so a held key that repeats causes
    // one message instead of one per step.
    SetCurrentPosition(position, FALSE);
    m_keyMovePending = true;
}

void CSeqGraphView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    const CGraphViewer* viewer = Viewer();
    if (!viewer)
        return;
    const bool zoomed = viewer->m_zoom != 0;
    const LONG p = GetCurrentPosition();
    const LONG last = LastValidPosition();
    const LONG visible = GetVisibleBases();
    switch (nChar) {
        case VK_RETURN:
            if (CSequenceDoc* doc = GetSequenceDoc())
                doc->AskCurrentPosition();
            return;
        case VK_SPACE: Centre(true); return;
        case VK_PRIOR:
            if (zoomed) {
                m_pOverview->ScrollUp();
            } else if (p >= 1) {
                // A page that would pass the start goes to 0 instead: with 50 visible bases,
                // position 30 jumps to 0 and position 80 scrolls back to 30.
                if (p - visible < 0) {
                    KeyMove(0);
                } else {
                    ScrollBy(-visible, TRUE);
                    // ScrollBy doesn't set this flag, so it is set here to have the move reported
                    // on key release.
                    m_keyMovePending = true;
                }
            }
            return;
        case VK_NEXT:
            if (zoomed) {
                m_pOverview->ScrollDown();
            } else if (p < last) {
                // Mirrors VK_PRIOR: a page that would pass the last valid position stops there.
                if (p + visible > last) {
                    KeyMove(last);
                } else {
                    ScrollBy(visible, TRUE);
                    m_keyMovePending = true;
                }
            }
            return;
        case VK_END: KeyMove(last); return;
        case VK_HOME: KeyMove(0); return;
        case VK_UP:
            // Up scrolls the overview when zoomed; with the panes shown it acts like Left. Down
            // and Right are paired the same way.
            if (zoomed) {
                m_pOverview->ScrollUp();
                return;
            }
            [[fallthrough]];
        case VK_LEFT:
            if (p - 1 >= 0)
                KeyMove(p - 1);
            return;
        case VK_DOWN:
            if (zoomed) {
                m_pOverview->ScrollDown();
                return;
            }
            [[fallthrough]];
        case VK_RIGHT:
            if (p + 1 <= last)
                KeyMove(p + 1);
            return;
        // Other keys go straight to CTarnuView, without passing through CGraphView.
        default: CTarnuView::OnKeyDown(nChar, nRepCnt, nFlags); return;
    }
}

void CSeqGraphView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // The flag isn't tied to a key, so the first release of any key sends the delayed notification
    // and ends the handling there.
    if (m_keyMovePending) {
        m_keyMovePending = false;
        if (CSequenceDoc* doc = GetSequenceDoc())
            doc->NotifyCurrentPositionChanged(this, 0);
        return;
    }
    CGraphView::OnKeyUp(nChar, nRepCnt, nFlags);
}

// While zoomed the overview takes over from the panes: the status bar is set for the plot kind and
// the overview resumes. Otherwise the base class does the work.
void CSeqGraphView::Activate() {
    const CGraphViewer* viewer = Viewer();
    if (!viewer || viewer->m_zoom == 0 || !m_pOverview) {
        CGraphView::Activate();
        return;
    }
    if (CMainFrame* main = GetMainFrame())
        main->SetStatusMode(STATUS_VALUE_POSITION, viewer->m_kind);
    m_pOverview->Resume();
}

void CSeqGraphView::Deactivate(CWnd* pGaining) {
    const CGraphViewer* viewer = Viewer();
    if (!viewer || viewer->m_zoom == 0 || !m_pOverview) {
        CGraphView::Deactivate(pGaining);
        return;
    }
    // If the window gaining activation is this view or lies inside it, the view stays active and
    // the overview keeps running. A null window ends the loop at once and counts as leaving.
    for (CWnd* wnd = pGaining; wnd; wnd = wnd->GetParent())
        if (wnd == this)
            return;
    m_pOverview->Suspend();
    if (CMainFrame* main = GetMainFrame())
        main->SetStatusMode(STATUS_NOTHING, SLM_NONE);
}

// The cursor belongs to whichever part is on display, so this and DisableCursor choose between
// overview and panes by the same test.
void CSeqGraphView::EnableCursor() {
    const CGraphViewer* viewer = Viewer();
    if (viewer && viewer->m_zoom != 0 && m_pOverview)
        m_pOverview->Enable();
    else
        CGraphView::EnableCursor();
}

void CSeqGraphView::DisableCursor() {
    const CGraphViewer* viewer = Viewer();
    if (viewer && viewer->m_zoom != 0 && m_pOverview)
        m_pOverview->Disable();
    else
        CGraphView::DisableCursor();
}

void CSeqGraphView::UpdateScrollRange() {
    CGraphView::UpdateScrollRange();
    if (IsInitialised() && m_pOverview)
        m_pOverview->Relayout();
}

void CSeqGraphView::SaveScrollState(CArchive& ar) {
    CGraphView::SaveScrollState(ar);
    // The overview's offset follows the base data and is written as 0 when there is no overview,
    // so the archive layout stays the same and LoadScrollState can read it unconditionally.
    ar << static_cast<LONG>(m_pOverview ? m_pOverview->GetScrollPosition().y : 0);
}

void CSeqGraphView::LoadScrollState(CArchive& ar) {
    CGraphView::LoadScrollState(ar);
    LONG y = 0;
    ar >> y;
    // A negative stored offset is raised to 0.
    if (m_pOverview)
        m_pOverview->ScrollToPosition(CPoint(0, std::max<LONG>(0, y)));
}

void CSeqGraphView::ShowContextMenu(CPoint screen) {
    // The cursor is off while the menu is tracked and comes back afterwards; the view is made
    // active first.
    DisableCursor();
    MakeActive();
    TrackContextMenu(CMenu::FromResource(ContextMenuId()), screen.x, screen.y);
    EnableCursor();
}

void CSeqGraphView::OnContextMenu(CWnd*, CPoint point) {
    ShowContextMenu(point);
}

// The zoom is read once, before the switch. For NOTIFY_GRAPH_ZOOM the handler expects the viewer
// to hold the new value already.
void CSeqGraphView::OnViewerNotify(UINT code, void* record) {
    const CGraphViewer* viewer = Viewer();
    if (!viewer)
        return;
    const NotifyRecord* note = Note(record);
    const bool zoomed = viewer->m_zoom != 0;
    switch (code) {
        case NOTIFY_IDLE:
            if (zoomed && m_pOverview)
                m_pOverview->OnIdle();
            else
                CGraphView::OnViewerNotify(code, record);
            return;
        case NOTIFY_POSITION_CHANGED:
            // The sender has already scrolled and redrawn itself; doing it again would apply the
            // distance twice.
            if (note && note->m_first == this)
                return;
            if (!zoomed) {
                // Scrolling by the sender's distance keeps the windows on the same stretch;
                // MakeCurrentVisible then corrects the view if the tarnu is still out of sight.
                if (note && note->m_second != 0)
                    CGraphView::ScrollTo(GetFirstVisiblePos() + note->m_second);
                MakeCurrentVisible();
            } else if (m_pOverview) {
                m_pOverview->EnsureVisible();
            }
            RedrawCurrent();
            return;
        case NOTIFY_CENTER_POSITION:
            if (!note || note->m_first != this)
                Centre(false);
            return;
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_DNA_RNA:
        case NOTIFY_TARNU_LENGTH:
            // The scroll range is updated before the position is brought into view, because these
            // changes can alter the plotted length. The whole view is repainted, so the drawn
            // position is simply set rather than the highlight moved.
            UpdateScrollRange();
            MakeCurrentVisible();
            ComputeScale();
            SetDrawnPosition(GetCurrentPosition());
            Invalidate();
            if (zoomed && m_pOverview)
                m_pOverview->Invalidate();
            for (CWnd* pane : {static_cast<CWnd*>(&GetPositionPane()), static_cast<CWnd*>(&GetPlotPane()),
                               static_cast<CWnd*>(&GetInfoPane())})
                pane->Invalidate();
            return;
        case NOTIFY_NUMBERING_CHANGED:
            GetPositionPane().Invalidate();
            if (zoomed && m_pOverview)
                m_pOverview->Invalidate();
            return;
        // Changed values need a full repaint, since the old lines have to disappear.
        case NOTIFY_THRESHOLDS:
            if (zoomed && m_pOverview)
                m_pOverview->Invalidate();
            else
                GetPlotPane().Invalidate();
            return;
        case NOTIFY_SHOW_THRESHOLDS:
        case NOTIFY_SHOW_MEAN:
            if (zoomed && m_pOverview) {
                m_pOverview->Invalidate();
            } else if (note && note->m_second) {
                if (code == NOTIFY_SHOW_MEAN)
                    GetPlotPane().DrawMeanLine(nullptr);
                else
                    GetPlotPane().DrawThresholdLines(nullptr);
            } else {
                GetPlotPane().Invalidate();
            }
            return;
        case NOTIFY_GRAPH_ZOOM:
            ApplyZoom();
            if (zoomed && m_pOverview) {
                m_pOverview->Relayout();
                m_pOverview->Invalidate();
            }
            return;
        default: CGraphView::OnViewerNotify(code, record); return;
    }
}

void CSeqGraphView::SetZoom(BYTE zoom) {
    CGraphViewer* viewer = Viewer();
    CSequenceDoc* doc = GetSequenceDoc();
    // Does nothing when the zoom is already set; otherwise the document makes the change and
    // NOTIFY_GRAPH_ZOOM applies it to the window.
    if (viewer && doc && viewer->m_zoom != zoom)
        doc->SetGraphZoom(viewer, zoom);
}

// The commands count from 1 and m_zoom from 0, so this one selects the panes and the next two the
// overview.
void CSeqGraphView::OnZoom1() {
    SetZoom(0);
}
void CSeqGraphView::OnZoom2() {
    SetZoom(1);
}
void CSeqGraphView::OnZoom3() {
    SetZoom(2);
}

void CSeqGraphView::OnShowMean() {
    if (CSequenceDoc* doc = GetSequenceDoc())
        doc->ShowMeanLine(Viewer(), TRUE);
}

void CSeqGraphView::OnShowThresholds() {
    if (CSequenceDoc* doc = GetSequenceDoc())
        doc->ShowThresholds(Viewer(), TRUE);
}

// Unlike the Home and End keys, these buttons notify the other windows at once.
void CSeqGraphView::OnFirst() {
    SetCurrentPosition(0, TRUE);
}
void CSeqGraphView::OnLast() {
    SetCurrentPosition(LastValidPosition(), TRUE);
}

void CSeqGraphView::OnGoTo() {
    if (CSequenceDoc* doc = GetSequenceDoc())
        doc->AskCurrentPosition();
}

void CSeqGraphView::OnCentre() {
    Centre(true);
}

void CSeqGraphView::OnUpdateZoom1(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(Viewer() && Viewer()->m_zoom == 0);
}
void CSeqGraphView::OnUpdateZoom2(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(Viewer() && Viewer()->m_zoom == 1);
}
void CSeqGraphView::OnUpdateZoom3(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(Viewer() && Viewer()->m_zoom == 2);
}

void CSeqGraphView::OnUpdateMean(CCmdUI* pCmdUI) {
    const CGraphViewer* viewer = Viewer();
    pCmdUI->SetText(LookupString(viewer && viewer->m_showMean ? 2056 : 2057));
    // Available at zooms 0 and 1, not at 2.
    pCmdUI->Enable(viewer && viewer->m_zoom <= 1);
}

void CSeqGraphView::OnUpdateThresholds(CCmdUI* pCmdUI) {
    const CGraphViewer* viewer = Viewer();
    pCmdUI->SetText(LookupString(viewer && viewer->m_showThresholds ? 2058 : 2059));
    // As for the mean line, but also disabled for the degeneracy plot.
    pCmdUI->Enable(viewer && viewer->m_zoom <= 1 && viewer->m_kind != kPlotDegeneracy);
}

BOOL CSeqGraphView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    using V = CSeqGraphView;
    static constexpr CommandEntry<V> kCommands[] = {
        {ID_ZOOM_1, &V::OnZoom1, &V::OnUpdateZoom1},
        {ID_ZOOM_2, &V::OnZoom2, &V::OnUpdateZoom2},
        {ID_ZOOM_3, &V::OnZoom3, &V::OnUpdateZoom3},
        {ID_SHOW_MEAN, &V::OnShowMean, &V::OnUpdateMean},
        {ID_SHOW_THRESHOLDS, &V::OnShowThresholds, &V::OnUpdateThresholds},
        {ID_GRAPH_FIRST, &V::OnFirst, nullptr},
        {ID_GRAPH_LAST, &V::OnLast, nullptr},
        {ID_GRAPH_GOTO, &V::OnGoTo, nullptr},
        {ID_GRAPH_CENTRE, &V::OnCentre, nullptr},
    };
    return DispatchCommand<V>(*this, kCommands, nID, pCmdUI) || CGraphView::OnCmdMsg(nID, pCmdUI);
}

// ---------------------------------------------------------------------------------
// The frequency graph

void CFrequencyView::OnChangeData() {
    if (CSequenceDoc* doc = GetSequenceDoc())
        if (FrequencyChooser())
            FrequencyChooser()(*doc);
}

void CFrequencyView::OnUpdateChangeData(CCmdUI* pCmdUI) {
    pCmdUI->Enable(static_cast<bool>(FrequencyChooser()));
}

// Has its own pair of menu texts and, unlike the base handler, doesn't look at the plot kind.
void CFrequencyView::OnUpdateThresholdValue(CCmdUI* pCmdUI) {
    const CGraphViewer* viewer = Viewer();
    pCmdUI->SetText(LookupString(viewer && viewer->m_showThresholds ? 2060 : 2061));
    pCmdUI->Enable(viewer && viewer->m_zoom <= 1);
}

BOOL CFrequencyView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    using V = CFrequencyView;
    static constexpr CommandEntry<V> kCommands[] = {
        {ID_CHANGE_FREQUENCY_DATA, &V::OnChangeData, &V::OnUpdateChangeData},
    };
    // OnUpdateThresholds isn't virtual, so the menu update is caught here before the base table
    // sees it. The command itself arrives with a null pCmdUI and falls through to the base class.
    if (nID == ID_SHOW_THRESHOLDS && pCmdUI) {
        OnUpdateThresholdValue(pCmdUI);
        return TRUE;
    }
    return DispatchCommand<V>(*this, kCommands, nID, pCmdUI) || CSeqGraphView::OnCmdMsg(nID, pCmdUI);
}

void CFrequencyView::OnViewerNotify(UINT code, void* record) {
    // A new table changes the plotted values, so the scale is recomputed first and then everything
    // is repainted, including the overview at whatever zoom.
    if (code == NOTIFY_FREQUENCY_TABLE) {
        ComputeScale();
        Invalidate();
        GetPositionPane().Invalidate();
        GetPlotPane().Invalidate();
        GetInfoPane().Invalidate();
        if (CLargeView* overview = GetOverview())
            overview->Invalidate();
        return;
    }
    CSeqGraphView::OnViewerNotify(code, record);
}
