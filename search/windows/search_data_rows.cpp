/*
 * Turns the record of the last primer and probe search into label and value rows for a text report
 * or a window. Callers fill an Inputs, and the section functions read its sub-search mask, search
 * type and searched strands to decide which rows exist and in what unit they are given. Texts are
 * string resources loaded by number at each call, so nothing is kept between calls. Summary and
 * statistics must be set, as they are dereferenced untested; the Has functions check the file
 * lists before a table is used.
 */
#include "search/windows/search_data_rows.h"

#include "chemistry/files/file_types.h"
#include "chemistry/sequence/position_numbering.h"

namespace search_data {

namespace {

constexpr UINT kFileName = 4310;
constexpr UINT kSearchType = 4311;
// The first of five consecutive strings, for search types 0 to 4; the number after them is already
// kInterrupted.
constexpr UINT kSearchTypes = 4312;
constexpr UINT kInterrupted = 4317;
constexpr UINT kFailed = 4318;
constexpr UINT kPlusStrand = 4319;
constexpr UINT kMinusStrand = 4320;
constexpr UINT kProductLength = 4321;
constexpr UINT kTarnuLength = 4322;
constexpr UINT kAdjustLength = 4337;
constexpr UINT kAdjustValue = 4338;
constexpr UINT kInverse = 4339;
constexpr UINT kTo = 4361;
constexpr UINT kNucleotides = 4362;
constexpr UINT kKcal = 4363;
constexpr UINT kBasePairs = 4364;
constexpr UINT kPoints = 4365;
constexpr UINT kDegrees = 4366;
constexpr UINT kYes = 4367;
constexpr UINT kNo = 4368;
constexpr UINT kPercent = 4369;
// The GC% and degeneracy graphs' limits are neither energies nor temperatures.
constexpr UINT kGcRange = 9300;
constexpr UINT kDegeneracyRange = 9301;

CString Format1(const char* format, double value, UINT unit) {
    CString text;
    text.Format(format, value, LoadText(unit).c_str());
    return text;
}

CString FormatInt(long value, UINT unit) {
    CString text;
    text.Format("%ld %s", value, LoadText(unit).c_str());
    return text;
}

// A unit of 0 gives a bare range, as the degeneracy limits need; otherwise the unit follows the
// second number.
CString FormatRange(double first, double second, UINT unit) {
    CString text;
    if (unit)
        text.Format("%.1f %s %.1f %s", first, LoadText(kTo).c_str(), second, LoadText(unit).c_str());
    else
        text.Format("%.1f %s %.1f", first, LoadText(kTo).c_str(), second);
    return text;
}

CString FormatSpan(LONG first, LONG second) {
    CString text;
    text.Format("%ld %s %ld", static_cast<long>(first), LoadText(kTo).c_str(), static_cast<long>(second));
    return text;
}

// The three dimer rows of a strand's or the pairs' conditions.
void AddDimerRows(std::vector<Row>& rows, int tarnuLength, float dimLim, int maxOK, int from5) {
    rows.push_back({LoadText(4448), Format1("%.1f %s", dimLim, kKcal), 4323});
    rows.push_back({LoadText(4324), FormatInt(maxOK, kBasePairs)});
    // Shown as the length less from5: a length of 20 with from5 at 5 gives 15 nucleotides.
    rows.push_back({LoadText(4325), FormatInt(tarnuLength - from5, kNucleotides)});
}

// k is the sub-search's slot in the rejection arrays. A strand's count is marked as shown only if
// the sub-search ran and that strand was searched, which keeps a count of 0 apart from a
// sub-search not done.
CountRow Counts(const Inputs& in, UINT label, bool ran, std::size_t k) {
    const SearchStatistics& s = *in.statistics;
    CountRow row;
    row.label = LoadText(label);
    row.shown[0] = ran && s.m_upperSearched;
    row.shown[1] = ran && s.m_lowerSearched;
    row.count[0] = s.m_upperRejectedInRow[k];
    row.count[1] = s.m_lowerRejectedInRow[k];
    return row;
}

}  // namespace

CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

CString StateRemark(BYTE state) {
    if (state == SEARCH_STOPPED)
        return LoadText(kInterrupted);
    if (state == SEARCH_FAILED)
        return LoadText(kFailed);
    return {};
}

std::vector<Row> GeneralInfoRows(const Inputs& in) {
    const SearchSummary& s = *in.summary;
    std::vector<Row> rows;
    rows.push_back({LoadText(kFileName), in.fileName});
    // Type 5 would load kInterrupted, so types above 4 get an empty value. WriteGeneralInfo finds
    // this row by its index 1, so it must stay second.
    rows.push_back({LoadText(kSearchType), s.m_searchType <= 4 ? LoadText(kSearchTypes + s.m_searchType) : CString()});
    CString length;
    length.Format("%d", static_cast<int>(s.m_tarnuLength));
    rows.push_back({LoadText(kTarnuLength), length});
    if (in.HasPairs()) {
        const bool tm = s.m_adjustLenTm != 0;
        // With both flags set, m_adjustLenTm wins and the other one reads no.
        const bool pe = !tm && s.m_adjustLenPE != 0;
        CString adjust;
        adjust.Format(LoadText(kAdjustValue).c_str(), LoadText(tm ? kYes : kNo).c_str(),
                      LoadText(pe ? kYes : kNo).c_str());
        rows.push_back({LoadText(kAdjustLength), adjust});
        rows.push_back({LoadText(kInverse), LoadText(s.m_inverse ? kYes : kNo)});
    }
    return rows;
}

std::vector<Row> SearchRangeRows(const Inputs& in, bool allRows) {
    const SearchSummary& s = *in.summary;
    std::vector<Row> rows;
    // The report drops rows for what was not searched; the window asks for all three because its
    // box has a fixed height.
    if (allRows || in.statistics->m_upperSearched)
        rows.push_back({LoadText(kPlusStrand), FormatSpan(PositionNumber(s.m_upperStart, in.firstNumber),
                                                          PositionNumber(s.m_upperEnd, in.firstNumber))});
    if (allRows || in.statistics->m_lowerSearched)
        rows.push_back({LoadText(kMinusStrand), FormatSpan(PositionNumber(s.m_lowerStart, in.firstNumber),
                                                           PositionNumber(s.m_lowerEnd, in.firstNumber))});
    if (allRows || in.HasPairs())
        rows.push_back({LoadText(kProductLength), FormatSpan(s.m_productMin, s.m_productMax)});
    return rows;
}

std::vector<char> ConditionKinds(const Inputs& in) {
    const SearchStatistics& s = *in.statistics;
    if (s.m_upperSearched && !s.m_lowerSearched)
        return {'U'};
    if (s.m_lowerSearched && !s.m_upperSearched)
        return {'L'};
    // Reached when both strands were searched, or neither: equal condition blocks share one 'B'
    // section, different ones give 'U' and then 'L'.
    if (in.summary->m_upper == in.summary->m_lower)
        return {'B'};
    return {'U', 'L'};
}

UINT ConditionsHeading(char kind) {
    return kind == 'U' ? 4301 : kind == 'L' ? 4302 : 4303;
}

// The kind chooses whose values are read, but not which rows appear: those follow from the mask,
// graph type and search type. MeasureConditions relies on this when it measures 'U' for all boxes.
// 'B' reads the upper block, which ConditionKinds found equal to the lower one.
std::vector<Row> ConditionRows(const Inputs& in, char kind) {
    const SearchSummary& s = *in.summary;
    const StrandConditionBlock& c = kind == 'L' ? s.m_lower : s.m_upper;
    const WORD mask = in.Mask();
    std::vector<Row> rows;
    if (mask & kDuplexFree)
        AddDimerRows(rows, s.m_tarnuLength, c.m_dimLim, c.m_maxOK, c.m_from5);
    if (mask & kEndStability)
        rows.push_back({LoadText(4326), FormatRange(c.m_stabLower, c.m_stabUpper, kKcal)});
    if (mask & kGcClamp)
        rows.push_back({LoadText(4327), Format1("%.1f %s", c.m_gcClamp, kKcal)});
    if (mask & kHairpinFree)
        rows.push_back({LoadText(4449), Format1("%.1f %s", c.m_limit, kKcal), 4328});
    if (mask & kMainLimits) {
        // The graph type decides what the main limits measure and so their unit; only the default
        // case, in kcal, has a delta label.
        switch (s.m_graphType) {
            case 1: rows.push_back({LoadText(4329), FormatRange(c.m_mainLower, c.m_mainUpper, kDegrees)}); break;
            case 2: rows.push_back({LoadText(kGcRange), FormatRange(c.m_mainLower, c.m_mainUpper, kPercent)}); break;
            case 3: rows.push_back({LoadText(kDegeneracyRange), FormatRange(c.m_mainLower, c.m_mainUpper, 0)}); break;
            default: rows.push_back({LoadText(4450), FormatRange(c.m_mainLower, c.m_mainUpper, kKcal), 4330}); break;
        }
    }
    if (mask & kConsensusPrimers)
        rows.push_back({LoadText(4332), FormatInt(c.m_consensusEff, kPoints)});
    else if (mask & kConsensusProbes)
        rows.push_back({LoadText(4486), FormatInt(c.m_consensusHomology, kPercent)});
    // One row serves both sub-searches, so it appears once even with both bits set.
    if (mask & (kFalsePriming | kOtherFiles)) {
        if (in.SearchType() == 4)
            rows.push_back({LoadText(4333), FormatInt(c.m_homology, kPercent)});
        else
            rows.push_back({LoadText(4331), FormatInt(c.m_fpEff, kPoints)});
    }
    CString value;
    if (mask & kRepeats) {
        value.Format("%d", static_cast<int>(c.m_seqRepeats));
        rows.push_back({LoadText(4334), value});
    }
    if (mask & kFrequency) {
        value.Format("%ld", static_cast<long>(c.m_frqThreshold));
        rows.push_back({LoadText(4336), value});
    }
    // This row depends on no mask bit, so a conditions section is never empty.
    value.Format("%ld", static_cast<long>(s.m_maxDegeneracy));
    rows.push_back({LoadText(4335), value});
    return rows;
}

std::vector<Row> PairConditionRows(const Inputs& in) {
    const SearchSummary& s = *in.summary;
    std::vector<Row> rows;
    AddDimerRows(rows, s.m_tarnuLength, s.m_pairDimLim, s.m_pairMaxOK, s.m_pairFrom5);
    return rows;
}

// The last argument is a slot in the rejection arrays and must stay with its label and mask bit if
// rows are moved. The second row has no mask bit and counts as run. LayoutSections reserves a line
// for each of the eleven rows, so a new row needs more height there.
std::vector<CountRow> SubsearchRows(const Inputs& in) {
    const WORD mask = in.Mask();
    const BYTE type = in.SearchType();
    const UINT consensus = type <= 2 ? 4349 : type == 3 ? 4350 : 4351;
    return {
        Counts(in, 4341, mask & kMainLimits, 0),
        Counts(in, 4342, true, 1),
        Counts(in, 4343, mask & kRepeats, 2),
        Counts(in, 4344, mask & kGcClamp, 3),
        Counts(in, 4345, mask & kEndStability, 4),
        Counts(in, 4346, mask & kFrequency, 5),
        Counts(in, 4347, mask & kDuplexFree, 6),
        Counts(in, 4348, mask & kHairpinFree, 7),
        Counts(in, consensus, mask & (kConsensusPrimers | kConsensusProbes), 8),
        Counts(in, type == 4 ? 4352 : 4487, mask & kFalsePriming, 9),
        Counts(in, type == 4 ? 4308 : 4485, mask & kOtherFiles, 10),
    };
}

CountRow TotalRejectedRow(const Inputs& in) {
    const SearchStatistics& s = *in.statistics;
    CountRow row;
    row.label = LoadText(4354);
    row.shown[0] = s.m_upperSearched;
    row.shown[1] = s.m_lowerSearched;
    row.count[0] = s.m_upperRejected;
    row.count[1] = s.m_lowerRejected;
    return row;
}

CountRow TotalAcceptedRow(const Inputs& in) {
    const SearchStatistics& s = *in.statistics;
    CountRow row;
    row.label = LoadText(4355);
    row.shown[0] = s.m_upperSearched;
    row.shown[1] = s.m_lowerSearched;
    row.count[0] = static_cast<DWORD>(s.m_upperLeft);
    row.count[1] = static_cast<DWORD>(s.m_lowerLeft);
    return row;
}

CString FrequencyDatabaseName(const Inputs& in) {
    CString name;
    FileTitle(in.frequencyPath.c_str(), name, false);
    return name;
}

bool HasConsensusTable(const Inputs& in) {
    return (in.Mask() & (kConsensusPrimers | kConsensusProbes)) && in.consensusFiles;
}

bool HasFalsePrimingTable(const Inputs& in) {
    return (in.Mask() & kOtherFiles) && in.falsePrimingFiles;
}

FileTable ConsensusTable(const Inputs& in) {
    // Primers win if both bits are set, and with neither the probes table comes back, so ask
    // HasConsensusTable first.
    if (in.Mask() & kConsensusPrimers)
        return {in.consensusFiles, 4306, FILESTAT_CONSENSUS, 4357, 4};
    return {in.consensusFiles, 4307, FILESTAT_CONSENSUS_PROBES, 4358, 3};
}

FileTable FalsePrimingTable(const Inputs& in) {
    if (in.SearchType() == 4)
        return {in.falsePrimingFiles, 4308, FILESTAT_FALSE_PRIMING_PROBES, 4358, 4};
    return {in.falsePrimingFiles, 4485, FILESTAT_FALSE_PRIMING, 4357, 4};
}

// Classes differ in width. FILESTAT_CONSENSUS starts at 250 and reaches 560 at index 31, then
// jumps to 600 and 1000. The two probe kinds go by tens to 70 at index 6, then by fives from 75.
// FILESTAT_FALSE_PRIMING gives 125 at index 3, 150 at index 4 and 300 at index 19, then the values
// of kLast.
int ClassUpperBound(int kind, int index) {
    switch (kind) {
        case FILESTAT_CONSENSUS:
            if (index < 32)
                return 250 + 10 * index;
            return index == 32 ? 600 : 1000;
        case FILESTAT_CONSENSUS_PROBES:
        case FILESTAT_FALSE_PRIMING_PROBES:
            if (index < 7)
                return 10 + 10 * index;
            return 75 + 5 * (index - 7);
        case FILESTAT_FALSE_PRIMING: {
            static constexpr int kLast[] = {350, 400, 500, 1000};
            if (index < 4)
                return 50 + 25 * index;
            if (index < 20)
                return 150 + 10 * (index - 4);
            // Indexes 20 to 23 take the four entries in order; the mask keeps a higher index
            // inside the array.
            return kLast[(index - 20) & 3];
        }
        default: return 0;
    }
}

int ClassLowerBound(int kind, int index) {
    // Bounds are inclusive whole numbers, so neighbours do not overlap: class 1 of
    // FILESTAT_CONSENSUS runs from 251 to 260.
    return index == 0 ? 0 : ClassUpperBound(kind, index - 1) + 1;
}

bool HasClassCounts(const CFileStat& stat, const FileTable& table) {
    // Both histograms are later indexed by class number, so their real sizes are compared, not
    // just the stored m_bins.
    const auto classes = static_cast<std::size_t>(table.Classes());
    return stat.m_bins == table.Classes() && stat.m_histogramPlus.size() == classes &&
           stat.m_histogramMinus.size() == classes;
}

}  // namespace search_data
