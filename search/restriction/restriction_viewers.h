#pragma once
// The viewers of the restriction-site results: table and map windows for the search
// in nucleic acid (types 31, 33) and in protein (32, 34). Each takes what its views
// need from the document's current result when its window opens, writes the text
// report, and lets the result go when the last of its two windows closes.
#include <string>
#include <vector>

#include "app/viewers/doc_viewer.h"
#include "chemistry/records/restriction_results.h"
#include "platform/core/cstring.h"

class CReportWriter;
class CSequenceDoc;
class CWnd;

// One enzyme of a result as the windows show it.
struct RestrictionRow {
    std::string name;
    int ordinal = 0;   // shown after the name when above 0
    std::string site;  // the site text, or the three joined patterns
    std::vector<LONG> positions;
};

// What the four viewers share: the result's numbers and list, read through the
// enzyme names and sites of the derived viewer.
class CRestrictionResultViewer : public CDocViewer {
    DECLARE_DYNAMIC(CRestrictionResultViewer)
public:
    CRestrictionResultViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    // Cutting enzymes in list order, and the enzymes searched without a site.
    std::vector<RestrictionRow> CuttingRows() const;
    std::vector<RestrictionRow> NonCuttingRows() const;
    // The fragment after the position at index i of the row's positions.
    LONG FragmentAfter(const RestrictionRow& row, std::size_t i) const;
    LONG ShownNumber(LONG index) const;

    // Enzyme, site, count and position widths in characters.
    void GetColumnWidths(int& enzyme, int& site, int& count, int& position) const;
    // The report's text after its title block.
    CString ReportBody() const;

    const PositionList* m_pPositions = nullptr;
    LONG m_sequenceLength = 0;
    LONG m_firstPosition = 1;
    LONG m_rangeStart = 0;
    LONG m_rangeEnd = 0;
    LONG m_entriesUsed = 0;
    const std::vector<LONG>* m_pCounts = nullptr;
    BYTE m_circular = 0;

protected:
    void OnNotify(UINT code, void* record) override;
    // Takes a new first position number; the map viewers give it to the result too.
    virtual void TakeNumbering(LONG first);
    // The enzyme's name with its ordinal, its site text, and whether it is shown.
    virtual RestrictionRow RowOf(int enzyme) const = 0;
    // Text before "Search Range:" (the nucleic report's database line).
    virtual CString ReportPreamble() const { return CString(); }
    CSequenceDoc* SequenceDoc() const;
    // The numbers and list of a result of either kind, and the sentinel after its
    // end entries (the stored list never uses that entry).
    template <class Result>
    void TakeResult(Result& result) {
        m_pPositions = &result.m_positions;
        m_sequenceLength = result.m_sequenceLength;
        m_firstPosition = result.m_firstPosition;
        m_rangeStart = result.m_rangeStart;
        m_rangeEnd = result.m_rangeEnd;
        m_entriesUsed = result.m_entriesUsed;
        m_pCounts = &result.m_cutCounts;
        m_circular = result.m_circular;
        if (m_entriesUsed >= 0 && m_entriesUsed < kPositionListSize)
            result.m_positions[static_cast<std::size_t>(m_entriesUsed)] = kSiteMarker;
    }
    // Deletes the document's result of the viewer's kind when no window of the
    // sibling type remains.
    void ReleaseResultUnless(ViewerType sibling);
};

class CRestrViewer : public CRestrictionResultViewer {
    DECLARE_DYNAMIC(CRestrViewer)
public:
    CRestrViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    void Prepare() override;
    void Report(CReportWriter& writer) override;
    // The name of the enzyme file: after the last '/', '\\' or, without either, ':'.
    CString EnzymeFileName() const;

    CString m_databasePath;
    CSites* m_pSites = nullptr;

protected:
    RestrictionRow RowOf(int enzyme) const override;
    CString ReportPreamble() const override;
    void TakeNumbering(LONG first) override;
    // The title of the string-table format with the enzyme file name.
    void SetTitleWithFile(UINT format);
};

class CRestrProtViewer : public CRestrictionResultViewer {
    DECLARE_DYNAMIC(CRestrProtViewer)
public:
    CRestrProtViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    void Prepare() override;
    void Report(CReportWriter& writer) override;
    // The 79 built-in names from the string table.
    void LoadEnzymeNames();

    std::vector<std::string> m_enzymeNames;

protected:
    RestrictionRow RowOf(int enzyme) const override;
    void TakeNumbering(LONG first) override;
};

class CRestrTableViewer : public CRestrViewer {
    DECLARE_DYNAMIC(CRestrTableViewer)
public:
    CRestrTableViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    ~CRestrTableViewer() override;
    void UpdateTitle() override;

protected:
    void TakeNumbering(LONG first) override;
};

class CRestrMapViewer : public CRestrViewer {
    DECLARE_DYNAMIC(CRestrMapViewer)
public:
    CRestrMapViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    ~CRestrMapViewer() override;
    void UpdateTitle() override;
};

class CProtTableViewer : public CRestrProtViewer {
    DECLARE_DYNAMIC(CProtTableViewer)
public:
    CProtTableViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    ~CProtTableViewer() override;
    void UpdateTitle() override;

protected:
    void TakeNumbering(LONG first) override;
};

class CProtMapViewer : public CRestrProtViewer {
    DECLARE_DYNAMIC(CProtMapViewer)
public:
    CProtMapViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    ~CProtMapViewer() override;
    void UpdateTitle() override;
};

// The viewer of the window that holds the view (a pane's frame is its container's).
CRestrictionResultViewer* FindRestrictionViewer(const CWnd* wnd);

// Registers the four viewers and their views by name.
void RegisterRestrictionViewers();
