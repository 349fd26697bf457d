#pragma once
// The widget side of a CWnd: every widget a CWnd owns is a CWndWidget over some
// Qt widget class, which hands the widget's events to the window's handlers.
#include <QCloseEvent>
#include <QResizeEvent>
#include <QWidget>
#include <utility>

#include "platform/ui/wnd.h"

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

protected:
    void Resized();
    void CloseRequested();
    // The widget is being deleted while its window still owns it.
    void WidgetDeleted();

private:
    CWnd* m_owner;
};

template <class Base>
class CWndWidget : public Base, public CWndLink {
public:
    template <class... Args>
    explicit CWndWidget(CWnd* owner, Args&&... args)
        : Base(std::forward<Args>(args)...), CWndLink(owner) {}
    ~CWndWidget() override { WidgetDeleted(); }

    QWidget* Widget() override { return this; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        Base::resizeEvent(event);
        Resized();
    }
    // The window decides in OnClose; Qt never closes it by itself.
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        CloseRequested();
    }
};
