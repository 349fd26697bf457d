// The edit view's side of its frame's bars: what the dialog bar and the status bar
// show of the view, the focus cycle through the bar, Position... and the merge of a
// database's highlighted record.
#include <algorithm>
#include <cctype>
#include <string>

#include "app/dialogs/number_entry_dlg.h"
#include "app/documents/document_list.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/strands/strand_text.h"
#include "database/database_doc.h"
#include "editor/editor_ids.h"
#include "editor/windows/edit_frame.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/multi_line_edit.h"
#include "editor/windows/read_back.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/core/message_box.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/window_placement.h"

// Carries the view's state to the frame's dialog bar and status bar, moves the focus between panes
// and bar controls, and runs the position jump and the database merge. Updates go one way: each
// Show method reads the view's members and pushes them into a bar. They reach the bars through
// GetEditFrame, which gives nullptr until both bars have their widgets, so a call that comes too
// early does nothing. The focus methods share m_rememberedBarControl: WatchBarFocus and a
// deactivation write it, and the next activation uses it.
CEditFrame* CSeqEditView::GetEditFrame() const {
    auto* frame = dynamic_cast<CEditFrame*>(GetParentFrame());
    return frame && frame->GetDialogBar().GetWidget() && frame->GetStatusBar().GetWidget() ? frame : nullptr;
}

void CSeqEditView::InitBars() {
    CEditFrame* frame = GetEditFrame();
    CEditViewer* viewer = GetViewer();
    if (!frame || !viewer)
        return;
    CEditDialogBar& bar = frame->GetDialogBar();
    bar.SetPosition(viewer->GetEditedPosition());
    // The other viewer types keep the label the bar already has.
    if (GetViewerType() == VT_EDIT_LOWER)
        bar.SetPositionLabel(IDS_LABEL_3_PRIME);
    ShowReadBackInBar();
    ShowModesInBars();
    ShowGroupInBar();
    ShowSelectionInBar();
}

// The RNA flag of the viewer counts only in nucleic mode; in protein mode the alphabet text is the
// same for both strand kinds.
void CSeqEditView::ShowModesInBars() {
    CEditFrame* frame = GetEditFrame();
    if (!frame)
        return;
    CEditViewer* viewer = GetViewer();
    const UINT alphabet =
        m_nucleicMode ? (viewer && viewer->GetRna() ? IDS_STATUS_RNA : IDS_STATUS_DNA) : IDS_STATUS_PROTEIN;
    frame->ShowModes(alphabet, m_insertMode ? IDS_STATUS_INS : IDS_STATUS_OVR);
    // The bar gets a plain pointer; m_filter stays the owner.
    frame->GetStatusBar().SetAlphabetFilter(m_filter.get());
}

// The selection is half-open between anchor and end, so the last number shown belongs to the
// letter before the higher index. Anchor 3 and end 7 show the numbers of indexes 3 and 6 with
// direction 1; anchor 7 and end 3 show the same two with direction 2. Without a selection both
// numbers are the caret end's own, with 0.
void CSeqEditView::ShowSelectionInBar() {
    CEditFrame* frame = GetEditFrame();
    if (!frame)
        return;
    const LONG first = GetFirstNumber();
    const LONG a = m_anchor.m_index;
    const LONG b = m_end.m_index;
    CEditDialogBar& bar = frame->GetDialogBar();
    if (a == b)
        bar.SetSelection(PositionNumber(a, first), PositionNumber(a, first), 0);
    else if (a < b)
        bar.SetSelection(PositionNumber(a, first), PositionNumber(b - 1, first), 1);
    else
        bar.SetSelection(PositionNumber(b, first), PositionNumber(a - 1, first), 2);
}

void CSeqEditView::ShowGroupInBar() {
    CEditFrame* frame = GetEditFrame();
    if (!frame)
        return;
    CEditViewer* viewer = GetViewer();
    frame->GetDialogBar().SetGroup(static_cast<WORD>(m_group));
    // Grouping can be changed from the bar only while the full-screen pane is the display mode.
    frame->GetDialogBar().EnableGrouping(viewer && viewer->IsFullScreenMode());
}

void CSeqEditView::ShowReadBackInBar() {
    if (CEditFrame* frame = GetEditFrame())
        frame->GetDialogBar().SetReadButton(IsReadBackRunning());
}

void CSeqEditView::NumberingChanged() {
    CEditViewer* viewer = GetViewer();
    if (!viewer)
        return;
    const ViewerType type = GetViewerType();
    // Only these two types take their first number from the edited position; the others keep
    // theirs and are just redrawn.
    if (type == VT_EDIT_SEQUENCE || type == VT_EDIT_NEW)
        viewer->SetFirstNumber(viewer->GetEditedPosition());
    RefreshPanes();
    ShowSelectionInBar();
}

void CSeqEditView::LimitMinSize(NotifyRecord* note) {
    CEditFrame* frame = GetEditFrame();
    // Only the minimum width is replaced, so the height stays as the sender filled it in. A bar
    // 600 wide gives 606.
    if (note && note->m_first && frame)
        static_cast<MINMAXINFO*>(note->m_first)->ptMinTrackSize.x = frame->GetDialogBar().m_sizeDefault.cx + 6;
}

// ---- focus

void CSeqEditView::TabFromPane(BOOL backward) {
    // The second field is the direction CycleFocus works with: 1 forward, 0 backward. The record
    // lives on the stack, so it is valid only during the send.
    NotifyRecord note{nullptr, backward ? 0 : 1};
    if (CEditFrame* frame = GetEditFrame())
        frame->SendToViews(NOTIFY_EDIT_TAB, &note);
}

// Falls back to the full-screen pane when the strip of the content mode does not exist. The result
// can still be nullptr before the pane is made, so callers test it.
CWnd* CSeqEditView::EditChildOfMode() const {
    CEditViewer* viewer = GetViewer();
    if (viewer && !viewer->IsFullScreenMode())
        if (CWnd* strip = GetDlgItem(static_cast<int>(m_nucleicMode ? IDC_NUCLEIC_STRIP : IDC_PROTEIN_STRIP)))
            return strip;
    return m_pPane;
}

void CSeqEditView::FocusBarControl(UINT nID) {
    CEditFrame* frame = GetEditFrame();
    CWnd* control = frame && frame->GetDialogBar().IsBarVisible()
                        ? frame->GetDialogBar().GetDlgItem(static_cast<int>(nID))
                        : nullptr;
    // A hidden or disabled control is passed over for the edit child, so the keyboard focus does
    // not end on something that can't take it.
    if (control && control->IsWindowVisible() && control->IsWindowEnabled()) {
        control->SetFocus();
        return;
    }
    if (CWnd* child = EditChildOfMode())
        child->SetFocus();
}

void CSeqEditView::CycleFocus(BOOL forward) {
    CWnd* focus = CWnd::GetFocus();
    CWnd* nucleic = GetDlgItem(static_cast<int>(IDC_NUCLEIC_STRIP));
    CWnd* protein = GetDlgItem(static_cast<int>(IDC_PROTEIN_STRIP));
    CEditViewer* viewer = GetViewer();
    // A missing strip counts as full screen, so that the last branch has a pane to go to.
    const BOOL fullScreen = !viewer || viewer->IsFullScreenMode() || !nucleic || !protein;
    auto focusOn = [](CWnd* wnd) {
        if (wnd)
            wnd->SetFocus();
    };
    // The test for null matters: with no focus window and no pane yet, the two null pointers would
    // compare equal.
    if (focus && focus == m_pPane) {
        FocusBarControl(forward ? CEditDialogBar::kPosition : CEditDialogBar::kRead);
    } else if (focus && focus == nucleic) {
        if (forward)
            focusOn(protein);
        else
            FocusBarControl(CEditDialogBar::kPosition);
    } else if (focus && focus == protein) {
        if (forward)
            FocusBarControl(CEditDialogBar::kPosition);
        else
            focusOn(nucleic);
    } else {
        // From the view itself or from the bar: into the panes.
        focusOn(fullScreen ? static_cast<CWnd*>(m_pPane) : (forward ? nucleic : protein));
    }
}

UINT CSeqEditView::BarControlId(const CWnd* wnd) const {
    CEditFrame* frame = GetEditFrame();
    if (!frame || !wnd)
        return 0;
    // The READ button is not in this list, so it gives 0 and is never remembered as the control to
    // return to.
    for (UINT id : {CEditDialogBar::kPosition, CEditDialogBar::kSlider})
        if (wnd == frame->GetDialogBar().GetDlgItem(static_cast<int>(id)))
            return id;
    return 0;
}

void CSeqEditView::WatchBarFocus() {
    CEditFrame* frame = GetEditFrame();
    if (!frame)
        return;
    CEditDialogBar& bar = frame->GetDialogBar();
    if (bar.IsBarVisible()) {
        m_dialogBarVisible = 1;
    } else if (m_dialogBarVisible) {
        // Clearing the flag makes this a one-time step: the focus moves to the pane on the pass
        // that finds the bar gone, not on every later idle pass.
        m_dialogBarVisible = 0;
        if (CWnd* child = EditChildOfMode())
            child->SetFocus();
    }
    if (const UINT id = BarControlId(CWnd::GetFocus())) {
        // Set before the view is activated, because OnActivateView reads it to choose where the
        // focus goes.
        m_rememberedBarControl = id;
        frame->SetActiveView(this);
    }
}

void CSeqEditView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CTarnuView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (bActivate && pActivateView == this) {
        m_inactive = 0;
        // Before initialization the view only counts as active; no focus is moved yet.
        if (!m_initialized)
            return;
        if (m_rememberedBarControl)
            FocusBarControl(m_rememberedBarControl);
        else if (CWnd* child = EditChildOfMode())
            child->SetFocus();
    } else if (!bActivate && pDeactiveView == this) {
        CEditFrame* frame = GetEditFrame();
        // Zero, when the focus was elsewhere, sends the next activation to the edit child.
        m_rememberedBarControl = frame ? BarControlId(frame->FocusOnLeaving()) : 0;
        m_inactive = 1;
    }
}

// ---- Position...

void CSeqEditView::OnGotoPosition() {
    CEditEngine* engine = GetEngine();
    if (!engine || engine->GetLength() == 0 || IsReadBackRunning())
        return;
    const LONG first = GetFirstNumber();
    const LONG number = PositionNumber(m_caret.m_index, first);
    CCurrentPositionDlg dialog(this);
    dialog.m_value = number;
    dialog.m_minimum = PositionNumber(0, first);
    // The length itself is a valid index: the caret may stand behind the last letter.
    dialog.m_maximum = PositionNumber(engine->GetLength(), first);
    // An unchanged number is treated like Cancel, so an existing selection survives.
    if (dialog.DoModal() != IDOK || dialog.m_value == number)
        return;
    const LONG index = PositionIndex(dialog.m_value, first);
    SetSelection(index, index, !m_nucleicMode);
    // Uses m_end rather than index, since snapping in protein mode may have moved the position.
    MoveCaret(m_end.m_index, TRUE);
}

// ---- merge with a database

int CSeqEditView::HighlightedRecord(const CDatabaseDoc* pDoc) {
    const CDBList* list = pDoc ? pDoc->GetList() : nullptr;
    if (!list || list->GetHighlightedCount() != 1)
        return -1;
    LONG first = -1;
    LONG last = -1;
    list->GetSelection(first, last);
    // The range is checked against the list size because MergeDatabaseRecord uses the result
    // directly as an index.
    if (first != last || first < 0 || first >= list->GetSize())
        return -1;
    return static_cast<int>(first);
}

BOOL CSeqEditView::MergeDatabaseRecord(CDatabaseDoc* pDoc) {
    CEditViewer* viewer = GetViewer();
    const int index = HighlightedRecord(pDoc);
    if (!viewer || index < 0 || IsReadBackRunning())
        return FALSE;
    const char* sequence = pDoc->GetList()->GetAt(index).m_sequence;
    // A null sequence becomes an empty string, as std::string must not be built from a null
    // pointer.
    std::string letters(sequence ? sequence : "");
    for (char& c : letters)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ConvertTU(letters.data(), viewer->GetRna() != 0);
    // Kind 15 is odd, so the undo action keeps the chunks it may change; the final 0 writes the
    // letters as they are instead of as codons.
    InsertText(letters.c_str(), static_cast<LONG>(letters.size()), 15, 0);
    return TRUE;
}

void CSeqEditView::OnMergeDatabase(UINT nID) {
    // The command ids are consecutive and databases count from 1: the first id plus 2 means the
    // third database. If there is no such document, the cast yields null and the merge returns
    // FALSE.
    const int n = static_cast<int>(nID - ID_MERGE_DATABASE_FIRST) + 1;
    MergeDatabaseRecord(dynamic_cast<CDatabaseDoc*>(GetNthDocument(n, DOC_KIND_DATABASE)));
}

void CSeqEditView::OnUpdateMergeDatabase(CCmdUI* pCmdUI) {
    const int n = static_cast<int>(pCmdUI->m_nID - ID_MERGE_DATABASE_FIRST) + 1;
    // The same conditions as in MergeDatabaseRecord, which tests them again when the command runs;
    // keep the two in step.
    pCmdUI->Enable(!IsReadBackRunning() &&
                   HighlightedRecord(dynamic_cast<CDatabaseDoc*>(GetNthDocument(n, DOC_KIND_DATABASE))) >= 0);
}
