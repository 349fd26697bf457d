#include "search/windows/quick_search_services.h"

#include "app/documents/saved_work.h"
#include "app/documents/search_expert.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "search/engine/string_searches.h"
#include "search/windows/search_ranges_dlg.h"
#include "search/windows/string_search_dlg.h"

namespace {

constexpr UINT IDS_STRING_SEARCH_PLUS = 440;
constexpr UINT IDS_STRING_SEARCH_MINUS = 441;

QuickSearchSequence SequenceOf(const CSequenceDataPool& pool) {
    return {pool.GetSequence(), pool.GetSequenceLength(), pool.GetRna() ? TRUE : FALSE, pool.GetTarnuLength()};
}

float KelvinOf(const CSequenceDoc& doc) {
    return static_cast<float>(doc.GetParameters()->m_degrC) + 273.15f;
}

}  // namespace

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

void CQuickSearches::SearchString(CSequenceDoc& doc, BOOL plusStrand) {
    ::SearchString(doc.GetSearchExpert()->GetCurrentTable(), SequenceOf(*doc.GetPool()), GetStringSearchSettings(),
                   plusStrand != FALSE);
}

void CQuickSearches::SearchPalindromes(CSequenceDoc& doc) {
    CSearchExpertBase& search = *doc.GetSearchExpert();
    ::SearchPalindromes(search.GetCurrentTable(), SequenceOf(*doc.GetPool()), search.m_palindromeMin,
                        search.m_currentEnd);
}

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
