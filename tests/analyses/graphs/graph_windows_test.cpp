// The graph windows on the sample sequence under the offscreen platform.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analyses/graphs/graph_viewer.h"
#include "analyses/graphs/large_view.h"
#include "analyses/graphs/main_graph_view.h"
#include "analyses/graphs/stability_graph_views.h"
#include "analyses/graphs/style_dlg.h"
#include "app/documents/search_expert.h"
#include "app/drawing/colors.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/frequency_table.h"
#include "chemistry/sequence/position_set.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/settings/parameters.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dc.h"
#include "platform/ui/window_placement.h"
#include "tests/analyses/analysis_window_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/temp_folder.h"

namespace {

// Counts the notifications a document sends.
class CodeCounter : public CListener {
public:
    void OnNotify(UINT code, void*) override { codes.push_back(code); }
    // Adds each comparison as 0 or 1, so the result is the number of times the code was heard
    // since the counter was made.
    int Count(UINT code) const {
        int n = 0;
        for (const UINT c : codes)
            n += c == code;
        return n;
    }
    std::vector<UINT> codes;
};

class GraphWindowTest : public AnalysisWindowFixture {
protected:
    // The style chooser is static and would outlive the test that set it, so the hooks are reset
    // here, before the base fixture takes its own things down.
    void TearDown() override {
        CGraphView::SetStyleChooser(nullptr);
        SetFrequencyDataChooser(nullptr);
        AnalysisWindowFixture::TearDown();
    }
    // The fixed frame size and the event loop pass settle the layout first; the tests below
    // compute pixel columns and pane edges from it. The result may be null when the window did not
    // open.
    CGraphViewer* OpenGraph(UINT id, ViewerType type) {
        CGraphViewer* viewer = Open<CGraphViewer>(id, type);
        if (viewer && viewer->GetFrame()) {
            viewer->GetFrame()->GetWidget()->resize(900, 600);
            QCoreApplication::processEvents();
        }
        return viewer;
    }
    template <class View>
    View* GraphOf(CGraphViewer* viewer) {
        return ViewOf<View>(viewer);
    }
    // The document's own settings get the shipped 6-mer table, as loading the
    // frequency data gives them.
    void GiveKmerTable() {
        // The reader fills both the counts and k from the file, and the new table goes into the
        // parameters as a raw pointer. The assertion refuses to overwrite an existing table, which
        // would be lost; a test that wants another one has to delete the old table first.
        CTextScanner scanner(CString(TARNU_SOURCE_DATA_DIR "/FREQUENCIES/GBPRI.FR6"));
        std::vector<WORD> counts;
        WORD k = 0;
        ReadFrequencyTable(scanner, counts, k);
        CParameters* own = m_doc->GetParameters();
        ASSERT_EQ(own->m_frqTable, nullptr);
        own->m_frqTable = new CFrqTable(own, std::move(counts), k);
    }
    // Invalidate marks the whole window and UpdateWindow paints it at once, so a pixel read right
    // after this call sees the new drawing without waiting for the event loop.
    static void Paint(CWnd& wnd) {
        wnd.Invalidate();
        wnd.UpdateWindow();
    }
    static void PaintAll(CGraphView& view) {
        Paint(view);
        Paint(view.GetPositionPane());
        Paint(view.GetPlotPane());
        Paint(view.GetInfoPane());
    }
    // The event goes straight to the window's widget and is handled before the call returns. The
    // point is in that widget's own coordinates. On a release the set of held buttons is empty,
    // while for a press or a move it contains the button, which is how a drag is told from a plain
    // move.
    static void Mouse(CWnd& wnd, QEvent::Type type, CPoint point, Qt::MouseButton button = Qt::LeftButton) {
        const QPointF local(point.x, point.y);
        QMouseEvent event(type, local, wnd.GetWidget()->mapToGlobal(local), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(wnd.GetWidget(), &event);
    }
    // Press and release are separate calls, so a test can hold a key by sending several presses
    // and only later a release.
    static void Key(CWnd& wnd, int key, bool press) {
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(wnd.GetWidget(), &event);
    }
    // Asks a target about a command by passing a CCmdUI through OnCmdMsg. The tests call the same
    // method with a null pointer to carry the command out. The menu text and the check mark are
    // copied only for callers that ask for them.
    static bool Enabled(CCmdTarget& target, UINT id, CString* text = nullptr, int* check = nullptr) {
        CCmdUI ui(id);
        target.OnCmdMsg(id, &ui);
        if (text)
            *text = ui.m_strText;
        if (check)
            *check = ui.m_nCheck;
        return ui.m_bEnabled;
    }
    // The pixels of a pane along one column and one row.
    static std::vector<COLORREF> Pixels(CWnd& pane, int x, int y) {
        CClientDC dc(&pane);
        CRect client;
        pane.GetClientRect(&client);
        std::vector<COLORREF> pixels;
        for (int j = 0; j < client.bottom; ++j)
            pixels.push_back(dc.GetPixel(x, j));
        for (int i = 0; i < client.right; ++i)
            pixels.push_back(dc.GetPixel(i, y));
        return pixels;
    }
};

// The k-mer table has to be in place before the windows open, because without it the frequency
// graph would ask for a file. The list is reset as well, so that the windows tested are those of
// the start-up list and not of an earlier test's leftovers.
TEST_F(GraphWindowTest, TheSampleOpensWithItsStartUpGraphWindows) {
    GiveKmerTable();
    // The program's own start-up list.
    ResetWindowList();
    m_doc->OpenInitialWindows();
    QCoreApplication::processEvents();
    auto* main = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_MAIN_GRAPH));
    auto* stability = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_STABILITY_CURRENT));
    auto* frequency = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_FREQUENCIES));
    ASSERT_TRUE(main && stability && frequency);
    const int tarnu = Pool().GetTarnuLength();
    CString mer;
    mer.Format("[%d-mer]", tarnu);
    EXPECT_NE(Title(main).find(mer.c_str()), std::string::npos) << Title(main);
    EXPECT_NE(Title(stability).find("Internal Stability"), std::string::npos) << Title(stability);
    EXPECT_NE(Title(frequency).find("Frequencies of "), std::string::npos) << Title(frequency);
    EXPECT_NE(ViewOf<CMainGraphView>(main), nullptr);
    EXPECT_NE(ViewOf<CInternalStabilityGraphView>(stability), nullptr);
    EXPECT_NE(ViewOf<CFrequencyView>(frequency), nullptr);
    // The internal stability windows cover the tarnu with pentamers.
    EXPECT_EQ(stability->m_windowsPerTarnu, tarnu - 5 + 1);
    // The main graph has one value for each place where a tarnu can start. A sequence of 100
    // letters and a tarnu of 20 give 100 - 20 + 1 = 81.
    EXPECT_EQ(main->m_count, Pool().GetSequenceLength() - tarnu + 1);
    // The document's graph commands are there; the primer graphs wait for their primer.
    EXPECT_TRUE(Enabled(*m_doc, ID_MAIN_GRAPH));
    EXPECT_TRUE(Enabled(*m_doc, ID_STABILITY_CURRENT));
    EXPECT_TRUE(Enabled(*m_doc, ID_SEQUENCE_FREQUENCY));
    EXPECT_FALSE(Enabled(*m_doc, ID_STABILITY_UPPER));
    // The same command was disabled a line earlier; filling the upper slot is the single change
    // between the two checks.
    SetPrimer(CSequenceDataPool::kUpper, 10, 20);
    EXPECT_TRUE(Enabled(*m_doc, ID_STABILITY_UPPER));
}

// The places kept for the start-up graphs are global: each case starts without them
// and puts back what it found.
class KeptGraphPlaces {
public:
    // Each place is read before it is overwritten with an empty record, so that nothing kept from
    // elsewhere decides the layout under test.
    KeptGraphPlaces() {
        for (std::size_t i = 0; i < std::size(kTypes); ++i) {
            GetWindowBounds(kTypes[i], m_kept[i]);
            SetWindowBounds(kTypes[i], WindowPlacementRecord{});
        }
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~KeptGraphPlaces() {
        for (std::size_t i = 0; i < std::size(kTypes); ++i)
            SetWindowBounds(kTypes[i], m_kept[i]);
    }
    // The order of this list links each type to its slot in m_kept; the constructor and the
    // destructor both walk it by the same index.
    static constexpr ViewerType kTypes[] = {VT_MAIN_GRAPH, VT_STABILITY_CURRENT, VT_FREQUENCIES};

private:
    WindowPlacementRecord m_kept[std::size(kTypes)]{};
};

// Reads the normal position, which is the rectangle of the window when neither minimized nor
// maximized. It uses EXPECT because the ASSERT macros return without a value and cannot stand in a
// function that returns one; the chained conditions keep a null viewer or frame from being used.
CRect PlaceOf(const CGraphViewer* viewer) {
    WINDOWPLACEMENT placement;
    EXPECT_TRUE(viewer && viewer->GetFrame() && GetWindowPlacement(*viewer->GetFrame(), &placement));
    return placement.rcNormalPosition;
}

// The start-up graphs share the area: the main graph across the top half, internal
// stability and frequencies side by side below it; they follow the area while the
// user leaves them where they were put.
TEST_F(GraphWindowTest, TheStartUpGraphsTileTheAreaWithTheMainGraphAcrossTheTop) {
    KeptGraphPlaces kept;
    GiveKmerTable();
    ResetWindowList();
    m_doc->OpenInitialWindows();
    QCoreApplication::processEvents();
    const auto* main = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_MAIN_GRAPH));
    const auto* stability = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_STABILITY_CURRENT));
    const auto* frequency = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_FREQUENCIES));
    ASSERT_TRUE(main && stability && frequency);
    // The second size shows that windows already open follow the area. With a room of 1000 by 700,
    // for example, the main graph takes (0, 0, 1000, 350), stability (0, 350, 500, 700) and
    // frequencies (500, 350, 1000, 700), so neighbours share an edge and leave no gap.
    for (const CSize size : {CSize(1000, 800), CSize(1200, 900)}) {
        m_main->MoveWindow(0, 0, size.cx, size.cy);
        QCoreApplication::processEvents();
        // The room is asked from the main window after the layout has run, not computed from the
        // outer size, since the window's own parts take some of that.
        CRect room;
        m_main->GetMDIClientRect(&room);
        const LONG w = room.Width();
        const LONG h = room.Height();
        ASSERT_GT(h, 400) << size.cx;
        EXPECT_EQ(PlaceOf(main), CRect(0, 0, w, h / 2)) << size.cx;
        EXPECT_EQ(PlaceOf(stability), CRect(0, h / 2, w / 2, h)) << size.cx;
        EXPECT_EQ(PlaceOf(frequency), CRect(w / 2, h / 2, w, h)) << size.cx;
    }
}

// Without the frequency data the two others tile; a place kept for a window wins.
TEST_F(GraphWindowTest, AKeptPlaceWinsAndTheOthersShareTheRest) {
    KeptGraphPlaces kept;
    // Three things together keep the frequency graph from opening: no table in the pool, a data
    // file that does not exist, and a user who cancels the file dialog. The dialog handler has to
    // be in place before the initial windows open, as the question comes up during that call.
    Pool().DropFrequencyTable();
    const TempFolder folder;
    m_doc->GetParameters()->m_frqDB = folder.File("missing.fr6").c_str();
    ClearPendingQuit();
    WhenFileDialogOpens([](QFileDialog& dialog) { dialog.reject(); });
    WINDOWPLACEMENT stored;
    stored.rcNormalPosition = CRect(30, 40, 530, 340);
    // Only the main graph gets a place here; the guard above has emptied the places of the other
    // two, so stability is still tiled.
    SetWindowBounds(VT_MAIN_GRAPH, EncodeWindowPlacement(stored));
    ResetWindowList();
    m_doc->OpenInitialWindows();
    QCoreApplication::processEvents();
    const auto* main = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_MAIN_GRAPH));
    const auto* stability = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_STABILITY_CURRENT));
    ASSERT_TRUE(main && stability);
    ASSERT_EQ(m_doc->FindViewer(VT_FREQUENCIES), nullptr);
    CRect room;
    m_main->GetMDIClientRect(&room);
    EXPECT_EQ(PlaceOf(main), CRect(30, 40, 530, 340));
    // Stability has the lower half to itself and takes its full width, but it does not grow into
    // the upper half, although the main graph sits elsewhere. In a room of 1000 by 700 it is (0,
    // 350, 1000, 700).
    EXPECT_EQ(PlaceOf(stability), CRect(0, room.Height() / 2, room.Width(), room.Height()));
}

// Original Defaults tells each open graph window every display option it put back.
TEST_F(GraphWindowTest, OriginalDefaultsPutsBackTheDisplayOptionsOfTheOpenGraphs) {
    GiveKmerTable();
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    CGraphViewer* stability = OpenGraph(ID_STABILITY_CURRENT, VT_STABILITY_CURRENT);
    CGraphViewer* frequency = OpenGraph(ID_SEQUENCE_FREQUENCY, VT_FREQUENCIES);
    ASSERT_TRUE(main && stability && frequency);
    // One row changes one option through the document and reads it back through a pointer to the
    // viewer's member, so a single loop can check flags, zoom steps and the plot kind.
    struct Case {
        const char* what;
        CGraphViewer* viewer;
        std::function<void(CGraphViewer*)> change;
        BYTE CGraphViewer::*shown;
        BYTE byDefault;
    };
    // The lambdas capture this local copy of the pointer; a member such as m_doc could not be
    // captured by value on its own, only through this.
    CSequenceDoc* doc = m_doc;
    // The TRUE given to the Show calls is not the new state of the option: each of those options
    // starts at 1, and the loop below requires a different value after the call.
    const Case cases[] = {
        {"main kind", main, [doc](CGraphViewer*) { doc->SetMainGraphKind(2); }, &CGraphViewer::m_kind, 1},
        {"main zoom", main, [doc](CGraphViewer* v) { doc->SetGraphZoom(v, 1); }, &CGraphViewer::m_zoom, 0},
        {"main translation", main, [doc](CGraphViewer* v) { doc->ShowTranslation(v, TRUE); },
         &CGraphViewer::m_showTranslation, 1},
        {"main mean", main, [doc](CGraphViewer* v) { doc->ShowMeanLine(v, TRUE); }, &CGraphViewer::m_showMean, 1},
        {"main thresholds", main, [doc](CGraphViewer* v) { doc->ShowThresholds(v, TRUE); },
         &CGraphViewer::m_showThresholds, 1},
        {"stability zoom", stability, [doc](CGraphViewer* v) { doc->SetGraphZoom(v, 2); }, &CGraphViewer::m_zoom, 0},
        {"stability marks", stability, [doc](CGraphViewer* v) { doc->ShowMemoryTableMarks(v, TRUE); },
         &CGraphViewer::m_showTableMarks, 1},
        {"stability mean", stability, [doc](CGraphViewer* v) { doc->ShowMeanLine(v, TRUE); }, &CGraphViewer::m_showMean,
         1},
        {"stability thresholds", stability, [doc](CGraphViewer* v) { doc->ShowThresholds(v, TRUE); },
         &CGraphViewer::m_showThresholds, 1},
        {"frequency zoom", frequency, [doc](CGraphViewer* v) { doc->SetGraphZoom(v, 1); }, &CGraphViewer::m_zoom, 0},
        {"frequency thresholds", frequency, [doc](CGraphViewer* v) { doc->ShowThresholds(v, TRUE); },
         &CGraphViewer::m_showThresholds, 1},
    };
    // All options are changed before the defaults are applied, so one call has to put back several
    // options in the same window. The assertion makes sure that each change took effect; otherwise
    // the later comparison with the default would prove nothing.
    for (const Case& c : cases) {
        c.change(c.viewer);
        ASSERT_NE(c.viewer->*c.shown, c.byDefault) << c.what;
    }
    m_doc->ApplyOriginalDefaults();
    QCoreApplication::processEvents();
    for (const Case& c : cases)
        EXPECT_EQ(c.viewer->*c.shown, c.byDefault) << c.what;
}

TEST_F(GraphWindowTest, ScrollingOneGraphScrollsTheOthersOfTheDocument) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    CGraphViewer* stability = OpenGraph(ID_STABILITY_CURRENT, VT_STABILITY_CURRENT);
    ASSERT_TRUE(main && stability);
    auto* mainView = GraphOf<CMainGraphView>(main);
    auto* otherView = GraphOf<CInternalStabilityGraphView>(stability);
    ASSERT_TRUE(mainView && otherView);
    // A current tarnu in the middle of both windows: centring one centres the other.
    m_doc->SetCurrentPosition(1500, nullptr);
    QCoreApplication::processEvents();
    mainView->Centre(true);
    const LONG mainFirst = mainView->GetFirstVisiblePos();
    const LONG otherFirst = otherView->GetFirstVisiblePos();
    ASSERT_GT(mainFirst, 1300);
    ASSERT_GT(otherFirst, 1300);
    CLongScrollBar& bar = mainView->GetScrollBar();
    // Tracking the thumb moves only the window being scrolled. The position and end codes that
    // follow are what make the other windows move.
    bar.SendScroll(SB_THUMBTRACK, bar.ToBarPos(mainFirst - 30));
    EXPECT_EQ(otherView->GetFirstVisiblePos(), otherFirst) << "the others wait for the thumb's release";
    bar.SendScroll(SB_THUMBPOSITION, bar.ToBarPos(mainFirst - 30));
    bar.SendScroll(SB_ENDSCROLL);
    QCoreApplication::processEvents();
    EXPECT_EQ(mainView->GetFirstVisiblePos(), mainFirst - 30);
    // The other window moves by the same distance, not to the same first position. Had the main
    // graph started at 1440 and this one at 1450, they would now stand at 1410 and 1420.
    EXPECT_EQ(otherView->GetFirstVisiblePos(), otherFirst - 30) << "back by the same 30 positions";
    EXPECT_EQ(Pool().m_currentPosition, 1500) << "scrolling leaves the current position";
}

TEST_F(GraphWindowTest, TheCrossHairDrawnAndErasedLeavesTheSurfaceAsItWas) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    // The panes are painted before the first sample, so that it holds the finished plot and later
    // differences come from the cross hair.
    PaintAll(*view);
    CGraphRulerView& ruler = view->GetRuler();
    CPlotView& plot = view->GetPlotPane();
    CRect plotRect;
    plot.GetWindowRect(&plotRect);
    // The cross hair takes its points in the ruler's coordinates, so the plot's rectangle goes
    // from its window to the screen and from there into the ruler.
    ruler.ScreenToClient(&plotRect);
    view->Activate();
    const int bw = view->GetBaseWidth();
    // Two pixels into column 10 is still inside that column, while the line itself is looked for
    // at the column's middle. For a base width of 8 the mouse is at 82 and the sampled column at
    // 84.
    const CPoint point(10 * bw + 2, plotRect.top + 20);
    const int paneX = 10 * bw + bw / 2;
    const std::vector<COLORREF> clean = Pixels(plot, paneX, 5);
    ruler.MoveTo(point);
    ASSERT_TRUE(ruler.IsCursorShown());
    EXPECT_EQ(ruler.PointedPosition(), view->GetFirstVisiblePos() + 10);
    EXPECT_NE(Pixels(plot, paneX, 5), clean) << "the vertical line crosses the plot";
    // The value shown is compared with the graph's value at the pointed column, not with the
    // height at which the mouse stands.
    EXPECT_NEAR(ruler.PointedValue(), main->ValueAt(ruler.PointedPosition()), 1e-4);
    // Moving draws it elsewhere; disabling erases it.
    ruler.MoveTo(CPoint(point.x + 3 * bw, point.y));
    view->DisableCursor();
    EXPECT_FALSE(ruler.IsCursorShown());
    EXPECT_EQ(Pixels(plot, paneX, 5), clean);
}

TEST_F(GraphWindowTest, ZoomChangesHideAndShowThePanes) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(main->m_zoom, 0);
    EXPECT_TRUE(view->GetPlotPane().IsWindowVisible());
    EXPECT_FALSE(view->GetOverview()->IsWindowVisible());
    // The command numbers run one ahead of the stored zoom: ID_ZOOM_3 stores 2 and ID_ZOOM_1
    // stores 0. The new value also goes into the document's parameters.
    view->OnCmdMsg(ID_ZOOM_3, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->m_zoom, 2);
    EXPECT_EQ(m_doc->GetParameters()->m_zoomM, 2);
    EXPECT_FALSE(view->GetPlotPane().IsWindowVisible());
    EXPECT_FALSE(view->GetRuler().IsWindowVisible());
    // The primer buttons belong to the detailed panes and disappear together with them, leaving
    // the overview in their place.
    EXPECT_FALSE(view->GetPrimerButton('U').IsWindowVisible());
    EXPECT_TRUE(view->GetOverview()->IsWindowVisible());
    EXPECT_EQ(view->GetOverview()->Geometry().graphHeight, kOverviewGraphZoom2);
    EXPECT_FALSE(Enabled(*view, ID_SHOW_THRESHOLDS)) << "no threshold lines at zoom 3";
    EXPECT_FALSE(Enabled(*view, ID_GRAPH_STYLE));
    view->OnCmdMsg(ID_ZOOM_1, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->GetPlotPane().IsWindowVisible());
    EXPECT_TRUE(view->GetPrimerButton('U').IsWindowVisible());
    EXPECT_FALSE(view->GetOverview()->IsWindowVisible());
}

TEST_F(GraphWindowTest, TheStyleCommandChangesThePlot) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(main->m_style, 0);
    CPlotView& plot = view->GetPlotPane();
    PaintAll(*view);
    CRect client;
    plot.GetClientRect(&client);
    const int bw = view->GetBaseWidth();
    // A column away from the current tarnu: the bottom of its bar.
    const LONG column = view->GetCurrentPosition() - view->GetFirstVisiblePos() + 30;
    // The column is counted from the first visible position, so this x is the middle of its bar.
    // Two pixels above the bottom edge even a low bar is hit.
    const int x = static_cast<int>(column) * bw + bw / 2;
    const COLORREF bar = CClientDC(&plot).GetPixel(x, client.bottom - 2);
    EXPECT_EQ(bar, ColorByIndex(11));
    // The variable is static so that the chooser's lambda can use it without a capture. Its start
    // value 9 is neither of the two styles, so a chooser that was never called would be noticed.
    static BYTE offered = 9;
    CGraphView::SetStyleChooser([](BYTE& style, UINT first, UINT second) {
        offered = style;
        EXPECT_EQ(first, 250u);
        EXPECT_EQ(second, 243u);
        // The style goes in and out through the same reference: the chooser first sees the present
        // style, then writes the new one, and returning true accepts it.
        style = 1;
        return true;
    });
    view->OnCmdMsg(ID_GRAPH_STYLE, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(main->m_style, 1);
    EXPECT_EQ(m_doc->GetParameters()->m_styleM, 1);
    // Any repaint still pending after the style change is carried out now; otherwise the pixel
    // could still belong to the old bars.
    plot.UpdateWindow();
    EXPECT_EQ(CClientDC(&plot).GetPixel(x, client.bottom - 2), RGB(255, 255, 255)) << "a line with dots: no bar";
}

TEST_F(GraphWindowTest, TheStyleDialogFramesTheChosenSampleAndTabToggles) {
    CBitmap first;
    CBitmap second;
    ASSERT_TRUE(first.LoadBitmap(250));
    ASSERT_TRUE(second.LoadBitmap(243));
    // The dialog holds plain pointers to the two bitmaps, which are therefore declared before it
    // and live longer. Style and samples are set before Create, and the frames are checked right
    // after it.
    CStyleDlg dialog;
    dialog.m_style = 1;
    dialog.m_pSample0 = &first;
    dialog.m_pSample1 = &second;
    ASSERT_TRUE(dialog.Create(CStyleDlg::kTemplateId));
    EXPECT_TRUE(dialog.GetDlgItem(CStyleDlg::kFrame1)->IsWindowVisible());
    EXPECT_FALSE(dialog.GetDlgItem(CStyleDlg::kFrame0)->IsWindowVisible());
    // The message is built by hand and given directly to the translation step. A true result means
    // that the dialog used up the Tab key itself, so the key does not go on to move the focus.
    MSG tab{&dialog, WM_KEYDOWN, VK_TAB, 0};
    EXPECT_TRUE(dialog.PreTranslateMessage(&tab));
    EXPECT_EQ(dialog.m_style, 0);
    EXPECT_TRUE(dialog.GetDlgItem(CStyleDlg::kFrame0)->IsWindowVisible());
    dialog.PreTranslateMessage(&tab);
    EXPECT_EQ(dialog.m_style, 1) << "twice is unchanged";
    // Choosing the style that is already set leaves it alone, unlike Tab, which switches to the
    // other one each time.
    dialog.Choose(1);
    EXPECT_EQ(dialog.m_style, 1);
    dialog.DestroyWindow();
}

TEST_F(GraphWindowTest, HoldingAKeyNotifiesOnceAtTheRelease) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    CodeCounter counter;
    m_doc->AddListener(&counter);
    const LONG start = Pool().m_currentPosition;
    // Ten presses without a release stand for a key held down. The position in the pool moves at
    // each press, but listeners hear nothing until the key comes up, which spares them nine
    // intermediate updates.
    for (int i = 0; i < 10; ++i)
        Key(*view, Qt::Key_Right, true);
    EXPECT_EQ(Pool().m_currentPosition, start + 10);
    EXPECT_EQ(counter.Count(NOTIFY_POSITION_CHANGED), 0);
    Key(*view, Qt::Key_Right, false);
    EXPECT_EQ(counter.Count(NOTIFY_POSITION_CHANGED), 1);
    m_doc->RemoveListener(&counter);
}

TEST_F(GraphWindowTest, TheLastButtonMakesTheLastTarnuCurrent) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    CodeCounter counter;
    m_doc->AddListener(&counter);
    view->OnCmdMsg(ID_GRAPH_LAST, nullptr);
    // The last place is the last one where a whole tarnu still fits, counted from zero. With 100
    // letters and a tarnu of 20 it is 80, not 99.
    EXPECT_EQ(Pool().m_currentPosition, Pool().GetSequenceLength() - Pool().GetTarnuLength());
    EXPECT_EQ(counter.Count(NOTIFY_POSITION_CHANGED), 1);
    view->OnCmdMsg(ID_GRAPH_FIRST, nullptr);
    EXPECT_EQ(Pool().m_currentPosition, 0);
    m_doc->RemoveListener(&counter);
}

TEST_F(GraphWindowTest, TheUpperPrimerButtonSetsThePrimerAndItsPicture) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    // The picture number is checked before and after, so the button has to follow the slot: empty
    // at first, filled by the command.
    EXPECT_EQ(view->GetPrimerButton('U').GetUpPicture(), 214u);
    view->OnCmdMsg(ID_UPPER_BUTTON, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Pool().GetUpper()->GetCurrent().IsEmpty());
    EXPECT_EQ(view->GetPrimerButton('U').GetUpPicture(), 210u);
    // Only the upper slot was filled, so the lower button must not take over the upper one's
    // picture.
    EXPECT_EQ(view->GetPrimerButton('L').GetUpPicture(), 216u);
}

TEST_F(GraphWindowTest, TranslationAndKindCommandsFollowTheirRules) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    CString text;
    ASSERT_TRUE(main->m_showTranslation);
    EXPECT_TRUE(Enabled(*view, ID_SHOW_TRANSLATION, &text));
    // The menu text names what the command will do, not the present state: while the translation
    // is shown it offers to hide it.
    EXPECT_EQ(std::string(text), "Hide &Translation");
    EXPECT_TRUE(Enabled(*view, ID_FRAME_2));
    CRect lowerBefore;
    view->GetPrimerButton('L').GetWindowRect(&lowerBefore);
    view->OnCmdMsg(ID_SHOW_TRANSLATION, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(main->m_showTranslation);
    EXPECT_FALSE(Enabled(*view, ID_FRAME_2)) << "no reading frame without the translation";
    Enabled(*view, ID_SHOW_TRANSLATION, &text);
    EXPECT_EQ(std::string(text), "Show &Translation");
    CRect lowerAfter;
    // The layout has to run before this second measurement, or both rectangles would show the
    // button in its old row.
    view->GetPrimerButton('L').GetWindowRect(&lowerAfter);
    EXPECT_EQ(lowerAfter.top - lowerBefore.top, view->GetInfoPane().RowHeight() + 2)
        << "the button goes down to the Lower Primer row, now the last";
    // Degeneracy only for a sequence with ambiguous letters.
    const std::string letters(Pool().GetSequence(), static_cast<std::size_t>(Pool().GetSequenceLength()));
    const bool ambiguous = letters.find_first_not_of("ACGTUI") != std::string::npos;
    EXPECT_EQ(Enabled(*view, ID_GRAPH_DEGENERACY_KIND), ambiguous);
    EXPECT_TRUE(Enabled(*view, ID_GRAPH_TM));
    int check = 0;
    view->OnCmdMsg(ID_GRAPH_GC, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->m_kind, kPlotGC);
    Enabled(*view, ID_GRAPH_GC, nullptr, &check);
    EXPECT_EQ(check, 1);
    EXPECT_NE(Title(main).find("GC% ["), std::string::npos) << Title(main);
    // A 60-letter tarnu has no Tm graph.
    m_doc->SetTarnuLength(60, FALSE);
    QCoreApplication::processEvents();
    // The graph's window follows the new tarnu length, and the allowed kinds are judged anew with
    // it: Tm is refused while stability stays available.
    EXPECT_EQ(main->m_window, 60);
    EXPECT_FALSE(Enabled(*view, ID_GRAPH_TM));
    EXPECT_TRUE(Enabled(*view, ID_GRAPH_STABILITY_KIND));
}

TEST_F(GraphWindowTest, DraggingOverMarkedCellsClearsThemAndNotifiesOnce) {
    CGraphViewer* stability = OpenGraph(ID_STABILITY_CURRENT, VT_STABILITY_CURRENT);
    ASSERT_NE(stability, nullptr);
    auto* view = GraphOf<CInternalStabilityGraphView>(stability);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(stability->m_showTableMarks);
    // Tables are numbered from zero, so index 1 is the one labelled R2 and index 0 is R1.
    CBitArray& r2 = m_doc->GetSearchExpert()->GetTable(1);
    // Eight cells are marked but the drag crosses only five, so the remaining ones show that
    // clearing stops where the mouse was released.
    const LONG first = view->GetFirstVisiblePos();
    for (LONG p = first; p < first + 8; ++p)
        r2.Add(p);
    PaintAll(*view);
    CRect info;
    view->GetInfoPane().GetWindowRect(&info);
    view->GetRuler().ScreenToClient(&info);
    const int bw = view->GetBaseWidth();
    const int y = info.top + view->GetInfoPane().StripTop() + 6 + 3;  // inside R2
    CodeCounter counter;
    m_doc->AddListener(&counter);
    CGraphRulerView& ruler = view->GetRuler();
    // The first cell is marked when the button goes down, and the cells crossed afterwards are
    // cleared as well. Each point is the middle of a column: with a base width of 8 the drag runs
    // through x = 4, 12, 20, 28 and 36.
    Mouse(ruler, QEvent::MouseButtonPress, CPoint(bw / 2, y));
    EXPECT_TRUE(ruler.IsDragging());
    for (int k = 1; k < 5; ++k)
        Mouse(ruler, QEvent::MouseMove, CPoint(k * bw + bw / 2, y));
    Mouse(ruler, QEvent::MouseButtonRelease, CPoint(4 * bw + bw / 2, y));
    EXPECT_FALSE(ruler.IsDragging());
    for (LONG p = first; p < first + 5; ++p)
        EXPECT_FALSE(r2.Test(p)) << p;
    EXPECT_TRUE(r2.Test(first + 5));
    EXPECT_EQ(r2.IsModifiedByHand(), 1);
    // The five cells change one by one, yet listeners hear of the table a single time for the
    // whole drag.
    ASSERT_EQ(counter.Count(NOTIFY_TABLE_CHANGED), 1);
    EXPECT_EQ(m_doc->GetSearchExpert()->GetTable(0).GetCount(), 0) << "R1 untouched";
    m_doc->RemoveListener(&counter);
}

TEST_F(GraphWindowTest, TableButtonsFollowTheCurrentTableAndMarksResizeTheInfoPane) {
    CGraphViewer* stability = OpenGraph(ID_STABILITY_CURRENT, VT_STABILITY_CURRENT);
    ASSERT_NE(stability, nullptr);
    auto* view = GraphOf<CInternalStabilityGraphView>(stability);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(m_doc->GetSearchExpert()->GetCurrentTableIndex(), 0);
    // The picture shows whether a table is the current one: button 0 has 223 while its table is
    // current and 221 once R2 has taken over.
    EXPECT_EQ(view->GetTableButton(0).GetUpPicture(), 223u);
    view->OnCmdMsg(ID_TABLE_BUTTON_R2, nullptr);
    EXPECT_EQ(m_doc->GetSearchExpert()->GetCurrentTableIndex(), 1);
    EXPECT_EQ(view->GetTableButton(0).GetUpPicture(), 221u);
    EXPECT_EQ(view->GetTableButton(1).GetUpPicture(), 226u);
    CRect before;
    view->GetInfoPane().GetClientRect(&before);
    EXPECT_FALSE(view->LegendRect().IsRectEmpty());
    view->OnCmdMsg(ID_SHOW_TABLE_MARKS, nullptr);
    QCoreApplication::processEvents();
    CRect after;
    view->GetInfoPane().GetClientRect(&after);
    // Without the marks the info pane gives up exactly the height of their strip, 18 pixels, so it
    // shrinks and does not leave an empty band.
    EXPECT_EQ(before.Height() - after.Height(), 18);
}

TEST_F(GraphWindowTest, APrimerGraphReportsItsRecordWithPositionsFallingForTheLowerPrimer) {
    SetPrimer(CSequenceDataPool::kLower, 100, 20);
    CGraphViewer* lower = OpenGraph(ID_STABILITY_LOWER, VT_STABILITY_LOWER);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(ViewOf<CSavedTarnuGraphView>(lower), nullptr);
    // Twenty letters hold 20 - 5 + 1 = 16 pentamers, which fill whole lines of four pairs.
    EXPECT_EQ(lower->m_count, 16);
    CString body;
    lower->WriteReportBody(body);
    const std::string text(body);
    EXPECT_EQ(text.rfind("Position: 101\nLength: 20\n\n5' ", 0), 0u) << text;
    std::string headers;
    for (int i = 0; i < 4; ++i)
        headers.append("  Position    deltaG");
    headers.push_back('\n');
    EXPECT_NE(text.find(headers), std::string::npos) << text;
    // The sample's letters 101..120 are GGCCTGGAATAATAACAATT; the Lower Primer reads
    // AATTGTTATTATTCCAGGCC and its first pentamer AATTG at 25 degrees has
    // AA 19 + AT 15 + TT 19 + TG 19 = 72 (trunc(dH + 0.46 - 298.15 dS / 1000)), shown as
    // -7.2 kcal/mol at position 120, its 5' end.
    const std::string first = "       120      -7.2";
    // The end of the rule is put in front of the row, so the match proves that position 120 heads
    // the table and does not just occur somewhere in it.
    std::string firstLine("-\n");
    firstLine.append(first);
    EXPECT_NE(text.find(firstLine), std::string::npos) << text;
    // Sixteen values: exactly four lines of four pairs.
    const std::size_t data = text.find(first);
    // The text is cut at its last line feed, the one before the closing rule. What remains has no
    // line feed at its end, so four lines show as three line feeds.
    const std::string rows = text.substr(data, text.rfind('\n') - data);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 3) << rows;
    // Numbers fall to the right; the pointed position of the first column is the 5' end.
    EXPECT_EQ(ViewOf<CSavedTarnuGraphView>(lower)->GetRuler().PositionFromPoint(0), 119);
    // Emptying the slot closes the window.
    Pool().GetLower()->Clear();
    // Clearing the slot is followed by the notification that makes the window close itself. The
    // viewer's deletion is deferred, so it has to be flushed before the lookup can find nothing.
    Tell(NOTIFY_PRIMER_CHANGED, 'L');
    FlushDeferredDeletes();
    EXPECT_EQ(m_doc->FindViewer(VT_STABILITY_LOWER), nullptr);
}

TEST_F(GraphWindowTest, TheFrequencyGraphAsksForItsDataWhenMissing) {
    // Without k-mer counts, and their file missing, the user is asked for one;
    // cancelled, nothing opens and the window leaves the start-up list.
    Pool().DropFrequencyTable();
    const TempFolder folder;
    m_doc->GetParameters()->m_frqDB = folder.File("missing.fr6").c_str();
    // The entry joins the window's code with a flag for open. After the cancelled question only
    // the flag is gone and the code remains, which the comparison below relies on.
    GetStartupWindowList() = {STARTUP_WINDOW_OPEN | SWC_FREQUENCIES, 0};
    int asked = 0;
    ClearPendingQuit();
    WhenFileDialogOpens([&asked](QFileDialog& dialog) {
        ++asked;
        dialog.reject();
    });
    Command(ID_SEQUENCE_FREQUENCY);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m_doc->FindViewer(VT_FREQUENCIES), nullptr);
    EXPECT_EQ(GetStartupWindowList()[0], SWC_FREQUENCIES);
    GiveKmerTable();
    // The table now lies in the document's parameters while the pool still has none. The next
    // command has to build the pool's table from it, without opening the file dialog.
    ASSERT_EQ(Pool().GetFrequencyTable(), nullptr);
    Command(ID_SEQUENCE_FREQUENCY);
    auto* frequency = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_FREQUENCIES));
    ASSERT_NE(frequency, nullptr);
    EXPECT_NE(Pool().GetFrequencyTable(), nullptr) << "the table was built before the window opened";
    EXPECT_EQ(frequency->m_kind, kPlotFrequency);
    auto* view = ViewOf<CFrequencyView>(frequency);
    ASSERT_NE(view, nullptr);
    // Choosing another file asks at once, even with a table present.
    EXPECT_TRUE(Enabled(*view, ID_CHANGE_FREQUENCY_DATA));
    WhenFileDialogOpens([&asked](QFileDialog& dialog) {
        ++asked;
        dialog.reject();
    });
    view->OnCmdMsg(ID_CHANGE_FREQUENCY_DATA, nullptr);
    // The count rises from one to two across both commands, which also shows that opening the
    // graph with a table at hand asked nothing.
    EXPECT_EQ(asked, 2);
    EXPECT_NE(Pool().GetFrequencyTable(), nullptr) << "a cancelled choice keeps the table";
    CString text;
    EXPECT_TRUE(Enabled(*view, ID_SHOW_THRESHOLDS, &text));
    EXPECT_EQ(std::string(text), "Hide Threshold &Value");
}

TEST_F(GraphWindowTest, TheOverviewPointsAndClicksAtZoomTwo) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    view->OnCmdMsg(ID_ZOOM_3, nullptr);
    QCoreApplication::processEvents();
    CLargeView* overview = view->GetOverview();
    const OverviewGeometry& geometry = overview->Geometry();
    // Position 50 has to lie in the first row for the click below to be computed from that row
    // alone.
    ASSERT_GT(geometry.PerRow(), 100);
    // At this zoom a position is one pixel wide and the rows begin 9 pixels from the left, so x =
    // 59 stands for position 50.
    Mouse(*overview, QEvent::MouseButtonPress, CPoint(9 + 50, static_cast<int>(geometry.RowTop(0)) + 20));
    EXPECT_EQ(Pool().m_currentPosition, 50);
    // Up scrolls the overview; Left still moves the current position.
    Key(*view, Qt::Key_Left, true);
    Key(*view, Qt::Key_Left, false);
    EXPECT_EQ(Pool().m_currentPosition, 49);
}

TEST_F(GraphWindowTest, TheOverviewDrawsTheMeanLineAtZoomTwoOnly) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(main->m_showMean);
    // Counts the mean line's pixels along its row in the first overview row.
    const auto meanPixels = [&]() {
        // The helper reads the geometry anew at each call, because the graph height and the rows
        // change with the zoom; a stored y would be wrong after the second zoom command.
        CLargeView& overview = *view->GetOverview();
        overview.ScrollToPosition(CPoint(0, 0));
        Paint(overview);
        const OverviewGeometry& geometry = overview.Geometry();
        const int g = geometry.graphHeight;
        // The bottom is the last pixel line inside the first row. The row's top plus its height
        // would already be the line after it.
        const int bottom = static_cast<int>(geometry.RowTop(0)) + geometry.RowHeight() - 1;
        // The height comes from the viewer's own conversion, given the overview's graph height and
        // scale, so the test looks on the one line where the mean would be drawn.
        const int y = main->ValueToY(main->m_mean, main->GetPixelsPerUnit(g, 1), main->m_minimum, bottom, g, 0,
                                     main->IsLinearScale(g));
        CClientDC dc(&overview);
        int count = 0;
        // The loop looks at 190 pixels. A dotted line colours only some of them, so the caller
        // asks for more than 50 and not for all.
        for (int x = 10; x < 200; ++x)
            count += dc.GetPixel(x, y) == ColorByIndex(10);
        return count;
    };
    view->OnCmdMsg(ID_ZOOM_2, nullptr);
    QCoreApplication::processEvents();
    EXPECT_GT(meanPixels(), 50) << "a dotted line at zoom 1 (\"2\")";
    view->OnCmdMsg(ID_ZOOM_3, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(meanPixels(), 0) << "none at zoom 2 (\"3\")";
}

}  // namespace

// A click into the plot gives the keyboard focus to the pane clicked, as the
// toolkit does on a real click; Page Down and End then still move the current
// position, wherever the focus sits inside the graph.
TEST_F(GraphWindowTest, KeysMoveThePositionAfterAClickIntoThePlot) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = GraphOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    // Keyboard focus works only inside an active window, so the graph's frame and the top window
    // are made active before the focus is set.
    main->GetFrame()->MDIActivate();
    QApplication::setActiveWindow(main->GetFrame()->GetWidget()->window());
    CGraphRulerView& ruler = view->GetRuler();
    const CPoint inside(40, 60);
    // The lookup gives null when no child lies under the point, in which case the ruler itself
    // counts as clicked.
    QWidget* clicked = ruler.GetWidget()->childAt(inside.x, inside.y);
    if (!clicked)
        clicked = ruler.GetWidget();
    // The focus goes where a click puts it: the widget under the mouse, or the
    // nearest one above it that takes focus by clicks.
    for (QWidget* w = clicked; w; w = w->parentWidget())
        if (w->focusPolicy() & Qt::ClickFocus) {
            // The walk stops at the first widget that accepts focus by clicks; going on would hand
            // the focus to an outer one.
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
    Mouse(ruler, QEvent::MouseButtonPress, inside);
    Mouse(ruler, QEvent::MouseButtonRelease, inside);
    QCoreApplication::processEvents();
    const LONG clickedAt = Pool().m_currentPosition;
    PressKey(Qt::Key_End);
    QCoreApplication::processEvents();
    EXPECT_EQ(Pool().m_currentPosition, Pool().GetSequenceLength() - Pool().GetTarnuLength())
        << "End after a click at " << clickedAt;
    // Home brings the position back to 0, so any value above it afterwards is the work of Page
    // Down.
    PressKey(Qt::Key_Home);
    PressKey(Qt::Key_PageDown);
    QCoreApplication::processEvents();
    EXPECT_GT(Pool().m_currentPosition, 0) << "Page Down after a click";
}

// The frequency graph's report: a count of 65535 (the counts' ceiling) reads
// "v. high", one below it its number. Every 6-mer of the table has the same count,
// so every row of the report shows it.
TEST_F(GraphWindowTest, TheFrequencyReportShowsVeryHighAtTheCeilingOnly) {
    struct Case {
        WORD count;
        const char* shown;  // one value column, 10 wide
    };
    for (const Case c : {Case{65535, "   v. high"}, Case{65534, "     65534"}, Case{7, "         7"}}) {
        SCOPED_TRACE(c.count);
        // The pool's table has to go as well as the one in the parameters, since a table left in
        // the pool would keep the counts of the previous round.
        Pool().DropFrequencyTable();
        CParameters* own = m_doc->GetParameters();
        // The parameters hold a raw pointer, so the old table is deleted before it is replaced. In
        // the first round it may be null, which delete accepts.
        delete own->m_frqTable;
        // Four letters in six places give 4 to the power of 6 = 4096 entries, the size a table of
        // 6-mers needs.
        own->m_frqTable = new CFrqTable(own, std::vector<WORD>(4096, c.count), 6);
        Command(ID_SEQUENCE_FREQUENCY);
        auto* frequency = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_FREQUENCIES));
        ASSERT_NE(frequency, nullptr);
        CString body;
        frequency->WriteReportBody(body);
        const std::string text(body);
        // The first row: position 1, then its value.
        const std::string first = std::string("-\n         1") + c.shown;
        EXPECT_NE(text.find(first), std::string::npos) << text.substr(0, 400);
        // The window is closed and its deletion flushed in every round; otherwise the next round
        // could find this viewer and report the old counts.
        frequency->GetFrame()->DestroyWindow();
        FlushDeferredDeletes();
        ASSERT_EQ(m_doc->FindViewer(VT_FREQUENCIES), nullptr);
    }
}
