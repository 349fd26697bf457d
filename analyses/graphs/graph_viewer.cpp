/*
 * Feeds the graph windows of a sequence document: it picks the score table or primer record its
 * viewer type plots, turns raw entries into values, rows, captions and status texts, and writes
 * the same values as a text report. Prepare gathers the data from the document's pool, and the
 * value, position and report methods work from the members it leaves, so it has to run before
 * them. OnNotify keeps those members current: depending on the code it refreshes them, drops the
 * notification or passes it on to the views.
 */
#include "analyses/graphs/graph_viewer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include "analyses/graphs/graph_rules.h"
#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/reports/report_writer.h"
#include "app/shell/main_frame.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/string_table.h"

IMPLEMENT_DYNAMIC(CGraphViewer, CDocViewer)

namespace {

// Four pairs of two ten-column fields fill 80 columns, the width of the dashed rule in the report.
constexpr int kReportPairsPerLine = 4;
// Up to 70 letters stay on one report line; 71 letters become a line of 50 and a line of 21.
constexpr int kLettersBreakAbove = 70;
constexpr int kLettersPerLine = 50;

// An id without a string gives an empty text instead of null, because the results go straight into
// Format, strlen and std::string.
const char* Text(UINT id) {
    const char* text = LookupString(id);
    return text ? text : "";
}

// The heading of the value column in the report. Prepare clamps the kind to 0-4, so the default
// stands for the one kind not listed.
UINT ValueLabelId(BYTE kind) {
    switch (kind) {
        case kPlotStability: return 4122;
        case kPlotTm: return 4373;
        case kPlotGC: return 4374;
        case kPlotDegeneracy: return 4375;
        default: return 4376;
    }
}

// The codes the graphs pass on to their views as they come, as ranges: idle, the
// settings and document notes and the position, the search settings, the limits, the
// file lists and the enzymes, the search ranges, and every code after the graphs' own.
struct CodeRange {
    UINT first;
    UINT last;
};
// Both ends of a range count, and a single code is written with itself as both ends. The ranges
// rest on the numeric order of the notify codes: a code inserted between two ends is passed on
// without any change here.
constexpr CodeRange kPassedOn[] = {
    {0, NOTIFY_POSITION_CHANGED},
    {NOTIFY_SEARCH_PARAMS, NOTIFY_NONSEARCH_PARAMS},
    {NOTIFY_LIMITS, NOTIFY_LIMITS},
    {NOTIFY_FILE_LISTS, NOTIFY_ENZYME_DATABASE},
    {NOTIFY_SEARCH_RANGES, NOTIFY_SEARCH_RANGES},
    {NOTIFY_TABLE_CHANGED + 1, std::numeric_limits<UINT>::max()},
};

bool IsPassedOn(UINT code) {
    return std::any_of(std::begin(kPassedOn), std::end(kPassedOn),
                       [code](const CodeRange& range) { return code >= range.first && code <= range.last; });
}

// The frequency file's name after its folder.
CString FileNameOf(const CString& path) {
    const std::string text(path.c_str());
    std::size_t cut = text.find_last_of("\\/");
    // A colon counts only when the path has no slash or backslash, so "C:human.frq" still gives
    // "human.frq". A path with none of the three is returned whole, and one that ends in a
    // separator gives an empty name.
    if (cut == std::string::npos)
        cut = text.find_last_of(':');
    return CString(cut == std::string::npos ? text.c_str() : text.c_str() + cut + 1);
}

}  // namespace

CGraphViewer::CGraphViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

CSequenceDoc* CGraphViewer::GetSequenceDoc() const {
    return dynamic_cast<CSequenceDoc*>(GetDocument());
}

const TarnuRecord* CGraphViewer::GetRecord() const {
    // The type is tested as well as the pointer, since the main graph also holds both primer slots
    // but plots a table. Null therefore means "plot from m_table", and callers use it to choose
    // between the two sources.
    if (GetType() == VT_STABILITY_UPPER && m_upper)
        return &m_upper->GetCurrent();
    if (GetType() == VT_STABILITY_LOWER && m_lower)
        return &m_lower->GetCurrent();
    return nullptr;
}

// Takes the display settings from the document's parameters, each graph type from its own set. The
// primer graphs have only a style there; their zoom and flags stay as they were, as does
// everything when there are no parameters.
void CGraphViewer::InitFromDoc() {
    CSequenceDoc* doc = GetSequenceDoc();
    const CParameters* p = doc ? doc->GetParameters() : nullptr;
    if (!p)
        return;
    switch (GetType()) {
        case VT_MAIN_GRAPH:
            m_showTranslation = p->m_showTranslation;
            m_showMean = p->m_showMeanM;
            m_showThresholds = p->m_showThresholds;
            m_zoom = p->m_zoomM;
            m_style = p->m_styleM;
            break;
        case VT_STABILITY_CURRENT:
            m_showTableMarks = p->m_showMemTables;
            m_showMean = p->m_showMeanIS;
            m_showThresholds = p->m_showThresholdsIS;
            m_zoom = p->m_zoomIS;
            m_style = p->m_styleISC;
            break;
        case VT_STABILITY_UPPER: m_style = p->m_styleISU; break;
        case VT_STABILITY_LOWER: m_style = p->m_styleISL; break;
        case VT_FREQUENCIES:
            m_showThresholds = p->m_showThresholdsFrq;
            m_zoom = p->m_zoomFrq;
            m_style = p->m_styleFrq;
            break;
        default: break;
    }
}

void CGraphViewer::CopyStatistics(const CScoreTable& table) {
    m_minimum = table.GetMinimum();
    m_maximum = table.GetMaximum();
    m_mean = table.GetMean();
    table.GetThresholds(m_thresholdA, m_thresholdB);
}

void CGraphViewer::WidenToPentamerRange() {
    // The reference pentamers' range is taken in by value, whichever way the stored
    // minimum and maximum run.
    const bool reversed = m_minimum > m_maximum;
    float high = std::max(m_minimum, m_maximum);
    float low = std::min(m_minimum, m_maximum);
    PentamerStabilityRange(m_rna, high, low);
    // The results go back in the order they were found. With 5 stored as minimum and 2 as maximum,
    // a range widened to 6 and 1 is stored as minimum 6 and maximum 1.
    m_minimum = reversed ? high : low;
    m_maximum = reversed ? low : high;
}

// Reloads everything the graph reads from the document and can be repeated after any change. The
// table and the count are cleared first, so when there is no pool RawValue answers 0 for every
// index.
void CGraphViewer::Prepare() {
    CSequenceDoc* doc = GetSequenceDoc();
    m_pool = doc ? doc->GetPool() : nullptr;
    m_table = nullptr;
    m_count = 0;
    if (!m_pool)
        return;
    m_parameters = doc->GetParameters();
    m_rna = m_pool->GetRna();
    m_letters = m_pool->GetSequence();
    m_length = m_pool->GetSequenceLength();
    m_firstNumber = m_pool->m_firstNumber;
    m_codonData = nullptr;
    m_upper = nullptr;
    m_lower = nullptr;
    // Cleared for every type, so that a graph without a search expert does not keep pointers to
    // the tables of an earlier one.
    for (CBitArray*& table : m_tables)
        table = nullptr;
    const CScoreTable* main = m_pool->GetMainTable();
    // The main table's window, or the tarnu length while there is no main table. It is needed
    // below to tell how many of this graph's windows fit into one tarnu.
    const std::int16_t mainWindow = main ? main->GetWindow() : m_pool->GetTarnuLength();
    switch (GetType()) {
        case VT_MAIN_GRAPH:
            m_table = main;
            m_windowsPerTarnu = 1;
            m_readingFrame = m_pool->m_readingFrame;
            m_codonData = doc->GetCodonRanks().data();
            m_upper = m_pool->GetUpper();
            m_lower = m_pool->GetLower();
            m_currentTable = m_currentTableCopy = 0;
            break;
        case VT_STABILITY_CURRENT:
            m_table = m_pool->GetPentamerTable();
            m_readingFrame = 0;
            // The marks are held as pointers into the search expert, not as copies. Without an
            // expert they stay null and the current table index keeps its last value.
            if (CSearchExpertBase* search = doc->GetSearchExpert()) {
                for (int i = 0; i < 3; ++i)
                    m_tables[i] = &search->GetTable(i);
                m_currentTable = m_currentTableCopy = search->GetCurrentTableIndex();
            }
            break;
        case VT_STABILITY_UPPER:
        case VT_STABILITY_LOWER: {
            CSavedTarnu* slot = GetType() == VT_STABILITY_UPPER ? m_pool->GetUpper() : m_pool->GetLower();
            (GetType() == VT_STABILITY_UPPER ? m_upper : m_lower) = slot;
            // The primer graphs read the record in the slot directly. Only the pointer matching
            // the type is set, and that is the one GetRecord looks at.
            const TarnuRecord& record = slot->GetCurrent();
            m_letters = record.m_letters;
            m_length = record.m_length;
            m_kind = kPlotStability;
            m_window = 5;
            m_windowsPerTarnu = 1;
            // A strand of n letters has n - 4 windows of five: 20 letters give 16 values. Letters
            // beyond the record's capacity are not counted, and fewer than five letters give 0
            // rather than a negative count.
            m_count = std::max<LONG>(0, std::min<LONG>(record.m_length, TarnuRecord::kMaxLetters) - 4);
            m_minimum = record.m_rangeLow;
            m_maximum = record.m_rangeHigh;
            m_mean = m_thresholdA = m_thresholdB = 0;
            WidenToPentamerRange();
            // Leaves before the table steps, because m_table is null for a primer graph and would
            // supply nothing.
            return;
        }
        case VT_FREQUENCIES:
            m_table = m_pool->GetFrequencyTable();
            m_readingFrame = 0;
            break;
        default: return;
    }
    if (!m_table)
        return;
    // The clamp keeps the kind within 0-4, which the label, caption and scale choices rely on.
    m_kind = static_cast<BYTE>(std::clamp<int>(m_table->GetKind(), 0, 4));
    m_count = m_table->GetCount();
    m_window = m_table->GetWindow();
    CopyStatistics(*m_table);
    // The number of this graph's windows inside one main window: a main window of 20 and a table
    // window of 5 give 16. It is at least 1, even when the table's window is the longer one.
    if (GetType() != VT_MAIN_GRAPH)
        m_windowsPerTarnu = static_cast<std::int16_t>(std::max(1, mainWindow - m_window + 1));
    // Has to follow CopyStatistics, which would otherwise overwrite the widened range with the
    // table's own.
    if (GetType() == VT_STABILITY_CURRENT)
        WidenToPentamerRange();
    // The frequency graph has no mean and a single threshold, taken from the parameters. These
    // replace what CopyStatistics has just stored, so the order matters.
    if (GetType() == VT_FREQUENCIES) {
        m_mean = 0;
        m_thresholdA = m_parameters ? static_cast<float>(m_parameters->m_frqThreshold) : 0.0f;
        m_thresholdB = 0;
    }
}

CString CGraphViewer::CaptionText() const {
    CString text;
    switch (GetType()) {
        case VT_MAIN_GRAPH: {
            static constexpr UINT kIds[] = {368, 369, 370, 371};
            // Kinds 3 and 4 share the last caption. The window is passed to the format, so the
            // title has to be renewed whenever m_window or m_kind changes.
            text.Format(Text(kIds[std::min<int>(m_kind, 3)]), static_cast<int>(m_window));
            break;
        }
        case VT_STABILITY_CURRENT: text = Text(372); break;
        case VT_STABILITY_UPPER: text = Text(373); break;
        case VT_STABILITY_LOWER: text = Text(374); break;
        case VT_FREQUENCIES: {
            const CString name = m_parameters ? FileNameOf(m_parameters->m_frqDB) : CString();
            text.Format(Text(375), static_cast<int>(m_window), name.c_str());
            break;
        }
        default: break;
    }
    return text;
}

void CGraphViewer::UpdateTitle() {
    SetTitle(CaptionText().c_str());
}

// The stored number before scaling, from the primer record if there is one and otherwise from the
// table. An index outside 0 to m_count - 1 gives 0, so callers may pass positions that have no
// value.
int CGraphViewer::RawValue(LONG index) const {
    if (index < 0 || index >= m_count)
        return 0;
    if (const TarnuRecord* record = GetRecord())
        return record->m_pentamerDG[index];
    if (!m_table)
        return 0;
    const WORD value = m_table->Value(index);
    // The kinds up to kPlotGC are signed 16-bit numbers and the others unsigned: the word 0xFFFE
    // reads as -2 for the former and as 65534 for the latter.
    return m_kind <= kPlotGC ? static_cast<std::int16_t>(value) : static_cast<int>(value);
}

// Stability is stored in tenths with the sign turned, so 85 becomes -8.5. The other kinds up to
// kPlotGC are plain tenths, 605 becoming 60.5, and the rest are used as stored.
float CGraphViewer::ValueAt(LONG index) const {
    const int raw = RawValue(index);
    if (m_kind == kPlotStability)
        return static_cast<float>(raw) * -0.1f;
    if (m_kind <= kPlotGC)
        return static_cast<float>(raw) * 0.1f;
    return static_cast<float>(raw);
}

double CGraphViewer::PointedValue(LONG index) const {
    // Degeneracy is worked out again from the letters, because the table holds only a scaled
    // logarithm of it. The check keeps the whole window inside the sequence, so the last m_window
    // - 1 positions give 0.
    if (m_kind == kPlotDegeneracy) {
        if (index < 0 || index + m_window > m_length)
            return 0.0;
        return DegeneracyProduct(m_letters + index, static_cast<WORD>(m_window));
    }
    return ValueAt(index);
}

bool CGraphViewer::IsLinearScale(int height) const {
    return IsLinearScaleFor(m_kind, m_minimum, m_maximum, height);
}

float CGraphViewer::GetPixelsPerUnit(int height, int reserve) {
    return PixelsPerUnit(m_kind, IsLinearScale(height), m_minimum, m_maximum, height, reserve);
}

int CGraphViewer::ValueToY(float value, float scale, float minimum, int bottom, int reserve, int offset,
                           bool linear) const {
    return ValueToRow(m_kind, value, scale, minimum, bottom, reserve, offset, linear);
}

int CGraphViewer::IndexToY(LONG index, float scale, float minimum, int bottom, int reserve, int offset,
                           bool linear) const {
    return ValueToY(ValueAt(index), scale, minimum, bottom, reserve, offset, linear);
}

// The value index for a sequence position. The lower primer is counted from its far end: at
// position 100 with length 20, position 119 has index 0 and position 100 index 19. The result may
// lie outside the values, so callers check it.
LONG CGraphViewer::ValueIndexOf(LONG position) const {
    const TarnuRecord* record = GetRecord();
    if (!record)
        return position;
    if (GetType() == VT_STABILITY_UPPER)
        return position - record->m_position;
    return record->m_position + record->m_length - 1 - position;
}

// The inverse of ValueIndexOf: for the lower primer at 100 with length 20, index 0 gives 119. The
// two have to be changed together, or the report and the status bar would number the same value
// differently.
LONG CGraphViewer::PositionOfIndex(LONG index) const {
    const TarnuRecord* record = GetRecord();
    if (!record)
        return index;
    if (GetType() == VT_STABILITY_UPPER)
        return record->m_position + index;
    return record->m_position + record->m_length - index - 1;
}

void CGraphViewer::StatusTexts(bool show, BYTE kind, double value, bool onValue, LONG number, CString& valueText,
                               CString& positionText) {
    // Both texts are emptied first, so a call with show false blanks the status fields, and a
    // position without a value leaves the value field blank.
    valueText.Empty();
    positionText.Empty();
    if (!show)
        return;
    positionText.Format("%ld", static_cast<long>(number));
    if (!onValue)
        return;
    if (kind <= kPlotGC)
        valueText.Format("%.1f", value);
    else if (kind == kPlotDegeneracy)
        valueText.Format(value > 1000.0 ? "%.1e" : "%.0f", value);
    else
        valueText.Format("%.0f", value);
}

void CGraphViewer::ShowStatusValue(bool show, double value, LONG position) const {
    // A position may have a number but no value: a primer of 20 letters has 16 values, so its
    // indices 16 to 19 show only the position.
    const LONG index = ValueIndexOf(position);
    CString valueText;
    CString positionText;
    StatusTexts(show, m_kind, value, index >= 0 && index < m_count, PositionNumber(position, m_firstNumber), valueText,
                positionText);
    if (CMainFrame* main = GetMainFrame())
        main->SetStatusValues(valueText.c_str(), positionText.c_str());
}

// Builds the report with bare line feeds; Report hands it to WriteReportText for the final line
// ends. A primer graph starts with its position, length and letters, and the table of positions
// and values follows for every type.
void CGraphViewer::WriteReportBody(CString& out) const {
    CString line;
    if (const TarnuRecord* record = GetRecord()) {
        line.Format("%s%ld\n%s%ld\n\n", Text(4097),
                    static_cast<long>(PositionNumber(record->m_position, m_firstNumber)), Text(4098),
                    static_cast<long>(record->m_length));
        out += line;
        out += Text(4100);
        out += " ";
        const int length = std::min<int>(record->m_length, TarnuRecord::kMaxLetters);
        for (int i = 0; i < length; ++i) {
            if (length > kLettersBreakAbove && i > 0 && i % kLettersPerLine == 0)
                out += "\n   ";
            out += record->m_letters[i];
        }
        out += " ";
        out += Text(4101);
        out += "\n\n";
    }
    const CString rule(std::string(80, '-').c_str());
    out += rule + "\n";
    const char* label = Text(ValueLabelId(m_kind));
    // The heading is cut to 8 characters and set after two spaces, and the label is padded on the
    // left to 10, which lines both up with the ten-column fields below.
    const std::string position = std::string(Text(4097)).substr(0, 8);
    const std::string group =
        "  " + position +
        std::string(static_cast<std::size_t>(std::max<int>(0, 10 - static_cast<int>(std::strlen(label)))), ' ') + label;
    for (int i = 0; i < kReportPairsPerLine; ++i)
        out += group.c_str();
    out += "\n" + rule + "\n";
    for (LONG i = 0; i < m_count; ++i) {
        line.Format("%10ld", static_cast<long>(PositionNumber(PositionOfIndex(i), m_firstNumber)));
        out += line;
        const int raw = RawValue(i);
        if (m_kind <= kPlotGC) {
            line.Format("%10.1f", static_cast<double>(ValueAt(i)));
        } else if (raw >= 65535) {
            line.Format("%10s", Text(4096));
        } else if (m_kind == kPlotDegeneracy) {
            // The table stores a thousand times the decimal logarithm: 2408 gives 10 to the 2.408,
            // printed as 256.
            line.Format("%10.0f", std::pow(10.0, raw / 1000.0));
        } else {
            line.Format("%10.0f", static_cast<double>(raw));
        }
        out += line;
        // Ends a line after every fourth pair and after the last: ten values give lines of 4, 4
        // and 2. A last pair that is also a fourth gets only one line end.
        if ((i + 1) % kReportPairsPerLine == 0 || i + 1 == m_count)
            out += "\n";
    }
    out += rule;
}

void CGraphViewer::Report(CReportWriter& writer) {
    writer.WriteTitleBlock(CaptionText().c_str());
    CString body;
    WriteReportBody(body);
    // Lines end in CR LF like the rest of the report.
    WriteReportText(writer, body);
}

bool CGraphViewer::NamesThisViewer(void* record) const {
    const auto* note = static_cast<const NotifyRecord*>(record);
    // The record has to carry the viewer's address as a CDocViewer, which is why this is converted
    // before comparing. A null record names no viewer.
    return note && note->m_first == static_cast<const CDocViewer*>(this);
}

// Views read their data from this viewer while they handle a notification, so members are brought
// up to date before Notify is called. A return without Notify means the views have nothing to
// redraw.
void CGraphViewer::OnNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    const LONG second = note ? note->m_second : 0;
    const ViewerType type = GetType();
    const bool primerGraph = type == VT_STABILITY_UPPER || type == VT_STABILITY_LOWER;
    switch (code) {
        case NOTIFY_CENTER_POSITION:
            if (!primerGraph)
                Notify(code, record);
            return;
        case NOTIFY_PRIMER_CHANGED: {
            // The notification carries the letter of the slot that changed, U or L. Zero stands
            // for the graphs that show no primer.
            const char mine = type == VT_STABILITY_UPPER ? 'U' : type == VT_STABILITY_LOWER ? 'L' : 0;
            if (primerGraph && static_cast<char>(second) == mine) {
                const CSavedTarnu* slot = m_pool ? m_pool->GetSlot(mine) : nullptr;
                if (!slot || slot->GetCurrent().IsEmpty()) {
                    // A primer graph whose own slot has become empty closes itself. No member may
                    // be touched after this, hence the immediate return, and the code that sent
                    // the notification must not go on using this viewer.
                    delete this;
                    return;
                }
            }
            // Both primer graphs reload, even when the other slot changed; the remaining types
            // only pass the code on.
            if (primerGraph)
                Prepare();
            Notify(code, record);
            return;
        }
        case NOTIFY_SEQUENCE_REPLACED:
        case NOTIFY_DNA_RNA:
        case NOTIFY_NUMBERING_CHANGED:
            Prepare();
            Notify(code, record);
            return;
        case NOTIFY_TARNU_LENGTH:
            if (primerGraph)
                return;
            Prepare();
            // The caption contains the window, so it is renewed only after Prepare has read the
            // new one.
            UpdateTitle();
            Notify(code, record);
            return;
        case NOTIFY_SCORE_TABLES: {
            if (type != VT_MAIN_GRAPH)
                return;
            Prepare();
            // The second field tells which tables were recalculated: 0 concerns stability, 1 Tm
            // and 2 both. The data is reloaded in every case, but the views are told only if the
            // plotted kind is concerned, for Tm only with windows up to 50.
            const bool stability = m_kind == kPlotStability && (second == 0 || second == 2);
            const bool tm = m_kind == kPlotTm && m_window <= 50 && (second == 1 || second == 2);
            if (stability || tm)
                Notify(code, record);
            return;
        }
        case NOTIFY_CURRENT_TABLE:
            if (type != VT_STABILITY_CURRENT)
                return;
            // The copy follows only after the views have been told, so during Notify they find the
            // new table in m_currentTable and the previous one in m_currentTableCopy.
            m_currentTable = static_cast<std::int16_t>(second);
            Notify(code, record);
            m_currentTableCopy = m_currentTable;
            return;
        case NOTIFY_THRESHOLDS:
            // Here the second field is a viewer type. The thresholds are reloaded even while they
            // are hidden, so that they are right when shown later; the views are told only if they
            // are visible.
            if (second != type)
                return;
            Prepare();
            if (m_showThresholds)
                Notify(code, record);
            return;
        case NOTIFY_FREQUENCY_TABLE:
            if (type != VT_FREQUENCIES)
                return;
            UpdateTitle();
            Prepare();
            Notify(code, record);
            return;
        case NOTIFY_GRAPH_ZOOM:
        case NOTIFY_GRAPH_STYLE:
            if (!NamesThisViewer(record))
                return;
            if (code == NOTIFY_GRAPH_ZOOM)
                m_zoom = static_cast<BYTE>(std::clamp<LONG>(second, 0, 2));
            else
                m_style = static_cast<BYTE>(std::clamp<LONG>(second, 0, 1));
            Notify(code, record);
            return;
        case NOTIFY_GRAPH_KIND:
            if (type != VT_MAIN_GRAPH)
                return;
            // Takes over only what depends on the main table, without a full Prepare. If there is
            // no main table the previous values stay, but the views are still told.
            if (const CScoreTable* main = m_pool ? m_pool->GetMainTable() : nullptr) {
                m_table = main;
                m_kind = static_cast<BYTE>(std::clamp<int>(main->GetKind(), 0, 4));
                m_count = main->GetCount();
                m_window = main->GetWindow();
                CopyStatistics(*main);
            }
            UpdateTitle();
            Notify(code, record);
            return;
        case NOTIFY_READING_FRAME:
            m_readingFrame = static_cast<BYTE>(std::clamp<LONG>(second, 0, 2));
            Notify(code, record);
            return;
        case NOTIFY_SHOW_MEAN:
        case NOTIFY_SHOW_THRESHOLDS:
        case NOTIFY_SHOW_TRANSLATION:
        case NOTIFY_SHOW_TABLE_MARKS: {
            if (!NamesThisViewer(record))
                return;
            // Any nonzero value counts as on and is stored as 1.
            const BYTE flag = second ? 1 : 0;
            if (code == NOTIFY_SHOW_MEAN)
                m_showMean = flag;
            else if (code == NOTIFY_SHOW_THRESHOLDS)
                m_showThresholds = flag;
            else if (code == NOTIFY_SHOW_TRANSLATION)
                m_showTranslation = flag;
            else
                m_showTableMarks = flag;
            Notify(code, record);
            return;
        }
        case NOTIFY_TABLE_CHANGED:
            // The viewer named in the record is left out; the other graphs of this type are told.
            // No reload is needed, since m_tables points at the marks themselves.
            if (type == VT_STABILITY_CURRENT && !NamesThisViewer(record))
                Notify(code, record);
            return;
        default:
            // Only codes without a case of their own come here, so a code handled above follows
            // its case even when it lies inside a passed-on range.
            if (IsPassedOn(code))
                Notify(code, record);
            return;
    }
}
