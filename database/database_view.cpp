/*
 * Stacks a header pane over a record list pane and turns commands, menu state queries and viewer
 * notifications into calls on that list or on the CDatabaseViewer found through the parent frame.
 * OnCmdMsg is the entry for commands: print ids go to PrintReport, and a range of database ids
 * goes to Command to execute or to Update to set a menu item. Printing runs in a fixed order:
 * PrintReport writes a temporary file, OnBeginPrinting opens it and works out the layout, OnPrint
 * draws one page from it, and OnEndPrinting closes and deletes it. The report path, reader, font
 * and line measures are members because they must last across those calls.
 */
#include "database/database_view.h"

#include "app/shell/notify_codes.h"
#include "app/reports/print_view.h"
#include "app/reports/report_writer.h"
#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "chemistry/files/file_types.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "database/database_doc.h"
#include "database/database_ids.h"
#include "database/database_viewer.h"
#include "database/db_header_view.h"
#include "database/db_list_view.h"
#include "database/order_form.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/core/string_table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dc.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/printing.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"

IMPLEMENT_DYNCREATE(CDatabaseView, CTarnuView)

namespace {

// Command and Update have no cases for the framework's edit ids, so these are translated first; an
// id without a counterpart passes through unchanged.
UINT Canonical(UINT nID) {
    switch (nID) {
        case ID_EDIT_UNDO: return ID_DB_UNDO;
        case ID_EDIT_CUT: return ID_DB_CUT;
        case ID_EDIT_COPY: return ID_DB_COPY;
        case ID_EDIT_PASTE: return ID_DB_PASTE;
        case ID_EDIT_CLEAR: return ID_DB_DELETE;
        case ID_EDIT_SELECT_ALL: return ID_DB_SELECT_ALL;
        default: return nID;
    }
}

// Lengths are in twips, 1440 to the inch and 20 to the point: the margin is half an inch, the rule
// half a point thick, and the font 200 / 20 = 10 points. The negative font height asks for
// character height instead of cell height.
constexpr int kTwipsPerInch = 1440;
constexpr int kMargin = 720;
constexpr int kFontHeight = -200;
constexpr int kRuleWidth = 10;

// A failed delete is ignored and the path is still emptied, so a second call does nothing. Only
// CFileException is swallowed.
void RemoveQuietly(CString& path) {
    if (path.IsEmpty())
        return;
    try {
        CFile::Remove(path.c_str());
    } catch (const CFileException&) {
    }
    path = CString();
}

}  // namespace

// Looked up again through the parent windows on each call; the result can be null, so callers test
// it.
CDatabaseViewer* CDatabaseView::Viewer() const {
    return DatabaseViewerOf(this);
}

int CDatabaseView::OnCreate() {
    if (CTarnuView::OnCreate() == -1)
        return -1;
    m_pHeader = new CDBHeaderView;
    if (!m_pHeader->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, IDC_DB_HEADER))
        return -1;
    m_pList = new CDBListView;
    // The list gets its header before its own window is created, so the link already exists for
    // code that runs during creation. This is why the header is built first.
    m_pList->SetHeader(m_pHeader);
    if (!m_pList->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, IDC_DB_LIST))
        return -1;
    return 0;
}

void CDatabaseView::OnInitialUpdate() {
    CTarnuView::OnInitialUpdate();
    if (m_pHeader)
        m_pHeader->OnInitialUpdate();
    if (m_pList)
        m_pList->OnInitialUpdate();
    // Size messages that came before the panes existed were ignored by OnSize, so the layout is
    // run once by hand here. The type 0 is SIZE_RESTORED, which OnSize does not filter out.
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
}

void CDatabaseView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    // SIZE_MAXSHOW and SIZE_MAXHIDE report a change to some other window, and a minimized window
    // has no useful client area, so none of them may move the panes.
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE || !m_pHeader || !m_pList)
        return;
    const int h = m_pHeader->GetHeaderHeight();
    m_pHeader->MoveWindow(0, 0, cx, h);
    // The list takes what the header leaves: with a client height of 600 and a header of 40 it
    // starts at 40 and is 560 high. A client lower than the header gives height 0, not a negative
    // one.
    m_pList->MoveWindow(0, h, cx, std::max(0, cy - h));
    // Moving the list can change its horizontal scroll position, so the header is realigned with
    // it afterwards to keep titles above their columns.
    m_pHeader->ScrollTo(static_cast<int>(m_pList->GetPosition().x));
}

// What m_first and m_second hold depends on the code, so each case that reads the record tests it
// for null and casts m_first itself.
void CDatabaseView::OnViewerNotify(UINT code, void* record) {
    auto* note = static_cast<NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_DB_RELOADED:
            if (m_pList)
                m_pList->ResetView();
            break;
        case NOTIFY_QUERY_CLOSE:
            if (note) {
                CDatabaseViewer* viewer = Viewer();
                CDatabaseDoc* doc = viewer ? viewer->GetDatabaseDoc() : nullptr;
                // The answer travels back to the sender in m_second. Without a database document
                // there is nothing to save, so closing is allowed.
                note->m_second = doc ? doc->SaveModified() : TRUE;
            }
            break;
        case NOTIFY_RESULTS_CHANGED:
        case NOTIFY_DB_RESULTS:
            if (m_pList)
                m_pList->Invalidate();
            break;
        case NOTIFY_DB_RESORT:
            if (m_pList)
                m_pList->ResortRecords();
            break;
        case NOTIFY_MIN_SIZE:
            if (note && note->m_first && m_pList) {
                // Limits both the maximized and the dragged width to what the columns need. With
                // columns of 500, frame borders of 4 and a scroll bar of 17, the limit is 500 + 8
                // + 4 + 17 = 529. The height limits are left alone.
                auto* info = static_cast<MINMAXINFO*>(note->m_first);
                const LONG width =
                    m_pList->GetTotalWidth() + 2 * GetSystemMetrics(SM_CXFRAME) + 4 + GetSystemMetrics(SM_CXVSCROLL);
                info->ptMaxSize.x = width;
                info->ptMaxTrackSize.x = width;
            }
            break;
        case NOTIFY_LOAD_STATE:
        case NOTIFY_SAVE_STATE:
            if (note && note->m_first && m_pHeader && m_pList) {
                auto* ar = static_cast<CArchive*>(note->m_first);
                // An archive is read in the order it was written, so both branches must handle the
                // header's sort keys before the list's scroll state.
                if (code == NOTIFY_LOAD_STATE) {
                    m_pHeader->LoadSortKeys(*ar);
                    m_pList->LoadScrollState(*ar);
                } else {
                    m_pHeader->SaveSortKeys(*ar);
                    m_pList->SaveScrollState(*ar);
                }
            }
            break;
        default: break;
    }
}

void CDatabaseView::OnOrderForm() {
    CDatabaseViewer* viewer = Viewer();
    if (viewer && viewer->GetList() && viewer->GetList()->GetSize() > 0)
        SendToOrderForm(*viewer->GetList());
}

BOOL CDatabaseView::PrintReport(BOOL preview) {
    CDatabaseViewer* viewer = Viewer();
    if (!viewer)
        return FALSE;
    // The path is about to be overwritten, so a file left by an earlier print has to be deleted
    // while its name is still known.
    RemoveQuietly(m_reportPath);
    m_reportPath = CreateUniqueTempFile("database-report-");
    if (m_reportPath.IsEmpty())
        return FALSE;
    try {
        CReportWriter writer(m_reportPath.c_str(), TRUE);
        viewer->Report(writer);
        // Closing inside the try block means an exception raised while finishing the file is
        // handled like one raised while writing, and the file is complete before printing opens
        // it.
        writer.Close();
    } catch (const CException&) {
        RemoveQuietly(m_reportPath);
        return FALSE;
    }
    return preview ? OnFilePrintPreview() : OnFilePrint();
}

BOOL CDatabaseView::OnPreparePrinting(CPrintInfo* pInfo) {
    if (DoPreparePrinting(pInfo))
        return TRUE;
    // If preparation fails or the user cancels, OnEndPrinting does not follow, so the temporary
    // file is removed here.
    RemoveQuietly(m_reportPath);
    return FALSE;
}

void CDatabaseView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    CTarnuView::OnBeginPrinting(pDC, pInfo);
    pDC->SetMapMode(MM_TWIPS);
    m_pReader = std::make_unique<CReportReader>(m_reportPath.c_str());
    const int lines = m_pReader->CountLines();
    // Converts device pixels to twips: 4800 pixels at 600 per inch give 4800 * 1440 / 600 = 11520.
    // The lower bound of 1 prevents division by zero if the device reports no resolution.
    const int width =
        std::abs(pDC->GetDeviceCaps(HORZRES) * kTwipsPerInch / std::max(1, pDC->GetDeviceCaps(LOGPIXELSX)));
    const int height =
        std::abs(pDC->GetDeviceCaps(VERTRES) * kTwipsPerInch / std::max(1, pDC->GetDeviceCaps(LOGPIXELSY)));
    // In MM_TWIPS y grows upwards from the top of the page, so vertical positions on the page are
    // negative. A page of 11520 by 15120 gives left 720, top -720, right 10800, bottom -14400.
    m_printRect = CRect(kMargin, -kMargin, width - kMargin, -(height - kMargin));
    m_printerFont.DeleteObject();
    m_printerFont.CreateFont(kFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FIXED_PITCH | FF_MODERN,
                             "Courier New");
    // The metrics describe whichever font is selected, so the printer font must be in the device
    // context while they are read.
    CFont* old = pDC->SelectObject(&m_printerFont);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    pDC->SelectObject(old);
    m_lineHeight = std::max<int>(1, metrics.tmHeight);
    const ReportPagination pagination = PaginateReport(lines, height, m_lineHeight);
    m_linesPerPage = pagination.linesPerPage;
    // At least one page is announced, even when pagination yields none.
    pInfo->SetMaxPage(static_cast<UINT>(std::max(1, pagination.pages)));
    m_pReader->Rewind();
}

void CDatabaseView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    // The framework calls this for each page, so the mapping mode is set again here; the
    // coordinates used by OnPrint depend on it.
    pDC->SetMapMode(MM_TWIPS);
    CTarnuView::OnPrepareDC(pDC, pInfo);
}

void CDatabaseView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    if (!m_pReader)
        return;
    CFont* old = pDC->SelectObject(&m_printerFont);
    CString name;
    // A document without a path leaves the name empty, and the title then ends after the colon.
    if (CDocument* doc = GetDocument(); doc && !doc->GetPathName().IsEmpty())
        FileTitle(doc->GetPathName().c_str(), name, false);
    CString title;
    title.Format("Database: %s", name.c_str());
    CString page;
    page.Format("Page %d", static_cast<int>(pInfo->m_nCurPage));
    const UINT align = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(m_printRect.left, m_printRect.top, title);
    pDC->SetTextAlign(TA_RIGHT | TA_TOP);
    pDC->TextOut(m_printRect.right, m_printRect.top, page);
    pDC->SetTextAlign(align);
    CPen rule(PS_SOLID, kRuleWidth, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&rule);
    pDC->MoveTo(m_printRect.left, m_printRect.top - m_lineHeight);
    pDC->LineTo(m_printRect.right, m_printRect.top - m_lineHeight);
    // The pen must leave the device context before it is destroyed at the end of this function,
    // because GDI does not delete a selected object properly.
    pDC->SelectObject(oldPen);
    int y = m_printRect.top;
    int count = m_linesPerPage;
    if (pInfo->m_nCurPage <= 1) {
        // The report's two leading empty lines fall under the header.
        m_pReader->Rewind();
        count += 2;
    } else {
        m_pReader->SeekToLine(m_linesPerPage * static_cast<int>(pInfo->m_nCurPage - 1) + 2);
        y -= 2 * m_lineHeight;
    }
    CString line;
    for (int i = 0; i < count && m_pReader->ReadLine(line); ++i) {
        pDC->TextOut(m_printRect.left, y, line);
        y -= m_lineHeight;
    }
    pDC->SelectObject(old);
}

void CDatabaseView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    // The reader goes first so that it cannot keep the file open; Windows may refuse to delete an
    // open file, and RemoveQuietly would hide that failure.
    m_pReader.reset();
    RemoveQuietly(m_reportPath);
    m_printerFont.DeleteObject();
    CTarnuView::OnEndPrinting(pDC, pInfo);
}

BOOL CDatabaseView::Command(UINT nID) {
    CDatabaseViewer* viewer = Viewer();
    CDBListView* list = m_pList;
    if (!viewer || !list)
        return FALSE;
    CDBList* records = viewer->GetList();
    // Both stay -1 when there is no record list.
    LONG first = -1, last = -1;
    if (records)
        records->GetSelection(first, last);
    switch (nID) {
        case ID_DB_UNDO: list->OnEditUndo(); break;
        case ID_DB_CUT: list->CutHighlighted(); break;
        case ID_DB_COPY: list->CopyToClipboard(); break;
        case ID_DB_PASTE: list->PasteFromClipboard(); break;
        case ID_DB_DELETE: list->DeleteHighlighted(); break;
        case ID_DB_SELECT_ALL: list->SelectRange(0, -1); break;
        case ID_DB_ADD: list->AddRecord(); break;
        case ID_DB_MODIFY: list->ModifyRecord(first); break;
        case ID_DB_RENUMBER: list->Renumber(); break;
        case ID_DB_CHECK_SELECTED: viewer->StartPrimingCheck(true); break;
        case ID_DB_CHECK_ALL: viewer->StartPrimingCheck(false); break;
        case ID_DB_MULTIPLEX: viewer->MultiplexStep(); break;
        case ID_DB_DESELECT_MULTIPLEX: viewer->DeselectMultiplex(); break;
        case ID_DB_COPY_UPPER: list->ImportStrands('U'); break;
        case ID_DB_COPY_LOWER: list->ImportStrands('L'); break;
        case ID_DB_COPY_MULTIPLEXED: list->ImportStrands('M'); break;
        case ID_DB_COPY_LCR: list->ImportStrands('R'); break;
        case ID_DB_SELECT_UPPER: viewer->SelectAsPrimer('U'); break;
        case ID_DB_SELECT_LOWER: viewer->SelectAsPrimer('L'); break;
        case ID_DB_SELECT_MARK:
            list->ToggleSelectMark();
            // The mark counts as a change to the document, so the document is flagged as modified.
            if (CDatabaseDoc* doc = viewer->GetDatabaseDoc())
                doc->SetModifiedFlag(TRUE);
            break;
        case ID_DB_ORDER_FORM: OnOrderForm(); break;
        case ID_DB_MEMORY_TABLE: viewer->ExportToMemoryTable(); break;
        default: return FALSE;
    }
    return TRUE;
}

// Called for menu state only. The values below are worked out so that a missing viewer, list or
// linked sequence reads as null, zero or false, and the cases then disable their items.
void CDatabaseView::Update(UINT nID, CCmdUI* ui) {
    CDatabaseViewer* viewer = Viewer();
    CDBList* records = viewer ? viewer->GetList() : nullptr;
    const bool any = records && records->GetSize() > 0;
    const LONG highlighted = records ? records->GetHighlightedCount() : 0;
    CSequenceDoc* linked = viewer ? viewer->GetLinked() : nullptr;
    const CSequenceDataPool* pool = linked ? linked->GetPool() : nullptr;
    switch (nID) {
        case ID_DB_UNDO: {
            const WORD kind = m_pList ? m_pList->GetUndoKind() : 0;
            // The menu texts lie in the string table in order of undo kind, so kind 3 reads
            // IDS_DB_UNDO_FIRST + 3. A new kind needs a string at its place and a higher upper
            // bound below.
            const char* text = LookupString(IDS_DB_UNDO_FIRST + kind);
            ui->SetText(text ? text : "");
            ui->Enable(kind >= 1 && kind <= 12);
            break;
        }
        case ID_DB_CUT:
        case ID_DB_COPY:
        case ID_DB_DELETE: ui->Enable(highlighted > 0); break;
        case ID_DB_PASTE: {
            const char* name = LookupString(141);
            // Registering a name that is already registered returns the same format number, so
            // doing this on every update is harmless.
            ui->Enable(IsClipboardFormatAvailable(RegisterClipboardFormat(name ? name : "")));
            break;
        }
        // Command passes just the first highlighted index to ModifyRecord, so exactly one record
        // must be highlighted.
        case ID_DB_MODIFY: ui->Enable(highlighted == 1); break;
        case ID_DB_CHECK_SELECTED: ui->Enable(linked && highlighted > 0); break;
        case ID_DB_CHECK_ALL:
        case ID_DB_MEMORY_TABLE: ui->Enable(linked && any); break;
        case ID_DB_MULTIPLEX: ui->Enable(viewer && viewer->CanMultiplex()); break;
        case ID_DB_DESELECT_MULTIPLEX: ui->Enable(viewer && viewer->GetLevels().GetLevelCount() > 1); break;
        case ID_DB_COPY_UPPER: ui->Enable(pool && pool->GetUpper() && !pool->GetUpper()->GetCurrent().IsEmpty()); break;
        case ID_DB_COPY_LOWER: ui->Enable(pool && pool->GetLower() && !pool->GetLower()->GetCurrent().IsEmpty()); break;
        case ID_DB_COPY_MULTIPLEXED:
            ui->Enable(linked && linked->GetSearchExpert() &&
                       linked->GetSearchExpert()->GetTable(0).GetCount() +
                               linked->GetSearchExpert()->GetTable(1).GetCount() >
                           0);
            break;
        case ID_DB_COPY_LCR: ui->Enable(LCRViewerWithProbes(linked) != nullptr); break;
        case ID_DB_SELECT_UPPER:
        case ID_DB_SELECT_LOWER: ui->Enable(linked && highlighted == 1); break;
        case ID_DB_SELECT_MARK: {
            if (highlighted > 0 && records) {
                LONG first = -1, last = -1;
                records->GetSelection(first, last);
                // With several records highlighted, the first one alone decides whether the item
                // offers to select or deselect.
                const bool marked = first >= 0 && (records->GetAt(first).m_flags & DBF_SELECTED);
                const char* text = LookupString(marked ? IDS_DB_DESELECT : IDS_DB_SELECT);
                ui->SetText(text ? text : "");
                ui->Enable(TRUE);
            } else {
                const char* text = LookupString(IDS_DB_SELECT_DESELECT);
                ui->SetText(text ? text : "");
                ui->Enable(FALSE);
            }
            break;
        }
        case ID_DB_ORDER_FORM: ui->Enable(any); break;
        default: ui->Enable(TRUE); break;
    }
}

// A null pCmdUI means execute the command; otherwise only the state of its menu item is wanted.
// TRUE tells the caller that the id was handled.
BOOL CDatabaseView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    if (nID == ID_FILE_PRINT || nID == ID_FILE_PRINT_DIRECT || nID == ID_FILE_PRINT_PREVIEW) {
        if (pCmdUI)
            pCmdUI->Enable(TRUE);
        else
            PrintReport(nID == ID_FILE_PRINT_PREVIEW);
        return TRUE;
    }
    const UINT id = Canonical(nID);
    // Relies on the database ids being numbered without gaps between these two. A new command with
    // an id outside the range would go to the base class, which is also given the untranslated id.
    if (id >= ID_DB_CHECK_SELECTED && id <= ID_DB_RENUMBER) {
        if (pCmdUI)
            Update(id, pCmdUI);
        else
            Command(id);
        return TRUE;
    }
    return CTarnuView::OnCmdMsg(nID, pCmdUI);
}
