/*
 * Turns commands from the dialog bar and notifications from the viewer into changes of one number,
 * m_shownLevel, and keeps the bar, both panes and the status bar in step with it. Level n stands
 * for the state after pick n-1, whose button has index n-2, so levels 0 and 1 have no button. The
 * picks stay in the viewer's engine; ShowLevel and RebuildBar read their strands from there and
 * hand them to the bar. Saved work restores the splitter rows, the scroll positions and the shown
 * level, once they have been checked.
 */
#include "search/multiplex/mplx_frame.h"

#include <algorithm>

#include "app/shell/notify_codes.h"
#include "chemistry/sequence/position_numbering.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/picture_resources.h"
#include "search/multiplex/mplx_panes.h"
#include "search/multiplex/mplx_viewer.h"
#include "search/search_ids.h"
#include "search/windows/result_window_support.h"

IMPLEMENT_DYNAMIC(CMplxDialogBar, CDialogBar)
IMPLEMENT_DYNCREATE(CMultiplexingFrame, CChildFrame)

using result_windows::LoadText;

namespace {

// Id of the second status pane, which OnCreate and UpdateStatusBar address by its index, 1.
constexpr UINT kPairCountIndicator = 140;

// Normal, pressed and focused images by strand and state.
struct ButtonImages {
    // Bitmap resource ids. SetLevelButton records the normal one, and there 0 is reserved for a
    // hidden button.
    UINT normal, pressed, focused;
};

// A strand other than 'U' gets the lower images, and that includes the 0 of an empty entry.
ButtonImages ImagesFor(char strand, bool highlighted) {
    if (highlighted)
        return strand == 'U' ? ButtonImages{279, 277, 277} : ButtonImages{278, 277, 277};
    return strand == 'U' ? ButtonImages{274, 277, 275} : ButtonImages{276, 277, 275};
}

}  // namespace

// ---------------------------------------------------------------------------------
// The dialog bar

UINT CMplxDialogBar::ButtonId(int index) {
    // Indices 0 to 4 give 1278 to 1282, and 5 to 11 give 1284 to 1290. The index is not checked
    // here.
    return index < 5 ? 1278 + static_cast<UINT>(index) : 1279 + static_cast<UINT>(index);
}

// Searches through ButtonId instead of subtracting, so the gap in the ids is handled in one place:
// 1284 gives 5 and 1283 gives -1.
int CMplxDialogBar::ButtonIndex(UINT id) {
    for (int b = 0; b < kButtons; ++b)
        if (ButtonId(b) == id)
            return b;
    return -1;
}

// Supplies the member buttons as the window objects of the pick controls, so that calls on
// m_buttons act on the controls in the bar. Other ids are left to the base class.
CWnd* CMplxDialogBar::GetControlObject(const DialogControl& control) {
    const int index = ButtonIndex(control.id);
    if (index >= 0)
        return &m_buttons[index];
    return CDialogBar::GetControlObject(control);
}

void CMplxDialogBar::AutoLoadButtons() {
    for (CBitmapButton& button : m_buttons)
        button.AutoLoad();
}

UINT CMplxDialogBar::GetButtonImage(int index) const {
    return index >= 0 && index < kButtons ? m_images[index] : 0;
}

// Serves both to show a new button and to change the look of a visible one. It takes the focus
// each time, so when two buttons are set in a row, the one that should keep the focus must come
// last.
void CMplxDialogBar::SetLevelButton(int index, char strand, bool highlighted) {
    if (index < 0 || index >= kButtons)
        return;
    const ButtonImages ids = ImagesFor(strand, highlighted);
    CBitmap normal, pressed, focused;
    normal.LoadBitmap(ids.normal);
    pressed.LoadBitmap(ids.pressed);
    focused.LoadBitmap(ids.focused);
    CBitmapButton& button = m_buttons[index];
    button.SetBitmaps(&normal, &pressed, &focused);
    // A nonzero image also marks the button as in use, which OnUpdateCmdUI relies on.
    m_images[index] = ids.normal;
    button.ShowWindow(SW_SHOW);
    button.EnableWindow(TRUE);
    button.SetFocus();
}

// The flag is stored even when the control is not there, so IsPairsEnabled reports the last
// request and not the state of a window.
void CMplxDialogBar::EnablePairsButton(bool enable) {
    m_pairsEnabled = enable;
    if (CWnd* button = GetDlgItem(static_cast<int>(ID_MPLX_PAIRS)))
        button->EnableWindow(enable);
}

void CMplxDialogBar::EnableUnselectButton(bool enable) {
    m_unselectEnabled = enable;
    if (CWnd* button = GetDlgItem(static_cast<int>(ID_MPLX_UNSELECT)))
        button->EnableWindow(enable);
}

// Here n counts from 1: n = 3 hides indices 2 to 11 and keeps the buttons of picks 1 and 2.
void CMplxDialogBar::HideLevelButtonsFrom(int n) {
    if (n < 1 || n > kButtons)
        return;
    for (int b = n - 1; b < kButtons; ++b) {
        m_buttons[b].EnableWindow(FALSE);
        m_buttons[b].ShowWindow(SW_HIDE);
        m_images[b] = 0;
    }
}

void CMplxDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    // The base class goes first because its update may enable buttons, and the loop below must
    // have the last word.
    CDialogBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // Hidden pick buttons stay disabled whatever the update said.
    for (int b = 0; b < kButtons; ++b)
        if (m_images[b] == 0)
            m_buttons[b].EnableWindow(FALSE);
}

// ---------------------------------------------------------------------------------
// The frame

CMplxViewer* CMultiplexingFrame::Viewer() const {
    // Until OnCreate has stored the viewer, each call does the cast again, so the methods that run
    // earlier can use this too. The result is null for a viewer of another type.
    return m_pMplxViewer ? m_pMplxViewer : dynamic_cast<CMplxViewer*>(GetViewer());
}

// The strand number is also the splitter row. The splitter holds the outer panes, and the cell
// area is reached through them.
CMplxView* CMultiplexingFrame::GetCandidates(int strand) const {
    auto* pane = dynamic_cast<CMultiplexingView*>(m_splitter.GetPane(strand, 0));
    return pane ? pane->GetCandidates() : nullptr;
}

bool CMultiplexingFrame::PairsExist() const {
    const CMplxViewer* viewer = Viewer();
    const CPrimerPairArray* pairs = viewer ? viewer->GetPairs() : nullptr;
    return pairs && !pairs->IsEmpty();
}

int CMultiplexingFrame::OnCreate() {
    if (CChildFrame::OnCreate() == -1)
        return -1;
    if (!m_bar.Create(this, CMplxDialogBar::kTemplateId, CBRS_ALIGN_TOP, AFX_IDW_TOOLBAR))
        return -1;
    if (!m_statusBar.Create(this))
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, kPairCountIndicator};
    if (!m_statusBar.SetIndicators(indicators, 2))
        return -1;
    {
        CClientDC dc(this);
        CGdiObject* old = dc.SelectStockObject(DEFAULT_GUI_FONT);
        // The pair count pane gets a fixed width: that of the text for no pairs plus 16 pixels.
        // UpdateStatusBar changes the text later without measuring again.
        const CString text = LoadText(4287);
        const int width = dc.GetTextExtent(text.c_str(), static_cast<int>(text.GetLength())).cx + 16;
        dc.SelectObject(old);
        m_statusBar.SetPaneInfo(1, kPairCountIndicator, SBPS_NORMAL, width);
    }
    m_bar.AutoLoadButtons();
    m_bar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    EnableFrameDocking(*this, CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    DockControlBar(*this, &m_bar);
    m_bar.SetOwner(this);
    m_pMplxViewer = dynamic_cast<CMplxViewer*>(GetViewer());
    // The engine may already hold picks and pairs when the window opens, so both push buttons
    // start from the actual state.
    m_bar.EnablePairsButton(PairsExist());
    m_bar.EnableUnselectButton(m_shownLevel > 1);
    UpdateStatusBar();
    return 0;
}

BOOL CMultiplexingFrame::OnCreateClient() {
    if (!m_splitter.CreateStatic(this, 2, 1))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // Each row asks for half the client height less 27 pixels, so 400 gives 173. Below 54 pixels
    // the request stays at 0 and does not turn negative.
    const int height = std::max(0, client.Height() / 2 - 27);
    if (!m_splitter.CreateView(0, 0, RUNTIME_CLASS(CMultiplexingView), CSize(0, height), m_pCreateContext) ||
        !m_splitter.CreateView(1, 0, RUNTIME_CLASS(CMultiplexingView), CSize(0, height), m_pCreateContext))
        return FALSE;
    // The views are created before they know their strand. It has to be set before their initial
    // update, which reads that strand's range from the engine.
    for (int row = 0; row < 2; ++row)
        if (auto* pane = dynamic_cast<CMultiplexingView*>(m_splitter.GetPane(row, 0)))
            pane->SetStrand(static_cast<BYTE>(row));
    const CMplxViewer* viewer = Viewer();
    // The level is only recorded here; no pick button is set.
    m_shownLevel = viewer ? viewer->Engine().CurrentLevel() : 0;
    return TRUE;
}

// Going from level 2 to level 4 takes the highlight off button 0 and gives it to button 2, with
// the strand of pick 3. The engine must already hold the picks for the new level, and asking for
// the level already shown does nothing.
void CMultiplexingFrame::ShowLevel(int level) {
    CMplxViewer* viewer = Viewer();
    if (!viewer || level == m_shownLevel)
        return;
    const CMplxEngine& engine = viewer->Engine();
    // The old button is handled while m_shownLevel still names it, and before the new one, so that
    // the focus ends on the new one.
    if (m_shownLevel > 1)
        m_bar.SetLevelButton(m_shownLevel - 2, static_cast<char>(engine.Pick(m_shownLevel - 1).m_strand), false);
    m_shownLevel = level;
    if (level > 1)
        m_bar.SetLevelButton(level - 2, static_cast<char>(engine.Pick(level - 1).m_strand), true);
    // The cells depend on the engine's current level, not on the shown one, but picks and undos
    // arrive here as a change of level, so this is where they become visible.
    for (int strand = 0; strand < 2; ++strand)
        if (CMplxView* pane = GetCandidates(strand))
            pane->RedrawLines();
    if (level > 1)
        viewer->GoToPick(level);
    m_bar.EnablePairsButton(PairsExist());
    m_bar.EnableUnselectButton(m_shownLevel > 1);
    UpdateStatusBar();
}

void CMultiplexingFrame::UpdateStatusBar() {
    const CMplxViewer* viewer = Viewer();
    if (!viewer || !m_statusBar.GetWidget())
        return;
    CString pick;
    // Levels 0 and 1 have no pick to name, and the first pane is then set to an empty text.
    if (m_shownLevel >= 2) {
        const MplxPickEntry entry = viewer->Engine().Pick(m_shownLevel - 1);
        pick.Format(LoadText(entry.m_strand == 'U' ? 4285 : 4286).c_str(), static_cast<long>(m_shownLevel - 1),
                    static_cast<long>(PositionNumber(entry.m_position, viewer->GetFirstNumber())));
    }
    m_statusBar.SetPaneText(0, pick.c_str());
    const CPrimerPairArray* pairs = viewer->GetPairs();
    const LONG count = pairs ? pairs->GetSize() : 0;
    CString text;
    if (count == 0) {
        text = LoadText(4287);
    } else {
        CString format = LoadText(4288);
        // For a single pair the last character of the format is cut off, so string 4288 has to end
        // in a character that only the plural needs.
        if (count == 1 && format.GetLength() > 0)
            format = format.Left(format.GetLength() - 1);
        text.Format(format.c_str(), static_cast<long>(count));
    }
    m_statusBar.SetPaneText(1, text.c_str());
}

// With level 4 shown, picks 3 and later go, level 3 is shown and buttons 2 to 11 are hidden.
void CMultiplexingFrame::OnUnselect() {
    CMplxViewer* viewer = Viewer();
    if (!viewer || m_shownLevel < 2)
        return;
    const int shown = m_shownLevel;
    viewer->UndoToLevel(shown);
    // This has to come before the hiding, because ShowLevel gives the old button its plain image
    // and so makes it visible again although its pick is gone.
    ShowLevel(shown - 1);
    // The buttons of the removed picks.
    m_bar.HideLevelButtonsFrom(m_shownLevel);
}

// A null pCmdUI means that the command is to be carried out; otherwise only its state is asked
// for. The ids handled here return TRUE even when the command is disabled, so it does not travel
// on to the child frame.
BOOL CMultiplexingFrame::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    CMplxViewer* viewer = Viewer();
    if (nID == ID_MPLX_PAIRS || nID == ID_MPLX_UNSELECT) {
        const bool enabled = nID == ID_MPLX_PAIRS ? PairsExist() : m_shownLevel >= 2;
        if (pCmdUI)
            pCmdUI->Enable(enabled);
        else if (enabled && viewer && nID == ID_MPLX_PAIRS)
            viewer->ShowPairs();
        else if (enabled)
            OnUnselect();
        return TRUE;
    }
    // Button b leads to level b + 2. At current level 4, buttons 0, 1 and 2 respond and button 3
    // does not.
    if (const int b = CMplxDialogBar::ButtonIndex(nID); b >= 0) {
        const bool made = viewer && b + 2 <= viewer->Engine().CurrentLevel();
        if (pCmdUI)
            pCmdUI->Enable(made);
        else if (made)
            ShowLevel(b + 2);
        return TRUE;
    }
    if (nID >= ID_MPLX_ZOOM_FIRST && nID <= ID_MPLX_ZOOM_LAST) {
        // Zoom steps count from 1, so the first id of the range is step 1.
        const auto zoom = static_cast<BYTE>(nID - ID_MPLX_ZOOM_FIRST + 1);
        if (pCmdUI) {
            pCmdUI->Enable(viewer != nullptr);
            pCmdUI->SetCheck(viewer && viewer->GetZoom() == zoom ? 1 : 0);
        } else if (viewer) {
            viewer->SetZoom(zoom);
        }
        return TRUE;
    }
    return CChildFrame::OnCmdMsg(nID, pCmdUI);
}

void CMultiplexingFrame::OnNotify(UINT code, void* record) {
    switch (code) {
        case NOTIFY_IDLE:
            for (int strand = 0; strand < 2; ++strand)
                if (CMplxView* pane = GetCandidates(strand))
                    pane->CheckHover();
            return;
        case NOTIFY_GRAPH_ZOOM:
            for (int strand = 0; strand < 2; ++strand)
                if (CMplxView* pane = GetCandidates(strand))
                    pane->OnZoomChanged();
            return;
        case NOTIFY_MPLX_RESET:
            // Showing the first pick and then unselecting it removes every pick, whichever level
            // was shown before.
            if (m_shownLevel >= 2) {
                ShowLevel(2);
                OnUnselect();
            }
            return;
        case NOTIFY_MPLX_PICK:
            // The second value of the record is the level to show; a notification without a record
            // changes nothing.
            if (const auto* note = static_cast<const NotifyRecord*>(record))
                ShowLevel(static_cast<int>(note->m_second));
            return;
        default: CChildFrame::OnNotify(code, record); return;
    }
}

// ReadOwnState expects nine LONGs after the child frame's part, in this order: four for the rows,
// four for the scroll positions and one for the level. A change here needs the same change there.
void CMultiplexingFrame::SaveFrameState(CArchive& ar) {
    CChildFrame::SaveFrameState(ar);
    for (int row = 0; row < 2; ++row) {
        int current = 0, minimum = 0;
        m_splitter.GetRowInfo(row, current, minimum);
        ar << static_cast<LONG>(current) << static_cast<LONG>(minimum);
    }
    for (int strand = 0; strand < 2; ++strand) {
        // A pane that does not exist writes two zeros, so that the shown level keeps its place in
        // the archive.
        if (CMplxView* pane = GetCandidates(strand))
            pane->SaveScrollState(ar);
        else
            ar << LONG(0) << LONG(0);
    }
    ar << static_cast<LONG>(m_shownLevel);
}

void CMultiplexingFrame::LoadFrameState(CArchive& ar) {
    CChildFrame::LoadFrameState(ar);
    ReadOwnState(ar);
}

void CMultiplexingFrame::ActivateFrame(int nCmdShow) {
    // The child frame reads its part at the first activation; the rest follows it.
    CArchive* work = m_activated ? nullptr : GetWorkArchive();
    // Set before the base call, so that an activation from within it does not read the archive a
    // second time.
    m_activated = true;
    CChildFrame::ActivateFrame(nCmdShow);
    if (work)
        ReadOwnState(*work);
}

// All items are read and checked before the splitter, the panes or the level change, so refused
// work leaves these as they were. The viewer's picks have to be loaded first, since the shown
// level is checked against them.
void CMultiplexingFrame::ReadOwnState(CArchive& ar) {
    LONG rows[2][2] = {};
    for (auto& row : rows)
        ar >> row[0] >> row[1];
    LONG scroll[2][2] = {};
    for (auto& pane : scroll)
        ar >> pane[0] >> pane[1];
    LONG shown = 0;
    ar >> shown;
    const CMplxViewer* viewer = Viewer();
    // At current level 0 only a shown level of 0 is accepted; at current level 4 the accepted
    // range is 1 to 4.
    const int current = viewer ? viewer->Engine().CurrentLevel() : 0;
    // The level shown must be one the viewer's picks can show.
    const bool shownFits = shown >= (current > 0 ? 1 : 0) && shown <= current;
    for (const auto& row : rows)
        if (row[0] < 0 || row[1] < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
    for (const auto& pane : scroll)
        if (pane[0] < 0 || pane[1] < 0)
            AfxThrowArchiveException(CArchiveException::badIndex);
    if (!shownFits)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int row = 0; row < 2; ++row)
        m_splitter.SetRowInfo(row, static_cast<int>(rows[row][0]), static_cast<int>(rows[row][1]));
    // The rows take their restored heights before the panes are scrolled, because how far a pane
    // can scroll depends on its size.
    m_splitter.RecalcLayout();
    for (int strand = 0; strand < 2; ++strand)
        if (CMplxView* pane = GetCandidates(strand))
            pane->ScrollToPosition(scroll[strand][0], scroll[strand][1]);
    // Assigned directly, because ShowLevel would also call GoToPick after the scroll positions
    // have been restored.
    m_shownLevel = static_cast<int>(shown);
    RebuildBar();
}

// All buttons are hidden first, so that none is left over from an earlier state. At current level
// 4, picks 1 to 3 then get buttons 0 to 2.
void CMultiplexingFrame::RebuildBar() {
    const CMplxViewer* viewer = Viewer();
    if (!viewer)
        return;
    const CMplxEngine& engine = viewer->Engine();
    m_bar.HideLevelButtonsFrom(1);
    for (int k = 1; k < engine.CurrentLevel(); ++k)
        m_bar.SetLevelButton(k - 1, static_cast<char>(engine.Pick(k).m_strand), false);
    // The shown pick's button is set again at the end, which highlights it and leaves the focus on
    // it.
    if (m_shownLevel > 1)
        m_bar.SetLevelButton(m_shownLevel - 2, static_cast<char>(engine.Pick(m_shownLevel - 1).m_strand), true);
    m_bar.EnablePairsButton(PairsExist());
    m_bar.EnableUnselectButton(m_shownLevel > 1);
    UpdateStatusBar();
}
