// The static splitter: panes made in a frame carry the framework's pane ids, rows
// take their sizes by the layout rules, and dragging a bar moves the rows' border.
#include <QCoreApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/doc_template.h"
#include "platform/ui/document.h"
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/splitter_wnd.h"
#include "platform/ui/view.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

// Adds nothing to CDocument; it gives the document template a class to create and the panes a
// document to attach to.
class PaneDoc : public CDocument {
    DECLARE_DYNCREATE(PaneDoc)
};
IMPLEMENT_DYNCREATE(PaneDoc, CDocument)

class PaneView : public CView {
    DECLARE_DYNCREATE(PaneView)
public:
    void OnInitialUpdate() override {
        ++m_initialUpdates;
        CView::OnInitialUpdate();
    }
    int m_initialUpdates = 0;
    // One value for each OnShowWindow call, in order, so a test can tell a single hide and show
    // from repeated ones.
    std::vector<bool> m_shows;

protected:
    void OnShowWindow(BOOL bShow, UINT) override { m_shows.push_back(bShow != FALSE); }
};
IMPLEMENT_DYNCREATE(PaneView, CView)

// A frame whose client is a splitter of two rows, the upper one 120 pixels high.
class SplitFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(SplitFrame)
public:
    CSplitterWnd m_splitter;

protected:
    // The grid has to exist before views can go into it, and the chain stops at the first failure,
    // which is returned to the frame. The create context ties both panes to the document. The
    // second row's 120 has no effect on its height, because the last row takes what is left.
    BOOL OnCreateClient() override {
        return m_splitter.CreateStatic(this, 2, 1) &&
               m_splitter.CreateView(0, 0, RUNTIME_CLASS(PaneView), CSize(0, 120), m_pCreateContext) &&
               m_splitter.CreateView(1, 0, RUNTIME_CLASS(PaneView), CSize(0, 120), m_pCreateContext);
    }
};
IMPLEMENT_DYNCREATE(SplitFrame, CMDIChildWnd)

namespace {

constexpr UINT kSplitTemplate = 310;

class SplitterTest : public ::testing::Test {
protected:
    // The order matters: the menu is registered before the main frame loads, and the template is
    // added before a document is opened. The split frame is then found from the document's first
    // view, and the event pass lets the resize reach the splitter before a test measures it.
    void SetUp() override {
        RegisterTestFrameMenu();
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_main->MoveWindow(0, 0, 900, 700);
        m_template = new CMultiDocTemplate(kSplitTemplate, RUNTIME_CLASS(PaneDoc), RUNTIME_CLASS(SplitFrame),
                                           RUNTIME_CLASS(PaneView));
        m_app.AddDocTemplate(m_template);
        m_doc = m_template->OpenDocumentFile(nullptr);
        ASSERT_NE(m_doc, nullptr);
        POSITION pos = m_doc->GetFirstViewPosition();
        auto* view = pos ? m_doc->GetNextView(pos) : nullptr;
        m_frame = view ? dynamic_cast<SplitFrame*>(view->GetParentFrame()) : nullptr;
        ASSERT_NE(m_frame, nullptr);
        m_frame->GetWidget()->resize(500, 400);
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        m_app.CloseAllDocuments(TRUE);
        // The main window may be missing when SetUp stopped early, and TearDown still runs then.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
    }

    CSplitterWnd& Splitter() { return m_frame->m_splitter; }
    // Gives null for a row outside the grid.
    PaneView* Pane(int row) { return dynamic_cast<PaneView*>(Splitter().GetPane(row, 0)); }
    // Returns the height the last layout gave the row, which is 0 for a hidden one.
    int RowHeight(int row) {
        int current = 0;
        int minimum = 0;
        Splitter().GetRowInfo(row, current, minimum);
        return current;
    }
    // The pane's rectangle in the splitter's client coordinates.
    CRect PlaceOf(CWnd* pane) {
        // GetWindowRect answers in screen coordinates, so the result is converted before it is
        // compared with the bar's rectangle.
        CRect rect;
        pane->GetWindowRect(&rect);
        Splitter().ScreenToClient(&rect);
        return rect;
    }
    // Sends the event straight to the splitter's widget, even when the point lies over a pane, and
    // handles it before returning. A move names no causing button, as Qt expects; held is the
    // button state after the event, so a release passes NoButton.
    void Mouse(QEvent::Type type, CPoint at, Qt::MouseButtons held) {
        QWidget* widget = Splitter().GetWidget();
        const QPointF point(at.x, at.y);
        QMouseEvent event(type, point, widget->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
    }

    // Must stay above m_app, which takes the log in its constructor: members are constructed in
    // the order of their declaration.
    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    CMultiDocTemplate* m_template = nullptr;
    CDocument* m_doc = nullptr;
    SplitFrame* m_frame = nullptr;
};

TEST_F(SplitterTest, PanesHaveTheFrameworkIdsAndAreViewsOfTheFrameAndTheDocument) {
    CSplitterWnd& splitter = Splitter();
    EXPECT_EQ(splitter.GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(splitter.GetParent(), m_frame);
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    // An id is the first pane's id plus 16 for each row plus the column, so row 2, column 3 gives
    // 2 * 16 + 3 = 35. The sum is made even for a cell outside this grid of two rows.
    EXPECT_EQ(splitter.IdFromRowCol(1, 0), static_cast<int>(AFX_IDW_PANE_FIRST) + 16);
    EXPECT_EQ(splitter.IdFromRowCol(2, 3), static_cast<int>(AFX_IDW_PANE_FIRST) + 35);

    PaneView* upper = Pane(0);
    PaneView* lower = Pane(1);
    ASSERT_TRUE(upper && lower);
    EXPECT_NE(upper, lower);
    EXPECT_EQ(upper->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(lower->GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST) + 16);
    EXPECT_EQ(splitter.GetDlgItem(AFX_IDW_PANE_FIRST + 16), lower);
    EXPECT_EQ(upper->GetParent(), &splitter);
    EXPECT_EQ(upper->GetParentFrame(), m_frame);
    EXPECT_EQ(lower->GetDocument(), m_doc);
    EXPECT_EQ(m_doc->GetViewCount(), 2);
    EXPECT_EQ(m_frame->GetViews().size(), 2u);
    // Both had their first update; the first made is the frame's active view.
    EXPECT_EQ(upper->m_initialUpdates, 1);
    EXPECT_EQ(lower->m_initialUpdates, 1);
    EXPECT_EQ(m_frame->GetActiveView(), upper);
    // Outside the grid there is no pane, and no second view goes into a pane.
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);
    EXPECT_EQ(splitter.GetPane(0, 1), nullptr);
    // The first call names a pane that is taken and the second a row that does not exist. Neither
    // may leave a view on the document, which the count below confirms.
    EXPECT_FALSE(splitter.CreateView(0, 0, RUNTIME_CLASS(PaneView), CSize(0, 10), nullptr));
    EXPECT_FALSE(splitter.CreateView(2, 0, RUNTIME_CLASS(PaneView), CSize(0, 10), nullptr));
    EXPECT_EQ(m_doc->GetViewCount(), 2);
}

TEST_F(SplitterTest, TheSplitterFillsTheFrameAndTheRowsShareItAroundTheBar) {
    CSplitterWnd& splitter = Splitter();
    CRect client;
    splitter.GetClientRect(&client);
    // The widget inside the MDI subwindow is the frame's client without title and border, so its
    // height is the one the splitter must fill.
    QWidget* host = qobject_cast<QMdiSubWindow*>(m_frame->GetWidget())->widget();
    // The checks below need room for the upper 120 pixels, the bar and a lower row.
    ASSERT_GT(client.Height(), 200);
    EXPECT_EQ(client.Height(), host->height());
    EXPECT_EQ(RowHeight(0), 120);
    EXPECT_EQ(RowHeight(1), client.Height() - 120 - CSplitterWnd::kBarSize);
    EXPECT_EQ(PlaceOf(Pane(0)), CRect(0, 0, client.Width(), 120));
    EXPECT_EQ(PlaceOf(Pane(1)), CRect(0, 120 + CSplitterWnd::kBarSize, client.Width(), client.Height()));
    EXPECT_EQ(splitter.GetRowBarRect(0), CRect(0, 120, client.Width(), 120 + CSplitterWnd::kBarSize));
    // The last row has no bar below it, so its rectangle is empty.
    EXPECT_TRUE(splitter.GetRowBarRect(1).IsRectEmpty());

    // A taller frame gives the room to the last row.
    m_frame->GetWidget()->resize(500, 500);
    QCoreApplication::processEvents();
    splitter.GetClientRect(&client);
    EXPECT_EQ(RowHeight(0), 120);
    EXPECT_EQ(RowHeight(1), client.Height() - 120 - CSplitterWnd::kBarSize);
}

TEST_F(SplitterTest, DraggingTheBarMovesTheBorderAndTheRowsKeepTheirNewSizes) {
    CSplitterWnd& splitter = Splitter();
    CRect client;
    splitter.GetClientRect(&client);
    const CRect bar = splitter.GetRowBarRect(0);
    // Grabs the bar two pixels below its top. That offset is kept through the drag: with the bar
    // at 120 the grab is at 122, so a move to 172 puts the border at 170 and a move to 92 puts it
    // at 90.
    const CPoint grab(40, bar.top + 2);
    Mouse(QEvent::MouseMove, grab, Qt::NoButton);
    // Hovering over the bar is enough to change the cursor; no button is held yet.
    EXPECT_EQ(splitter.GetWidget()->cursor().shape(), Qt::SplitVCursor);
    Mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    Mouse(QEvent::MouseMove, CPoint(40, grab.y + 50), Qt::LeftButton);
    // The panes follow while the bar is dragged.
    EXPECT_EQ(RowHeight(0), 170);
    EXPECT_EQ(PlaceOf(Pane(1)).top, 170 + CSplitterWnd::kBarSize);
    Mouse(QEvent::MouseMove, CPoint(40, grab.y - 30), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, CPoint(40, grab.y - 30), Qt::NoButton);
    EXPECT_EQ(RowHeight(0), 90);
    EXPECT_EQ(RowHeight(1), client.Height() - 90 - CSplitterWnd::kBarSize);
    EXPECT_EQ(PlaceOf(Pane(0)).Height(), 90);
    // The release must also let go of the mouse capture, or other windows would stay cut off from
    // the mouse.
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    // Moves after the release change nothing; a press on a pane's place is no drag.
    Mouse(QEvent::MouseMove, CPoint(40, 300), Qt::NoButton);
    EXPECT_EQ(RowHeight(0), 90);
    Mouse(QEvent::MouseMove, CPoint(40, 20), Qt::NoButton);
    EXPECT_NE(splitter.GetWidget()->cursor().shape(), Qt::SplitVCursor);

    // The new sizes last through a relayout of the frame.
    m_frame->GetWidget()->resize(520, 420);
    QCoreApplication::processEvents();
    // The drag replaced the row's ideal height of 120 with 90, so a new layout starts from 90 and
    // the last row takes the added height.
    EXPECT_EQ(RowHeight(0), 90);
}

TEST_F(SplitterTest, ARowDraggedBelowItsMinimumHidesItsPaneUntilDraggedBack) {
    CSplitterWnd& splitter = Splitter();
    // The minimum of 40 is what makes the row vanish below. SetRowInfo only stores the sizes;
    // RecalcLayout applies them.
    splitter.SetRowInfo(0, 120, 40);
    splitter.RecalcLayout();
    PaneView* upper = Pane(0);
    // Drops the calls recorded while the window was set up, so the log holds those of this drag
    // alone.
    upper->m_shows.clear();
    const CRect bar = splitter.GetRowBarRect(0);
    Mouse(QEvent::MouseButtonPress, CPoint(10, bar.top + 1), Qt::LeftButton);
    // With a grab one pixel into the bar, a move to 30 asks for a height of 29. That is below 40,
    // so the row gets 0 instead of being held at its minimum.
    Mouse(QEvent::MouseMove, CPoint(10, 30), Qt::LeftButton);
    EXPECT_EQ(RowHeight(0), 0);
    EXPECT_TRUE(upper->GetWidget()->isHidden());
    // The bar stays at the top, and the lower pane takes the room.
    EXPECT_EQ(splitter.GetRowBarRect(0).top, 0);
    EXPECT_EQ(PlaceOf(Pane(1)).top, CSplitterWnd::kBarSize);
    // The offset of one pixel from the first press still counts, although the bar has jumped to
    // the top meanwhile: 61 gives a height of 60, which is above the minimum, so the pane returns.
    Mouse(QEvent::MouseMove, CPoint(10, 61), Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, CPoint(10, 61), Qt::NoButton);
    EXPECT_EQ(RowHeight(0), 60);
    EXPECT_FALSE(upper->GetWidget()->isHidden());
    // One hide and one show; the release must not send another.
    EXPECT_EQ(upper->m_shows, (std::vector<bool>{false, true}));
}

// The layout rules on a splitter without panes in a plain window.
TEST(SplitterLayoutTest, RowsTakeTheirIdealsInOrderAndTheLastTheRest) {
    // The ideal is the height a row asks for. Below the minimum it is not shown at all.
    struct Row {
        int ideal;
        int minimum;
    };
    // The plain numbers assume a bar of 6 pixels. A hidden first row still keeps its bar: 200 - 60
    // - 2 * 6 = 128. When room runs out, 100 - 80 - 6 leaves 14 for the second row and nothing for
    // the third. A last row needing 60 finds 100 - 50 - 6 = 44, so it is hidden and the row above
    // grows to 50 + 44 = 94.
    const struct {
        const char* name;
        int height;
        std::vector<Row> rows;
        std::vector<int> expected;
    } cases[] = {
        {"all fit", 200, {{50, 10}, {60, 10}, {999, 10}}, {50, 60, 200 - 50 - 60 - 2 * CSplitterWnd::kBarSize}},
        {"an ideal below its minimum hides the row", 200, {{5, 10}, {60, 10}, {0, 0}}, {0, 60, 128}},
        {"the room runs out", 100, {{80, 0}, {50, 0}, {30, 0}}, {80, 14, 0}},
        {"a last row below its minimum gives its room to the row above", 100, {{50, 0}, {0, 60}}, {94, 0}},
        {"negative sizes count as nothing", 100, {{-20, -5}, {0, 0}}, {0, 94}},
        {"a single row takes it all", 100, {{20, 0}}, {100}},
    };
    for (const auto& c : cases) {
        ProbeWnd parent;
        ASSERT_TRUE(CreateProbe(parent, 300, c.height));
        CSplitterWnd splitter;
        ASSERT_TRUE(splitter.CreateStatic(&parent, static_cast<int>(c.rows.size()), 1)) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            splitter.SetRowInfo(static_cast<int>(i), c.rows[i].ideal, c.rows[i].minimum);
        splitter.RecalcLayout();
        std::vector<int> heights;
        for (int i = 0; i < splitter.GetRowCount(); ++i) {
            // Starting at -1 shows that GetRowInfo writes both values, since neither may come back
            // negative.
            int current = -1;
            int minimum = -1;
            splitter.GetRowInfo(i, current, minimum);
            // A negative minimum is read back as 0, as for the -5 in the case with negative sizes.
            EXPECT_EQ(minimum, std::max(0, c.rows[static_cast<std::size_t>(i)].minimum)) << c.name;
            heights.push_back(current);
        }
        EXPECT_EQ(heights, c.expected) << c.name;
        // The child window goes before its parent, both within the pass of the loop that owns
        // them.
        splitter.DestroyWindow();
        parent.DestroyWindow();
    }
    FlushDeferredDeletes();
}

TEST(SplitterLayoutTest, ColumnsAreLaidOutAcrossAndCountsOutsideTheGridAreRefused) {
    ProbeWnd parent;
    ASSERT_TRUE(CreateProbe(parent, 300, 100));
    CSplitterWnd refused;
    EXPECT_FALSE(refused.CreateStatic(&parent, 0, 1));
    // A row holds at most 16 columns, which matches the step of 16 between the pane ids of two
    // rows; a 17th would share its id with the next row's first pane.
    EXPECT_FALSE(refused.CreateStatic(&parent, 1, 17));
    EXPECT_FALSE(refused.CreateStatic(nullptr, 1, 1));
    // A refused call must leave no window behind.
    EXPECT_EQ(refused.GetWidget(), nullptr);

    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(&parent, 1, 2));
    // A splitter that already has its grid refuses a second one, and the first stays usable below.
    EXPECT_FALSE(splitter.CreateStatic(&parent, 1, 2));
    splitter.SetColumnInfo(0, 100, 0);
    splitter.RecalcLayout();
    int width = 0;
    int minimum = 0;
    splitter.GetColumnInfo(1, width, minimum);
    // The last column takes the rest, as the last row does: 300 - 100 - 6 = 194.
    EXPECT_EQ(width, 300 - 100 - CSplitterWnd::kBarSize);
    EXPECT_EQ(splitter.GetColumnBarRect(0), CRect(100, 0, 100 + CSplitterWnd::kBarSize, 100));
    // Rows and columns outside the grid read as nothing and are not set.
    splitter.SetRowInfo(3, 50, 50);
    // The variable width still holds the column's size from above, so reading 0 shows that the
    // call clears its results for a row that does not exist.
    splitter.GetRowInfo(3, width, minimum);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(minimum, 0);
    splitter.DestroyWindow();
    parent.DestroyWindow();
    FlushDeferredDeletes();
}

}  // namespace
