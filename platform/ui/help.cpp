/*
 * Turns F1, Shift+F1, question-mark clicks and the help commands into a numeric help context, and
 * shows the HTML page or popup text listed for it. An event filter on the application catches the
 * keys and clicks; the context comes from a menu item's command id, a widget property or a
 * window's answer to a message. The application's WinHelp then looks it up in tables read from the
 * help folder and falls back to the contents page. The folder, the help mode flag, the last popup
 * text and the single help window are shared by the whole program.
 */
#include "platform/ui/help.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <map>

#include "platform/core/program_folder.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/mdi_frame_wnd.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"

namespace {

// Empty means the default folder beside the program; AfxGetHelpFolder decides on each call.
CString g_helpFolder;
CString g_shownPopup;

// contexts.txt or popups.txt of the folder, read once per folder.
struct HelpTables {
    // The folder the two maps were read from; Tables compares it with the current one to notice a
    // change.
    CString folder;
    std::map<DWORD, CString> pages;
    std::map<DWORD, CString> popups;
};

// "<hex context> <text>" lines; the rest of the line after the blanks is the value.
void ReadTable(const QString& path, std::map<DWORD, CString>& table) {
    // A file that can't be opened leaves the table empty, so its contexts count as having no
    // entry.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // The line is trimmed, so -1 here means a number with no value, and the line is skipped.
        // For "20065 about.html" the blank is at 5, which gives context 0x20065 and the value
        // "about.html". When a context is listed twice, the later line wins.
        const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        if (blank <= 0)
            continue;
        bool ok = false;
        const uint context = line.left(blank).toUInt(&ok, 16);
        const QString value = line.mid(blank).trimmed();
        if (ok && !value.isEmpty())
            table[context] = value.toUtf8().constData();
    }
}

// The result refers to a static that is refilled when the folder changes, so callers copy what
// they need out of it at once.
const HelpTables& Tables() {
    static HelpTables tables;
    const CString folder = AfxGetHelpFolder();
    // Two empty maps are also the state before the first read. A folder that yields no entries is
    // therefore read again on each call, and files added to it later are picked up.
    if (tables.folder != folder || (tables.pages.empty() && tables.popups.empty())) {
        tables = HelpTables{folder, {}, {}};
        const QString base = QString::fromUtf8(folder.c_str()) + '/';
        ReadTable(base + "contexts.txt", tables.pages);
        ReadTable(base + "popups.txt", tables.popups);
    }
    return tables;
}

QString PagePath(const char* page) {
    return QString::fromUtf8(AfxGetHelpFolder().c_str()) + '/' + QString::fromUtf8(page);
}

// The help window: the pages with Contents, Back and Forward above them.
class HelpWindow : public QWidget {
public:
    HelpWindow() {
        // Closing the window destroys it; the QPointer in TheHelpWindow then turns null, and the
        // next request builds a new window.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Tarnu Help"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* bar = new QToolBar(this);
        m_browser = new QTextBrowser(this);
        m_browser->setOpenExternalLinks(true);
        bar->addAction(QStringLiteral("&Contents"), this, [this] { Show(kHelpContentsPage); });
        QAction* back = bar->addAction(QStringLiteral("&Back"), m_browser, &QTextBrowser::backward);
        QAction* forward = bar->addAction(QStringLiteral("&Forward"), m_browser, &QTextBrowser::forward);
        // The browser signals only changes in its history, so both actions have to start disabled
        // by hand.
        back->setEnabled(false);
        forward->setEnabled(false);
        connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
        connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
        layout->addWidget(bar);
        layout->addWidget(m_browser);
        resize(640, 560);
    }

    void Show(const char* page) {
        // Set on each call because the help folder may have changed since the window was made.
        m_browser->setSearchPaths({QString::fromUtf8(AfxGetHelpFolder().c_str())});
        m_browser->setSource(QUrl::fromLocalFile(PagePath(page)));
    }
    CString Page() const {
        const QUrl source = m_browser->source();
        return source.isEmpty() ? CString() : CString(QFileInfo(source.toLocalFile()).fileName().toUtf8().constData());
    }

private:
    QTextBrowser* m_browser = nullptr;
};

QPointer<HelpWindow>& TheHelpWindow() {
    static QPointer<HelpWindow> window;
    return window;
}

// What a window says through the message: the first nonzero answer of the window
// and the windows above it.
CWnd* WindowOf(QWidget* widget) {
    return widget ? CWnd::FromWidget(widget) : nullptr;
}

// The popup topic of a control that has one (the file dialogs' added controls).
DWORD PopupIdOf(QWidget* widget) {
    // The climb stops after the widget's own top-level window, so a dialog doesn't take the topic
    // of the window that owns it.
    for (; widget; widget = widget->parentWidget()) {
        const QVariant id = widget->property("tarnuHelpId");
        if (id.isValid() && id.toUInt() != 0)
            return id.toUInt();
        if (widget->isWindow())
            break;
    }
    return 0;
}

void WinHelpOf(DWORD context, UINT command) {
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(context, command);
}

void CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

// The command of the menu item at a point, or of the active one; 0 for none.
UINT MenuCommandAt(QMenu* menu, const QPoint* point) {
    // The command id is kept in the action's data. Submenus and separators give 0, which the
    // callers turn into the contents page.
    QAction* action = point ? menu->actionAt(*point) : menu->activeAction();
    return action && !action->menu() && !action->isSeparator() ? action->data().toUInt() : 0;
}

// True exactly while the question-mark override cursor is pushed; AfxEnterHelpMode and
// LeaveHelpMode change the two together.
bool g_helpMode = false;

// F1 is the help key in frames, dialogs and menus, as their accelerators make it;
// any other window gets it as a key.
bool TakesHelpKeys(QWidget* widget) {
    if (!widget)
        return false;
    QWidget* window = widget->window();
    return qobject_cast<QMenu*>(widget) || qobject_cast<QMainWindow*>(window) || qobject_cast<QDialog*>(window) ||
           window->windowType() == Qt::Dialog;
}

void HelpForWidget(QWidget* widget);

void LeaveHelpMode() {
    // Qt stacks override cursors, so restoring without this check could pop a cursor that other
    // code had set.
    if (!g_helpMode)
        return;
    g_helpMode = false;
    QApplication::restoreOverrideCursor();
}

// The question-mark pointer's click on a widget.
void HelpForClick(QWidget* widget) {
    // A popup topic on the control or its parents goes first; the windows are asked only when
    // there is none, from the innermost outwards, and the first nonzero context ends the search.
    if (const DWORD popup = PopupIdOf(widget)) {
        WinHelpOf(popup, HELP_CONTEXTPOPUP);
        return;
    }
    for (CWnd* wnd = WindowOf(widget); wnd; wnd = wnd->GetParent()) {
        if (const auto context = static_cast<DWORD>(wnd->SendMessage(WM_HELPHITTEST))) {
            WinHelpOf(context, HELP_CONTEXT);
            return;
        }
    }
    WinHelpOf(0, HELP_FINDER);
}

class HelpKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true consumes the event, so the widget never sees it; false lets it go on as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress: {
                auto* key = static_cast<QKeyEvent*>(event);
                // Escape is consumed here so that it ends the mode without also cancelling a
                // dialog or menu.
                if (g_helpMode && key->key() == Qt::Key_Escape) {
                    LeaveHelpMode();
                    return true;
                }
                // Shift and the keypad flag are the only modifiers let through; Ctrl+F1 or Alt+F1
                // goes on to the widget.
                if (key->key() != Qt::Key_F1 || (key->modifiers() & ~Qt::ShiftModifier & ~Qt::KeypadModifier) ||
                    !TakesHelpKeys(qobject_cast<QWidget*>(watched)))
                    return false;
                if (key->modifiers() & Qt::ShiftModifier) {
                    CloseMenus();
                    AfxEnterHelpMode();
                } else if (auto* menu = qobject_cast<QMenu*>(watched)) {
                    // The active item is read before the menus close, since closing them may clear
                    // it. Command 100 becomes context 0x10000 + 100 = 0x10064.
                    const UINT id = MenuCommandAt(menu, nullptr);
                    CloseMenus();
                    WinHelpOf(id ? HID_BASE_COMMAND + id : 0, id ? HELP_CONTEXT : HELP_FINDER);
                } else {
                    // Keys go to the focus widget: the one asked.
                    HelpForWidget(qobject_cast<QWidget*>(watched));
                }
                return true;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                auto* widget = qobject_cast<QWidget*>(watched);
                // Clicks on the menu bar pass through even in help mode, so a menu can be opened
                // and one of its items clicked for help.
                if (!g_helpMode || !widget || qobject_cast<QMenuBar*>(widget))
                    return false;
                // The press only takes the click; the release answers it.
                if (event->type() != QEvent::MouseButtonRelease)
                    return true;
                // The mode ends before the help is shown, so one click gives one answer and the
                // normal pointer is back when the help window appears.
                LeaveHelpMode();
                if (auto* menu = qobject_cast<QMenu*>(widget)) {
                    const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
                    const UINT id = MenuCommandAt(menu, &point);
                    CloseMenus();
                    WinHelpOf(id ? HID_BASE_COMMAND + id : 0, id ? HELP_CONTEXT : HELP_FINDER);
                } else {
                    HelpForClick(widget);
                }
                return true;
            }
            default: return false;
        }
    }
};

}  // namespace

CString AfxGetHelpFolder() {
    return g_helpFolder.IsEmpty() ? AfxGetProgramFolder() + "/help" : g_helpFolder;
}

void AfxSetHelpFolder(const char* folder) {
    g_helpFolder = folder ? folder : "";
    // Strips every trailing slash but keeps a lone "/": "/opt/help//" becomes "/opt/help". Paths
    // are built by adding '/' to this value.
    while (g_helpFolder.GetLength() > 1 && g_helpFolder[g_helpFolder.GetLength() - 1] == '/')
        g_helpFolder = g_helpFolder.Left(g_helpFolder.GetLength() - 1);
}

CString AfxGetHelpPage(DWORD context) {
    const auto& pages = Tables().pages;
    const auto it = pages.find(context);
    return it == pages.end() ? CString() : it->second;
}

CString AfxGetHelpPopupText(DWORD context) {
    const auto& popups = Tables().popups;
    const auto it = popups.find(context);
    return it == popups.end() ? CString() : it->second;
}

BOOL AfxShowHelpPage(const char* page) {
    // A null or empty name counts as not found, as does a name that is not a regular file in the
    // help folder.
    const bool found = page && *page && QFileInfo(PagePath(page)).isFile();
    // Held by reference, so that the assignment below fills the shared pointer and not a copy.
    auto& window = TheHelpWindow();
    if (!window)
        window = new HelpWindow;
    window->Show(found ? page : kHelpContentsPage);
    window->show();
    window->raise();
    window->activateWindow();
    return found;
}

CString AfxGetShownHelpPage() {
    const auto& window = TheHelpWindow();
    return window ? window->Page() : CString();
}

CString AfxGetShownHelpPopup() {
    return g_shownPopup;
}

void AfxCloseHelpWindow() {
    // Deleted directly instead of closed, so it is gone on return; the QPointer clears itself.
    if (auto& window = TheHelpWindow())
        delete window.data();
    g_shownPopup.Empty();
}

BOOL AfxCommandHelp(CWnd* pWnd, DWORD context) {
    if (!context && pWnd)
        context = pWnd->OnHelpHitTest();
    if (!context)
        return FALSE;
    WinHelpOf(context, HELP_CONTEXT);
    return TRUE;
}

void AfxHelpForFocus() {
    QWidget* focus = QApplication::focusWidget();
    // With no focus widget the active window is used. If that is null too, HelpForWidget goes
    // straight to the active document window and then the contents.
    HelpForWidget(focus ? focus : QApplication::activeWindow());
}

namespace {

void HelpForWidget(QWidget* focus) {
    CWnd* wnd = WindowOf(focus);
    // A window of the toolkit's own (a file dialog) has no help of its own here: the
    // contents.
    const bool foreign = wnd && focus && wnd->GetWidget() && wnd->GetWidget()->window() != focus->window();
    if (!foreign) {
        // The first window that returns nonzero has handled the request, and the search stops
        // there.
        for (; wnd; wnd = wnd->GetParent()) {
            if (wnd->SendMessage(WM_COMMANDHELP))
                return;
        }
        // The main window's own area: the active document window's help.
        CWinApp* app = AfxGetApp();
        if (auto* frame = app ? dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd) : nullptr) {
            if (CMDIChildWnd* child = frame->MDIGetActive(); child && child->SendMessage(WM_COMMANDHELP))
                return;
        }
    }
    WinHelpOf(0, HELP_FINDER);
}

}  // namespace

void AfxEnterHelpMode() {
    // Entering twice would push a second override cursor, while leaving pops only one.
    if (g_helpMode)
        return;
    g_helpMode = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

BOOL AfxIsInHelpMode() {
    return g_helpMode;
}

BOOL AfxRouteHelpCommand(UINT nID, CCmdUI* pCmdUI) {
    if (nID != ID_HELP_FINDER && nID != ID_DEFAULT_HELP && nID != ID_HELP && nID != ID_CONTEXT_HELP)
        return FALSE;
    // With a CCmdUI the call only asks for the command's state: it is enabled and nothing is run.
    if (pCmdUI) {
        pCmdUI->Enable(TRUE);
        return TRUE;
    }
    if (nID == ID_HELP)
        AfxHelpForFocus();
    else if (nID == ID_CONTEXT_HELP)
        AfxEnterHelpMode();
    else
        WinHelpOf(0, HELP_FINDER);
    return TRUE;
}

void AfxInstallHelpKeys() {
    static QPointer<HelpKeys> keys;
    // The filter is a child of the application object, so it dies with it and the pointer turns
    // null. Repeated calls add no second filter, which would handle each key twice; a call before
    // the application exists does nothing, and a later one can still install it.
    if (!keys && qApp) {
        keys = new HelpKeys(qApp);
        qApp->installEventFilter(keys);
    }
}

void CWinApp::WinHelp(DWORD dwData, UINT nCmd) {
    switch (nCmd) {
        case HELP_CONTEXT: {
            const CString page = AfxGetHelpPage(dwData);
            // A context without an entry goes to the contents here; an entry whose file is missing
            // is caught in AfxShowHelpPage.
            AfxShowHelpPage(page.IsEmpty() ? kHelpContentsPage : page.c_str());
            break;
        }
        case HELP_CONTEXTPOPUP: {
            const CString text = AfxGetHelpPopupText(dwData);
            if (text.IsEmpty()) {
                // A context with no popup text is tried as a page instead. The nested call takes
                // the HELP_CONTEXT branch, so it goes one level deep at most.
                WinHelp(dwData, HELP_CONTEXT);
                break;
            }
            g_shownPopup = text;
            QWhatsThis::showText(QCursor::pos(), QString::fromUtf8(text.c_str()));
            break;
        }
        case HELP_QUIT: AfxCloseHelpWindow(); break;
        // HELP_FINDER, HELP_INDEX and unknown commands end here, and dwData is ignored.
        default: AfxShowHelpPage(kHelpContentsPage); break;
    }
}
