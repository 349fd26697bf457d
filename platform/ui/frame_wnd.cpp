/*
 * Runs a main window's menus, shortcut keys, views and closing. A set of menu actions and
 * shortcuts is built the first time its resource id is shown and then kept, so a change of menu
 * swaps sets on the same window. LoadFrame prepares the menus and the create context first, then
 * attaches the widget, which leads through OnCreate and OnCreateClient to the first view. Menu and
 * key actions send their commands through the widget's link, and OnCmdMsg routes a command from
 * the active view outwards. Loops in which a view may be destroyed walk a copied list of guarded
 * references.
 */
#include "platform/ui/frame_wnd.h"

#include <vector>

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcutEvent>
#include <QStatusBar>
#include <map>

#include "platform/ui/button.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/document.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_resource.h"
#include "platform/ui/view.h"
#include "platform/ui/win_app.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

namespace {

using CFrameWidget = CWndWidget<QMainWindow>;

// Asks the window's command targets for the state of each command of the popup.
void UpdateMenuItems(QMenu* menu, CWndLink* link) {
    CWnd* owner = link->Owner();
    if (!owner)
        return;
    for (QAction* action : menu->actions()) {
        const UINT id = action->data().toUInt();
        // A popup's own action carries no data, which toUInt reads as 0, the same value that marks
        // an action without a command.
        if (action->menu() || action->isSeparator() || id == 0)
            continue;
        CCmdUI state(id);
        state.DoUpdate(owner, TRUE);
        action->setEnabled(state.m_bEnabled);
        // Check mark and text are carried over only when a handler set them; otherwise the action
        // keeps what it last showed. A check value other than 1, such as 2, shows as unchecked.
        if (state.m_bCheckChanged) {
            action->setCheckable(true);
            action->setChecked(state.m_nCheck == 1);
        }
        if (state.m_bTextChanged)
            action->setText(QString::fromUtf8(state.m_strText.c_str()));
    }
}

// An accelerator on the same key as a menu's mnemonic (Alt+S for Edit > Entire
// Sequence and the Search menu) is held back from the shortcut map, where the two
// would cancel as ambiguous; the menu bar's own key asks here first, so an enabled
// command runs and otherwise the menu opens.
const char* const kMenuKeyProperty = "tarnuMenuKey";

// Sits on the menu bar and sees its shortcut events before the bar does. Returning true swallows
// the event, so the menu stays shut; returning false lets the bar open the menu. As a child of the
// window it is deleted with it.
class CMenuKeyFilter : public QObject {
public:
    CMenuKeyFilter(QMainWindow* window, CWndLink* link) : QObject(window), m_window(window), m_link(link) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut || !m_window)
            return QObject::eventFilter(watched, event);
        const QKeySequence pressed = static_cast<QShortcutEvent*>(event)->key();
        CWnd* owner = m_link->Owner();
        for (QAction* key : m_window->actions()) {
            // An action without the property yields an empty sequence, which differs from the key
            // pressed, so ordinary shortcuts are passed over.
            if (!owner || key->property(kMenuKeyProperty).value<QKeySequence>() != pressed)
                continue;
            const UINT id = key->data().toUInt();
            CCmdUI state(id);
            state.DoUpdate(owner, TRUE);
            // The first action with this key decides: when its command is disabled, no further
            // action is tried and the menu opens.
            if (!state.m_bEnabled)
                return false;
            m_link->Command(id);
            return true;
        }
        return false;
    }

private:
    QPointer<QMainWindow> m_window;
    CWndLink* m_link;
};

}  // namespace

// The menu bars and shortcut sets built for each resource id, kept for the frame's
// life: switching menus only swaps the actions shown, so an action is never deleted
// while it is being triggered. The actions belong to the window widget.
class CFrameMenus {
public:
    CFrameMenus(QMainWindow* window, CWndLink* link)
        : m_window(window), m_link(link), m_watch([this](UINT id) { Rebuild(id); }) {}

    void Show(UINT id) {
        if (m_hasCurrent && m_current == id)
            return;
        // The old keys have to leave the window before the new ones arrive, or a key found in both
        // sets would be ambiguous and run neither command.
        if (m_hasCurrent)
            for (QAction* key : Built(m_current).keys)
                m_window->removeAction(key);
        const Set& set = Built(id);
        // Clearing the bar only takes the actions off it. They are children of the window, so the
        // set can be shown again later.
        m_window->menuBar()->clear();
        m_window->menuBar()->addActions(set.bar);
        m_window->addActions(set.keys);
        m_current = id;
        m_hasCurrent = true;
    }
    UINT Current() const { return m_current; }

private:
    struct Set {
        QList<QAction*> bar;
        QList<QAction*> keys;
        std::vector<QPointer<QObject>> made;  // every action and popup of the set
    };

    // A menu changed while the program runs: its set is made again. The old actions
    // go later, since the change may come from one of them being triggered.
    void Rebuild(UINT id) {
        auto it = m_sets.find(id);
        if (it == m_sets.end() || !m_window)
            return;
        // The set leaves the map before Show runs, so that Built finds no entry and reads the
        // changed menu afresh.
        Set old = std::move(it->second);
        m_sets.erase(it);
        if (m_hasCurrent && m_current == id) {
            for (QAction* key : old.keys)
                m_window->removeAction(key);
            // Without this Show would return at once, the id being the current one already.
            m_hasCurrent = false;
            Show(id);
        }
        // The action of a popup is not listed, as it goes with its popup. An object deleted in the
        // meantime reads as null here.
        for (const QPointer<QObject>& object : old.made)
            if (object)
                object->deleteLater();
    }

    const Set& Built(UINT id) {
        auto it = m_sets.find(id);
        if (it != m_sets.end())
            return it->second;
        // References to std::map elements stay valid while other ids are added, so callers may
        // hold the returned set. An id with neither a menu nor a table still gets an entry, an
        // empty one.
        Set& set = m_sets[id];
        if (const MenuResource* menu = FindMenuResource(id))
            set.bar = MakeItems(*menu, set);
        if (const AcceleratorResource* table = FindAcceleratorResource(id))
            for (const Accelerator& accelerator : *table) {
                set.keys.append(MakeKey(accelerator));
                set.made.emplace_back(set.keys.back());
            }
        // Comes last because it compares the finished keys with the mnemonics of the finished bar.
        HoldBackMenuKeys(set);
        return set;
    }

    // Returns the actions of one level and records the objects of all levels in the set. A bar
    // with one popup that holds a command and a separator returns one action but records three
    // objects.
    QList<QAction*> MakeItems(const std::vector<MenuItem>& items, Set& set) {
        QList<QAction*> actions;
        for (const MenuItem& item : items) {
            const QString text = QString::fromUtf8(item.text.c_str());
            if (item.IsSeparator()) {
                auto* separator = new QAction(m_window);
                separator->setSeparator(true);
                actions.append(separator);
                set.made.emplace_back(separator);
            } else if (item.IsPopup()) {
                auto* popup = new QMenu(text, m_window);
                set.made.emplace_back(popup);
                popup->addActions(MakeItems(item.items, set));
                CWndLink* link = m_link;
                // The states are asked just before the popup appears, so nothing has to refresh
                // the menu while it is closed. The popup is the connection's context, which ends
                // the connection with it.
                QObject::connect(popup, &QMenu::aboutToShow, popup, [popup, link] { UpdateMenuItems(popup, link); });
                actions.append(popup->menuAction());
            } else {
                auto* action = new QAction(text, m_window);
                set.made.emplace_back(action);
                const UINT id = item.id;
                action->setData(id);
                if (item.state & MF_CHECKED) {
                    action->setCheckable(true);
                    action->setChecked(true);
                }
                CWndLink* link = m_link;
                // No state is asked here: for an item in a popup, UpdateMenuItems did so on
                // opening, and a disabled action does not trigger.
                QObject::connect(action, &QAction::triggered, action, [link, id] { link->Command(id); });
                actions.append(action);
            }
        }
        return actions;
    }

    // A shortcut sends its command only while the command is enabled, as the menu
    // item would.
    void HoldBackMenuKeys(Set& set) {
        QList<QKeySequence> mnemonics;
        // An entry "&Search" gives Alt+S. One without a mnemonic gives an empty sequence, which
        // the isEmpty test below keeps from matching a key that has no shortcut.
        for (QAction* entry : set.bar)
            if (!entry->isSeparator())
                mnemonics.append(QKeySequence::mnemonic(entry->text()));
        for (QAction* key : set.keys)
            if (!key->shortcut().isEmpty() && mnemonics.contains(key->shortcut())) {
                // The sequence has to be saved before the shortcut is emptied, since
                // CMenuKeyFilter finds the key by this property alone.
                key->setProperty(kMenuKeyProperty, QVariant::fromValue(key->shortcut()));
                key->setShortcut(QKeySequence());
            }
        // One filter serves all sets, because it searches the actions that are on the window at
        // the time of the key press.
        if (!m_filter) {
            m_filter = new CMenuKeyFilter(m_window, m_link);
            m_window->menuBar()->installEventFilter(m_filter);
        }
    }

    QAction* MakeKey(const Accelerator& accelerator) {
        auto* key = new QAction(m_window);
        key->setShortcut(QKeySequence(QString::fromUtf8(accelerator.keys.c_str())));
        key->setShortcutContext(Qt::WindowShortcut);
        // CMenuKeyFilter reads the id back from here when it sends the command of a key held back.
        key->setData(accelerator.id);
        const UINT id = accelerator.id;
        CWndLink* link = m_link;
        QObject::connect(key, &QAction::triggered, key, [link, id] {
            CWnd* owner = link->Owner();
            if (!owner)
                return;
            // Opening a popup does not refresh this action, so the state is asked at the moment of
            // the key press.
            CCmdUI state(id);
            state.DoUpdate(owner, TRUE);
            if (state.m_bEnabled)
                link->Command(id);
        });
        return key;
    }

    // Reads null once the window widget is deleted, so a menu change that arrives after that
    // rebuilds nothing.
    QPointer<QMainWindow> m_window;
    CWndLink* m_link;
    CMenuChangeWatch m_watch;
    QPointer<CMenuKeyFilter> m_filter;
    std::map<UINT, Set> m_sets;
    // Counts only while m_hasCurrent is set, so that id 0 can be told from no menu shown. Current
    // gives 0 in both cases.
    UINT m_current = 0;
    bool m_hasCurrent = false;
};

CFrameWnd::CFrameWnd() = default;
// Defined here, where CFrameMenus is complete, because the unique_ptr to it needs the full type to
// delete it.
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT nIDResource, CWnd* pParentWnd, CCreateContext* pContext) {
    if (GetWidget())
        return FALSE;
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    auto* widget = new CFrameWidget(this, parent);
    m_nIDResource = nIDResource;
    AfxInstallHelpKeys();
    SetUpMenus(widget, nIDResource, TRUE);
    // QMainWindow makes its status bar on the first request, so the call alone creates it.
    widget->statusBar();
    m_pCreateContext = pContext;
    // The icon of the same id, as the frame's menu and keys are.
    if (FindIconResource(nIDResource))
        widget->setWindowIcon(QIcon(QString::fromUtf8(FindIconResource(nIDResource))));
    // OnCreate runs within this call and reads m_pCreateContext, so the context must be stored by
    // now.
    const BOOL made = AttachWidget(widget);
    // After a failure the frame has deleted itself, so its member may be written only on success.
    if (made)
        m_pCreateContext = nullptr;
    return made;
}

void CFrameWnd::SetUpMenus(CWndLink* link, UINT nIDResource, BOOL showMenu) {
    auto* window = qobject_cast<QMainWindow*>(link->Widget());
    if (!window)
        return;
    // With showMenu FALSE nothing is built yet; the first ShowMenu does it. A widget that is no
    // QMainWindow leaves m_pMenus as it was, and the menu methods allow for null.
    m_pMenus = std::make_unique<CFrameMenus>(window, link);
    if (showMenu)
        m_pMenus->Show(nIDResource);
}

void CFrameWnd::ShowMenu(UINT nIDResource) {
    if (m_pMenus && GetWidget())
        m_pMenus->Show(nIDResource);
}

UINT CFrameWnd::GetMenuId() const {
    return m_pMenus ? m_pMenus->Current() : 0;
}

CMenu* CFrameWnd::GetMenu() const {
    return m_pMenus && GetWidget() ? CMenu::FromResource(m_pMenus->Current()) : nullptr;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    // The first taker ends the route, so a view's handler hides the frame's handler for the same
    // id.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, pCmdUI))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, pCmdUI))
        return TRUE;
    // Commands the frame does not take go on to the application.
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, pCmdUI);
}

void CFrameWnd::SetActiveView(CView* pView) {
    if (pView == m_pViewActive)
        return;
    CView* previous = m_pViewActive;
    // Stored before either view is told, so a handler that asks for the active view gets the new
    // one. The old view hears first, and a null pView just deactivates it.
    m_pViewActive = pView;
    if (previous)
        previous->OnActivateView(FALSE, pView, previous);
    if (pView)
        pView->OnActivateView(TRUE, pView, previous);
}

CFrameWnd* CFrameWnd::GetActiveFrame() {
    return this;
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::ActivateFrame(int nCmdShow) {
    ShowWindow(nCmdShow == -1 ? SW_SHOW : nCmdShow);
    if (QWidget* widget = GetWidget()) {
        widget->raise();
        widget->activateWindow();
    }
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
    // The first view made becomes the active one.
    if (!m_pViewActive && !m_views.empty())
        SetActiveView(m_views.front());
    // A view's first update may destroy views, or the frame.
    const CTargetRef<CFrameWnd> self(this);
    std::vector<CTargetRef<CView>> views(m_views.begin(), m_views.end());
    for (const CTargetRef<CView>& ref : views) {
        if (!LiveWindow(self))
            return;
        CView* view = LiveWindow(ref);
        // A null pDoc updates the views of all documents; otherwise views on other documents are
        // passed over.
        if (view && (!pDoc || view->GetDocument() == pDoc))
            view->OnInitialUpdate();
    }
    if (bMakeVisible) {
        ActivateFrame();
        OnUpdateFrameTitle(TRUE);
    }
}

void CFrameWnd::SetTitle(const char* title) {
    m_strTitle = title;
    OnUpdateFrameTitle(TRUE);
}

// With the title "Editor" and a document "Notes" the caption becomes "Editor - Notes". An empty
// frame title leaves the caption as it is, even when there is a document.
void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
    CDocument* doc = GetActiveDocument();
    if (bAddToTitle && doc && !m_strTitle.IsEmpty())
        SetWindowText(m_strTitle + " - " + doc->GetTitle());
    else if (!m_strTitle.IsEmpty())
        SetWindowText(m_strTitle);
}

int CFrameWnd::OnCreate() {
    return OnCreateClient() ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient() {
    // No context, or one without a view class, counts as success and leaves the client area empty.
    if (m_pCreateContext && m_pCreateContext->m_pNewViewClass)
        return CreateView(m_pCreateContext) != nullptr;
    return TRUE;
}

CView* CFrameWnd::CreateView(CCreateContext* pContext) {
    if (!pContext || !pContext->m_pNewViewClass)
        return nullptr;
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    // An object of another class has no owner yet, so it is deleted here. A null object takes the
    // same path, where the delete does nothing.
    if (!view) {
        delete object;
        return nullptr;
    }
    if (!view->Create(this, pContext))
        return nullptr;  // a view that failed has deleted itself
    return view;
}

QWidget* CFrameWnd::GetViewHost() const {
    return GetWidget();
}

// Clearing the active view first keeps OnCmdMsg and GetActiveDocument from reaching a view that is
// being destroyed.
void CFrameWnd::OnDestroy() {
    // Views go with their frame, before it deletes itself.
    m_pViewActive = nullptr;
    // One view's going may take others with it.
    std::vector<CTargetRef<CView>> views(m_views.begin(), m_views.end());
    for (const CTargetRef<CView>& ref : views)
        if (CView* view = LiveWindow(ref))
            view->DestroyWindow();
    CWnd::OnDestroy();
}

void CFrameWnd::OnClose() {
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Saving is settled for all documents before the first one is closed, so a cancel leaves
        // them open.
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(FALSE);
    } else if (CDocument* doc = GetActiveDocument(); doc && !doc->CanCloseFrame(this)) {
        return;
    }
    DestroyWindow();
}

// Ends the frame's life, so it must have been made with new, and no member may be touched
// afterwards.
void CFrameWnd::PostNcDestroy() {
    delete this;
}
