#pragma once
// The view of a sequence editor window. It owns no text: the text is the edit engine
// of the window's viewer. The view holds the caret and the selection, filters and
// types letters, answers the navigation keys, groups keystrokes into undoable
// actions and carries the editor's commands; the full-screen pane shows the text.
#include <cstdint>
#include <memory>

#include "app/viewers/tarnu_view.h"
#include "chemistry/sequence/alphabet_filter.h"
#include "editor/engine/edit_engine.h"
#include "platform/core/cstring.h"

class CAlphabetFilter;
class CDatabaseDoc;
class CEditFrame;
class CEditViewer;
class CMultiLineEdit;
class CMutagenesisPanes;
struct NotifyRecord;
class CReadBack;

class CSeqEditView : public CTarnuView {
    DECLARE_DYNCREATE(CSeqEditView)
public:
    CSeqEditView();
    ~CSeqEditView() override;

    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    void OnInitialUpdate() override;
    // Tab in a pane goes round the panes and the dialog bar, not to the next window.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CEditViewer* GetViewer() const;
    CEditEngine* GetEngine() const;
    CMultiLineEdit* GetPane() const { return m_pPane; }
    // The ruler, the strips and the panel of single-line mode.
    CMutagenesisPanes* GetStrips() const { return m_strips.get(); }
    BYTE IsFullScreen() const;
    // A strip took the focus: its kind becomes the content mode.
    void StripFocused(BYTE nucleic);
    // Tab from a pane or the dialog bar (NOTIFY_EDIT_TAB): the next (or previous) pane
    // or bar control.
    void CycleFocus(BOOL forward);
    CReadBack& GetReadBack() { return *m_readBack; }

    LONG GetCaretIndex() const { return m_caret.m_index; }
    LONG GetAnchorIndex() const { return m_anchor.m_index; }
    LONG GetEndIndex() const { return m_end.m_index; }
    BYTE IsNucleicMode() const { return m_nucleicMode; }
    BYTE IsInsertMode() const { return m_insertMode; }
    BYTE IsTypingEcho() const { return m_typingEcho; }
    BYTE IsReadBackRunning() const;
    std::int16_t GetGroup() const { return m_group; }
    BYTE GetReadingFrame() const;
    LONG GetFirstNumber() const;
    // 1 letter in nucleic mode, 3 in protein mode.
    LONG Step() const { return m_nucleicMode ? 1 : 3; }

    // Caret and selection, each repainting what it changes.
    void MoveCaret(LONG index, BOOL show);
    void SetSelection(LONG a, LONG b, BOOL snap);
    // A key of the navigation table or a typed character, from a pane or the view.
    void HandleKey(UINT key);
    void HandleChar(UINT ch);
    // A click or drag of a pane at the letter index; extend keeps the anchor.
    void ClickAt(LONG index, BOOL extend);

    // Undo bookkeeping: an action of an odd kind keeps the chunks it may change.
    void BeginUndoableEdit(WORD kind);
    void StoreSelection(BYTE before);
    void EndTypingGroup();
    // An action of the kind that keeps every chunk of the text.
    void BeginWholeTextEdit(WORD kind);
    void RestoreSelection(LONG& lowest);

    // TRUE when the edits may be handed to the document (the Accept commands).
    BOOL CanAccept() const;
    // The engine was rebuilt (revert, primer changed): positions and panes anew.
    void Reload();
    void SetGroup(std::int16_t group);
    void SetReadingFrame(BYTE frame);
    // The alphabet filter's type follows the mode and the strand kind.
    void UpdateAlphabet();
    CAlphabetFilter* GetAlphabetFilter() const { return m_filter.get(); }

    // Commands.
    void OnEditUndo();
    void OnEditCut();
    void OnEditCopy();
    void OnEditPaste();
    void OnEditClear();
    void OnEditSelectAll();
    void OnAccept();
    void OnAcceptAndClose();
    void OnDiscardAndClose();
    void OnRevert();
    void OnOverwrite();
    void OnTypingEcho();
    void OnReadBack();
    void OnFullScreen();
    void OnMutagenesis();
    void OnNucleicMode();
    void OnProteinMode();
    void OnStrands();
    void OnDnaRna();
    void OnGotoCurrent();
    void OnFind();
    void FindNext();
    void OnRetranslateAll();
    void OnRetranslateBlock();
    LONG RetranslateSelection();
    void MergeStrand(char which);
    void OnMergeFile();
    // The sequence of the file (alphabet 1 nucleic, 4 protein, whose residues become
    // codons) in place of the selection; FALSE, the text unchanged, when it has none.
    BOOL MergeFile(const CString& path, AlphabetType alphabet);
    void OnGroup(UINT nID);
    void OnFrame(UINT nID);
    void OnRtMethod(UINT nID);
    void OnCodonTable();

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDestroy() override;
    void OnSetFocus(CWnd* pOldWnd) override;
    // Coming back, the focus returns to the remembered bar control or the edit child;
    // leaving, the bar control that has the focus is remembered.
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnViewerNotify(UINT code, void* record) override;

public:
    // Command states.
    void OnUpdateUndo(CCmdUI* pCmdUI);
    void OnUpdateNeedsSelection(CCmdUI* pCmdUI);
    void OnUpdatePaste(CCmdUI* pCmdUI);
    void OnUpdateClear(CCmdUI* pCmdUI);
    void OnUpdateNoReadBack(CCmdUI* pCmdUI);
    void OnUpdateAccept(CCmdUI* pCmdUI);
    void OnUpdateRevert(CCmdUI* pCmdUI);
    void OnUpdateOverwrite(CCmdUI* pCmdUI);
    void OnUpdateTypingEcho(CCmdUI* pCmdUI);
    void OnUpdateReadBack(CCmdUI* pCmdUI);
    void OnUpdateFullScreen(CCmdUI* pCmdUI);
    void OnUpdateMutagenesis(CCmdUI* pCmdUI);
    void OnUpdateNucleicMode(CCmdUI* pCmdUI);
    void OnUpdateProteinMode(CCmdUI* pCmdUI);
    void OnUpdateTextPresent(CCmdUI* pCmdUI);
    void OnUpdateDnaRna(CCmdUI* pCmdUI);
    void OnUpdateGotoCurrent(CCmdUI* pCmdUI);
    void OnUpdateFindNext(CCmdUI* pCmdUI);
    void OnUpdateRetranslateBlock(CCmdUI* pCmdUI);
    void OnUpdateMergeCurrent(CCmdUI* pCmdUI);
    void OnUpdateMergeUpper(CCmdUI* pCmdUI);
    void OnUpdateMergeLower(CCmdUI* pCmdUI);
    void OnUpdateGroup(CCmdUI* pCmdUI);
    void OnUpdateFrame(CCmdUI* pCmdUI);
    void OnUpdateRtMethod(CCmdUI* pCmdUI);
    // The frame's bars, Position... and the database merge (seq_edit_view_bars.cpp).
    void OnGotoPosition();
    void OnMergeDatabase(UINT nID);
    void OnUpdateMergeDatabase(CCmdUI* pCmdUI);
    // The highlighted record's letters in place of the selection; FALSE, nothing
    // changed, unless exactly one record is highlighted.
    BOOL MergeDatabaseRecord(CDatabaseDoc* pDoc);
    void OnMergeCurrent() { MergeStrand('C'); }
    void OnMergeUpper() { MergeStrand('U'); }
    void OnMergeLower() { MergeStrand('L'); }

private:
    LONG Length() const;
    BOOL HasSelection() const { return m_anchor.m_index != m_end.m_index; }
    LONG SelectionLow() const;
    LONG SelectionHigh() const;
    // Every position walks anew from the start (after the chain changed).
    void Reposition();
    // Deletes the selection; the caret and both ends go to its lower end.
    void DeleteSelection();
    // Erase: the selection goes, the after-selection is stored and the panes repaint.
    void Erase();
    void TypeLetter(char letter);
    void DeleteKey(BOOL backward);
    // The letters written at the caret in place of the selection, as one action of
    // the kind; residues are written as codons.
    void InsertText(const char* text, LONG count, WORD kind, BYTE residues);
    // After an edit: the pane re-lays out and repaints from the index.
    void TextChanged(LONG from);
    void ToggleReadBack();
    void StopReadBack();
    void IdlePass();
    void SwitchContentMode(BYTE nucleic);
    // Shows the children of the viewer's display mode and gives its pane the focus.
    void ApplyDisplayMode();
    // All panes re-laid out and repainted (frame, method, group or mode changed).
    void RefreshPanes();
    void ApplyDnaRna();
    void ApplyStrands();
    BYTE IsPrimerEditor() const;
    // The whole codons of the reading frame within the selection: [start, end).
    void WholeCodons(LONG& start, LONG& end) const;

    CEditFrame* GetEditFrame() const;
    // The bars follow the view: position field, label, READ, status panes, slider,
    // selection.
    void InitBars();
    void ShowModesInBars();
    void ShowSelectionInBar();
    void ShowGroupInBar();
    void ShowReadBackInBar();
    // NOTIFY_NUMBERING_CHANGED: a sequence editor numbers its text from the edited
    // position; the numbers and the selection text follow.
    void NumberingChanged();
    // Tab in a pane: the frame tells its views (backwards with Shift).
    void TabFromPane(BOOL backward);
    // NOTIFY_MIN_SIZE: the window keeps the dialog bar's width.
    void LimitMinSize(NotifyRecord* note);
    // The pane of the display and content mode: the full-screen pane or a strip.
    CWnd* EditChildOfMode() const;
    // The bar's position field or READ button while the bar shows, else the edit child.
    void FocusBarControl(UINT nID);
    // The idle pass's watch on the bar: it went, or one of its controls has the focus.
    void WatchBarFocus();
    // The id of the position field or the group slider when it is the window; else 0.
    UINT BarControlId(const CWnd* wnd) const;
    // The index of the database's one highlighted record; -1 without a list, with no
    // or several highlighted records, or a range that is not one record of the list.
    static int HighlightedRecord(const CDatabaseDoc* pDoc);

    BYTE m_dialogBarVisible = 0;
    UINT m_rememberedBarControl = 0;
    BYTE m_initialized = 0;
    BYTE m_insertMode = 1;
    BYTE m_nucleicMode = 1;
    BYTE m_busy = 0;
    BYTE m_newTypingAction = 1;
    BYTE m_newDeletionAction = 1;
    BYTE m_typingEcho = 0;
    BYTE m_inactive = 1;
    BYTE m_closingWithoutVote = 0;
    EditPosition m_work;
    EditPosition m_caret;
    EditPosition m_anchor;
    EditPosition m_end;
    std::int16_t m_group = 10;
    CMultiLineEdit* m_pPane = nullptr;
    std::unique_ptr<CMutagenesisPanes> m_strips;
    std::unique_ptr<CAlphabetFilter> m_filter;
    std::unique_ptr<CReadBack> m_readBack;
};
