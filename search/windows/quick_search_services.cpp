/*
 * Joins a sequence document to the search dialogs, the free search functions and the search
 * engine. The dialog methods hand over settings or records and report whether the dialog ended
 * with OK. The string, palindrome and stem searches pass the expert's current table and the pool's
 * sequence, so the document needs both. The condition and option methods move fields between the
 * engine and a record, and without such an engine they change nothing.
 */
#include "search/windows/quick_search_services.h"

#include "app/documents/saved_work.h"
#include "app/documents/search_expert.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "search/engine/search_expert.h"
#include "search/engine/string_searches.h"
#include "search/windows/search_dlg.h"
#include "search/windows/search_params_sheet.h"
#include "search/windows/search_ranges_dlg.h"
#include "search/windows/string_search_dlg.h"

namespace {

constexpr UINT IDS_STRING_SEARCH_PLUS = 440;
constexpr UINT IDS_STRING_SEARCH_MINUS = 441;

QuickSearchSequence SequenceOf(const CSequenceDataPool& pool) {
    return {pool.GetSequence(), pool.GetSequenceLength(), pool.GetRna() ? TRUE : FALSE, pool.GetTarnuLength()};
}

// The parameter is in degrees Celsius: 25 becomes 298.15 kelvins.
float KelvinOf(const CSequenceDoc& doc) {
    return static_cast<float>(doc.GetParameters()->m_degrC) + 273.15f;
}

// Null when the document has no expert or one of another class, so callers test the result.
CSearchExpert* EngineOf(CSequenceDoc& doc) {
    return dynamic_cast<CSearchExpert*>(doc.GetSearchExpert());
}

}  // namespace

// Works on copies in the dialog, so Cancel leaves the settings as they were. The palindrome
// minimum and the pool are only passed in and not taken back. The document must have a search
// expert.
BOOL CQuickSearches::RunStringSearchDialog(CSequenceDoc& doc, BOOL plusStrand, StringSearchSettings& settings) {
    CStringSearchDlg dialog;
    dialog.m_strCaption = LookupString(plusStrand ? IDS_STRING_SEARCH_PLUS : IDS_STRING_SEARCH_MINUS);
    dialog.m_strand = plusStrand ? 1 : 0;
    dialog.m_n = doc.GetSearchExpert()->m_palindromeMin;
    dialog.m_strPattern = settings.m_pattern;
    dialog.m_mismatches = static_cast<std::int16_t>(settings.m_mismatches);
    dialog.m_bTranslateAmbiguous = settings.m_degenerate ? TRUE : FALSE;
    dialog.m_pPool = doc.GetPool();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    settings.m_pattern = dialog.m_strPattern;
    settings.m_mismatches = static_cast<WORD>(dialog.m_mismatches);
    settings.m_degenerate = dialog.m_bTranslateAmbiguous ? 1 : 0;
    return TRUE;
}

// The leading :: is needed, because the member of the same name would hide the free function.
void CQuickSearches::SearchString(CSequenceDoc& doc, BOOL plusStrand) {
    ::SearchString(doc.GetSearchExpert()->GetCurrentTable(), SequenceOf(*doc.GetPool()), GetStringSearchSettings(),
                   plusStrand != FALSE);
}

void CQuickSearches::SearchPalindromes(CSequenceDoc& doc) {
    CSearchExpertBase& search = *doc.GetSearchExpert();
    ::SearchPalindromes(search.GetCurrentTable(), SequenceOf(*doc.GetPool()), search.m_palindromeMin,
                        search.m_currentEnd);
}

// The range goes in with the upper bounds and comes back with the current ones, which are copied
// to the expert only after the search.
void CQuickSearches::SearchHairpinStems(CSequenceDoc& doc) {
    CSearchExpertBase& search = *doc.GetSearchExpert();
    HairpinStemRange range{search.m_upperStart, search.m_upperEnd};
    ::SearchHairpinStems(search.GetCurrentTable(), SequenceOf(*doc.GetPool()), range,
                         HairpinLimitTenths(doc.GetParameters()->m_limit), KelvinOf(doc));
    search.m_currentStart = range.currentStart;
    search.m_currentEnd = range.currentEnd;
}

BOOL CQuickSearches::RunSearchRangesDialog(SearchRangesRecord& record) {
    CSearchRangesDlg dialog;
    dialog.m_pRecord = &record;
    return dialog.DoModal() == IDOK;
}

// The dialog's current lists can replace both pointers, after Cancel too, so the caller has to go
// on with the pointers it finds after the call, whatever the result.
BOOL CQuickSearches::RunSearchDialog(CSequenceDoc& doc, SearchCommandRecord& record, CFileList*& consensus,
                                     CFileList*& otherFiles) {
    CSearchDlg dialog;
    dialog.m_pRecord = &record;
    dialog.m_pDocument = &doc;
    dialog.m_pConsensusFiles = consensus;
    dialog.m_pOtherFiles = otherFiles;
    const BOOL ok = dialog.DoModal() == IDOK;
    // A dialog that never opened leaves the lists it was given.
    if (dialog.m_pCurrentConsensus)
        consensus = dialog.m_pCurrentConsensus;
    if (dialog.m_pCurrentOther)
        otherFiles = dialog.m_pCurrentOther;
    return ok;
}

BOOL CQuickSearches::RunSearchParametersSheet(CSequenceDoc& doc, SearchSheetRecord& record) {
    CSearchParametersDlg sheet(IDS_SEARCH_PARAMETERS);
    sheet.m_pRecord = &record;
    sheet.m_pDocument = &doc;
    return sheet.DoModal() == IDOK;
}

// The engine fills its share of the record first; three more fields are then added here, so
// LoadSearchConditions finds them. Without an engine the record stays as it was.
void CQuickSearches::StoreSearchConditions(CSequenceDoc& doc, SearchConditionRecord& record) {
    CSearchExpert* engine = EngineOf(doc);
    if (!engine)
        return;
    engine->StoreConditions(record);
    record.m_searchLock = engine->m_searchLock;
    record.m_searchList = engine->m_searchList;
    record.m_maxPair = engine->m_maxPair;
}

// Counterpart of StoreSearchConditions, field by field: a condition left out here would keep the
// engine's old value after loading. SetSearchOptions also sets m_searchList, so the later of the
// two calls decides.
void CQuickSearches::LoadSearchConditions(CSequenceDoc& doc, const SearchConditionRecord& record) {
    CSearchExpert* engine = EngineOf(doc);
    if (!engine)
        return;
    engine->m_frqThreshold = record.m_frqThreshold;
    engine->m_dimLim = record.m_dimLim;
    engine->m_from5 = record.m_from5;
    engine->m_maxOK = record.m_maxOK;
    engine->m_fpEff = record.m_fpEff;
    engine->m_maxPair = record.m_maxPair;
    engine->m_consensusEff = record.m_consensusEff;
    engine->m_homology = record.m_homology;
    engine->m_consensusHomology = record.m_consensusHomology;
    engine->m_stringency = record.m_stringency;
    engine->m_seqRepeats = record.m_seqRepeats;
    engine->m_maxDegeneracy = record.m_maxDegeneracy;
    engine->m_gcClamp = record.m_gcClamp;
    engine->m_limit = record.m_limit;
    // Levels are indexed by the parameter's number, so record and engine have to keep the same
    // order.
    for (int p = 0; p < kStringencyParameterCount; ++p)
        engine->Level(static_cast<StringencyParameter>(p)) = record.m_levels[static_cast<std::size_t>(p)];
    engine->m_searchLock = record.m_searchLock;
    engine->m_searchList = record.m_searchList;
}

void CQuickSearches::SetScoreTableLimits(CSequenceDoc& doc, BOOL pentamer, SearchConditionRecord& record) {
    if (CSearchExpert* engine = EngineOf(doc))
        engine->SetScoreTableLimits(pentamer ? doc.GetPool()->GetPentamerTable() : doc.GetPool()->GetMainTable(),
                                    record, true);
}

void CQuickSearches::FindStringencyLevels(CSequenceDoc& doc, SearchConditionRecord& record) {
    if (CSearchExpert* engine = EngineOf(doc))
        engine->FindStringencyLevels(record);
}

// Without an engine the caller gets the options as they are default-built.
SearchOptions CQuickSearches::GetSearchOptions(CSequenceDoc& doc) {
    SearchOptions options;
    if (const CSearchExpert* engine = EngineOf(doc)) {
        options.searchType = engine->m_searchType;
        options.searchList = engine->m_searchList;
        options.mark = engine->m_mark;
        options.plusStrand = engine->m_searchUpper;
        options.minusStrand = engine->m_searchLower;
        options.autoAdjust = engine->m_autoAdjust;
        options.adjustLenTm = engine->m_adjustLenTm;
        options.adjustLenPE = engine->m_adjustLenPE;
        options.inverse = engine->m_inverse;
    }
    return options;
}

// Mirrors GetSearchOptions: plus strand goes to the upper flag, minus strand to the lower. A new
// option has to be added in both methods to survive a round trip.
void CQuickSearches::SetSearchOptions(CSequenceDoc& doc, const SearchOptions& options) {
    CSearchExpert* engine = EngineOf(doc);
    if (!engine)
        return;
    engine->m_searchType = options.searchType;
    engine->m_searchList = options.searchList;
    engine->m_mark = options.mark;
    engine->m_searchUpper = options.plusStrand;
    engine->m_searchLower = options.minusStrand;
    engine->m_autoAdjust = options.autoAdjust;
    engine->m_adjustLenTm = options.adjustLenTm;
    engine->m_adjustLenPE = options.adjustLenPE;
    engine->m_inverse = options.inverse;
}

// Nothing is passed along, so conditions and options have to be in the engine before this call.
void CQuickSearches::StartSearch(CSequenceDoc& doc) {
    if (CSearchExpert* engine = EngineOf(doc))
        engine->StartSearch();
}
