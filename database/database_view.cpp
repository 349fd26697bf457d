#include "database/database_view.h"

#include "app/notify_codes.h"
#include "app/search_expert.h"
#include "app/sequence_doc.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "database/database_doc.h"
#include "database/database_ids.h"
#include "database/database_viewer.h"
#include "database/db_header_view.h"
#include "database/db_list_view.h"
#include "database/order_form.h"
#include "platform/core/archive.h"
#include "platform/core/string_table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"

IMPLEMENT_DYNCREATE(CDatabaseView, CTarnuView)

namespace {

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

}  // namespace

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
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
}

void CDatabaseView::OnSize(UINT nType, int cx, int cy) {
    CTarnuView::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || nType == SIZE_MAXSHOW || nType == SIZE_MAXHIDE || !m_pHeader || !m_pList)
        return;
    const int h = m_pHeader->GetHeaderHeight();
    m_pHeader->MoveWindow(0, 0, cx, h);
    m_pList->MoveWindow(0, h, cx, std::max(0, cy - h));
    m_pHeader->ScrollTo(static_cast<int>(m_pList->GetPosition().x));
}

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

BOOL CDatabaseView::Command(UINT nID) {
    CDatabaseViewer* viewer = Viewer();
    CDBListView* list = m_pList;
    if (!viewer || !list)
        return FALSE;
    CDBList* records = viewer->GetList();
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
        case ID_DB_SELECT_UPPER: viewer->SelectAsPrimer('U'); break;
        case ID_DB_SELECT_LOWER: viewer->SelectAsPrimer('L'); break;
        case ID_DB_SELECT_MARK:
            list->ToggleSelectMark();
            if (CDatabaseDoc* doc = viewer->GetDatabaseDoc())
                doc->SetModifiedFlag(TRUE);
            break;
        case ID_DB_ORDER_FORM: OnOrderForm(); break;
        case ID_DB_MEMORY_TABLE: viewer->ExportToMemoryTable(); break;
        default: return FALSE;
    }
    return TRUE;
}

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
            ui->Enable(IsClipboardFormatAvailable(RegisterClipboardFormat(name ? name : "")));
            break;
        }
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
        case ID_DB_COPY_LCR: ui->Enable(FALSE); break;
        case ID_DB_SELECT_UPPER:
        case ID_DB_SELECT_LOWER: ui->Enable(linked && highlighted == 1); break;
        case ID_DB_SELECT_MARK: {
            if (highlighted > 0 && records) {
                LONG first = -1, last = -1;
                records->GetSelection(first, last);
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

BOOL CDatabaseView::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    const UINT id = Canonical(nID);
    if (id >= ID_DB_CHECK_SELECTED && id <= ID_DB_RENUMBER) {
        if (pCmdUI)
            Update(id, pCmdUI);
        else
            Command(id);
        return TRUE;
    }
    return CTarnuView::OnCmdMsg(nID, pCmdUI);
}
