/*
 * Puts the list and edit calls of a combo box onto a QComboBox and turns its signals into
 * WM_COMMAND messages for the parent. The calls look the Qt widget up afresh and do nothing, fail
 * or return an empty result while there is none. Calls that change items or the selection hold
 * m_nQuiet above zero, because Qt signals changes by the program and by the user alike. Indexes
 * are Qt's own, and -1 serves both as "no selection" and as CB_ERR.
 */
#include "platform/ui/combo_box.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

#include "platform/ui/list_items.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

QComboBox* ComboOf(const CWnd* wnd) {
    return qobject_cast<QComboBox*>(wnd->GetWidget());
}

// Holds a counter up for the length of a scope, so that a change by the program sends no
// CBN_SELCHANGE. Counting lets scopes nest: SetWindowText on a drop-list raises it to 1 and
// SetCurSel inside to 2, and it is 0 again only when the outer call ends. A plain flag would be
// cleared by the inner scope.
struct Quiet {
    explicit Quiet(int& count) : m_count(count) { ++m_count; }
    ~Quiet() { --m_count; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
    int& m_count;
};

}  // namespace

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    auto* widget = new CWndWidget<QComboBox>(this, parent);
    widget->m_nID = nID;
    widget->m_dwStyle = dwStyle;
    const DWORD kind = dwStyle & 0x3;
    // CBS_DROPDOWNLIST is 3, the bits of CBS_SIMPLE and CBS_DROPDOWN together, so the kind is
    // compared whole; testing single bits would give a drop-list an edit.
    widget->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    // The program places new items itself (sorted or at the end).
    widget->setInsertPolicy(QComboBox::NoInsert);
    widget->setFocusPolicy((dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    // The id goes in the low word and the code in the high word: id 100 with CBN_EDITCHANGE gives
    // 0x00050064.
    const auto notify = [this](UINT code) {
        if (CWnd* parentWnd = GetParent())
            parentWnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)),
                                   reinterpret_cast<LPARAM>(this));
    };
    QObject::connect(widget, &QComboBox::currentIndexChanged, widget, [this, notify](int) {
        if (m_nQuiet == 0)
            notify(CBN_SELCHANGE);
    });
    if (QLineEdit* edit = widget->lineEdit()) {
        edit->setAcceptDrops(false);
        // textEdited comes from the user's typing and not from setText, so no m_nQuiet test is
        // needed.
        QObject::connect(edit, &QLineEdit::textEdited, widget, [notify](const QString&) { notify(CBN_EDITCHANGE); });
    }
    if (dwStyle & WS_DISABLED)
        widget->setEnabled(false);
    // The rectangle's height is that of the dropped list; the box keeps its own.
    const CRect place(rect);
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), widget->sizeHint().height());
    // A rectangle 120 high with a box 24 high shows up to 5 rows; the inner max keeps the divisor
    // above zero.
    widget->setMaxVisibleItems(std::max(1, place.Height() / std::max(1, widget->sizeHint().height())));
    if (!AttachWidget(widget))
        return FALSE;
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

int CComboBox::GetCount() const {
    const QComboBox* combo = ComboOf(this);
    return combo ? combo->count() : 0;
}

int CComboBox::AddString(LPCTSTR lpszString) {
    if (!ComboOf(this))
        return CB_ERR;
    if (!(GetStyle() & CBS_SORT))
        return InsertString(-1, lpszString);
    return InsertString(SortedInsertIndex(GetCount(), lpszString, [this](int i) { return GetLBText(i); }), lpszString);
}

// A negative index or the count itself appends: with 3 items, -1 and 3 both give 3, and 4 fails.
// The index is used as given even with CBS_SORT; AddString is what looks for the sorted place.
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString) {
    QComboBox* combo = ComboOf(this);
    if (!combo || nIndex > combo->count())
        return CB_ERR;
    const int index = nIndex < 0 ? combo->count() : nIndex;
    Quiet quiet(m_nQuiet);
    // Qt makes the first item put into an empty box current and copies its text to the edit, so
    // typed text is saved before the insert.
    const QString edit = combo->isEditable() ? combo->currentText() : QString();
    const int selected = combo->currentIndex();
    combo->insertItem(index, QString::fromUtf8(lpszString ? lpszString : ""), QVariant::fromValue<qulonglong>(0));
    // A new item selects nothing by itself.
    if (selected < 0) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(edit);
    }
    return index;
}

int CComboBox::DeleteString(UINT nIndex) {
    QComboBox* combo = ComboOf(this);
    // An index of -1 arrives as a huge unsigned value and fails this test.
    if (!combo || nIndex >= static_cast<UINT>(combo->count()))
        return CB_ERR;
    // Removing an item at or before the current one can change Qt's current index, which would
    // signal.
    Quiet quiet(m_nQuiet);
    combo->removeItem(static_cast<int>(nIndex));
    return combo->count();
}

void CComboBox::ResetContent() {
    if (QComboBox* combo = ComboOf(this)) {
        Quiet quiet(m_nQuiet);
        combo->clear();
        if (combo->isEditable())
            combo->setEditText(QString());
    }
}

CString CComboBox::GetLBText(int nIndex) const {
    const QComboBox* combo = ComboOf(this);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return CString();
    return CString(combo->itemText(nIndex).toStdString());
}

int CComboBox::GetLBText(int nIndex, CString& rString) const {
    const QComboBox* combo = ComboOf(this);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return CB_ERR;
    rString = GetLBText(nIndex);
    return rString.GetLength();
}

int CComboBox::GetLBTextLen(int nIndex) const {
    CString text;
    return GetLBText(nIndex, text);
}

int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const {
    return FindListItem(GetCount(), nStartAfter, lpszString, false, [this](int i) { return GetLBText(i); });
}

int CComboBox::FindStringExact(int nStartAfter, LPCTSTR lpszString) const {
    return FindListItem(GetCount(), nStartAfter, lpszString, true, [this](int i) { return GetLBText(i); });
}

int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString) {
    const int index = FindString(nStartAfter, lpszString);
    // Returning here keeps the old selection; SetCurSel(-1) would clear it.
    if (index == CB_ERR)
        return CB_ERR;
    SetCurSel(index);
    return index;
}

DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    const QComboBox* combo = ComboOf(this);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    return static_cast<DWORD_PTR>(combo->itemData(nIndex).toULongLong());
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    QComboBox* combo = ComboOf(this);
    if (!combo || nIndex < 0 || nIndex >= combo->count())
        return CB_ERR;
    combo->setItemData(nIndex, QVariant::fromValue<qulonglong>(dwItemData));
    return 0;
}

// With item 2, "Red", current and "Re" typed in the edit, Qt's index can still be 2 but the result
// is CB_ERR. The comparison minds letter case, unlike FindString.
int CComboBox::GetCurSel() const {
    const QComboBox* combo = ComboOf(this);
    if (!combo || combo->currentIndex() < 0)
        return CB_ERR;
    // Typing over the edit leaves no item selected.
    if (combo->isEditable() && combo->currentText() != combo->itemText(combo->currentIndex()))
        return CB_ERR;
    return combo->currentIndex();
}

int CComboBox::SetCurSel(int nSelect) {
    QComboBox* combo = ComboOf(this);
    if (!combo)
        return CB_ERR;
    Quiet quiet(m_nQuiet);
    // Clearing with -1 also ends in CB_ERR, so that result is no failure there.
    if (nSelect < 0 || nSelect >= combo->count()) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
        return CB_ERR;
    }
    combo->setCurrentIndex(nSelect);
    return nSelect;
}

void CComboBox::SetWindowText(const char* text) {
    QComboBox* combo = ComboOf(this);
    if (!combo)
        return;
    const QString value = QString::fromUtf8(text ? text : "");
    Quiet quiet(m_nQuiet);
    if (combo->isEditable()) {
        combo->setEditText(value);
        return;
    }
    // A text that no item has gives -1, which clears the selection.
    SetCurSel(FindStringExact(-1, text));
}

CString CComboBox::GetWindowText() const {
    const QComboBox* combo = ComboOf(this);
    return combo ? CString(combo->currentText().toStdString()) : CString();
}

BOOL CComboBox::HasEdit() const {
    const QComboBox* combo = ComboOf(this);
    return combo && combo->isEditable();
}

BOOL CComboBox::LimitText(int nMaxChars) {
    QComboBox* combo = ComboOf(this);
    if (!combo || !combo->lineEdit())
        return FALSE;
    combo->lineEdit()->setMaxLength(nMaxChars <= 0 ? 32767 : nMaxChars);
    return TRUE;
}

void CComboBox::ShowDropDown(BOOL bShowIt) {
    if (QComboBox* combo = ComboOf(this)) {
        if (bShowIt)
            combo->showPopup();
        else
            combo->hidePopup();
    }
}

BOOL CComboBox::GetDroppedState() const {
    const QComboBox* combo = ComboOf(this);
    const QAbstractItemView* list = combo ? combo->view() : nullptr;
    // The dropped list sits in a popup window of its own, so that window's visibility tells the
    // state.
    return list && list->window()->isVisible();
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // An open list claims the keys a dialog would otherwise use, such as Enter and Escape; a
    // closed one asks for arrows and characters.
    if (message == WM_GETDLGCODE)
        return GetDroppedState() ? DLGC_WANTALLKEYS : DLGC_WANTARROWS | DLGC_WANTCHARS;
    return CWnd::WindowProc(message, wParam, lParam);
}
