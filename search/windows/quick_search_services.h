#pragma once
// The search layer's share of the sequence document's quick-search commands: the
// string search and search ranges dialogs, and the string, palindrome and hairpin-stem
// searches run on the document's pool into its current memory table.
#include "app/documents/sequence_doc.h"

class CQuickSearches : public CQuickSearchServices {
public:
    BOOL RunStringSearchDialog(CSequenceDoc& doc, BOOL plusStrand, StringSearchSettings& settings) override;
    void SearchString(CSequenceDoc& doc, BOOL plusStrand) override;
    void SearchPalindromes(CSequenceDoc& doc) override;
    void SearchHairpinStems(CSequenceDoc& doc) override;
    BOOL RunSearchRangesDialog(SearchRangesRecord& record) override;
};
