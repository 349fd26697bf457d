// The graph viewer's texts: status values, report forms and the codes it passes on.
#include <QCoreApplication>
#include <QCursor>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "analyses/graphs/graph_viewer.h"
#include "analyses/graphs/main_graph_view.h"
#include "analyses/graphs/stability_graph_views.h"
#include "app/reports/report_writer.h"
#include "chemistry/sequence/primer_slot.h"
#include "tests/analyses/analysis_window_fixture.h"

namespace {

// StatusTexts is called without a window: the caller passes the kind, the value and the position
// 57, and gets two texts back. With show false both texts are empty, even when onValue is true;
// with show true and onValue false only the value text is empty. The numbers pin the rounding:
// 61.25 is exact in binary and must become 61.2, and 1000 stays plain while 1500 turns into
// 1.5e+03.
TEST(GraphViewerTextTest, StatusTextsByKind) {
    struct Case {
        bool show;
        BYTE kind;
        double value;
        bool onValue;
        const char* valueText;
        const char* positionText;
    };
    const Case cases[] = {
        {true, kPlotStability, -12.34, true, "-12.3", "57"},
        {true, kPlotTm, 61.25, true, "61.2", "57"},
        {true, kPlotDegeneracy, 1500.0, true, "1.5e+03", "57"},
        {true, kPlotDegeneracy, 1000.0, true, "1000", "57"},
        {true, kPlotFrequency, 42.0, true, "42", "57"},
        {true, kPlotGC, 50.0, false, "", "57"},
        {false, kPlotGC, 50.0, true, "", ""},
    };
    for (const Case& c : cases) {
        CString value;
        CString position;
        CGraphViewer::StatusTexts(c.show, c.kind, c.value, c.onValue, 57, value, position);
        EXPECT_EQ(std::string(value), c.valueText) << "kind " << int(c.kind) << " value " << c.value;
        EXPECT_EQ(std::string(position), c.positionText) << "kind " << int(c.kind);
    }
}

class GraphViewerTest : public AnalysisWindowFixture {
protected:
    // Resizing the frame and then running the event loop lets the pending layout finish before a
    // test uses the panes. A viewer that did not open comes back as null, so each test has to
    // assert the pointer before using it.
    CGraphViewer* OpenGraph(UINT id, ViewerType type) {
        CGraphViewer* viewer = Open<CGraphViewer>(id, type);
        if (viewer && viewer->GetFrame()) {
            viewer->GetFrame()->GetWidget()->resize(900, 600);
            QCoreApplication::processEvents();
        }
        return viewer;
    }
    // The body arrives with bare line feeds, so expected texts here are written with "\n"; the CR
    // LF form is checked on a file written through CReportWriter.
    static std::string Report(const CGraphViewer* viewer) {
        CString out;
        viewer->WriteReportBody(out);
        return std::string(out);
    }
};

// The sample's letters 11..19 are AGTTTTGTC. Its pentamers at 25 degrees, from the
// pair energies trunc(dH + 0.46 - 298.15 dS / 1000) (AG 16, GT 13, TT 19, TG 19, TC 16):
//   AGTTT 16+13+19+19 = 67, GTTTT 13+19+19+19 = 70, TTTTG 19+19+19+19 = 76,
//   TTTGT 19+19+19+13 = 70, TTGTC 19+19+13+16 = 67, shown negated in kcal/mol.
// Four pairs a line, so the fifth pair stands alone on the second line.
TEST_F(GraphViewerTest, AReportOfFiveValuesEndsItsSecondLineAfterOnePair) {
    // The start passed to SetPrimer counts from zero, so 10 is reported as position 11. Nine
    // letters hold 9 - 5 + 1 = 5 pentamers, one more than fits on a line of four pairs.
    SetPrimer(CSequenceDataPool::kUpper, 10, 9);
    CGraphViewer* upper = OpenGraph(ID_STABILITY_UPPER, VT_STABILITY_UPPER);
    ASSERT_NE(upper, nullptr);
    ASSERT_EQ(upper->m_count, 5);
    // Eighty dashes match the width of a full line: four pairs of two columns, each ten characters
    // wide.
    const std::string rule(80, '-');
    const std::string expected =
        "Position: 11\n"
        "Length: 9\n"
        "\n"
        "5' AGTTTTGTC 3'\n"
        "\n" +
        rule +
        "\n"
        "  Position    deltaG  Position    deltaG  Position    deltaG  Position    deltaG\n" +
        rule +
        "\n"
        "        11      -6.7        12      -7.0        13      -7.6        14      -7.0\n"
        "        15      -6.7\n" +
        rule;
    // The whole text is compared, so the order of the parts counts, and so does the end: no line
    // feed follows the closing rule.
    EXPECT_EQ(Report(upper), expected);
}

// Seventy-one letters: fifty on the first line, the rest on the next, indented under them.
TEST_F(GraphViewerTest, ALongPrimerBreaksItsLettersAfterFifty) {
    SetPrimer(CSequenceDataPool::kUpper, 0, 71);
    CGraphViewer* upper = OpenGraph(ID_STABILITY_UPPER, VT_STABILITY_UPPER);
    ASSERT_NE(upper, nullptr);
    const std::string text = Report(upper);
    const std::string block =
        "Position: 1\n"
        "Length: 71\n"
        "\n"
        "5' GAATTCCCCTAGTTTTGTCTGTGTTAGCCAATGGTTAGAATATATGCTCA\n"
        "   GAAAGATACCATTGGTTAATA 3'\n"
        "\n";
    // Searching backwards from index 0 can match only at the very start, so this asks whether the
    // report begins with the block; the values after it are left unchecked.
    EXPECT_EQ(text.rfind(block, 0), 0u) << text;
}

TEST_F(GraphViewerTest, ScrollPositionsLiveThroughSavedWork) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = ViewOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    CLongScrollBar& bar = view->GetScrollBar();
    // ToBarPos turns a sequence position into the bar's own units, and the end-scroll code
    // completes the gesture as a released thumb would.
    bar.SendScroll(SB_THUMBPOSITION, bar.ToBarPos(777));
    bar.SendScroll(SB_ENDSCROLL);
    // The current position goes with the document; the window keeps where it was.
    m_doc->GetPool()->m_currentPosition = 800;
    // The current position 800 was written directly into the pool, not through the document's
    // SetCurrentPosition, and it differs from 777. A window restored from the current position
    // instead of its own scroll state would therefore fail the last check. Viewer and view are
    // looked up again after the round trip.
    RoundTrip();
    auto* again = dynamic_cast<CGraphViewer*>(m_doc->FindViewer(VT_MAIN_GRAPH));
    ASSERT_NE(again, nullptr);
    auto* restored = ViewOf<CMainGraphView>(again);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GetFirstVisiblePos(), 777);
}

TEST_F(GraphViewerTest, ZoomAndTableNotesForOtherWindowsAreNotTaken) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    CGraphViewer* stability = OpenGraph(ID_STABILITY_CURRENT, VT_STABILITY_CURRENT);
    ASSERT_TRUE(main && stability);
    // The document names one viewer in the zoom change while both windows are open, so the main
    // graph has to compare that viewer with itself before it takes the new value.
    m_doc->SetGraphZoom(stability, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(stability->m_zoom, 1);
    EXPECT_EQ(main->m_zoom, 0) << "the note names the other window";
}

// Codes the main graph does not handle itself reach its views as they come; those it
// handles for other windows stop at it.
TEST_F(GraphViewerTest, TheMainGraphPassesOnTheCodesItDoesNotHandle) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    // Records the codes in the order they arrive and ignores the payload, which lets the loop pass
    // a null pointer with each of them.
    struct Heard : CListener {
        void OnNotify(UINT code, void*) override { codes.push_back(code); }
        std::vector<UINT> codes;
    } heard;
    main->AddListener(&heard);
    const struct {
        UINT code;
        bool passed;
    } cases[] = {
        {999, true},
        {NOTIFY_IDLE, true},
        {NOTIFY_PARAMS_CHANGED, true},
        {NOTIFY_ORIGINAL_DEFAULTS, true},
        {NOTIFY_POSITION_CHANGED, true},
        {NOTIFY_SEARCH_PARAMS, true},
        {NOTIFY_NONSEARCH_PARAMS, true},
        {NOTIFY_LIMITS, true},
        {NOTIFY_FILE_LISTS, true},
        {NOTIFY_ENZYME_DATABASE, true},
        {NOTIFY_SEARCH_RANGES, true},
        {NOTIFY_SEARCH_CONDITIONS, true},
        {NOTIFY_SAVE_STATE + 100, true},
        {NOTIFY_CURRENT_TABLE, false},
        {NOTIFY_FREQUENCY_TABLE, false},
        {NOTIFY_TABLE_CHANGED, false},
    };
    for (const auto& c : cases) {
        heard.codes.clear();
        main->OnNotify(c.code, nullptr);
        // A code counts as passed on only when the listener heard exactly that code, once; a
        // second copy or an additional code would not match. EXPECT keeps the loop going after a
        // failure, so the listener on the stack is still removed below.
        EXPECT_EQ(heard.codes == std::vector<UINT>{c.code}, c.passed) << c.code;
    }
    main->RemoveListener(&heard);
}

TEST_F(GraphViewerTest, TheIdlePassHidesTheCrossHairOnceTheMouseHasLeft) {
    CGraphViewer* main = OpenGraph(ID_MAIN_GRAPH, VT_MAIN_GRAPH);
    ASSERT_NE(main, nullptr);
    auto* view = ViewOf<CMainGraphView>(main);
    ASSERT_NE(view, nullptr);
    view->Activate();
    CGraphRulerView& ruler = view->GetRuler();
    const CPoint inside(50, 40);
    QPoint screen = ruler.GetWidget()->mapToGlobal(QPoint(inside.x, inside.y));
    // Both the system cursor and the ruler's own MoveTo are needed: MoveTo shows the cross hair,
    // while the idle pass has to find the real mouse still over the ruler.
    QCursor::setPos(screen);
    ruler.MoveTo(inside);
    ASSERT_TRUE(ruler.IsCursorShown());
    m_hub.Notify(NOTIFY_IDLE, nullptr);
    EXPECT_TRUE(ruler.IsCursorShown()) << "the mouse is still over the ruler";
    // The cursor is moved outside the ruler without telling the ruler, so the idle notification is
    // what has to hide the cross hair.
    QCursor::setPos(ruler.GetWidget()->mapToGlobal(QPoint(-500, -500)));
    m_hub.Notify(NOTIFY_IDLE, nullptr);
    EXPECT_FALSE(ruler.IsCursorShown());
}

}  // namespace

// The report the window writes (Save Data, printing) ends every line in CR LF, so
// the print view and other programs see its rows as lines.
TEST_F(GraphViewerTest, TheWrittenReportEndsEveryLineInCrLf) {
    SetPrimer(CSequenceDataPool::kUpper, 10, 9);
    CGraphViewer* upper = OpenGraph(ID_STABILITY_UPPER, VT_STABILITY_UPPER);
    ASSERT_NE(upper, nullptr);
    const std::string path = m_folder.File("graph.txt");
    {
        // The inner block ends the writer's lifetime before the file is opened for reading, so the
        // check sees what is on disk after the writer is gone.
        CReportWriter writer(path.c_str(), TRUE);
        upper->Report(writer);
    }
    // Binary mode keeps the line ends as stored; a text mode that translates CR LF would hide the
    // bytes under test.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that the second data line was written at all, since the loop below would also
    // pass on an empty file.
    ASSERT_NE(bytes.find("        15"), std::string::npos) << bytes;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "a bare line feed at " << i;
        }
    }
}
