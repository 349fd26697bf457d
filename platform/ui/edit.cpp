/*
 * Presents a Qt text widget as a Windows edit control. Create picks a line edit or, with
 * ES_MULTILINE, a plain text edit, and the other methods find out which one is there through
 * LineOf and TextOf. User changes and focus moves go to the parent as WM_COMMAND notifications,
 * while edit messages arrive in WindowProc and are mapped to the same methods that callers use
 * directly. Keyboard and menu pastes take a detour through WM_PASTE, so that a window's own
 * message handling sees them first.
 */
#include "platform/ui/edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <type_traits>

#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// An edit (line or plain text) whose pastes go to its window as WM_PASTE instead of
// straight in.
template <class Base>
class CPastingEdit : public Base {
public:
    using Base::Base;

    // Set by Create to send WM_PASTE; while it is empty, the paste key and the menu entry do
    // nothing.
    std::function<void()> m_paste;
    // The most characters of a multi-line edit; 0 for no limit.
    int m_limit = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            // The key is accepted even when the edit is read-only, so that it does not travel on
            // to a parent widget.
            event->accept();
            if (!this->isReadOnly() && m_paste)
                m_paste();
            return;
        }
        Base::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = nullptr;
        // The choice must be made at compile time, because QLineEdit has no overload that takes a
        // position.
        if constexpr (std::is_same_v<Base, QLineEdit>)
            menu = this->createStandardContextMenu();
        else
            menu = this->createStandardContextMenu(event->pos());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* paste = menu->template findChild<QAction*>(QStringLiteral("edit-paste"))) {
            // Drops the entry's built-in link to the widget's paste; with both links in place one
            // click would paste twice.
            paste->disconnect();
            QObject::connect(paste, &QAction::triggered, this, [this] {
                if (m_paste)
                    m_paste();
            });
        }
        menu->popup(event->globalPos());
    }
    // The selection's middle-button paste would pass by the window.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton)
            return;
        Base::mouseReleaseEvent(event);
    }
};

using CEditLine = CPastingEdit<QLineEdit>;
using CEditText = CPastingEdit<QPlainTextEdit>;
using CEditWidget = CWndWidget<CEditLine>;
using CEditTextWidget = CWndWidget<CEditText>;

// The cast gives nullptr both for the other kind of widget and for no widget, so callers can try
// LineOf, then TextOf, and do nothing when neither fits.
QLineEdit* LineOf(const CWnd* wnd) {
    return qobject_cast<QLineEdit*>(wnd->GetWidget());
}

QPlainTextEdit* TextOf(const CWnd* wnd) {
    return qobject_cast<QPlainTextEdit*>(wnd->GetWidget());
}

Qt::Alignment AlignmentOf(DWORD style) {
    // ES_RIGHT is tested first and wins when both bits are set.
    if (style & ES_RIGHT)
        return Qt::AlignRight | Qt::AlignVCenter;
    if (style & ES_CENTER)
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// Refuses a second creation, and a child whose parent has no widget yet. Initial text is set
// before textChanged is connected, so creating an edit with text sends no EN_CHANGE.
BOOL CEdit::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (GetWidget())
        return FALSE;
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if ((dwStyle & WS_CHILD) && !parent)
        return FALSE;
    QWidget* owner = (dwStyle & WS_CHILD) ? parent : nullptr;
    QWidget* created = nullptr;
    CWndLink* link = nullptr;
    // The parent and the id are looked up at each change, not fixed here. The low word carries the
    // id and the high word the code: id 5 with EN_CHANGE (0x0300) gives 0x03000005.
    const auto notify = [this](UINT code) {
        if (CWnd* parentWnd = GetParent())
            parentWnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), static_cast<WORD>(code)),
                                   reinterpret_cast<LPARAM>(this));
    };
    if (dwStyle & ES_MULTILINE) {
        auto* widget = new CEditTextWidget(this, owner);
        widget->m_paste = [this] { SendMessage(WM_PASTE); };
        widget->setTabChangesFocus(true);
        widget->setLineWrapMode((dwStyle & ES_AUTOHSCROLL) && !(dwStyle & WS_HSCROLL) ? QPlainTextEdit::NoWrap
                                                                                      : QPlainTextEdit::WidgetWidth);
        widget->setVerticalScrollBarPolicy((dwStyle & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        widget->setHorizontalScrollBarPolicy((dwStyle & WS_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        widget->setReadOnly((dwStyle & ES_READONLY) != 0);
        // Qt keeps a line break as a single "\n"; GetWindowText turns it back into "\r\n".
        widget->setPlainText(QString::fromUtf8(lpszWindowName ? lpszWindowName : "").replace("\r\n", "\n"));
        // The typed limit: what goes beyond it is taken back at once.
        QObject::connect(widget, &QPlainTextEdit::textChanged, widget, [widget, notify] {
            // Deleting a character raises textChanged again from inside this handler, so the
            // nested call goes on trimming or notifies. With a limit of 10 and a paste that brings
            // the text to 12, two characters before the caret go, and the innermost call sends the
            // only EN_CHANGE. Without the return, the outer calls would notify as well.
            if (widget->m_limit > 0 && widget->toPlainText().size() > widget->m_limit) {
                QTextCursor cursor = widget->textCursor();
                cursor.deletePreviousChar();
                return;
            }
            notify(EN_CHANGE);
        });
        created = widget;
        link = widget;
    } else {
        auto* widget = new CEditWidget(this, owner);
        widget->m_paste = [this] { SendMessage(WM_PASTE); };
        widget->setAlignment(AlignmentOf(dwStyle));
        widget->setReadOnly((dwStyle & ES_READONLY) != 0);
        if (dwStyle & ES_PASSWORD)
            widget->setEchoMode(QLineEdit::Password);
        // The pattern also accepts the empty text, so the field can be cleared.
        if (dwStyle & ES_NUMBER)
            widget->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), widget));
        widget->setText(QString::fromUtf8(lpszWindowName ? lpszWindowName : ""));
        QObject::connect(widget, &QLineEdit::textChanged, widget, [notify] { notify(EN_CHANGE); });
        created = widget;
        link = widget;
    }
    // Both pointers lead to the one widget made above, seen as its link to the window and as a
    // QWidget. Id and style are stored before the widget is attached.
    link->m_nID = nID;
    link->m_dwStyle = dwStyle;
    // Dropped text would pass by the window too; a Windows edit takes no drops.
    created->setAcceptDrops(false);
    created->setFocusPolicy(Qt::StrongFocus);
    if (dwStyle & WS_DISABLED)
        created->setEnabled(false);
    if (!AttachWidget(link))
        return FALSE;
    const CRect place(rect);
    MoveWindow(place.left, place.top, place.Width(), place.Height(), FALSE);
    // The widget is fetched again instead of using created, and the result is FALSE if it has gone
    // by now.
    if (QWidget* attached = GetWidget())
        attached->setVisible((dwStyle & WS_VISIBLE) != 0);
    return GetWidget() != nullptr;
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

// Text set by the program raises textChanged too, so a change made here also sends EN_CHANGE to
// the parent. A handler that sets the text must allow for being called again.
void CEdit::SetWindowText(const char* text) {
    const QString value = QString::fromUtf8(text ? text : "");
    if (QLineEdit* line = LineOf(this))
        line->setText(value);
    else if (QPlainTextEdit* edit = TextOf(this))
        edit->setPlainText(QString(value).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

CString CEdit::GetWindowText() const {
    if (const QLineEdit* line = LineOf(this))
        return CString(line->text().toStdString());
    if (const QPlainTextEdit* edit = TextOf(this))
        return CString(edit->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toStdString());
    return CString();
}

// A negative start removes the selection and a negative end means the end of the text, so 0 and -1
// select everything. Other values are clamped to the text: 2 and 99 in "abcdef" select from 2 to
// 6.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    if (QLineEdit* line = LineOf(this)) {
        const int length = static_cast<int>(line->text().size());
        if (nStartChar < 0) {
            line->deselect();
            return;
        }
        const int start = std::clamp(nStartChar, 0, length);
        const int end = std::clamp(nEndChar < 0 ? length : nEndChar, 0, length);
        // The caret goes to the end given last.
        line->setCursorPosition(start);
        // A negative count moves backwards: start 5 and end 2 give -3, which selects 2 to 5 with
        // the caret at 2.
        line->cursorForward(true, end - start);
    } else if (QPlainTextEdit* edit = TextOf(this)) {
        QTextCursor cursor = edit->textCursor();
        if (nStartChar < 0) {
            cursor.clearSelection();
        } else {
            // Qt counts the closing paragraph separator as a character, so "abc" counts 4 and the
            // last valid position is 3.
            const int length = static_cast<int>(edit->document()->characterCount()) - 1;
            cursor.setPosition(std::clamp(nStartChar, 0, length));
            cursor.setPosition(std::clamp(nEndChar < 0 ? length : nEndChar, 0, length), QTextCursor::KeepAnchor);
        }
        edit->setTextCursor(cursor);
        if (!bNoScroll)
            edit->ensureCursorVisible();
    }
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    nStartChar = nEndChar = 0;
    if (const QLineEdit* line = LineOf(this)) {
        // Without a selection selectionStart would return -1, so the caret position serves as both
        // ends.
        if (line->hasSelectedText()) {
            nStartChar = static_cast<int>(line->selectionStart());
            nEndChar = static_cast<int>(line->selectionEnd());
        } else {
            nStartChar = nEndChar = static_cast<int>(line->cursorPosition());
        }
    } else if (const QPlainTextEdit* edit = TextOf(this)) {
        const QTextCursor cursor = edit->textCursor();
        nStartChar = cursor.selectionStart();
        nEndChar = cursor.selectionEnd();
    }
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
    const QString text = QString::fromUtf8(lpszNewText ? lpszNewText : "");
    if (QLineEdit* line = LineOf(this)) {
        if (bCanUndo) {
            line->insert(text);
            return;
        }
        // QLineEdit::insert would keep the undo history, so the text is rebuilt instead. With
        // "abcdef", the selection 2 to 4 and "X", the result is "abXef" and the caret goes to 2 +
        // 1 = 3.
        int start = 0;
        int end = 0;
        GetSel(start, end);
        QString result = line->text();
        result.replace(start, end - start, text);
        line->setText(result);  // clears the undo history
        line->setCursorPosition(start + static_cast<int>(text.size()));
    } else if (QPlainTextEdit* edit = TextOf(this)) {
        edit->insertPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        if (!bCanUndo)
            edit->document()->clearUndoRedoStacks();
    }
}

BOOL CEdit::CanUndo() const {
    if (const QLineEdit* line = LineOf(this))
        return line->isUndoAvailable();
    const QPlainTextEdit* edit = TextOf(this);
    return edit && edit->document()->isUndoAvailable();
}

BOOL CEdit::Undo() {
    if (!CanUndo())
        return FALSE;
    if (QLineEdit* line = LineOf(this))
        line->undo();
    else if (QPlainTextEdit* edit = TextOf(this))
        edit->undo();
    return TRUE;
}

void CEdit::ScrollCaret() {
    // A line edit keeps its caret in view itself; setting its caret again would drop
    // the selection.
    if (QPlainTextEdit* edit = TextOf(this))
        edit->ensureCursorVisible();
}

// Zero and values above 0x7FFFFFFE mean no limit, which for a line edit is Qt's default maximum of
// 32767. A line edit cuts longer text at once; a multi-line edit only stores the number, and its
// textChanged handler applies it at the next change.
void CEdit::SetLimitText(UINT nMax) {
    const int limit = nMax == 0 || nMax > 0x7FFFFFFEu ? 0 : static_cast<int>(nMax);
    if (QLineEdit* line = LineOf(this))
        line->setMaxLength(limit == 0 ? 32767 : limit);
    else if (auto* edit = dynamic_cast<CEditText*>(TextOf(this)))
        edit->m_limit = limit;
}

UINT CEdit::GetLimitText() const {
    if (const QLineEdit* line = LineOf(this))
        return static_cast<UINT>(line->maxLength());
    if (const auto* edit = dynamic_cast<const CEditText*>(TextOf(this)))
        return static_cast<UINT>(edit->m_limit);
    return 0;
}

BOOL CEdit::SetReadOnly(BOOL bReadOnly) {
    if (QLineEdit* line = LineOf(this))
        line->setReadOnly(bReadOnly != FALSE);
    else if (QPlainTextEdit* edit = TextOf(this))
        edit->setReadOnly(bReadOnly != FALSE);
    else
        return FALSE;
    return TRUE;
}

// Counts paragraphs, so a line wrapped on the screen counts once and an empty multi-line edit has
// 1. Without a widget the count is 0.
int CEdit::GetLineCount() const {
    if (const QPlainTextEdit* edit = TextOf(this))
        return edit->document()->blockCount();
    return GetWidget() ? 1 : 0;
}

// The base class handles the focus first; the parent is told afterwards, in the same form as the
// EN_CHANGE notification.
void CEdit::OnSetFocus(CWnd* pOldWnd) {
    CWnd::OnSetFocus(pOldWnd);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_SETFOCUS),
                            reinterpret_cast<LPARAM>(this));
}

void CEdit::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), EN_KILLFOCUS),
                            reinterpret_cast<LPARAM>(this));
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // This is where a paste really happens. The widget's own paste does not pass through
        // keyPressEvent, so no second WM_PASTE arises, and a derived window can filter the text by
        // handling the message before it gets here.
        case WM_PASTE:
            if (QLineEdit* line = LineOf(this))
                line->paste();
            else if (QPlainTextEdit* edit = TextOf(this))
                edit->paste();
            return 0;
        // The cast through the signed LPARAM keeps -1 negative, which SetSel needs for its special
        // cases.
        case EM_SETSEL: SetSel(static_cast<int>(static_cast<LPARAM>(wParam)), static_cast<int>(lParam)); return 0;
        case EM_GETSEL: {
            int start = 0;
            int end = 0;
            GetSel(start, end);
            // Start goes into the low word and end into the high word: 2 and 5 give 0x00050002.
            // GetSel itself returns whole ints.
            return static_cast<LRESULT>(MAKEWPARAM(static_cast<WORD>(start), static_cast<WORD>(end)));
        }
        case EM_SCROLLCARET: ScrollCaret(); return 0;
        case EM_REPLACESEL: ReplaceSel(reinterpret_cast<LPCTSTR>(lParam), static_cast<BOOL>(wParam)); return 0;
        case EM_LIMITTEXT: SetLimitText(static_cast<UINT>(wParam)); return 0;
        case EM_SETREADONLY: return SetReadOnly(static_cast<BOOL>(wParam));
        case WM_GETDLGCODE: {
            UINT code = DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
            // Only a multi-line edit with ES_WANTRETURN claims every key; for others Enter stays
            // with the dialog and its default button.
            if (IsMultiLine() && (GetStyle() & ES_WANTRETURN))
                code |= DLGC_WANTALLKEYS;
            return code;
        }
        default: return CWnd::WindowProc(message, wParam, lParam);
    }
}
