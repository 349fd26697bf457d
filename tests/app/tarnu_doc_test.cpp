/*
 * Exercises how a document, its viewers and their child windows are made, found, notified, saved
 * and closed together. A template makes the document; the document makes a viewer from a
 * registered class, runs its steps and frames it, and closing the last window either ends the
 * document or brings up a placeholder. Live objects are counted in static members, and tests undo
 * by hand what they register or switch. The saved-work tests write an archive, let it close, and
 * only then read the bytes back.
 */
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "app/viewers/close_frame.h"
#include "app_test_support.h"
#include "platform/core/file.h"
#include "tests/support/message_box_recorder.h"

// The multiplexing frame makes its own panes.
class CMultiplexingFrame : public CChildFrame {
    DECLARE_DYNCREATE(CMultiplexingFrame)
};
// The runtime class lets the frame be made from its class alone. No test constructs one directly;
// it appears when a viewer of type VT_MULTIPLEXING is opened.
IMPLEMENT_DYNCREATE(CMultiplexingFrame, CChildFrame)

namespace {

using standin::TestViewer;

// Gives null both for a null viewer and for a viewer of another class, so one check against null
// covers a failed creation and a wrong class.
TestViewer* AsTest(CDocViewer* viewer) {
    return dynamic_cast<TestViewer*>(viewer);
}

// Finds an action by its exact texts, ampersands included, and returns null if no popup of that
// name holds it. The call has a side effect that callers count on: the popup is told that it is
// about to show, which brings its items up to date.
QAction* MenuItem(QMainWindow* window, const QString& popup, const QString& item) {
    for (QAction* top : window->menuBar()->actions()) {
        // The check for a menu has to stay in this condition, since a top-level action without a
        // popup would give a null menu below.
        if (top->text() != popup || !top->menu())
            continue;
        // A popup opened by a user sends this signal, and the enabled and checked states are
        // refreshed in answer to it. Without it the actions would be read in a stale state.
        emit top->menu()->aboutToShow();
        for (QAction* action : top->menu()->actions())
            if (action->text() == item)
                return action;
    }
    return nullptr;
}

using ViewerFactoryTest = DocumentFixture;

// A refused type has to give null, exactly one message box with a lone OK button, and no viewer
// left alive.
TEST_F(ViewerFactoryTest, RefusesUnknownTypesAndTypesWithoutAClassWithCommandFailed) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    MessageBoxRecorder boxes;
    // 21 is a window type whose viewer class is not there.
    for (const int type : {46, -1, int(VT_DOCUMENT), int(VT_PRINT), int(VT_PCR)}) {
        SCOPED_TRACE(type);
        // The recorder gathers the boxes of all rounds, so each round compares with the count
        // before its own call. Otherwise a type that showed two boxes could hide one that showed
        // none.
        const std::size_t before = boxes.Calls().size();
        EXPECT_EQ(CDocViewer::CreateViewer(static_cast<ViewerType>(type), 0, doc), nullptr);
        ASSERT_EQ(boxes.Calls().size(), before + 1);
        EXPECT_EQ(boxes.LastText(), "Command failed.");
        // The type word also carries icon and default-button bits; the mask leaves just the set of
        // buttons.
        EXPECT_EQ(boxes.Calls().back().type & MB_TYPEMASK, MB_OK);
    }
    EXPECT_EQ(TestViewer::s_alive, 0);
}

// The static CreateViewer only constructs: the step list stays empty and there is no frame. The
// document's own CreateViewer and OpenViewer go on to run init, prepare and compute.
TEST_F(ViewerFactoryTest, MakesTheRegisteredClassUnopened) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    MessageBoxRecorder boxes;
    CDocViewer* viewer = CDocViewer::CreateViewer(kHybr, 2, doc);
    ASSERT_NE(AsTest(viewer), nullptr);
    EXPECT_EQ(viewer->GetType(), kHybr);
    EXPECT_EQ(viewer->GetFlags(), 2);
    EXPECT_EQ(viewer->GetDocument(), doc);
    EXPECT_EQ(viewer->GetFrame(), nullptr);
    EXPECT_TRUE(AsTest(viewer)->m_steps.empty());
    // Nothing has opened or framed this viewer, so the test owns it and has to delete it.
    delete viewer;
    EXPECT_TRUE(boxes.Calls().empty());
    // A default-made viewer has no type, flags or document.
    CDocViewer blank;
    EXPECT_EQ(blank.GetType(), -1);
    EXPECT_EQ(blank.GetFlags(), 0xFFFF);
    EXPECT_EQ(blank.GetDocument(), nullptr);
}

using TarnuDocTest = DocumentFixture;

// Follows one open through all its effects: steps run in order, frame and viewer linked both ways,
// caption, activation, viewer list and start-up list. In that list the entry with code 7 ends up
// as 0x47, which is 7 with the bit 0x40 set.
TEST_F(TarnuDocTest, OpeningByTypeMakesOneCaptionedWindow) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "NewSequence1");
    EXPECT_EQ(SubWindowCount(), 0);

    CDocViewer* viewer = doc->OpenViewer(kHybr, 0);
    ASSERT_NE(AsTest(viewer), nullptr);
    EXPECT_EQ(AsTest(viewer)->m_steps, (std::vector<std::string>{"init", "prepare", "compute"}));
    CChildFrame* frame = viewer->GetFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetViewer(), viewer);
    EXPECT_EQ(frame->GetViewerType(), kHybr);
    // The caption is the document title, a separator and the name of the viewer type.
    EXPECT_EQ(frame->GetWindowText(), "NewSequence1 - Hybridization Time");
    EXPECT_EQ(ActiveChild(), frame);
    EXPECT_EQ(m_main->GetActiveDocument(), doc);
    EXPECT_EQ(doc->GetViewerCount(), 1);
    EXPECT_EQ(doc->FindViewer(kHybr), viewer);
    EXPECT_EQ(doc->FindViewer(kConc), nullptr);
    // Its start-up entry (code 7) will reopen; the rest of the list is as it was.
    EXPECT_EQ(GetStartupWindowList(), (StartupWindowList{0x46, 0xC8, 0xCA, 0x47, 0x00, 0x01}));

    // A longer title is not cut.
    doc->SetTitle(std::string(300, 'x').c_str());
    // The window was captioned before the title changed, so this also shows that SetTitle renews
    // the captions of windows already open.
    EXPECT_EQ(frame->GetWindowText(), CString(std::string(300, 'x')) + " - Hybridization Time");
}

// A document has at most one window for a type opened this way. A second request returns the same
// viewer and brings its window to the front, so the counts stay at 2 through the later calls.
TEST_F(TarnuDocTest, OpeningAnOpenTypeActivatesItsWindow) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    CDocViewer* hybr = doc->OpenViewer(kHybr, 0);
    CDocViewer* conc = doc->OpenViewer(kConc, 0);
    ASSERT_TRUE(hybr && conc);
    EXPECT_EQ(ActiveChild(), conc->GetFrame());
    // Code 1 follows the list's end (a 0 byte): not marked.
    EXPECT_EQ(GetStartupWindowList()[5], 0x01);

    EXPECT_EQ(doc->OpenViewer(kHybr, 0), hybr);
    EXPECT_EQ(ActiveChild(), hybr->GetFrame());
    EXPECT_EQ(doc->GetViewerCount(), 2);
    EXPECT_EQ(SubWindowCount(), 2);
    // Flags don't matter for a type that is open.
    EXPECT_EQ(doc->OpenViewer(kConc, 2), conc);
    EXPECT_EQ(ActiveChild(), conc->GetFrame());
}

// The multiplexing window keeps the template's view class of the type framed before,
// but its frame is made without that view.
TEST_F(TarnuDocTest, TheMultiplexingFrameGetsNoViewOfAnotherType) {
    // Viewer classes are looked up by name. The name is registered just for this test, and
    // registering null under it takes the maker out again.
    RegisterViewerClass("CMplxViewer", MakeViewer<TestViewer>);
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->OpenViewer(kHybr, 0), nullptr);
    CDocViewer* mplx = doc->OpenViewer(VT_MULTIPLEXING, 0);
    // The maker is removed before the first assertion on the result. A failing ASSERT returns from
    // the test at once and would otherwise leave the name registered for later tests.
    RegisterViewerClass("CMplxViewer", nullptr);
    ASSERT_NE(mplx, nullptr);
    auto* frame = dynamic_cast<CMultiplexingFrame*>(mplx->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    EXPECT_EQ(doc->GetViewCount(), 1);  // the duplex window's view alone
    // The template still holds the view class chosen for the first window, so the missing view in
    // the frame is not owed to a cleared template.
    EXPECT_EQ(Template(IDR_NUCLEIC_ACID)->GetViewClass(), standin::CHybrView::GetThisClass());
    EXPECT_EQ(SubWindowCount(), 2);
    doc->OnCloseDocument();
}

// An editor window takes its frame, view and menu from the IDR_EDITOR template, while the document
// stays with the template that made it. Two templates are thus at work for one document.
TEST_F(TarnuDocTest, EditorWindowsAreFramedByTheEditorTemplate) {
    // Gives the editor template a menu to show; the check of the main window's menu id further
    // down depends on the switch to it.
    RegisterMenuResource(IDR_EDITOR, {{"&Edit", 0, {{"&Accept", 40030, {}}}}});
    RegisterViewerClass("CEditViewer", MakeViewer<TestViewer>);
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    CDocViewer* editor = doc->OpenViewer(VT_EDIT_UPPER, 0);
    // The listings of the same class have no window.
    CDocViewer* listing = doc->CreateViewer(VT_REPORT_BOTH, 2);
    RegisterViewerClass("CEditViewer", nullptr);
    ASSERT_TRUE(editor && listing);
    auto* frame = dynamic_cast<standin::CEditFrame*>(editor->GetFrame());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetResourceId(), IDR_EDITOR);
    EXPECT_NE(dynamic_cast<standin::CSeqEditView*>(frame->GetActiveView()), nullptr);
    EXPECT_EQ(frame->GetWindowText(), "NewSequence1 - Edit Upper Primer");
    // The document's own template is left as it was.
    EXPECT_EQ(doc->GetDocTemplate(), Template(IDR_NUCLEIC_ACID));
    EXPECT_EQ(m_main->GetMenuId(), IDR_EDITOR);
    EXPECT_EQ(listing->GetFrame(), nullptr);
    // A viewer made with flags 2 has no window and is in no viewer list, so whoever asked for it
    // deletes it.
    delete listing;
}

// A new document closes with its last window, but a failed open is no such closing: the document
// must still be alive afterwards with no viewers and no windows.
TEST_F(TarnuDocTest, AnUnknownTypeOpensNothing) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    MessageBoxRecorder boxes;
    EXPECT_EQ(doc->OpenViewer(46, 0), nullptr);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Command failed.");
    EXPECT_EQ(doc->GetViewerCount(), 0);
    EXPECT_EQ(SubWindowCount(), 0);
    EXPECT_EQ(standin::CSequenceDoc::s_alive, 1);
}

// Here the failure comes one stage later than for an unknown type: the viewer exists before its
// window fails. It must be deleted again, and the user must still see one message, not one for
// each stage.
TEST_F(TarnuDocTest, AWindowThatCannotBeMadeDeletesItsViewer) {
    // The viewer class is there, its view class is not.
    RegisterViewerClass("CPCRViewer", MakeViewer<TestViewer>);
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    MessageBoxRecorder boxes;
    EXPECT_EQ(doc->OpenViewer(VT_PCR, 0), nullptr);
    RegisterViewerClass("CPCRViewer", nullptr);
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.LastText(), "Command failed.");
    EXPECT_EQ(TestViewer::s_alive, 0);
    EXPECT_EQ(doc->GetViewerCount(), 0);
    EXPECT_EQ(SubWindowCount(), 0);
}

// One way of closing a window; the parameterized test runs the same checks for both ways.
struct LastWindowCase {
    const char* name;
    bool closeTheWindow;  // else the document deletes the viewer
};

// gtest finds this overload by the argument's type and uses it in failure messages; without it the
// struct would be printed as raw bytes.
void PrintTo(const LastWindowCase& c, std::ostream* os) {
    *os << c.name;
}

class NewDocumentLastWindowTest : public DocumentFixture, public ::testing::WithParamInterface<LastWindowCase> {};

// Whichever way the windows go, the first closing must leave the document alone and the second
// must take it along.
TEST_P(NewDocumentLastWindowTest, ClosingTheLastWindowOfANewDocumentClosesIt) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    CDocViewer* first = doc->OpenViewer(kHybr, 0);
    CDocViewer* second = doc->OpenViewer(kConc, 0);
    ASSERT_TRUE(first && second);
    // The widgets are fetched while the viewers still exist, as the frames cannot be reached
    // through them later. A QPointer turns null when its widget is destroyed, which makes the
    // final checks possible without touching freed memory.
    QPointer<QWidget> firstWidget = first->GetFrame()->GetWidget();
    QPointer<QWidget> secondWidget = second->GetFrame()->GetWidget();

    // Goes either from the window to its viewer or from the document to the viewer. Both paths
    // have to end with viewer and window gone.
    const auto close = [&](CDocViewer* viewer, QWidget* widget, ViewerType type) {
        if (GetParam().closeTheWindow)
            widget->close();
        else
            doc->CloseViewer(type);
        (void)viewer;
    };
    close(first, firstWidget, kHybr);
    EXPECT_EQ(TestViewer::s_alive, 1);
    EXPECT_EQ(standin::CSequenceDoc::s_alive, 1);
    EXPECT_EQ(doc->GetViewerCount(), 1);
    // No placeholder appears, since one window is still open.
    EXPECT_EQ(doc->GetDocumentFrame(), nullptr);

    // This closing deletes the document as well, so doc must not be used from here on. The static
    // counters and the document list show the outcome instead.
    close(second, secondWidget, kConc);
    EXPECT_EQ(TestViewer::s_alive, 0);
    EXPECT_EQ(standin::CSequenceDoc::s_alive, 0);
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);
    EXPECT_EQ(SubWindowCount(), 0);
    // The widgets are deleted through posted events, so the pointers can only be checked after
    // those events have been delivered.
    FlushDeferredDeletes();
    EXPECT_TRUE(firstWidget.isNull());
    EXPECT_TRUE(secondWidget.isNull());
}

// The last argument names each run after its case. gtest accepts only letters, digits and
// underscores in such names, which a new case has to respect.
INSTANTIATE_TEST_SUITE_P(Ways, NewDocumentLastWindowTest,
                         ::testing::Values(LastWindowCase{"WindowClosed", true}, LastWindowCase{"ViewerClosed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A document opened from a file outlives its windows. With none left, a placeholder frame keeps it
// reachable, and at no time do the placeholder and a viewer window stand side by side.
TEST_F(TarnuDocTest, APlaceholderShowsWhileAFileDocumentHasNoWindow) {
    CTarnuDoc* doc = OpenSequence("/work/seq/alpha.seq");
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->GetCloseWithLastWindow());
    EXPECT_EQ(doc->GetTitle(), "alpha.seq");
    CDocViewer* viewer = doc->OpenViewer(kHybr, 0);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(doc->GetDocumentFrame(), nullptr);

    // Closing the widget deletes the viewer at once, so viewer is dangling after this line.
    viewer->GetFrame()->GetWidget()->close();
    EXPECT_EQ(TestViewer::s_alive, 0);
    EXPECT_EQ(standin::CSequenceDoc::s_alive, 1);
    CCloseFrame* placeholder = doc->GetDocumentFrame();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(SubWindowCount(), 1);
    EXPECT_EQ(ActiveChild(), placeholder);
    EXPECT_EQ(placeholder->GetWindowText(), "alpha.seq");
    EXPECT_NE(dynamic_cast<CCloseView*>(placeholder->GetActiveView()), nullptr);
    EXPECT_EQ(m_main->GetActiveDocument(), doc);

    // The first window of a type replaces it.
    QPointer<QWidget> placeholderWidget = placeholder->GetWidget();
    CDocViewer* conc = doc->OpenViewer(kConc, 0);
    ASSERT_NE(conc, nullptr);
    EXPECT_EQ(doc->GetDocumentFrame(), nullptr);
    // The count stays at 1 because the new window takes the place of the placeholder; 2 would mean
    // that both were open.
    EXPECT_EQ(SubWindowCount(), 1);
    EXPECT_EQ(ActiveChild(), conc->GetFrame());
    FlushDeferredDeletes();
    EXPECT_TRUE(placeholderWidget.isNull());

    // Closing through the document has to bring the placeholder back just as closing the window
    // did.
    doc->CloseViewer(kConc);
    ASSERT_NE(doc->GetDocumentFrame(), nullptr);
    EXPECT_EQ(SubWindowCount(), 1);

    // Closing the document takes the placeholder and opens none again.
    doc->OnCloseDocument();
    EXPECT_EQ(standin::CSequenceDoc::s_alive, 0);
    EXPECT_EQ(SubWindowCount(), 0);
}

TEST_F(TarnuDocTest, AReportViewerStaysOutOfTheViewerList) {
    CTarnuDoc* doc = OpenSequence("/work/seq/beta.seq");
    ASSERT_NE(doc, nullptr);
    // No window has been opened or closed yet, so the placeholder has to be asked for.
    doc->CreateDocumentFrame();
    CCloseFrame* placeholder = doc->GetDocumentFrame();
    ASSERT_NE(placeholder, nullptr);
    // The list is copied before the report is made, so any mark set by the report would show as a
    // difference.
    const StartupWindowList listBefore = GetStartupWindowList();

    // Flags 2 ask for a viewer that computes but gets no window. It must not count as open, or it
    // would replace the placeholder and be reopened at start-up.
    CDocViewer* report = doc->CreateViewer(kHybr, 2);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->GetFrame(), nullptr);
    EXPECT_EQ(AsTest(report)->m_steps, (std::vector<std::string>{"init", "prepare", "compute"}));
    EXPECT_EQ(doc->GetViewerCount(), 0);
    EXPECT_EQ(doc->FindViewer(kHybr), nullptr);
    EXPECT_EQ(GetStartupWindowList(), listBefore);
    EXPECT_EQ(doc->GetDocumentFrame(), placeholder);

    // Deleting it must not be taken for the closing of a last window; the same placeholder frame
    // has to remain.
    delete report;
    EXPECT_EQ(doc->GetDocumentFrame(), placeholder);
    EXPECT_EQ(SubWindowCount(), 1);
}

TEST_F(TarnuDocTest, CommandsReachTheDocumentAndTheirStateShowsInTheMenu) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->OpenViewer(kHybr, 0), nullptr);
    QMainWindow* window = MainWindowOf(m_main);
    QAction* saveData = MenuItem(window, "&File", "Save &Data");
    QAction* saveDataAs = MenuItem(window, "&File", "Save Data &As...");
    QAction* mark = MenuItem(window, "&File", "&Mark");
    ASSERT_TRUE(saveData && saveDataAs && mark);
    EXPECT_TRUE(saveData->isEnabled());
    EXPECT_TRUE(saveDataAs->isEnabled());
    EXPECT_TRUE(mark->isCheckable());
    EXPECT_FALSE(mark->isChecked());

    mark->trigger();
    EXPECT_TRUE(dynamic_cast<standin::CSequenceDoc*>(doc)->m_marked);
    // The result is ignored: the call is made for its signal, which refreshes the check state of
    // the action already held in mark.
    MenuItem(window, "&File", "&Mark");
    EXPECT_TRUE(mark->isChecked());

    // Without a document window the main window's own menu is back.
    doc->OnCloseDocument();
    // The items are looked up afresh, because the actions found earlier belonged to the menu shown
    // for the document.
    EXPECT_EQ(MenuItem(window, "&File", "&Mark"), nullptr);
    EXPECT_NE(MenuItem(window, "&File", "E&xit"), nullptr);
}

// Hears the hub, as the other documents and windows do.
class HubProbe : public CListener {
public:
    // Keeps the code and the record's first field, which for a closing notice is the document. The
    // cast holds only while every record that is not null is a NotifyRecord.
    void OnNotify(UINT code, void* record) override {
        m_heard.push_back({code, record ? static_cast<NotifyRecord*>(record)->m_first : nullptr});
    }
    std::vector<std::pair<UINT, void*>> m_heard;
};

// A notice passes from the hub to the document, on to its viewers and from them to the views in
// their windows. The view must get the codes in the order sent and the very same record pointers.
TEST_F(TarnuDocTest, NotificationsRunFromTheHubThroughDocumentAndViewerToTheViews) {
    CNotifier hub;
    // The hub is put in place before the document is made, so that the document joins it. After
    // the closing, the listener count is back to 1, the probe alone.
    SetApplicationHub(&hub);
    HubProbe probe;
    hub.AddListener(&probe);
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    CDocViewer* viewer = doc->OpenViewer(kHybr, 0);
    ASSERT_NE(viewer, nullptr);
    auto* view = dynamic_cast<standin::CHybrView*>(viewer->GetFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The frame asked its views for their minimum size while it was made.
    view->m_heard.clear();

    NotifyRecord record;
    hub.Notify(NOTIFY_IDLE, nullptr);
    hub.Notify(NOTIFY_POSITION_CHANGED, &record);
    EXPECT_EQ(view->m_heard,
              (std::vector<std::pair<UINT, void*>>{{NOTIFY_IDLE, nullptr}, {NOTIFY_POSITION_CHANGED, &record}}));

    // A report viewer hears its document too, but has no window to pass it to.
    CDocViewer* report = doc->CreateViewer(kConc, 2);
    ASSERT_NE(report, nullptr);
    // The two listeners are the window viewer and the report; deleting the report brings the count
    // to 1.
    EXPECT_EQ(doc->GetListeners().GetCount(), 2);
    delete report;
    EXPECT_EQ(doc->GetListeners().GetCount(), 1);

    // Closing tells the hub first; the closed document hears nothing more.
    probe.m_heard.clear();
    doc->OnCloseDocument();
    EXPECT_EQ(probe.m_heard, (std::vector<std::pair<UINT, void*>>{{NOTIFY_DOC_CLOSING, doc}}));
    EXPECT_EQ(hub.GetListeners().GetCount(), 1);
    // A document still subscribed would now be called after its deletion; the step passes only if
    // it has left the hub.
    hub.Notify(NOTIFY_IDLE, nullptr);
    // The hub is a local object, so the application's pointer to it has to be cleared before the
    // test returns.
    SetApplicationHub(nullptr);
}

// Positions count from 1 in order of creation, and within one kind the others are skipped. The
// order here is sequence, database, sequence, so the second sequence document is the third of all.
TEST_F(TarnuDocTest, TheDocumentListCountsKindsInOrder) {
    CTarnuDoc* nucleic = NewSequence();
    // A null path asks for a new empty document instead of reading a file.
    auto* database = dynamic_cast<CTarnuDoc*>(Template(IDR_DATABASE)->OpenOrCreateDocument(nullptr, TRUE));
    CTarnuDoc* opened = OpenSequence("/work/seq/Gamma.seq");
    ASSERT_TRUE(nucleic && database && opened);
    EXPECT_EQ(database->GetTitle(), "NewDatabase1");

    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 3);
    EXPECT_EQ(CountDocuments(DOC_KIND_SEQUENCE), 2);
    EXPECT_EQ(CountDocuments(DOC_KIND_DATABASE), 1);
    EXPECT_EQ(CountDocuments(3), 0);
    EXPECT_EQ(GetNthDocument(2, DOC_KIND_SEQUENCE), opened);
    EXPECT_EQ(GetNthDocument(2, DOC_KIND_ANY), database);
    EXPECT_EQ(GetNthDocument(1, DOC_KIND_DATABASE), database);
    EXPECT_EQ(GetNthDocument(2, DOC_KIND_DATABASE), nullptr);
    EXPECT_EQ(GetDocumentIndex(opened), 3);
    EXPECT_EQ(FindDocumentByPath("/work/seq/Gamma.seq"), opened);
    // Paths are compared with regard to case.
    EXPECT_EQ(FindDocumentByPath("/work/seq/gamma.seq"), nullptr);

    // Closing the first document moves those behind it up: the opened one goes from position 3 to
    // 2, and becomes the first sequence document.
    nucleic->OnCloseDocument();
    EXPECT_EQ(GetDocumentIndex(opened), 2);
    EXPECT_EQ(GetNthDocument(1, DOC_KIND_SEQUENCE), opened);
}

// Two requests can steer the next open, a mode and a template choice, and each is used up by it.
// Mode 2 gives a protein document and mode 1 a nucleic acid one.
TEST_F(TarnuDocTest, OpenRequestsChooseTheTemplateForOneOpen) {
    // A recent file recorded as protein opens as protein despite its extension.
    CTarnuDocManager::RequestOpenMode(2);
    CTarnuDoc* protein = OpenSequence("/work/seq/a.seq");
    ASSERT_NE(protein, nullptr);
    EXPECT_TRUE(protein->IsKindOf(standin::CProteinDoc::GetThisClass()));
    EXPECT_EQ(protein->GetDocTemplate(), Template(IDR_PROTEIN));
    // The next open is not affected.
    CTarnuDoc* nucleic = OpenSequence("/work/seq/b.seq");
    ASSERT_NE(nucleic, nullptr);
    EXPECT_TRUE(nucleic->IsKindOf(standin::CNucleicAcidDoc::GetThisClass()));

    CTarnuDocManager::SetOpenAsChoice(IDR_PROTEIN);
    CTarnuDoc* chosen = OpenSequence("/work/seq/c.seq");
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->IsKindOf(standin::CProteinDoc::GetThisClass()));
    // The recent file's mode wins over the box.
    CTarnuDocManager::SetOpenAsChoice(IDR_PROTEIN);
    CTarnuDocManager::RequestOpenMode(1);
    CTarnuDoc* recent = OpenSequence("/work/seq/d.seq");
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(recent->IsKindOf(standin::CNucleicAcidDoc::GetThisClass()));

    // Through the application the extension picks the template.
    auto* byExtension = dynamic_cast<CTarnuDoc*>(m_app.OpenDocumentFile("/work/seq/e.ami"));
    ASSERT_NE(byExtension, nullptr);
    EXPECT_TRUE(byExtension->IsKindOf(standin::CProteinDoc::GetThisClass()));
    // Opening a path that is already open returns the existing document and makes no second one.
    EXPECT_EQ(m_app.OpenDocumentFile("/work/seq/e.ami"), byExtension);
}

TEST_F(TarnuDocTest, TemplatesKnowTheirDocumentStringsAndClasses) {
    CString text;
    CTarnuDocManager* nucleic = Template(IDR_NUCLEIC_ACID);
    ASSERT_NE(nucleic, nullptr);
    EXPECT_TRUE(nucleic->GetDocString(text, CDocTemplate::docName));
    EXPECT_EQ(text, "NewSequence");
    nucleic->GetDocString(text, CDocTemplate::filterName);
    EXPECT_EQ(text, "Nucleic Acid Files (*.seq)");
    nucleic->GetDocString(text, CDocTemplate::regFileTypeName);
    EXPECT_EQ(text, "Tarnu Nucleic Acid Document");
    Template(IDR_SAVED_WORK)->GetDocString(text, CDocTemplate::filterExt);
    EXPECT_EQ(text, ".wrk");
    Template(IDR_DATABASE)->GetDocString(text, CDocTemplate::regFileTypeId);
    EXPECT_EQ(text, "Tarnu.Database");
    // With no document class this template cannot make a document, which a later test uses to
    // provoke the failure message.
    EXPECT_EQ(Template(IDR_MEMORY_TABLE)->GetDocClass(), nullptr);
    EXPECT_EQ(Template(IDR_EDITOR)->GetDocClass(), standin::CNucleicAcidDoc::GetThisClass());

    // Frame and view classes follow the viewer type.
    nucleic->SelectViewerType(kHybr);
    EXPECT_EQ(nucleic->GetFrameClass(), RUNTIME_CLASS(CChildFrame));
    EXPECT_EQ(nucleic->GetViewClass(), standin::CHybrView::GetThisClass());
    nucleic->SelectViewerType(VT_DOCUMENT);
    EXPECT_EQ(nucleic->GetFrameClass(), RUNTIME_CLASS(CCloseFrame));
    EXPECT_EQ(nucleic->GetViewClass(), RUNTIME_CLASS(CCloseView));
    // No window of its own: the classes stay.
    nucleic->SelectViewerType(VT_TABLE_R1);
    EXPECT_EQ(nucleic->GetViewClass(), RUNTIME_CLASS(CCloseView));
}

TEST_F(TarnuDocTest, AFileIsReadUnderTheWaitCursorAndAFailedReadLeavesNoDocument) {
    // The flag is static and may still be set from an earlier read, so it is cleared to make sure
    // this read sets it.
    standin::CSequenceDoc::s_waitCursorWhileReading = false;
    ASSERT_NE(OpenSequence("/work/seq/read.seq"), nullptr);
    EXPECT_TRUE(standin::CSequenceDoc::s_waitCursorWhileReading);
    EXPECT_FALSE(IsWaitCursorShown());

    standin::CSequenceDoc::s_failOpen = true;
    EXPECT_EQ(OpenSequence("/work/seq/bad.seq"), nullptr);
    // Switched back straight after the one open, so that no later read fails.
    standin::CSequenceDoc::s_failOpen = false;
    EXPECT_FALSE(IsWaitCursorShown());
    // The one document left is read.seq; the failed one is neither alive nor in the list.
    EXPECT_EQ(standin::CSequenceDoc::s_alive, 1);
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 1);
    EXPECT_EQ(FindDocumentByPath("/work/seq/bad.seq"), nullptr);
}

TEST_F(TarnuDocTest, RevertAsksWithThePath) {
    CTarnuDoc* doc = OpenSequence("/work/seq/epsilon.seq");
    ASSERT_NE(doc, nullptr);
    MessageBoxRecorder boxes;
    // Answers are handed out in the order queued: the first question gets Yes, the second No.
    boxes.QueueAnswer(IDYES);
    boxes.QueueAnswer(IDNO);
    EXPECT_TRUE(doc->AskYesNo());
    EXPECT_FALSE(doc->AskYesNo());
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].text, "Revert to the last saved version of\n/work/seq/epsilon.seq?");
    EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, MB_YESNO);
}

TEST_F(TarnuDocTest, ADocumentThatCannotBeMadeSaysSo) {
    MessageBoxRecorder boxes;
    EXPECT_EQ(Template(IDR_MEMORY_TABLE)->OpenOrCreateDocument(nullptr, TRUE), nullptr);
    EXPECT_EQ(boxes.LastText(), "Failed to create empty document.");
}

TEST_F(TarnuDocTest, TheDocumentPartOfSavedWorkRoundTrips) {
    CTarnuDoc* doc = OpenSequence("/work/seq/delta.seq");
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag(TRUE);
    CMemFile file;
    {
        // The archive buffers what it is given and writes the rest out when destroyed, so the
        // inner block has to end before the file's bytes are read.
        CArchive ar(&file, CArchive::store);
        doc->SaveDocState(ar);
    }
    // The target starts as a new, untitled document, so the title, path and flags checked below
    // must come from the record.
    CTarnuDoc* copy = NewSequence();
    ASSERT_NE(copy, nullptr);
    CMemFile reading(file.Data());
    CArchive ar(&reading, CArchive::load);
    copy->LoadDocState(ar);
    EXPECT_EQ(copy->GetTitle(), "delta.seq");
    EXPECT_EQ(copy->GetPathName(), "/work/seq/delta.seq");
    EXPECT_TRUE(copy->IsModified());
    EXPECT_FALSE(copy->GetCloseWithLastWindow());
    EXPECT_FALSE(copy->m_bAutoDelete);
    // The whole record must be used up; a byte left over would shift whatever is read next from
    // the same archive.
    EXPECT_EQ(reading.GetPosition(), reading.GetLength());
    // Class name, three u32 flags, title, path, one byte.
    const std::vector<BYTE>& bytes = file.Data();
    ASSERT_GE(bytes.size(), 16u);
    // The first byte is the length of the class name. For CNucleicAcidDoc it is 15, so the name
    // fills bytes 1 to 15, and the size check above asks for these 16 bytes.
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 1 + bytes[0]), "CNucleicAcidDoc");
    EXPECT_EQ(bytes.back(), 0);
}

TEST_F(TarnuDocTest, AViewerFromSavedWorkReadsItsDataBeforeComputing) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    CMemFile file;
    {
        TestViewer stored(kHybr, 0, nullptr);
        stored.m_option = 7;
        CArchive ar(&file, CArchive::store);
        stored.Store(ar);
    }
    // Three little-endian 16-bit words: the type 23, the flags 0 and the option 7.
    EXPECT_EQ(file.Data(), (std::vector<BYTE>{23, 0, 0, 0, 7, 0}));
    CMemFile reading(file.Data());
    CArchive ar(&reading, CArchive::load);
    auto* viewer = AsTest(CDocViewer::LoadFromArchive(ar, doc));
    ASSERT_NE(viewer, nullptr);
    // Reading falls between prepare and compute. Computing any earlier would use the default
    // option, which the value 7 on the next line rules out.
    EXPECT_EQ(viewer->m_steps, (std::vector<std::string>{"init", "prepare", "serialize", "compute"}));
    EXPECT_EQ(viewer->m_computedWith, 7);
    ASSERT_NE(viewer->GetFrame(), nullptr);
    // Deleting a framed viewer takes its window along.
    delete viewer;
    EXPECT_EQ(SubWindowCount(), 0);
}

// Saved work lists window viewers only: a record of another kind is refused before a
// viewer is made, so none is left computed, subscribed and owned by no one.
TEST_F(TarnuDocTest, SavedWorkRefusesAViewerRecordWithFlags) {
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    for (const WORD flags : {WORD(2), WORD(1), WORD(0x8000)}) {
        SCOPED_TRACE(flags);
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            doc->SaveDocState(ar);
            // Follows the document part by hand with a viewer count of 1, so that LoadState
            // reaches the viewer record with the unwanted flags.
            ar << DWORD(1);
            TestViewer stored(kHybr, flags, nullptr);
            stored.Store(ar);
        }
        // Taken after the stored viewer has gone out of scope, so any growth would come from
        // loading.
        const int alive = TestViewer::s_alive;
        auto* copy = dynamic_cast<CTarnuDoc*>(Template(IDR_NUCLEIC_ACID)->CreateNewDocument());
        ASSERT_NE(copy, nullptr);
        CMemFile reading(file.Data());
        CArchive ar(&reading, CArchive::load);
        EXPECT_THROW(copy->LoadState(ar), CArchiveException);
        EXPECT_EQ(TestViewer::s_alive, alive);
        EXPECT_EQ(copy->GetViewerCount(), 0);
        // The failed load leaves the empty copy open; it is closed so that copies do not pile up
        // over the rounds.
        copy->OnCloseDocument();
    }
}

TEST_F(TarnuDocTest, TheWholeRecordOfSavedWorkRebuildsTheWindows) {
    CTarnuDoc* doc = OpenSequence("/work/seq/gamma.seq");
    ASSERT_NE(doc, nullptr);
    auto* hybr = AsTest(doc->OpenViewer(kHybr, 0));
    ASSERT_NE(hybr, nullptr);
    hybr->m_option = 5;
    ASSERT_NE(doc->OpenViewer(kConc, 0), nullptr);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc->SaveState(ar);
    }
    // The original is closed first, so the windows counted at the end can only belong to the copy.
    doc->OnCloseDocument();
    ASSERT_EQ(SubWindowCount(), 0);

    auto* copy = dynamic_cast<CTarnuDoc*>(Template(IDR_NUCLEIC_ACID)->CreateNewDocument());
    ASSERT_NE(copy, nullptr);
    CMemFile reading(file.Data());
    CArchive ar(&reading, CArchive::load);
    // Frames made during the load are given the same archive. The pointer is cleared right
    // afterwards, since the archive is a local object.
    CChildFrame::SetWorkArchive(&ar);
    copy->LoadState(ar);
    CChildFrame::SetWorkArchive(nullptr);
    EXPECT_EQ(reading.GetPosition(), reading.GetLength());
    EXPECT_EQ(copy->GetTitle(), "gamma.seq");
    ASSERT_EQ(copy->GetViewerCount(), 2);
    auto* again = AsTest(copy->FindViewer(kHybr));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_computedWith, 5);
    EXPECT_NE(copy->FindViewer(kConc), nullptr);
    EXPECT_EQ(SubWindowCount(), 2);
    copy->OnCloseDocument();
}

TEST_F(TarnuDocTest, ARecordWithoutWindowsRebuildsThePlaceholder) {
    CTarnuDoc* doc = OpenSequence("/work/seq/delta.seq");
    ASSERT_NE(doc, nullptr);
    doc->OpenViewer(kHybr, 0)->GetFrame()->GetWidget()->close();
    ASSERT_NE(doc->GetDocumentFrame(), nullptr);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc->SaveState(ar);
    }
    doc->OnCloseDocument();

    auto* copy = dynamic_cast<CTarnuDoc*>(Template(IDR_NUCLEIC_ACID)->CreateNewDocument());
    ASSERT_NE(copy, nullptr);
    {
        // The archive is set up in a block of its own, and no work archive is handed to the
        // frames, as this record has no viewers.
        CMemFile reading(file.Data());
        CArchive ar(&reading, CArchive::load);
        copy->LoadState(ar);
        EXPECT_EQ(reading.GetPosition(), reading.GetLength());
    }
    EXPECT_EQ(copy->GetViewerCount(), 0);
    EXPECT_NE(copy->GetDocumentFrame(), nullptr);
    copy->OnCloseDocument();

    // A viewer type that cannot be made spoils the record.
    std::vector<BYTE> bad(file.Data().begin(), file.Data().end() - 48);
    // Replaces the last 48 bytes with a viewer count of 1 and a record of type 99 with flags 0.
    // The document part stays valid, so loading fails only when the viewer is to be made.
    bad.insert(bad.end(), {1, 0, 0, 0, 99, 0, 0, 0});
    auto* broken = dynamic_cast<CTarnuDoc*>(Template(IDR_NUCLEIC_ACID)->CreateNewDocument());
    ASSERT_NE(broken, nullptr);
    MessageBoxRecorder boxes;
    CMemFile reading(bad);
    CArchive ar(&reading, CArchive::load);
    EXPECT_THROW(broken->LoadState(ar), CArchiveException);
    // The document survives the exception and can still be closed normally.
    broken->OnCloseDocument();
}

}  // namespace
