#pragma once
// What the Search Data window and its report show of the last primer and probe
// search: the rows of each section, worked out once from the engine's record so that
// the text report and the boxes on screen cannot disagree.
#include <memory>
#include <vector>

#include "chemistry/records/search_records.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"
#include "search/engine/file_stat.h"

namespace search_data {

using FileStatList = std::vector<std::unique_ptr<CFileStat>>;

// Sub-search mask bits.
constexpr WORD kDuplexFree = 0x0001;
constexpr WORD kEndStability = 0x0002;
constexpr WORD kGcClamp = 0x0004;
constexpr WORD kConsensusPrimers = 0x0008;
constexpr WORD kConsensusProbes = 0x0010;
constexpr WORD kFalsePriming = 0x0020;
constexpr WORD kOtherFiles = 0x0040;
constexpr WORD kMainLimits = 0x0080;
constexpr WORD kHairpinFree = 0x0100;
constexpr WORD kRepeats = 0x0200;
constexpr WORD kFrequency = 0x0400;

// What the rows are made from; the lists may be null.
struct Inputs {
    const SearchSummary* summary = nullptr;
    const SearchStatistics* statistics = nullptr;
    BYTE state = 0;
    CString fileName;
    LONG firstNumber = 1;
    CString frequencyPath;
    const FileStatList* consensusFiles = nullptr;
    const FileStatList* falsePrimingFiles = nullptr;

    WORD Mask() const { return statistics->m_searchList; }
    BYTE SearchType() const { return summary->m_searchType; }
    bool HasPairs() const { return SearchType() <= 2; }
};

// A label and its value. deltaLabel, when not 0, is the string the window draws in
// place of the label, its 'D' in the symbol font.
struct Row {
    CString label;
    CString value;
    UINT deltaLabel = 0;
};

// A sub-search row or a total: counts per strand, each shown or not.
struct CountRow {
    CString label;
    bool shown[2] = {false, false};
    DWORD count[2] = {0, 0};
};

// The heading with the search-state remark kept apart: the report appends it to the
// search type, the window gives it a row of its own.
std::vector<Row> GeneralInfoRows(const Inputs& in);
// "Search interrupted", "Search failed", or empty.
CString StateRemark(BYTE state);
// allRows: the window's three rows whatever was searched.
std::vector<Row> SearchRangeRows(const Inputs& in, bool allRows);
// The conditions sections in the order shown: 'U', 'L' or 'B'.
std::vector<char> ConditionKinds(const Inputs& in);
UINT ConditionsHeading(char kind);
std::vector<Row> ConditionRows(const Inputs& in, char kind);
std::vector<Row> PairConditionRows(const Inputs& in);
// The eleven sub-search rows.
std::vector<CountRow> SubsearchRows(const Inputs& in);
CountRow TotalRejectedRow(const Inputs& in);
CountRow TotalAcceptedRow(const Inputs& in);
// The file name (extension kept) of the frequency database.
CString FrequencyDatabaseName(const Inputs& in);

// One file-statistics section: the list with its heading, classes and column head.
struct FileTable {
    const FileStatList* files = nullptr;
    UINT heading = 0;
    int kind = 0;
    UINT columnHead = 0;
    int boundWidth = 4;
    int Classes() const { return CFileStat::BinCount(kind); }
};
// Shown when the mask names the list's sub-search and the list exists.
bool HasConsensusTable(const Inputs& in);
bool HasFalsePrimingTable(const Inputs& in);
FileTable ConsensusTable(const Inputs& in);
FileTable FalsePrimingTable(const Inputs& in);
// The upper bound of a class of the kind; the lower one is the previous bound + 1.
int ClassUpperBound(int kind, int index);
int ClassLowerBound(int kind, int index);
// The class counts of a strand, or false when the stored histogram does not hold the
// table's classes (a file from other work): its counts are then not shown.
bool HasClassCounts(const CFileStat& stat, const FileTable& table);

CString LoadText(UINT id);

}  // namespace search_data
