#pragma once
// Printing and print preview over Qt print support. A view prints through the
// steps OnPreparePrinting (the print dialog, DoPreparePrinting), OnBeginPrinting,
// then OnPrepareDC and OnPrint for each page, and OnEndPrinting; a preview runs
// the same steps into a preview window and ends with OnEndPrintPreview when it
// closes. Where no printer is installed, the pages go to a PDF file.
#include <functional>
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class QPrinter;

class CPrintInfo {
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    // 0xFFFF (the default) means not known: printing goes on while OnPrepareDC
    // leaves m_bContinuePrinting set, which the base does only for page 1.
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // The pages the user chose; all of them when the dialog named none.
    UINT GetFromPage() const { return m_nFromPage ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage ? m_nToPage : m_nMaxPage; }

    BOOL m_bDirect = FALSE;   // print without the dialog
    BOOL m_bPreview = FALSE;  // drawing into the preview window
    BOOL m_bContinuePrinting = TRUE;
    UINT m_nCurPage = 1;
    UINT m_nFromPage = 0;
    UINT m_nToPage = 0;
    // The page's printable area in device pixels, set before OnPrint.
    CRect m_rectDraw;
    // Where the pages go: this PDF file when it is not empty, else the printer of
    // the dialog.
    CString m_strPdfPath;

    // The printer the dialog set up; made on first use.
    QPrinter& Printer();

private:
    UINT m_nMinPage = 1;
    UINT m_nMaxPage = 0xFFFF;
    std::unique_ptr<QPrinter> m_pPrinter;
};

// True when the system offers a printer.
BOOL IsPrinterInstalled();

// The PDF file the print dialog proposes where no printer is installed: the title
// with ".pdf" in the documents folder, which is made when it is missing (a fresh
// account has none yet); in the home folder when it cannot be made.
CString ProposedPrintFile(const char* title);

// Stands in for the print dialog (tests): it may set the PDF path or the page
// range and returns FALSE to cancel. An empty hook brings the real dialog back;
// the previous hook is returned.
using PrintDialogHook = std::function<BOOL(CPrintInfo&)>;
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);

// While set (the print verb of the command line), every print goes to this PDF
// file without a dialog; nullptr or "" ends it.
void SetDirectPrintOutput(const char* pdfPath);
CString GetDirectPrintOutput();
// While on (the print verb with a printer installed), every print goes to the
// default printer without a dialog; a direct PDF output wins over it.
void SetDirectPrinting(BOOL direct);

class CWnd;
// File > Print Setup: the page setup dialog over the program's printer settings
// (printer, paper, orientation, margins), which every later print starts from;
// TRUE on OK. StorePrintSetup keeps a printer's settings as the program's.
BOOL DoPrintSetup(CWnd* pParent);
void StorePrintSetup(const QPrinter& printer);
