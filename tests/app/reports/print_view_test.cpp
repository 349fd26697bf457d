// The print view: pagination, a report printed to PDF and read back, the preview
// window, and a cancelled print dialog.
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/reports/document_report.h"
#include "app/reports/print_frame.h"
#include "app/reports/print_view.h"
#include "app/reports/report_writer.h"
#include "app_test_support.h"
#include "chemistry/settings/parameters.h"
#include "platform/ui/printing.h"
#include "tests/support/pdf_text.h"
#include "tests/support/print_preview.h"
#include "tests/support/temp_folder.h"

namespace {

// Three inputs and two expected results. Both heights must be in the same unit; the cases use
// twips.
struct PageCase {
    int lines;
    int pageHeight;
    int lineHeight;
    int linesPerPage;
    int pages;
};

// Lets the test framework describe a failing case by its inputs instead of dumping its bytes.
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.lines << " lines, page " << c.pageHeight << ", line " << c.lineHeight;
}

class PaginationTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(PaginationTest, LinesPerPageAndPages) {
    const PageCase& c = GetParam();
    // The expected values fit a reserve of 1440 twips plus two line heights: for 226 that is 1892,
    // and (15840 - 1892) / 226 gives 61. Page 1 takes two lines more than the others, so 64 lines
    // need (64 - 2 + 60) / 61 = 2 pages. Neither result falls below 1.
    const ReportPagination pagination = PaginateReport(c.lines, c.pageHeight, c.lineHeight);
    EXPECT_EQ(pagination.linesPerPage, c.linesPerPage);
    EXPECT_EQ(pagination.pages, c.pages);
}

// Letter is 15840 twips high, A4 16838; a 10-point line is about 226 twips, a
// 12-point one 271, a 24-point one 542.
INSTANTIATE_TEST_SUITE_P(Pages, PaginationTest,
                         ::testing::Values(PageCase{1, 15840, 226, 61, 1},   // an empty report still prints its header
                                           PageCase{3, 15840, 226, 61, 1},   // (15840 - 1892) / 226
                                           PageCase{63, 15840, 226, 61, 1},  // page 1 holds lines 1 to 63
                                           PageCase{64, 15840, 226, 61, 2},  // line 64 starts page 2
                                           PageCase{125, 15840, 226, 61, 3}, PageCase{124, 15840, 226, 61, 2},
                                           PageCase{100, 16838, 271, 54, 2},  // (16838 - 1982) / 271
                                           PageCase{100, 16838, 542, 26, 4},  // (16838 - 2524) / 542
                                           PageCase{10, 2000, 300, 1, 8},  // no room below the header: still one line
                                           PageCase{10, 1000, 0, 1, 8}));  // a line height of 0 counts as 1

class PrintReportTest : public DocumentFixture {
protected:
    // Opens one document with one window whose report has a known length, and sets the choice of
    // all open windows so that this report is the one printed. TMPDIR points into the test's own
    // folder, so the temporary report is written there as well.
    void SetUp() override {
        DocumentFixture::SetUp();
        RegisterViewerClass("CHybrViewer", MakeViewer<NumberedViewer>);
        m_settings = new CParameters;
        m_settings->m_psOptions.fill(0);
        m_settings->m_psOptions[kChoiceAllOpen] = 1;
        SetGlobalParameters(m_settings);
        if (const char* folder = std::getenv("TMPDIR"))
            m_previousTemp = folder;
        ::setenv("TMPDIR", m_folder.Path().c_str(), 1);
        m_pdf = m_folder.File("report.pdf");
        // Stands in for the print dialog: it counts its calls, and either cancels or sends the
        // output to the PDF path. It holds this, so TearDown has to put the previous hook back.
        m_previousHook = SetPrintDialogHook([this](CPrintInfo& info) {
            ++m_dialogs;
            if (m_cancel)
                return FALSE;
            info.m_strPdfPath = m_pdf.c_str();
            return TRUE;
        });
        m_doc = OpenSequence("/work/seq/beta.seq");
        ASSERT_NE(m_doc, nullptr);
        ASSERT_NE(m_doc->OpenViewer(kHybr, 0), nullptr);
    }
    // The document and its window close before the settings are deleted. The Save Data state is
    // cleared because printing leaves the name of its temporary report there.
    void TearDown() override {
        if (m_previousTemp)
            ::setenv("TMPDIR", m_previousTemp->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        SetPrintDialogHook(m_previousHook);
        DocumentFixture::TearDown();
        SetGlobalParameters(nullptr);
        delete m_settings;
        GetSaveDataState() = {};
    }

    // A title block, then "line 001" to "line 150".
    class NumberedViewer : public CDocViewer {
    public:
        using CDocViewer::CDocViewer;
        // The title block ends six lines, and each of the 150 entries ends one more, 156 in all.
        // The text goes out through WriteChar since the report reader splits lines only at CR LF;
        // a bare '\n' from WriteText would leave one long line.
        void Report(CReportWriter& writer) override {
            writer.WriteTitleBlock("Numbered");
            for (int i = 1; i <= kLines; ++i) {
                char line[16];
                std::snprintf(line, sizeof line, "line %03d\n", i);
                for (const char* p = line; *p; ++p)
                    writer.WriteChar(*p);
            }
        }
    };
    static constexpr int kLines = 150;

    TempFolder m_folder;
    CParameters* m_settings = nullptr;
    PrintDialogHook m_previousHook;
    std::string m_pdf;
    std::optional<std::string> m_previousTemp;
    bool m_cancel = false;
    int m_dialogs = 0;
    CTarnuDoc* m_doc = nullptr;
};

// The numbers of the "line NNN" entries of a text, in order.
std::vector<int> NumberedLines(const std::string& text) {
    std::vector<int> numbers;
    for (std::size_t at = 0; (at = text.find("line ", at)) != std::string::npos; at += 5)
        if (at + 8 <= text.size() && std::isdigit(static_cast<unsigned char>(text[at + 5])))
            numbers.push_back(std::stoi(text.substr(at + 5, 3)));
    return numbers;
}

// Pads to three digits to match the word as printed: 7 becomes "007".
std::string Number(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

int PageCount(const std::string& text) {
    // Counts the page headers, so it equals the number of pages as long as the report text itself
    // does not contain "Page ".
    int pages = 0;
    for (std::size_t at = 0; (at = text.find("Page ", at)) != std::string::npos; at += 5)
        ++pages;
    return pages;
}

TEST_F(PrintReportTest, AReportPrintedToPdfHoldsTheHeaderAndEveryLine) {
    // FALSE prints and TRUE opens the preview. Printing is complete when the call returns, so the
    // frame is already gone and the PDF can be read.
    PrintDocumentReport(*m_doc, FALSE);
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_EQ(GetPrintFrame(), nullptr);
    const std::string temp = GetSaveDataState().m_strTempReport.c_str();
    EXPECT_FALSE(temp.empty());
    // The name stays in the Save Data state after the file is deleted, which is what allows this
    // check.
    EXPECT_FALSE(std::filesystem::exists(temp));

    const std::string text = PdfText(m_pdf);
    ASSERT_FALSE(text.empty()) << "pdftotext (poppler-utils) could not read " << m_pdf;
    EXPECT_NE(text.find("Sequence: beta.seq"), std::string::npos);
    EXPECT_NE(text.find("Numbered"), std::string::npos);
    // The complete list from 1 to 150 in order shows a line lost, repeated or moved at a page
    // break.
    std::vector<int> all(kLines);
    for (int i = 0; i < kLines; ++i)
        all[static_cast<std::size_t>(i)] = i + 1;
    EXPECT_EQ(NumberedLines(text), all);

    // Every page has its header; page 2 goes on where page 1 ended.
    const int pages = PageCount(text);
    ASSERT_GE(pages, 2);
    const std::vector<int> first = NumberedLines(PdfText(m_pdf, 1, 1));
    const std::vector<int> second = NumberedLines(PdfText(m_pdf, 2, 2));
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front(), first.back() + 1);
    for (int page = 1; page <= pages; ++page)
        EXPECT_NE(PdfText(m_pdf, page, page).find("Page " + std::to_string(page)), std::string::npos) << page;
    // Page 1 shows report lines 1 to L + 2: the six lines of the title block, then
    // L - 4 numbered ones; the pages after it L each.
    const int perPage = static_cast<int>(first.size()) + 4;
    // The page size is worked out from page 1, so the test does not depend on the font's exact
    // height. With 61 lines to a page, page 1 would hold 63 report lines, 57 of them numbered, and
    // 57 + 4 gives 61 again. Page 2 must be full for this to hold.
    EXPECT_EQ(static_cast<int>(second.size()), perPage);
    // 156 line breaks make 157 lines, two of them under the first header.
    EXPECT_EQ(pages, (157 - 2 + perPage - 1) / perPage);

    // Later pages start two lines lower, where page 1 shows the report's third line,
    // so both pages end at the same height.
    const std::string boxes1 = PdfText(m_pdf, 1, 1, true);
    const std::string boxes2 = PdfText(m_pdf, 2, 2, true);
    // The first line of dashes is the third line of the report, after two empty ones. WordTop
    // gives a negative value for a word it does not find, hence the checks before the comparison.
    const double rule = WordTop(boxes1, std::string(80, '-'));
    const double firstOnTwo = WordTop(boxes2, Number(second.front()));
    ASSERT_GE(rule, 0);
    ASSERT_GE(firstOnTwo, 0);
    EXPECT_NEAR(firstOnTwo, rule, 0.5);
    EXPECT_NEAR(WordTop(boxes2, Number(second.back())), WordTop(boxes1, Number(first.back())), 0.5);
}

TEST_F(PrintReportTest, ACancelledDialogPrintsNothingAndDeletesTheTemporaryFile) {
    // The temporary report is written before the dialog is asked, so a cancel has to remove it as
    // well as skip the PDF.
    m_cancel = true;
    PrintDocumentReport(*m_doc, FALSE);
    EXPECT_EQ(m_dialogs, 1);
    EXPECT_FALSE(std::filesystem::exists(GetSaveDataState().m_strTempReport.c_str()));
    EXPECT_FALSE(std::filesystem::exists(m_pdf));
    EXPECT_EQ(GetPrintFrame(), nullptr);
}

TEST_F(PrintReportTest, ADocumentWithoutATemplatePrintsNothingAndLeavesNoTemporaryFile) {
    CDocTemplate* docTemplate = m_doc->GetDocTemplate();
    // The document is taken out of its template for this one call and put back right after, so the
    // fixture's clean-up finds it where it expects it.
    docTemplate->RemoveDocument(m_doc);
    PrintDocumentReport(*m_doc, FALSE);
    docTemplate->AddDocument(m_doc);
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_EQ(GetPrintFrame(), nullptr);
    const std::string temp = GetSaveDataState().m_strTempReport.c_str();
    // The name must be set first: it shows that a temporary report was made. Without it, the check
    // that no file exists would prove nothing.
    ASSERT_FALSE(temp.empty());
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(PrintReportTest, ThePrintVerbWritesItsPdfWithoutTheDialog) {
    const std::string beside = m_folder.File("beta.pdf");
    SetDirectPrintOutput(beside.c_str());
    PrintDocumentReport(*m_doc, FALSE);
    // The output path is global state, so it is cleared before the checks and later tests get the
    // dialog again.
    SetDirectPrintOutput(nullptr);
    EXPECT_EQ(m_dialogs, 0);
    EXPECT_EQ(NumberedLines(PdfText(beside)).size(), static_cast<std::size_t>(kLines));
}

TEST_F(PrintReportTest, ThePreviewShowsThePagesAndItsCloseEndsThePrintFrame) {
    PrintDocumentReport(*m_doc, TRUE);
    EXPECT_EQ(m_dialogs, 0);
    // Unlike printing, a preview leaves the frame alive after the call, until the preview window
    // is closed.
    ASSERT_NE(GetPrintFrame(), nullptr);
    QPrintPreviewDialog* preview = ShownPrintPreview();
    ASSERT_NE(preview, nullptr);
    // Lets Qt handle its pending events, so the preview can lay out its pages before they are
    // counted.
    QCoreApplication::processEvents();
    auto* pages = preview->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_GE(pages->pageCount(), 2);
    ExpectClosingThePreviewEndsIt(*preview);
    // Objects that Qt has queued for deletion are destroyed here, while the fixture is still set
    // up.
    FlushDeferredDeletes();
}

}  // namespace
