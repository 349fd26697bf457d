/*
 * Carries the two restriction searches from menu command to result windows. Each command fills a
 * buffer with the whole sequence and default choices, lets a dialog edit it, closes the windows of
 * the earlier result and runs a task over the same buffer in the modal Searching dialog. The task
 * moves that dialog through two callbacks, one that sets its range and one called per enzyme. A
 * run that ends with 1 goes on to TakeResult, which hands a buffer with sites to the document; on
 * the other paths the unique_ptr deletes it.
 */
#include "search/restriction/restriction_tasks.h"

#include <memory>

#include "app/shell/notify_codes.h"
#include "chemistry/common/error_code.h"
#include "chemistry/files/enzyme_list.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/records/restriction_results.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/win_app.h"
#include "search/restriction/protein_restriction_search.h"
#include "search/restriction/restriction_dialogs.h"
#include "search/restriction/restriction_ids.h"
#include "search/restriction/restriction_search.h"

namespace {

constexpr LONG kTooManySitesCode = 24;
constexpr LONG kNoSitesCode = 25;

// The code travels through shared error state, so it is cleared after the message and does not
// stay set for a later caller.
void ShowCode(LONG code) {
    SetErrorCode(code);
    ShowErrorMessage();
    ClearErrorCode();
}

CWnd* MainWindow() {
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

// The task's steps in the Searching dialog, which is gone once Stop ended it.
template <class Task>
auto BeginStep(Task& task) {
    // The lambda refers to the task, so it must not outlive it. It asks for the dialog at each
    // call because a kept pointer would go stale after Stop.
    return [&task](int enzymes) {
        if (CSearchingDlg* dialog = task.GetDialog())
            dialog->SetRange(enzymes, 1);
    };
}

template <class Task>
auto EnzymeStep(Task& task) {
    return [&task] {
        if (CSearchingDlg* dialog = task.GetDialog())
            dialog->Step();
        task.Pump();
    };
}

// The 1 given here is what RunTask compares RunModal's result with. With the dialog already gone
// there is nothing to end.
template <class Task>
void CloseWithDone(Task& task) {
    if (CSearchingDlg* dialog = task.GetDialog())
        dialog->EndDialog(1);
}

// Reads the enzyme list; a file that cannot be read leaves it empty (the reader
// reports it).
std::unique_ptr<CSites> ReadSites(const CString& path) {
    auto sites = std::make_unique<CSites>();
    try {
        CTextScanner scanner(path);
        ReadEnzymeList(scanner, *sites);
    } catch (const CException&) {
        // A failed read does not cancel the command: the message shows the path and the search
        // goes on with whatever the list holds.
        SetErrorCode(kBadEnzymeFileCode);
        ShowErrorMessage(path.c_str());
        ClearErrorCode();
    }
    return sites;
}

// The task as the document's deferred task in the Searching dialog; true when it ran
// to its end (not stopped).
template <class Task, class Buffer>
bool RunTask(CSequenceDoc& doc, Buffer& buffer, UINT code) {
    Task task(&buffer);
    doc.SetDeferredTask(&task, code);
    const int result = task.RunModal(code);
    // The document holds a plain pointer to the local task, so it is cleared before the task is
    // destroyed on return.
    doc.SetDeferredTask(nullptr, 0);
    return result == 1;
}

// A buffer with a site becomes the document's result and opens its map, then its
// table; without one it goes with "No sites found.".
template <class Buffer>
void TakeResult(CSequenceDoc& doc, std::unique_ptr<Buffer> buffer, void (CSequenceDoc::*set)(Buffer*),
                ViewerType mapType, ViewerType tableType) {
    if (!HasAnySite(buffer->m_positions, buffer->m_entriesUsed)) {
        ShowCode(kNoSitesCode);
        return;
    }
    // Both flags are read first because release() leaves the unique_ptr null. The result has to be
    // set before the windows open, since the viewers' Prepare fetches it from the document.
    const bool map = buffer->m_map, table = buffer->m_table;
    (doc.*set)(buffer.release());
    if (map)
        doc.OpenViewer(mapType, 0);
    if (table)
        doc.OpenViewer(tableType, 0);
}

}  // namespace

// Borrows the buffer; the command that owns it keeps it alive until RunModal has returned.
CRestrSearchTask::CRestrSearchTask(CRestrictionSitesIOBuffer* buffer) : m_pBuffer(buffer) {}
CRestrSearchTask::~CRestrSearchTask() = default;

void CRestrSearchTask::Run() {
    RestrictionSearchOutcome outcome;
    try {
        outcome = SearchRestrictionSites(*m_pBuffer, {BeginStep(*this), EnzymeStep(*this)});
    } catch (const CUserException&) {
        // Returning without CloseWithDone gives the dialog no 1, so RunTask yields false and the
        // unfinished buffer is dropped.
        return;
    }
    if (outcome.capped)
        ShowCode(kTooManySitesCode);
    // One message covers all sites that are too long: with three of them, just the first enzyme is
    // named. Neither this nor a full list discards the result, as CloseWithDone still follows.
    if (outcome.tooLongSites > 0) {
        CString text;
        text.Format(LookupString(IDS_RESTR_SITE_TOO_LONG), m_pBuffer->GetSites()->GetName(outcome.firstTooLong),
                    CSites::kMaxPatternLength);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
    }
    CloseWithDone(*this);
}

CRestrProtSearchTask::CRestrProtSearchTask(CRestrictionSitesProtIOBuffer* buffer) : m_pBuffer(buffer) {}
CRestrProtSearchTask::~CRestrProtSearchTask() = default;

void CRestrProtSearchTask::Run() {
    bool capped = false;
    try {
        capped = SearchProteinRestrictionSites(*m_pBuffer, {BeginStep(*this), EnzymeStep(*this)});
    } catch (const CUserException&) {
        return;
    }
    if (capped)
        ShowCode(kTooManySitesCode);
    CloseWithDone(*this);
}

// ---------------------------------------------------------------------------------

void SearchRestrictionSites(CSequenceDoc& doc) {
    const CSequenceDataPool& pool = *doc.GetPool();
    CParameters& own = *doc.GetParameters();
    auto buffer = std::make_unique<CRestrictionSitesIOBuffer>();
    buffer->m_databasePath = own.m_restrEnzDB;
    buffer->m_rangeStart = 0;
    // The range is zero-based and includes both ends, so a length of 5000 gives 0 to 4999.
    buffer->m_rangeEnd = pool.GetSequenceLength() - 1;
    buffer->m_firstPosition = pool.m_firstNumber;
    buffer->m_sequenceLength = pool.GetSequenceLength();
    buffer->SetSequence(pool.GetSequence());
    // The list stays empty while the dialog is open and is read after OK, once the path is final.
    buffer->SetSites(std::make_unique<CSites>());
    buffer->m_entire = 0;
    buffer->m_circular = buffer->m_map = buffer->m_table = 1;
    {
        CRestrSitesDlg dialog(MainWindow());
        dialog.m_pBuffer = buffer.get();
        if (dialog.DoModal() != IDOK)
            return;
    }
    // A changed path is given to the document even if the search is then stopped or finds nothing.
    if (buffer->m_databasePath != own.m_restrEnzDB)
        doc.SetEnzymeDatabase(buffer->m_databasePath);
    // The old windows must close before the new result is set: their viewers point into the old
    // one, and the last to close resets the document's result, which would otherwise be the new
    // one.
    doc.CloseViewer(VT_RESTR_TABLE);
    doc.CloseViewer(VT_RESTR_MAP);
    buffer->SetSites(ReadSites(buffer->m_databasePath));

    if (RunTask<CRestrSearchTask>(doc, *buffer, TIMER_RESTRICTION_SITES))
        TakeResult(doc, std::move(buffer), &CSequenceDoc::SetRestrictionResult, VT_RESTR_MAP, VT_RESTR_TABLE);
}

void SearchRestrictionSitesInProtein(CSequenceDoc& doc) {
    const CSequenceDataPool& pool = *doc.GetPool();
    auto buffer = std::make_unique<CRestrictionSitesProtIOBuffer>();
    buffer->m_rangeStart = 0;
    buffer->m_rangeEnd = pool.GetSequenceLength() - 1;
    buffer->m_firstPosition = pool.m_firstNumber;
    buffer->m_sequenceLength = pool.GetSequenceLength();
    buffer->SetSequence(pool.GetSequence());
    // No enzyme file is read here, so the dialog starts from the pool's reading frame and flags
    // that are all 1, except m_entire.
    buffer->m_readingFrame = pool.m_readingFrame;
    buffer->m_entire = 0;
    buffer->m_circular = buffer->m_map = buffer->m_table = 1;
    buffer->m_blunt = buffer->m_overhang3 = buffer->m_overhang5 = buffer->m_odd = 1;
    {
        CRestrProtSitesDlg dialog(MainWindow());
        dialog.m_pProtBuffer = buffer.get();
        if (dialog.DoModal() != IDOK)
            return;
    }
    doc.CloseViewer(VT_RESTR_PROT_TABLE);
    doc.CloseViewer(VT_RESTR_PROT_MAP);
    if (RunTask<CRestrProtSearchTask>(doc, *buffer, TIMER_RESTRICTION_SITES_PROTEIN))
        TakeResult(doc, std::move(buffer), &CSequenceDoc::SetProteinRestrictionResult, VT_RESTR_PROT_MAP,
                   VT_RESTR_PROT_TABLE);
}
