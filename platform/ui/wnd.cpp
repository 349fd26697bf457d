/*
 * Puts an MFC-style window class on top of Qt widgets. A CWnd points to a CWndLink, the part of a
 * Qt widget that knows its owner; the link turns Qt events into the CWnd's handlers, and CWnd
 * calls go back through the link to the widget. Painting is collected first: invalidated regions
 * gather in the link until a paint or UpdateWindow passes them to OnPaint, and for a window with a
 * surface the result is copied from there to the screen. AttachWidget sets the link before
 * OnCreate, and EndWindow cuts it after OnDestroy, so handlers outside that span find no widget.
 * Widgets and timers are deleted later, not on the spot, because a window may be destroyed from
 * inside its own event.
 */
#include "platform/ui/wnd.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEventLoop>
#include <QFocusEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <cstring>

#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/help.h"
#include "platform/ui/picture_resources.h"
#include "platform/ui/surface.h"
#include "platform/ui/win_app.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/wnd_events.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// RECT excludes its right and bottom edges, while a QRect built from two corners includes both,
// hence the minus one. The RECT {0, 0, 10, 5} gives the corners (0,0) and (9,4), which is 10 wide
// and 5 high.
QRect ToQRect(const RECT& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

}  // namespace

void CWndLink::Command(UINT nID) {
    if (m_owner)
        m_owner->OnCommand(nID);
}

// Gives the window a picture of its own that OnPaint draws into and PaintSurface copies to the
// screen. The whole widget is marked for painting at once, since the new picture holds nothing but
// white.
void CWndLink::EnableSurface() {
    m_surface = std::make_shared<CBitmapImage>();
    QWidget* widget = Widget();
    m_surface->widget = widget;
    m_surface->image = MakeSurfaceImage(widget->width(), widget->height(), Qt::white);
    // The surface covers the widget, so Qt needs not clear it first.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    widget->setMouseTracking(true);
    widget->setFocusPolicy(Qt::ClickFocus);
    Invalidate(QRegion(widget->rect()), true);
}

// Makes no surface, so ScrollWindow returns early for such a window and a resize repaints it
// whole.
void CWndLink::EnableTransparent() {
    m_transparent = true;
    QWidget* widget = Widget();
    widget->setMouseTracking(true);
    widget->setFocusPolicy(Qt::ClickFocus);
    Invalidate(QRegion(widget->rect()), true);
}

// Records the region and asks Qt for a later paint; nothing is drawn here. Calls made before that
// paint add up, and one call with erase set makes the whole coming paint erase. Parts outside the
// widget are cut off, and a region wholly outside leaves no trace.
void CWndLink::Invalidate(const QRegion& region, bool erase) {
    QWidget* widget = Widget();
    const QRegion part = region & widget->rect();
    if (part.isEmpty())
        return;
    m_pending += part;
    m_pendingErase = m_pendingErase || erase;
    widget->update(part);
}

// Runs OnPaint for what has gathered in m_pending, and does nothing if that is empty, so both
// PaintSurface and UpdateWindow may call it without painting twice.
void CWndLink::PaintPending() {
    if (!Retained() || m_pending.isEmpty())
        return;
    // The pending state is taken over and cleared before OnPaint runs. An Invalidate made inside
    // the handler then counts towards the next paint instead of being wiped out with this one.
    m_painting = m_pending;
    m_paintErase = m_pendingErase;
    m_pending = QRegion();
    m_pendingErase = false;
    // Kept for the paint: the window may be resized or destroyed in it.
    const std::shared_ptr<CBitmapImage> surface = m_surface;
    // The depth is raised and lowered on the same held object, so the two stay balanced even if
    // m_surface changes during the paint.
    if (surface)
        ++surface->paintDepth;
    if (m_owner)
        m_owner->OnPaint();
    if (surface)
        --surface->paintDepth;
    m_painting = QRegion();
}

void CWndLink::PaintSurface(const QRegion& exposed) {
    // What was invalidated since the last paint was not shown yet either.
    const QRegion shown = exposed + m_pending;
    // Must come after the union above, because it empties m_pending, and before the copy, so that
    // the screen gets the fresh picture.
    PaintPending();
    QPainter painter(Widget());
    painter.setClipRegion(shown);
    painter.drawImage(0, 0, m_surface->image);
}

void CWndLink::Moved() {
    if (m_owner)
        m_owner->OnMove(Widget()->x(), Widget()->y());
}

// Brings the surface to the new size before telling the owner, so that an OnSize handler that
// draws or scrolls already works on a picture of the right size.
void CWndLink::Resized() {
    if (!m_owner)
        return;
    QWidget* widget = Widget();
    if (m_surface && m_surface->image.size() != widget->size()) {
        // The old picture stays where it was until the repaint reaches it.
        QImage resized = MakeSurfaceImage(widget->width(), widget->height(), Qt::white);
        if (!resized.isNull() && !m_surface->image.isNull())
            QPainter(&resized).drawImage(0, 0, m_surface->image);
        // Ends drawing on the old image before it is replaced, since a QPainter must not stay
        // active on an image that goes away.
        m_surface->EndPainter();
        m_surface->image = std::move(resized);
        Invalidate(QRegion(widget->rect()), true);
    } else if (m_transparent) {
        Invalidate(QRegion(widget->rect()), true);
    }
    // Minimized is tested first because Qt can hold both states at once: a maximized window that
    // is then minimized reports SIZE_MINIMIZED.
    UINT type = SIZE_RESTORED;
    if (widget->isMinimized())
        type = SIZE_MINIMIZED;
    else if (widget->isMaximized())
        type = SIZE_MAXIMIZED;
    m_owner->OnSize(type, widget->width(), widget->height());
}

void CWndLink::CloseRequested() {
    if (m_owner)
        m_owner->SendMessage(WM_CLOSE);
}

// The widget is already on its way out, so EndWindow is told not to hide it or schedule its
// deletion again.
void CWndLink::WidgetDeleted() {
    if (m_owner)
        m_owner->EndWindow(true);
}

// Runs Qt's own handling of the current event at most once. The pointer is cleared before the
// call, so a second Default() in the same handler, or one reached from within the call, does
// nothing.
void CWndLink::RunDefault() {
    if (const std::function<void()>* run = m_pDefault) {
        m_pDefault = nullptr;
        (*run)();
    }
}

// Sorts a Qt event to the owner's handlers; base is what Qt would do by itself. Without an owner,
// as after the window has ended, base runs alone. Event types not listed here go straight to base
// too.
void CWndLink::Deliver(QEvent* event, const std::function<void()>& base) {
    CWnd* owner = m_owner;
    if (!owner) {
        base();
        return;
    }
    // Handlers may run nested loops that deliver more events to this widget.
    const std::function<void()>* outer = m_pDefault;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: DeliverMouse(owner, event, base); break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: DeliverKey(owner, event, base); break;
        case QEvent::FocusIn:
        case QEvent::FocusOut: DeliverFocus(owner, event, base); break;
        case QEvent::Show:
        case QEvent::Hide:
            // A window that comes into view is painted afresh, as on Windows.
            if (event->type() == QEvent::Show && Retained())
                Invalidate(QRegion(Widget()->rect()), true);
            // Spontaneous events come from the window system, for instance when the user minimizes
            // the window. They are not a show or hide by the program, so OnShowWindow is not
            // called for them.
            if (event->spontaneous())
                base();
            else
                Handle([&] { owner->OnShowWindow(event->type() == QEvent::Show, 0); }, base);
            break;
        case QEvent::ContextMenu: DeliverContextMenu(owner, event, base); break;
        case QEvent::Wheel: DeliverWheel(owner, event, base); break;
        default: base(); break;
    }
    // Puts back the default of the event that was being handled when this one came in, so that the
    // outer handler's Default() still runs its own event's handling.
    m_pDefault = outer;
}

CWnd::CWnd() = default;

// Unlike EndWindow, this clears the application's main window pointer without posting a quit
// message. The link is detached first, so events that reach the widget before its deferred
// deletion find no owner.
CWnd::~CWnd() {
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this)
        app->m_pMainWnd = nullptr;
    if (m_pModalLoop)
        m_pModalLoop->exit();
    // A window dropped without DestroyWindow: no handlers run from a destructor.
    if (m_pLink) {
        m_pLink->Detach();
        m_pLink->Widget()->deleteLater();
        m_pLink = nullptr;
    }
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

// Builds the widget in a fixed order: geometry and surface, then OnCreate through AttachWidget,
// then the first OnSize through MoveWindow, and visibility last. The class name is ignored. It
// fails if the object already has a window, or if a child style comes without a parent that has a
// widget.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                    UINT nID) {
    if (m_pLink)
        return FALSE;
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if ((dwStyle & WS_CHILD) && !parent)
        return FALSE;
    // Only a WS_CHILD window gets the Qt parent; any other becomes a top-level widget that is not
    // deleted along with pParentWnd's.
    auto* widget = new CWndWidget<QWidget>(this, (dwStyle & WS_CHILD) ? parent : nullptr);
    widget->m_nID = nID;
    widget->m_dwStyle = dwStyle;
    const CRect place(rect);
    // A rectangle with right left of left, or bottom above top, has a negative size; it is taken
    // as 0.
    widget->setGeometry(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()));
    if ((dwExStyle & WS_EX_TRANSPARENT) && (dwStyle & WS_CHILD))
        widget->EnableTransparent();
    else
        widget->EnableSurface();
    if (dwStyle & WS_DISABLED)
        widget->setEnabled(false);
    widget->setWindowTitle(QString::fromUtf8(lpszWindowName ? lpszWindowName : ""));
    if (!AttachWidget(widget))
        return FALSE;
    // The first OnSize comes with the creation, not when the window is first shown.
    MoveWindow(place.left, place.top, std::max(0, place.Width()), std::max(0, place.Height()), FALSE);
    // The link is tested again because a handler run by MoveWindow may have destroyed the window.
    // A window without WS_VISIBLE is hidden explicitly, since Qt would otherwise show a child
    // together with its parent.
    if (m_pLink && (dwStyle & WS_VISIBLE))
        m_pLink->Widget()->show();
    else if (m_pLink)
        m_pLink->Widget()->hide();
    return m_pLink != nullptr;
}

QWidget* CWnd::GetWidget() const {
    return m_pLink ? m_pLink->Widget() : nullptr;
}

// Climbs from a widget to the nearest one with a living CWnd. A plain Qt widget inside a window
// therefore resolves to that window, and a widget whose owner has been detached is passed over in
// favour of its parents.
CWnd* CWnd::FromWidget(QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (auto* link = dynamic_cast<CWndLink*>(widget); link && link->Owner())
            return link->Owner();
    return nullptr;
}

// The link is set before OnCreate so that the handler can already use the window. If OnCreate
// returns -1, the window goes through the normal DestroyWindow path, so OnDestroy and
// PostNcDestroy run for it as well.
BOOL CWnd::AttachWidget(CWndLink* link) {
    if (!link || m_pLink)
        return FALSE;
    FollowInputState();
    m_pLink = link;
    if (OnCreate() == -1) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_pLink)
        return FALSE;
    EndWindow(false);
    return TRUE;
}

// Ends the window in an order that handlers rely on: OnDestroy still has the widget, then the link
// is cut, and PostNcDestroy comes last. Nothing here touches the object after PostNcDestroy, so an
// override may delete it there.
void CWnd::EndWindow(bool widgetBeingDeleted) {
    OnDestroy();
    CWndLink* link = m_pLink;
    m_pLink = nullptr;
    link->Detach();
    // Deferred like the widget, because the window may be ended from a tick of one of these
    // timers.
    for (auto& [id, timer] : link->m_timers)
        timer->deleteLater();
    link->m_timers.clear();
    if (!widgetBeingDeleted) {
        // Deferred: the call may come from inside one of the widget's own events.
        QWidget* widget = link->Widget();
        widget->hide();
        widget->deleteLater();
    }
    // Tested first because EndModalLoop without a running loop would set m_bModalEnded, and a
    // later RunModalLoop would then return at once.
    if (m_pModalLoop)
        EndModalLoop(-1);
    CWinApp* app = AfxGetApp();
    // Losing the main window ends the application, with exit code 0.
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    PostNcDestroy();
}

void CWnd::SetWindowText(const char* text) {
    if (QWidget* widget = GetWidget())
        widget->setWindowTitle(QString::fromUtf8(text ? text : ""));
}

CString CWnd::GetWindowText() const {
    const QWidget* widget = GetWidget();
    return widget ? CString(widget->windowTitle().toStdString()) : CString();
}

// Returns whether the window was visible before the call, not whether the call worked.
BOOL CWnd::ShowWindow(int nCmdShow) {
    QWidget* widget = GetWidget();
    if (!widget)
        return FALSE;
    const BOOL wasVisible = widget->isVisible();
    switch (nCmdShow) {
        case SW_HIDE: widget->hide(); break;
        case SW_SHOWNORMAL:
        case SW_RESTORE: widget->isWindow() ? widget->showNormal() : widget->show(); break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE: widget->showMinimized(); break;
        case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
        default: widget->show(); break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const {
    const QWidget* widget = GetWidget();
    return widget && widget->isVisible();
}

// Returns whether the window was disabled before: enabling one that is already enabled gives
// FALSE. Qt also counts a window as disabled while a parent is.
BOOL CWnd::EnableWindow(BOOL bEnable) {
    QWidget* widget = GetWidget();
    if (!widget)
        return FALSE;
    const BOOL wasDisabled = !widget->isEnabled();
    widget->setEnabled(bEnable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const {
    const QWidget* widget = GetWidget();
    return widget && widget->isEnabled();
}

int CWnd::GetDlgCtrlID() const {
    return m_pLink ? static_cast<int>(m_pLink->m_nID) : 0;
}

int CWnd::SetDlgCtrlID(int nID) {
    if (!m_pLink)
        return 0;
    const int previous = static_cast<int>(m_pLink->m_nID);
    m_pLink->m_nID = static_cast<UINT>(nID);
    return previous;
}

// The Qt search goes through all levels below the widget, and the GetParent test keeps those whose
// nearest CWnd is this one. A control inside a plain Qt container is found, while one inside a
// nested child window is not. With duplicate ids the first match wins.
CWnd* CWnd::GetDlgItem(int nID) const {
    QWidget* widget = GetWidget();
    if (!widget)
        return nullptr;
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        auto* link = dynamic_cast<CWndLink*>(child);
        if (link && link->Owner() && static_cast<int>(link->m_nID) == nID && link->Owner()->GetParent() == this)
            return link->Owner();
    }
    return nullptr;
}

// A top-level window has no parent here, even if its widget has one in Qt.
CWnd* CWnd::GetParent() const {
    QWidget* widget = GetWidget();
    return widget && !widget->isWindow() ? FromWidget(widget->parentWidget()) : nullptr;
}

std::vector<CWnd*> CWnd::GetChildWindows() const {
    std::vector<CWnd*> children;
    if (QWidget* widget = GetWidget())
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            auto* link = dynamic_cast<CWndLink*>(child);
            if (link && link->Owner() && link->Owner()->GetParent() == this)
                children.push_back(link->Owner());
        }
    return children;
}

BOOL CWnd::SetIcon(UINT nIDIcon) {
    QWidget* widget = GetWidget();
    const char* path = FindIconResource(nIDIcon);
    if (!widget || !path)
        return FALSE;
    widget->setWindowIcon(QIcon(QString::fromUtf8(path)));
    return TRUE;
}

BOOL CWnd::SetCursorResource(UINT nIDBitmap, int hotX, int hotY) {
    QWidget* widget = GetWidget();
    // Drawn at twice its size so that it stays sharp on high-density screens.
    const QImage picture = RenderPicture(PictureKind::bitmap, nIDBitmap, 2.0);
    if (!widget || picture.isNull())
        return FALSE;
    // White is the cursor's transparent colour.
    QImage masked = picture.convertToFormat(QImage::Format_ARGB32);
    // Compares the colour without its alpha, so any pure white pixel becomes fully transparent,
    // while a near white such as 0xFEFEFE stays. ARGB32 stores a pixel as one QRgb, which the cast
    // below depends on.
    for (int y = 0; y < masked.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x)
            if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                line[x] = 0;
    }
    // The pixel ratio makes Qt show the enlarged picture at its nominal size.
    masked.setDevicePixelRatio(picture.devicePixelRatio());
    widget->setCursor(QCursor(QPixmap::fromImage(masked), hotX, hotY));
    return TRUE;
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    const QWidget* widget = GetWidget();
    *lpRect = widget ? CRect(0, 0, widget->width(), widget->height()) : CRect();
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    const QWidget* widget = GetWidget();
    if (!widget) {
        *lpRect = CRect();
        return;
    }
    if (widget->isWindow()) {
        // Right and bottom are worked out from the width and height because QRect::right() is one
        // less than the edge RECT expects. A frame at 100 that is 50 wide has right() 149, but the
        // RECT must say 150.
        const QRect frame = widget->frameGeometry();
        *lpRect = CRect(frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height());
        return;
    }
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    *lpRect = CRect(origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height());
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    if (const QWidget* widget = GetWidget()) {
        const QPoint global = widget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
        *lpPoint = CPoint(global.x(), global.y());
    }
}

// Maps the top left corner and shifts the rectangle by the difference, so its size is kept. With
// the client area at (100,50), {10, 10, 30, 20} has its corner mapped to (110,60), is shifted by
// (100,50) and becomes {110, 60, 130, 70}. Without a widget the shift is 0.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    CPoint topLeft(lpRect->left, lpRect->top);
    ClientToScreen(&topLeft);
    static_cast<CRect*>(lpRect)->OffsetRect(topLeft.x - lpRect->left, topLeft.y - lpRect->top);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    if (const QWidget* widget = GetWidget()) {
        const QPoint local = widget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
        *lpPoint = CPoint(local.x(), local.y());
    }
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    CPoint topLeft(lpRect->left, lpRect->top);
    ScreenToClient(&topLeft);
    static_cast<CRect*>(lpRect)->OffsetRect(topLeft.x - lpRect->left, topLeft.y - lpRect->top);
}

// Sizes a child directly and a top-level window by its outer frame. OnSize may run before this
// returns, so callers must expect the window's layout, or even its existence, to have changed.
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    const QSize oldSize = widget->size();
    if (widget->isWindow()) {
        // A top-level window's rectangle takes in its frame.
        const QRect frame = widget->frameGeometry();
        // The frame's share is taken off the size, since Qt's resize counts the client area alone.
        // With a frame 16 wider than the client, a width of 400 leaves 384 for the client.
        widget->move(x, y);
        widget->resize(std::max(0, nWidth - (frame.width() - widget->width())),
                       std::max(0, nHeight - (frame.height() - widget->height())));
    } else {
        ForgetAreaPlace(widget);
        widget->setGeometry(x, y, std::max(0, nWidth), std::max(0, nHeight));
    }
    // Qt holds back the resize of a hidden widget until it is shown; the
    // window's layout must not wait for that.
    if (widget->testAttribute(Qt::WA_PendingResizeEvent)) {
        // The mark is cleared before the event is sent by hand, so that Qt does not deliver the
        // same resize again when the widget is shown.
        widget->setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent resize(widget->size(), oldSize);
        QCoreApplication::sendEvent(widget, &resize);
    }
    if (bRepaint)
        Invalidate();
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// The window to insert after is ignored, so the stacking order does not change. Moving comes
// before showing, so a window shown by this call appears at its new place.
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags) {
    QWidget* widget = GetWidget();
    if (!widget)
        return FALSE;
    if ((nFlags & (SWP_NOMOVE | SWP_NOSIZE)) != (SWP_NOMOVE | SWP_NOSIZE)) {
        const QPoint at = widget->isWindow() ? widget->frameGeometry().topLeft() : widget->pos();
        MoveWindow((nFlags & SWP_NOMOVE) ? at.x() : x, (nFlags & SWP_NOMOVE) ? at.y() : y,
                   (nFlags & SWP_NOSIZE) ? widget->width() : cx, (nFlags & SWP_NOSIZE) ? widget->height() : cy,
                   !(nFlags & SWP_NOREDRAW));
    }
    if (nFlags & SWP_SHOWWINDOW)
        widget->show();
    if (nFlags & SWP_HIDEWINDOW)
        widget->hide();
    return TRUE;
}

CWnd* CWnd::SetFocus() {
    CWnd* previous = GetFocus();
    if (QWidget* widget = GetWidget()) {
        // ClickFocus lets the window hold the focus without making it a Tab stop, because
        // IsTabStop asks for TabFocus.
        if (widget->focusPolicy() == Qt::NoFocus)
            widget->setFocusPolicy(Qt::ClickFocus);
        widget->setFocus(Qt::OtherFocusReason);
    }
    return previous;
}

CWnd* CWnd::GetFocus() {
    return FromWidget(QApplication::focusWidget());
}

CWnd* CWnd::SetCapture() {
    CWnd* previous = GetCapture();
    if (QWidget* widget = GetWidget())
        widget->grabMouse();
    return previous;
}

CWnd* CWnd::GetCapture() {
    return FromWidget(QWidget::mouseGrabber());
}

void CWnd::Invalidate(BOOL bErase) {
    if (QWidget* widget = GetWidget()) {
        if (m_pLink->Retained())
            m_pLink->Invalidate(QRegion(widget->rect()), bErase != FALSE);
        else
            widget->update();
    }
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    if (!lpRect) {
        Invalidate(bErase);
        return;
    }
    if (QWidget* widget = GetWidget()) {
        const QRect part = ToQRect(*lpRect);
        if (m_pLink->Retained())
            m_pLink->Invalidate(QRegion(part), bErase != FALSE);
        else
            widget->update(part);
    }
}

// Takes the region off the pending list. If nothing is left, PaintPending skips OnPaint, although
// the update already asked of Qt still copies the surface to the screen. The erase flag is left as
// it was.
void CWnd::ValidateRect(LPCRECT lpRect) {
    if (!m_pLink)
        return;
    if (lpRect)
        m_pLink->m_pending -= QRegion(ToQRect(*lpRect));
    else
        m_pLink->m_pending = QRegion();
}

// Paints now instead of waiting for the event loop. The pending region is saved first because
// PaintPending empties it, and it is still needed to tell Qt what to show. A hidden window keeps
// its pending region for later.
void CWnd::UpdateWindow() {
    QWidget* widget = GetWidget();
    if (!widget || !widget->isVisible())
        return;
    if (m_pLink->Retained()) {
        const QRegion shown = m_pLink->m_pending;
        m_pLink->PaintPending();
        if (!shown.isEmpty())
            widget->repaint(shown);
    } else {
        widget->repaint();
    }
}

// Shifts the picture within the area, marks the uncovered strip for repainting and, without
// lpRect, moves the child widgets along.
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
    QWidget* widget = GetWidget();
    if (!widget || !m_pLink->Surface())
        return;
    QImage& image = m_pLink->Surface()->image;
    QRect area = lpRect ? ToQRect(*lpRect) & widget->rect() : widget->rect();
    if (lpClipRect)
        area &= ToQRect(*lpClipRect);
    // A surface that could not be made (too large) has no pixels to move; one not yet
    // resized to the widget moves only what it holds.
    const QRect held = area & image.rect();
    // The part of the area whose new content is already held in the picture. With an area of 100
    // by 50 and yAmount -10, the shifted rows -10 to 39 are cut to rows 0 to 39, which are filled
    // from rows 10 to 49. Rows 40 to 49 are left for OnPaint.
    const QRect moved = image.isNull() ? QRect() : held.translated(xAmount, yAmount) & held;
    if (!moved.isEmpty()) {
        // The pixels move in place, row by row, in the order that reads each row
        // before it is overwritten: one pass over the moved part and no copy of it.
        m_pLink->Surface()->EndPainter();
        const QRect source = moved.translated(-xAmount, -yAmount);
        // Bytes per pixel, so the image format must use whole bytes. At a depth of 32 bits this is
        // 4, and a row of 100 pixels is 400 bytes.
        const qsizetype pixel = image.depth() / 8;
        const qsizetype line = image.bytesPerLine();
        const std::size_t bytes = static_cast<std::size_t>(moved.width() * pixel);
        uchar* bits = image.bits();
        for (int i = 0; i < moved.height(); ++i) {
            // Moving down starts at the bottom row, otherwise the upper rows would overwrite
            // sources not yet read. With 40 rows and yAmount 10, row 39 goes first.
            const int row = yAmount > 0 ? moved.height() - 1 - i : i;
            uchar* to = bits + (moved.top() + row) * line + moved.left() * pixel;
            const uchar* from = bits + (source.top() + row) * line + source.left() * pixel;
            // For a purely sideways move, source and target overlap within the same row, which
            // memmove allows and memcpy does not.
            std::memmove(to, from, bytes);
        }
    }
    // The part still to repaint moves with the picture.
    const QRegion pendingInside = m_pLink->m_pending & area;
    // Must come before the Invalidate below, or the newly uncovered strip would be shifted too.
    // With yAmount -10, pending rows 20 to 24 become 10 to 14; what leaves the area is dropped,
    // and what lay outside it stays put.
    m_pLink->m_pending = (m_pLink->m_pending - area) + (pendingInside.translated(xAmount, yAmount) & area);
    m_pLink->Invalidate(QRegion(area) - QRegion(moved), true);
    // The moved pixels have to reach the screen as well, and Invalidate asked Qt for the uncovered
    // strip alone.
    widget->update(area);
    if (!lpRect) {
        for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->pos() + QPoint(xAmount, yAmount));
    }
}

// Calling this again with the same id restarts the existing timer with the new interval instead of
// adding a second one.
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, std::nullptr_t) {
    QWidget* widget = GetWidget();
    if (!widget)
        return 0;
    QTimer*& timer = m_pLink->m_timers[nIDEvent];
    if (!timer) {
        timer = new QTimer(widget);
        CWndLink* link = m_pLink;
        // The tick looks up the owner through the link rather than holding the CWnd, so a window
        // that has ended gets no more ticks. The timer is a child of the widget, so the link
        // outlives it.
        QObject::connect(timer, &QTimer::timeout, timer, [link, nIDEvent] {
            if (CWnd* owner = link->Owner())
                owner->WindowProc(WM_TIMER, nIDEvent, 0);
        });
    }
    timer->start(static_cast<int>(nElapse));
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    if (!m_pLink)
        return FALSE;
    const auto found = m_pLink->m_timers.find(nIDEvent);
    if (found == m_pLink->m_timers.end())
        return FALSE;
    // Deferred: the call may come from the timer's own tick.
    found->second->stop();
    found->second->deleteLater();
    // The entry goes at once, so a SetTimer with the same id from within the tick makes a new
    // timer rather than restarting one that is about to be deleted.
    m_pLink->m_timers.erase(found);
    return TRUE;
}

int CWnd::RunModalLoop() {
    // EndModalLoop may have been called before the loop began, for instance while the window was
    // being set up; its result is then returned without waiting. A loop already running is not
    // entered a second time.
    if (m_bModalEnded || m_pModalLoop) {
        m_bModalEnded = false;
        return m_nModalResult;
    }
    QEventLoop loop;
    // The loop lives on the stack, so the pointer is valid just while exec runs and is cleared
    // right after it.
    m_pModalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_pModalLoop = nullptr;
    m_bModalEnded = false;
    return m_nModalResult;
}

// Stores the result before leaving the loop, for RunModalLoop to return. Without a running loop it
// leaves a flag that makes the next RunModalLoop return at once.
void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    if (m_pModalLoop)
        m_pModalLoop->exit(0);
    else
        m_bModalEnded = true;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    CWndLink* link = m_pLink;
    if (!link)
        return FALSE;
    // Queued on the widget: a message for a window destroyed meanwhile is dropped.
    QMetaObject::invokeMethod(
        link->Widget(),
        [link, message, wParam, lParam] {
            // The owner is looked up on delivery, since the window may have ended while its widget
            // still waits for deletion. What lParam points to must live until then.
            if (CWnd* owner = link->Owner())
                owner->WindowProc(message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

// The common entry for sent, posted and timer messages, which run the matching handler directly.
// Messages without a case of their own go to DefWindowProc.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_TIMER: OnTimer(wParam); return 0;
        case WM_CLOSE: OnClose(); return 0;
        case WM_COMMAND:
            // The high word carries a notification code, and 0 means a plain command. A wParam of
            // 0x00030065 calls OnControlNotify with id 101 and code 3, while 0x00000065 calls
            // OnCommand with 101.
            if (HIWORD(wParam) != 0)
                return OnControlNotify(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CWnd*>(lParam));
            return OnCommand(LOWORD(wParam));
        case WM_HSCROLL: OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(lParam)); return 0;
        case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(lParam)); return 0;
        case WM_HELPHITTEST: return OnHelpHitTest();
        case WM_COMMANDHELP: return AfxCommandHelp(this, static_cast<DWORD>(lParam));
        default: return DefWindowProc(message, wParam, lParam);
    }
}

void CWnd::Default() {
    if (m_pLink)
        m_pLink->RunDefault();
}

// Gives a typed character to the widget's own key handling; any other message yields 0.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_CHAR || !m_pLink)
        return 0;
    const QString text(QChar(static_cast<char16_t>(wParam)));
    // The key being typed goes on as it came, with its key code.
    if (QKeyEvent* current = m_pLink->m_pKeyPress; current && current->text() == text) {
        m_pLink->BaseKeyPress(current);
        return 0;
    }
    // A character that is not the key now being pressed needs a key event made for it. The control
    // characters listed get their real key code, so 13 becomes Key_Return, while a letter keeps
    // Key_unknown and is carried by the text.
    int key = Qt::Key_unknown;
    switch (wParam) {
        case VK_BACK: key = Qt::Key_Backspace; break;
        case VK_TAB: key = Qt::Key_Tab; break;
        case VK_RETURN: key = Qt::Key_Return; break;
        case VK_ESCAPE: key = Qt::Key_Escape; break;
        default: break;
    }
    QKeyEvent typed(QEvent::KeyPress, key, Qt::NoModifier, text);
    m_pLink->BaseKeyPress(&typed);
    return 0;
}

BOOL CWnd::OnControlNotify(UINT, UINT, CWnd*) {
    return FALSE;
}

BOOL CWnd::OnCommand(UINT nID) {
    return OnCmdMsg(nID);
}

int CWnd::OnCreate() {
    return 0;
}

void CWnd::OnSize(UINT, int, int) {}

void CWnd::OnMove(int, int) {}

void CWnd::OnPaint() {
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CWnd::OnDraw(CDC*) {}

// A transparent window paints nothing here, so that what lies beneath it stays visible. Otherwise
// the fill covers the clip box, not the whole window.
BOOL CWnd::OnEraseBkgnd(CDC* pDC) {
    if (m_pLink && m_pLink->m_transparent)
        return FALSE;
    CRect box;
    pDC->GetClipBox(&box);
    pDC->FillRect(&box, static_cast<CBrush*>(GetStockObject(WHITE_BRUSH)));
    return TRUE;
}

// This and the input and focus handlers below pass on to Default, so an override decides by
// calling its base class when Qt's own handling runs.
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    // Unhandled, the wheel goes on to the window above.
    Default();
    return FALSE;
}

void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}

void CWnd::OnSetFocus(CWnd*) {
    Default();
}

void CWnd::OnKillFocus(CWnd*) {
    Default();
}

void CWnd::OnTimer(UINT_PTR) {}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}

// An override that does not call this one keeps the window from being destroyed, for example after
// asking the user.
void CWnd::OnClose() {
    DestroyWindow();
}

void CWnd::OnDestroy() {}

void CWnd::PostNcDestroy() {}

// Frees the mouse whichever widget holds it, and returns TRUE even if none does.
BOOL ReleaseCapture() {
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber)
        grabber->releaseMouse();
    return TRUE;
}

DWORD CWnd::GetStyle() const {
    return m_pLink ? m_pLink->m_dwStyle : 0;
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

// A CUserException thrown in DoDataExchange abandons the rest of the exchange and gives FALSE.
// Other exceptions pass through to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        // The check that failed has told the user and put the focus back.
        return FALSE;
    }
    return TRUE;
}

void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
    if (CWnd* item = GetDlgItem(nID))
        item->SetWindowText(lpszString);
}

CString CWnd::GetDlgItemText(int nID) const {
    const CWnd* item = GetDlgItem(nID);
    return item ? item->GetWindowText() : CString();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString = GetDlgItemText(nID);
    return static_cast<int>(rString.GetLength());
}

// The same bits are written as signed or unsigned: 4294967295 becomes -1 with bSigned set and
// stays 4294967295 without it.
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    CString text;
    if (bSigned)
        text.Format("%d", static_cast<int>(nValue));
    else
        text.Format("%u", nValue);
    SetDlgItemText(nID, text.c_str());
}

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    if (CWnd* item = GetDlgItem(nIDButton))
        item->SendMessage(BM_SETCHECK, nCheck);
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    CWnd* item = GetDlgItem(nIDButton);
    return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

// Needs the group's ids to be consecutive, with both ends included. For 101 to 103 with 102
// chosen, 101 and 103 are unchecked. A chosen id outside the range leaves the whole group
// unchecked, and ids without a control are skipped.
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        CheckDlgButton(id, id == nIDCheckButton ? BST_CHECKED : BST_UNCHECKED);
}

// Returns the first checked id, or 0 if none is; an indeterminate button does not count as
// checked.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            return id;
    return 0;
}

// Asks the direct child windows which of them is the default button. The fallback is IDOK even if
// no control has that id, so callers must allow for GetDlgItem finding nothing.
UINT CWnd::GetDefaultButtonId() const {
    if (QWidget* widget = GetWidget())
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            auto* link = dynamic_cast<CWndLink*>(child);
            if (link && link->Owner() && link->Owner()->GetParent() == this &&
                (link->Owner()->SendMessage(WM_GETDLGCODE) & DLGC_DEFPUSHBUTTON))
                return link->m_nID;
        }
    return IDOK;
}

namespace {

// A control Tab can move the focus to.
bool IsTabStop(QWidget* widget) {
    auto* link = dynamic_cast<CWndLink*>(widget);
    return link && link->Owner() && (link->m_dwStyle & WS_TABSTOP) && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus);
}

}  // namespace

// Handles Tab, Enter and Escape as a dialog does, before the focused control sees them. TRUE means
// the key is used up; FALSE lets it go on. Only key presses aimed at this window or a widget
// inside it are considered.
BOOL CWnd::PreTranslateInput(MSG* pMsg) {
    QWidget* own = GetWidget();
    if (!own || !pMsg || pMsg->message != WM_KEYDOWN || !pMsg->hwnd)
        return FALSE;
    QWidget* target = pMsg->hwnd->GetWidget();
    if (!target || (target != own && !own->isAncestorOf(target)))
        return FALSE;
    // The control says which keys it wants for itself. The window does not put the question to
    // itself, so its own keys get code 0 and are handled below.
    const UINT code = pMsg->hwnd == this ? 0 : static_cast<UINT>(pMsg->hwnd->SendMessage(WM_GETDLGCODE));
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    switch (pMsg->wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB)
                return FALSE;
            const bool back = GetKeyState(VK_SHIFT) < 0;
            QWidget* next = target;
            // Qt's focus chain is a ring that also passes through widgets outside this window, so
            // the walk skips those and stops when it is back at the start. If no other Tab stop is
            // found the focus stays, and the key is still used up.
            for (;;) {
                next = back ? next->previousInFocusChain() : next->nextInFocusChain();
                if (!next || next == target)
                    break;
                if (own->isAncestorOf(next) && IsTabStop(next)) {
                    next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                    break;
                }
            }
            return TRUE;
        }
        case VK_RETURN: {
            // Enter on a focused button clicks that button, even if another one is the default.
            if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
                pMsg->hwnd->SendMessage(BM_CLICK);
                return TRUE;
            }
            const UINT id = GetDefaultButtonId();
            CWnd* button = GetDlgItem(static_cast<int>(id));
            // A disabled button blocks the command, yet the key is still used up. If there is no
            // such control the command is sent anyway, with a null control, so that OnCommand can
            // still handle the id.
            if (!button || button->IsWindowEnabled())
                SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), reinterpret_cast<LPARAM>(button));
            return TRUE;
        }
        case VK_ESCAPE: {
            // Escape follows the same rule with IDCANCEL, so a window without a Cancel button
            // still gets the command.
            CWnd* button = GetDlgItem(IDCANCEL);
            if (!button || button->IsWindowEnabled())
                SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(button));
            return TRUE;
        }
        default: return FALSE;
    }
}

// Handles the events that are waiting and returns without blocking when there are none.
void AfxPumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// Blocks until an event arrives if none is waiting, which spares a polling loop from using the
// processor all the time.
void AfxWaitAndPumpMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// Carries out deletions left to deleteLater, such as those from EndWindow and KillTimer, without
// waiting for the event loop. It must not be called from an event of an object due for deletion,
// because that event would return into a freed object.
void AfxFlushDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
