// The main road on the shipped sample, from the start to the next start: the
// analyses a user opens first, Save Data, a print to PDF, and the work brought back.
#include <algorithm>
#include <cctype>
#include <map>

#include "analyses/graphs/main_graph_view.h"
#include "app/reports/document_report.h"
#include "app/viewers/close_frame.h"
#include "platform/ui/printing.h"
#include "road_fixture.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/pdf_text.h"

namespace {

// The windows of the road, by the commands a user chooses (F4, Ctrl+D, the hairpins
// of the current tarnu, Alt+G, Alt+P, LCR, concentrations).
const std::vector<std::pair<UINT, ViewerType>> kRoad = {
    {ID_INFO_CURRENT, VT_INFO_CURRENT},
    {ID_DUPLEX_CURRENT, VT_DUPLEX_CURRENT},
    {ID_HAIRPIN_CURRENT, VT_HAIRPIN_CURRENT},
    {ID_COMP_CURRENT, VT_COMP_CURRENT},
    {ID_PCR, VT_PCR},
    {ID_LCR, VT_LCR},
    {ID_CONCENTRATIONS, VT_CONCENTRATIONS},
};

// The first line of a report block that is neither blank nor a rule: its title.
std::string BlockTitle(const std::string& block) {
    std::size_t start = 0;
    while (start < block.size()) {
        std::size_t end = block.find('\n', start);
        if (end == std::string::npos)
            end = block.size();
        const std::string line = Squeezed(block.substr(start, end - start));
        if (!line.empty() && line != " " && line.find_first_not_of("- ") != std::string::npos)
            return line.front() == ' ' ? line.substr(1) : line;
        start = end + 1;
    }
    return {};
}

struct PrimerState {
    std::string letters;
    LONG position = 0;
    bool operator==(const PrimerState&) const = default;
};

class RoadTest : public RoadFixture {
protected:
    // The upper and lower primers, chosen as a user does in the main graph: the
    // current position moved to the stretch, then the graph's Upper and Lower Primer
    // buttons.
    void ChoosePrimers(CSequenceDoc& doc) {
        CWnd* frame = FrameOf(&doc, VT_MAIN_GRAPH);
        ASSERT_NE(frame, nullptr) << "the sample opens in its main graph";
        Activate(frame);
        CMainGraphView* graph = nullptr;
        for (CWnd* child : frame->GetChildWindows())
            if ((graph = FindMainGraph(child)) != nullptr)
                break;
        ASSERT_NE(graph, nullptr);
        doc.SetCurrentPosition(120, nullptr);
        ASSERT_TRUE(graph->OnCmdMsg(ID_UPPER_BUTTON, nullptr));
        doc.SetCurrentPosition(420, nullptr);
        ASSERT_TRUE(graph->OnCmdMsg(ID_LOWER_BUTTON, nullptr));
        SettleEvents();
    }
    static CMainGraphView* FindMainGraph(CWnd* wnd) {
        if (auto* graph = dynamic_cast<CMainGraphView*>(wnd))
            return graph;
        for (CWnd* child : wnd->GetChildWindows())
            if (CMainGraphView* graph = FindMainGraph(child))
                return graph;
        return nullptr;
    }
    static PrimerState Primer(CSequenceDoc& doc, char which) {
        const TarnuRecord& record = doc.GetPool()->GetSlot(which)->GetCurrent();
        return {record.m_letters, record.m_position};
    }
};

TEST_F(RoadTest, TheSampleFromStartToTheNextStart) {
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Start({Sample()}));
    CSequenceDoc* doc = SampleDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(Children().empty());
    Activate(Children().front());
    ChoosePrimers(*doc);
    const PrimerState upper = Primer(*doc, CSequenceDataPool::kUpper);
    const PrimerState lower = Primer(*doc, CSequenceDataPool::kLower);
    ASSERT_FALSE(upper.letters.empty());
    ASSERT_FALSE(lower.letters.empty());
    ASSERT_LT(upper.position, lower.position);

    // Each command opens its window; the last opened is the active one.
    for (const auto& [command, type] : kRoad) {
        ASSERT_TRUE(Command(command)) << command;
        SettleEvents();
        CWnd* frame = FrameOf(doc, type);
        ASSERT_NE(frame, nullptr) << command;
        EXPECT_EQ(Main()->MDIGetActive(), frame) << command;
        EXPECT_FALSE(frame->GetWindowText().IsEmpty()) << command;
    }
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.LastText();
    std::map<ViewerType, std::string> titles;
    for (const auto& [command, type] : kRoad)
        titles[type] = FrameOf(doc, type)->GetWindowText().c_str();
    doc->SetCurrentPosition(300, nullptr);
    const LONG position = doc->GetPool()->m_currentPosition;

    // Save Data (F2) the first time asks for the file; the report holds the block of
    // every open window.
    Settings().m_psOptions.fill(0);
    Settings().m_psOptions[kChoiceAllOpen] = 1;
    const std::string results = m_folder.File("results.txt");
    WhenFileDialogOpens([&](QFileDialog& dialog) { TypeNameAndAccept(dialog, results); });
    ASSERT_TRUE(Command(ID_FILE_SAVE_DATA));
    SettleEvents();
    const std::string report = ReadFileBytes(results);
    ASSERT_FALSE(report.empty());
    std::vector<std::string> blockTitles;
    for (const auto& [command, type] : kRoad) {
        const std::string block = Block(*doc->FindViewer(type), std::to_string(command));
        ASSERT_FALSE(block.empty()) << titles[type];
        EXPECT_NE(report.find(block), std::string::npos) << "the report lacks the block of " << titles[type];
        blockTitles.push_back(BlockTitle(block));
        EXPECT_FALSE(blockTitles.back().empty()) << titles[type];
    }

    // Print: the same blocks on paper, read back from the PDF.
    const std::string pdf = m_folder.File("road.pdf");
    const PrintDialogHook saved = SetPrintDialogHook([&](CPrintInfo& info) {
        info.m_strPdfPath = pdf.c_str();
        return TRUE;
    });
    ASSERT_TRUE(Command(ID_FILE_PRINT));
    SettleEvents();
    SetPrintDialogHook(saved);
    const std::string printed = Squeezed(PdfText(pdf));
    ASSERT_FALSE(printed.empty()) << "no PDF was printed";
    for (const std::string& title : blockTitles)
        EXPECT_NE(printed.find(title), std::string::npos) << "the print lacks \"" << title << "\"";

    // Quit (the work is saved), then start again with the work loaded.
    ASSERT_NO_FATAL_FAILURE(QuitAndStartAgainWithTheSavedWork());
    doc = SampleDoc();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Primer(*doc, CSequenceDataPool::kUpper), upper);
    EXPECT_EQ(Primer(*doc, CSequenceDataPool::kLower), lower);
    EXPECT_EQ(doc->GetPool()->m_currentPosition, position);
    for (const auto& [command, type] : kRoad) {
        CWnd* frame = FrameOf(doc, type);
        ASSERT_NE(frame, nullptr) << titles[type] << " did not come back";
        EXPECT_EQ(std::string(frame->GetWindowText().c_str()), titles[type]);
    }
    EXPECT_TRUE(boxes.Calls().empty()) << boxes.LastText();
}

}  // namespace

namespace {

// The document closed while its print preview is up takes the hidden print frame
// with it; ending the preview and printing again afterwards must not reach it.
TEST_F(RoadTest, ClosingTheDocumentUnderItsPreviewLeavesPrintingWorking) {
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Start({Sample()}));
    Activate(Children().front());
    ASSERT_TRUE(Command(ID_INFO_CURRENT));
    QPointer<QWidget> preview;
    WhenLoopRuns([&preview] { preview = QApplication::activeModalWidget(); });
    ASSERT_TRUE(Command(ID_FILE_PRINT_PREVIEW));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top != MainWindow())
            preview = top;
    ASSERT_FALSE(preview.isNull()) << "no preview window";
    SampleDoc()->OnCloseDocument();
    FlushDeferredDeletes();
    if (preview)
        preview->close();
    FlushDeferredDeletes();
    SettleEvents();

    ASSERT_NE(m_app->OpenDocumentFile(Sample().c_str()), nullptr);
    SettleEvents();
    Activate(Children().front());
    const std::string pdf = m_folder.File("again.pdf");
    const PrintDialogHook saved = SetPrintDialogHook([&](CPrintInfo& info) {
        info.m_strPdfPath = pdf.c_str();
        return TRUE;
    });
    ASSERT_TRUE(Command(ID_FILE_PRINT));
    SetPrintDialogHook(saved);
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

// Closing the sample's last analysis window leaves the document open with its
// placeholder (which has no close box), and File > Close then closes it.
TEST_F(RoadTest, TheLastAnalysisWindowGivesWayToThePlaceholderAndCloseEndsTheDocument) {
    MessageBoxRecorder boxes;
    ASSERT_TRUE(Start({Sample()}));
    ASSERT_NE(SampleDoc(), nullptr);
    // The start-up windows close one by one; the last gives way to the placeholder.
    for (int left = 10; left > 0 && !Children().empty() && !dynamic_cast<CCloseFrame*>(Children().front()); --left) {
        Children().front()->SendMessage(WM_CLOSE);
        FlushDeferredDeletes();
        SettleEvents();
    }
    ASSERT_NE(SampleDoc(), nullptr);
    ASSERT_EQ(Children().size(), 1u);
    ASSERT_NE(dynamic_cast<CCloseFrame*>(Children().front()), nullptr);
    Activate(Children().front());
    ASSERT_TRUE(Command(ID_INFO_CURRENT));
    ASSERT_EQ(ChildTitles(), std::vector<std::string>{"sample.seq - Current Tarnu"});
    Children().front()->SendMessage(WM_CLOSE);
    FlushDeferredDeletes();
    SettleEvents();
    ASSERT_NE(SampleDoc(), nullptr);
    ASSERT_EQ(Children().size(), 1u);
    EXPECT_NE(dynamic_cast<CCloseFrame*>(Children().front()), nullptr);
    Activate(Children().front());
    ASSERT_TRUE(Command(ID_FILE_CLOSE));
    FlushDeferredDeletes();
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);
    EXPECT_TRUE(Children().empty());
}

}  // namespace
