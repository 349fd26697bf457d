#pragma once
// The record list pane of the database window: one row per record (a long sequence
// wraps over several lines), the mouse selection, the sort, and every change to the
// list (add, modify, delete, cut, copy, paste, renumber, the selected mark, import
// from the linked sequence) with one level of undo.
#include <memory>
#include <vector>

#include "app/viewers/grid_scroll_view.h"
#include "chemistry/files/db_list.h"
#include "search/engine/multiplex_picks.h"

class CDatabaseViewer;
class CDBHeaderView;
class CLCRViewer;
class CSequenceDoc;
struct ClipboardRecord;

// The primers picked in the document's multiplexing window; false when it has none.
bool MultiplexedPicks(CSequenceDoc* doc, std::vector<MultiplexedPrimer>& picks);
// The document's LCR window when it has its first probe; nullptr otherwise.
const CLCRViewer* LCRViewerWithProbes(CSequenceDoc* doc);

class CDBListView : public CGridScrollView {
    DECLARE_DYNCREATE(CDBListView)
public:
    enum UndoKind : WORD {
        kUndoNone = 0,
        kUndoDelete = 1,
        kUndoCut = 3,
        kUndoPaste = 5,
        kUndoAdd = 7,
        kUndoModify = 9,
        kUndoImport = 11,
    };

    CDBListView();
    ~CDBListView() override;

    void OnInitialUpdate() override;
    void SetHeader(CDBHeaderView* header) { m_pHeader = header; }
    CDatabaseViewer* Viewer() const;
    CDBList* GetList() const;

    // Lines of the record from the list font, stored in the record.
    int CountRecordLines(DBRecord& record);
    void MeasureRecords();
    LONG GetTotalWidth() override;
    void DrawRow(CDC* pDC, LONG row, int x, int y) override;
    void InvalidateColumn(int column);
    // The record holding the line, and in line the record's first line; -1 past the end.
    LONG RecordAtLine(LONG& line) const;
    LONG FindRecordByNumber(LONG number) const;
    // Press over a record with the keys as the mouse reports them.
    void StartSelection(LONG index, UINT nFlags);
    // While the button is down: the selection reaches from the anchor to the record;
    // in a Ctrl-drag the records crossed take the drag's direction and those left
    // behind their highlight from before the drag.
    void ExtendSelection(LONG index);
    // The button came up: a Ctrl-drag forgets the highlights it kept.
    void EndSelection();
    // The scroll interval while the pointer is the distance (pixels) above or below
    // the pane: 1000 / (distance / 10 + 10) ms.
    static UINT AutoScrollInterval(int distance);
    bool IsTracking() const { return m_capture != 0; }
    void SelectRange(LONG first, LONG last);
    void ResortRecords();
    void ResetView();
    void ResetNumbering();

    // Editing.
    void OnEditUndo();
    void CutHighlighted();
    void CopyToClipboard();
    void PasteFromClipboard();
    // The block's records, as Paste takes them.
    void PasteRecords(const std::vector<ClipboardRecord>& records);
    void DeleteHighlighted();
    void AddRecord();
    void ModifyRecord(LONG index);
    // Inserts a record as edited in the dialog (Add), or replaces record index by it
    // (Modify); the record's texts become the list's.
    void InsertAdded(DBRecord record);
    void ReplaceModified(LONG index, DBRecord edited);
    void Renumber();
    void ToggleSelectMark();
    void ImportStrands(char letter);
    LONG InsertRecordSorted(DBRecord& record, bool sorted);
    // -1 when refused (its texts are released then).
    LONG InsertRecordChecked(DBRecord& record, bool sorted, bool check);
    void RemoveRecord(LONG index);
    void ClearUndo();

    WORD GetUndoKind() const { return m_undoKind; }
    LONG GetLowestFree() const { return m_lowestHeld + 1; }
    LONG GetLineCount() const { return m_rowCount; }
    BYTE m_duplicateAnswer = 0;

    // After the grid's part: undo list, saved record, duplicate answer, eight i32 and
    // the u16 undo kind. A bad count or index throws CArchiveException.
    void SaveScrollState(CArchive& ar) override;
    void LoadScrollState(CArchive& ar) override;

    // The record dialog, replaceable by tests; TRUE on OK with the record edited.
    using RecordEditor = BOOL (*)(CWnd* parent, DBRecord& record);
    static void SetRecordEditor(RecordEditor editor);

protected:
    void OnDraw(CDC* pDC) override;
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    // The drag follows the mouse through its own messages and a timer scrolls while
    // the pointer is outside the pane; no loop of our own.
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void ScrollBy(LONG dx, LONG dy) override;

private:
    // Every record with the flag leaves the list for the undo list.
    void MoveFlaggedToUndo(BYTE flag);
    void RemoveHighlighted();
    void RemoveUndoMarked();
    void ReinsertUndoRecords();
    void RecomputeHighlightRange();
    void SetDocumentModified(BOOL modified);
    void NumberTaken(LONG number);
    void NumberFreed(LONG number);
    void RebuildNumbering();
    LONG StoreLineCount();
    DBRecord NewRecord() const;
    void InvertHighlighted(CDC* pDC);
    LONG FirstLineOf(LONG index) const;
    // The record under the pointer, held to the pane's first or last visible line.
    LONG RecordUnderPointer(CPoint point) const;
    // Sets or clears a record's highlight, keeping the list's count.
    void SetHighlight(DBRecord& record, bool on);

    CDBHeaderView* m_pHeader = nullptr;
    std::unique_ptr<CDBList> m_undoList;
    DBRecord m_saved{};
    WORD m_undoKind = kUndoNone;
    LONG m_lowestHeld = 0;  // 1 .. L are all held
    LONG m_holderIndex = -1;
    LONG m_first = -1;
    LONG m_last = -1;
    LONG m_dragFirst = -1;
    LONG m_dragLast = -1;
    LONG m_anchor = -1;
    LONG m_previousAnchor = -1;
    BYTE m_capture = 0;
    BYTE m_dragDirection = 0;  // 1 highlight, 0 remove; only in a Ctrl-drag
    BYTE m_ctrlDrag = 0;
    // The span the Ctrl-drag last covered.
    LONG m_spanFirst = -1;
    LONG m_spanLast = -1;
    CPoint m_lastMouse{0, 0};
    UINT m_scrollInterval = 0;
    std::vector<short> m_columnWidths;
};
