#include "platform/ui/edit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <algorithm>
#include <functional>

#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// A line edit whose pastes go to its window as WM_PASTE instead of straight in.
class CEditLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    std::function<void()> m_paste;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            event->accept();
            if (!isReadOnly() && m_paste)
                m_paste();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            paste->disconnect();
            connect(paste, &QAction::triggered, this, [this] {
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
        QLineEdit::mouseReleaseEvent(event);
    }
};

using CEditWidget = CWndWidget<CEditLine>;

QLineEdit* LineOf(const CWnd* wnd) {
    return qobject_cast<QLineEdit*>(wnd->GetWidget());
}

}  // namespace

BOOL CEdit::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (GetWidget())
        return FALSE;
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if ((dwStyle & WS_CHILD) && !parent)
        return FALSE;
    auto* widget = new CEditWidget(this, (dwStyle & WS_CHILD) ? parent : nullptr);
    widget->m_nID = nID;
    widget->m_paste = [this] { SendMessage(WM_PASTE); };
    // Dropped text would pass by the window too; a Windows edit takes no drops.
    widget->setAcceptDrops(false);
    widget->setText(QString::fromUtf8(lpszWindowName ? lpszWindowName : ""));
    if (dwStyle & WS_DISABLED)
        widget->setEnabled(false);
    if (!AttachWidget(widget))
        return FALSE;
    const CRect place(rect);
    MoveWindow(place.left, place.top, place.Width(), place.Height(), FALSE);
    if (QWidget* created = GetWidget())
        created->setVisible((dwStyle & WS_VISIBLE) != 0);
    return GetWidget() != nullptr;
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return Create(nullptr, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetWindowText(const char* text) {
    if (QLineEdit* line = LineOf(this))
        line->setText(QString::fromUtf8(text ? text : ""));
}

CString CEdit::GetWindowText() const {
    const QLineEdit* line = LineOf(this);
    return line ? CString(line->text().toStdString()) : CString();
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL) {
    QLineEdit* line = LineOf(this);
    if (!line)
        return;
    const int length = static_cast<int>(line->text().size());
    const int start = std::clamp(nStartChar < 0 ? length : nStartChar, 0, length);
    const int end = std::clamp(nEndChar < 0 ? length : nEndChar, 0, length);
    // The caret goes to the end given last.
    line->setCursorPosition(start);
    line->cursorForward(true, end - start);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    nStartChar = nEndChar = 0;
    const QLineEdit* line = LineOf(this);
    if (!line)
        return;
    if (line->hasSelectedText()) {
        nStartChar = static_cast<int>(line->selectionStart());
        nEndChar = static_cast<int>(line->selectionEnd());
    } else {
        nStartChar = nEndChar = static_cast<int>(line->cursorPosition());
    }
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo) {
    QLineEdit* line = LineOf(this);
    if (!line)
        return;
    const QString text = QString::fromUtf8(lpszNewText ? lpszNewText : "");
    if (bCanUndo) {
        line->insert(text);
        return;
    }
    int start = 0;
    int end = 0;
    GetSel(start, end);
    QString result = line->text();
    result.replace(start, end - start, text);
    line->setText(result);  // clears the undo history
    line->setCursorPosition(start + static_cast<int>(text.size()));
}

BOOL CEdit::CanUndo() const {
    const QLineEdit* line = LineOf(this);
    return line && line->isUndoAvailable();
}

BOOL CEdit::Undo() {
    QLineEdit* line = LineOf(this);
    if (!line || !line->isUndoAvailable())
        return FALSE;
    line->undo();
    return TRUE;
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PASTE) {
        if (QLineEdit* line = LineOf(this))
            line->paste();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
