/*
 * Prints or previews a document's report from a temporary file. PrintDocumentReport writes the
 * file, makes the hidden print frame and hands the path to its view; the framework then calls
 * OnPreparePrinting, OnBeginPrinting, OnPrint for a page at a time and OnEndPrinting.
 * OnBeginPrinting fixes the font, text area, page count and time that the pages share. The file is
 * deleted in OnEndPrinting, or earlier when preparing fails. One global link holds the frame, so
 * making a new one destroys the old.
 */
#include "app/reports/print_view.h"

#include <algorithm>
#include <utility>

#include "app/documents/tarnu_doc.h"
#include "app/reports/document_report.h"
#include "app/reports/print_frame.h"
#include "app/reports/report_writer.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/viewer_types.h"
#include "chemistry/files/file_types.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/ui/dc.h"
#include "platform/ui/printing.h"

IMPLEMENT_DYNCREATE(CPrtView, CView)

namespace {

// The lengths here are in twips, 1440 to the inch: the margin of 720 is half an inch, the rule of
// 10 half a point.
constexpr int kTwipsPerInch = 1440;
constexpr int kMargin = 720;
constexpr int kFontHeight = -200;  // 10 points
constexpr int kRuleWidth = 10;
constexpr int kTimeGap = 200;
constexpr UINT IDS_PRINT_TIME_FORMAT = 5126;

// The frame goes with its document's windows too (the document closed while a
// preview was up): the link knows when it was deleted.
CTargetRef<CPrtFrame> g_printFrame;

// A temporary report that is gone already leaves nothing to clean up.
void RemoveQuietly(const CString& path) {
    if (path.IsEmpty())
        return;
    try {
        CFile::Remove(path.c_str());
    } catch (const CFileException&) {
    }
}

void DestroyPrintFrame() {
    // The link is emptied before the window goes, so a call made again during the destruction
    // finds no frame.
    if (CPrtFrame* frame = std::exchange(g_printFrame, {}).Get())
        frame->DestroyWindow();
}

}  // namespace

ReportPagination PaginateReport(int lines, int pageHeight, int lineHeight) {
    lineHeight = std::max(1, lineHeight);
    // A page with room for no line below its header still takes one.
    const int perPage = std::max(1, (pageHeight - (2 * lineHeight + 2 * kMargin)) / lineHeight);
    // Page 1 prints the two leading lines on top of its share, so they do not count here. A page
    // 15840 high with lines of 200 holds (15840 - 1840) / 200 = 70 lines; a report of 100 lines
    // has 98 left and needs 2 pages.
    const int body = lines - 2;
    return {perPage, body / perPage + (body % perPage != 0 ? 1 : 0)};
}

CPrtView::CPrtView() = default;
CPrtView::~CPrtView() = default;

BOOL CPrtView::Print(const char* path) {
    m_strReportPath = path ? path : "";
    return !m_strReportPath.IsEmpty() && OnFilePrint();
}

BOOL CPrtView::PrintPreview(const char* path) {
    m_strReportPath = path ? path : "";
    return !m_strReportPath.IsEmpty() && OnFilePrintPreview();
}

void CPrtView::RemoveReportFile() {
    RemoveQuietly(m_strReportPath);
}

BOOL CPrtView::OnPreparePrinting(CPrintInfo* pInfo) {
    if (DoPreparePrinting(pInfo))
        return TRUE;
    // A print that was not prepared does not reach OnEndPrinting, so the file has to go here.
    RemoveReportFile();
    return FALSE;
}

void CPrtView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    CView::OnBeginPrinting(pDC, pInfo);
    // The mode is set before the font is measured, so its metrics come in twips. In this mode y
    // grows upwards, which makes places down the page negative.
    pDC->SetMapMode(MM_TWIPS);
    m_pReader = std::make_unique<CReportReader>(m_strReportPath.c_str());
    const int lines = m_pReader->CountLines();
    // Device pixels become twips: 4800 pixels at 600 per inch give 11520, which is 8 inches. The
    // max keeps a reported resolution of 0 from dividing by zero.
    const int width =
        std::abs(pDC->GetDeviceCaps(HORZRES) * kTwipsPerInch / std::max(1, pDC->GetDeviceCaps(LOGPIXELSX)));
    const int height =
        std::abs(pDC->GetDeviceCaps(VERTRES) * kTwipsPerInch / std::max(1, pDC->GetDeviceCaps(LOGPIXELSY)));
    m_rectText = CRect(kMargin, -kMargin, width - kMargin, -(height - kMargin));
    m_font.DeleteObject();
    m_font.CreateFont(kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN,
                      "Courier New");
    CFont* old = pDC->SelectObject(&m_font);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    pDC->SelectObject(old);
    m_nLineHeight = std::max<LONG>(1, metrics.tmHeight);
    const ReportPagination pagination = PaginateReport(lines, height, m_nLineHeight);
    m_nLinesPerPage = pagination.linesPerPage;
    pInfo->SetMaxPage(static_cast<UINT>(std::max(0, pagination.pages)));
    m_pReader->Rewind();
    // Taken once, so each page carries the same time.
    m_printTime = ReportTime();
}

void CPrtView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    pDC->SetMapMode(MM_TWIPS);
    CView::OnPrepareDC(pDC, pInfo);
}

void CPrtView::DrawPageHeader(CDC* pDC, UINT nPage) {
    CString name;
    if (CDocument* doc = GetDocument(); doc && !doc->GetPathName().IsEmpty())
        FileTitle(doc->GetPathName().c_str(), name, false);
    CString title;
    title.Format("Sequence: %s", name.c_str());
    CString page;
    page.Format("Page %d", static_cast<int>(nPage));
    CString time;
    time.LoadString(IDS_PRINT_TIME_FORMAT);
    const CString when = FormatReportTime(time.c_str(), m_printTime);

    const UINT align = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(m_rectText.left, m_rectText.top, title);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(m_rectText.right, m_rectText.top, page);
    const int pageWidth = pDC->GetTextExtent(page).cx;
    // The page number ends at the right margin, so the time ends that number's width and a gap
    // further left.
    pDC->TextOut(m_rectText.right - pageWidth - kTimeGap, m_rectText.top, when);
    pDC->SetTextAlign(align);

    CPen rule(PS_SOLID, kRuleWidth, RGB(0, 0, 0));
    CPen* old = pDC->SelectObject(&rule);
    const int y = m_rectText.top - m_nLineHeight;
    pDC->MoveTo(m_rectText.left, y);
    pDC->LineTo(m_rectText.right, y);
    pDC->SelectObject(old);
}

void CPrtView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    if (!m_pReader)
        return;
    CFont* old = pDC->SelectObject(&m_font);
    DrawPageHeader(pDC, pInfo->m_nCurPage);
    int y = m_rectText.top;
    int count = m_nLinesPerPage;
    if (pInfo->m_nCurPage <= 1) {
        // The report's two leading empty lines fall under the header.
        m_pReader->Rewind();
        count += 2;
    } else {
        m_pReader->SeekToLine(m_nLinesPerPage * static_cast<int>(pInfo->m_nCurPage - 1) + 2);
        y -= 2 * m_nLineHeight;
    }
    CString line;
    for (int i = 0; i < count && m_pReader->ReadLine(line); ++i) {
        pDC->TextOut(m_rectText.left, y, line);
        y -= m_nLineHeight;
    }
    pDC->SelectObject(old);
}

void CPrtView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    m_pReader.reset();
    RemoveReportFile();
    m_font.DeleteObject();
    CView::OnEndPrinting(pDC, pInfo);
}

void CPrtView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo) {
    // The base class finishes first, because destroying the frame takes down the window this view
    // sits in.
    CView::OnEndPrintPreview(pDC, pInfo);
    DestroyPrintFrame();
}

void CPrtView::OnDraw(CDC*) {}

CPrtFrame* GetPrintFrame() {
    return g_printFrame.Get();
}

CPrtFrame* CreatePrintFrame(CTarnuDoc& doc) {
    DestroyPrintFrame();
    CTarnuDocManager* manager = doc.GetTarnuTemplate();
    if (!manager)
        return nullptr;
    manager->SelectViewerType(VT_PRINT);
    g_printFrame = dynamic_cast<CPrtFrame*>(manager->CreateNewFrame(&doc, nullptr));
    return g_printFrame.Get();
}

void PrintDocumentReport(CTarnuDoc& doc, BOOL preview) {
    WriteReportToTempFile(doc);
    const CString path = GetSaveDataState().m_strTempReport;
    if (path.IsEmpty())
        return;
    if (!doc.GetTarnuTemplate()) {
        RemoveQuietly(path);
        return;
    }
    CreatePrintFrame(doc);
    CPrtFrame* frame = g_printFrame.Get();
    auto* view = frame && !frame->GetViews().empty() ? dynamic_cast<CPrtView*>(frame->GetViews().front()) : nullptr;
    if (!view) {
        DestroyPrintFrame();
        RemoveQuietly(path);
        return;
    }
    if (preview) {
        // A preview that did not open leaves nothing to end it.
        if (!view->PrintPreview(path.c_str())) {
            DestroyPrintFrame();
            // OnPreparePrinting may have deleted the file already; RemoveQuietly lets that pass.
            RemoveQuietly(path);
        }
    } else {
        view->Print(path.c_str());
        DestroyPrintFrame();
    }
}
