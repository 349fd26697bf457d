#pragma once
// The search layer's share of the sequence document's quick-search commands: the
// string search and search ranges dialogs, and the string, palindrome and hairpin-stem
// searches run on the document's pool into its current memory table; and the primer
// and probe search's dialog, parameters sheet and engine. The layer's services
// (search/search_services.h) add the rest.
#include "app/documents/sequence_doc.h"

class CQuickSearches : public CSearchServices {
public:
    BOOL RunStringSearchDialog(CSequenceDoc& doc, BOOL plusStrand, StringSearchSettings& settings) override;
    void SearchString(CSequenceDoc& doc, BOOL plusStrand) override;
    void SearchPalindromes(CSequenceDoc& doc) override;
    void SearchHairpinStems(CSequenceDoc& doc) override;
    BOOL RunSearchRangesDialog(SearchRangesRecord& record) override;
    BOOL RunSearchDialog(CSequenceDoc& doc, SearchCommandRecord& record, CFileList*& consensus,
                         CFileList*& otherFiles) override;
    BOOL RunSearchParametersSheet(CSequenceDoc& doc, SearchSheetRecord& record) override;
    void StoreSearchConditions(CSequenceDoc& doc, SearchConditionRecord& record) override;
    void LoadSearchConditions(CSequenceDoc& doc, const SearchConditionRecord& record) override;
    void SetScoreTableLimits(CSequenceDoc& doc, BOOL pentamer, SearchConditionRecord& record) override;
    void FindStringencyLevels(CSequenceDoc& doc, SearchConditionRecord& record) override;
    SearchOptions GetSearchOptions(CSequenceDoc& doc) override;
    void SetSearchOptions(CSequenceDoc& doc, const SearchOptions& options) override;
    void StartSearch(CSequenceDoc& doc) override;
};
