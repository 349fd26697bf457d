// Printing a view to PDF: the print steps and their order, pages known and not,
// page ranges, and the MM_TWIPS mapping of the printing context.
#include <QPageLayout>
#include <QPrinter>
#include <string>

#include <gtest/gtest.h>

#include "platform/ui/dc.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/document.h"
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/printing.h"
#include "platform/ui/view.h"
#include "tests/support/pdf_text.h"
#include "tests/support/temp_folder.h"
#include "ui_test_support.h"

// Adds nothing to CDocument. It exists because the template creates its documents from a runtime
// class.
class PageDoc : public CDocument {
    DECLARE_DYNCREATE(PageDoc)
};
IMPLEMENT_DYNCREATE(PageDoc, CDocument)

// Prints "Top <page>" an inch below the top and "Below" an inch lower, in twips.
class PageView : public CView {
    // Lets the document template create the view from its runtime class. The fixture therefore
    // never constructs one and fetches it from the document afterwards.
    DECLARE_DYNCREATE(PageView)
public:
    std::vector<std::string> m_steps;
    UINT m_pages = 0;  // 0: not known
    // Overwritten on each printed page, so after a print it holds the values of the last one.
    TEXTMETRIC m_metrics{};
    int m_mapMode = 0;
    int m_dpi = 0;

    using CView::OnFilePrint;

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        // Recorded ahead of the call, so "prepare" comes first whatever DoPreparePrinting sets off
        // in turn.
        m_steps.push_back("prepare");
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
        m_steps.push_back("begin");
        // The last page is announced here, before the first one prints. With m_pages at 0 nothing
        // is set, and the print is expected to stop after one page.
        if (m_pages)
            pInfo->SetMaxPage(m_pages);
        m_dpi = pDC->GetDeviceCaps(LOGPIXELSY);
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override {
        // SetMapMode returns the previous mode, or 0 when the context refuses, so m_mapMode ends
        // up as MM_TWIPS only if the mode was really taken.
        m_mapMode = pDC->SetMapMode(MM_TWIPS) ? MM_TWIPS : 0;
        CView::OnPrepareDC(pDC, pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        m_steps.push_back("print " + std::to_string(pInfo->m_nCurPage));
        CFont font;
        // A negative height asks for the height of the characters without the internal leading. In
        // twips, 200 is 10 points, as a point is 20 twips.
        font.CreateFont(-200, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_MODERN, "Courier New");
        CFont* old = pDC->SelectObject(&font);
        pDC->GetTextMetrics(&m_metrics);
        // In MM_TWIPS y grows upward from the top of the page, so moving down takes negative
        // values: -1440 is one inch below the top and -2880 is two.
        pDC->TextOut(1440, -1440, ("Top" + std::to_string(pInfo->m_nCurPage)).c_str());
        pDC->TextOut(1440, -2880, "Below");
        // font is destroyed when this method returns, so the context must have its old font back
        // before that.
        pDC->SelectObject(old);
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_steps.push_back("end"); }
};
IMPLEMENT_DYNCREATE(PageView, CView)

namespace {

constexpr UINT kPageTemplate = 150;

// Opens a main frame and a document with its PageView, and answers the print dialog through a
// hook. A test only sets m_pages, m_from and m_to and then calls OnFilePrint.
class PrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before the main frame is opened, which loads this menu.
        RegisterTestFrameMenu();
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_template = new CMultiDocTemplate(kPageTemplate, RUNTIME_CLASS(PageDoc), RUNTIME_CLASS(CMDIChildWnd),
                                           RUNTIME_CLASS(PageView));
        m_app.AddDocTemplate(m_template);
        CDocument* doc = m_template->OpenDocumentFile(nullptr);
        ASSERT_NE(doc, nullptr);
        POSITION pos = doc->GetFirstViewPosition();
        m_view = dynamic_cast<PageView*>(doc->GetNextView(pos));
        ASSERT_NE(m_view, nullptr);
        m_pdf = m_folder.File("pages.pdf");
        // The hook reads m_from and m_to when it is called, so a test may set them after SetUp.
        // Left at 0, they choose no range. The replaced hook is kept for TearDown.
        m_previous = SetPrintDialogHook([this](CPrintInfo& info) {
            info.m_strPdfPath = m_pdf.c_str();
            info.m_nFromPage = m_from;
            info.m_nToPage = m_to;
            return TRUE;
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it must be gone before the fixture is.
        SetPrintDialogHook(m_previous);
        m_app.CloseAllDocuments(TRUE);
        // A SetUp that failed early may have left no main window to destroy.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
    }

    TempFolder m_folder;
    // m_app is built from m_log, and members are built in the order of declaration, so m_log has
    // to stay above it.
    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    CMultiDocTemplate* m_template = nullptr;
    PageView* m_view = nullptr;
    std::string m_pdf;
    UINT m_from = 0;
    UINT m_to = 0;
    PrintDialogHook m_previous;
};

TEST_F(PrintingTest, TheStepsRunInOrderForEveryKnownPage) {
    m_view->m_pages = 3;
    ASSERT_TRUE(m_view->OnFilePrint());
    EXPECT_EQ(m_view->m_steps, (std::vector<std::string>{"prepare", "begin", "print 1", "print 2", "print 3", "end"}));
    const std::string text = PdfText(m_pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) could not read " << m_pdf;
    for (const char* word : {"Top1", "Top2", "Top3", "Below"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
    // Reads the third page alone, which shows that the pages were kept apart and not drawn over
    // each other.
    EXPECT_NE(PdfText(m_pdf, 3, 3).find("Top3"), std::string::npos);
}

TEST_F(PrintingTest, WithTheLastPageUnknownOnlyThePageOnePrints) {
    // m_pages is still 0 here, so OnBeginPrinting names no last page.
    ASSERT_TRUE(m_view->OnFilePrint());
    EXPECT_EQ(m_view->m_steps, (std::vector<std::string>{"prepare", "begin", "print 1", "end"}));
}

TEST_F(PrintingTest, TheChosenRangeIsPrinted) {
    m_view->m_pages = 4;
    m_from = 2;
    m_to = 3;
    ASSERT_TRUE(m_view->OnFilePrint());
    EXPECT_EQ(m_view->m_steps, (std::vector<std::string>{"prepare", "begin", "print 2", "print 3", "end"}));
    // The file's first page is the document's page 2: pages outside the range are left out, not
    // printed blank.
    EXPECT_NE(PdfText(m_pdf, 1, 1).find("Top2"), std::string::npos);
}

TEST_F(PrintingTest, TwipsGrowUpwardAndMeasureInTwips) {
    ASSERT_TRUE(m_view->OnFilePrint());
    EXPECT_EQ(m_view->m_mapMode, MM_TWIPS);
    // 96 is the usual resolution of a screen, so a higher value shows that the context measures
    // for a printer.
    EXPECT_GT(m_view->m_dpi, 96);
    // A 10-point font is 200 twips and a little leading high.
    EXPECT_GE(m_view->m_metrics.tmHeight, 200);
    EXPECT_LE(m_view->m_metrics.tmHeight, 300);
    // Courier New advances 0.6 of its height for each character: 0.6 x 200 = 120 twips, inside the
    // bounds of 100 and 160.
    EXPECT_GT(m_view->m_metrics.tmAveCharWidth, 100);
    EXPECT_LT(m_view->m_metrics.tmAveCharWidth, 160);

    const std::string boxes = PdfText(m_pdf, 1, 1, true);
    double topLeft = 0;
    double belowLeft = 0;
    const double top = WordTop(boxes, "Top1", &topLeft);
    const double below = WordTop(boxes, "Below", &belowLeft);
    // Both words must have been found before their positions are compared, or the difference below
    // would mean nothing.
    ASSERT_GE(top, 0) << boxes;
    ASSERT_GE(below, 0) << boxes;
    // 1440 twips lower on the page are 72 points further down.
    EXPECT_NEAR(below - top, 72.0, 1.0);
    EXPECT_NEAR(belowLeft, topLeft, 0.5);
    // The text starts 1440 twips from the left, which is 72 points. Only a lower bound is checked,
    // with a point of tolerance.
    EXPECT_GT(topLeft, 72.0 - 1.0);

    // Only a printing context knows twips.
    CClientDC screen(m_view);
    EXPECT_EQ(screen.SetMapMode(MM_TWIPS), 0);
    EXPECT_EQ(screen.GetMapMode(), MM_TEXT);
}

TEST_F(PrintingTest, ADirectPrintNeedsNoDialog) {
    const std::string direct = m_folder.File("direct.pdf");
    // Replaces the fixture's hook with one that fails the test when called. TearDown still puts
    // m_previous back.
    SetPrintDialogHook([](CPrintInfo&) -> BOOL {
        ADD_FAILURE() << "no dialog for a direct print";
        return FALSE;
    });
    SetDirectPrintOutput(direct.c_str());
    EXPECT_EQ(GetDirectPrintOutput(), CString(direct));
    ASSERT_TRUE(m_view->OnFilePrint());
    // The output path is not tied to the view or the fixture. Left set, it would send later prints
    // to this file and past their dialog.
    SetDirectPrintOutput(nullptr);
    EXPECT_NE(PdfText(direct).find("Top1"), std::string::npos);
}

}  // namespace

TEST(PrintSetupTest, EveryLaterPrintStartsFromTheChosenPage) {
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setPageOrientation(QPageLayout::Landscape);
    chosen.setPageSize(QPageSize(QPageSize::A5));
    StorePrintSetup(chosen);
    // A CPrintInfo takes up the stored setup when it is constructed, so it has to be made after
    // StorePrintSetup.
    CPrintInfo info;
    EXPECT_EQ(info.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(info.Printer().pageLayout().pageSize().id(), QPageSize::A5);

    // The second store must replace the first in full. It also leaves portrait A4 behind for later
    // prints, not landscape A5.
    chosen.setPageOrientation(QPageLayout::Portrait);
    chosen.setPageSize(QPageSize(QPageSize::A4));
    StorePrintSetup(chosen);
    CPrintInfo next;
    EXPECT_EQ(next.Printer().pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(next.Printer().pageLayout().pageSize().id(), QPageSize::A4);
}
