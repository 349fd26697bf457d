#pragma once
// The widget side of a CWnd: every widget a CWnd owns is a CWndWidget over some
// Qt widget class, which hands the widget's events to the window's handlers.
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/ui/surface.h"
#include "platform/ui/wnd.h"

class QTimer;

class CWndLink {
public:
    explicit CWndLink(CWnd* owner) : m_owner(owner) {}
    virtual ~CWndLink() = default;
    CWndLink(const CWndLink&) = delete;
    CWndLink& operator=(const CWndLink&) = delete;

    virtual QWidget* Widget() = 0;
    // nullptr once the window has let the widget go.
    CWnd* Owner() const { return m_owner; }
    void Detach() { m_owner = nullptr; }

    void Command(UINT nID);

    UINT m_nID = 0;
    DWORD m_dwStyle = 0;
    std::map<UINT_PTR, QTimer*> m_timers;

    // The retained surface; null for windows that Qt paints itself (frames,
    // controls).
    const std::shared_ptr<CBitmapImage>& Surface() const { return m_surface; }
    void EnableSurface();
    // A transparent window (WS_EX_TRANSPARENT) has no surface: it shows and
    // draws on what lies beneath it.
    void EnableTransparent();
    bool m_transparent = false;
    // Paints through the framework: a surface or a transparent window.
    bool Retained() const { return m_surface || m_transparent; }
    // The region not yet repainted, and whether its background needs erasing.
    QRegion m_pending;
    bool m_pendingErase = false;
    // While OnPaint runs: the region being painted.
    QRegion m_painting;
    bool m_paintErase = false;
    // Runs OnPaint for the pending region now.
    void PaintPending();
    void Invalidate(const QRegion& region, bool erase);

    // The Qt handling of the event being delivered, for CWnd::Default; run once.
    void RunDefault();
    // The widget class's own handling of a key press.
    virtual void BaseKeyPress(QKeyEvent* event) = 0;
    // While a key press is delivered: the event.
    QKeyEvent* m_pKeyPress = nullptr;

protected:
    void Resized();
    void Moved();
    void CloseRequested();
    // The widget is being deleted while its window still owns it.
    void WidgetDeleted();
    // Paints the pending region, then copies the surface to the screen.
    void PaintSurface(const QRegion& exposed);
    // Mouse, key, focus, show and context-menu events; `base` is the widget
    // class's own handling.
    void Deliver(QEvent* event, const std::function<void()>& base);

private:
    // Runs a handler with `defaultRun` as what CWnd::Default runs meanwhile.
    template <class Call>
    void Handle(Call&& call, const std::function<void()>& defaultRun) {
        m_pDefault = &defaultRun;
        call();
        m_pDefault = nullptr;
    }
    // Deliver's families of events, each in its own file (wnd_*_events.cpp).
    void DeliverMouse(CWnd* owner, QEvent* event, const std::function<void()>& base);
    void DeliverContextMenu(CWnd* owner, QEvent* event, const std::function<void()>& base);
    void DeliverWheel(CWnd* owner, QEvent* event, const std::function<void()>& base);
    void DeliverKey(CWnd* owner, QEvent* event, const std::function<void()>& base);
    void DeliverFocus(CWnd* owner, QEvent* event, const std::function<void()>& base);

    CWnd* m_owner;
    std::shared_ptr<CBitmapImage> m_surface;
    const std::function<void()>* m_pDefault = nullptr;
};

template <class Base>
class CWndWidget : public Base, public CWndLink {
public:
    // A plain widget has no input handling of its own; a control keeps its own.
    static constexpr bool kPlain = std::is_same_v<Base, QWidget>;

    template <class... Args>
    explicit CWndWidget(CWnd* owner, Args&&... args) : Base(std::forward<Args>(args)...), CWndLink(owner) {}
    ~CWndWidget() override { WidgetDeleted(); }

    QWidget* Widget() override { return this; }
    void BaseKeyPress(QKeyEvent* event) override {
        if constexpr (!kPlain)
            Base::keyPressEvent(event);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        Resized();
    }
    void moveEvent(QMoveEvent* event) override {
        Base::moveEvent(event);
        Moved();
    }
    // The window decides in OnClose; Qt never closes it by itself.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        CloseRequested();
    }
    void paintEvent(QPaintEvent* event) override {
        if (Surface())
            PaintSurface(event->region());
        else if (m_transparent)
            PaintPending();
        else
            Base::paintEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        Input(event, [&] { Base::mousePressEvent(event); });
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        Input(event, [&] { Base::mouseReleaseEvent(event); });
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Input(event, [&] { Base::mouseDoubleClickEvent(event); });
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        Input(event, [&] { Base::mouseMoveEvent(event); });
    }
    // Left to the widget class, a plain window's wheel goes on to its parent.
    void wheelEvent(QWheelEvent* event) override {
        Deliver(event, [&] { Base::wheelEvent(event); });
    }
    void keyPressEvent(QKeyEvent* event) override {
        Input(event, [&] { Base::keyPressEvent(event); });
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        Input(event, [&] { Base::keyReleaseEvent(event); });
    }
    void focusInEvent(QFocusEvent* event) override {
        Deliver(event, [&] { Base::focusInEvent(event); });
    }
    void focusOutEvent(QFocusEvent* event) override {
        Deliver(event, [&] { Base::focusOutEvent(event); });
    }
    void showEvent(QShowEvent* event) override {
        Deliver(event, [&] { Base::showEvent(event); });
    }
    void hideEvent(QHideEvent* event) override {
        Deliver(event, [&] { Base::hideEvent(event); });
    }
    // Unhandled, it goes on to the parent window.
    void contextMenuEvent(QContextMenuEvent* event) override {
        Deliver(event, [&] { Base::contextMenuEvent(event); });
    }

private:
    // Mouse and keys stay with the window they reach, as on Windows.
    template <class Run>
    void Input(QEvent* event, Run&& base) {
        if constexpr (kPlain) {
            Deliver(event, [] {});
            event->accept();
        } else {
            Deliver(event, std::forward<Run>(base));
        }
    }
};
