/*
 * Wraps a QListWidget as a Win32-style list box whose indexes are the widget's rows; texts live in
 * the items and item values under Qt::UserRole. Create builds the widget, turns style bits into Qt
 * settings and forwards its signals to the parent as WM_COMMAND. The other calls look the widget
 * up afresh, so without one they return a failure or empty result. Changes made by the program
 * hold m_nQuiet above zero, which keeps the selection signal from reaching the parent. The drag
 * list adds reordering: the press notes a row, the move decides whether it is a drag, the release
 * drops it.
 */
#include "platform/ui/list_box.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cstdlib>

#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/list_items.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CDragListBox, CListBox)

namespace {

// Null both when there is no widget yet and when the widget is of another kind, so callers must
// test the result.
QListWidget* ListOf(const CWnd* wnd) {
    return qobject_cast<QListWidget*>(wnd->GetWidget());
}

// Counts a change the program makes itself, which the parent is not told of.
struct Quiet {
    // A count, not a flag, so scopes can nest: an inner one ending takes it from 2 to 1 and the
    // outer one still holds.
    explicit Quiet(int& count) : m_count(count) { ++m_count; }
    ~Quiet() { --m_count; }
    // A copy would lower the count twice for a single raise.
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    int& m_count;
};

// Paints an owner-drawn list's items through its DrawItem, on a bitmap the size of
// the item that the list's painter then shows.
class COwnerDrawDelegate : public QStyledItemDelegate {
public:
    // The height is fixed here for the delegate's lifetime; a later change of the wanted height
    // needs a new delegate.
    COwnerDrawDelegate(CListBox* owner, int height, QObject* parent)
        : QStyledItemDelegate(parent), m_owner(owner), m_height(height) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect rect = option.rect;
        if (rect.isEmpty())
            return;
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        bitmap.CreateCompatibleBitmap(&dc, rect.width(), rect.height());
        CBitmap* previous = dc.SelectObject(&bitmap);
        // Shifts the origin so that DrawItem can use the list's own coordinates: for an item at
        // (0, 40), drawing at y 40 lands on row 0 of the bitmap.
        dc.SetViewportOrg(-rect.left(), -rect.top());
        DRAWITEMSTRUCT item;
        item.CtlID = static_cast<UINT>(m_owner->GetDlgCtrlID());
        item.itemID = static_cast<UINT>(index.row());
        item.itemState = ((option.state & QStyle::State_Selected) ? ODS_SELECTED : 0) |
                         ((option.state & QStyle::State_HasFocus) ? ODS_FOCUS : 0);
        item.hwndItem = m_owner;
        item.hDC = &dc;
        // Built from width and height because QRect::right() and bottom() are one less than the
        // exclusive edges a RECT has: top 40 and height 16 give bottom 56, not 55.
        item.rcItem = CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
        item.itemData = static_cast<DWORD_PTR>(index.data(Qt::UserRole).toULongLong());
        m_owner->DrawItem(&item);
        // The bitmap must leave the device context before it is destroyed, and as the later local
        // it goes first.
        dc.SelectObject(previous);
        painter->drawImage(rect.topLeft(), bitmap.Image()->image);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return QSize(option.rect.width(), m_height);
    }

private:
    CListBox* m_owner;
    int m_height;
};

}  // namespace

// Fails when the object already has a widget or the parent has none. The order of the steps
// matters: signals, attaching, the owner-draw delegate, then showing.
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    auto* widget = new CWndWidget<QListWidget>(this, parent);
    widget->m_nID = nID;
    widget->m_dwStyle = dwStyle;
    // The first matching style wins: LBS_NOSEL beats LBS_EXTENDEDSEL, which beats LBS_MULTIPLESEL.
    // Single selection is what remains, and several calls below branch on it.
    if (dwStyle & LBS_NOSEL)
        widget->setSelectionMode(QAbstractItemView::NoSelection);
    else if (dwStyle & LBS_EXTENDEDSEL)
        widget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (dwStyle & LBS_MULTIPLESEL)
        widget->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        widget->setSelectionMode(QAbstractItemView::SingleSelection);
    widget->setVerticalScrollBarPolicy((dwStyle & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    widget->setHorizontalScrollBarPolicy((dwStyle & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    widget->setFrameShape((dwStyle & WS_BORDER) ? QFrame::StyledPanel : QFrame::NoFrame);
    widget->setFocusPolicy((dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // The style and parent are looked up when the signal arrives, not captured here. The control's
    // ID goes in the low word of wParam and the code in the high word.
    const auto notify = [this](UINT code) {
        if (!(GetStyle() & LBS_NOTIFY))
            return;
        if (CWnd* parentWnd = GetParent())
            parentWnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)),
                                   reinterpret_cast<LPARAM>(this));
    };
    // The widget is also the context object, so the connection ends with it.
    QObject::connect(widget, &QListWidget::itemSelectionChanged, widget, [this, notify] {
        if (m_nQuiet == 0)
            notify(LBN_SELCHANGE);
    });
    QObject::connect(widget, &QListWidget::itemDoubleClicked, widget, [notify] { notify(LBN_DBLCLK); });
    if (dwStyle & WS_DISABLED)
        widget->setEnabled(false);
    const CRect place(rect);
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    if (!AttachWidget(widget))
        return FALSE;
    // MeasureItem is asked once, after attaching, so the window already exists for it. It starts
    // from the font's height, which stands if it changes nothing, and a height of 0 is raised to
    // 1.
    if (dwStyle & LBS_OWNERDRAWFIXED) {
        MEASUREITEMSTRUCT measure;
        measure.CtlID = nID;
        measure.itemWidth = static_cast<UINT>(std::max(0, place.Width()));
        measure.itemHeight = static_cast<UINT>(widget->fontMetrics().height());
        MeasureItem(&measure);
        // Each row has the same height, so the view need not measure them one by one.
        widget->setUniformItemSizes(true);
        widget->setItemDelegate(
            new COwnerDrawDelegate(this, static_cast<int>(std::max(1u, measure.itemHeight)), widget));
    }
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

int CListBox::GetCount() const {
    const QListWidget* list = ListOf(this);
    return list ? list->count() : 0;
}

int CListBox::AddString(LPCTSTR lpszItem) {
    if (!ListOf(this))
        return LB_ERR;
    if (!(GetStyle() & LBS_SORT))
        return InsertString(-1, lpszItem);
    // The binary search relies on the rows being in order already; texts put at chosen indexes
    // with InsertString can upset that.
    return InsertString(SortedInsertIndex(GetCount(), lpszItem, [this](int i) { return GetText(i); }), lpszItem);
}

// Any negative index appends, and so does an index equal to the count; a larger one fails.
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem) {
    QListWidget* list = ListOf(this);
    if (!list || nIndex > list->count())
        return LB_ERR;
    const int index = nIndex < 0 ? list->count() : nIndex;
    Quiet quiet(m_nQuiet);
    auto* item = new QListWidgetItem(QString::fromUtf8(lpszItem ? lpszItem : ""));
    // A new item's value is 0 until SetItemData, so GetItemData has a defined result at once.
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
    // The list owns the item from here on.
    list->insertItem(index, item);
    return index;
}

int CListBox::DeleteString(UINT nIndex) {
    QListWidget* list = ListOf(this);
    // The index is unsigned, so a -1 passed in becomes a huge number and fails this test too.
    if (!list || nIndex >= static_cast<UINT>(list->count()))
        return LB_ERR;
    Quiet quiet(m_nQuiet);
    // takeItem hands the item's ownership back, so it has to be deleted here.
    delete list->takeItem(static_cast<int>(nIndex));
    return list->count();
}

void CListBox::ResetContent() {
    if (QListWidget* list = ListOf(this)) {
        Quiet quiet(m_nQuiet);
        list->clear();
    }
}

// A bad index gives an empty string, the same as an item without text; the overload with rString
// tells the two apart.
CString CListBox::GetText(int nIndex) const {
    const QListWidget* list = ListOf(this);
    const QListWidgetItem* item = list ? list->item(nIndex) : nullptr;
    return item ? CString(item->text().toStdString()) : CString();
}

// On failure rString is left as it was.
int CListBox::GetText(int nIndex, CString& rString) const {
    const QListWidget* list = ListOf(this);
    if (!list || !list->item(nIndex))
        return LB_ERR;
    rString = GetText(nIndex);
    return rString.GetLength();
}

int CListBox::GetTextLen(int nIndex) const {
    CString text;
    return GetText(nIndex, text);
}

int CListBox::FindString(int nStartAfter, LPCTSTR lpszItem) const {
    // FindListItem's -1 for no match is LB_ERR, so the result passes straight through.
    return FindListItem(GetCount(), nStartAfter, lpszItem, false, [this](int i) { return GetText(i); });
}

int CListBox::FindStringExact(int nStartAfter, LPCTSTR lpszItem) const {
    return FindListItem(GetCount(), nStartAfter, lpszItem, true, [this](int i) { return GetText(i); });
}

int CListBox::SelectString(int nStartAfter, LPCTSTR lpszItem) {
    const int index = FindString(nStartAfter, lpszItem);
    if (index == LB_ERR)
        return LB_ERR;
    SetCurSel(index);
    return index;
}

DWORD_PTR CListBox::GetItemData(int nIndex) const {
    const QListWidget* list = ListOf(this);
    const QListWidgetItem* item = list ? list->item(nIndex) : nullptr;
    // LB_ERR becomes a value with all bits set, so an item storing that same value looks like a
    // bad index.
    return item ? static_cast<DWORD_PTR>(item->data(Qt::UserRole).toULongLong()) : static_cast<DWORD_PTR>(LB_ERR);
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    QListWidget* list = ListOf(this);
    QListWidgetItem* item = list ? list->item(nIndex) : nullptr;
    if (!item)
        return LB_ERR;
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(dwItemData));
    return 0;
}

int CListBox::GetCurSel() const {
    const QListWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    // The selection is asked rather than the current row, because clearing the selection in
    // SetCurSel leaves the current row where it was.
    if (list->selectionMode() == QAbstractItemView::SingleSelection) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        return selected.isEmpty() ? LB_ERR : list->row(selected.front());
    }
    return list->currentRow() < 0 ? LB_ERR : list->currentRow();
}

int CListBox::SetCurSel(int nSelect) {
    QListWidget* list = ListOf(this);
    if (!list || list->selectionMode() != QAbstractItemView::SingleSelection)
        return LB_ERR;
    Quiet quiet(m_nQuiet);
    // Both cases clear the selection, but only a negative index counts as success; one past the
    // end returns LB_ERR.
    if (nSelect < 0 || nSelect >= list->count()) {
        list->clearSelection();
        return nSelect < 0 ? 0 : LB_ERR;
    }
    list->setCurrentRow(nSelect, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(nSelect));
    return nSelect;
}

int CListBox::SetSel(int nIndex, BOOL bSelect) {
    QListWidget* list = ListOf(this);
    // The reverse of SetCurSel's test: single selection is refused here, and the other modes
    // there.
    if (!list || list->selectionMode() == QAbstractItemView::SingleSelection || nIndex >= list->count())
        return LB_ERR;
    Quiet quiet(m_nQuiet);
    if (nIndex < 0) {
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(bSelect != FALSE);
        return 0;
    }
    list->item(nIndex)->setSelected(bSelect != FALSE);
    return 0;
}

int CListBox::GetSel(int nIndex) const {
    const QListWidget* list = ListOf(this);
    const QListWidgetItem* item = list ? list->item(nIndex) : nullptr;
    return item ? (item->isSelected() ? 1 : 0) : LB_ERR;
}

int CListBox::GetSelCount() const {
    const QListWidget* list = ListOf(this);
    if (!list || list->selectionMode() == QAbstractItemView::SingleSelection)
        return LB_ERR;
    return static_cast<int>(list->selectedItems().size());
}

std::vector<int> CListBox::GetSelItems() const {
    std::vector<int> rows;
    // Walks the rows from the top, so the result is in ascending order whatever order the items
    // were selected in.
    if (const QListWidget* list = ListOf(this))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected())
                rows.push_back(i);
    return rows;
}

int CListBox::GetCaretIndex() const {
    const QListWidget* list = ListOf(this);
    return list ? list->currentRow() : LB_ERR;
}

int CListBox::GetTopIndex() const {
    const QListWidget* list = ListOf(this);
    if (!list || list->count() == 0)
        return 0;
    // Probes a point just inside the top left corner of the item area; the row found there is the
    // first visible one, even if partly scrolled off.
    const QListWidgetItem* top = list->itemAt(1, 1);
    return top ? list->row(top) : 0;
}

int CListBox::SetTopIndex(int nIndex) {
    QListWidget* list = ListOf(this);
    if (!list || nIndex < 0 || nIndex >= list->count())
        return LB_ERR;
    // Near the end of the list it scrolls only as far as the range allows, so the item may stay
    // below the top.
    list->scrollToItem(list->item(nIndex), QAbstractItemView::PositionAtTop);
    return 0;
}

int CListBox::GetItemRect(int nIndex, LPRECT lpRect) const {
    const QListWidget* list = ListOf(this);
    const QListWidgetItem* item = list ? list->item(nIndex) : nullptr;
    if (!item || !lpRect)
        return LB_ERR;
    // The rectangle in the list's own client area, around its frame.
    const QRect rect = list->visualItemRect(item).translated(list->viewport()->pos());
    *lpRect = CRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    return 0;
}

int CListBox::GetItemHeight(int nIndex) const {
    CRect rect;
    return GetItemRect(nIndex, &rect) == LB_ERR ? LB_ERR : rect.Height();
}

void CListBox::RedrawItem(int nIndex) {
    QListWidget* list = ListOf(this);
    // The item's rectangle is already in viewport coordinates, so it needs no shift by the frame
    // as in GetItemRect.
    if (QListWidgetItem* item = list ? list->item(nIndex) : nullptr)
        list->viewport()->update(list->visualItemRect(item));
}

// Does nothing here, so the owner-draw delegate shows only what an override paints.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}

void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}

// Takes a screen point. Gives the row under it, the item count for the empty space below the last
// item, or -1 outside the item area.
int CDragListBox::ItemFromPt(CPoint pt, BOOL) const {
    const QListWidget* list = ListOf(this);
    if (!list)
        return -1;
    const QPoint local = list->viewport()->mapFromGlobal(QPoint(pt.x, pt.y));
    if (!list->viewport()->rect().contains(local))
        return -1;
    if (const QListWidgetItem* item = list->itemAt(local))
        return list->row(item);
    return list->count();
}

// The item goes in front of the one it is dropped on, or to the end for the empty space. Dropping
// it on itself or on the next row would change nothing, so both return early.
void CDragListBox::Dropped(int nSrcIndex, CPoint pt) {
    int destination = ItemFromPt(pt);
    if (nSrcIndex < 0 || destination < 0 || destination == nSrcIndex || destination == nSrcIndex + 1)
        return;
    // Text and value are read first because DeleteString destroys the item holding them.
    const CString text = GetText(nSrcIndex);
    const DWORD_PTR data = GetItemData(nSrcIndex);
    DeleteString(static_cast<UINT>(nSrcIndex));
    // Removing the source moves later rows up by one. In A B C D E, dropping row 1 on row 4
    // deletes B, lowers the destination to 3 and gives A C D B E.
    if (nSrcIndex < destination)
        --destination;
    destination = InsertString(destination, text.c_str());
    // InsertString reset the value to 0, so the saved one is put back.
    SetItemData(destination, data);
    SetCurSel(destination);
}

void CDragListBox::OnLButtonDown(UINT nFlags, CPoint point) {
    CListBox::OnLButtonDown(nFlags, point);
    const QListWidget* list = ListOf(this);
    // A list's mouse events come in the coordinates of its item area.
    const QListWidgetItem* item = list ? list->itemAt(QPoint(point.x, point.y)) : nullptr;
    // A press on empty space stores -1, which keeps OnMouseMove from starting a drag.
    m_nDragIndex = item ? list->row(item) : -1;
    m_pressPoint = point;
    m_bDragging = false;
}

void CDragListBox::OnMouseMove(UINT nFlags, CPoint point) {
    // The drag starts once the horizontal and vertical distances add up to 4: 3 across and 1 down
    // is enough. Moving back does not end it.
    if (m_nDragIndex >= 0 && (nFlags & MK_LBUTTON) &&
        std::abs(point.y - m_pressPoint.y) + std::abs(point.x - m_pressPoint.x) >= 4)
        m_bDragging = true;
    // While dragging the selection stays on the dragged item.
    if (!m_bDragging)
        CListBox::OnMouseMove(nFlags, point);
}

void CDragListBox::OnLButtonUp(UINT nFlags, CPoint point) {
    CListBox::OnLButtonUp(nFlags, point);
    // The drag state is copied and cleared before the drop, so it is already reset while Dropped
    // changes the list.
    const int source = m_nDragIndex;
    const bool dragged = m_bDragging;
    m_nDragIndex = -1;
    m_bDragging = false;
    const QListWidget* list = ListOf(this);
    if (dragged && list) {
        // ItemFromPt, which Dropped calls, expects screen coordinates.
        const QPoint screen = list->viewport()->mapToGlobal(QPoint(point.x, point.y));
        Dropped(source, CPoint(screen.x(), screen.y()));
    }
}

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Tells a dialog that the list handles arrow keys and typed characters itself, so they are not
    // used for moving between controls.
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    return CWnd::WindowProc(message, wParam, lParam);
}
