#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/cmd_ui.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/document.h"
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/view.h"
#include "platform/ui/window_placement.h"
#include "ui_test_support.h"

// A document with three commands: a counter, a check mark that toggles and a
// command that is enabled only while unlocked.
constexpr UINT kCountId = 40001;
constexpr UINT kToggleId = 40002;
constexpr UINT kLockedId = 40003;
constexpr UINT kSharedId = 40004;  // the view and the document both take it
constexpr UINT kUnhandledId = 40009;
constexpr UINT kBarId = 40010;  // a toolbar button of the documents' frames
constexpr UINT kBarResource = 301;
constexpr UINT kCounterTemplate = 300;

class CounterDoc : public CDocument {
    DECLARE_DYNCREATE(CounterDoc)
public:
    ~CounterDoc() override { ++s_deleted; }
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override {
        static constexpr CommandEntry<CounterDoc> kCommands[] = {
            {kCountId, &CounterDoc::OnCount, nullptr},
            {kToggleId, &CounterDoc::OnToggle, &CounterDoc::OnUpdateToggle},
            {kLockedId, &CounterDoc::OnLocked, &CounterDoc::OnUpdateLocked},
            {kSharedId, &CounterDoc::OnShared, nullptr},
            {kBarId, &CounterDoc::OnShared, &CounterDoc::OnUpdateBar},
        };
        return DispatchCommand<CounterDoc>(*this, kCommands, nID, pCmdUI) || CDocument::OnCmdMsg(nID, pCmdUI);
    }
    void OnCount() { ++m_count; }
    void OnToggle() { m_flag = !m_flag; }
    void OnUpdateToggle(CCmdUI* ui) { ui->SetCheck(m_flag ? 1 : 0); }
    void OnLocked() { ++m_lockedRuns; }
    void OnUpdateLocked(CCmdUI* ui) { ui->Enable(!m_locked); }
    void OnShared() { ++m_sharedRuns; }
    // The saver closes the victim while it is asked; every document asked is noted.
    BOOL SaveModified() override {
        s_asked.push_back(m_count);
        if (this == s_saver && s_victim)
            std::exchange(s_victim, nullptr)->OnCloseDocument();
        return CDocument::SaveModified();
    }
    // A bar button's state: noted, and the closer takes the victim with it.
    void OnUpdateBar(CCmdUI* ui) {
        s_asked.push_back(m_count);
        ui->Enable(TRUE);
        if (this == s_closer && s_victim)
            std::exchange(s_victim, nullptr)->OnCloseDocument();
    }
    // The closer takes the victim with it.
    void OnCloseDocument() override {
        if (this == s_closer && s_victim)
            std::exchange(s_victim, nullptr)->OnCloseDocument();
        CDocument::OnCloseDocument();
    }

    int m_count = 0;
    bool m_flag = false;
    bool m_locked = true;
    int m_lockedRuns = 0;
    int m_sharedRuns = 0;
    static int s_deleted;
    static std::vector<int> s_asked;
    static CounterDoc* s_saver;
    static CounterDoc* s_closer;
    static CounterDoc* s_victim;
};
int CounterDoc::s_deleted = 0;
std::vector<int> CounterDoc::s_asked;
CounterDoc* CounterDoc::s_saver = nullptr;
CounterDoc* CounterDoc::s_closer = nullptr;
CounterDoc* CounterDoc::s_victim = nullptr;
IMPLEMENT_DYNCREATE(CounterDoc, CDocument)

class CounterView : public CView {
    DECLARE_DYNCREATE(CounterView)
public:
    void OnInitialUpdate() override {
        ++m_initialUpdates;
        CView::OnInitialUpdate();
    }
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override {
        static constexpr CommandEntry<CounterView> kCommands[] = {{kSharedId, &CounterView::OnShared, nullptr}};
        return DispatchCommand<CounterView>(*this, kCommands, nID, pCmdUI) || CView::OnCmdMsg(nID, pCmdUI);
    }
    void OnShared() { ++m_sharedRuns; }
    // Hint 1: the view closes its document; hint 2: it closes its own frame.
    void OnUpdate(CView*, LPARAM lHint, CObject*) override {
        ++s_updates;
        if (lHint == 1 && this == s_actor)
            GetDocument()->OnCloseDocument();
        else if (lHint == 2 && this == s_actor)
            GetParentFrame()->DestroyWindow();
    }
    int m_initialUpdates = 0;
    int m_sharedRuns = 0;
    static int s_updates;
    static CounterView* s_actor;
};
IMPLEMENT_DYNCREATE(CounterView, CView)
int CounterView::s_updates = 0;
CounterView* CounterView::s_actor = nullptr;

// A child frame that logs the area's activation changes it hears: "+n" or "-n" with n
// its number in the order made, and on a loss " had view" when the focus it had was
// on its view.
class ActivationLogFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(ActivationLogFrame)
public:
    ActivationLogFrame() : m_number(++s_made) {}
    void OnMDIActivate(BOOL bActivate, CMDIChildWnd* pActivateWnd, CMDIChildWnd* pDeactivateWnd) override {
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        std::string entry = (bActivate ? "+" : "-") + std::to_string(m_number);
        if (!bActivate && GetActiveView() && GetMDIFrame()->GetLastChildFocus() == GetActiveView())
            entry += " had view";
        s_log.push_back(entry);
        EXPECT_EQ(bActivate ? pActivateWnd : pDeactivateWnd, this);
    }
    int m_number;
    static int s_made;
    static std::vector<std::string> s_log;
};
IMPLEMENT_DYNCREATE(ActivationLogFrame, CMDIChildWnd)
int ActivationLogFrame::s_made = 0;
std::vector<std::string> ActivationLogFrame::s_log;

namespace {

QStringList MenuBarTitles(QMainWindow* window) {
    QStringList titles;
    for (QAction* action : window->menuBar()->actions())
        titles << action->text();
    return titles;
}

// The popup as it shows: its update handlers have run.
QMenu* OpenPopup(QMainWindow* window, const QString& title) {
    for (QAction* action : window->menuBar()->actions()) {
        if (action->text() == title && action->menu()) {
            emit action->menu()->aboutToShow();
            return action->menu();
        }
    }
    return nullptr;
}

QAction* ItemOf(QMenu* menu, const QString& text) {
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

QAction* ShortcutAction(QMainWindow* window, const char* keys) {
    for (QAction* action : window->actions())
        if (action->shortcut() == QKeySequence(QString::fromLatin1(keys)))
            return action;
    return nullptr;
}

class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestFrameMenu();
        RegisterMenuResource(kCounterTemplate, {{"&Edit",
                                                 0,
                                                 {{"&Count\tCtrl+K", kCountId, {}},
                                                  {"&Toggle", kToggleId, {}},
                                                  {"&Locked", kLockedId, {}},
                                                  {},
                                                  {"&Nothing", kUnhandledId, {}},
                                                  {"E&xit", ID_APP_EXIT, {}}}}});
        RegisterAcceleratorResource(kCounterTemplate, {{"Ctrl+K", kCountId}, {"Ctrl+L", kLockedId}});
        CounterDoc::s_deleted = 0;
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_main->SetTitle("Tarnu");
        m_template = new CMultiDocTemplate(kCounterTemplate, RUNTIME_CLASS(CounterDoc), RUNTIME_CLASS(CMDIChildWnd),
                                           RUNTIME_CLASS(CounterView));
        m_app.AddDocTemplate(m_template);
    }
    void TearDown() override {
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
    }

    CounterDoc* NewDoc() { return dynamic_cast<CounterDoc*>(m_template->OpenDocumentFile(nullptr)); }
    static CounterView* FirstView(CDocument* doc) {
        POSITION pos = doc->GetFirstViewPosition();
        return pos ? dynamic_cast<CounterView*>(doc->GetNextView(pos)) : nullptr;
    }
    static CMDIChildWnd* FrameOf(CDocument* doc) {
        CounterView* view = FirstView(doc);
        return view ? dynamic_cast<CMDIChildWnd*>(view->GetParentFrame()) : nullptr;
    }
    QMainWindow* MainWindow() { return MainWindowOf(m_main); }
    int OpenDocCount() { return m_app.GetDocManager()->GetOpenDocumentCount(); }

    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    CMultiDocTemplate* m_template = nullptr;
};

TEST_F(DocViewTest, NewDocumentGetsAnActiveChildWithItsViewTitlesAndMenu) {
    CounterDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "Untitled1");
    EXPECT_EQ(doc->GetDocTemplate(), m_template);
    ASSERT_EQ(doc->GetViewCount(), 1);
    CounterView* view = FirstView(doc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->m_initialUpdates, 1);
    EXPECT_EQ(view->GetDocument(), doc);

    CMDIChildWnd* child = FrameOf(doc);
    ASSERT_NE(child, nullptr);
    auto* subWindow = qobject_cast<QMdiSubWindow*>(child->GetWidget());
    ASSERT_NE(subWindow, nullptr);
    EXPECT_EQ(subWindow->mdiArea(), m_main->GetMDIClient());
    EXPECT_TRUE(subWindow->isVisible());
    EXPECT_EQ(m_main->MDIGetActive(), child);
    EXPECT_EQ(m_main->GetActiveFrame(), child);
    EXPECT_EQ(m_main->GetActiveDocument(), doc);
    EXPECT_EQ(child->GetActiveView(), view);

    EXPECT_EQ(child->GetWindowText(), "Untitled1");
    EXPECT_EQ(m_main->GetWindowText(), "Tarnu - Untitled1");
    EXPECT_EQ(MenuBarTitles(MainWindow()), QStringList{"&Edit"});

    // A second document numbers on; renaming re-captions its frame.
    CounterDoc* second = NewDoc();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTitle(), "Untitled2");
    EXPECT_EQ(m_main->MDIGetActive(), FrameOf(second));
    second->SetTitle("Renamed");
    EXPECT_EQ(FrameOf(second)->GetWindowText(), "Renamed");
    EXPECT_EQ(m_main->GetWindowText(), "Tarnu - Renamed");

    // With the last child gone the main window's own menu and title come back.
    m_app.CloseAllDocuments(FALSE);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    EXPECT_EQ(MenuBarTitles(MainWindow()), QStringList({"&File", "&Window"}));
    EXPECT_EQ(m_main->GetWindowText(), "Tarnu");
}

TEST_F(DocViewTest, CommandsReachTheActiveDocumentAndTheirStateShowsInTheMenu) {
    CounterDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    QMenu* edit = OpenPopup(MainWindow(), "&Edit");
    ASSERT_NE(edit, nullptr);
    QAction* count = ItemOf(edit, "&Count\tCtrl+K");
    QAction* toggle = ItemOf(edit, "&Toggle");
    QAction* locked = ItemOf(edit, "&Locked");
    QAction* nothing = ItemOf(edit, "&Nothing");
    QAction* exit = ItemOf(edit, "E&xit");
    ASSERT_TRUE(count && toggle && locked && nothing && exit);

    // A command handler alone enables; no handler anywhere disables; the
    // application's own commands are reached too.
    EXPECT_TRUE(count->isEnabled());
    EXPECT_FALSE(nothing->isEnabled());
    EXPECT_TRUE(exit->isEnabled());
    EXPECT_FALSE(locked->isEnabled());
    EXPECT_TRUE(toggle->isCheckable());
    EXPECT_FALSE(toggle->isChecked());

    count->trigger();
    count->trigger();
    EXPECT_EQ(doc->m_count, 2);
    toggle->trigger();
    doc->m_locked = false;
    OpenPopup(MainWindow(), "&Edit");
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_TRUE(locked->isEnabled());
}

TEST_F(DocViewTest, ShortcutsSendTheirCommandOnlyWhileItIsEnabled) {
    CounterDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    QAction* countKey = ShortcutAction(MainWindow(), "Ctrl+K");
    QAction* lockedKey = ShortcutAction(MainWindow(), "Ctrl+L");
    ASSERT_TRUE(countKey && lockedKey);
    countKey->trigger();
    EXPECT_EQ(doc->m_count, 1);
    lockedKey->trigger();
    EXPECT_EQ(doc->m_lockedRuns, 0);
    doc->m_locked = false;
    lockedKey->trigger();
    EXPECT_EQ(doc->m_lockedRuns, 1);

    // The template's keys leave with its last child.
    m_app.CloseAllDocuments(FALSE);
    EXPECT_EQ(ShortcutAction(MainWindow(), "Ctrl+K"), nullptr);
}

// Alt+E is both the Edit menu's mnemonic and an accelerator: the key runs the
// command while it is enabled and opens the menu otherwise, never neither.
TEST_F(DocViewTest, AnAcceleratorOnAMenuMnemonicRunsItsCommandOrOpensTheMenu) {
    RegisterAcceleratorResource(kCounterTemplate, {{"Ctrl+K", kCountId}, {"Alt+E", kLockedId}});
    CounterDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    QApplication::setActiveWindow(MainWindow());
    ASSERT_EQ(QApplication::activeWindow(), MainWindow());

    QTest::keyClick(MainWindow(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(doc->m_lockedRuns, 0);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, MainWindow()->menuBar()->actions().at(0)->menu());
    popup->close();

    doc->m_locked = false;
    QTest::keyClick(MainWindow(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(doc->m_lockedRuns, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Ctrl+K shares no menu key and stays an ordinary shortcut.
    QTest::keyClick(MainWindow(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(doc->m_count, 1);
}

TEST_F(DocViewTest, TheActiveViewComesBeforeItsDocument) {
    CounterDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    CounterView* view = FirstView(doc);
    EXPECT_TRUE(m_main->OnCmdMsg(kSharedId));
    EXPECT_EQ(view->m_sharedRuns, 1);
    EXPECT_EQ(doc->m_sharedRuns, 0);
    EXPECT_FALSE(m_main->OnCmdMsg(kUnhandledId));
}

TEST_F(DocViewTest, ActivatingAChildSwitchesTheRoutingTarget) {
    CounterDoc* first = NewDoc();
    CounterDoc* second = NewDoc();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(m_main->GetActiveDocument(), second);
    FrameOf(first)->MDIActivate();
    EXPECT_EQ(m_main->MDIGetActive(), FrameOf(first));
    EXPECT_EQ(m_main->GetWindowText(), "Tarnu - Untitled1");
    m_main->OnCmdMsg(kCountId);
    EXPECT_EQ(first->m_count, 1);
    EXPECT_EQ(second->m_count, 0);
}

TEST_F(DocViewTest, ChildrenHearTheLossOfTheActivationWithTheFocusTheyHadAndThenTheGain) {
    auto* logged = new CMultiDocTemplate(kCounterTemplate, RUNTIME_CLASS(CounterDoc), RUNTIME_CLASS(ActivationLogFrame),
                                         RUNTIME_CLASS(CounterView));
    m_app.AddDocTemplate(logged);
    ActivationLogFrame::s_made = 0;
    ActivationLogFrame::s_log.clear();
    auto* first = dynamic_cast<CounterDoc*>(logged->OpenDocumentFile(nullptr));
    auto* second = dynamic_cast<CounterDoc*>(logged->OpenDocumentFile(nullptr));
    ASSERT_TRUE(first && second);
    QApplication::processEvents();
    EXPECT_EQ(ActivationLogFrame::s_log, (std::vector<std::string>{"+1", "-1", "+2"}));
    ActivationLogFrame::s_log.clear();
    FirstView(second)->SetFocus();
    QApplication::processEvents();
    ASSERT_EQ(CWnd::GetFocus(), FirstView(second));
    FrameOf(first)->MDIActivate();
    QApplication::processEvents();
    EXPECT_EQ(ActivationLogFrame::s_log, (std::vector<std::string>{"-2 had view", "+1"}));
    // Activating the active child again tells nobody.
    ActivationLogFrame::s_log.clear();
    FrameOf(first)->MDIActivate();
    EXPECT_TRUE(ActivationLogFrame::s_log.empty());
    // Closing the active child hands the activation on.
    first->OnCloseDocument();
    QApplication::processEvents();
    EXPECT_EQ(ActivationLogFrame::s_log, (std::vector<std::string>{"-1", "+2"}));
}

TEST_F(DocViewTest, ClosingTheLastFrameOfADocumentClosesIt) {
    CounterDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    // A second frame of the same document: closing one keeps the document.
    CFrameWnd* extra = m_template->CreateNewFrame(doc, FrameOf(doc));
    ASSERT_NE(extra, nullptr);
    m_template->InitialUpdateFrame(extra, doc, TRUE);
    EXPECT_EQ(doc->GetViewCount(), 2);
    QPointer<QWidget> extraWidget = extra->GetWidget();
    extraWidget->close();
    EXPECT_EQ(CounterDoc::s_deleted, 0);
    EXPECT_EQ(doc->GetViewCount(), 1);

    QPointer<QWidget> lastWidget = FrameOf(doc)->GetWidget();
    lastWidget->close();
    EXPECT_EQ(CounterDoc::s_deleted, 1);
    EXPECT_EQ(OpenDocCount(), 0);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    EXPECT_TRUE(m_main->GetMDIClient()->subWindowList().isEmpty());
    FlushDeferredDeletes();
    EXPECT_TRUE(extraWidget.isNull());
    EXPECT_TRUE(lastWidget.isNull());
}

// A view's update may close its frame or the whole document: the views that went
// are not updated, the others are.
TEST_F(DocViewTest, UpdatesSurviveAViewClosingItsFrameOrItsDocument) {
    struct Case {
        LPARAM hint;
        int updates;
        int deleted;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{2, 3, 0}}) {
        SCOPED_TRACE(c.hint);
        CounterDoc::s_deleted = 0;
        CounterDoc* doc = NewDoc();
        ASSERT_NE(doc, nullptr);
        for (int i = 0; i < 2; ++i) {
            CFrameWnd* extra = m_template->CreateNewFrame(doc, FrameOf(doc));
            ASSERT_NE(extra, nullptr);
            m_template->InitialUpdateFrame(extra, doc, TRUE);
        }
        ASSERT_EQ(doc->GetViewCount(), 3);
        CounterView::s_actor = FirstView(doc);
        CounterView::s_updates = 0;
        doc->UpdateAllViews(nullptr, c.hint, nullptr);
        EXPECT_EQ(CounterView::s_updates, c.updates);
        EXPECT_EQ(CounterDoc::s_deleted, c.deleted);
        if (c.deleted == 0) {
            EXPECT_EQ(doc->GetViewCount(), 2);
            doc->OnCloseDocument();
        }
        CounterView::s_actor = nullptr;
        FlushDeferredDeletes();
    }
}

// Asking one document to save may close another: the one that went is not asked, the
// others are, whether it came before or after the one that closed it.
TEST_F(DocViewTest, SavingAllSkipsADocumentClosedMeanwhile) {
    for (const int victimIndex : {1, 2}) {
        SCOPED_TRACE(victimIndex);
        CounterDoc* docs[3];
        for (int i = 0; i < 3; ++i) {
            docs[i] = NewDoc();
            ASSERT_NE(docs[i], nullptr);
            docs[i]->m_count = i;
        }
        CounterDoc::s_saver = docs[victimIndex == 1 ? 0 : 1];
        CounterDoc::s_victim = docs[victimIndex];
        CounterDoc::s_asked.clear();
        CounterDoc::s_deleted = 0;
        EXPECT_TRUE(m_app.SaveAllModified());
        EXPECT_EQ(CounterDoc::s_deleted, 1);
        const std::vector<int> expected = victimIndex == 1 ? std::vector<int>{0, 2} : std::vector<int>{0, 1};
        EXPECT_EQ(CounterDoc::s_asked, expected);
        CounterDoc::s_saver = nullptr;
        m_app.CloseAllDocuments(FALSE);
        FlushDeferredDeletes();
        EXPECT_EQ(OpenDocCount(), 0);
    }
}

// Closing one document may close another with it: each goes once, and the rest close.
TEST_F(DocViewTest, ClosingAllSkipsADocumentClosedWithAnother) {
    CounterDoc* docs[3];
    for (CounterDoc*& doc : docs) {
        doc = NewDoc();
        ASSERT_NE(doc, nullptr);
    }
    CounterDoc::s_closer = docs[0];
    CounterDoc::s_victim = docs[1];
    CounterDoc::s_deleted = 0;
    m_app.CloseAllDocuments(FALSE);
    FlushDeferredDeletes();
    EXPECT_EQ(CounterDoc::s_deleted, 3);
    EXPECT_EQ(OpenDocCount(), 0);
    CounterDoc::s_closer = nullptr;
}

// The idle pass refreshes the bars of every frame; a button's state may close another
// document: its frame is skipped, the frames after it still refreshed.
TEST_F(DocViewTest, IdleBarUpdatesSkipAFrameClosedMeanwhile) {
    RegisterToolBarResource(kBarResource, {kBarId});
    CounterDoc* docs[3];
    std::vector<std::unique_ptr<CToolBar>> bars;
    for (int i = 0; i < 3; ++i) {
        docs[i] = NewDoc();
        ASSERT_NE(docs[i], nullptr);
        docs[i]->m_count = i;
        bars.push_back(std::make_unique<CToolBar>());
        ASSERT_TRUE(bars.back()->Create(FrameOf(docs[i])));
        ASSERT_TRUE(bars.back()->LoadToolBar(kBarResource));
    }
    CounterDoc::s_asked.clear();
    m_app.UpdateFrameBars();
    ASSERT_EQ(CounterDoc::s_asked, (std::vector<int>{0, 1, 2}));

    CounterDoc::s_closer = docs[0];
    CounterDoc::s_victim = docs[1];
    CounterDoc::s_asked.clear();
    CounterDoc::s_deleted = 0;
    m_app.UpdateFrameBars();
    EXPECT_EQ(CounterDoc::s_deleted, 1);
    EXPECT_EQ(CounterDoc::s_asked, (std::vector<int>{0, 2}));
    CounterDoc::s_closer = nullptr;
    bars.clear();
    m_app.CloseAllDocuments(FALSE);
    FlushDeferredDeletes();
}

TEST_F(DocViewTest, OpeningAnOpenFileActivatesItsWindowInstead) {
    CounterDoc* fromFile = dynamic_cast<CounterDoc*>(m_app.OpenDocumentFile("/data/run/sample.cnt"));
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->GetTitle(), "sample.cnt");
    EXPECT_EQ(fromFile->GetPathName(), "/data/run/sample.cnt");
    ASSERT_NE(NewDoc(), nullptr);
    EXPECT_EQ(OpenDocCount(), 2);

    EXPECT_EQ(m_app.OpenDocumentFile("/data/run/sample.cnt"), fromFile);
    EXPECT_EQ(OpenDocCount(), 2);
    EXPECT_EQ(m_main->GetActiveDocument(), fromFile);
    // Paths match exactly.
    CDocument* other = m_app.OpenDocumentFile("/data/run/Sample.cnt");
    EXPECT_NE(other, fromFile);
    EXPECT_EQ(OpenDocCount(), 3);
}

TEST_F(DocViewTest, DestroyingTheMainWindowTakesTheChildrenWithIt) {
    CounterDoc* doc = NewDoc();
    ASSERT_NE(doc, nullptr);
    QPointer<QWidget> childWidget = FrameOf(doc)->GetWidget();
    m_main->DestroyWindow();
    EXPECT_EQ(CounterDoc::s_deleted, 1);
    FlushDeferredDeletes();
    EXPECT_TRUE(childWidget.isNull());
}

TEST(CmdUI, DispatchRunsTheRowOfTheIdAndStatesItsItem) {
    struct Target : CCmdTarget {
        void Run() { ++runs; }
        void Update(CCmdUI* ui) { ui->SetCheck(1); }
        int runs = 0;
    } target;
    static constexpr CommandEntry<Target> kTable[] = {
        {1, &Target::Run, nullptr},
        {2, nullptr, &Target::Update},
        {3, &Target::Run, &Target::Update},
    };
    CCmdUI ui(1);
    ui.m_bEnabled = FALSE;
    EXPECT_TRUE(DispatchCommand<Target>(target, kTable, 1, &ui));
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_EQ(target.runs, 0);
    EXPECT_TRUE(DispatchCommand<Target>(target, kTable, 1, nullptr));
    EXPECT_EQ(target.runs, 1);
    // An update-only row leaves the command to the next target.
    EXPECT_FALSE(DispatchCommand<Target>(target, kTable, 2, nullptr));
    CCmdUI checked(2);
    EXPECT_TRUE(DispatchCommand<Target>(target, kTable, 2, &checked));
    EXPECT_TRUE(checked.m_bCheckChanged);
    EXPECT_EQ(checked.m_nCheck, 1);
    EXPECT_FALSE(DispatchCommand<Target>(target, kTable, 4, nullptr));
}

}  // namespace

TEST_F(DocViewTest, WindowCommandsCascadeTileAndLineUpTheMinimizedChildren) {
    CCmdUI none(ID_WINDOW_TILE_HORZ);
    none.DoUpdate(m_main, TRUE);
    EXPECT_FALSE(none.m_bEnabled);
    m_main->MoveWindow(0, 0, 900, 700);
    CounterDoc* first = NewDoc();
    CounterDoc* second = NewDoc();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    QMdiArea* area = m_main->GetMDIClient();
    auto* a = qobject_cast<QMdiSubWindow*>(FrameOf(first)->GetWidget());
    auto* b = qobject_cast<QMdiSubWindow*>(FrameOf(second)->GetWidget());
    for (const UINT id : {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE}) {
        CCmdUI ui(id);
        ui.DoUpdate(m_main, TRUE);
        EXPECT_TRUE(ui.m_bEnabled) << id;
    }

    // Tiled, the two share the area without overlapping and fill most of it.
    ASSERT_TRUE(m_main->OnCmdMsg(ID_WINDOW_TILE_HORZ));
    QCoreApplication::processEvents();
    EXPECT_FALSE(a->geometry().intersects(b->geometry()));
    const QSize room = area->viewport()->size();
    EXPECT_GT(a->width() * a->height() + b->width() * b->height(), room.width() * room.height() / 2);

    // Cascaded, each is offset from the one before.
    ASSERT_TRUE(m_main->OnCmdMsg(ID_WINDOW_CASCADE));
    QCoreApplication::processEvents();
    EXPECT_NE(a->pos(), b->pos());
    EXPECT_TRUE(a->geometry().intersects(b->geometry()));

    // Minimized and arranged, they sit side by side on the bottom edge.
    a->showMinimized();
    b->showMinimized();
    a->move(300, 40);
    b->move(20, 200);
    ASSERT_TRUE(m_main->OnCmdMsg(ID_WINDOW_ARRANGE));
    EXPECT_EQ(a->geometry().bottom() + 1, room.height());
    EXPECT_EQ(b->geometry().bottom() + 1, room.height());
    EXPECT_EQ(a->x(), 0);
    EXPECT_EQ(b->x(), a->width());
}

TEST_F(DocViewTest, ANewChildTakesTheDefaultPlaceAStepFromTheOneBefore) {
    m_main->MoveWindow(0, 0, 900, 700);
    QCoreApplication::processEvents();
    const QSize room = m_main->GetMDIClient()->viewport()->size();
    CounterDoc* first = NewDoc();
    CounterDoc* second = NewDoc();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* a = qobject_cast<QMdiSubWindow*>(FrameOf(first)->GetWidget());
    auto* b = qobject_cast<QMdiSubWindow*>(FrameOf(second)->GetWidget());
    EXPECT_EQ(a->size(), QSize(room.width() * 3 / 4, room.height() * 3 / 4));
    EXPECT_EQ(b->size(), a->size());
    EXPECT_EQ(a->pos(), QPoint(0, 0));
    EXPECT_EQ(b->pos(), QPoint(24, 24));
}

// Cascade keeps each window's size where the area holds it; the toolkit's own would
// shrink them to their size hints (about 120 x 75 for a view).
TEST_F(DocViewTest, CascadeKeepsTheSizesOfTheWindows) {
    m_main->MoveWindow(0, 0, 900, 700);
    QCoreApplication::processEvents();
    CounterDoc* first = NewDoc();
    CounterDoc* second = NewDoc();
    ASSERT_TRUE(first && second);
    auto* a = qobject_cast<QMdiSubWindow*>(FrameOf(first)->GetWidget());
    auto* b = qobject_cast<QMdiSubWindow*>(FrameOf(second)->GetWidget());
    a->setGeometry(300, 200, 420, 310);
    b->setGeometry(10, 10, 380, 260);
    ASSERT_TRUE(m_main->OnCmdMsg(ID_WINDOW_CASCADE));
    QCoreApplication::processEvents();
    EXPECT_EQ(a->geometry(), QRect(0, 0, 420, 310));
    EXPECT_EQ(b->geometry(), QRect(24, 24, 380, 260));
    // One larger than the room left from its corner is held inside the area.
    const QSize room = m_main->GetMDIClient()->viewport()->size();
    b->resize(room.width() + 100, 200);
    ASSERT_TRUE(m_main->OnCmdMsg(ID_WINDOW_CASCADE));
    EXPECT_EQ(b->geometry(), QRect(24, 24, room.width() - 24, 200));
}

// At start-up the documents open while the main window is still hidden: their
// windows take the default place in the area the main window shows, not in the
// area's size before it was laid out (75 x 75 stamps in a corner); a stored
// placement applied while hidden is held inside the shown area, not the hidden one.
TEST_F(DocViewTest, WindowsMadeBeforeTheMainWindowShowsTakeTheirPlaceInTheShownArea) {
    m_main->DestroyWindow();
    FlushDeferredDeletes();
    auto* frame = new ProbeFrame(m_log);
    ASSERT_TRUE(frame->LoadFrame(kTestFrameMenu));
    m_app.m_pMainWnd = frame;
    m_main = frame;
    CounterDoc* first = NewDoc();
    CounterDoc* second = NewDoc();
    ASSERT_TRUE(first && second);
    auto* a = qobject_cast<QMdiSubWindow*>(FrameOf(first)->GetWidget());
    auto* b = qobject_cast<QMdiSubWindow*>(FrameOf(second)->GetWidget());
    WINDOWPLACEMENT stored;
    stored.rcNormalPosition = CRect(40, 30, 640, 430);
    ASSERT_TRUE(SetWindowPlacement(*FrameOf(second), &stored));

    frame->GetWidget()->resize(900, 700);
    frame->ShowWindow(SW_SHOW);
    QCoreApplication::processEvents();
    const QSize room = frame->GetMDIClient()->viewport()->size();
    ASSERT_GT(room.width(), 600);
    EXPECT_EQ(a->geometry(), QRect(0, 0, room.width() * 3 / 4, room.height() * 3 / 4));
    EXPECT_EQ(b->geometry(), QRect(40, 30, 600, 400));

    // Still where they were put, they follow the area to its final size (a
    // maximized main window gets it later).
    frame->GetWidget()->resize(1000, 760);
    QCoreApplication::processEvents();
    const QSize larger = frame->GetMDIClient()->viewport()->size();
    EXPECT_EQ(a->size(), QSize(larger.width() * 3 / 4, larger.height() * 3 / 4));
    // Moved by the user, a window stays where it was put.
    a->move(5, 5);
    frame->GetWidget()->resize(950, 720);
    QCoreApplication::processEvents();
    EXPECT_EQ(a->pos(), QPoint(5, 5));
}
