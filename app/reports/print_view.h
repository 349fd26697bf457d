#pragma once
// The print view lays a report file out on pages in a fixed-pitch font, under a
// page header, for printing and print preview. It lives in the program's print
// frame, which exists only while a report is printed or previewed.
#include <ctime>
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/view.h"

class CPrtFrame;
class CReportReader;
class CTarnuDoc;

// Lines per page below the header for a page and line height in twips (never less
// than one), and the pages a report of the lines needs.
struct ReportPagination {
    int linesPerPage;
    int pages;
};
ReportPagination PaginateReport(int lines, int pageHeight, int lineHeight);

class CPrtView : public CView {
    DECLARE_DYNCREATE(CPrtView)
public:
    CPrtView();
    ~CPrtView() override;

    // Store the report file; when it is named, print it (the print dialog first) or
    // open the preview window on it. FALSE when nothing was printed or opened.
    BOOL Print(const char* path);
    BOOL PrintPreview(const char* path);

    const CString& GetReportPath() const { return m_strReportPath; }
    int GetLinesPerPage() const { return m_nLinesPerPage; }
    int GetLineHeight() const { return m_nLineHeight; }
    const CRect& GetTextRect() const { return m_rectText; }

protected:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo) override;
    void OnDraw(CDC* pDC) override;

private:
    void DrawPageHeader(CDC* pDC, UINT nPage);
    void RemoveReportFile();

    CString m_strReportPath;
    std::unique_ptr<CReportReader> m_pReader;
    CRect m_rectText;
    CFont m_font;
    int m_nLinesPerPage = 1;
    int m_nLineHeight = 1;
    std::time_t m_printTime = 0;
};

// The program's print frame while a report is printed or previewed; nullptr else.
CPrtFrame* GetPrintFrame();
// Makes the print frame of the document's template (its viewer type for printing)
// and keeps it as the program's print frame, in place of any earlier one.
CPrtFrame* CreatePrintFrame(CTarnuDoc& doc);
// Prints (or previews) the document's report: writes it to a temporary file, makes
// the print frame through the document's template and hands the file to its view.
// A print ends with the frame destroyed; a preview destroys it when it closes.
void PrintDocumentReport(CTarnuDoc& doc, BOOL preview);
