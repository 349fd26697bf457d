/*
 * Shared support for the window tests. The frame and the application append to one CallLog
 * supplied by the test, so a single comparison covers the order of events across both. Public
 * switches and hooks let a test fail a creation, refuse a close, or supply start-up and idle work.
 * The free functions open a main frame and find its menu actions; RegisterTestFrameMenu has to run
 * before OpenProbeMainFrame, which loads the frame by the same menu id.
 */
#pragma once
// An application and a frame that record which of their handlers ran.
#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/framework_ids.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/menu_resource.h"
#include "platform/ui/win_app.h"
#include "tests/support/dialog_driver.h"

using CallLog = std::vector<std::string>;

constexpr UINT kTestFrameMenu = 128;

inline void RegisterTestFrameMenu() {
    RegisterMenuResource(kTestFrameMenu,
                         {{"&File", 0, {{"&Open...\tCtrl+O", 57601, {}}, {}, {"E&xit", ID_APP_EXIT, {}}}},
                          {"&Window", 0, {{"&Tile", 57651, {}}}}});
}

class ProbeFrame : public CMDIFrameWnd {
public:
    // The log is held by reference and the destructor still writes to it, so it must outlive the
    // frame.
    explicit ProbeFrame(CallLog& log, const std::string& name = "frame") : m_log(log), m_name(name) {}
    ~ProbeFrame() override { Note("deleted"); }

    bool m_failCreate = false;
    bool m_refuseClose = false;
    int m_lastCx = -1;
    int m_lastCy = -1;

protected:
    int OnCreate() override {
        Note("create");
        const int result = CMDIFrameWnd::OnCreate();
        // The base class has already done its work when the failure is reported, so a failed
        // creation starts from a fully built frame; -1 is the value that refuses the window.
        return m_failCreate ? -1 : result;
    }
    void OnSize(UINT nType, int cx, int cy) override {
        m_lastCx = cx;
        m_lastCy = cy;
        CMDIFrameWnd::OnSize(nType, cx, cy);
    }
    void OnClose() override {
        Note("close");
        // The close is logged even when refused; leaving out the base call is what keeps the
        // window open.
        if (!m_refuseClose)
            CMDIFrameWnd::OnClose();
    }
    void OnDestroy() override {
        // The entry also shows whether the widget still existed when the handler ran.
        Note(GetWidget() ? "destroy" : "destroy without widget");
        CMDIFrameWnd::OnDestroy();
    }

private:
    void Note(const std::string& what) { m_log.push_back(m_name + " " + what); }

    CallLog& m_log;
    std::string m_name;
};

class ProbeApp : public CWinApp {
public:
    explicit ProbeApp(CallLog& log) : m_log(log) {}

    std::function<BOOL(ProbeApp&)> m_init;
    std::function<void(long)> m_onIdle;
    std::vector<long> m_idleCounts;

    BOOL InitInstance() override { return m_init ? m_init(*this) : TRUE; }
    int ExitInstance() override {
        // Tells apart an exit with m_pMainWnd still set from one where it was cleared first.
        m_log.push_back(m_pMainWnd ? "exit with main window" : "exit");
        return CWinApp::ExitInstance();
    }
    BOOL OnIdle(long lCount) override {
        m_idleCounts.push_back(lCount);
        // The hook runs after the count is recorded and cannot alter the result: the base class
        // alone decides whether more idle calls follow.
        if (m_onIdle)
            m_onIdle(lCount);
        return CWinApp::OnIdle(lCount);
    }

private:
    CallLog& m_log;
};

// A shown main frame titled "Tarnu", made the application's main window.
inline ProbeFrame* OpenProbeMainFrame(CWinApp& app, CallLog& log) {
    // No test deletes the frame: it goes once its window is destroyed, which adds the "deleted"
    // entry.
    auto* frame = new ProbeFrame(log);
    if (!frame->LoadFrame(kTestFrameMenu))
        return nullptr;
    frame->SetWindowText("Tarnu");
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    return frame;
}

inline QMainWindow* MainWindowOf(CWnd* wnd) {
    // Gives nullptr both for no window and for a widget that is not a QMainWindow.
    return wnd ? qobject_cast<QMainWindow*>(wnd->GetWidget()) : nullptr;
}

// The action of the menu-bar popup and item texts given, or nullptr.
inline QAction* FindMenuAction(QMainWindow* window, const QString& popup, const QString& item) {
    for (QAction* top : window->menuBar()->actions()) {
        // Texts are compared whole, ampersands included: "&File" matches and "File" does not.
        if (top->text() != popup || !top->menu())
            continue;
        for (QAction* action : top->menu()->actions())
            if (action->text() == item)
                return action;
    }
    return nullptr;
}

// The action reached through the menu texts, each popup stated as when it opens.
inline QAction* MenuPath(QMainWindow* window, const QStringList& path) {
    QList<QAction*> actions = window->menuBar()->actions();
    QAction* found = nullptr;
    for (const QString& text : path) {
        found = nullptr;
        for (QAction* action : actions)
            if (action->text() == text) {
                found = action;
                break;
            }
        if (!found)
            return nullptr;
        if (QMenu* menu = found->menu()) {
            // Handlers of this signal may change the items, so it is sent before the list is read.
            // It is also sent for a popup that ends the path; an empty path gives nullptr.
            emit menu->aboutToShow();
            actions = menu->actions();
        }
    }
    return found;
}

// Runs the deletes that widgets let go of have queued.
inline void FlushDeferredDeletes() {
    AfxFlushDeferredDeletes();
}
