// Child frames: the minimum height, placements kept per viewer type, the close vote
// of the database window, the start-up bit, the icon notification and the frame's
// saved state with its views'.
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

#include "app/dialogs/search_progress.h"
#include "app/reports/print_frame.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/close_frame.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "app_test_support.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/system.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/temp_folder.h"

namespace framestest {

// The duplex window's view: scrolls, keeps its scroll state in saved work and asks
// for a taller window.
class CMainDimerView : public CTarnuScrollView {
    // Dynamic creation lets the viewer's frame build this view by itself. The tests just open
    // VT_DUPLEX_CURRENT and then look the view up with ViewOf.
    DECLARE_DYNCREATE(CMainDimerView)
public:
    // Static because the frame creates the view inside Open, before a test holds a pointer to it.
    // The height must therefore be set before opening; SetUp puts it back to 0.
    static LONG s_minHeight;
    // Codes in the order heard, including those sent while the window opens, so a test clears the
    // list before the step it wants to observe.
    std::vector<UINT> m_codes;

    void OnInitialUpdate() override {
        CTarnuScrollView::OnInitialUpdate();
        // No width, so nothing scrolls sideways. The height of 100000 is more than a 16-bit bar
        // can hold, which leaves room for the saved position of 777 to be a real scroll.
        SetScrollSizes(0, 100000);
    }

protected:
    // The record is both question and answer: m_first points to a MINMAXINFO or to a CArchive
    // depending on the code, so it may be cast only after the code has been checked.
    void OnViewerNotify(UINT code, void* record) override {
        m_codes.push_back(code);
        auto* note = static_cast<NotifyRecord*>(record);
        if (code == NOTIFY_MIN_SIZE) {
            auto* info = static_cast<MINMAXINFO*>(note->m_first);
            // Taking the larger value means the view can raise the minimum but not lower it: with
            // s_minHeight at 0 the height already in the record stands, while 150 replaces a
            // smaller one.
            info->ptMinTrackSize.y = std::max(info->ptMinTrackSize.y, s_minHeight);
        } else if (code == NOTIFY_SAVE_STATE) {
            // Writes the horizontal and vertical positions, 4 bytes each. These are the last 8
            // bytes of the saved frame state, and loading must read them back at the same point of
            // the archive.
            SaveScrollState(*static_cast<CArchive*>(note->m_first));
        } else if (code == NOTIFY_LOAD_STATE) {
            LoadScrollState(*static_cast<CArchive*>(note->m_first));
        }
    }
};
IMPLEMENT_DYNCREATE(CMainDimerView, CTarnuScrollView)
LONG CMainDimerView::s_minHeight = 0;

// The database window's view votes on closing.
class CDatabaseView : public CTarnuView {
    DECLARE_DYNCREATE(CDatabaseView)
public:
    // Answer given to the close question: 0 keeps the window open, 1 lets it go. Static so that a
    // test can change the vote without reaching into the view.
    static LONG s_allow;

protected:
    // The vote goes back in m_second of the record; other codes leave the record untouched.
    void OnViewerNotify(UINT code, void* record) override {
        if (code == NOTIFY_QUERY_CLOSE)
            static_cast<NotifyRecord*>(record)->m_second = s_allow;
    }
};
IMPLEMENT_DYNCREATE(CDatabaseView, CTarnuView)
LONG CDatabaseView::s_allow = 0;

// A pane of a window with several panes that acts when it hears kActCode: it closes
// its window or destroys another pane. Every pane logs what it heard.
constexpr UINT kActCode = NOTIFY_POSITION_CHANGED;

class CActingPane : public CWnd {
public:
    enum class Action { none, closeWindow, destroyOther };
    CActingPane(std::vector<std::string>& log, std::string name, Action action)
        : m_log(log), m_name(std::move(name)), m_action(action) {}
    // Pane to destroy on the next kActCode. It may point to the pane itself, which is how the
    // self-destroying case is set up.
    CActingPane* m_other = nullptr;

protected:
    // Handles kActCode itself and passes other messages to CWnd. The name is logged before acting,
    // since the action may delete this pane, and no member is touched between the action and the
    // return.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_VIEWER_NOTIFY || wParam != kActCode)
            return CWnd::WindowProc(message, wParam, lParam);
        m_log.push_back(m_name);
        // The exchange clears m_other before DestroyWindow runs. When the pane is its own target,
        // a later write would land in a deleted object, and when the target is another pane, a
        // second notification finds null and destroys nothing twice.
        if (m_action == Action::closeWindow)
            GetParent()->DestroyWindow();
        else if (m_action == Action::destroyOther && m_other)
            std::exchange(m_other, nullptr)->DestroyWindow();
        return 0;
    }
    // The pane frees itself once its window is gone, so the test allocates panes with new and does
    // not delete them. A pointer to a destroyed pane must not be used again.
    void PostNcDestroy() override { delete this; }

private:
    // A reference into the test's own list, so that what a pane heard can still be read after the
    // pane has deleted itself. The list has to outlive the panes.
    std::vector<std::string>& m_log;
    std::string m_name;
    Action m_action;
};

}  // namespace framestest

namespace {

using framestest::CActingPane;
using framestest::CDatabaseView;
using framestest::CMainDimerView;

class ChildFrameTest : public DocumentFixture {
protected:
    // The base fixture comes first because it supplies m_main. The rest puts shared state at known
    // values before a window is opened, so one test's placements, votes or heights don't leak into
    // the next.
    void SetUp() override {
        DocumentFixture::SetUp();
        RegisterViewerClass("CDimerViewer", MakeViewer<standin::TestViewer>);
        RegisterViewerClass("CDatabaseViewer", MakeViewer<standin::TestViewer>);
        m_settings = new CParameters;
        // Placements are stored and reused while this is on; the test for the switched-off option
        // sets it to 0 before opening its first window.
        m_settings->m_saveSizeAndPosition = 1;
        SetGlobalParameters(m_settings);
        // A blank record counts as no stored placement: GetWindowBounds is expected to return
        // false for it when nothing has been stored since.
        for (ViewerType type : {VT_DUPLEX_CURRENT, VT_HYBR_TIME})
            SetWindowBounds(type, WindowPlacementRecord{});
        // The first byte holds two set bits, 0x40 and 0x04. Closing the duplex window is expected
        // to clear 0x40 and leave 0x04.
        GetStartupWindowList() = {0x44, 0x07, 0};
        CMainDimerView::s_minHeight = 0;
        CDatabaseView::s_allow = 0;
        m_main->MoveWindow(0, 0, 1000, 800);
    }
    // The base fixture is torn down while the viewer classes and settings are still registered.
    // The global settings pointer is then cleared before the object is deleted, so it does not
    // point to freed memory.
    void TearDown() override {
        DocumentFixture::TearDown();
        RegisterViewerClass("CDimerViewer", nullptr);
        RegisterViewerClass("CDatabaseViewer", nullptr);
        SetGlobalParameters(nullptr);
        delete m_settings;
    }
    // Returns null when the viewer could not be opened, which callers check with ASSERT_NE before
    // using the frame.
    CChildFrame* Open(CTarnuDoc* doc, ViewerType type) {
        CDocViewer* viewer = doc->OpenViewer(type, 0);
        return viewer ? viewer->GetFrame() : nullptr;
    }
    // Gives null for a null frame as well as for an active view of another class, so one assertion
    // on the result covers both.
    template <class View>
    View* ViewOf(CChildFrame* frame) {
        return frame ? dynamic_cast<View*>(frame->GetActiveView()) : nullptr;
    }
    // Reads the restored rectangle instead of the current one, so the result still describes the
    // normal size when the window is minimized or maximized.
    static CRect NormalRect(CChildFrame* frame) {
        WINDOWPLACEMENT placement;
        GetWindowPlacement(*frame, &placement);
        return CRect(placement.rcNormalPosition);
    }

    CParameters* m_settings = nullptr;
};

TEST_F(ChildFrameTest, AWindowIsNeverDraggedBelowItsMinimumHeight) {
    CTarnuDoc* doc = NewSequence();
    CChildFrame* plain = Open(doc, VT_HYBR_TIME);
    ASSERT_NE(plain, nullptr);
    // A height of 10 is requested while s_minHeight is 0, so the frame's own minimum is what the
    // widget ends up with.
    plain->GetWidget()->resize(300, 10);
    EXPECT_EQ(plain->GetWidget()->height(), kChildFrameMinHeight);

    // Set before Open so that the new view answers with 150 from its first minimum-size question.
    // The same request for a height of 10 then gives 150.
    CMainDimerView::s_minHeight = 150;
    CChildFrame* tall = Open(doc, VT_DUPLEX_CURRENT);
    ASSERT_NE(tall, nullptr);
    tall->GetWidget()->resize(300, 10);
    EXPECT_EQ(tall->GetWidget()->height(), 150);
}

TEST_F(ChildFrameTest, AMovedWindowOpensAtTheSamePlaceForAnotherDocument) {
    CTarnuDoc* first = NewSequence();
    CChildFrame* frame = Open(first, VT_DUPLEX_CURRENT);
    ASSERT_NE(frame, nullptr);
    // Qt takes position and size while CRect holds edges: 40 + 420 = 460 and 50 + 260 = 310, hence
    // the rectangle (40, 50, 460, 310) expected below. The move alone stores the placement, with
    // no close needed.
    frame->GetWidget()->setGeometry(40, 50, 420, 260);
    WindowPlacementRecord stored{};
    ASSERT_TRUE(GetWindowBounds(VT_DUPLEX_CURRENT, stored));
    WINDOWPLACEMENT placement;
    // 44 bytes is the size of a WINDOWPLACEMENT: three 4-byte fields, two points of 8 bytes and a
    // rectangle of 16.
    ASSERT_TRUE(DecodeWindowPlacement(stored.data(), 44, placement));
    EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(40, 50, 460, 310));

    CTarnuDoc* second = NewSequence();
    CChildFrame* other = Open(second, VT_DUPLEX_CURRENT);
    ASSERT_NE(other, nullptr);
    // The second document must get a frame of its own, otherwise the comparison below would just
    // read the moved window again.
    ASSERT_NE(other, frame);
    EXPECT_EQ(NormalRect(other), CRect(40, 50, 460, 310));
    // Another type keeps its own placement.
    CChildFrame* hybr = Open(second, VT_HYBR_TIME);
    EXPECT_NE(NormalRect(hybr), CRect(40, 50, 460, 310));

    // Maximized, it comes back maximized.
    other->ShowWindow(SW_SHOWMAXIMIZED);
    // Stores the maximized state explicitly while the window is still open, so the third document
    // has it to read.
    other->StorePlacement();
    CTarnuDoc* third = NewSequence();
    CChildFrame* maximized = Open(third, VT_DUPLEX_CURRENT);
    ASSERT_NE(maximized, nullptr);
    EXPECT_TRUE(maximized->GetWidget()->isMaximized());
}

// Whichever goes first, viewer or frame, the placement is stored as the window goes.
TEST_F(ChildFrameTest, TheWindowGoingStoresItsPlacementWhicheverGoesFirst) {
    // The two routes tear down the same pair from opposite ends: CloseViewer starts at the viewer,
    // DestroyWindow at the frame. Both must leave the document without the viewer and with the
    // placement stored.
    for (const bool viewerFirst : {true, false}) {
        SCOPED_TRACE(viewerFirst);
        CTarnuDoc* doc = NewSequence();
        ASSERT_NE(Open(doc, VT_DUPLEX_CURRENT), nullptr);  // keeps the document open
        CChildFrame* frame = Open(doc, VT_HYBR_TIME);
        ASSERT_NE(frame, nullptr);
        frame->GetWidget()->setGeometry(30, 40, 400, 250);
        // Forget what the move stored; only the going stores it again.
        SetWindowBounds(VT_HYBR_TIME, WindowPlacementRecord{});
        if (viewerFirst)
            doc->CloseViewer(VT_HYBR_TIME);
        else
            frame->DestroyWindow();
        EXPECT_EQ(doc->FindViewer(VT_HYBR_TIME), nullptr);
        WindowPlacementRecord stored{};
        ASSERT_TRUE(GetWindowBounds(VT_HYBR_TIME, stored));
        WINDOWPLACEMENT placement;
        DecodeWindowPlacement(stored.data(), static_cast<UINT>(stored.size()), placement);
        // Edges from the geometry set above: 30 + 400 = 430 and 40 + 250 = 290. As the record was
        // blanked after the move, these values can come only from the teardown.
        EXPECT_EQ(CRect(placement.rcNormalPosition), CRect(30, 40, 430, 290));
        // Closes the remaining duplex window and lets pending messages run, so the second round
        // starts without leftovers from the first.
        doc->OnCloseDocument();
        AfxPumpMessages();
    }
}

TEST_F(ChildFrameTest, WithTheOptionOffNoPlacementIsUsed) {
    m_settings->m_saveSizeAndPosition = 0;
    CTarnuDoc* first = NewSequence();
    CChildFrame* frame = Open(first, VT_DUPLEX_CURRENT);
    ASSERT_NE(frame, nullptr);
    frame->GetWidget()->setGeometry(40, 50, 420, 260);
    WindowPlacementRecord stored{};
    // The move would have stored a placement with the option on. Here the blank record from SetUp
    // is still in place, so there is nothing to fetch.
    EXPECT_FALSE(GetWindowBounds(VT_DUPLEX_CURRENT, stored));
    CChildFrame* other = Open(NewSequence(), VT_DUPLEX_CURRENT);
    EXPECT_NE(NormalRect(other), CRect(40, 50, 460, 310));
}

TEST_F(ChildFrameTest, TheDatabaseWindowClosesOnlyWhenAViewAllows) {
    CTarnuDoc* doc = NewSequence();
    // Another window keeps the new document open once the database window goes.
    ASSERT_NE(Open(doc, VT_HYBR_TIME), nullptr);
    CChildFrame* frame = Open(doc, VT_DATABASE);
    ASSERT_NE(frame, nullptr);
    // The frame has to hold the voting view; without it the refusal below would not show that the
    // vote was asked for and obeyed.
    ASSERT_NE(ViewOf<CDatabaseView>(frame), nullptr);
    // First close with s_allow at 0. SendMessage returns after the message has been handled, so
    // the result can be checked at once: same viewer, window still visible.
    frame->SendMessage(WM_CLOSE);
    ASSERT_EQ(doc->FindViewer(VT_DATABASE), frame->GetViewer());
    EXPECT_TRUE(frame->IsWindowVisible());
    CDatabaseView::s_allow = 1;
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(doc->FindViewer(VT_DATABASE), nullptr);
}

TEST_F(ChildFrameTest, ClosingTheWindowClearsItsStartUpBitButClosingTheDocumentKeepsIt) {
    CTarnuDoc* doc = NewSequence();
    CChildFrame* frame = Open(doc, VT_DUPLEX_CURRENT);
    ASSERT_NE(frame, nullptr);
    // This second window keeps the document open, so that closing the first is a window closing
    // and not the end of the document.
    Open(doc, VT_HYBR_TIME);
    frame->SendMessage(WM_CLOSE);
    // Only the bit of the closed window goes: 0x44 without 0x40 is 0x04.
    EXPECT_EQ(GetStartupWindowList()[0], 0x04);
    EXPECT_EQ(doc->FindViewer(VT_DUPLEX_CURRENT), nullptr);

    // Restores both bits, so the second half shows that closing a whole document takes its duplex
    // window away without touching the list.
    GetStartupWindowList()[0] = 0x44;
    CTarnuDoc* other = NewSequence();
    ASSERT_NE(Open(other, VT_DUPLEX_CURRENT), nullptr);
    other->OnCloseDocument();
    EXPECT_EQ(GetStartupWindowList()[0], 0x44);
}

// A pane that closes its window, or destroys another pane, while the frame passes a
// code on: the panes that went hear nothing more.
TEST_F(ChildFrameTest, PanesMayCloseTheirWindowOrEachOtherDuringANotification) {
    using Action = CActingPane::Action;
    // The actions are given by pane index, and heard lists the names of the panes expected to log
    // the code, in order. windowStays tells whether the viewer survives the notification.
    struct Case {
        const char* what;
        std::vector<Action> actions;
        std::vector<std::string> heard;
        bool windowStays;
    };
    // In the third case pane 0 destroys pane 1 before the code reaches it, so the log is 0, 2. In
    // the last case pane 1 logs its name before destroying itself, and pane 2 must still be
    // reached.
    const Case cases[] = {
        {"the first pane closes the window", {Action::closeWindow, Action::none, Action::none}, {"0"}, false},
        {"the middle pane closes the window", {Action::none, Action::closeWindow, Action::none}, {"0", "1"}, false},
        {"a pane destroys the next", {Action::destroyOther, Action::none, Action::none}, {"0", "2"}, true},
        {"a pane destroys itself", {Action::none, Action::destroyOther, Action::none}, {"0", "1", "2"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTarnuDoc* doc = NewSequence();
        ASSERT_NE(Open(doc, VT_DUPLEX_CURRENT), nullptr);  // keeps the document open
        CChildFrame* frame = Open(doc, VT_HYBR_TIME);
        ASSERT_NE(frame, nullptr);
        // Fetched before the panes act. In the first two cases the frame is destroyed during
        // Notify, so neither frame nor viewer is used afterwards unless windowStays is set.
        CDocViewer* viewer = frame->GetViewer();
        std::vector<std::string> heard;
        std::vector<CActingPane*> panes;
        for (std::size_t i = 0; i < c.actions.size(); ++i) {
            panes.push_back(new CActingPane(heard, std::to_string(i), c.actions[i]));
            // The frame is the parent, which makes it both the one that passes the code to the
            // panes and the window that GetParent()->DestroyWindow() closes.
            ASSERT_TRUE(panes.back()->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame,
                                             static_cast<UINT>(200 + i)));
        }
        // Pane 0 targets its neighbour and pane 1 targets itself. The pointers matter only for a
        // pane whose action is destroyOther, so setting them in every case does no harm.
        panes[0]->m_other = panes[1];
        panes[1]->m_other = panes[1];
        NotifyRecord note;
        viewer->Notify(framestest::kActCode, &note);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(doc->FindViewer(VT_HYBR_TIME) != nullptr, c.windowStays);
        AfxPumpMessages();
        // A second round proves that the frame's list of panes is still usable after one was
        // destroyed. Two of the three remain, and an acting pane that survived has already cleared
        // its target, so both just log.
        if (c.windowStays) {
            heard.clear();
            viewer->Notify(framestest::kActCode, &note);
            EXPECT_EQ(heard.size(), 2u);
        }
        // The remaining panes go with the document's windows. That has to happen inside the
        // iteration, because they refer to the local heard list.
        doc->OnCloseDocument();
        AfxPumpMessages();
    }
}

TEST_F(ChildFrameTest, TheIconNotificationChangesOnlyTheIcon) {
    TempFolder folder;
    const std::string icon = folder.File("icon.png");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(icon)));
    // Ties the number 4001 to the picture just written, so the notification can name the icon by
    // number.
    RegisterIconResource(4001, icon.c_str());

    CChildFrame* frame = Open(NewSequence(), VT_DUPLEX_CURRENT);
    ASSERT_NE(frame, nullptr);
    auto* view = ViewOf<CMainDimerView>(frame);
    ASSERT_NE(view, nullptr);
    // A separate notifier with the frame as listener, so the test sends just the codes it chooses
    // straight to the frame.
    CNotifier viewer;
    viewer.AddListener(frame);
    // Drops what the view heard while opening; otherwise the check for an empty list would fail
    // whatever the icon code did.
    view->m_codes.clear();
    // The icon number travels in m_second; m_first is not needed for this code.
    NotifyRecord iconNote{nullptr, 4001};
    const CString title = frame->GetWindowText();
    viewer.Notify(NOTIFY_SET_ICON, &iconNote);
    EXPECT_EQ(frame->GetBigIconId(), 4001u);
    EXPECT_FALSE(frame->GetWidget()->windowIcon().isNull());
    EXPECT_EQ(frame->GetWindowText(), title);
    // The frame handles the icon code itself and does not pass it on to its view.
    EXPECT_TRUE(view->m_codes.empty());
    // The counterpart: an ordinary code sent the same way does reach the view, so the empty list
    // above was not due to a broken connection.
    NotifyRecord results{nullptr, 0};
    viewer.Notify(NOTIFY_RESULTS_CHANGED, &results);
    EXPECT_EQ(view->m_codes, std::vector<UINT>{NOTIFY_RESULTS_CHANGED});
}

TEST_F(ChildFrameTest, SavedFrameStateBringsBackPlacementShowStateAndTheViewsState) {
    CChildFrame* frame = Open(NewSequence(), VT_DUPLEX_CURRENT);
    ASSERT_NE(frame, nullptr);
    frame->GetWidget()->setGeometry(30, 20, 400, 300);
    ViewOf<CMainDimerView>(frame)->ScrollToPosition(0, 777);
    // Minimizing before saving makes the show state differ from the default, while the normal
    // rectangle must still be saved as set above.
    frame->ShowWindow(SW_SHOWMINIMIZED);
    CMemFile file;
    {
        // The archive is closed before the file is examined, since buffered bytes reach the file
        // only on flushing or closing.
        CArchive out(&file, CArchive::store);
        frame->SaveFrameState(out);
        out.Close();
    }
    // No bars (2 bytes), the placement (44), the view's position (8).
    ASSERT_EQ(file.Data().size(), 2u + 44u + 8u);
    // Offset 10 is the 2 bytes for the bars plus the 4-byte length and 4-byte flags that start a
    // WINDOWPLACEMENT. The low byte of the show command follows.
    EXPECT_EQ(file.Data()[10], SW_SHOWMINIMIZED);

    // Another window is made active first, to show that a window restored as minimized does not
    // take the activation.
    CChildFrame* active = Open(NewSequence(), VT_HYBR_TIME);
    ASSERT_EQ(m_main->MDIGetActive(), active);
    CMemFile in(file.Data());
    CArchive load(&in, CArchive::load);
    // The frame reads its state from this archive while it is being opened, so the archive is set
    // before Open. It is cleared right after: the pointer refers to a local object, and the next
    // frame opened would try to read from it too.
    CChildFrame::SetWorkArchive(&load);
    CChildFrame* restored = Open(NewSequence(), VT_DUPLEX_CURRENT);
    CChildFrame::SetWorkArchive(nullptr);
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->GetWidget()->isMinimized());
    EXPECT_EQ(m_main->MDIGetActive(), active);
    // The normal rectangle survives although the window comes back minimized: 30 + 400 = 430 and
    // 20 + 300 = 320.
    EXPECT_EQ(NormalRect(restored), CRect(30, 20, 430, 320));
    EXPECT_EQ(ViewOf<CMainDimerView>(restored)->GetPosition().y, 777);
}

TEST_F(ChildFrameTest, TheHelpContextIsTheViewerTypes) {
    CChildFrame* frame = Open(NewSequence(), VT_DUPLEX_CURRENT);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->OnHelpHitTest(), 0x18030u);
}

}  // namespace

namespace {

using CloseFrameTest = DocumentFixture;

TEST_F(CloseFrameTest, ThePlaceholderShowsItsTextAndSitsInTheMiddle) {
    m_main->MoveWindow(0, 0, 1000, 800);
    CTarnuDoc* doc = OpenSequence("/work/seq/alpha.seq");
    ASSERT_NE(doc, nullptr);
    // Closing the viewer's window through Qt leaves the document open, and the document then shows
    // its placeholder frame.
    doc->OpenViewer(kHybr, 0)->GetFrame()->GetWidget()->close();
    CCloseFrame* placeholder = doc->GetDocumentFrame();
    ASSERT_NE(placeholder, nullptr);
    auto* view = dynamic_cast<CCloseView*>(placeholder->GetActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetText().GetText(), CString("To close this document choose &Close command from the &File menu."));
    EXPECT_EQ(view->GetDlgItem(IDC_CLOSE_ICON), &view->GetIcon());
    EXPECT_EQ(placeholder->OnHelpHitTest(), 0x21003u);
    // Gives the centring a known size to work with; the frame must move itself to the middle again
    // after a resize.
    placeholder->GetWidget()->resize(320, 120);
    auto* subWindow = qobject_cast<QMdiSubWindow*>(placeholder->GetWidget());
    // A caption only: no system menu, no buttons.
    EXPECT_TRUE(subWindow->windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(subWindow->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                             Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // The middle is that of the MDI area's viewport, not of the main window. In a viewport 900
    // wide, a frame 320 wide would start at (900 - 320) / 2 = 290.
    const QSize space = subWindow->mdiArea()->viewport()->size();
    EXPECT_EQ(subWindow->x(), (space.width() - 320) / 2);
    EXPECT_EQ(subWindow->y(), (space.height() - 120) / 2);
}

TEST_F(CloseFrameTest, ThePrintFrameIsNeverSeen) {
    CPrtFrame* frame = new CPrtFrame;
    ASSERT_TRUE(frame->LoadFrame(0, m_main));
    CRect rect;
    frame->GetWindowRect(rect);
    // Hidden twice over: the frame has no size and also lies outside the main window's area at a
    // negative position.
    EXPECT_EQ(rect.Width(), 0);
    EXPECT_EQ(rect.Height(), 0);
    EXPECT_EQ(frame->GetWidget()->pos(), QPoint(-1000, -1000));
    frame->DestroyWindow();
}

// A global because the beep sink is a plain function, which cannot capture a counter from the
// test.
int g_frameBeeps = 0;
void CountFrameBeep(UINT) {
    ++g_frameBeeps;
}

// While a task pumps, a command sent to a document's window itself (from its bars, or
// posted) is refused: the document stays open under the task. Afterwards it closes.
TEST_F(ChildFrameTest, ACommandToTheWindowWaitsUntilTheTaskHasEnded) {
    // A quit left by an earlier test would end the dialog's loop at once.
    ClearPendingQuit();
    CTarnuDoc* doc = NewSequence();
    ASSERT_NE(doc, nullptr);
    CChildFrame* frame = Open(doc, VT_HYBR_TIME);
    ASSERT_NE(frame, nullptr);
    // The earlier sink is kept and put back after the modal run, so later tests don't count into
    // this variable.
    const MessageBeepSink previous = SetMessageBeepSink(CountFrameBeep);
    g_frameBeeps = 0;
    CSearchProgress task;
    // Queued before RunModal, which does not return until the dialog ends. The function runs
    // inside the dialog's loop, the only time in this test when a task is running.
    WhenLoopRuns([&] {
        ASSERT_TRUE(CSearchProgress::IsTaskRunning());
        // The command counts as handled even though it is refused; the beep and the unchanged
        // document count are what show the refusal.
        EXPECT_TRUE(frame->OnCmdMsg(ID_FILE_CLOSE));
        ASSERT_NE(task.GetDialog(), nullptr);
        // Ends the loop, without which RunModal would not return.
        task.GetDialog()->EndDialog(IDOK);
    });
    task.RunModal(TIMER_RESTRICTION_SITES);
    SetMessageBeepSink(previous);
    EXPECT_EQ(g_frameBeeps, 1);
    EXPECT_EQ(m_app.GetDocManager()->GetOpenDocumentCount(), 1);
    EXPECT_TRUE(frame->OnCmdMsg(ID_FILE_CLOSE));
    // The closed document's objects are deleted later, so the pending deletions are run before the
    // count is read.
    FlushDeferredDeletes();
    EXPECT_EQ(m_app.GetDocManager()->GetOpenDocumentCount(), 0);
}

}  // namespace
