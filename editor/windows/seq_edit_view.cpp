/*
 * Turns menu commands, keys, clicks and frame notifications into edits of the nucleic text that an
 * engine, reached through the parent frame's viewer, holds in chunks. Positions count nucleic
 * letters in both content modes; protein mode snaps them to codons and reads or writes residues
 * instead. An edit runs in a fixed order: open an undo action, store the selection before it,
 * change the text, find the positions again, store the selection after it, then repaint from the
 * lowest changed index. The anchor, end and caret are shared by the full-screen pane and the
 * single-line strips, of which one set shows at a time. While read-back runs, most editing
 * commands return without effect.
 */
#include "editor/windows/seq_edit_view.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>
#include <string>

#include "app/dialogs/open_dialog.h"
#include "app/documents/saved_work.h"
#include "app/shell/app_ids.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/child_frame.h"
#include "chemistry/common/error_code.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/alphabet_filter.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/strands/genetic_code.h"
#include "chemistry/strands/strand_text.h"
#include "editor/editor_ids.h"
#include "editor/windows/edit_frame.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/find_dialogs.h"
#include "editor/windows/multi_line_edit.h"
#include "editor/windows/mutagenesis_panes.h"
#include "editor/windows/one_line_strip.h"
#include "editor/windows/read_back.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNCREATE(CSeqEditView, CTarnuView)

namespace {

// Each row gives a command id, its handler and the handler that sets the menu item's state;
// OnCmdMsg searches this table before kRanges. A null last field means the item has no update
// handler here.
constexpr CommandEntry<CSeqEditView> kCommands[] = {
    {ID_EDIT_UNDO, &CSeqEditView::OnEditUndo, &CSeqEditView::OnUpdateUndo},
    {ID_EDIT_CUT, &CSeqEditView::OnEditCut, &CSeqEditView::OnUpdateNeedsSelection},
    {ID_EDIT_COPY, &CSeqEditView::OnEditCopy, &CSeqEditView::OnUpdateNeedsSelection},
    {ID_EDIT_PASTE, &CSeqEditView::OnEditPaste, &CSeqEditView::OnUpdatePaste},
    {ID_EDIT_CLEAR, &CSeqEditView::OnEditClear, &CSeqEditView::OnUpdateClear},
    {ID_EDIT_SELECT_ALL, &CSeqEditView::OnEditSelectAll, &CSeqEditView::OnUpdateNoReadBack},
    {ID_EDITOR_ACCEPT, &CSeqEditView::OnAccept, &CSeqEditView::OnUpdateAccept},
    {ID_EDITOR_ACCEPT_CLOSE, &CSeqEditView::OnAcceptAndClose, &CSeqEditView::OnUpdateAccept},
    {ID_EDITOR_DISCARD_CLOSE, &CSeqEditView::OnDiscardAndClose, &CSeqEditView::OnUpdateAccept},
    {ID_EDITOR_REVERT, &CSeqEditView::OnRevert, &CSeqEditView::OnUpdateRevert},
    {ID_OVERWRITE, &CSeqEditView::OnOverwrite, &CSeqEditView::OnUpdateOverwrite},
    {ID_TYPING_ECHO, &CSeqEditView::OnTypingEcho, &CSeqEditView::OnUpdateTypingEcho},
    {ID_READBACK, &CSeqEditView::OnReadBack, &CSeqEditView::OnUpdateReadBack},
    {ID_FULL_SCREEN, &CSeqEditView::OnFullScreen, &CSeqEditView::OnUpdateFullScreen},
    {ID_MUTAGENESIS, &CSeqEditView::OnMutagenesis, &CSeqEditView::OnUpdateMutagenesis},
    {ID_NUCLEIC_MODE, &CSeqEditView::OnNucleicMode, &CSeqEditView::OnUpdateNucleicMode},
    {ID_PROTEIN_MODE, &CSeqEditView::OnProteinMode, &CSeqEditView::OnUpdateProteinMode},
    {ID_STRANDS, &CSeqEditView::OnStrands, &CSeqEditView::OnUpdateTextPresent},
    {ID_EDITOR_DNA_RNA, &CSeqEditView::OnDnaRna, &CSeqEditView::OnUpdateDnaRna},
    {ID_GOTO_CURRENT, &CSeqEditView::OnGotoCurrent, &CSeqEditView::OnUpdateGotoCurrent},
    {ID_GOTO_POSITION, &CSeqEditView::OnGotoPosition, &CSeqEditView::OnUpdateTextPresent},
    {ID_EDITOR_FIND, &CSeqEditView::OnFind, &CSeqEditView::OnUpdateTextPresent},
    {ID_EDITOR_FIND_NEXT, &CSeqEditView::FindNext, &CSeqEditView::OnUpdateFindNext},
    {ID_RETRANSLATE_ALL, &CSeqEditView::OnRetranslateAll, &CSeqEditView::OnUpdateTextPresent},
    {ID_RETRANSLATE_BLOCK, &CSeqEditView::OnRetranslateBlock, &CSeqEditView::OnUpdateRetranslateBlock},
    {ID_MERGE_CURRENT, &CSeqEditView::OnMergeCurrent, &CSeqEditView::OnUpdateMergeCurrent},
    {ID_MERGE_UPPER, &CSeqEditView::OnMergeUpper, &CSeqEditView::OnUpdateMergeUpper},
    {ID_MERGE_LOWER, &CSeqEditView::OnMergeLower, &CSeqEditView::OnUpdateMergeLower},
    {ID_MERGE_FILE, &CSeqEditView::OnMergeFile, &CSeqEditView::OnUpdateNoReadBack},
    {ID_CODON_TABLE, &CSeqEditView::OnCodonTable, nullptr},
};

// The handlers turn an id into an index or a value by subtracting the first id of its range, so
// the ids of a range must stay consecutive and in the order of kGroups and kMethods. A fifth id in
// the group or method range would read past those four-entry arrays.
constexpr CommandRangeEntry<CSeqEditView> kRanges[] = {
    {ID_GROUP_OFF, ID_GROUP_10, &CSeqEditView::OnGroup, &CSeqEditView::OnUpdateGroup},
    {ID_EDITOR_FRAME_1, ID_EDITOR_FRAME_3, &CSeqEditView::OnFrame, &CSeqEditView::OnUpdateFrame},
    {ID_RT_LATHE, ID_RT_CODON_TABLE, &CSeqEditView::OnRtMethod, &CSeqEditView::OnUpdateRtMethod},
    {ID_MERGE_DATABASE_FIRST, ID_MERGE_DATABASE_LAST, &CSeqEditView::OnMergeDatabase,
     &CSeqEditView::OnUpdateMergeDatabase},
};

// A missing string gives an empty text, so callers can hand the result straight to SetText.
const char* Text(UINT id) {
    const char* text = LookupString(id);
    return text ? text : "";
}

// Groups of the Group by items, in id order (Off, 3, 5, 10).
constexpr std::int16_t kGroups[4] = {0, 3, 5, 10};
// Methods of the Rev. Translate Method items, in id order (Lathe, Inosine,
// Degenerate, Codon Table).
constexpr BYTE kMethods[4] = {0, 2, 3, 1};

// The frame's dialog bar and the controls of it that the focus cycle reaches.

}  // namespace

CSeqEditView::CSeqEditView()
    : m_filter(std::make_unique<CAlphabetFilter>(2)), m_readBack(std::make_unique<CReadBack>()) {}

CSeqEditView::~CSeqEditView() = default;

// Null when the view has no CChildFrame above it or the frame's viewer is of another class, so
// callers test the result. The engine lookup below goes through here too and inherits the same
// null case.
CEditViewer* CSeqEditView::GetViewer() const {
    auto* frame = dynamic_cast<CChildFrame*>(GetParentFrame());
    return frame ? dynamic_cast<CEditViewer*>(frame->GetViewer()) : nullptr;
}

CEditEngine* CSeqEditView::GetEngine() const {
    CEditViewer* viewer = GetViewer();
    return viewer ? viewer->GetEngine() : nullptr;
}

BYTE CSeqEditView::IsReadBackRunning() const {
    return m_readBack->IsRunning() ? 1 : 0;
}

BYTE CSeqEditView::GetReadingFrame() const {
    CEditViewer* viewer = GetViewer();
    return viewer ? viewer->GetReadingFrame() : 0;
}

LONG CSeqEditView::GetFirstNumber() const {
    CEditViewer* viewer = GetViewer();
    return viewer ? viewer->GetFirstNumber() : 1;
}

BYTE CSeqEditView::IsPrimerEditor() const {
    const ViewerType type = GetViewerType();
    return type == VT_EDIT_UPPER || type == VT_EDIT_LOWER;
}

LONG CSeqEditView::Length() const {
    CEditEngine* engine = GetEngine();
    return engine ? engine->GetLength() : 0;
}

// The anchor may lie after the end when the user selects backwards, so code that needs an ordered
// range takes it from this pair. With anchor 12 and end 5 the range is 5 to 12.
LONG CSeqEditView::SelectionLow() const {
    return std::min(m_anchor.m_index, m_end.m_index);
}

LONG CSeqEditView::SelectionHigh() const {
    return std::max(m_anchor.m_index, m_end.m_index);
}

// The pane is created before the strips, and either failure returns -1, which makes window
// creation fail. m_pPane goes back to null on failure so that later handlers do not use a pane
// without a window.
int CSeqEditView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    m_pPane = new CMultiLineEdit(this);
    CRect client;
    GetClientRect(&client);
    if (!m_pPane->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, this, IDC_FULL_SCREEN_PANE)) {
        m_pPane = nullptr;
        return -1;
    }
    m_strips = std::make_unique<CMutagenesisPanes>(this);
    if (!m_strips->Create())
        return -1;
    return 0;
}

void CSeqEditView::OnDestroy() {
    // The callbacks given to the read-back capture this view, so it is stopped before the panes
    // they move are let go.
    m_readBack->Stop();
    // The pane deletes itself with its window.
    m_pPane = nullptr;
    if (m_strips)
        m_strips->Detach();
    CTarnuView::OnDestroy();
}

void CSeqEditView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    if (m_pPane && m_pPane->GetWidget())
        m_pPane->MoveWindow(0, 0, cx, cy);
    // A size message can arrive before OnInitialUpdate has measured the strips, so their layout
    // waits for m_initialized; OnInitialUpdate does the first layout itself.
    if (m_strips && m_initialized)
        m_strips->Layout(cx, cy);
}

// The viewer's mode is taken over first, because Reposition snaps by it and UpdateAlphabet picks
// the letter filter by it. The strips are measured before they are laid out, and ApplyDisplayMode
// comes after that, when both displays are ready to be shown or hidden.
void CSeqEditView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    if (CEditViewer* viewer = GetViewer()) {
        m_group = viewer->GetGroup();
        m_nucleicMode = viewer->IsNucleicMode();
    }
    Reposition();
    UpdateAlphabet();
    if (m_pPane) {
        m_pPane->Relayout(TRUE);
        m_pPane->UpdateCaret(FALSE);
    }
    m_initialized = 1;
    if (m_strips) {
        m_strips->Measure();
        CRect client;
        GetClientRect(&client);
        m_strips->Layout(client.Width(), client.Height());
    }
    ApplyDisplayMode();
    InitBars();
}

// Without a viewer the answer is full screen, so the pane is what gets shown.
BYTE CSeqEditView::IsFullScreen() const {
    CEditViewer* viewer = GetViewer();
    return viewer ? viewer->IsFullScreenMode() : 1;
}

// Shows either the pane or the strips and hides the other, then hands the focus to the child that
// edits in the current mode. The pane is laid out again when it is shown.
void CSeqEditView::ApplyDisplayMode() {
    const BYTE full = IsFullScreen();
    if (m_pPane && m_pPane->GetWidget()) {
        m_pPane->ShowWindow(full ? SW_SHOW : SW_HIDE);
        if (full) {
            m_pPane->Relayout(TRUE);
            m_pPane->UpdateCaret(TRUE);
        }
    }
    if (m_strips)
        m_strips->Show(!full);
    if (CWnd* child = EditChildOfMode(); child && child->GetWidget())
        child->SetFocus();
}

void CSeqEditView::RefreshPanes() {
    if (m_pPane)
        m_pPane->Refresh();
    if (m_strips)
        m_strips->Refresh();
}

// The focus decides the mode here, while SwitchContentMode moves the focus to fit the mode. The
// two do not chase each other, because SwitchContentMode returns at once when the mode is already
// the one asked for.
void CSeqEditView::StripFocused(BYTE nucleic) {
    SwitchContentMode(nucleic);
}

// Tab is taken here, ahead of normal dispatch, when it is meant for the pane or one of the two
// strips, and goes to HandleKey. Returning TRUE ends the message, so it brings no further key or
// character message. Tabs for other windows take the base class's path.
BOOL CSeqEditView::PreTranslateMessage(MSG* pMsg) {
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && pMsg->hwnd) {
        const CWnd* target = pMsg->hwnd;
        const bool strip = m_strips && (target == m_strips->GetNucleicStrip() || target == m_strips->GetProteinStrip());
        if (target == m_pPane || strip) {
            HandleKey(VK_TAB);
            return TRUE;
        }
    }
    return CTarnuView::PreTranslateMessage(pMsg);
}

void CSeqEditView::OnDraw(CDC* pDC) {
    if (m_strips)
        m_strips->Draw(pDC);
}

void CSeqEditView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The strips' scroll bar is recognised by its address; messages from other bars, or with no
    // bar, go to the base class.
    if (m_strips && pScrollBar && pScrollBar == reinterpret_cast<CScrollBar*>(m_strips->GetScrollBar())) {
        m_strips->OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CTarnuView::OnHScroll(nSBCode, nPos, pScrollBar);
}

// The view itself does not take typing, so the focus is passed straight on to the pane or strip of
// the current mode.
void CSeqEditView::OnSetFocus(CWnd* pOldWnd) {
    CTarnuView::OnSetFocus(pOldWnd);
    if (CWnd* child = EditChildOfMode(); child && child->GetWidget())
        child->SetFocus();
}

// Rebuilds the four positions from their indices. A position also holds a chunk pointer and an
// offset, which an edit can make stale, so this runs after the text changes or after code has set
// m_index by hand. In protein mode the lookup snaps to codons.
void CSeqEditView::Reposition() {
    CEditEngine* engine = GetEngine();
    // The indices are read out before the next assignment wipes the positions. With no engine they
    // stay wiped, at index 0.
    const LONG caret = m_caret.m_index;
    const LONG anchor = m_anchor.m_index;
    const LONG end = m_end.m_index;
    m_work = m_caret = m_anchor = m_end = EditPosition{};
    if (!engine)
        return;
    const BYTE snap = m_nucleicMode ? 0 : 1;
    engine->PositionAt(m_anchor, anchor, snap);
    engine->PositionAt(m_end, end, snap);
    engine->PositionAt(m_work, caret, snap);
    m_caret = m_work;
}

// Used when the text has been replaced as a whole: selection and caret go to 0 and the next key
// opens a new undo action. The view's own content mode wins over the viewer's, which is set to
// match.
void CSeqEditView::Reload() {
    m_caret.m_index = m_anchor.m_index = m_end.m_index = 0;
    m_newTypingAction = m_newDeletionAction = 1;
    if (CEditViewer* viewer = GetViewer())
        viewer->SetNucleicMode(m_nucleicMode);
    Reposition();
    UpdateAlphabet();
    TextChanged(0);
    InitBars();
}

// Moves the caret without touching the selection; callers that want both set the selection first
// and then pass m_end.m_index. The index is held to 0 through the text length.
void CSeqEditView::MoveCaret(LONG index, BOOL show) {
    // Moving the caret ends a run of typing or deleting, so the next key becomes a separate undo
    // step. Code that moves the caret as part of a run sets m_busy around the call to keep the run
    // open.
    if (!m_busy)
        m_newTypingAction = m_newDeletionAction = 1;
    CEditEngine* engine = GetEngine();
    if (!engine)
        return;
    index = std::clamp<LONG>(index, 0, engine->GetLength());
    engine->PositionAt(m_work, index, m_nucleicMode ? 0 : 1);
    m_caret = m_work;
    if (m_pPane)
        m_pPane->UpdateCaret(show);
    if (m_strips)
        m_strips->CaretMoved(show);
}

// Neither moves the caret nor ends a typing run. The order of a and b is kept, since a becomes the
// anchor that a later Shift movement holds still; both are held to the text's length.
void CSeqEditView::SetSelection(LONG a, LONG b, BOOL snap) {
    CEditEngine* engine = GetEngine();
    if (!engine)
        return;
    const LONG length = engine->GetLength();
    engine->PositionAt(m_anchor, std::clamp<LONG>(a, 0, length), snap ? 1 : 0);
    engine->PositionAt(m_end, std::clamp<LONG>(b, 0, length), snap ? 1 : 0);
    if (m_pPane)
        m_pPane->UpdateSelection();
    if (m_strips)
        m_strips->SelectionChanged();
    ShowSelectionInBar();
}

// Extending keeps the old anchor and moves just the end. The caret goes to m_end after the snap,
// not to the raw index, so in protein mode it lands where the selection really ends.
void CSeqEditView::ClickAt(LONG index, BOOL extend) {
    const BOOL snap = !m_nucleicMode;
    SetSelection(extend ? m_anchor.m_index : index, index, snap);
    MoveCaret(m_end.m_index, TRUE);
}

// Chooses the filter for typed and pasted letters: 4 in protein mode, 1 for a primer in nucleic
// mode, otherwise 3 for RNA and 2 for DNA. It must run again whenever the mode or the strand kind
// changes, or letters are judged by the old alphabet.
void CSeqEditView::UpdateAlphabet() {
    AlphabetType type = 4;
    if (m_nucleicMode) {
        CEditViewer* viewer = GetViewer();
        if (IsPrimerEditor())
            type = 1;
        else
            type = viewer && viewer->GetRna() ? 3 : 2;
    }
    m_filter->SetType(type);
    ShowModesInBars();
}

// The last step of an edit. The argument is the lowest index that changed; passing a higher one
// would leave old letters on the screen before it.
void CSeqEditView::TextChanged(LONG from) {
    if (m_pPane) {
        m_pPane->Relayout(FALSE);
        m_pPane->RepaintFrom(from);
        m_pPane->UpdateCaret(TRUE);
    }
    if (m_strips)
        m_strips->TextChanged(from);
}

// ---- undo

void CSeqEditView::BeginUndoableEdit(WORD kind) {
    // Opens an undo action and saves the chunks the edit will touch, so it must come before the
    // text changes. Callers then store the before-selection with StoreSelection(1). Both run flags
    // are cleared here; the callers or MoveCaret set them again as the run requires.
    m_newTypingAction = m_newDeletionAction = 0;
    CEditEngine* engine = GetEngine();
    if (!engine)
        return;
    engine->BeginAction(kind);
    // An empty text has no letters to save; the action is still open.
    if (engine->GetLength() == 0)
        return;
    // Without a selection the edit happens at one point, so the one chunk there is saved.
    if (!HasSelection()) {
        EditPosition at;
        engine->PositionAt(at, m_end.m_index, 0);
        engine->SaveChunk(at.m_pChunk, 0);
        return;
    }
    EditPosition low;
    EditPosition high;
    engine->PositionAt(low, SelectionLow(), 0);
    engine->PositionAt(high, SelectionHigh(), 0);
    CEditChunk* chunk = high.m_pChunk;
    // A higher end at its chunk's start does not reach into that chunk.
    if (high.m_offset == 0 && chunk != low.m_pChunk)
        chunk = chunk->m_pPrev;
    // Walks backwards from the last chunk in reach to the one holding the lower end. If the
    // selection begins in the second chunk and ends at offset 0 of the fourth, the third and the
    // second are saved.
    for (; chunk; chunk = chunk->m_pPrev) {
        engine->SaveChunk(chunk, 0);
        if (chunk == low.m_pChunk)
            break;
    }
}

void CSeqEditView::EndTypingGroup() {
    // A command that is one action of its own: the next keystroke starts a new one.
    m_newTypingAction = m_newDeletionAction = 1;
}

void CSeqEditView::BeginWholeTextEdit(WORD kind) {
    // Every chunk is kept, so that undo gives the text back whatever letters it holds;
    // the user's selection is the before-selection.
    const LONG anchor = m_anchor.m_index;
    const LONG end = m_end.m_index;
    // The selection is stretched over the whole text for a moment, because BeginUndoableEdit saves
    // just the chunks under the selection. The user's own indices are put back before
    // StoreSelection(1), so undo brings back their selection and not the whole text.
    m_anchor.m_index = 0;
    m_end.m_index = Length();
    Reposition();
    BeginUndoableEdit(kind);
    m_anchor.m_index = anchor;
    m_end.m_index = end;
    Reposition();
    StoreSelection(1);
}

// A value of 1 stores the selection as it was before the edit, 0 as it is after it. An edit makes
// both calls, and RestoreSelection uses the pair when the edit is undone.
void CSeqEditView::StoreSelection(BYTE before) {
    if (CEditEngine* engine = GetEngine())
        engine->SetSavedSelection(m_anchor.m_index, m_end.m_index, before);
}

// Selects the first pair the engine hands back and reports the smallest of the four indices as the
// place to repaint from. With a pair of 10 and 15 and another of 10 and 10, the repaint starts at
// 10. It must follow UndoRedo, since the indices belong to the text that call leaves behind.
void CSeqEditView::RestoreSelection(LONG& lowest) {
    CEditEngine* engine = GetEngine();
    if (!engine)
        return;
    LONG a = 0, b = 0, c = 0, d = 0;
    engine->TakeSavedSelections(a, b, c, d);
    m_anchor = m_end = m_work = m_caret = EditPosition{};
    SetSelection(a, b, !m_nucleicMode);
    lowest = std::min({a, b, c, d});
    m_busy = 1;
    MoveCaret(m_end.m_index, TRUE);
    m_busy = 0;
    m_newTypingAction = m_newDeletionAction = 1;
}

void CSeqEditView::OnEditUndo() {
    CEditEngine* engine = GetEngine();
    CEditViewer* viewer = GetViewer();
    if (!engine || !viewer || engine->GetUndoKind() == 0 || IsReadBackRunning())
        return;
    // Read before UndoRedo, which may change what the engine reports. The flags are flipped rather
    // than set, so the same code serves whichever direction the engine goes.
    const std::int16_t kind = engine->GetUndoKind();
    // The strand-kind and strand changes kept the whole text, so undo gives it back
    // exactly even where a primer holds both T and U; the flags they flip follow.
    if (kind >= 3 && kind <= 6) {
        viewer->SetRna(viewer->GetRna() ? 0 : 1);
        engine->SetRna(viewer->GetRna());
        UpdateAlphabet();
    } else if (kind == 7 || kind == 8) {
        viewer->SetStrandsSwapped(viewer->IsStrandsSwapped() ? 0 : 1);
    }
    engine->UndoRedo();
    LONG lowest = 0;
    RestoreSelection(lowest);
    TextChanged(lowest);
}

void CSeqEditView::OnUpdateUndo(CCmdUI* pCmdUI) {
    CEditEngine* engine = GetEngine();
    const std::int16_t kind = engine ? engine->GetUndoKind() : 0;
    UINT id = IDS_UNDO_NONE;
    // Menu texts lie in two id runs. Kind 3 takes IDS_UNDO_KIND_1 + 2 and kind 13 takes
    // IDS_UNDO_KIND_7 + 6; other values show the text for nothing to undo.
    if (kind >= 1 && kind <= 6)
        id = IDS_UNDO_KIND_1 + static_cast<UINT>(kind - 1);
    else if (kind >= 7 && kind <= 18)
        id = IDS_UNDO_KIND_7 + static_cast<UINT>(kind - 7);
    pCmdUI->SetText(Text(id));
    pCmdUI->Enable(kind != 0 && !IsReadBackRunning());
}

// ---- editing

void CSeqEditView::DeleteSelection() {
    CEditEngine* engine = GetEngine();
    if (!engine)
        return;
    // Kept before the deletion because the positions it comes from are wiped afterwards.
    const LONG low = SelectionLow();
    if (HasSelection())
        engine->DeleteRange(m_anchor, m_end);
    // The old positions may point into chunks that DeleteRange changed, so they are cleared and
    // looked up again at the lower end. This also happens with no selection, which leaves m_work
    // at the insertion point for the callers.
    m_work = m_caret = m_anchor = m_end = EditPosition{};
    const BYTE snap = m_nucleicMode ? 0 : 1;
    engine->PositionAt(m_anchor, low, snap);
    m_end = m_work = m_caret = m_anchor;
}

// The caller must already have opened the undo action and stored the before-selection; this stores
// just the one after. MoveCaret runs with m_busy clear, so it also ends any typing run.
void CSeqEditView::Erase() {
    const LONG low = SelectionLow();
    DeleteSelection();
    MoveCaret(low, TRUE);
    StoreSelection(0);
    TextChanged(low);
}

// Letters typed in a row share one undo action: the first opens it and later ones join until the
// caret is moved or another command resets m_newTypingAction. Any selection is deleted first, and
// the letter goes in at its lower end.
void CSeqEditView::TypeLetter(char letter) {
    CEditEngine* engine = GetEngine();
    CEditViewer* viewer = GetViewer();
    if (!engine || !viewer)
        return;
    const BOOL first = m_newTypingAction;
    if (first) {
        BeginUndoableEdit(17);
        StoreSelection(1);
    } else if (HasSelection()) {
        // A selection made by keys without moving the caret still goes first.
        BeginUndoableEdit(17);
        StoreSelection(1);
    }
    DeleteSelection();
    const LONG at = m_caret.m_index;
    // A residue is stored as nucleic letters, so the method, strand kind and preferred codons must
    // be in place before the engine turns it into a codon.
    if (!m_nucleicMode)
        SetReverseTranslationDefaults(viewer->GetMethod(), viewer->GetRna() != 0, viewer->GetPreferredCodons());
    engine->InsertLetter(m_work, letter, m_insertMode, m_nucleicMode ? 0 : 1, 1);
    // The insertion may have rearranged the chunks, so the positions are looked up again before
    // the caret moves on from the remembered index.
    Reposition();
    // For the first letter m_busy stays clear, so MoveCaret sets m_newDeletionAction again and a
    // following deletion gets its own undo step. For later letters MoveCaret must leave the flags
    // alone. Either way m_newTypingAction ends at 0, which keeps the run open.
    if (!first)
        m_busy = 1;
    MoveCaret(at + Step(), TRUE);
    m_busy = 0;
    m_newTypingAction = 0;
    SetSelection(m_caret.m_index, m_caret.m_index, FALSE);
    StoreSelection(0);
    TextChanged(at);
}

// Deletes the selection, or one step beside the caret when there is none. Single deletions in a
// row join one undo action through m_newDeletionAction, as typed letters do through
// m_newTypingAction.
void CSeqEditView::DeleteKey(BOOL backward) {
    CEditEngine* engine = GetEngine();
    if (!engine)
        return;
    if (HasSelection()) {
        BeginUndoableEdit(17);
        StoreSelection(1);
        Erase();
        m_newDeletionAction = 0;
        return;
    }
    // Deleting ends a typing run even when there is nothing to delete at this end of the text.
    m_newTypingAction = 1;
    const LONG caret = m_caret.m_index;
    const LONG length = engine->GetLength();
    if ((backward && caret == 0) || (!backward && caret >= length))
        return;
    const BOOL starts = m_newDeletionAction;
    if (starts) {
        BeginUndoableEdit(17);
        StoreSelection(1);
    }
    // Near an edge the step is cut short: with the caret at 2 and a step of 3, deleting backwards
    // gives -1, held to 0, so two letters go.
    const LONG far = std::clamp<LONG>(backward ? caret - Step() : caret + Step(), 0, length);
    EditPosition caretSide;
    EditPosition farSide;
    engine->PositionAt(caretSide, caret, 0);
    engine->PositionAt(farSide, far, 0);
    // The saved part has to grow before the letters are deleted. The action may have been opened
    // by an earlier key and saved just the chunk at that caret, while this deletion can reach into
    // a neighbour.
    engine->ExtendSavedSegment(caretSide, farSide);
    engine->DeleteRange(caretSide, farSide);
    const LONG low = std::min(caret, far);
    m_caret.m_index = m_anchor.m_index = m_end.m_index = low;
    Reposition();
    // The first deletion lets MoveCaret reset both flags; later ones hold them with m_busy. The
    // two assignments further down then leave the deletion run open and the typing run closed.
    if (!starts)
        m_busy = 1;
    MoveCaret(low, TRUE);
    m_busy = 0;
    StoreSelection(0);
    m_newDeletionAction = 0;
    m_newTypingAction = 1;
    TextChanged(low);
}

// Shared by paste and the merges: replaces the selection with the given letters as one undo action
// of the given kind. With residues set, the text holds amino acids and each takes three nucleic
// letters. The caret ends after the inserted part, and MoveCaret makes the next key a new action.
void CSeqEditView::InsertText(const char* text, LONG count, WORD kind, BYTE residues) {
    CEditEngine* engine = GetEngine();
    CEditViewer* viewer = GetViewer();
    if (!engine || !viewer)
        return;
    const LONG low = SelectionLow();
    BeginUndoableEdit(kind);
    StoreSelection(1);
    DeleteSelection();
    if (residues)
        SetReverseTranslationDefaults(viewer->GetMethod(), viewer->GetRna() != 0, viewer->GetPreferredCodons());
    // Only what will be written uses room: nucleic letters pass the text's nucleic
    // alphabet (the protein filter of protein mode would drop U and leave room).
    std::string accepted;
    if (residues) {
        accepted.assign(text, static_cast<std::size_t>(count));
    } else {
        const CAlphabetFilter nucleic(IsPrimerEditor() ? 1 : (viewer->GetRna() ? 3 : 2));
        // The loop stops at a zero character even if count is larger, so a text shorter than
        // announced is not overrun.
        for (LONG i = 0; i < count && text[i]; ++i) {
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
            if (nucleic.Filter(upper))
                accepted.push_back(upper);
        }
    }
    // Room is counted in nucleic letters: five residues need 15, and a selection starting at 6
    // leaves the caret at 21. Five accepted nucleic letters need 5 and leave it at 11.
    const LONG room = residues ? 3 * static_cast<LONG>(accepted.size()) : static_cast<LONG>(accepted.size());
    if (room > 0) {
        const bool wasEmpty = engine->GetLength() == 0;
        engine->MakeRoom(m_work, room, 1);
        // In an empty text m_work was taken before there was any room to point into, so it is
        // looked up again at 0 before writing.
        if (wasEmpty) {
            m_work = EditPosition{};
            engine->PositionAt(m_work, 0, 0);
        }
        engine->WriteText(accepted.c_str(), room, m_work, nullptr, residues);
    }
    Reposition();
    SetSelection(low + room, low + room, !m_nucleicMode);
    MoveCaret(low + room, TRUE);
    StoreSelection(0);
    TextChanged(low);
}

void CSeqEditView::HandleChar(UINT ch) {
    // Backspace, Tab and space also arrive as characters, but HandleKey acts on them as keys.
    // Dropping them here avoids a beep from the filter.
    if (ch == '\t' || ch < 0x20 || ch > 0x7E || ch == ' ')
        return;
    if (IsReadBackRunning())
        return;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (!m_filter->Filter(upper)) {
        MessageBeep(0);
        return;
    }
    TypeLetter(upper);
    if (m_typingEcho)
        m_readBack->PlayLetter(upper);
}

void CSeqEditView::HandleKey(UINT key) {
    CEditEngine* engine = GetEngine();
    if (!engine)
        return;
    const BOOL shift = GetKeyState(VK_SHIFT) < 0;
    const LONG length = engine->GetLength();
    // Moves both ends to the target, or with Shift just the end. Targets outside the text are held
    // to its edges, so Left at 0 stays at 0.
    auto moveTo = [&](LONG target) {
        target = std::clamp<LONG>(target, 0, length);
        const BOOL snap = !m_nucleicMode;
        SetSelection(shift ? m_anchor.m_index : target, target, snap);
        MoveCaret(m_end.m_index, TRUE);
    };
    const LONG lineStep = m_pPane ? m_pPane->LineStep() : 1;
    if (key == VK_TAB) {
        TabFromPane(shift);
        return;
    }
    // The strips deal with Space, paging, Up and Down themselves. Other keys leave this switch and
    // share the handling below with the full-screen pane.
    if (!IsFullScreen() && m_strips) {
        // The strips scroll sideways, and Up and Down go between them.
        CSingleLineEdit* strip = m_strips->GetActiveStrip();
        switch (key) {
            case VK_SPACE:
                if (strip)
                    strip->UpdateCaret(TRUE);
                return;
            case VK_PRIOR:
            case VK_NEXT: {
                const LONG page = std::max<LONG>(1, m_strips->GetVisibleColumns());
                m_strips->ScrollBy(key == VK_NEXT ? page : -page);
                return;
            }
            case VK_UP:
            case VK_DOWN:
                // Switches just when the key points to the other strip: Up in protein mode goes to
                // nucleic and Down in nucleic mode goes to protein. Up in nucleic mode compares
                // true with true, so nothing happens.
                if ((key == VK_UP) != (m_nucleicMode != 0)) {
                    SwitchContentMode(key == VK_UP ? 1 : 0);
                    if (CWnd* child = EditChildOfMode(); child && child->GetWidget())
                        child->SetFocus();
                }
                return;
            default: break;
        }
    }
    switch (key) {
        case VK_BACK: DeleteKey(TRUE); return;
        case VK_SPACE:
            if (m_pPane)
                m_pPane->UpdateCaret(TRUE);
            return;
        case VK_PRIOR:
        case VK_NEXT:
            if (m_pPane)
                m_pPane->ScrollPage(key == VK_NEXT);
            return;
        case VK_END: moveTo(length); return;
        case VK_HOME: moveTo(0); return;
        // Steps start from m_end and not from the lower or upper edge, so Shift with an arrow
        // grows or shrinks the selection at its moving side.
        case VK_LEFT: moveTo(m_end.m_index - Step()); return;
        case VK_RIGHT: moveTo(m_end.m_index + Step()); return;
        case VK_UP: moveTo(m_end.m_index - lineStep); return;
        case VK_DOWN: moveTo(m_end.m_index + lineStep); return;
        default: return;
    }
}

void CSeqEditView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CTarnuView::OnKeyDown(nChar, nRepCnt, nFlags);
    HandleKey(nChar);
}

void CSeqEditView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    CTarnuView::OnChar(nChar, nRepCnt, nFlags);
    HandleChar(nChar);
}

// ---- clipboard commands

void CSeqEditView::OnEditCopy() {
    CEditEngine* engine = GetEngine();
    if (!engine || !HasSelection())
        return;
    const LONG low = SelectionLow();
    // The selection is measured in nucleic letters, so in protein mode 6 to 15 is 9 letters and
    // gives 3 residues. The buffer has one place more than that for the closing zero.
    LONG count = SelectionHigh() - low;
    if (!m_nucleicMode)
        count /= 3;
    std::string letters(static_cast<std::size_t>(count) + 1, '\0');
    EditPosition at;
    engine->PositionAt(at, low, 0);
    engine->ReadLetters(letters.data(), count, at, m_nucleicMode ? 0 : 1);
    SetClipboardText(letters.c_str());
}

// The copy has to be made while the letters are still in the text. Cut, clear and paste each use
// an undo kind of their own, so the menu can name what will be undone.
void CSeqEditView::OnEditCut() {
    if (!HasSelection() || IsReadBackRunning())
        return;
    OnEditCopy();
    BeginUndoableEdit(11);
    StoreSelection(1);
    Erase();
}

void CSeqEditView::OnEditPaste() {
    CString text;
    if (IsReadBackRunning() || !GetClipboardText(text))
        return;
    // Only the letters the alphabet takes use room.
    std::string accepted;
    for (const char c : std::string(text.c_str())) {
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (m_filter->Filter(upper))
            accepted.push_back(upper);
    }
    // The letters count as residues exactly when the view is in protein mode, which is also the
    // mode m_filter judged them by.
    InsertText(accepted.c_str(), static_cast<LONG>(accepted.size()), 13, m_nucleicMode ? 0 : 1);
}

void CSeqEditView::OnEditClear() {
    if (IsReadBackRunning())
        return;
    // With nothing selected, clear acts like the Delete key and joins the run of single deletions
    // instead of opening an action of kind 9.
    if (!HasSelection()) {
        DeleteKey(FALSE);
        return;
    }
    BeginUndoableEdit(9);
    StoreSelection(1);
    Erase();
}

void CSeqEditView::OnEditSelectAll() {
    const LONG length = Length();
    SetSelection(0, length, !m_nucleicMode);
    MoveCaret(m_end.m_index, TRUE);
}

void CSeqEditView::OnUpdateNeedsSelection(CCmdUI* pCmdUI) {
    pCmdUI->Enable(HasSelection() && !IsReadBackRunning());
}

void CSeqEditView::OnUpdatePaste(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsClipboardFormatAvailable(CF_TEXT) && !IsReadBackRunning());
}

void CSeqEditView::OnUpdateClear(CCmdUI* pCmdUI) {
    const LONG length = Length();
    // Clear needs a selection or at least one letter after the caret, since without a selection it
    // deletes forwards.
    pCmdUI->Enable(length > 0 && (HasSelection() || m_caret.m_index < length) && !IsReadBackRunning());
}

void CSeqEditView::OnUpdateNoReadBack(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!IsReadBackRunning());
}

void CSeqEditView::OnUpdateTextPresent(CCmdUI* pCmdUI) {
    pCmdUI->Enable(Length() > 0 && !IsReadBackRunning());
}

// ---- accept, close, revert

BOOL CSeqEditView::CanAccept() const {
    // Decides the accept and discard items as well as whether closing asks a question.
    CEditViewer* viewer = GetViewer();
    CEditEngine* engine = GetEngine();
    if (!viewer || !engine)
        return FALSE;
    const LONG length = engine->GetLength();
    // A primer needs 2 letters and other texts 8, but an empty primer is accepted too. So a primer
    // of 0 or 2 letters passes and one of 1 does not, while a sequence of 7 fails.
    const LONG least = IsPrimerEditor() ? 2 : 8;
    if (length < least && !(length == 0 && IsPrimerEditor()))
        return FALSE;
    // Settings waiting in the viewer count as a change even when no letter was edited.
    return engine->IsModified() || viewer->HasPendingSettings();
}

void CSeqEditView::OnUpdateAccept(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanAccept());
}

void CSeqEditView::OnAccept() {
    if (CEditViewer* viewer = GetViewer())
        viewer->Accept();
}

void CSeqEditView::OnAcceptAndClose() {
    OnAccept();
    OnDiscardAndClose();
}

// The close is posted, so the frame is not destroyed under this handler. The flag makes
// NOTIFY_QUERY_CLOSE return before it asks anything or vetoes.
void CSeqEditView::OnDiscardAndClose() {
    // Closed after this command returns, without the close question.
    m_closingWithoutVote = 1;
    if (CFrameWnd* frame = GetParentFrame())
        frame->PostMessage(WM_CLOSE);
}

void CSeqEditView::OnRevert() {
    CEditViewer* viewer = GetViewer();
    if (!viewer || IsReadBackRunning())
        return;
    // The viewer puts its text back first; Reload then resets positions that belonged to the
    // replaced text.
    viewer->Revert();
    Reload();
}

void CSeqEditView::OnUpdateRevert(CCmdUI* pCmdUI) {
    CEditViewer* viewer = GetViewer();
    pCmdUI->Enable(viewer && !IsReadBackRunning() && (CanAccept() || !viewer->IsTextPresent()));
}

// ---- modes

void CSeqEditView::OnOverwrite() {
    // The flag takes effect at the next typed letter, where TypeLetter hands it to the engine. The
    // menu text names the mode a click would switch to.
    m_insertMode = m_insertMode ? 0 : 1;
    ShowModesInBars();
}

void CSeqEditView::OnUpdateOverwrite(CCmdUI* pCmdUI) {
    pCmdUI->SetText(Text(m_insertMode ? IDS_MENU_OVERWRITE : IDS_MENU_INSERT));
}

void CSeqEditView::OnTypingEcho() {
    m_typingEcho = m_typingEcho ? 0 : 1;
}

void CSeqEditView::OnUpdateTypingEcho(CCmdUI* pCmdUI) {
    pCmdUI->SetText(Text(m_typingEcho ? IDS_MENU_ECHO_OFF : IDS_MENU_ECHO_ON));
}

void CSeqEditView::OnReadBack() {
    ToggleReadBack();
}

void CSeqEditView::OnUpdateReadBack(CCmdUI* pCmdUI) {
    pCmdUI->SetText(Text(IsReadBackRunning() ? IDS_MENU_SOUND_OFF : IDS_MENU_SOUND_ON));
}

// This and OnMutagenesis are the two directions of one switch: each returns if its display is
// already on, and otherwise changes the viewer's flag before ApplyDisplayMode reads it.
void CSeqEditView::OnFullScreen() {
    CEditViewer* viewer = GetViewer();
    if (!viewer || viewer->IsFullScreenMode())
        return;
    viewer->SetFullScreenMode(1);
    ApplyDisplayMode();
    ShowGroupInBar();
}

void CSeqEditView::OnMutagenesis() {
    CEditViewer* viewer = GetViewer();
    if (!viewer || !viewer->IsFullScreenMode())
        return;
    viewer->SetFullScreenMode(0);
    ApplyDisplayMode();
    ShowGroupInBar();
}

void CSeqEditView::OnUpdateFullScreen(CCmdUI* pCmdUI) {
    CEditViewer* viewer = GetViewer();
    pCmdUI->SetCheck(viewer && viewer->IsFullScreenMode());
}

void CSeqEditView::OnUpdateMutagenesis(CCmdUI* pCmdUI) {
    CEditViewer* viewer = GetViewer();
    pCmdUI->SetCheck(viewer && !viewer->IsFullScreenMode());
}

// Keeps the same stretch of text selected across the change. The indices stay nucleic counts and
// are snapped to codons when protein mode comes on. The mode is stored before anything else, since
// the snapping, the filter and the focus below depend on it.
void CSeqEditView::SwitchContentMode(BYTE nucleic) {
    if (m_nucleicMode == nucleic)
        return;
    m_nucleicMode = nucleic;
    if (CEditViewer* viewer = GetViewer())
        viewer->SetNucleicMode(nucleic);
    const LONG anchor = m_anchor.m_index;
    const LONG end = m_end.m_index;
    SetSelection(anchor, end, !nucleic);
    MoveCaret(m_caret.m_index, TRUE);
    UpdateAlphabet();
    RefreshPanes();
    // In single-line mode the strip of the new mode takes the focus from the other.
    CWnd* focus = GetFocus();
    // The focus moves just when the other strip had it, so switching the mode from elsewhere, such
    // as a bar, does not pull the focus away.
    if (!IsFullScreen() && m_strips && focus &&
        (focus == m_strips->GetNucleicStrip() || focus == m_strips->GetProteinStrip()))
        if (CWnd* child = EditChildOfMode(); child && child != focus)
            child->SetFocus();
}

void CSeqEditView::OnNucleicMode() {
    SwitchContentMode(1);
}

void CSeqEditView::OnProteinMode() {
    SwitchContentMode(0);
}

void CSeqEditView::OnUpdateNucleicMode(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_nucleicMode);
}

void CSeqEditView::OnUpdateProteinMode(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(!m_nucleicMode);
}

// Returning early on an unchanged value avoids a needless repaint when the same group is announced
// again. The viewer gets the value too, because a new view reads it back in OnInitialUpdate.
void CSeqEditView::SetGroup(std::int16_t group) {
    if (group == m_group)
        return;
    m_group = group;
    if (CEditViewer* viewer = GetViewer())
        viewer->SetGroup(group);
    RefreshPanes();
    ShowGroupInBar();
}

void CSeqEditView::OnGroup(UINT nID) {
    // The second item of the range has offset 1 and so selects a group of 3; the first gives 0, no
    // grouping.
    SetGroup(kGroups[nID - ID_GROUP_OFF]);
}

void CSeqEditView::OnUpdateGroup(CCmdUI* pCmdUI) {
    CEditViewer* viewer = GetViewer();
    pCmdUI->Enable(viewer && viewer->IsFullScreenMode());
    pCmdUI->SetCheck(kGroups[pCmdUI->m_nID - ID_GROUP_OFF] == m_group);
}

// ---- strands and strand kind

void CSeqEditView::ApplyStrands() {
    // The caller must have made sure there is an engine and opened the undo action over the whole
    // text, since each letter may change.
    CEditEngine* engine = GetEngine();
    const LONG length = engine->GetLength();
    // Reversing turns index i into length - i. In a text of 10, a selection from 2 to 5 becomes 8
    // to 5: it covers the same bases on the other strand and keeps its direction.
    const LONG anchor = length - m_anchor.m_index;
    const LONG end = length - m_end.m_index;
    engine->ReverseComplement();
    m_work = m_caret = m_anchor = m_end = EditPosition{};
    SetSelection(anchor, end, !m_nucleicMode);
    MoveCaret(m_end.m_index, TRUE);
    if (CEditViewer* viewer = GetViewer())
        viewer->SetStrandsSwapped(viewer->IsStrandsSwapped() ? 0 : 1);
}

void CSeqEditView::OnStrands() {
    CEditEngine* engine = GetEngine();
    if (!engine || engine->GetLength() == 0 || IsReadBackRunning())
        return;
    BeginWholeTextEdit(7);
    ApplyStrands();
    StoreSelection(0);
    EndTypingGroup();
    TextChanged(0);
}

// The caller checks viewer and engine and opens the action. The flag flips first, and the new
// value then decides the replacement: once the text is RNA, each T becomes U. The filter is
// renewed last, so typing follows the new strand kind.
void CSeqEditView::ApplyDnaRna() {
    CEditViewer* viewer = GetViewer();
    CEditEngine* engine = GetEngine();
    viewer->SetRna(viewer->GetRna() ? 0 : 1);
    engine->SetRna(viewer->GetRna());
    if (viewer->GetRna())
        engine->ReplaceLetter('T', 'U');
    else
        engine->ReplaceLetter('U', 'T');
    UpdateAlphabet();
}

void CSeqEditView::OnDnaRna() {
    CEditViewer* viewer = GetViewer();
    CEditEngine* engine = GetEngine();
    if (!viewer || !engine || IsReadBackRunning())
        return;
    // The kind must be chosen before ApplyDnaRna flips the flag: 5 for RNA to DNA, 3 for DNA to
    // RNA. OnEditUndo recognises both and flips the flag back.
    BeginWholeTextEdit(viewer->GetRna() ? 5 : 3);
    ApplyDnaRna();
    StoreSelection(0);
    EndTypingGroup();
    TextChanged(0);
}

void CSeqEditView::OnUpdateDnaRna(CCmdUI* pCmdUI) {
    CEditViewer* viewer = GetViewer();
    pCmdUI->SetText(Text(viewer && viewer->GetRna() ? IDS_MENU_RNA_TO_DNA : IDS_MENU_DNA_TO_RNA));
    pCmdUI->Enable(!IsReadBackRunning());
}

void CSeqEditView::OnGotoCurrent() {
    CEditViewer* viewer = GetViewer();
    if (!viewer)
        return;
    const auto index = static_cast<LONG>(viewer->GetCurrentPosition());
    SetSelection(index, index, !m_nucleicMode);
    MoveCaret(m_end.m_index, TRUE);
}

void CSeqEditView::OnUpdateGotoCurrent(CCmdUI* pCmdUI) {
    CEditEngine* engine = GetEngine();
    // Offered in the sequence editor alone, and just while its text is unmodified, because edits
    // can shift letters away from the viewer's position.
    pCmdUI->Enable(GetViewerType() == VT_EDIT_SEQUENCE && engine && !engine->IsModified() && !IsReadBackRunning());
}

// ---- find, frames, reverse translation

void CSeqEditView::OnFind() {
    if (Length() == 0 || IsReadBackRunning())
        return;
    // The settings are shared and outlive the dialog. Each mode has its own pattern, while
    // mismatches and wrap are common to both. Cancel returns before anything is written back.
    EditorFindSettings& settings = GetEditorFindSettings();
    if (m_nucleicMode) {
        CSearchNucleicDlg dialog(this);
        dialog.m_pattern = settings.m_nucleicText;
        dialog.m_mismatches = static_cast<std::int16_t>(settings.m_mismatches);
        dialog.m_translateAmbiguous = settings.m_translateAmbiguous;
        dialog.m_wrap = settings.m_wrap;
        if (dialog.DoModal() != IDOK)
            return;
        settings.m_nucleicText = dialog.m_pattern;
        settings.m_translateAmbiguous = static_cast<BYTE>(dialog.m_translateAmbiguous ? 1 : 0);
        // A negative count is raised to 0 before the cast; -1 would otherwise become 65535 as a
        // WORD.
        settings.m_mismatches = static_cast<WORD>(std::max<std::int16_t>(dialog.m_mismatches, 0));
        settings.m_wrap = static_cast<BYTE>(dialog.m_wrap ? 1 : 0);
    } else {
        CSearchProteinDlg dialog(this);
        dialog.m_pattern = settings.m_proteinText;
        dialog.m_mismatches = static_cast<std::int16_t>(settings.m_mismatches);
        dialog.m_wrap = settings.m_wrap;
        if (dialog.DoModal() != IDOK)
            return;
        settings.m_proteinText = dialog.m_pattern;
        settings.m_mismatches = static_cast<WORD>(std::max<std::int16_t>(dialog.m_mismatches, 0));
        settings.m_wrap = static_cast<BYTE>(dialog.m_wrap ? 1 : 0);
    }
    FindNext();
}

void CSeqEditView::FindNext() {
    CEditEngine* engine = GetEngine();
    if (!engine || engine->GetLength() == 0 || IsReadBackRunning())
        return;
    const EditorFindSettings& settings = GetEditorFindSettings();
    const CString& pattern = m_nucleicMode ? settings.m_nucleicText : settings.m_proteinText;
    if (pattern.IsEmpty())
        return;
    const BYTE snap = m_nucleicMode ? 0 : 1;
    // With a selection the search starts one step after its lower end, so the present match is not
    // found again but one overlapping it can be. Otherwise it starts at the end position.
    const LONG start = HasSelection() ? SelectionLow() + Step() : m_end.m_index;
    EditPosition at;
    engine->PositionAt(at, start, snap);
    BOOL found = engine->Find(at, m_nucleicMode);
    // A wrapped search starts again at 0, which is pointless when the first one already began
    // there.
    if (!found && start > 0 && settings.m_wrap) {
        at = EditPosition{};
        engine->PositionAt(at, 0, snap);
        found = engine->Find(at, m_nucleicMode);
    }
    if (!found) {
        ShowErrorMessageOf(23);
        return;
    }
    // After a hit, at holds the end of the match, so the start is found by going back the
    // pattern's length in nucleic letters. A pattern of 4 letters with a step of 1 that ends at 10
    // is selected from 6 to 10.
    const LONG length = static_cast<LONG>(pattern.GetLength()) * Step();
    const LONG end = at.m_index;
    SetSelection(end - length, end, FALSE);
    MoveCaret(end, TRUE);
}

void CSeqEditView::OnUpdateFindNext(CCmdUI* pCmdUI) {
    const EditorFindSettings& settings = GetEditorFindSettings();
    const CString& pattern = m_nucleicMode ? settings.m_nucleicText : settings.m_proteinText;
    pCmdUI->Enable(Length() > 0 && !IsReadBackRunning() && !pattern.IsEmpty());
}

void CSeqEditView::SetReadingFrame(BYTE frame) {
    CEditViewer* viewer = GetViewer();
    CEditEngine* engine = GetEngine();
    if (!viewer || !engine || viewer->GetReadingFrame() == frame)
        return;
    // The viewer and engine get the new frame before the positions are looked up again, because in
    // protein mode snapping depends on the frame. The indices are saved first, as in Reposition.
    viewer->SetReadingFrame(frame);
    engine->SetReadingFrame(frame);
    const LONG anchor = m_anchor.m_index;
    const LONG end = m_end.m_index;
    const LONG caret = m_caret.m_index;
    m_work = m_caret = m_anchor = m_end = EditPosition{};
    SetSelection(anchor, end, !m_nucleicMode);
    MoveCaret(caret, TRUE);
    RefreshPanes();
}

void CSeqEditView::OnFrame(UINT nID) {
    SetReadingFrame(static_cast<BYTE>(nID - ID_EDITOR_FRAME_1));
}

void CSeqEditView::OnUpdateFrame(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(GetReadingFrame() == pCmdUI->m_nID - ID_EDITOR_FRAME_1);
}

void CSeqEditView::OnRtMethod(UINT nID) {
    CEditViewer* viewer = GetViewer();
    if (!viewer)
        return;
    viewer->ChangeMethod(kMethods[nID - ID_RT_LATHE]);
    RefreshPanes();
}

void CSeqEditView::OnUpdateRtMethod(CCmdUI* pCmdUI) {
    CEditViewer* viewer = GetViewer();
    pCmdUI->SetCheck(viewer && viewer->GetMethod() == kMethods[pCmdUI->m_nID - ID_RT_LATHE]);
}

void CSeqEditView::OnCodonTable() {
    // The panes are repainted just when the dialog reports a change, since the residues shown may
    // then differ.
    if (CEditViewer* viewer = GetViewer())
        if (viewer->RunCodonTables(this))
            RefreshPanes();
}

void CSeqEditView::WholeCodons(LONG& start, LONG& end) const {
    // The lower end up to a codon boundary, the higher end down to its codon's start.
    const LONG frame = GetReadingFrame();
    const LONG low = SelectionLow();
    const LONG high = SelectionHigh();
    // Both results lie a multiple of three letters from the frame. With frame 1, low 5 gives 1 +
    // (6 / 3) * 3 = 7 and high 12 gives 1 + (11 / 3) * 3 = 10, so one codon remains. With high 9
    // the end is 7, equal to the start, so there is none.
    start = low < frame ? frame : frame + ((low - frame + 2) / 3) * 3;
    end = high < frame ? frame : frame + ((high - frame) / 3) * 3;
}

// Returns the number of nucleic letters handled, or 0 if no whole codon lies inside. It opens no
// undo action and repaints nothing; both callers do that around it.
LONG CSeqEditView::RetranslateSelection() {
    CEditEngine* engine = GetEngine();
    CEditViewer* viewer = GetViewer();
    if (!engine || !viewer)
        return 0;
    LONG start = 0;
    LONG end = 0;
    WholeCodons(start, end);
    if (end <= start)
        return 0;
    SetReverseTranslationDefaults(viewer->GetMethod(), viewer->GetRna() != 0, viewer->GetPreferredCodons());
    EditPosition at;
    engine->PositionAt(at, start, 0);
    engine->RetranslateRange(at, end - start);
    return end - start;
}

void CSeqEditView::OnRetranslateBlock() {
    if (IsReadBackRunning())
        return;
    // The whole codons lie inside the selection, so the chunks saved here cover what is rewritten.
    BeginUndoableEdit(1);
    StoreSelection(1);
    RetranslateSelection();
    StoreSelection(0);
    // BeginUndoableEdit cleared both run flags and nothing here moves the caret, so without this
    // the next typed letter would join the retranslation's undo step.
    EndTypingGroup();
    TextChanged(SelectionLow());
}

void CSeqEditView::OnUpdateRetranslateBlock(CCmdUI* pCmdUI) {
    LONG start = 0;
    LONG end = 0;
    WholeCodons(start, end);
    pCmdUI->Enable(start < end && !IsReadBackRunning());
}

void CSeqEditView::OnRetranslateAll() {
    CEditEngine* engine = GetEngine();
    if (!engine || engine->GetLength() == 0 || IsReadBackRunning())
        return;
    const LONG anchor = m_anchor.m_index;
    const LONG end = m_end.m_index;
    BeginWholeTextEdit(1);
    // Setting the indices alone is enough, as RetranslateSelection reads nothing else of the
    // positions. In a text of 11 letters with frame 1 it rewrites 1 to 10 and leaves the first and
    // last letter alone.
    m_anchor.m_index = 0;
    m_end.m_index = engine->GetLength();
    RetranslateSelection();
    m_anchor.m_index = anchor;
    m_end.m_index = end;
    Reposition();
    StoreSelection(0);
    EndTypingGroup();
    TextChanged(SelectionLow());
}

// ---- merge

void CSeqEditView::MergeStrand(char which) {
    // Inserts at the selection a piece of the viewer's sequence for 'C', the upper slot for 'U',
    // or the lower slot for other values. These are nucleic letters, so it does nothing in protein
    // mode.
    CEditViewer* viewer = GetViewer();
    if (!viewer || !m_nucleicMode || IsReadBackRunning())
        return;
    std::string letters;
    if (which == 'C') {
        const char* sequence = viewer->GetSequenceText();
        const DWORD length = viewer->GetSequenceLength();
        const DWORD from = viewer->GetCurrentPosition();
        // A start at or past the end is refused first, which keeps length - from below from
        // wrapping round. With 100 letters, start 90 and a wanted length of 20, ten are taken.
        if (!sequence || from >= length)
            return;
        const DWORD count =
            std::min<DWORD>(static_cast<DWORD>(std::max<std::int16_t>(viewer->GetTarnuLength(), 0)), length - from);
        letters.assign(sequence + from, count);
    } else {
        CSavedTarnu* slot = which == 'U' ? viewer->GetUpperSlot() : viewer->GetLowerSlot();
        if (!slot || slot->GetCurrent().IsEmpty())
            return;
        letters = slot->GetCurrent().m_letters;
    }
    // T and U are matched to the text's strand kind before InsertText filters the letters, so the
    // borrowed strand need not be of the same kind.
    ConvertTU(letters.data(), viewer->GetRna() != 0);
    InsertText(letters.c_str(), static_cast<LONG>(letters.size()), 15, 0);
}

void CSeqEditView::OnUpdateMergeCurrent(CCmdUI* pCmdUI) {
    CEditViewer* viewer = GetViewer();
    pCmdUI->Enable(viewer && viewer->GetSequenceText() && viewer->GetSequenceLength() > 0 && m_nucleicMode &&
                   !IsReadBackRunning());
}

void CSeqEditView::OnUpdateMergeUpper(CCmdUI* pCmdUI) {
    CEditViewer* viewer = GetViewer();
    CSavedTarnu* slot = viewer ? viewer->GetUpperSlot() : nullptr;
    pCmdUI->Enable(slot && !slot->GetCurrent().IsEmpty() && m_nucleicMode && !IsReadBackRunning());
}

void CSeqEditView::OnUpdateMergeLower(CCmdUI* pCmdUI) {
    CEditViewer* viewer = GetViewer();
    CSavedTarnu* slot = viewer ? viewer->GetLowerSlot() : nullptr;
    pCmdUI->Enable(slot && !slot->GetCurrent().IsEmpty() && m_nucleicMode && !IsReadBackRunning());
}

void CSeqEditView::OnMergeFile() {
    if (IsReadBackRunning())
        return;
    COpenAsFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                             "Nucleic Acid Files (*.seq)|*.seq|Protein Files (*.ami)|*.ami|All files (*.*)|*.*||",
                             this);
    dialog.m_ofn.lpstrTitle = "Merge";
    if (dialog.DoModal() != IDOK)
        return;
    const UINT kind = OpenAsIndexToTemplateId(dialog.GetOpenAsIndex());
    // Other choices end the command without a message. Of the two accepted, 130 is read with
    // alphabet 4, the one protein mode uses, and 129 with alphabet 1.
    if (kind != 129 && kind != 130)
        return;
    MergeFile(dialog.GetPathName(), kind == 130 ? 4 : 1);
}

// Returns FALSE with the text unchanged if there is no viewer, read-back is running or the scanner
// throws. Protein files are turned into nucleic letters while they are read, so InsertText gets
// nucleic letters in both cases.
BOOL CSeqEditView::MergeFile(const CString& path, AlphabetType alphabet) {
    CEditViewer* viewer = GetViewer();
    if (!viewer || IsReadBackRunning())
        return FALSE;
    std::string letters;
    try {
        CTextScanner scanner(path);
        LONG start = 0;
        LONG count = 0;
        scanner.LocateSequence(start, count, alphabet);
        scanner.Seek(start);
        if (alphabet == 4) {
            // Residues are counted as three nucleic letters each, so 200 become 600. Above
            // 715827882 the product would overflow a LONG, so the count is held at the largest
            // one.
            count = count > 0x7FFFFFFF / 3 ? 0x7FFFFFFF : 3 * count;
            SetReverseTranslationDefaults(viewer->GetMethod(), viewer->GetRna() != 0, viewer->GetPreferredCodons());
        }
        // The letters are read before any room is made, so a file holding fewer than
        // its header announces leaves no unfilled room behind.
        char buffer[4096];
        while (static_cast<LONG>(letters.size()) < count && !scanner.IsAtEnd()) {
            // The size is passed by reference: it goes in as the buffer's capacity and comes back
            // as the number read. A result of 0 ends the loop even before the end of the file, so
            // it cannot spin.
            LONG read = sizeof buffer;
            scanner.ReadSequenceLetters(buffer, read, 0, alphabet);
            if (read <= 0)
                break;
            letters.append(buffer,
                           static_cast<std::size_t>(std::min<LONG>(read, count - static_cast<LONG>(letters.size()))));
        }
    } catch (const CException&) {
        // The scanner has shown its message; the text stays as it was.
        return FALSE;
    }
    ConvertTU(letters.data(), viewer->GetRna() != 0);
    InsertText(letters.c_str(), static_cast<LONG>(letters.size()), 15, 0);
    return TRUE;
}

// ---- read-back

void CSeqEditView::ToggleReadBack() {
    if (IsReadBackRunning()) {
        StopReadBack();
        return;
    }
    CEditEngine* engine = GetEngine();
    if (!engine)
        return;
    // Both ends are taken before SetSelection collapses the selection. Without a selection the
    // reading runs from the caret to the end of the text.
    const LONG start = HasSelection() ? SelectionLow() : m_caret.m_index;
    const LONG end = HasSelection() ? SelectionHigh() : engine->GetLength();
    SetSelection(start, start, !m_nucleicMode);
    MoveCaret(m_anchor.m_index, TRUE);
    // The mode is copied into the callback, so the letters are read in the mode the reading was
    // started in even if the user switches during it.
    const BYTE nucleic = m_nucleicMode;
    m_readBack->Start(
        m_anchor.m_index, end, static_cast<int>(Step()),
        [this, nucleic](long index) {
            CEditEngine* text = GetEngine();
            if (!text)
                return '\0';
            EditPosition at;
            text->PositionAt(at, index, 0);
            return text->NextLetter(at, nucleic);
        },
        [this](long from, long to) {
            // Each letter is selected as it is read. m_busy keeps MoveCaret from touching the undo
            // run flags.
            SetSelection(from, to, FALSE);
            m_busy = 1;
            MoveCaret(to, TRUE);
            m_busy = 0;
        },
        [this] { ShowReadBackInBar(); });
    ShowReadBackInBar();
}

void CSeqEditView::StopReadBack() {
    m_readBack->Stop();
    ShowReadBackInBar();
}

// Read-back has no loop of its own: each idle notification advances it by one Step, so commands
// are still handled in between.
void CSeqEditView::IdlePass() {
    WatchBarFocus();
    if (!m_inactive) {
        if (CEditViewer* viewer = GetViewer())
            viewer->ShowPosition(TRUE, std::min(m_caret.m_index, Length()));
    }
    if (IsReadBackRunning())
        m_readBack->Step();
}

// ---- notifications

void CSeqEditView::OnViewerNotify(UINT code, void* record) {
    auto* note = static_cast<NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_IDLE: IdlePass(); return;
        case NOTIFY_QUERY_CLOSE: {
            // Leaving the record untouched lets the window close, while m_second set to 0 keeps it
            // open. A position edit that cannot be applied also keeps it open, before any question
            // about the text.
            if (!note || m_closingWithoutVote)
                return;
            auto* frame = dynamic_cast<CEditFrame*>(GetParentFrame());
            if (frame && !frame->ApplyPositionEdit(TRUE)) {
                note->m_second = 0;
                return;
            }
            if (!CanAccept())
                return;
            SetErrorCode(32);
            // The question comes just when there is something that could be accepted. Yes accepts
            // first, Cancel keeps the window, and any other answer closes it without accepting.
            const int answer = ShowErrorMessage();
            ClearErrorCode();
            if (answer == IDYES)
                OnAccept();
            else if (answer == IDCANCEL)
                note->m_second = 0;
            return;
        }
        case NOTIFY_PRIMER_CHANGED: Reload(); return;
        case NOTIFY_EDIT_BUFFER:
            if (m_strips)
                m_strips->UpdateSections(0x1F80);
            return;
        case NOTIFY_SCORE_TABLES:
            if (m_strips)
                m_strips->UpdateSections(0xF00);
            return;
        case NOTIFY_NUMBERING_CHANGED: NumberingChanged(); return;
        case NOTIFY_MIN_SIZE: LimitMinSize(note); return;
        case NOTIFY_EDIT_TAB: CycleFocus(!note || note->m_second != 0); return;
        case NOTIFY_EDIT_GROUPING:
            if (note)
                SetGroup(static_cast<std::int16_t>(note->m_second));
            return;
        case NOTIFY_READBACK_START: ToggleReadBack(); return;
        case NOTIFY_READBACK_STOP:
            if (IsReadBackRunning())
                StopReadBack();
            return;
        case NOTIFY_SAVE_STATE:
            if (note && note->m_first) {
                CArchive& ar = *static_cast<CArchive*>(note->m_first);
                // The viewer's mode is the one its own record holds.
                if (CEditViewer* viewer = GetViewer())
                    m_nucleicMode = viewer->IsNucleicMode();
                // The order is a file format shared with NOTIFY_LOAD_STATE: six flags, three
                // indices, three scroll values. A change on one side alone would shift whatever is
                // read after it.
                ar << m_insertMode << m_nucleicMode << m_typingEcho << m_busy << m_newTypingAction
                   << m_newDeletionAction << static_cast<DWORD>(m_caret.m_index) << static_cast<DWORD>(m_anchor.m_index)
                   << static_cast<DWORD>(m_end.m_index);
                // The full-screen pane's scroll position (x, y), then the strips'.
                ar << DWORD{0} << static_cast<DWORD>(m_pPane ? m_pPane->GetScrollY() : 0)
                   << static_cast<DWORD>(m_strips ? m_strips->GetFirstColumn() : 0);
            }
            return;
        case NOTIFY_LOAD_STATE:
            if (note && note->m_first) {
                CArchive& ar = *static_cast<CArchive*>(note->m_first);
                BYTE flags[6] = {};
                DWORD indices[3] = {};
                // All the values are read before any is used. The last three flags and the first
                // scroll value are read just to stay in step with the archive; the run flags start
                // afresh, since no undo run carries over.
                for (BYTE& flag : flags)
                    ar >> flag;
                for (DWORD& index : indices)
                    ar >> index;
                DWORD scroll[3] = {};
                for (DWORD& value : scroll)
                    ar >> value;
                const LONG length = Length();
                m_insertMode = flags[0] ? 1 : 0;
                m_nucleicMode = flags[1] ? 1 : 0;
                m_typingEcho = flags[2] ? 1 : 0;
                m_busy = 0;
                m_newTypingAction = 1;
                m_newDeletionAction = 1;
                // Indices past the text are held to its end.
                m_caret.m_index = std::min<LONG>(static_cast<LONG>(std::min<DWORD>(indices[0], 0x7FFFFFFF)), length);
                // The inner limit comes before the cast: 0xFFFFFFFF would become -1 as a LONG and
                // slip under the length, whereas held to 0x7FFFFFFF it is cut to the text's end.
                m_anchor.m_index = std::min<LONG>(static_cast<LONG>(std::min<DWORD>(indices[1], 0x7FFFFFFF)), length);
                m_end.m_index = std::min<LONG>(static_cast<LONG>(std::min<DWORD>(indices[2], 0x7FFFFFFF)), length);
                if (CEditViewer* viewer = GetViewer())
                    viewer->SetNucleicMode(m_nucleicMode);
                Reposition();
                UpdateAlphabet();
                // Scroll positions are held to what the text allows as they are applied.
                if (m_pPane)
                    m_pPane->SetScrollY(static_cast<int>(std::min<DWORD>(scroll[1], 0x3FFFFFFF)));
                // Must come before the strips are scrolled, because it decides whether they are
                // shown and ScrollTo is called just for shown strips.
                ApplyDisplayMode();
                if (m_strips && m_strips->IsShown())
                    m_strips->ScrollTo(static_cast<LONG>(std::min<DWORD>(scroll[2], 0x7FFFFFFF)));
                // FALSE leaves the caret out of sight if need be, so that the restored scroll
                // position is kept.
                MoveCaret(m_caret.m_index, FALSE);
                if (m_pPane)
                    m_pPane->Refresh();
                InitBars();
            }
            return;
        default: return;
    }
}

// Single ids are tried before ranges, and what neither table knows goes to the base class. The
// same path serves running a command and, with pCmdUI given, updating its menu item.
BOOL CSeqEditView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (DispatchCommand<CSeqEditView>(*this, std::span<const CommandEntry<CSeqEditView>>(kCommands), nID, pCmdUI))
        return TRUE;
    if (DispatchCommandRange<CSeqEditView>(*this, std::span<const CommandRangeEntry<CSeqEditView>>(kRanges), nID,
                                           pCmdUI))
        return TRUE;
    return CTarnuView::OnCmdMsg(nID, pCmdUI);
}
