#pragma once
// The controller of the database window (viewer type 45): it computes for each
// record, against the sequence document the database is linked with, the Tm, the
// 3'-dimer stability and the multiplex level, and on request the priming efficiency
// within the linked search ranges; it hands records to the linked document as
// primers or memory-table marks, and keeps the window's sort order.
#include "app/viewers/doc_viewer.h"
#include "app/dialogs/search_progress.h"
#include "chemistry/common/deletable.h"
#include "chemistry/files/db_list.h"
#include "database/multiplex_levels.h"
#include "database/record_order.h"

class CDatabaseDoc;
class CWnd;
class CSequenceDoc;

// The ':' of the ID, an optional '-', digits (none: 0), then 'U' or 'L'; the index is
// PositionIndex of the signed number with the first position number.
bool ParseRecordId(const char* id, LONG firstNumber, char& letter, LONG& index);

// The viewer of the window's frame, found from any of its panes; nullptr outside one.
class CDatabaseViewer;
CDatabaseViewer* DatabaseViewerOf(const CWnd* wnd);

// Tm x10 of the record's letters (upper-cased): nearest neighbours up to 50 letters,
// the %GC formula above.
std::int16_t RecordTm(const DBRecord& record, float rlnC, float saltTerm, BOOL rna);

class CDatabaseViewer : public CDocViewer, public CSearchProgress, public CDeletable {
    DECLARE_DYNCREATE(CDatabaseViewer)
public:
    CDatabaseViewer() = default;
    CDatabaseViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    // The level count and the seeds.
    void Serialize(CArchive& ar) override;
    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    void InitFromDoc() override;
    void OnNotify(UINT code, void* record) override;

    // The report's text (lines ended by LF).
    CString ReportText() const;

    void StartPrimingCheck(bool highlightedOnly);
    void CheckPrimingEfficiency();
    void ResetPrimingResults(bool notify);
    void ComputeAllTm(bool notify);
    void ComputeRecordTm(DBRecord& record) const;
    void SelectAsPrimer(char letter);
    void ExportToMemoryTable();
    void AdjustSelectedCount(bool up);

    void ResetMultiplex(bool notify);
    void TestAndLevelRecord(DBRecord& record);
    void MultiplexStep();
    void DeselectMultiplex();
    void RelevelAfterDelete(LONG number);
    BOOL CanMultiplex() const;

    // Takes the header's keys (and, with [SavePrefs], the global [Sort_Database]);
    // ApplySortKeys makes them the order the list is sorted by and inserted in.
    void SetSortKeys(const DatabaseSortKeys& keys);
    void ApplySortKeys();
    const DatabaseSortKeys& GetSortKeys() const { return m_sortKeys; }
    const DatabaseSortKeys& GetAppliedKeys() const { return m_appliedKeys; }

    CDatabaseDoc* GetDatabaseDoc() const;
    CDBList* GetList() const { return m_pList; }
    // The list the window made for a new database goes to the document too.
    void SetList(CDBList* list) { m_pList = list; }
    CSequenceDoc* GetLinked() const { return m_pLinked; }
    CMultiplexLevels& GetLevels() { return m_levels; }
    LONG GetSelectedCount() const { return m_selectedCount; }
    // Tells the window the column changed (NOTIFY_DB_RESULTS), when there is a window.
    void NotifyColumn(LONG column);

private:
    void OnLinkChanged();

    CDBList* m_pList = nullptr;
    CSequenceDoc* m_pLinked = nullptr;
    CMultiplexLevels m_levels;
    DatabaseSortKeys m_sortKeys{};
    DatabaseSortKeys m_appliedKeys{};
    LONG m_selectedCount = 0;
    float m_rlnC = 0;
    float m_saltTerm = 0;
    BYTE m_highlightedOnly = 0;
    BYTE m_checkPending = 0;
};
