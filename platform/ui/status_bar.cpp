/*
 * Keeps a row of text panes and paints it at the bottom of a frame. SetIndicators builds the
 * panes, Layout turns their styles and widths into rectangles, and OnPaint and GetItemRect read
 * those rectangles, so a change of width, style or bar size has to go through Layout before the
 * repaint. Messages travel another way: menu signals or a tool bar button call ShowCommandPrompt,
 * which finds the frame's bar and writes to its message pane. Create hosts the bar's widget in a
 * QStatusBar, which is why showing and hiding deal with two widgets.
 */
#include "platform/ui/status_bar.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>

#include "platform/core/string_table.h"
#include "platform/ui/dc.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/system.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

constexpr int kPaneGap = 2;     // between panes
constexpr int kPaneBorder = 1;  // the sunken edge of a pane with a border
constexpr int kTextInset = 2;
constexpr const char* kPromptHooked = "tarnuPromptHooked";

// Cuts the string at its first line break: "Open a file\nOpen" gives "Open a file". Id 0 or an id
// without a string gives an empty prompt.
CString PromptOf(UINT id) {
    const char* text = id ? LookupString(id) : nullptr;
    if (!text)
        return {};
    CString prompt(text);
    const int newline = prompt.Find('\n');
    return newline < 0 ? prompt : prompt.Left(newline);
}

// Menus of the frame show their items' prompts while they are open.
void HookMenu(QMenu* menu, QWidget* frameWidget) {
    // The property marks a menu as done, so one that is polished after the constructor hooked it
    // is not connected twice. Null arrives here for children that are not menus.
    if (!menu || menu->property(kPromptHooked).toBool())
        return;
    menu->setProperty(kPromptHooked, true);
    QObject::connect(menu, &QMenu::hovered, menu, [frameWidget](QAction* action) {
        // An item that opens a submenu has no command of its own, so it passes 0 and the idle
        // message shows.
        ShowCommandPrompt(CWnd::FromWidget(frameWidget), action && !action->menu() ? action->data().toUInt() : 0);
    });
    // Without this the last hovered item's prompt would stay in the bar after the menu closes.
    QObject::connect(menu, &QMenu::aboutToHide, menu,
                     [frameWidget] { ShowCommandPrompt(CWnd::FromWidget(frameWidget), 0); });
}

// Menus are made as the frame shows them; each is hooked when Qt polishes it.
class MenuPromptHook : public QObject {
public:
    explicit MenuPromptHook(QWidget* frameWidget) : QObject(frameWidget), m_frame(frameWidget) {
        // Menus that exist already may have been polished before the filter is installed, so they
        // are hooked here.
        for (QMenu* menu : frameWidget->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            HookMenu(menu, frameWidget);
        frameWidget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // At ChildAdded a child may not be fully constructed and the cast to QMenu could fail; by
        // ChildPolished its type is known. The filter returns false so that the window still
        // handles the event.
        if (watched == m_frame && event->type() == QEvent::ChildPolished)
            HookMenu(qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child()), m_frame);
        return false;
    }

private:
    QWidget* m_frame;
};

}  // namespace

BOOL CStatusBar::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT&, CWnd* pParentWnd, UINT nID) {
    return Create(pParentWnd, dwStyle, nID);
}

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    // The bottom alignment is added whatever the caller passed.
    m_dwStyle = (dwStyle & ~(WS_CHILD | WS_VISIBLE)) | CBRS_ALIGN_BOTTOM;
    // The text line plus 3 pixels of inset and edge above and below, and 2 more: a font 16 pixels
    // high gives a bar of 24.
    const int height = QFontMetrics(parent->font()).height() + 2 * (kTextInset + kPaneBorder) + 2;
    if (!CWnd::Create(nullptr, nullptr, (dwStyle & ~WS_VISIBLE) | WS_CHILD, CRect(0, 0, parent->width(), height),
                      pParentWnd, nID))
        return FALSE;
    QWidget* widget = GetWidget();
    widget->setFixedHeight(height);
    widget->setMinimumWidth(0);
    // A main frame is a main window; a child frame holds one in its subwindow.
    auto* window = qobject_cast<QMainWindow*>(parent);
    if (auto* subWindow = qobject_cast<QMdiSubWindow*>(parent))
        window = qobject_cast<QMainWindow*>(subWindow->widget());
    if (window) {
        // QMainWindow makes its status bar on the first call. Adding the widget gives it the
        // holder as parent, which ShowBar and IsBarVisible rely on, and stretch 1 lets it fill the
        // row.
        QStatusBar* holder = window->statusBar();
        holder->setSizeGripEnabled(false);
        holder->addPermanentWidget(widget, 1);
        new MenuPromptHook(window);
    }
    // Visibility is set last, because Qt hides a widget when its parent changes.
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

// Replaces the whole row. A count of 0 is valid, even with a null array, and leaves no panes.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
    if (nIDCount < 0 || (nIDCount > 0 && !lpIDArray))
        return FALSE;
    const QFontMetrics metrics(GetWidget() ? GetWidget()->font() : QFont());
    m_panes.assign(static_cast<std::size_t>(nIDCount), Pane{});
    bool stretched = false;
    for (int i = 0; i < nIDCount; ++i) {
        Pane& pane = m_panes[static_cast<std::size_t>(i)];
        pane.id = lpIDArray[i];
        if (pane.id == ID_SEPARATOR) {
            // Later separators keep the default pane: a border and a text width of 0, which Layout
            // makes 6 pixels wide.
            if (!stretched) {
                pane.style = SBPS_STRETCH | SBPS_NOBORDERS;
                stretched = true;
            }
            continue;
        }
        const char* text = LookupString(pane.id);
        if (!text)
            return FALSE;
        pane.text = text;
        // The width is measured once, from the id's string; SetPaneText does not change it.
        pane.width = metrics.horizontalAdvance(QString::fromUtf8(text));
    }
    // The rectangles must exist before the idle message is set, since SetPaneText looks one up to
    // know what to repaint.
    Layout();
    ShowIdleMessage();
    return TRUE;
}

void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const {
    // For an unknown pane the outputs are left as they were, so callers should initialise them.
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    const Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    nID = pane.id;
    nStyle = pane.style;
    cxWidth = pane.width;
}

void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth) {
    if (nIndex < 0 || nIndex >= GetCount())
        return;
    Pane& pane = m_panes[static_cast<std::size_t>(nIndex)];
    pane.id = nID;
    pane.style = nStyle;
    // The width is that of the text alone; Layout adds the edge and inset. The pane's text is
    // kept.
    pane.width = std::max(0, cxWidth);
    Layout();
    Invalidate();
}

UINT CStatusBar::GetPaneStyle(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<std::size_t>(nIndex)].style : 0;
}

void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle) {
    // An unchanged style returns early, which spares a layout and a repaint when the same style is
    // set again.
    if (nIndex < 0 || nIndex >= GetCount() || m_panes[static_cast<std::size_t>(nIndex)].style == nStyle)
        return;
    m_panes[static_cast<std::size_t>(nIndex)].style = nStyle;
    Layout();
    Invalidate();
}

CString CStatusBar::GetPaneText(int nIndex) const {
    return nIndex >= 0 && nIndex < GetCount() ? m_panes[static_cast<std::size_t>(nIndex)].text : CString();
}

BOOL CStatusBar::SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate) {
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    m_panes[static_cast<std::size_t>(nIndex)].text = lpszNewText ? lpszNewText : "";
    if (bUpdate) {
        CRect rect;
        GetItemRect(nIndex, rect);
        InvalidateRect(rect);
    }
    return TRUE;
}

void CStatusBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (!lpRect)
        return;
    *lpRect =
        nIndex >= 0 && nIndex < static_cast<int>(m_rects.size()) ? m_rects[static_cast<std::size_t>(nIndex)] : CRect();
}

// The first stretching pane wins. The result is 0 even for a bar without panes, so SetMessageText
// checks the count first. With no stretching pane, messages overwrite the text of pane 0.
int CStatusBar::MessagePane() const {
    for (int i = 0; i < GetCount(); ++i)
        if (m_panes[static_cast<std::size_t>(i)].style & SBPS_STRETCH)
            return i;
    return 0;
}

void CStatusBar::SetMessageText(const char* text) {
    // Equal text is skipped, so repeated prompts cause no repaint.
    if (GetCount() > 0 && GetPaneText(MessagePane()) != CString(text ? text : ""))
        SetPaneText(MessagePane(), text);
}

void CStatusBar::ShowIdleMessage() {
    const char* idle = LookupString(AFX_IDS_IDLEMESSAGE);
    SetMessageText(idle ? idle : "");
}

void CStatusBar::ShowBar(BOOL bShow) {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    widget->setVisible(bShow != FALSE);
    // The holder at the frame's bottom goes with its only pane row.
    if (auto* holder = qobject_cast<QStatusBar*>(widget->parentWidget()))
        holder->setVisible(bShow != FALSE);
}

BOOL CStatusBar::IsBarVisible() const {
    const QWidget* widget = GetWidget();
    // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
    // frame is not yet shown.
    if (!widget || widget->isHidden())
        return FALSE;
    const auto* holder = qobject_cast<QStatusBar*>(widget->parentWidget());
    return !holder || !holder->isHidden();
}

// Places the panes left to right. In a bar 400 wide with one stretching pane and two of text width
// 30, the fixed part is 36 + 36 = 72 and the four gaps take 8, so 320 is spare. The panes then
// span 2 to 322, 324 to 360 and 362 to 398.
void CStatusBar::Layout() {
    CRect client;
    GetClientRect(client);
    const int count = GetCount();
    int fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.style & SBPS_STRETCH)
            ++stretching;
        else
            fixed += pane.width + 2 * (kPaneBorder + kTextInset);
    }
    // In a bar too narrow for its fixed panes the spare width is 0, and the last panes run past
    // the right edge. Several stretching panes share it by whole division, so 321 for two gives
    // 160 each.
    const int spare = std::max(0, client.Width() - fixed - kPaneGap * (count + 1));
    m_rects.assign(static_cast<std::size_t>(count), CRect());
    int x = kPaneGap;
    for (int i = 0; i < count; ++i) {
        const Pane& pane = m_panes[static_cast<std::size_t>(i)];
        // The width is the text's: the edge and the text inset come on both sides.
        const int width =
            (pane.style & SBPS_STRETCH) ? spare / std::max(1, stretching) : pane.width + 2 * (kPaneBorder + kTextInset);
        m_rects[static_cast<std::size_t>(i)] = CRect(x, client.top + kPaneGap, x + width, client.bottom - kPaneGap);
        x += width + kPaneGap;
    }
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    Layout();
    Invalidate();
}

void CStatusBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < GetCount(); ++i) {
        const Pane& pane = m_panes[static_cast<std::size_t>(i)];
        CRect rect = m_rects[static_cast<std::size_t>(i)];
        if (!(pane.style & SBPS_NOBORDERS)) {
            // A sunken edge: shadow above and left, highlight below and right.
            const COLORREF shadow = RGB(128, 128, 128);
            const COLORREF light = RGB(255, 255, 255);
            dc.FillSolidRect(rect.left, rect.top, rect.Width(), kPaneBorder, shadow);
            dc.FillSolidRect(rect.left, rect.top, kPaneBorder, rect.Height(), shadow);
            // The highlight is drawn after the shadow, so it takes the bottom left and top right
            // corners.
            dc.FillSolidRect(rect.left, rect.bottom - kPaneBorder, rect.Width(), kPaneBorder, light);
            dc.FillSolidRect(rect.right - kPaneBorder, rect.top, kPaneBorder, rect.Height(), light);
        }
        // Takes 3 pixels off each side, which undoes what Layout added: a pane 36 wide leaves 30
        // for its text.
        rect.DeflateRect(kPaneBorder + kTextInset, kPaneBorder);
        // A disabled pane keeps its place and border but shows no text. DT_NOPREFIX draws an
        // ampersand as it is.
        if (!pane.text.IsEmpty() && !(pane.style & SBPS_DISABLED))
            dc.DrawText(pane.text, rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    DrawOverPanes(&dc);
}

void CStatusBar::DrawOverPanes(CDC*) {}

void ShowCommandPrompt(CWnd* pFrame, UINT nID) {
    // A null window, one that is not a frame, or a frame without this bar is ignored, so callers
    // need not check.
    auto* frame = dynamic_cast<CFrameWnd*>(pFrame);
    auto* bar = frame ? dynamic_cast<CStatusBar*>(GetControlBar(*frame, AFX_IDW_STATUS_BAR)) : nullptr;
    if (!bar)
        return;
    if (nID == 0)
        bar->ShowIdleMessage();
    else
        bar->SetMessageText(PromptOf(nID));
}
