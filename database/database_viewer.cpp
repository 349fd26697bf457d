/*
 * Holds the working state behind a database window and fills in the calculated values of its
 * records: melting temperature, priming efficiency and multiplex level. InitFromDoc takes the
 * record list from the document, and Prepare copies the settings of the linked sequence, which the
 * calculations then read. OnNotify is the hub: it decides which results an outside change makes
 * stale, and where settings may have changed it runs Prepare before recalculating. Finished
 * results are announced through NotifyColumn, which leads the window to repaint its list. The
 * functions that need a sequence return early, or mark the value unknown, when none is linked.
 */
#include "database/database_viewer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/viewers/child_frame.h"
#include "app/documents/document_list.h"
#include "app/shell/notify_codes.h"
#include "app/reports/report_writer.h"
#include "app/documents/saved_work.h"
#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_text.h"
#include "chemistry/strands/thermodynamics.h"
#include "database/database_doc.h"
#include "database/database_ids.h"
#include "database/database_report.h"
#include "database/search_ranges.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

IMPLEMENT_DYNCREATE(CDatabaseViewer, CDocViewer)

namespace {

constexpr int kSortGroup = 17;
// Checks of up to this many records run directly, without the modal dialog.
constexpr LONG kDialogThreshold = 50;
constexpr int kChoiceSelectedOnly = 36;
constexpr int kChoiceFull = 38;

}  // namespace

// Expects a colon, an optional minus, digits and then U or L; what precedes the colon or follows
// the letter is ignored. For example "x:-12U" yields the letter U and the index that PositionIndex
// gives for position -12. With no digits the number is 0. The outputs are written only on success.
bool ParseRecordId(const char* id, LONG firstNumber, char& letter, LONG& index) {
    const char* colon = id ? std::strchr(id, ':') : nullptr;
    if (!colon)
        return false;
    const char* p = colon + 1;
    LONG sign = 1;
    if (*p == '-') {
        sign = -1;
        ++p;
    }
    long long value = 0;
    while (*p >= '0' && *p <= '9') {
        // Capping after each digit keeps a long run of digits from overflowing, and the signed
        // result still fits a LONG.
        value = std::min<long long>(value * 10 + (*p - '0'), 0x7FFFFFFF);
        ++p;
    }
    if (*p != 'U' && *p != 'L')
        return false;
    letter = *p;
    index = PositionIndex(static_cast<LONG>(sign * value), firstNumber);
    return true;
}

// Starts with the window itself and stops at the first child frame above it. If that frame shows
// another kind of viewer the result is null, and the search goes no further.
CDatabaseViewer* DatabaseViewerOf(const CWnd* wnd) {
    for (; wnd; wnd = wnd->GetParent())
        if (auto* frame = dynamic_cast<const CChildFrame*>(wnd))
            return dynamic_cast<CDatabaseViewer*>(frame->GetViewer());
    return nullptr;
}

std::int16_t RecordTm(const DBRecord& record, float rlnC, float saltTerm, BOOL rna) {
    // A plain list may hold lower-case letters; the formulas read upper case.
    const std::string letters = CMultiplexLevels::Letters(record);
    const WORD length = static_cast<WORD>(std::min<std::size_t>(letters.size(), 0xFFFF));
    // Up to 50 letters use the nearest-neighbour calculation, longer ones the formula based on GC
    // content.
    const float t = length <= 50 ? NNMeltingTemp(letters.c_str(), 0, length, rlnC, saltTerm, rna)
                                 : GCMeltingTempOfString(letters.c_str(), length, rna);
    // Stores ten times the temperature: 61.23 becomes 612.3, then 612.8 with the added half, and
    // is cut to 612. The clamp comes before the cast because converting a float outside the 16-bit
    // range is undefined.
    return static_cast<std::int16_t>(std::clamp(t * 10.0f + 0.5f, -32767.0f, 32767.0f));
}

CDatabaseViewer::CDatabaseViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

CDatabaseDoc* CDatabaseViewer::GetDatabaseDoc() const {
    return dynamic_cast<CDatabaseDoc*>(GetDocument());
}

void CDatabaseViewer::Serialize(CArchive& ar) {
    // Only the levels are archived here; the list, link and sort keys are set up again by
    // InitFromDoc and Prepare.
    m_levels.Serialize(ar);
}

void CDatabaseViewer::InitFromDoc() {
    if (CDatabaseDoc* doc = GetDatabaseDoc()) {
        // The viewer works on the document's own list, so the pointer must be fetched again when
        // the document reloads; OnNotify does that.
        m_pList = doc->GetList();
        m_selectedCount = doc->m_selectedCount;
    }
    // Preferences hold the keys as unsigned bytes. The cast to signed char brings back negative
    // keys, so a stored 255 reads as -1.
    if (const CParameters* global = GetGlobalParameters())
        for (int i = 0; i < kDatabaseColumns; ++i)
            m_sortKeys[static_cast<std::size_t>(i)] =
                static_cast<signed char>(global->m_sortDatabase[static_cast<std::size_t>(i)]);
    m_appliedKeys = m_sortKeys;
    m_highlightedOnly = 0;
    m_checkPending = 0;
}

// Refreshes the link and copies what the calculations need from the linked sequence. Without a
// link or its data pool it returns before touching the settings, which keep their earlier values.
// A pool without parameters gives zero limits and a temperature of 273.15.
void CDatabaseViewer::Prepare() {
    CDatabaseDoc* doc = GetDatabaseDoc();
    m_pLinked = doc ? dynamic_cast<CSequenceDoc*>(doc->GetLinkedSequenceDoc()) : nullptr;
    if (!m_pLinked || !m_pLinked->GetPool())
        return;
    const CParameters* p = m_pLinked->GetParameters();
    const CSequenceDataPool* pool = m_pLinked->GetPool();
    MultiplexSettings& s = m_levels.m_settings;
    // The limit is turned into a positive integer in tenths: -3.5 becomes 35.
    s.m_dimerThreshold = p ? static_cast<int>(-10.0 * p->m_dimLim) : 0;
    s.m_tarnuLength = pool->GetTarnuLength();
    s.m_dimerWindow = p ? p->m_from5 : 0;
    s.m_maxRun = p ? p->m_maxOK : 0;
    s.m_kelvin = (p ? p->m_degrC : 0) + 273.15f;
    s.m_rna = pool->GetRna();
    m_rlnC = p ? p->m_rlnConc : 0;
    m_saltTerm = p ? p->m_saltCorrection : 0;
}

void CDatabaseViewer::Compute() {
    // While saved work is loading nothing is recalculated, which leaves levels read by Serialize
    // in place.
    if (IsLoadingWork())
        return;
    ResetMultiplex(true);
    ComputeAllTm(true);
}

void CDatabaseViewer::UpdateTitle() {
    SetTitleId(IDS_DB_CAPTION);
}

CString CDatabaseViewer::ReportText() const {
    DatabaseReportContext context;
    context.m_levelCount = m_levels.GetLevelCount();
    if (m_pLinked && m_pLinked->GetPool()) {
        const CSequenceDataPool* pool = m_pLinked->GetPool();
        const CParameters* p = m_pLinked->GetParameters();
        context.m_linked = TRUE;
        context.m_linkedTitle = m_pLinked->GetTitle();
        context.m_salt = p ? p->m_effMnvConc : 0;
        context.m_concentration = p ? p->m_conc : 0;
        context.m_degrC = p ? p->m_degrC : 0;
        context.m_rna = pool->GetRna();
        const PrimerSearchRanges ranges = GetSearchRanges(m_pLinked);
        // The ranges are indexes into the sequence; the report shows position numbers, which
        // depend on the number given to the first base.
        context.m_positiveFrom = PositionNumber(ranges.m_upperStart, pool->m_firstNumber);
        context.m_positiveTo = PositionNumber(ranges.m_upperEnd, pool->m_firstNumber);
        context.m_negativeFrom = PositionNumber(ranges.m_lowerStart, pool->m_firstNumber);
        context.m_negativeTo = PositionNumber(ranges.m_lowerEnd, pool->m_firstNumber);
    }
    // The two report options come from the global parameters, not from those of the linked
    // sequence; without global parameters both are off.
    const CParameters* global = GetGlobalParameters();
    const BOOL full = global && global->m_psOptions[kChoiceFull] != 0;
    const BOOL selectedOnly = global && global->m_psOptions[kChoiceSelectedOnly] != 0;
    return DatabaseReportText(m_pList, context, full, selectedOnly);
}

void CDatabaseViewer::Report(CReportWriter& writer) {
    const CString text = ReportText();
    for (const char* c = text; *c; ++c)
        writer.WriteChar(*c);
}

// Announces that a column has new values: 6 for multiplex levels, 7 for priming efficiency, 8 for
// melting temperature. The record lives on the stack, so a receiver must not keep its address.
void CDatabaseViewer::NotifyColumn(LONG column) {
    if (!GetFrame())
        return;
    NotifyRecord record;
    record.m_first = this;
    record.m_second = column;
    Notify(NOTIFY_DB_RESULTS, &record);
}

void CDatabaseViewer::ComputeRecordTm(DBRecord& record) const {
    // The salt, concentration and RNA settings belong to the linked sequence, so without one the
    // value is marked unknown instead of being calculated from old settings.
    if (!m_pLinked || !m_pLinked->GetPool()) {
        record.m_tm = DB_VALUE_UNKNOWN;
        return;
    }
    record.m_tm = RecordTm(record, m_rlnC, m_saltTerm, m_pLinked->GetPool()->GetRna());
}

void CDatabaseViewer::ComputeAllTm(bool notify) {
    for (int i = 0; m_pList && i < m_pList->GetSize(); ++i)
        ComputeRecordTm(m_pList->ElementAt(i));
    if (notify)
        NotifyColumn(8);
}

void CDatabaseViewer::ResetPrimingResults(bool notify) {
    for (int i = 0; m_pList && i < m_pList->GetSize(); ++i) {
        m_pList->ElementAt(i).m_bestEfficiency = DB_EFFICIENCY_UNKNOWN;
        m_pList->ElementAt(i).m_perfectEfficiency = DB_EFFICIENCY_UNKNOWN;
    }
    if (notify && m_pList && m_pList->GetSize() > 0)
        NotifyColumn(7);
}

// Runs small checks at once and larger ones inside a modal dialog: 50 records run directly, 51
// open it. In the second case the work starts when OnNotify receives the timer code and finds
// m_checkPending set.
void CDatabaseViewer::StartPrimingCheck(bool highlightedOnly) {
    if (!m_pLinked || !m_pList)
        return;
    m_highlightedOnly = highlightedOnly ? 1 : 0;
    const LONG n = highlightedOnly ? m_pList->GetHighlightedCount() : m_pList->GetSize();
    if (n <= kDialogThreshold) {
        CheckPrimingEfficiency();
        return;
    }
    m_checkPending = 1;
    RunModal(TIMER_DATABASE_COMPUTATION);
    m_checkPending = 0;
    // Cleared after the dialog so that a stop requested during this run does not carry over to the
    // next one.
    m_bStopRequested = 0;
}

// Tries each record as a primer on both strands within the search ranges and stores the better
// efficiency, together with the perfect-match value for the same strand.
void CDatabaseViewer::CheckPrimingEfficiency() {
    if (!m_pLinked || !m_pLinked->GetPool() || !m_pList)
        return;
    const CSequenceDataPool* pool = m_pLinked->GetPool();
    const char* sequence = pool->GetSequence();
    const LONG ls = pool->GetSequenceLength();
    const BOOL rna = pool->GetRna();
    const PrimerSearchRanges ranges = GetSearchRanges(m_pLinked);
    const LONG n = m_highlightedOnly ? m_pList->GetHighlightedCount() : m_pList->GetSize();
    // Moves the progress bar roughly a hundred times whatever the count: 250 records give a step
    // of 2, and fewer than 200 give 1.
    const int step = std::max<int>(1, static_cast<int>(n / 100));
    if (CSearchingDlg* dialog = GetDialog())
        dialog->SetRange(static_cast<int>(n), step);
    CPrimingSiteFinder finder(pool);
    // Searches one strand of S inside [from, to], both ends widened by S's length.
    const auto search = [&](const std::string& s, LONG from, LONG to, BOOL strand, short& best, short& perfect) {
        const LONG length = static_cast<LONG>(s.size());
        // With from 100, to 200 and 20 letters, the template starts at 80 and spans 20 + 200 - 80
        // = 140, ending at 220. If the sequence has only 210 letters the span is cut to 130. A
        // range starting at 5 starts at 0.
        const LONG start = std::max<LONG>(0, from - length);
        LONG span = length + to - start;
        if (start + span > ls)
            span = ls - start;
        best = 0;
        perfect = 0;
        if (span <= 0 || length == 0)
            return;
        finder.SetQuery(s.c_str(), static_cast<WORD>(std::min<LONG>(length, kMaxPrimingQueryLength)));
        finder.SetTemplate(sequence + start, span);
        finder.FindSites(strand, 0, 1);
        const WORD found = finder.BestEfficiency();
        // The marker for no site is not an efficiency, so it is turned into 0 before it can be
        // compared or stored.
        best = found == kNoPrimingSite ? 0 : static_cast<short>(found);
        finder.FreeSites();
        const short reference = finder.GetReferenceScore();
        // Expresses the record's score against itself in thousandths of the reference score: 80
        // against 100 gives 800. A zero reference gives 0 and avoids the division.
        perfect = reference ? static_cast<short>(finder.SelfMatchScore(s.c_str(), static_cast<int>(length), strand) *
                                                 1000.0 / reference)
                            : 0;
    };
    try {
        int done = 0;
        for (int i = 0; i < m_pList->GetSize(); ++i) {
            DBRecord& record = m_pList->ElementAt(i);
            if (m_highlightedOnly && !(record.m_flags & DBF_HIGHLIGHTED))
                continue;
            std::string s = CMultiplexLevels::Letters(record);
            short bPlus = 0, pPlus = 0, bMinus = 0, pMinus = 0;
            search(s, ranges.m_upperStart, ranges.m_upperEnd, TRUE, bPlus, pPlus);
            // This changes s itself, so the search on the upper strand has to come before it.
            ReverseInPlace(s.data(), static_cast<LONG>(s.size()), TRUE, rna);
            search(s, ranges.m_lowerStart, ranges.m_lowerEnd, FALSE, bMinus, pMinus);
            // Ties go to the negative strand.
            record.m_bestEfficiency = bPlus > bMinus ? bPlus : bMinus;
            // Must use the same comparison as the line above, or the two stored values could
            // describe different strands.
            record.m_perfectEfficiency = bPlus > bMinus ? pPlus : pMinus;
            if (GetDialog() && ++done % step == 0) {
                GetDialog()->Step();
                // Pumping messages keeps the dialog responsive during the loop. The dialog can be
                // gone afterwards, so GetDialog is asked again at each use.
                Pump();
            }
        }
        if (CSearchingDlg* dialog = GetDialog())
            dialog->EndDialog(1);
    } catch (...) {
        // Records finished before the exception keep their new values, so the column is announced
        // before the exception travels on.
        NotifyColumn(7);
        throw;
    }
    NotifyColumn(7);
}

// Places the first highlighted record on the linked sequence as its upper or lower primer, at the
// best priming site found along the whole sequence.
void CDatabaseViewer::SelectAsPrimer(char letter) {
    if (!m_pLinked || !m_pLinked->GetPool() || !m_pList)
        return;
    LONG first = -1, last = -1;
    m_pList->GetSelection(first, last);
    if (first < 0 || first >= m_pList->GetSize())
        return;
    const CSequenceDataPool* pool = m_pLinked->GetPool();
    std::string s = CMultiplexLevels::Letters(m_pList->GetAt(first));
    if (s.empty())
        return;
    // The record may be written with T or U, so its letters are first brought in line with the
    // sequence type.
    ConvertTU(s.data(), pool->GetRna() != 0);
    const BOOL rna = pool->GetRna();
    CPrimingSiteFinder finder(pool);
    finder.SetTemplate(pool->GetSequence(), pool->GetSequenceLength());
    const WORD length = static_cast<WORD>(std::min<std::size_t>(s.size(), kMaxPrimingQueryLength));
    if (letter == 'L') {
        ReverseInPlace(s.data(), static_cast<LONG>(s.size()), TRUE, rna);
        finder.SetQuery(s.c_str(), length);
        finder.FindSites(FALSE, 0, 1);
        // The reversed form served only the search; reversing again restores the record's own
        // reading direction for SetPrimerFromText.
        ReverseInPlace(s.data(), static_cast<LONG>(s.size()), TRUE, rna);
    } else {
        finder.SetQuery(s.c_str(), length);
        finder.FindSites(TRUE, 0, 1);
    }
    LONG position = finder.BestSitePosition();
    // With no site found, the primer goes to the sequence's current position. Position and
    // efficiency are both read before FreeSites releases the results.
    if (finder.BestEfficiency() == kNoPrimingSite || position < 0)
        position = pool->m_currentPosition;
    finder.FreeSites();
    m_pLinked->SetCurrentPosition(position, this);
    m_pLinked->SetPrimerFromText(letter, s.c_str(), position);
}

// Adds the positions encoded in the record ids to the search expert's tables, 0 for U and 1 for L.
// Marked records are used if there are any, otherwise the whole list.
void CDatabaseViewer::ExportToMemoryTable() {
    if (!m_pLinked || !m_pLinked->GetPool() || !m_pList || !m_pLinked->GetSearchExpert())
        return;
    const CSequenceDataPool* pool = m_pLinked->GetPool();
    CSearchExpertBase* engine = m_pLinked->GetSearchExpert();
    const bool all = m_selectedCount == 0;
    const LONG n = all ? m_pList->GetSize() : m_selectedCount;
    LONG processed = 0;
    bool upper = false, lower = false;
    // The loop ends once n records have been handled, so m_selectedCount must agree with the
    // DBF_SELECTED flags; a count that is too low would leave out marked records at the end.
    for (int i = 0; i < m_pList->GetSize() && processed < n; ++i) {
        const DBRecord& r = m_pList->GetAt(i);
        if (!all && !(r.m_flags & DBF_SELECTED))
            continue;
        ++processed;
        char letter = 0;
        LONG index = 0;
        // An id that does not parse, or whose position lies outside the linked sequence, is
        // skipped but still counts as processed.
        if (!ParseRecordId(r.m_id, pool->m_firstNumber, letter, index) || index < 0 ||
            index >= pool->GetSequenceLength())
            continue;
        engine->GetTable(letter == 'U' ? 0 : 1).Add(index);
        (letter == 'U' ? upper : lower) = true;
    }
    // Each table that changed is announced once, after the loop, instead of once per record.
    if (upper)
        m_pLinked->NotifyMemoryTableChanged(this, 0);
    if (lower)
        m_pLinked->NotifyMemoryTableChanged(this, 1);
}

void CDatabaseViewer::AdjustSelectedCount(bool up) {
    m_selectedCount += up ? 1 : -1;
    m_selectedCount = std::max<LONG>(0, m_selectedCount);
    // The document keeps its own copy, which InitFromDoc and a reload read back, so both must
    // change together.
    if (CDatabaseDoc* doc = GetDatabaseDoc())
        doc->m_selectedCount = m_selectedCount;
}

void CDatabaseViewer::ResetMultiplex(bool notify) {
    m_levels.Reset(m_pList, m_pLinked != nullptr);
    if (notify)
        NotifyColumn(6);
}

void CDatabaseViewer::TestAndLevelRecord(DBRecord& record) {
    // Sends no notification, unlike MultiplexStep, so the caller must see to the repaint.
    m_levels.TestAndLevelRecord(record, m_pList);
}

BOOL CDatabaseViewer::CanMultiplex() const {
    if (!m_pList)
        return FALSE;
    LONG first = -1, last = -1;
    m_pList->GetSelection(first, last);
    return m_levels.CanPick(m_pList, m_pLinked != nullptr, first);
}

void CDatabaseViewer::MultiplexStep() {
    // Repeats the test that enables the menu item, so that ElementAt gets an index CanPick has
    // accepted.
    if (!CanMultiplex())
        return;
    LONG first = -1, last = -1;
    m_pList->GetSelection(first, last);
    m_levels.TestAndLevelRecord(m_pList->ElementAt(first), m_pList);
    NotifyColumn(6);
}

void CDatabaseViewer::DeselectMultiplex() {
    if (m_levels.GetLevelCount() <= 1)
        return;
    m_levels.Deselect(m_pList);
    NotifyColumn(6);
}

void CDatabaseViewer::RelevelAfterDelete(LONG number) {
    m_levels.RelevelAfterDelete(m_pList, number);
    NotifyColumn(6);
}

void CDatabaseViewer::SetSortKeys(const DatabaseSortKeys& keys) {
    m_sortKeys = keys;
    CParameters* global = GetGlobalParameters();
    // The keys take effect in this viewer in either case, but become the default for later viewers
    // only when saving preferences is switched on. A key of -1 is stored as 255 and restored by
    // InitFromDoc.
    if (global && global->m_savePrefs) {
        for (int i = 0; i < kDatabaseColumns; ++i)
            global->m_sortDatabase[static_cast<std::size_t>(i)] = static_cast<BYTE>(keys[static_cast<std::size_t>(i)]);
        MarkGroupModified(kSortGroup);
    }
    ApplySortKeys();
}

void CDatabaseViewer::ApplySortKeys() {
    m_appliedKeys = m_sortKeys;
    // Fewer than two records need no sorting, though the keys are still recorded as applied.
    if (m_pList && m_pList->GetSize() >= 2)
        Notify(NOTIFY_DB_RESORT, nullptr);
}

// The new settings have to be in place before anything is recalculated. Levels and temperatures
// are worked out again at once, while efficiencies are only cleared, because that check is started
// on request. While saved work is loading only the settings are refreshed.
void CDatabaseViewer::OnLinkChanged() {
    Prepare();
    if (!IsLoadingWork()) {
        ResetPrimingResults(true);
        Compute();
    }
}

// Cases that break pass the notification on to the base class; those that return end its handling
// here.
void CDatabaseViewer::OnNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    CDatabaseDoc* doc = GetDatabaseDoc();
    switch (code) {
        case TIMER_DATABASE_COMPUTATION:
            if (m_checkPending) {
                // Cleared before the check starts, because the check pumps messages and another
                // timer notification could otherwise start a second run inside the first.
                m_checkPending = 0;
                CheckPrimingEfficiency();
            }
            return;
        case NOTIFY_DOC_LOADED: {
            auto* loaded = note ? static_cast<CTarnuDoc*>(note->m_first) : nullptr;
            auto* sequence = dynamic_cast<CSequenceDoc*>(loaded);
            // A newly loaded sequence is linked only if the document has no link yet and the
            // sequence has a file path.
            if (doc && sequence && !doc->GetLinkedSequenceDoc() && !sequence->GetPathName().IsEmpty())
                doc->LinkSequenceDoc(sequence);
            break;
        }
        case NOTIFY_DOC_CLOSING: {
            auto* closing = note ? static_cast<CTarnuDoc*>(note->m_first) : nullptr;
            if (doc) {
                // Moves the link to the first open sequence document, or to the second if the
                // first is the one closing. With no other sequence open the link becomes null.
                CTarnuDoc* next = GetNthDocument(1, DOC_KIND_SEQUENCE);
                if (next == closing)
                    next = GetNthDocument(2, DOC_KIND_SEQUENCE);
                doc->LinkSequenceDoc(next);
            }
            break;
        }
        case NOTIFY_DB_RELOADED:
            // For this viewer's own document, the list and count are fetched again before any
            // record is touched. The first two resets stay silent because ComputeAllTm sends a
            // notification at the end.
            if (note && note->m_first == doc) {
                m_pList = doc->GetList();
                m_selectedCount = doc->m_selectedCount;
                ResetPrimingResults(false);
                ResetMultiplex(false);
                ComputeAllTm(true);
                break;
            }
            ResetPrimingResults(true);
            ResetMultiplex(true);
            return;
        case NOTIFY_DB_LINK_CHANGED: OnLinkChanged(); break;
        // Melting temperatures are left alone here: they depend on a record's letters and the
        // settings, not on the letters of the sequence.
        case NOTIFY_SEQUENCE_REPLACED:
            ResetPrimingResults(true);
            ResetMultiplex(true);
            return;
        case NOTIFY_SCORE_TABLES:
            Prepare();
            // A value of 0 affects only the levels and 1 only the temperatures; anything else, or
            // no record, recalculates both.
            if (note && note->m_second == 0)
                ResetMultiplex(true);
            else if (note && note->m_second == 1)
                ComputeAllTm(true);
            else
                Compute();
            return;
        case NOTIFY_LIMITS:
            Prepare();
            ResetMultiplex(true);
            return;
        // The ranges decide only where priming sites are looked for, so levels and temperatures
        // remain valid.
        case NOTIFY_SEARCH_RANGES: ResetPrimingResults(true); return;
        default: break;
    }
    CDocViewer::OnNotify(code, record);
}
