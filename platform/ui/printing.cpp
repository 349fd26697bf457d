/*
 * Takes a view's pages to a printer, a PDF file or a preview window. The CView entry points pass
 * the view to CPrintJob, which calls the view's virtual steps back with a CPrintInfo and a CDC
 * attached to a QPainter. OnPreparePrinting comes first, because the target and page range have to
 * be settled before the painter opens the printer. Function-local statics hold the program-wide
 * choices: the dialog hook, the direct output settings and the stored print setup from which a
 * CPrintInfo's printer starts.
 */
#include "platform/ui/printing.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <memory>
#include <utility>

#include "platform/ui/dc.h"
#include "platform/ui/document.h"
#include "platform/ui/shell.h"
#include "platform/ui/view.h"

namespace {

PrintDialogHook& DialogHook() {
    static PrintDialogHook hook;
    return hook;
}

CString& DirectOutput() {
    static CString path;
    return path;
}

BOOL& DirectPrinting() {
    static BOOL direct = FALSE;
    return direct;
}

// What Print Setup chose; empty until it has run.
struct ProgramPrintSetup {
    bool chosen = false;
    QString printerName;
    QPageLayout layout;
};

ProgramPrintSetup& PrintSetup() {
    static ProgramPrintSetup setup;
    return setup;
}

void ApplyPrintSetup(QPrinter& printer) {
    const ProgramPrintSetup& setup = PrintSetup();
    if (!setup.chosen)
        return;
    // A stored printer that the system no longer knows gives a null QPrinterInfo. The new printer
    // then keeps its default name and still gets the stored layout.
    if (!setup.printerName.isEmpty() && !QPrinterInfo::printerInfo(setup.printerName).isNull())
        printer.setPrinterName(setup.printerName);
    printer.setPageLayout(setup.layout);
}

}  // namespace

CPrintInfo::CPrintInfo() = default;
CPrintInfo::~CPrintInfo() = default;

QPrinter& CPrintInfo::Printer() {
    // Made once and kept, so the dialog, the page loop and the preview work on the same settings.
    // The stored setup is read at this moment; a later StorePrintSetup does not reach a printer
    // already made.
    if (!m_pPrinter) {
        m_pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        ApplyPrintSetup(*m_pPrinter);
    }
    return *m_pPrinter;
}

void StorePrintSetup(const QPrinter& printer) {
    ProgramPrintSetup& setup = PrintSetup();
    setup.chosen = true;
    // PDF output has no system printer behind it, so an empty name is kept. ApplyPrintSetup then
    // leaves the default printer and applies just the layout.
    setup.printerName = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    setup.layout = printer.pageLayout();
}

BOOL DoPrintSetup(CWnd* pParent) {
    QPrinter printer(QPrinter::HighResolution);
    ApplyPrintSetup(printer);
    QWidget* parent = pParent && pParent->GetWidget() ? pParent->GetWidget()->window() : nullptr;
    QPageSetupDialog dialog(&printer, parent);
    // The dialog edits the local printer, so Cancel leaves the stored setup as it was.
    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    StorePrintSetup(printer);
    return TRUE;
}

BOOL IsPrinterInstalled() {
    return QPrinterInfo::availablePrinters().isEmpty() ? FALSE : TRUE;
}

CString ProposedPrintFile(const char* title) {
    CString folder = GetDocumentsFolder(TRUE);
    if (folder.IsEmpty())
        folder = QDir::homePath().toUtf8().constData();
    return folder + "/" + (title ? title : "") + ".pdf";
}

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook) {
    // Handing back the old hook lets a caller put it in place again afterwards.
    return std::exchange(DialogHook(), std::move(hook));
}

void SetDirectPrintOutput(const char* pdfPath) {
    DirectOutput() = pdfPath ? pdfPath : "";
}

CString GetDirectPrintOutput() {
    return DirectOutput();
}

void SetDirectPrinting(BOOL direct) {
    DirectPrinting() = direct;
}

// Runs a view's print steps on a printer; the view's steps are its own.
class CPrintJob {
public:
    // Opens the printer: a PDF file when one is named, else the printer chosen.
    static bool Open(CPrintInfo& info, QPrinter& printer, QPainter& painter) {
        // Format and file name must be set before begin(), since a QPrinter does not take them
        // while it is printing. A path in the info overrides the output set on the printer
        // earlier.
        if (!info.m_strPdfPath.IsEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromUtf8(info.m_strPdfPath.c_str()));
        }
        return painter.begin(&printer);
    }

    // The pages from the first chosen to the last, while the view goes on.
    static void Pages(CView& view, CDC& dc, CPrintInfo& info, QPrinter& printer, QPointer<QWidget> alive) {
        info.m_bContinuePrinting = TRUE;
        // Read once, so a SetMaxPage during the loop does not move the end; a view stops early by
        // clearing m_bContinuePrinting in OnPrepareDC. With from 3 and to 5 the loop draws 3, 4
        // and 5; with from past to it draws none.
        const UINT last = info.GetToPage();
        bool first = true;
        for (UINT page = info.GetFromPage(); page <= last && alive; ++page) {
            info.m_nCurPage = page;
            // Set afresh for each page before OnPrepareDC, so a view may shrink it for a header
            // without affecting the next page.
            info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
            view.OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting)
                break;
            // begin() has already opened the first sheet, so a new one is started just between
            // pages. This comes after the m_bContinuePrinting test; otherwise a view that stops at
            // page 2 would leave a blank sheet behind.
            if (!first)
                printer.newPage();
            first = false;
            view.OnPrint(&dc, &info);
            // Ends the run at 0xFFFF even if the chosen last page is larger.
            if (page == 0xFFFF)
                break;
        }
    }

    static BOOL Print(CView& view) {
        CPrintInfo info;
        if (!view.OnPreparePrinting(&info))
            return FALSE;
        // On the paths without a dialog this call is what makes the printer, with the stored setup
        // applied.
        QPrinter& printer = info.Printer();
        // Declared after info, which owns the printer, so the painter is destroyed before the
        // device it paints on.
        QPainter painter;
        // Turns null if the view's window is destroyed while a step runs; the page loop and the
        // closing call test it before using the view again.
        QPointer<QWidget> alive = view.GetWidget();
        CDC dc;
        if (!Open(info, printer, painter)) {
            // The view still lets go of what it prepared.
            view.OnEndPrinting(&dc, &info);
            return FALSE;
        }
        dc.AttachPrinter(&painter);
        view.OnBeginPrinting(&dc, &info);
        Pages(view, dc, info, printer, alive);
        if (alive)
            view.OnEndPrinting(&dc, &info);
        // The CDC lets go of the painter before the painter ends, so it is not left attached to a
        // finished one.
        dc.AttachPrinter(nullptr);
        painter.end();
        return TRUE;
    }

    // The preview window draws the pages whenever it needs them; printing begins
    // with its first drawing and ends when it closes.
    static BOOL Preview(CView& view) {
        // Preview returns while the window is still open. The handlers share ownership of the
        // info, which keeps the printer used by the dialog alive until the dialog is deleted.
        auto info = std::make_shared<CPrintInfo>();
        // Must be set before OnPreparePrinting, where DoPreparePrinting uses it to skip the print
        // dialog.
        info->m_bPreview = TRUE;
        if (!view.OnPreparePrinting(info.get()))
            return FALSE;
        QPointer<QWidget> alive = view.GetWidget();
        if (!alive)
            return FALSE;
        auto* dialog = new QPrintPreviewDialog(&info->Printer(), alive->window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        // Shared by both handlers. The dialog can ask for the pages again, for example after a
        // change of orientation, and OnBeginPrinting must still run once.
        auto begun = std::make_shared<bool>(false);
        CView* target = &view;
        QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                         [target, info, alive, begun](QPrinter* printer) {
                             QPainter painter;
                             if (!alive || !painter.begin(printer))
                                 return;
                             CDC dc;
                             dc.AttachPrinter(&painter);
                             if (!*begun) {
                                 *begun = true;
                                 target->OnBeginPrinting(&dc, info.get());
                             }
                             Pages(*target, dc, *info, *printer, alive);
                             dc.AttachPrinter(nullptr);
                         });
        QObject::connect(dialog, &QDialog::finished, dialog, [target, info, alive, begun] {
            if (!alive)
                return;
            // No painter is attached here: the view can release what it prepared but has no page
            // to draw on. OnEndPrinting is left out when no drawing had begun, while
            // OnEndPrintPreview is called either way.
            CDC dc;
            if (*begun)
                target->OnEndPrinting(&dc, info.get());
            target->OnEndPrintPreview(&dc, info.get());
        });
        dialog->open();
        return TRUE;
    }
};

BOOL CView::OnFilePrint() {
    return CPrintJob::Print(*this);
}

BOOL CView::OnFilePrintPreview() {
    return CPrintJob::Preview(*this);
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) {
    return DoPreparePrinting(pInfo);
}

// The first case that applies decides: preview, direct PDF, direct printing, hook, m_bDirect, then
// the dialog. With both a direct PDF path and direct printing set, the pages go to the PDF file.
// FALSE cancels the job before OnBeginPrinting.
BOOL CView::DoPreparePrinting(CPrintInfo* pInfo) {
    if (!pInfo)
        return FALSE;
    if (pInfo->m_bPreview)
        return TRUE;
    if (!DirectOutput().IsEmpty()) {
        pInfo->m_strPdfPath = DirectOutput();
        return TRUE;
    }
    if (DirectPrinting())
        return TRUE;
    if (DialogHook())
        return DialogHook()(*pInfo);
    if (pInfo->m_bDirect)
        return TRUE;
    QPrinter& printer = pInfo->Printer();
    if (!IsPrinterInstalled()) {
        // The dialog then offers the PDF file, named after the document.
        CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
        if (title.IsEmpty())
            title = "Print";
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromUtf8(ProposedPrintFile(title.c_str()).c_str()));
    }
    // Clears the page range, so the dialog starts from the whole document.
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, GetWidget() ? GetWidget()->window() : nullptr);
    dialog.setMinMax(static_cast<int>(pInfo->GetMinPage()), static_cast<int>(pInfo->GetMaxPage()));
    if (dialog.exec() != QDialog::Accepted)
        return FALSE;
    // Other choices leave both fields alone; while they are 0, GetFromPage and GetToPage fall back
    // to the view's minimum and maximum.
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        pInfo->m_nFromPage = static_cast<UINT>(printer.fromPage());
        pInfo->m_nToPage = static_cast<UINT>(printer.toPage());
    }
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo) {
    // With a maximum of 4 the flag is set for each page and the loop's end stops the job. With
    // 0xFFFF page 1 passes and page 2 clears it. The info is tested for null before use.
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) {
    // The base draws the same content whatever the page number; a view with several pages
    // overrides this and uses m_nCurPage.
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*) {}
