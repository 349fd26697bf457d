/*
 * Shows the last primer and probe search of a sequence document as a text report and as a
 * scrolling window of boxes. CSearchDataViewer keeps the document's search expert, title and first
 * number from Prepare, and GetInputs joins them with the expert's record for the row functions of
 * search_data. CSearchDataView finds the viewer through its frame, places the boxes in
 * LayoutSections and paints those in sight in OnDraw. Layout must run before drawing and again
 * when a search ends, and its heights must match the drawing methods line for line. Without an
 * expert the report is a bare title and the window stays blank.
 */
#include "search/windows/search_data_viewer.h"

#include <algorithm>

#include "app/documents/sequence_doc.h"
#include "app/drawing/colors.h"
#include "app/drawing/dc_state.h"
#include "app/drawing/drawing_utilities.h"
#include "app/drawing/font_selector.h"
#include "app/reports/report_writer.h"
#include "app/shell/notify_codes.h"
#include "chemistry/files/file_types.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/archive.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"
#include "search/engine/search_expert.h"
#include "search/windows/result_window_support.h"

IMPLEMENT_DYNCREATE(CSearchDataViewer, CDocViewer)
IMPLEMENT_DYNCREATE(CSearchDataView, CTarnuScrollView)

using namespace search_data;

namespace {

constexpr UINT kTitle = 401;
constexpr UINT kGeneralInfo = 4299;
constexpr UINT kSearchRanges = 4300;
constexpr UINT kPairConditions = 4304;
constexpr UINT kSearchResults = 4305;
constexpr UINT kFrequencyDatabase = 4309;
constexpr UINT kAdjustLength = 4337;
constexpr UINT kProductLength = 4321;
constexpr UINT kPlusStrand = 4319;
constexpr UINT kMinusStrand = 4320;
constexpr UINT kTarnusRejected = 4353;
constexpr UINT kSubsearches = 4340;
constexpr UINT kPairsAccepted = 4356;
constexpr UINT kAcceptedLabel = 4359;
constexpr UINT kRejectedLabel = 4360;
constexpr UINT kNotCounted = 4370;
constexpr UINT kNoCount = 4371;
constexpr UINT kRangeDash = 4451;
// LayoutSections takes this label's width for the label column of the results box, so a longer
// label in SubsearchRows would run into the counts.
constexpr UINT kLongestResultLabel = 4485;

// Widths in characters of the label columns in the report; the values start right after them.
constexpr int kGeneralLabels = 24;
constexpr int kRangeLabels = 16;
constexpr int kConditionLabels = 49;
constexpr int kResultLabels = 50;
constexpr int kCountWidth = 10;
// The label column of 50 and two count columns of 10.
constexpr int kResultsWidth = 70;
// Two halves of three columns, each 10 wide: class range, plus count and minus count.
constexpr int kFileWidth = 60;

// Characters, not bytes.
int Columns(const CString& text) {
    int n = 0;
    // Skips UTF-8 continuation bytes, whose top two bits are 10. A letter stored as the two bytes
    // C3 A9 thus counts once, and padding stays right for accented labels.
    for (char c : text.str())
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// WriteRepeated would not make CR LF of them.
void LineBreaks(CReportWriter& writer, int n) {
    for (int i = 0; i < n; ++i)
        writer.WriteChar('\n');
}

void WritePadded(CReportWriter& writer, const CString& text, int width) {
    writer.WriteString(text);
    writer.WriteSpaces(width - Columns(text));
}

void WriteRight(CReportWriter& writer, const CString& text, int width) {
    writer.WriteSpaces(width - Columns(text));
    writer.WriteString(text);
}

void WriteLong(CReportWriter& writer, const char* format, long value) {
    CString text;
    text.Format(format, value);
    writer.WriteString(text);
}

// Ends right after the underline, with no line break. WriteRows starts each row with one instead,
// so a section stops at the end of its last row and the gap to the next is written separately.
void WriteHeading(CReportWriter& writer, UINT id) {
    const CString heading = LoadText(id);
    writer.WriteString(heading);
    writer.WriteChar('\n');
    writer.WriteRepeated(Columns(heading), '-');
}

void WriteRows(CReportWriter& writer, const std::vector<Row>& rows, int width) {
    for (const Row& row : rows) {
        writer.WriteChar('\n');
        WritePadded(writer, row.label, width);
        writer.WriteString(row.value);
    }
}

void WriteCount(CReportWriter& writer, bool shown, DWORD count) {
    if (shown)
        WriteLong(writer, "%10ld", static_cast<long>(count));
    else
        WriteRight(writer, LoadText(kNotCounted), kCountWidth);
}

void WriteCountRow(CReportWriter& writer, const CountRow& row) {
    WritePadded(writer, row.label, kResultLabels);
    WriteCount(writer, row.shown[0], row.count[0]);
    WriteCount(writer, row.shown[1], row.count[1]);
    writer.WriteChar('\n');
}

// "+ Strand:" without its colon.
CString StrandHead(UINT id) {
    CString text = LoadText(id);
    // The length test keeps an empty text from being indexed at -1.
    if (text.GetLength() > 0 && text[text.GetLength() - 1] == ':')
        text = text.Left(text.GetLength() - 1);
    return text;
}

}  // namespace

CSearchDataViewer::CSearchDataViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

// Gathers what GetInputs needs later. A document of another type leaves no expert, an empty title
// and a first number of 1, and the other methods cope with these.
void CSearchDataViewer::Prepare() {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    m_expert = doc ? dynamic_cast<const CSearchExpert*>(doc->GetSearchExpert()) : nullptr;
    m_title = doc ? doc->GetTitle() : CString();
    const CSequenceDataPool* pool = doc ? doc->GetPool() : nullptr;
    m_firstNumber = pool ? pool->m_firstNumber : 1;
}

void CSearchDataViewer::UpdateTitle() {
    SetTitleId(kTitle);
}

// Returns false and leaves the argument untouched when there is no expert. Otherwise the pointers
// lead into the expert's own record, so the Inputs follows that record as it changes; make a new
// one for each use instead of keeping it.
bool CSearchDataViewer::GetInputs(Inputs& in) const {
    if (!m_expert)
        return false;
    in.summary = &m_expert->m_summary;
    in.statistics = &m_expert->m_statistics;
    in.state = m_expert->GetSearchState();
    in.fileName = m_title;
    in.firstNumber = m_firstNumber;
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    const CParameters* settings = doc ? doc->GetParameters() : nullptr;
    in.frequencyPath = settings ? settings->m_frqDB : CString();
    in.consensusFiles = &m_expert->m_consensusFileStats;
    in.falsePrimingFiles = &m_expert->m_otherFileStats;
    return true;
}

void CSearchDataViewer::Report(CReportWriter& writer) {
    writer.WriteTitle(kTitle);
    Inputs in;
    if (!GetInputs(in))
        return;
    // Each section writer fetches its own Inputs. The two line breaks between sections are written
    // here up to the results; the frequency and file sections begin with their own.
    WriteGeneralInfo(writer);
    LineBreaks(writer, 2);
    WriteSearchRanges(writer);
    for (char kind : ConditionKinds(in)) {
        LineBreaks(writer, 2);
        WriteConditions(writer, kind);
    }
    if (in.HasPairs()) {
        LineBreaks(writer, 2);
        WritePairConditions(writer);
    }
    LineBreaks(writer, 2);
    WriteSearchResults(writer);
    if (in.Mask() & kFrequency)
        WriteFrequencyDatabase(writer);
    if (HasConsensusTable(in))
        WriteFileStatistics(writer, ConsensusTable(in));
    if (HasFalsePrimingTable(in))
        WriteFileStatistics(writer, FalsePrimingTable(in));
}

void CSearchDataViewer::WriteGeneralInfo(CReportWriter& writer) const {
    Inputs in;
    if (!GetInputs(in))
        return;
    std::vector<Row> rows = GeneralInfoRows(in);
    const CString remark = StateRemark(in.state);
    // GeneralInfoRows puts the search type second in every case, so index 1 exists and the remark
    // lands behind the type.
    if (!remark.IsEmpty())
        rows[1].value += "  (" + remark + ")";
    WriteHeading(writer, kGeneralInfo);
    WriteRows(writer, rows, kGeneralLabels);
}

void CSearchDataViewer::WriteSearchRanges(CReportWriter& writer) const {
    Inputs in;
    if (!GetInputs(in))
        return;
    WriteHeading(writer, kSearchRanges);
    WriteRows(writer, SearchRangeRows(in, false), kRangeLabels);
}

void CSearchDataViewer::WriteConditions(CReportWriter& writer, char kind) const {
    Inputs in;
    if (!GetInputs(in))
        return;
    WriteHeading(writer, ConditionsHeading(kind));
    WriteRows(writer, ConditionRows(in, kind), kConditionLabels);
}

void CSearchDataViewer::WritePairConditions(CReportWriter& writer) const {
    Inputs in;
    if (!GetInputs(in))
        return;
    WriteHeading(writer, kPairConditions);
    WriteRows(writer, PairConditionRows(in), kConditionLabels);
}

void CSearchDataViewer::WriteSearchResults(CReportWriter& writer) const {
    Inputs in;
    if (!GetInputs(in))
        return;
    writer.WriteString(LoadText(kSearchResults));
    writer.WriteChar('\n');
    writer.WriteRepeated(kResultsWidth, '-');
    writer.WriteChar('\n');
    writer.WriteSpaces(kResultLabels);
    WriteRight(writer, LoadText(kTarnusRejected), 2 * kCountWidth);
    writer.WriteChar('\n');
    const CString subsearches = LoadText(kSubsearches);
    // Centres the title in the label column, then pads it to the column's end: a title of 12
    // characters gets 19 spaces before it and is padded to 31, and 19 + 31 = 50. The short rule
    // that follows therefore starts exactly above the counts.
    const int before = (kResultLabels - Columns(subsearches)) / 2;
    writer.WriteSpaces(before);
    WritePadded(writer, subsearches, kResultLabels - before);
    writer.WriteRepeated(2 * kCountWidth, '-');
    writer.WriteChar('\n');
    writer.WriteSpaces(kResultLabels);
    WriteRight(writer, StrandHead(kPlusStrand), kCountWidth);
    WriteRight(writer, StrandHead(kMinusStrand), kCountWidth);
    writer.WriteChar('\n');
    writer.WriteRepeated(kResultsWidth, '-');
    writer.WriteChar('\n');
    for (const CountRow& row : SubsearchRows(in))
        WriteCountRow(writer, row);
    writer.WriteRepeated(kResultsWidth, '-');
    writer.WriteChar('\n');
    WriteCountRow(writer, TotalRejectedRow(in));
    WriteCountRow(writer, TotalAcceptedRow(in));
    writer.WriteRepeated(kResultsWidth, '-');
    // The pair total belongs to neither strand, so it gets a line under the table and not a place
    // in the count columns.
    if (in.HasPairs()) {
        writer.WriteChar('\n');
        writer.WriteString(LoadText(kPairsAccepted));
        writer.WriteSpaces(2);
        WriteLong(writer, "%ld", static_cast<long>(in.statistics->m_pairsAccepted));
        writer.WriteChar('\n');
        writer.WriteRepeated(kResultsWidth, '-');
    }
}

void CSearchDataViewer::WriteFrequencyDatabase(CReportWriter& writer) const {
    Inputs in;
    if (!GetInputs(in))
        return;
    LineBreaks(writer, 2);
    writer.WriteString(LoadText(kFrequencyDatabase));
    writer.WriteString(": ");
    writer.WriteString(FrequencyDatabaseName(in));
}

void CSearchDataViewer::WriteFileStatistics(CReportWriter& writer, const FileTable& table) const {
    if (!table.files)
        return;
    LineBreaks(writer, 2);
    writer.WriteString(LoadText(table.heading));
    writer.WriteChar('\n');
    writer.WriteRepeated(kFileWidth, '=');
    const int classes = table.Classes();
    // Rounded up, so that an odd class goes to the left: 13 classes make 7 lines, with classes 0
    // to 6 on the left and 7 to 12 on the right.
    const int half = (classes + 1) / 2;
    const CString rejectedLabel = LoadText(kRejectedLabel);
    for (const auto& stat : *table.files) {
        CString name;
        FileTitle(stat->m_fileName.c_str(), name, false);
        writer.WriteChar('\n');
        writer.WriteString(name);
        writer.WriteChar('\n');
        writer.WriteRepeated(kFileWidth, '-');
        writer.WriteChar('\n');
        for (int twice = 0; twice < 2; ++twice) {
            WriteRight(writer, LoadText(table.columnHead), kCountWidth);
            WriteRight(writer, StrandHead(kPlusStrand), kCountWidth);
            WriteRight(writer, StrandHead(kMinusStrand), kCountWidth);
        }
        writer.WriteChar('\n');
        writer.WriteRepeated(kFileWidth, '-');
        writer.WriteChar('\n');
        const bool counted = HasClassCounts(*stat, table);
        for (int i = 0; i < half; ++i) {
            for (int k : {i, i + half}) {
                // With 13 classes, the last line asks for class 13 on the right; there is none,
                // and the line ends after its left half.
                if (k >= classes)
                    break;
                CString range;
                // The star takes boundWidth. With a width of 4 the range fills 3 + 1 + 4 = 8
                // characters, which WriteRight sets at the right of its 10.
                range.Format("%3d-%*d", ClassLowerBound(table.kind, k), table.boundWidth,
                             ClassUpperBound(table.kind, k));
                WriteRight(writer, range, kCountWidth);
                const auto index = static_cast<std::size_t>(k);
                // The histogram is indexed only after HasClassCounts has confirmed its size;
                // otherwise the 0 is a filler that WriteCount does not print.
                WriteCount(writer, counted, counted ? stat->m_histogramPlus[index] : 0);
                WriteCount(writer, counted, counted ? stat->m_histogramMinus[index] : 0);
            }
            writer.WriteChar('\n');
        }
        writer.WriteRepeated(kFileWidth, '-');
        writer.WriteChar('\n');
        CString counts;
        writer.WriteString(rejectedLabel);
        writer.WriteSpaces(2);
        counts.Format("%ld / %ld", static_cast<long>(stat->m_rejectedPlus), static_cast<long>(stat->m_rejectedMinus));
        writer.WriteString(counts);
        writer.WriteChar('\n');
        // Padded to the length of the rejected label and its two spaces, so that both pairs of
        // numbers start in the same column.
        WritePadded(writer, LoadText(kAcceptedLabel), Columns(rejectedLabel) + 2);
        // The accepted number is not stored but worked out: 120 tested and 45 rejected give 75.
        counts.Format("%ld / %ld", static_cast<long>(stat->m_testedPlus) - static_cast<long>(stat->m_rejectedPlus),
                      static_cast<long>(stat->m_testedMinus) - static_cast<long>(stat->m_rejectedMinus));
        writer.WriteString(counts);
        writer.WriteChar('\n');
        writer.WriteRepeated(kFileWidth, '=');
    }
}

void CSearchDataViewer::OnNotify(UINT code, void* record) {
    switch (code) {
        case NOTIFY_NUMBERING_CHANGED: {
            auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
            // Renewed before the message goes on, so that a view repainting because of it already
            // reads the new number. Without a pool the old number stays.
            if (const CSequenceDataPool* pool = doc ? doc->GetPool() : nullptr)
                m_firstNumber = pool->m_firstNumber;
            // Called directly, which passes over CDocViewer's own handling of this code.
            CNotifyRelay::OnNotify(code, record);
            return;
        }
        // The viewer ends itself here, so it must have been made with new, and no member may be
        // touched after the delete.
        case NOTIFY_SEQUENCE_REPLACED: delete this; return;
        default: CDocViewer::OnNotify(code, record); return;
    }
}

// The view.

CSearchDataViewer* CSearchDataView::Viewer() const {
    // Null if no enclosing frame holds a CSearchDataViewer; LayoutSections and OnDraw both test
    // for this.
    return result_windows::ViewerOfWindow<CSearchDataViewer>(this);
}

void CSearchDataView::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    const CSize extent = LayoutSections();
    SetScrollSizes(extent.cx, extent.cy);
}

// Works out the line height, the column positions and the boxes in content coordinates, and
// returns the content size for the scroll bars. Font 2 is chosen here because the drawing methods
// use it too; another font would make measured and drawn text differ. The line height must be set
// before MeasureConditions, which multiplies by it.
CSize CSearchDataView::LayoutSections() {
    // A section missing from the current record keeps an empty rectangle, which OnDraw reads as
    // not shown. Without this, a box from an earlier search would stay.
    m_boxes.fill(CRect());
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    fonts.Select(2, FW_NORMAL);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // The extra pixel leaves room for the rule between two rows.
    const int h = static_cast<int>(metrics.tmHeight) + 1;
    m_lineHeight = h;
    m_generalColumn = static_cast<int>(dc.GetTextExtent(LoadText(kAdjustLength)).cx) + 8;
    m_rangesColumn = static_cast<int>(dc.GetTextExtent(LoadText(kProductLength)).cx) + 8;
    const int longest = static_cast<int>(dc.GetTextExtent(LoadText(kLongestResultLabel)).cx);
    m_resultsColumn = longest + 4;
    // Room for eight digits and a margin of 8 pixels.
    m_countColumn = 8 * static_cast<int>(dc.GetTextExtent("0", 1).cx) + 8;
    // The box starts at 8, so it is longest + 2 * m_countColumn + 8 wide: enough for the frame,
    // the label column of longest + 4 and both count columns.
    const int right = longest + 2 * m_countColumn + 16;
    Inputs in;
    CSearchDataViewer* viewer = Viewer();
    if (!viewer || !viewer->GetInputs(in))
        return CSize(right + 8, 16);
    const int conditionsHeight = MeasureConditions(&dc, in);
    int y = 8;
    // Puts a box at the running y and moves y past it and a gap of 8. With a line height of 16, a
    // general box of six lines is 16 * 6 + 2 = 98 high and runs from 8 to 106, and the next box
    // starts at 114.
    auto place = [&](int box, int height) {
        m_boxes[static_cast<std::size_t>(box)] = CRect(8, y, right, y + height);
        y += height + 8;
    };
    // Counted with the heading line: GeneralInfoRows gives five rows with pairs and three without.
    // A state above SEARCH_COMPLETED adds a line for the remark.
    const int generalRows = (in.HasPairs() ? 6 : 4) + (in.state > SEARCH_COMPLETED ? 1 : 0);
    place(BOX_GENERAL, h * generalRows + 2);
    // The heading and the three rows that SearchRangeRows returns when asked for all. The pair box
    // below also has a heading and three rows.
    place(BOX_RANGES, h * 4 + 2);
    for (char kind : ConditionKinds(in))
        place(kind == 'U' ? BOX_UPPER : kind == 'L' ? BOX_LOWER : BOX_BOTH, conditionsHeight);
    if (in.HasPairs())
        place(BOX_PAIRS, h * 4 + 2);
    // Three head lines, eleven sub-searches and two totals make 16 lines, and the pair total makes
    // 17. Of the 5 pixels, 4 lie above the first row and 1 belongs to the black rule before the
    // totals, as DrawSearchResults steps them.
    place(BOX_RESULTS, h * (in.HasPairs() ? 17 : 16) + 5);
    if (in.Mask() & kFrequency)
        place(BOX_FREQUENCY, h * 2 + 2);
    // A file takes half its classes, rounded up, and four lines for name, column heads, rejected
    // and accepted, with 4 pixels more. Two files of 13 classes need 2 * 11 + 1 = 23 lines, the
    // last for the section heading, and 8 pixels. DrawFileStatistics steps by the same height per
    // file.
    auto placeFiles = [&](int box, const FileTable& table) {
        const int n = static_cast<int>(table.files->size());
        const int k = (table.Classes() + 1) / 2 + 4;
        place(box, h * (n * k + 1) + 4 * n);
    };
    // Tested first because placeFiles dereferences the list.
    if (HasConsensusTable(in))
        placeFiles(BOX_CONSENSUS, ConsensusTable(in));
    if (HasFalsePrimingTable(in))
        placeFiles(BOX_FALSE_PRIMING, FalsePrimingTable(in));
    // y already lies one gap below the last box, which gives the bottom margin.
    return CSize(right + 8, y);
}

// Sets m_conditionsColumn as well as returning the height of one conditions box. The rows of 'U'
// can stand for the other kinds, since a kind changes the values but not the labels or their
// number. The context must already hold the row font.
int CSearchDataView::MeasureConditions(CDC* pDC, const Inputs& in) {
    const std::vector<Row> rows = ConditionRows(in, 'U');
    int widest = 0;
    auto measure = [&](const std::vector<Row>& list) {
        for (const Row& row : list)
            widest = std::max(
                widest, static_cast<int>(pDC->GetTextExtent(row.deltaLabel ? LoadText(row.deltaLabel) : row.label).cx));
    };
    measure(rows);
    // The pair box shares the column; its labels count too.
    if (in.HasPairs())
        measure(PairConditionRows(in));
    m_conditionsColumn = widest + 8;
    return m_lineHeight * (static_cast<int>(rows.size()) + 1) + 2;
}

// Expects window coordinates, with the scroll position already taken off. A box that just touches
// an edge counts as visible.
bool CSearchDataView::IsBoxVisible(int top, int bottom) const {
    const CRect client = GetScrollClientRect();
    return top <= client.Height() && bottom >= 0;
}

void CSearchDataView::OnDraw(CDC* pDC) {
    CRect client = GetScrollClientRect();
    pDC->FillSolidRect(&client, ColorByIndex(8));
    Inputs in;
    CSearchDataViewer* viewer = Viewer();
    // A line height of 0 means that no layout has been made yet, so there are no boxes to paint.
    if (!viewer || !viewer->GetInputs(in) || m_lineHeight == 0)
        return;
    const CPoint at = GetPosition();
    auto moved = [&](int box) {
        // Works on a copy, so the stored box stays in content coordinates and can be shifted
        // afresh at each paint.
        CRect rect = m_boxes[static_cast<std::size_t>(box)];
        rect.OffsetRect(-at.x, -at.y);
        return rect;
    };
    auto shown = [&](int box) {
        const CRect rect = moved(box);
        // Asks for a box from the last layout that is also in sight. The calls below test the
        // section against the record again, because the record is read at each paint while the
        // boxes date from the last layout; a section is drawn only if both agree.
        return !m_boxes[static_cast<std::size_t>(box)].IsRectEmpty() && IsBoxVisible(rect.top, rect.bottom);
    };
    if (shown(BOX_GENERAL))
        DrawGeneralInfo(pDC, moved(BOX_GENERAL), in);
    if (shown(BOX_RANGES))
        DrawSearchRanges(pDC, moved(BOX_RANGES), in);
    for (char kind : ConditionKinds(in)) {
        const int box = kind == 'U' ? BOX_UPPER : kind == 'L' ? BOX_LOWER : BOX_BOTH;
        if (shown(box))
            DrawConditions(pDC, moved(box), in, kind);
    }
    if (in.HasPairs() && shown(BOX_PAIRS))
        DrawPairConditions(pDC, moved(BOX_PAIRS), in);
    if (shown(BOX_RESULTS))
        DrawSearchResults(pDC, moved(BOX_RESULTS), in);
    if ((in.Mask() & kFrequency) && shown(BOX_FREQUENCY))
        DrawFrequencyDatabase(pDC, moved(BOX_FREQUENCY), in);
    if (HasConsensusTable(in) && shown(BOX_CONSENSUS))
        DrawFileStatistics(pDC, moved(BOX_CONSENSUS), ConsensusTable(in));
    if (HasFalsePrimingTable(in) && shown(BOX_FALSE_PRIMING))
        DrawFileStatistics(pDC, moved(BOX_FALSE_PRIMING), FalsePrimingTable(in));
}

// Paints the background, the frame, the heading band and the centred heading. It leaves the
// background mode transparent and the black pen selected, so callers hold a CDCState around it and
// select the grey pen only afterwards.
void CSearchDataView::DrawBoxFrame(CDC* pDC, const CRect& box, int bandHeight, const CString& heading) const {
    pDC->SetBkMode(TRANSPARENT);
    pDC->FillSolidRect(&box, ColorByIndex(7));
    Draw3DFrame(pDC, box, TRUE);
    const CRect band(box.left + 1, box.top + 1, box.right - 1, box.top + bandHeight - 1);
    // With fewer colours the band keeps the box's background, and the rule below it alone sets the
    // heading apart.
    if (HasColorDepthAbove(pDC, 4))
        pDC->FillSolidRect(&band, ColorByIndex(19));
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(band.left, band.bottom);
    pDC->LineTo(band.right, band.bottom);
    const int width = static_cast<int>(pDC->GetTextExtent(heading).cx);
    pDC->TextOut(band.left + (band.Width() - width) / 2, box.top + 1, heading);
}

void CSearchDataView::DrawLabel(CDC* pDC, int x, int y, const Row& row) const {
    if (row.deltaLabel)
        result_windows::DrawDeltaText(pDC, x, y, LoadText(row.deltaLabel));
    else
        pDC->TextOut(x, y, row.label);
}

void CSearchDataView::DrawRows(CDC* pDC, const CRect& box, const std::vector<Row>& rows, int column) const {
    const int h = m_lineHeight;
    // The first row starts level with the rule under the heading, which a band height of line
    // height + 2 puts at box.top + 1 + h. That is why only the later rows draw a grey line above
    // themselves.
    int y = box.top + 1 + h;
    for (std::size_t i = 0; i < rows.size(); ++i, y += h) {
        if (i > 0) {
            pDC->MoveTo(box.left + 1, y);
            pDC->LineTo(box.right - 1, y);
        }
        DrawLabel(pDC, box.left + 4, y, rows[i]);
        pDC->TextOut(box.left + 4 + column, y, rows[i].value);
    }
}

void CSearchDataView::DrawRowBox(CDC* pDC, const CRect& box, UINT heading, const std::vector<Row>& rows,
                                 int column) const {
    // Made before the state, so that the state puts the old pen back first.
    CPen grey(PS_SOLID, 1, ColorByIndex(8));
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    DrawBoxFrame(pDC, box, m_lineHeight + 2, LoadText(heading));
    // Must follow DrawBoxFrame, which selects the black pen; chosen earlier, the grey would be
    // lost and the row lines would come out black.
    pDC->SelectObject(&grey);
    DrawRows(pDC, box, rows, column);
}

void CSearchDataView::DrawGeneralInfo(CDC* pDC, const CRect& box, const Inputs& in) const {
    const std::vector<Row> rows = GeneralInfoRows(in);
    DrawRowBox(pDC, box, kGeneralInfo, rows, m_generalColumn);
    const CString remark = StateRemark(in.state);
    if (remark.IsEmpty())
        return;
    // A row of its own under the last one, in red.
    // Made before the state, so that the state puts the old pen back first.
    CPen grey(PS_SOLID, 1, ColorByIndex(8));
    CDCState state(pDC);
    // DrawRowBox restored the context when it returned, so font, pen and background mode are set
    // again for this one row.
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    pDC->SelectObject(&grey);
    pDC->SetBkMode(TRANSPARENT);
    // Steps over the heading and the rows: after five rows the remark stands on the seventh line,
    // the one LayoutSections adds for it.
    const int y = box.top + 1 + m_lineHeight * (static_cast<int>(rows.size()) + 1);
    pDC->MoveTo(box.left + 1, y);
    pDC->LineTo(box.right - 1, y);
    pDC->SetTextColor(ColorByIndex(6));
    pDC->TextOut(box.left + 4, y, remark);
}

void CSearchDataView::DrawSearchRanges(CDC* pDC, const CRect& box, const Inputs& in) const {
    DrawRowBox(pDC, box, kSearchRanges, SearchRangeRows(in, true), m_rangesColumn);
}

void CSearchDataView::DrawConditions(CDC* pDC, const CRect& box, const Inputs& in, char kind) const {
    DrawRowBox(pDC, box, ConditionsHeading(kind), ConditionRows(in, kind), m_conditionsColumn);
}

void CSearchDataView::DrawPairConditions(CDC* pDC, const CRect& box, const Inputs& in) const {
    DrawRowBox(pDC, box, kPairConditions, PairConditionRows(in), m_conditionsColumn);
}

// Draws a head of three lines, then the sub-search rows, the two totals and, for a search with
// pairs, the pair total. The rules and the centred texts share the same column edges: labelRight
// ends the labels, plusRight and minusRight end the counts. The head is ruled in black and the
// rows in grey.
void CSearchDataView::DrawSearchResults(CDC* pDC, const CRect& box, const Inputs& in) const {
    // Made before the state, so that the state puts the old pen back first.
    CPen grey(PS_SOLID, 1, ColorByIndex(8));
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    const int h = m_lineHeight;
    DrawBoxFrame(pDC, box, 3 * h + 4, LoadText(kSearchResults));
    const int left = box.left + 1;
    const int labelRight = left + m_resultsColumn;
    const int plusRight = labelRight + m_countColumn;
    const int minusRight = plusRight + m_countColumn;
    const int bandTop = box.top + 1;
    // Level with the rule that DrawBoxFrame draws for a band of 3 * h + 4, so the upright lines of
    // the head meet it.
    const int bandBottom = box.top + 3 * h + 3;
    auto centred = [&](const CString& text, int from, int to, int y) {
        pDC->TextOut(from + (to - from - static_cast<int>(pDC->GetTextExtent(text).cx)) / 2, y, text);
    };
    pDC->MoveTo(left, bandTop + h);
    pDC->LineTo(box.right - 1, bandTop + h);
    centred(LoadText(kTarnusRejected), labelRight, minusRight, box.top + h + 2);
    pDC->MoveTo(labelRight, bandTop + 2 * h + 1);
    pDC->LineTo(minusRight, bandTop + 2 * h + 1);
    centred(StrandHead(kPlusStrand), labelRight, plusRight, box.top + 2 * h + 3);
    centred(StrandHead(kMinusStrand), plusRight, minusRight, box.top + 2 * h + 3);
    // The title stands beside two head lines, which reach from about h to 3 * h. Their middle is 2
    // * h, so a text one line high starts half a line above it, at 1.5 * h.
    centred(LoadText(kSubsearches), left, labelRight, box.top + 3 + (3 * h) / 2);
    pDC->MoveTo(labelRight, bandTop + h);
    pDC->LineTo(labelRight, bandBottom);
    pDC->MoveTo(plusRight, bandTop + 2 * h + 1);
    pDC->LineTo(plusRight, bandBottom);

    pDC->SelectObject(&grey);
    const int firstRow = box.top + 3 * h + 4;
    pDC->MoveTo(labelRight, firstRow);
    pDC->LineTo(labelRight, box.bottom - 1);
    pDC->MoveTo(plusRight, firstRow);
    pDC->LineTo(plusRight, box.bottom - h);
    const CString none = LoadText(kNoCount);
    auto countRow = [&](const CountRow& row, int y) {
        pDC->TextOut(left + 3, y, row.label);
        for (int strand = 0; strand < 2; ++strand) {
            // A strand without a count shows the kNoCount text here, while the report prints
            // kNotCounted.
            CString text = none;
            if (row.shown[strand])
                text.Format("%ld", static_cast<long>(row.count[strand]));
            centred(text, strand ? plusRight : labelRight, strand ? minusRight : plusRight, y);
        }
    };
    int y = firstRow;
    const std::vector<CountRow> rows = SubsearchRows(in);
    for (std::size_t i = 0; i < rows.size(); ++i, y += h) {
        if (i > 0) {
            pDC->MoveTo(left, y);
            pDC->LineTo(box.right - 1, y);
        }
        countRow(rows[i], y);
    }
    pDC->SelectStockObject(BLACK_PEN);
    pDC->MoveTo(left, y);
    pDC->LineTo(box.right - 1, y);
    pDC->SelectObject(&grey);
    // The total starts one pixel lower to clear the black rule, and y then moves on by h + 1 to
    // include that pixel.
    countRow(TotalRejectedRow(in), y + 1);
    y += h + 1;
    pDC->MoveTo(left, y);
    pDC->LineTo(box.right - 1, y);
    countRow(TotalAcceptedRow(in), y);
    if (!in.HasPairs())
        return;
    y += h;
    pDC->MoveTo(left, y);
    pDC->LineTo(box.right - 1, y);
    pDC->TextOut(left + 3, y, LoadText(kPairsAccepted));
    CString pairs;
    pairs.Format("%ld", static_cast<long>(in.statistics->m_pairsAccepted));
    // One number for both strands, so it is centred across the two count columns.
    centred(pairs, labelRight, minusRight, y);
}

// Needs just the heading and one line of text, the two lines LayoutSections reserves, so no row
// lines are drawn and no grey pen is made.
void CSearchDataView::DrawFrequencyDatabase(CDC* pDC, const CRect& box, const Inputs& in) const {
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    DrawBoxFrame(pDC, box, m_lineHeight + 2, LoadText(kFrequencyDatabase));
    pDC->TextOut(box.left + 4, box.top + 1 + m_lineHeight, FrequencyDatabaseName(in));
}

// Draws one block per file under a shared heading. Six equal columns hold range, plus count and
// minus count twice: the first half of the classes on the left, the second on the right. The
// caller must have checked that the list exists, as it is dereferenced here.
void CSearchDataView::DrawFileStatistics(CDC* pDC, const CRect& box, const FileTable& table) const {
    // Made before the state, so that the state puts the old pen back first.
    CPen grey(PS_SOLID, 1, ColorByIndex(8));
    CDCState state(pDC);
    CFontSelector fonts(pDC);
    fonts.Select(2, FW_NORMAL);
    const int h = m_lineHeight;
    DrawBoxFrame(pDC, box, h + 2, LoadText(table.heading));
    const bool colour = HasColorDepthAbove(pDC, 4);
    const int classes = table.Classes();
    const int half = (classes + 1) / 2;
    // Has to equal the height per file in LayoutSections, or the blocks would not fill their box.
    // With 13 classes it is (7 + 4) * h + 4.
    const int blockHeight = (half + 4) * h + 4;
    const CString dash = LoadText(kRangeDash);
    const int dashWidth = static_cast<int>(pDC->GetTextExtent(dash).cx);
    const CString heads[3] = {LoadText(table.columnHead), StrandHead(kPlusStrand), StrandHead(kMinusStrand)};
    int top = box.top + h + 1;
    for (std::size_t f = 0; f < table.files->size(); ++f, top += blockHeight) {
        // The loop header still moves top on, so a skipped file keeps its space and the files
        // after it stay in place.
        if (!IsBoxVisible(top, top + blockHeight))
            continue;
        const CFileStat& stat = *(*table.files)[f];
        const bool counted = HasClassCounts(stat, table);
        CRect band(box.left + 1, top + 1, box.right - 1, top + 1 + h);
        if (colour)
            pDC->FillSolidRect(&band, ColorByIndex(9));
        CString name;
        FileTitle(stat.m_fileName.c_str(), name, false);
        pDC->TextOut(box.left + 4, top + 1, name);
        pDC->SelectStockObject(BLACK_PEN);
        pDC->MoveTo(band.left, band.bottom);
        pDC->LineTo(band.right, band.bottom);
        // The same rectangle moves down past the name line and its rule and becomes the band of
        // the column heads.
        band.OffsetRect(0, h + 1);
        if (colour)
            pDC->FillSolidRect(&band, ColorByIndex(19));
        pDC->MoveTo(band.left, band.bottom);
        pDC->LineTo(band.right, band.bottom);
        // The division drops the remainder: a band 301 pixels wide gives columns of 50, and what
        // is left stays at the right edge.
        const int w = (band.Width() - 1) / 6;
        auto centred = [&](const CString& text, int column, int y) {
            const int x = band.left + column * w;
            pDC->TextOut(x + (w - static_cast<int>(pDC->GetTextExtent(text).cx)) / 2, y, text);
        };
        for (int c = 0; c < 6; ++c)
            centred(heads[c % 3], c, band.top);
        const int rowsTop = band.bottom;
        const int rowsBottom = rowsTop + half * h;
        // Edge 3 separates the two halves and is a black double line through head and rows. The
        // other edges are black in the head and grey beside the rows.
        for (int i = 1; i < 6; ++i) {
            const int x = band.left + i * w;
            pDC->SelectStockObject(BLACK_PEN);
            pDC->MoveTo(x, band.top);
            pDC->LineTo(x, i == 3 ? rowsBottom : band.bottom);
            if (i == 3) {
                pDC->MoveTo(x + 2, band.top);
                pDC->LineTo(x + 2, rowsBottom);
                continue;
            }
            pDC->SelectObject(&grey);
            pDC->MoveTo(x, band.bottom);
            pDC->LineTo(x, rowsBottom);
        }
        pDC->SelectStockObject(BLACK_PEN);
        pDC->MoveTo(band.left, rowsBottom);
        pDC->LineTo(band.right, rowsBottom);
        pDC->SelectObject(&grey);
        for (int i = 0; i < half; ++i) {
            const int y = rowsTop + i * h;
            // Part 0 is class i in the left three columns, part 1 is class i + half in the right
            // three. With an odd number of classes the last row stops after part 0.
            for (int k = i, part = 0; k < classes && part < 2; k += half, ++part) {
                const int columnLeft = band.left + 3 * part * w;
                // The bounds stand on either side of a centred gap as wide as the dash: the lower
                // one ends where it begins and the upper one starts where it ends, so ranges line
                // up whatever their number of digits.
                const int dashAt = columnLeft + (w - dashWidth) / 2;
                pDC->TextOut(columnLeft + (w - 2) / 2 - 2, y, dash);
                CString bound;
                bound.Format("%d", ClassLowerBound(table.kind, k));
                pDC->TextOut(dashAt - static_cast<int>(pDC->GetTextExtent(bound).cx), y, bound);
                bound.Format("%d", ClassUpperBound(table.kind, k));
                pDC->TextOut(dashAt + dashWidth, y, bound);
                const auto index = static_cast<std::size_t>(k);
                // Stays the not-counted text for both strands if the histograms do not fit the
                // table, and they are then not indexed.
                CString count = LoadText(kNotCounted);
                if (counted)
                    count.Format("%ld", static_cast<long>(stat.m_histogramPlus[index]));
                centred(count, 3 * part + 1, y);
                if (counted)
                    count.Format("%ld", static_cast<long>(stat.m_histogramMinus[index]));
                centred(count, 3 * part + 2, y);
            }
            // Drawn in two pieces to leave out the double line, whose strokes are at 3 * w and 3 *
            // w + 2. The last row needs none, as the black rule already closes it.
            if (i + 1 < half) {
                pDC->MoveTo(band.left, y + h);
                pDC->LineTo(band.left + 3 * w, y + h);
                pDC->MoveTo(band.left + 3 * w + 3, y + h);
                pDC->LineTo(band.right, y + h);
            }
        }
        int y = rowsBottom + 1;
        CString text = LoadText(kRejectedLabel);
        pDC->TextOut(box.left + 4, y, text);
        CString counts;
        counts.Format(" %ld / %ld", static_cast<long>(stat.m_rejectedPlus), static_cast<long>(stat.m_rejectedMinus));
        // The label's measured width places the numbers, and the blank at the start of the format
        // makes the gap.
        pDC->TextOut(box.left + 4 + static_cast<int>(pDC->GetTextExtent(text).cx), y, counts);
        y += h;
        pDC->MoveTo(band.left, y);
        pDC->LineTo(band.right, y);
        text = LoadText(kAcceptedLabel);
        pDC->TextOut(box.left + 4, y, text);
        counts.Format(" %ld / %ld", static_cast<long>(stat.m_testedPlus) - static_cast<long>(stat.m_rejectedPlus),
                      static_cast<long>(stat.m_testedMinus) - static_cast<long>(stat.m_rejectedMinus));
        pDC->TextOut(box.left + 4 + static_cast<int>(pDC->GetTextExtent(text).cx), y, counts);
        if (f + 1 < table.files->size()) {
            pDC->SelectStockObject(BLACK_PEN);
            pDC->MoveTo(band.left, y + h);
            pDC->LineTo(band.right, y + h);
            pDC->MoveTo(band.left, y + h + 2);
            pDC->LineTo(band.right, y + h + 2);
            pDC->SelectObject(&grey);
        }
    }
}

void CSearchDataView::OnViewerNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        case NOTIFY_TABLE_CHANGED: {
            // A search ended: its record may have other sections.
            const CSize extent = LayoutSections();
            // The scroll range follows the new content size; with the old one, added boxes could
            // lie out of reach.
            SetScrollSizes(extent.cx, extent.cy);
            Invalidate();
            return;
        }
        // Changes only the position numbers in the ranges box. Labels, row counts and box sizes
        // stay as they are, so a repaint is enough without a new layout.
        case NOTIFY_NUMBERING_CHANGED: Invalidate(); return;
        case NOTIFY_MIN_SIZE:
            // The content width, both frame borders, the vertical scroll bar and 4 pixels: a
            // content of 400 with borders of 4 and a bar of 17 gives 400 + 8 + 17 + 4 = 429.
            result_windows::FixFrameWidth(
                record, GetExtent().cx + 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL) + 4);
            return;
        case NOTIFY_LOAD_STATE:
        case NOTIFY_SAVE_STATE:
            // Without a record or an archive in it, nothing is read or written and the scroll
            // position stays.
            if (auto* ar = note ? static_cast<CArchive*>(note->m_first) : nullptr) {
                if (code == NOTIFY_LOAD_STATE)
                    LoadScrollState(*ar);
                else
                    SaveScrollState(*ar);
            }
            return;
        default: CTarnuScrollView::OnViewerNotify(code, record); return;
    }
}
