/*
 * Runs a program around one registered application object: AfxWinMain sets up Qt and the message
 * box, then calls InitInstance, Run and ExitInstance in that order. While Run is in the event
 * loop, CIdleDriver turns quiet moments into OnIdle calls, which refresh the control bars of the
 * frames. Document and recent-file calls pass to two helper objects made on demand, and allow for
 * either being absent. CWindowSystem is a separate route that starts Qt without the loop.
 */
#include "platform/ui/win_app.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

#include "platform/core/program_folder.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/message_box_sink.h"
#include "platform/ui/recent_file_list.h"
#include "platform/ui/wnd.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

CWinApp* g_app = nullptr;

// Calls OnIdle from a zero timer, which fires once the event queue has drained.
// When OnIdle wants no more, the timer stops until the next event that means new
// work: window-system input, a timer tick, a queued call or a posted event.
// Repaints and deferred deletes don't count, so drawing done on idle cannot keep
// the idle passes going.
class CIdleDriver : public QObject {
public:
    explicit CIdleDriver(CWinApp& app) : m_app(app) {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Pass(); });
        // The loop that Run is about to enter; nested loops run deeper.
        m_loopLevel = QThread::currentThread()->loopLevel() + 1;
        qApp->installEventFilter(this);
        m_timer.start();
    }
    ~CIdleDriver() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The timer's own tick must not count as new work: it would put m_count back to 0 before
        // each pass, and OnIdle would not reach the count at which it stops. Events handled inside
        // a pass are left out for the same reason.
        if (!m_inPass && watched != &m_timer && IsNewWork(event)) {
            m_count = 0;
            if (!m_timer.isActive())
                m_timer.start();
        }
        return false;
    }

private:
    static bool IsNewWork(const QEvent* event) {
        switch (event->type()) {
            case QEvent::Paint:
            case QEvent::UpdateRequest:
            case QEvent::UpdateLater:
            case QEvent::DeferredDelete:
            case QEvent::LayoutRequest: return false;
            case QEvent::Timer:
            case QEvent::MetaCall: return true;
            // Spontaneous events come from the window system; types from QEvent::User up are
            // application-defined.
            default: return event->spontaneous() || event->type() >= QEvent::User;
        }
    }

    void Pass() {
        // A modal dialog runs its own loop one level deeper, so with Run's loop at level 1 a pass
        // there sees 2 and stops the timer. The next new work starts it again.
        if (QThread::currentThread()->loopLevel() != m_loopLevel) {
            m_timer.stop();
            return;
        }
        m_inPass = true;
        const BOOL more = m_app.OnIdle(m_count++);
        m_inPass = false;
        if (!more)
            m_timer.stop();
    }

    CWinApp& m_app;
    QTimer m_timer;
    int m_loopLevel = 1;
    long m_count = 0;
    bool m_inPass = false;
};

}  // namespace

CWinApp::CWinApp() {
    g_app = this;
    AfxSetProfile(this);
}

CWinApp::~CWinApp() {
    m_pRecentFileList.reset();
    m_pDocManager.reset();
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return m_nExitCode;
}

int CWinApp::Run() {
    if (!m_pMainWnd)
        return m_nExitCode;
    // Lives just as long as the loop, so its event filter is off the application before Run
    // returns.
    CIdleDriver idle(*this);
    m_nExitCode = QApplication::exec();
    return m_nExitCode;
}

// Count 0 refreshes the bars and returns TRUE; count 1 does no work and returns FALSE, which stops
// the driver's timer until new work sets the count back to 0.
BOOL CWinApp::OnIdle(long lCount) {
    if (lCount == 0)
        UpdateFrameBars();
    // The base wants one more pass after the first.
    return lCount < 1;
}

void CWinApp::UpdateFrameBars() {
    auto* main = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    QWidget* widget = main ? main->GetWidget() : nullptr;
    if (!widget)
        return;
    // A button's state comes from handlers that may close frames, or the main window.
    const CTargetRef<CFrameWnd> mainRef(main);
    // The frames are collected before the first update, since a handler that closes one would
    // change the children being walked. Each reference is checked again just before use.
    std::vector<CTargetRef<CFrameWnd>> frames{mainRef};
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        auto* link = dynamic_cast<CWndLink*>(child);
        if (auto* frame = link ? dynamic_cast<CFrameWnd*>(link->Owner()) : nullptr)
            frames.emplace_back(frame);
    }
    for (const CTargetRef<CFrameWnd>& ref : frames) {
        if (!LiveWindow(mainRef))
            return;
        if (CFrameWnd* frame = LiveWindow(ref))
            UpdateControlBars(*frame);
    }
}

BOOL CWinApp::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    static constexpr CommandEntry<CWinApp> kCommands[] = {
        {ID_APP_EXIT, &CWinApp::OnAppExit, nullptr},
    };
    // A null pCmdUI means the command was chosen; otherwise its state is wanted. The first id
    // stands for the whole list and has it update the menu, while later ids just report whether
    // their entry exists.
    if (nID >= ID_FILE_MRU_FILE1 && nID <= ID_FILE_MRU_LAST && m_pRecentFileList) {
        if (!pCmdUI)
            return OnOpenRecentFile(nID);
        if (nID == ID_FILE_MRU_FILE1)
            m_pRecentFileList->UpdateMenu(pCmdUI);
        else
            pCmdUI->Enable(m_pRecentFileList->HasEntry(static_cast<int>(nID - ID_FILE_MRU_FILE1)));
        return TRUE;
    }
    return DispatchCommand<CWinApp>(*this, kCommands, nID, pCmdUI) || AfxRouteHelpCommand(nID, pCmdUI) ||
           CCmdTarget::OnCmdMsg(nID, pCmdUI);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    if (!m_pDocManager)
        m_pDocManager = std::make_unique<CDocManager>();
    m_pDocManager->AddDocTemplate(pTemplate);
}

CDocument* CWinApp::OpenDocumentFile(const char* path) {
    return m_pDocManager ? m_pDocManager->OpenDocumentFile(path) : nullptr;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    if (m_pDocManager)
        m_pDocManager->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::SaveAllModified() {
    return m_pDocManager ? m_pDocManager->SaveAllModified() : TRUE;
}

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
    // An empty manager stands in before any template is added, so the file prompt does not depend
    // on one.
    CDocManager none;
    return (m_pDocManager ? *m_pDocManager : none)
        .DoPromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    m_pRecentFileList.reset();
    if (nMaxMRU == 0)
        return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", static_cast<int>(nMaxMRU));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(const char* path) {
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    // The id ID_FILE_MRU_FILE1 + 2 gives index 2, the third entry.
    const int index = static_cast<int>(nID) - static_cast<int>(ID_FILE_MRU_FILE1);
    if (!m_pRecentFileList || !m_pRecentFileList->HasEntry(index))
        return FALSE;
    // The list may change while the file opens; the path is copied first.
    const CString path = (*m_pRecentFileList)[index];
    if (!OpenDocumentFile(path)) {
        // Only the entry that failed goes, wherever the open has moved it.
        for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
            if ((*m_pRecentFileList)[i] == path) {
                m_pRecentFileList->Remove(i);
                break;
            }
        }
    }
    return TRUE;
}

void CWinApp::OnAppExit() {
    if (m_pMainWnd && m_pMainWnd->GetWidget())
        m_pMainWnd->GetWidget()->close();
}

CWinApp* AfxGetApp() {
    return g_app;
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // Declared before the steps below so that it outlives them; an application object that already
    // exists is used and left alone.
    std::unique_ptr<QApplication> qtApp;
    if (!QApplication::instance())
        qtApp = std::make_unique<QApplication>(argc, argv);
    // The program ends with its main window, not with the last visible one.
    QApplication::setQuitOnLastWindowClosed(false);
    // The desktop entry the installation puts in place: the desktop finds the
    // program's name and icon through it.
    QGuiApplication::setDesktopFileName(QStringLiteral("tarnu"));
    app->m_argc = argc;
    app->m_argv = argv;
    // applicationDirPath needs the application object made above, and the program folder is set
    // before InitInstance runs.
    const CString installed = AfxDataFolderBeside(QCoreApplication::applicationDirPath().toUtf8().constData());
    if (!installed.IsEmpty())
        AfxSetProgramFolder(installed);
    MessageBoxSink previousSink = SetMessageBoxSink(ShowMessageBox);

    // A failed start still goes through the shut-down below; the base ExitInstance returns the 1
    // set here.
    if (app->InitInstance())
        app->Run();
    else
        app->m_nExitCode = 1;
    // AfxPostQuitMessage can end the loop with the main window still there.
    if (app->m_pMainWnd)
        app->m_pMainWnd->DestroyWindow();
    const int exitCode = app->ExitInstance();
    AfxCloseHelpWindow();

    // Widgets let go on the way out are deleted before Qt goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetMessageBoxSink(std::move(previousSink));
    return exitCode;
}

CString AfxDataFolderBeside(const char* executableFolder) {
    if (!executableFolder || !*executableFolder)
        return {};
    // For /opt/app/bin this tries /opt/app/bin/../share/tarnu, which canonicalPath turns into
    // /opt/app/share/tarnu when no links are involved.
    const QDir data(QString::fromUtf8(executableFolder) + QStringLiteral("/../share/tarnu"));
    if (!data.exists(QStringLiteral("SOURCES.md")))
        return {};
    return data.canonicalPath().toUtf8().constData();
}

void AfxPostQuitMessage(int nExitCode) {
    QCoreApplication::exit(nExitCode);
}

// QApplication requires argc and argv to stay valid for its lifetime. Members are destroyed in
// reverse order, so application, declared last, goes first.
struct CWindowSystem::Session {
    int argc = 1;
    char name[6] = "tarnu";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

CWindowSystem::CWindowSystem() {
    // m_session stays null here, so the destructor leaves the existing application running.
    if (QApplication::instance())
        return;
    // Qt reads this variable while the application is constructed, so it must be set first.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    m_session = std::make_unique<Session>();
    m_session->application = std::make_unique<QApplication>(m_session->argc, m_session->argv);
}

// Defined here because unique_ptr needs the complete Session to delete it.
CWindowSystem::~CWindowSystem() = default;
