#pragma once
// What a sequence document asks of the search layer, and the records its search
// commands hand over.
#include "chemistry/records/search_condition_record.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CFileList;
class CSearchExpertBase;
class CSequenceDataPool;
class CSequenceDoc;
struct StringSearchSettings;

// What the Search Ranges dialog shows and gives back: indices are 0-based tarnu
// starts, the lengths in letters.
struct SearchRangesRecord {
    CString title;
    LONG tarnuLength = 0;
    LONG firstNumber = 1;
    LONG sequenceLength = 0;
    LONG upperStart = 0;
    LONG lowerStart = 0;
    LONG upperEnd = 0;
    LONG lowerEnd = 0;
    LONG productMin = 0;
    LONG productMax = 0;
    CSequenceDoc* document = nullptr;
};

// The search command's record: the conditions, then its six option bytes.
struct SearchCommandRecord {
    SearchConditionRecord conditions;
    BYTE mark = 0;  // 1 Mark, 0 Unmark
    BYTE plusStrand = 0;
    BYTE minusStrand = 0;
    BYTE complexSubstrate = 0;
    BYTE upperPresent = 0;  // set by the caller, not read by the dialog
    BYTE lowerPresent = 0;
};

// The Search Parameters sheet's record: the conditions and the sheet's own fields.
struct SearchSheetRecord {
    SearchConditionRecord conditions;
    WORD oldLock = 0;
    float mainMinimum = 0;  // the main score table's smallest and largest value
    float mainMaximum = 0;
    CString frequencyFile;
    BYTE autoAdjust = 0;
    BYTE adjustLenTm = 0;
    BYTE adjustLenPE = 0;
    BYTE inverse = 0;
    BYTE frequencyFileChanged = 0;
};

// The engine's switches that the search commands set.
struct SearchOptions {
    BYTE searchType = 0;
    WORD searchList = 0;
    BYTE mark = 0;
    BYTE plusStrand = 0;
    BYTE minusStrand = 0;
    BYTE autoAdjust = 0;
    BYTE adjustLenTm = 0;
    BYTE adjustLenPE = 0;
    BYTE inverse = 0;
};

// The search layer's share of the sequence documents: the engine each one owns, the
// quick searches and their dialogs, the primer and probe search, the memory-table
// choice and the restriction-site searches. The layer installs one object at start;
// while none is installed a document keeps plain memory tables and those commands
// stay disabled. The searches write the document's current memory table and leave
// the telling to the document.
class CSearchServices {
public:
    virtual ~CSearchServices() = default;
    // The engine a document owns over its pool (the caller owns it).
    virtual CSearchExpertBase* MakeEngine(CSequenceDoc* doc, CSequenceDataPool* pool) = 0;

    // The string search dialog of the strand on the settings; TRUE with the dialog's
    // values in settings after "Find".
    virtual BOOL RunStringSearchDialog(CSequenceDoc& doc, BOOL plusStrand, StringSearchSettings& settings) = 0;
    virtual void SearchString(CSequenceDoc& doc, BOOL plusStrand) = 0;
    virtual void SearchPalindromes(CSequenceDoc& doc) = 0;
    virtual void SearchHairpinStems(CSequenceDoc& doc) = 0;
    // TRUE with the record's six values changed after OK.
    virtual BOOL RunSearchRangesDialog(SearchRangesRecord& record) = 0;

    // The primer and probe search. Its dialog: TRUE after OK with the choices in the
    // record; after either result the two list pointers may name other lists, which
    // the caller then owns.
    virtual BOOL RunSearchDialog(CSequenceDoc& doc, SearchCommandRecord& record, CFileList*& consensus,
                                 CFileList*& otherFiles) = 0;
    // The Search Parameters sheet on the record; TRUE after OK.
    virtual BOOL RunSearchParametersSheet(CSequenceDoc& doc, SearchSheetRecord& record) = 0;
    // The engine's conditions with its lock and sub-search masks and pair limit.
    virtual void StoreSearchConditions(CSequenceDoc& doc, SearchConditionRecord& record) = 0;
    // The engine takes the record's conditions but for the type, the tarnu length
    // and the score-table limits.
    virtual void LoadSearchConditions(CSequenceDoc& doc, const SearchConditionRecord& record) = 0;
    // The pentamer table's (pentamer) or the main table's limits from the record,
    // stored into the engine and the settings.
    virtual void SetScoreTableLimits(CSequenceDoc& doc, BOOL pentamer, SearchConditionRecord& record) = 0;
    // The stringency levels that the record's values stand at.
    virtual void FindStringencyLevels(CSequenceDoc& doc, SearchConditionRecord& record) = 0;
    virtual SearchOptions GetSearchOptions(CSequenceDoc& doc) = 0;
    virtual void SetSearchOptions(CSequenceDoc& doc, const SearchOptions& options) = 0;
    // Runs the search of the engine's settings.
    virtual void StartSearch(CSequenceDoc& doc) = 0;

    // The memory-table dialog of Copy and Combine: "from" and "to" table (0-2, in/out);
    // TRUE on OK.
    virtual BOOL ChooseMemoryTables(int& from, int& to) = 0;
    // The restriction-site searches in nucleic acid and in protein.
    virtual void SearchRestrictionSites(CSequenceDoc& doc) = 0;
    virtual void SearchRestrictionSitesInProtein(CSequenceDoc& doc) = 0;
};
// Not owned; null takes them away. Gives the ones installed before.
CSearchServices* SetSearchServices(CSearchServices* services);
CSearchServices* GetSearchServices();
