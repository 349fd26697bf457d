/*
 * Turns a finished restriction search into enzyme rows, report text and window titles. Prepare
 * takes the numbers and pointers from the document's result; CuttingRows and NonCuttingRows then
 * decode the position list at each call, asking the derived class's RowOf for name and site, and
 * the report is laid out from those rows. The viewers do not own the list, so the result has to
 * live as long as they read it: the destructors release it only when the sibling window is gone.
 * Changes of numbering arrive through OnNotify.
 */
#include "search/restriction/restriction_viewers.h"

#include <algorithm>
#include <cstring>

#include "app/shell/notify_codes.h"
#include "app/reports/report_writer.h"
#include "app/documents/sequence_doc.h"
#include "app/viewers/analysis_header.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/string_table.h"
#include "search/restriction/protein_restriction_search.h"
#include "search/restriction/restriction_map_view.h"
#include "search/restriction/restriction_pane_host.h"
#include "search/restriction/restriction_table_view.h"

IMPLEMENT_DYNAMIC(CRestrictionResultViewer, CDocViewer)
IMPLEMENT_DYNAMIC(CRestrViewer, CRestrictionResultViewer)
IMPLEMENT_DYNAMIC(CRestrProtViewer, CRestrictionResultViewer)
IMPLEMENT_DYNAMIC(CRestrTableViewer, CRestrViewer)
IMPLEMENT_DYNAMIC(CRestrMapViewer, CRestrViewer)
IMPLEMENT_DYNAMIC(CProtTableViewer, CRestrProtViewer)
IMPLEMENT_DYNAMIC(CProtMapViewer, CRestrProtViewer)

namespace {

// 402 and 404 are formats that SetTitleWithFile fills with the enzyme file name; 403 and 405 are
// used as they stand for the protein windows, which have no such file.
constexpr UINT IDS_TABLE_WITH_FILE = 402;
constexpr UINT IDS_TABLE = 403;
constexpr UINT IDS_MAP_WITH_FILE = 404;
constexpr UINT IDS_MAP = 405;

// The text, then blanks up to the width.
void PadTo(CString& out, const CString& text, int width) {
    // A text as wide as the column or wider is not cut and gets no blank after it, which is why
    // GetColumnWidths adds spare characters.
    out += text;
    for (int i = text.GetLength(); i < width; ++i)
        out += ' ';
}

// Blanks, then the text, so that it ends at the width.
void RightAlign(CString& out, const CString& text, int width) {
    for (int i = text.GetLength(); i < width; ++i)
        out += ' ';
    out += text;
}

std::string WithOrdinal(const RestrictionRow& row) {
    // An ordinal of 2 turns the name X into X(2). Protein rows keep the default 0 and show the
    // bare name.
    if (row.ordinal <= 0)
        return row.name;
    return row.name + "(" + std::to_string(row.ordinal) + ")";
}

}  // namespace

// ---------------------------------------------------------------------------------
// CRestrictionResultViewer

CRestrictionResultViewer::CRestrictionResultViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CDocViewer(type, flags, pDoc) {}

// Null without a document or for one of another type, so callers test the result.
CSequenceDoc* CRestrictionResultViewer::SequenceDoc() const {
    return dynamic_cast<CSequenceDoc*>(GetDocument());
}

// The list holds one marker per enzyme, kSiteMarker plus its index, followed by that enzyme's
// positions. With M for kSiteMarker, the entries M+0, 120, 480, M+1, M+2, 77 and two end entries
// make 8 used, so i runs from 0 to 5. Enzyme 0 gets 120 and 480, enzyme 2 gets 77, and enzyme 1 is
// passed over because a marker follows its own. Before Prepare has found a result the pointer is
// null and there are no rows.
std::vector<RestrictionRow> CRestrictionResultViewer::CuttingRows() const {
    std::vector<RestrictionRow> rows;
    if (!m_pPositions)
        return rows;
    const PositionList& list = *m_pPositions;
    const LONG used = std::min<LONG>(m_entriesUsed, kPositionListSize);
    // The two end entries close the list; enzyme 0's marker has the value of the first.
    for (LONG i = 0; i + 2 < used; ++i) {
        const LONG entry = list[static_cast<std::size_t>(i)];
        if (!IsSiteMarker(entry) || !IsPosition(list[static_cast<std::size_t>(i + 1)]))
            continue;
        RestrictionRow row = RowOf(entry - kSiteMarker);
        for (LONG j = i + 1; j < used && IsPosition(list[static_cast<std::size_t>(j)]); ++j)
            row.positions.push_back(list[static_cast<std::size_t>(j)]);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Looks for a marker directly followed by another. This also works for the last enzyme, because
// the first end entry has the value of a marker; the loop bound keeps that entry itself from being
// taken for enzyme 0.
std::vector<RestrictionRow> CRestrictionResultViewer::NonCuttingRows() const {
    std::vector<RestrictionRow> rows;
    if (!m_pPositions)
        return rows;
    const PositionList& list = *m_pPositions;
    const LONG used = std::min<LONG>(m_entriesUsed, kPositionListSize);
    for (LONG i = 0; i + 2 < used; ++i) {
        const LONG entry = list[static_cast<std::size_t>(i)];
        if (IsSiteMarker(entry) && IsSiteMarker(list[static_cast<std::size_t>(i + 1)]))
            rows.push_back(RowOf(entry - kSiteMarker));
    }
    return rows;
}

// Needs a row with positions and i within it. For length 5000 and sites at 1000 and 3000, the
// first gives 2000. The last gives 5000 - 3000 = 2000 when linear, but 5000 - 3000 + 1000 = 3000
// when circular, where the fragment runs on over the origin to the first site. A single site in a
// circle gives the full length.
LONG CRestrictionResultViewer::FragmentAfter(const RestrictionRow& row, std::size_t i) const {
    const LONG p = row.positions[i];
    if (i + 1 < row.positions.size())
        return row.positions[i + 1] - p;
    return m_circular ? m_sequenceLength - p + row.positions.front() : m_sequenceLength - p;
}

LONG CRestrictionResultViewer::ShownNumber(LONG index) const {
    return PositionNumber(index, m_firstPosition);
}

// Widths follow the widest cutting row, never less than the heading, plus two blanks. Non-cutting
// enzymes are left out because the report lists them without columns.
void CRestrictionResultViewer::GetColumnWidths(int& enzyme, int& site, int& count, int& position) const {
    enzyme = static_cast<int>(std::strlen("Enzyme"));
    site = static_cast<int>(std::strlen("Site"));
    for (const RestrictionRow& row : CuttingRows()) {
        enzyme = std::max(enzyme, static_cast<int>(WithOrdinal(row).size()));
        site = std::max(site, static_cast<int>(row.site.size()));
    }
    enzyme += 2;
    site += 2;
    count = std::max(static_cast<int>(std::strlen("# Cuts")), 4) + 2;
    // Either end of the sequence may have the longer number, so both are measured. If that is 4
    // characters the column is 7: a 4-digit size in parentheses takes 6 and leaves one blank.
    position =
        std::max(NumberText(ShownNumber(0)).GetLength(), NumberText(ShownNumber(m_sequenceLength - 1)).GetLength()) + 3;
}

CString CRestrictionResultViewer::ReportBody() const {
    int we = 0, ws = 0, wc = 0, wp = 0;
    GetColumnWidths(we, ws, wc, wp);
    const CString rule(std::string(kReportWidth, '-').c_str());
    CString out = ReportPreamble();
    out += "Search Range: " + NumberText(ShownNumber(m_rangeStart)) + " to " + NumberText(ShownNumber(m_rangeEnd)) +
           "\n\n";
    out += rule + "\n";
    PadTo(out, "Enzyme", we);
    PadTo(out, "Site", ws);
    PadTo(out, "# Cuts", wc);
    out += "Positions & (Fragment Sizes)\n";
    out += rule + "\n";
    const bool linear = !m_circular;
    for (const RestrictionRow& row : CuttingRows()) {
        PadTo(out, WithOrdinal(row).c_str(), we);
        PadTo(out, row.site.c_str(), ws);
        PadTo(out, NumberText(static_cast<LONG>(row.positions.size())), wc);
        // Later lines of a row start under its first position. With widths 8, 8, 8 and 7 that is
        // column 31 when linear, past the leading fragment, and 24 when circular.
        const int indent = we + ws + wc + (linear ? wp : 0);
        int column = we + ws + wc;
        // A linear sequence has a fragment before its first site. Positions are zero-based, so the
        // first position is also that fragment's length. In a circle this stretch belongs to the
        // last fragment.
        if (linear) {
            RightAlign(out, "(" + NumberText(row.positions.front()) + ")", wp);
            column += wp;
        }
        for (std::size_t i = 0; i < row.positions.size(); ++i) {
            // Tested for a position and its fragment size together, so the two never end up on
            // different lines.
            if (column + 2 * wp > kReportWidth) {
                out += "\n";
                for (int b = 0; b < indent; ++b)
                    out += ' ';
                column = indent;
            }
            RightAlign(out, NumberText(ShownNumber(row.positions[i])), wp);
            RightAlign(out, "(" + NumberText(FragmentAfter(row, i)) + ")", wp);
            column += 2 * wp;
        }
        out += "\n";
    }
    out += rule + "\n\n";
    out += "Non-cutting enzymes:";
    const std::vector<RestrictionRow> none = NonCuttingRows();
    if (none.empty())
        out += "<none>";
    int column = 0;
    for (std::size_t i = 0; i < none.size(); ++i) {
        if (i == 0)
            out += "\n";
        const std::string text = WithOrdinal(none[i]) + " ";
        // The blank after each name counts towards the width, so a name moves to the next line if
        // it would fit only without it.
        if (column + static_cast<int>(text.size()) > kReportWidth) {
            out += "\n";
            column = 0;
        }
        out += text.c_str();
        column += static_cast<int>(text.size());
    }
    return out;
}

void CRestrictionResultViewer::OnNotify(UINT code, void* record) {
    switch (code) {
        // The positions no longer belong to the sequence, so the viewer deletes itself. Nothing
        // may touch a member after that, hence the return without calling the base class.
        case NOTIFY_SEQUENCE_REPLACED: delete this; return;
        case NOTIFY_NUMBERING_CHANGED:
            // The new number is taken before the base class handles the code, so whatever that
            // does already sees it.
            if (const CSequenceDoc* doc = SequenceDoc(); doc && doc->GetPool())
                TakeNumbering(doc->GetPool()->m_firstNumber);
            CDocViewer::OnNotify(code, record);
            return;
        default: CDocViewer::OnNotify(code, record);
    }
}

void CRestrictionResultViewer::TakeNumbering(LONG first) {
    m_firstPosition = first;
}

// Called from the destructors of the four window classes. With table and map both open, the first
// to close finds its sibling and leaves the result; the second finds none and clears it. The
// viewer's own type tells which of the document's two results is meant.
void CRestrictionResultViewer::ReleaseResultUnless(ViewerType sibling) {
    CSequenceDoc* doc = SequenceDoc();
    if (!doc || doc->FindViewer(sibling))
        return;
    const ViewerType type = GetType();
    if (type == VT_RESTR_TABLE || type == VT_RESTR_MAP)
        doc->SetRestrictionResult(nullptr);
    else
        doc->SetProteinRestrictionResult(nullptr);
}

// ---------------------------------------------------------------------------------
// CRestrViewer

CRestrViewer::CRestrViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CRestrictionResultViewer(type, flags, pDoc) {}

// Without a result the members keep their defaults and the rows come out empty. The site list,
// like the positions, still belongs to the result; just the path is the viewer's own.
void CRestrViewer::Prepare() {
    CSequenceDoc* doc = SequenceDoc();
    CRestrictionSitesIOBuffer* result = doc ? doc->GetRestrictionResult() : nullptr;
    if (!result)
        return;
    m_databasePath = result->m_databasePath;
    m_pSites = result->GetSites();
    TakeResult(*result);
}

RestrictionRow CRestrViewer::RowOf(int enzyme) const {
    RestrictionRow row;
    // An index outside the enzyme list gives an empty row instead of reading past its end.
    if (m_pSites && enzyme >= 0 && enzyme < m_pSites->GetCount()) {
        row.name = m_pSites->GetName(enzyme);
        row.ordinal = m_pSites->GetOrdinal(enzyme);
        row.site = m_pSites->GetSiteText(enzyme);
    }
    return row;
}

CString CRestrViewer::ReportPreamble() const {
    return "Restriction Enzyme Database: " + m_databasePath + "\n";
}

void CRestrViewer::Report(CReportWriter& writer) {
    writer.WriteTitleBlock("Restriction Sites");
    WriteReportText(writer, ReportBody());
}

CString CRestrViewer::EnzymeFileName() const {
    const std::string path = m_databasePath.c_str();
    // The colon counts only when there is no slash: C:\data\enz.txt and C:enz.txt both give
    // enz.txt. A path without any of these is returned whole.
    std::size_t cut = path.find_last_of("/\\");
    if (cut == std::string::npos)
        cut = path.find_last_of(':');
    return cut == std::string::npos ? m_databasePath : CString(path.substr(cut + 1).c_str());
}

void CRestrViewer::SetTitleWithFile(UINT format) {
    CString text;
    text.Format(LookupString(format), EnzymeFileName().c_str());
    SetTitle(text.c_str());
}

// Also writes the number into the document's result, where a window opened later picks it up. The
// map viewer inherits this version; the table viewer overrides it.
void CRestrViewer::TakeNumbering(LONG first) {
    CRestrictionResultViewer::TakeNumbering(first);
    if (CSequenceDoc* doc = SequenceDoc())
        if (CRestrictionSitesIOBuffer* result = doc->GetRestrictionResult())
            result->m_firstPosition = first;
}

// ---------------------------------------------------------------------------------
// CRestrProtViewer

CRestrProtViewer::CRestrProtViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CRestrictionResultViewer(type, flags, pDoc) {}

void CRestrProtViewer::Prepare() {
    CSequenceDoc* doc = SequenceDoc();
    CRestrictionSitesProtIOBuffer* result = doc ? doc->GetProteinRestrictionResult() : nullptr;
    if (!result)
        return;
    TakeResult(*result);
    LoadEnzymeNames();
}

// Cleared first so that a second Prepare does not double the names. The index in the vector is the
// enzyme number from the position list, which RowOf relies on.
void CRestrProtViewer::LoadEnzymeNames() {
    m_enzymeNames.clear();
    for (int i = 0; i < kProteinEnzymeCount; ++i)
        m_enzymeNames.push_back(ProteinEnzymeName(i));
}

RestrictionRow CRestrProtViewer::RowOf(int enzyme) const {
    RestrictionRow row;
    if (enzyme >= 0 && enzyme < static_cast<int>(m_enzymeNames.size())) {
        row.name = m_enzymeNames[static_cast<std::size_t>(enzyme)];
        row.site = JoinedProteinPatterns(enzyme);
    }
    return row;
}

void CRestrProtViewer::Report(CReportWriter& writer) {
    writer.WriteTitleBlock("Restriction Sites in Protein");
    WriteReportText(writer, ReportBody());
}

// Does for the protein result what CRestrViewer's version does for the nucleic one.
void CRestrProtViewer::TakeNumbering(LONG first) {
    CRestrictionResultViewer::TakeNumbering(first);
    if (CSequenceDoc* doc = SequenceDoc())
        if (CRestrictionSitesProtIOBuffer* result = doc->GetProteinRestrictionResult())
            result->m_firstPosition = first;
}

// ---------------------------------------------------------------------------------
// The four windows' viewers

CRestrTableViewer::CRestrTableViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CRestrViewer(type, flags, pDoc) {}
// Only a viewer with flags 0 takes part in releasing the result; one with other flags leaves it to
// the document.
CRestrTableViewer::~CRestrTableViewer() {
    if (GetFlags() == 0)
        ReleaseResultUnless(VT_RESTR_MAP);
}
void CRestrTableViewer::UpdateTitle() {
    SetTitleWithFile(IDS_TABLE_WITH_FILE);
}
// The table keeps its own numbering; the result's is the map's to change.
void CRestrTableViewer::TakeNumbering(LONG first) {
    CRestrictionResultViewer::TakeNumbering(first);
}

CRestrMapViewer::CRestrMapViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CRestrViewer(type, flags, pDoc) {}
// The counterpart of the table's destructor: each names the other as sibling, so the order of
// closing does not matter.
CRestrMapViewer::~CRestrMapViewer() {
    if (GetFlags() == 0)
        ReleaseResultUnless(VT_RESTR_TABLE);
}
void CRestrMapViewer::UpdateTitle() {
    SetTitleWithFile(IDS_MAP_WITH_FILE);
}

CProtTableViewer::CProtTableViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : CRestrProtViewer(type, flags, pDoc) {}
CProtTableViewer::~CProtTableViewer() {
    if (GetFlags() == 0)
        ReleaseResultUnless(VT_RESTR_PROT_MAP);
}
void CProtTableViewer::UpdateTitle() {
    SetTitleId(IDS_TABLE);
}
// Skips CRestrProtViewer's version, so the result's number stays as it was.
void CProtTableViewer::TakeNumbering(LONG first) {
    CRestrictionResultViewer::TakeNumbering(first);
}

CProtMapViewer::CProtMapViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CRestrProtViewer(type, flags, pDoc) {}
CProtMapViewer::~CProtMapViewer() {
    if (GetFlags() == 0)
        ReleaseResultUnless(VT_RESTR_PROT_TABLE);
}
void CProtMapViewer::UpdateTitle() {
    SetTitleId(IDS_MAP);
}

CRestrictionResultViewer* FindRestrictionViewer(const CWnd* wnd) {
    // The search starts at the window itself. The first child frame found decides: if its viewer
    // is of another kind the answer is null, and frames further out are not tried.
    for (; wnd; wnd = wnd->GetParent())
        if (auto* frame = dynamic_cast<const CChildFrame*>(wnd))
            return dynamic_cast<CRestrictionResultViewer*>(frame->GetViewer());
    return nullptr;
}

void RegisterRestrictionViewers() {
    KeepWindowClasses({RUNTIME_CLASS(CRestrMainMapView), RUNTIME_CLASS(CProtMainMapView), RUNTIME_CLASS(CRestrMapView),
                       RUNTIME_CLASS(CProtMapView), RUNTIME_CLASS(CRestrMainTableView),
                       RUNTIME_CLASS(CProtMainTableView), RUNTIME_CLASS(CRestrTableView),
                       RUNTIME_CLASS(CProtTableView)});
    // The compiler does not check the name against the template argument, so each pair has to be
    // kept matching by hand.
    RegisterViewerClass("CRestrTableViewer", MakeViewer<CRestrTableViewer>);
    RegisterViewerClass("CProtTableViewer", MakeViewer<CProtTableViewer>);
    RegisterViewerClass("CRestrMapViewer", MakeViewer<CRestrMapViewer>);
    RegisterViewerClass("CProtMapViewer", MakeViewer<CProtMapViewer>);
}
