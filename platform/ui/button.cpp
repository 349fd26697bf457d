#include "platform/ui/button.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "platform/ui/gdi_objects.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)

namespace {

// The text as the label shows it: a '&' underlines the letter after it.
QString ShownText(const char* text) {
    const QString source = QString::fromUtf8(text ? text : "");
    if (!source.contains('&'))
        return source;
    QString shown;
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == '&' && i + 1 < source.size()) {
            ++i;
            shown += source[i] == '&' ? QStringLiteral("&amp;") : "<u>" + QString(source[i]).toHtmlEscaped() + "</u>";
        } else {
            shown += QString(source[i]).toHtmlEscaped();
        }
    }
    return shown;
}

std::map<UINT, CString>& IconResources() {
    static std::map<UINT, CString> icons;
    return icons;
}

}  // namespace

BOOL CButton::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return Create(lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::Create(const char* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    auto* widget = new CWndWidget<QPushButton>(this, QString::fromUtf8(lpszCaption ? lpszCaption : ""), parent);
    widget->setDefault((dwStyle & BS_DEFPUSHBUTTON) != 0);
    widget->setFocusPolicy(Qt::NoFocus);
    QObject::connect(widget, &QPushButton::clicked, widget, [this] {
        if (CWnd* parentWnd = GetParent())
            parentWnd->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), BN_CLICKED),
                                   reinterpret_cast<LPARAM>(this));
    });
    widget->m_nID = nID;
    const CRect place(rect);
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    if (!AttachWidget(widget))
        return FALSE;
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CButton::SetCaption(const char* text) {
    if (auto* button = qobject_cast<QPushButton*>(GetWidget()))
        button->setText(QString::fromUtf8(text ? text : ""));
}

CString CButton::GetCaption() const {
    auto* button = qobject_cast<QPushButton*>(GetWidget());
    return button ? CString(button->text().toStdString()) : CString();
}

void CButton::SetFont(CFont* pFont, BOOL) {
    LOGFONT logFont{};
    QWidget* widget = GetWidget();
    if (!widget || !pFont || !pFont->GetLogFont(&logFont))
        return;
    QFont font = widget->font();
    if (logFont.lfFaceName[0])
        font.setFamily(QString::fromUtf8(logFont.lfFaceName));
    if (logFont.lfHeight != 0)
        font.setPixelSize(std::max<LONG>(1, logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight));
    if (logFont.lfWeight > 0)
        font.setWeight(static_cast<QFont::Weight>(std::clamp<LONG>(logFont.lfWeight, 1, 1000)));
    widget->setFont(font);
}

void CButton::Click() {
    if (auto* button = qobject_cast<QPushButton*>(GetWidget()))
        button->click();
}

BOOL CStatic::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return Create(lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CStatic::Create(const char* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    auto* widget = new CWndWidget<QLabel>(this, parent);
    widget->setWordWrap(true);
    m_text = lpszText ? lpszText : "";
    widget->setText(ShownText(m_text));
    widget->m_nID = nID;
    const CRect place(rect);
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    if (!AttachWidget(widget))
        return FALSE;
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CStatic::SetText(const char* text) {
    m_text = text ? text : "";
    if (auto* label = qobject_cast<QLabel*>(GetWidget()))
        label->setText(ShownText(m_text));
}

CString CStatic::GetText() const {
    return m_text;
}

BOOL CStatic::SetIconResource(UINT nIDIcon) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    const char* path = FindIconResource(nIDIcon);
    if (!label || !path)
        return FALSE;
    label->setPixmap(QPixmap(QString::fromUtf8(path)));
    m_nIcon = nIDIcon;
    return TRUE;
}

void RegisterIconResource(UINT id, const char* path) {
    IconResources()[id] = path ? path : "";
}

const char* FindIconResource(UINT id) {
    const auto& icons = IconResources();
    const auto it = icons.find(id);
    return it == icons.end() ? nullptr : it->second.c_str();
}

BOOL CStatic::SetFileIcon(const char* path) {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    if (!label || !path)
        return FALSE;
    const QIcon icon = QFileIconProvider().icon(QFileInfo(QString::fromUtf8(path)));
    if (icon.isNull())
        return FALSE;
    label->setPixmap(icon.pixmap(32, 32));
    m_nIcon = 0;
    return TRUE;
}

BOOL CStatic::HasIcon() const {
    auto* label = qobject_cast<QLabel*>(GetWidget());
    return label && !label->pixmap().isNull();
}
