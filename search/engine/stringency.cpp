// The fifteen-parameter stringency model of the search engine: levels to values and
// back, and the automatic relaxation and tightening of a condition record.
#include <algorithm>
#include <cstdlib>

#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "search/engine/search_expert.h"

namespace {

// Levels run from 0, the strictest, to 5, the loosest. A stored level of 6 or more stands outside
// the tables and marks a value that has no level.
constexpr int kLevels = 6;

// Decides when automatic adjustment may move a parameter: the permission bit must be set, and the
// search must include a step that uses the parameter.
struct ParameterRule {
    // A set bit frees the parameter to move; a clear one holds it, whatever sub-searches run.
    WORD permission;   // bit in searchLock
    WORD subSearches;  // any of these bits of searchList
    bool dimer;        // also stepped for search types below 3
};

// Indexed by StringencyParameter, so the rows must keep the order of that enumeration. The lower
// and upper threshold of a table share both masks and are therefore freed or held together, while
// fpEff and homology share their sub-searches but have separate permissions.
constexpr ParameterRule kRules[kStringencyParameterCount] = {
    {0x1000, 0x200, false},  // seqRepeats
    {0x0008, 0x001, true},   // from5
    {0x0004, 0x001, true},   // maxOK
    {0x0100, 0x060, false},  // fpEff
    {0x0200, 0x008, false},  // consensusEff
    {0x4000, 0x400, false},  // frqThreshold
    {0x0040, 0x100, false},  // limit
    {0x0002, 0x001, true},   // dimLim
    {0x0020, 0x004, false},  // gcClamp
    {0x0010, 0x002, false},  // pentamer lower
    {0x0010, 0x002, false},  // pentamer upper
    {0x0080, 0x080, false},  // main lower
    {0x0080, 0x080, false},  // main upper
    {0x0400, 0x060, false},  // homology
    {0x0800, 0x010, false},  // consensusHomology
};

// These are the three parameters with the dimer flag in kRules. A step in pair mode is limited to
// them, so the two places must agree.
bool IsDimerParameter(int p) {
    return p == SP_FROM5 || p == SP_MAX_OK || p == SP_DIM_LIM;
}

}  // namespace

// Integer and float fields come back as double, so one comparison serves them all. For the main
// table this is the absolute threshold, although its levels are defined by relative ones; the two
// meet in ApplyStringency.
double StringencyValue(const SearchConditionRecord& r, StringencyParameter p) {
    switch (p) {
        case SP_SEQ_REPEATS: return r.m_seqRepeats;
        case SP_FROM5: return r.m_from5;
        case SP_MAX_OK: return r.m_maxOK;
        case SP_FP_EFF: return r.m_fpEff;
        case SP_CONSENSUS_EFF: return r.m_consensusEff;
        case SP_FRQ_THRESHOLD: return r.m_frqThreshold;
        case SP_LIMIT: return r.m_limit;
        case SP_DIM_LIM: return r.m_dimLim;
        case SP_GC_CLAMP: return r.m_gcClamp;
        case SP_STAB_L_THR: return r.m_stabThresholds[THR_LOWER];
        case SP_STAB_U_THR: return r.m_stabThresholds[THR_UPPER];
        case SP_VAL_L_THR: return r.m_mainThresholds[THR_LOWER];
        case SP_VAL_U_THR: return r.m_mainThresholds[THR_UPPER];
        case SP_HOMOLOGY: return r.m_homology;
        default: return r.m_consensusHomology;
    }
}

// The parameter's value (and, for a threshold, its relative twin) from another record.
namespace {

// Lets the loops over parameter numbers call StringencyValue without a cast at each use.
double Value(const SearchConditionRecord& r, int p) {
    return StringencyValue(r, static_cast<StringencyParameter>(p));
}

// A threshold travels with its relative twin. Copying one without the other would leave a record
// whose two scales describe different limits.
void CopyValue(SearchConditionRecord& to, const SearchConditionRecord& from, int p) {
    switch (p) {
        case SP_SEQ_REPEATS: to.m_seqRepeats = from.m_seqRepeats; break;
        case SP_FROM5: to.m_from5 = from.m_from5; break;
        case SP_MAX_OK: to.m_maxOK = from.m_maxOK; break;
        case SP_FP_EFF: to.m_fpEff = from.m_fpEff; break;
        case SP_CONSENSUS_EFF: to.m_consensusEff = from.m_consensusEff; break;
        case SP_FRQ_THRESHOLD: to.m_frqThreshold = from.m_frqThreshold; break;
        case SP_LIMIT: to.m_limit = from.m_limit; break;
        case SP_DIM_LIM: to.m_dimLim = from.m_dimLim; break;
        case SP_GC_CLAMP: to.m_gcClamp = from.m_gcClamp; break;
        case SP_STAB_L_THR:
            to.m_stabThresholds[THR_LOWER] = from.m_stabThresholds[THR_LOWER];
            to.m_stabThresholds[THR_RELATIVE_LOWER] = from.m_stabThresholds[THR_RELATIVE_LOWER];
            break;
        case SP_STAB_U_THR:
            to.m_stabThresholds[THR_UPPER] = from.m_stabThresholds[THR_UPPER];
            to.m_stabThresholds[THR_RELATIVE_UPPER] = from.m_stabThresholds[THR_RELATIVE_UPPER];
            break;
        case SP_VAL_L_THR:
            to.m_mainThresholds[THR_LOWER] = from.m_mainThresholds[THR_LOWER];
            to.m_mainThresholds[THR_RELATIVE_LOWER] = from.m_mainThresholds[THR_RELATIVE_LOWER];
            break;
        case SP_VAL_U_THR:
            to.m_mainThresholds[THR_UPPER] = from.m_mainThresholds[THR_UPPER];
            to.m_mainThresholds[THR_RELATIVE_UPPER] = from.m_mainThresholds[THR_RELATIVE_UPPER];
            break;
        case SP_HOMOLOGY: to.m_homology = from.m_homology; break;
        default: to.m_consensusHomology = from.m_consensusHomology; break;
    }
}

// Whether a is stricter than b: a smaller run, from5, maxOK, efficiency limit, frequency
// threshold, homology limit or (more negative) GC clamp; a larger consensus limit; a less
// negative dimer or hairpin limit; a threshold nearer the other one of its table
// (reference gives the table's direction).
bool Stricter(int p, double a, double b, const SearchConditionRecord& reference) {
    // Equal values are never stricter, in either order, so callers can treat "not stricter" as
    // "equal or looser".
    switch (p) {
        case SP_CONSENSUS_EFF:
        case SP_CONSENSUS_HOMOLOGY:
        case SP_LIMIT:
        case SP_DIM_LIM: return a > b;
        case SP_STAB_L_THR:
        case SP_STAB_U_THR:
        case SP_VAL_L_THR:
        case SP_VAL_U_THR: {
            const ThresholdSet& t =
                p == SP_STAB_L_THR || p == SP_STAB_U_THR ? reference.m_stabThresholds : reference.m_mainThresholds;
            // A table may run downward. With upper -9.6 and lower -6.5 it is falling, so an upper
            // of -9.6 is stricter than -11.6, and a lower of -6.5 is stricter than -5.5: both
            // narrow the gap. Equal thresholds count as rising.
            const bool rising = t[THR_UPPER] >= t[THR_LOWER];
            const bool lower = p == SP_STAB_L_THR || p == SP_VAL_L_THR;
            return lower == rising ? a > b : a < b;
        }
        default: return a < b;
    }
}

// Sets the table's given pair, reads all four and puts the table back as it was.
ThresholdSet DerivedThresholds(CScoreTable* table, bool relative, float upper, float lower) {
    // The table does the conversion between absolute and relative values, so it is borrowed for a
    // moment. Its own thresholds must be read before the new pair is set, or there would be
    // nothing to restore.
    ThresholdSet saved{};
    table->GetAllThresholds(saved[THR_UPPER], saved[THR_LOWER], saved[THR_RELATIVE_UPPER], saved[THR_RELATIVE_LOWER]);
    if (relative)
        table->SetRelativeThresholds(upper, lower);
    else
        table->SetThresholds(upper, lower);
    ThresholdSet values{};
    table->GetAllThresholds(values[THR_UPPER], values[THR_LOWER], values[THR_RELATIVE_UPPER],
                            values[THR_RELATIVE_LOWER]);
    // All four values are put back as read, not derived again from one pair, so no conversion can
    // shift them.
    table->SetAllThresholds(saved[THR_UPPER], saved[THR_LOWER], saved[THR_RELATIVE_UPPER], saved[THR_RELATIVE_LOWER]);
    return values;
}

}  // namespace

// The counterpart of LoadConditions: a field added to one must be added to the other, or a store
// followed by a load would lose it. Levels and values are both copied as they are, without being
// made to agree.
void CSearchExpert::StoreConditions(SearchConditionRecord& record) const {
    record.m_searchType = m_searchType;
    record.m_stringency = m_stringency;
    record.m_graphType = m_graphType;
    record.m_seqRepeats = m_seqRepeats;
    for (int p = 0; p < kStringencyParameterCount; ++p)
        record.m_levels[static_cast<std::size_t>(p)] = Level(static_cast<StringencyParameter>(p));
    record.m_tarnuLength = m_tarnuLength;
    record.m_from5 = m_from5;
    record.m_maxOK = m_maxOK;
    record.m_fpEff = m_fpEff;
    record.m_homology = m_homology;
    record.m_consensusEff = m_consensusEff;
    record.m_consensusHomology = m_consensusHomology;
    record.m_maxDegeneracy = m_maxDegeneracy;
    record.m_frqThreshold = m_frqThreshold;
    record.m_limit = m_limit;
    record.m_dimLim = m_dimLim;
    record.m_gcClamp = m_gcClamp;
    record.m_stabThresholds = m_stabThresholds;
    record.m_mainThresholds = m_mainThresholds;
}

// Takes the values as recorded and does not run ApplyStringency, so a value that differs from its
// level's table entry survives the load.
void CSearchExpert::LoadConditions(const SearchConditionRecord& record) {
    m_searchType = record.m_searchType;
    m_stringency = record.m_stringency;
    m_graphType = record.m_graphType;
    m_seqRepeats = record.m_seqRepeats;
    for (int p = 0; p < kStringencyParameterCount; ++p)
        Level(static_cast<StringencyParameter>(p)) = record.m_levels[static_cast<std::size_t>(p)];
    m_tarnuLength = record.m_tarnuLength;
    m_from5 = record.m_from5;
    m_maxOK = record.m_maxOK;
    m_fpEff = record.m_fpEff;
    m_homology = record.m_homology;
    m_consensusEff = record.m_consensusEff;
    m_consensusHomology = record.m_consensusHomology;
    m_maxDegeneracy = record.m_maxDegeneracy;
    m_frqThreshold = record.m_frqThreshold;
    m_limit = record.m_limit;
    m_dimLim = record.m_dimLim;
    m_gcClamp = record.m_gcClamp;
    m_stabThresholds = record.m_stabThresholds;
    m_mainThresholds = record.m_mainThresholds;
}

// Turns the record's levels into values within the same record. The search type and tarnu length
// are inputs and must be set beforehand. The expert itself is not changed; it supplies the
// degeneracy limit and the score tables.
void CSearchExpert::ApplyStringency(SearchConditionRecord& r) const {
    // A level outside 0..5 leaves its value as it is.
    const auto level = [&r](int p) { return static_cast<int>(r.m_levels[static_cast<std::size_t>(p)]); };
    // Levels are unsigned bytes, so the upper bound is the only test needed.
    const auto valid = [&](int p) { return level(p) < kLevels; };
    // The cast lets one helper fill fields of different types from int or float tables.
    const auto pick = [&](int p, const auto& table, auto& field) {
        if (valid(p))
            field = static_cast<std::remove_reference_t<decltype(field)>>(table[level(p)]);
    };
    const BYTE type = r.m_searchType;
    const bool probes = type > 3;

    // The degeneracy limit has no level, so the expert's current one is used.
    r.m_maxDegeneracy = m_maxDegeneracy;
    // For types above 3 the value is set even when the level lies outside the tables, with the
    // level held to 5; a from5 typed for them does not last.
    if (valid(SP_FROM5) || probes)
        r.m_from5 = From5ForLevel(r.m_tarnuLength, type, static_cast<BYTE>(std::min(level(SP_FROM5), 5)));
    // Neighbouring levels may share a value, as 5 does at levels 2 .. 4. A single step can
    // therefore change nothing, which Step makes up for by stepping again.
    static constexpr int kSeqRepeats[kLevels] = {3, 3, 5, 5, 5, 6};
    static constexpr int kFrq[kLevels] = {900, 1000, 1150, 1400, 1750, 2000};
    static constexpr int kFpEff[kLevels] = {160, 170, 180, 190, 200, 200};
    static constexpr int kHomology[kLevels] = {40, 50, 60, 70, 80, 90};
    // This limit falls as levels rise, because here the larger value is the stricter one; the same
    // holds for the consensus homology.
    static constexpr int kConsensusEff[kLevels] = {360, 340, 320, 310, 300, 290};
    static constexpr int kConsensusHomology[kLevels] = {100, 95, 90, 85, 80, 75};
    pick(SP_SEQ_REPEATS, kSeqRepeats, r.m_seqRepeats);
    pick(SP_FRQ_THRESHOLD, kFrq, r.m_frqThreshold);
    pick(SP_FP_EFF, kFpEff, r.m_fpEff);
    pick(SP_HOMOLOGY, kHomology, r.m_homology);
    pick(SP_CONSENSUS_EFF, kConsensusEff, r.m_consensusEff);
    pick(SP_CONSENSUS_HOMOLOGY, kConsensusHomology, r.m_consensusHomology);

    // Either table may be missing. The thresholds are then stored without conversion at the end.
    CScoreTable* pentamer = m_pool ? m_pool->GetPentamerTable() : nullptr;
    CScoreTable* main = m_pool ? m_pool->GetMainTable() : nullptr;
    float stabLower = r.m_stabThresholds[THR_LOWER];
    float stabUpper = r.m_stabThresholds[THR_UPPER];
    // The pentamer pair starts from absolute values and the main pair from relative ones, matching
    // the way their levels are given. A threshold whose level is outside the tables keeps this
    // starting value.
    float mainLower = r.m_mainThresholds[THR_RELATIVE_LOWER];
    float mainUpper = r.m_mainThresholds[THR_RELATIVE_UPPER];
    // Without a pentamer table the record's own lower threshold stands in, so levels 2 and up
    // leave it as it is.
    const float stabMinimum = pentamer ? pentamer->GetMinimum() : stabLower;
    if (type <= 3) {
        // PCR primers (types 0-2) and sequencing primers (type 3).
        struct PrimerTables {
            float dimLim[kLevels];
            float gcClamp[kLevels];
            float limit[kLevels];
            float stabUpper[kLevels];
            float mainLower[kLevels];
            float mainUpper[kLevels];
        };
        // The first set serves types 0 .. 2 and the second type 3. The rows are filled by
        // position, so they must follow the order of the fields in PrimerTables.
        static constexpr PrimerTables kPrimers[2] = {
            {{-2.0f, -3.5f, -3.7f, -4.0f, -5.0f, -6.0f},
             {-11.0f, -10.0f, -9.0f, -8.0f, -8.0f, -7.0f},
             {0.0f, 0.0f, -0.5f, -1.0f, -1.5f, -2.0f},
             {-9.6f, -9.8f, -10.2f, -10.6f, -11.0f, -11.6f},
             {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.2f},
             {0.25f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f}},
            {{-3.0f, -3.7f, -4.0f, -4.5f, -6.0f, -7.0f},
             {-11.0f, -10.5f, -10.0f, -8.0f, -8.0f, -7.5f},
             {0.0f, 0.0f, -0.5f, -1.0f, -1.3f, -1.6f},
             {-9.5f, -9.7f, -9.9f, -10.2f, -10.5f, -11.0f},
             {0.5f, 0.4f, 0.33f, 0.3f, 0.28f, 0.2f},
             {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        };
        static constexpr int kMaxOK[kLevels] = {3, 4, 6, 7, 8, 10};
        const PrimerTables& tables = kPrimers[type == 3 ? 1 : 0];
        pick(SP_MAX_OK, kMaxOK, r.m_maxOK);
        pick(SP_DIM_LIM, tables.dimLim, r.m_dimLim);
        pick(SP_GC_CLAMP, tables.gcClamp, r.m_gcClamp);
        pick(SP_LIMIT, tables.limit, r.m_limit);
        // Levels 0 and 1 give -6.5 and -5.5; from level 2 on the threshold is the table's minimum.
        if (valid(SP_STAB_L_THR))
            stabLower = level(SP_STAB_L_THR) < 2 ? (level(SP_STAB_L_THR) == 0 ? -6.5f : -5.5f) : stabMinimum;
        pick(SP_STAB_U_THR, tables.stabUpper, stabUpper);
        pick(SP_VAL_L_THR, tables.mainLower, mainLower);
        // Sequencing primers have no upper limit on the main table at any level.
        if (type == 3)
            mainUpper = 0.0f;
        else
            pick(SP_VAL_U_THR, tables.mainUpper, mainUpper);
    } else {
        static constexpr float kGCClamp[kLevels] = {-12.0f, -11.5f, -10.0f, -9.5f, -9.0f, -8.0f};
        static constexpr float kLimit[kLevels] = {-0.1f, -0.2f, -0.5f, -1.0f, -1.5f, -1.9f};
        static constexpr float kMainLower[kLevels] = {0.9f, 0.82f, 0.75f, 0.65f, 0.5f, 0.4f};
        // These two are fixed for types above 3, so moving their levels changes no value.
        r.m_maxOK = 2;
        r.m_dimLim = -8.0f;
        pick(SP_GC_CLAMP, kGCClamp, r.m_gcClamp);
        pick(SP_LIMIT, kLimit, r.m_limit);
        // The thresholds span the whole table here, whatever the two pentamer levels are.
        if (pentamer) {
            stabLower = pentamer->GetMinimum();
            stabUpper = pentamer->GetMaximum();
        }
        pick(SP_VAL_L_THR, kMainLower, mainLower);
        mainUpper = 0.0f;
    }
    if (pentamer) {
        // The pair is absolute, hence false; the relative twins come back with it. Without the
        // table only the absolute pair is written.
        r.m_stabThresholds = DerivedThresholds(pentamer, false, stabUpper, stabLower);
    } else {
        r.m_stabThresholds[THR_LOWER] = stabLower;
        r.m_stabThresholds[THR_UPPER] = stabUpper;
    }
    if (main) {
        // Here the pair is relative, hence true, and the absolute values that StringencyValue
        // reads are derived from it.
        r.m_mainThresholds = DerivedThresholds(main, true, mainUpper, mainLower);
    } else {
        r.m_mainThresholds[THR_RELATIVE_LOWER] = mainLower;
        r.m_mainThresholds[THR_RELATIVE_UPPER] = mainUpper;
    }
    // No more bases can be counted than the tarnu has: at level 5 for types 0 .. 2 the table gives
    // 10, which a tarnu of 6 letters cuts to 6. A negative length sets no such bound.
    if (r.m_tarnuLength >= 0 && r.m_maxOK > r.m_tarnuLength)
        r.m_maxOK = r.m_tarnuLength;
}

// Values typed earlier are replaced when the level is 0 .. 5, since no parameter keeps a level
// outside the tables.
void CSearchExpert::SetAllStringencyLevels(BYTE level, SearchConditionRecord& record) const {
    record.m_levels.fill(level);
    ApplyStringency(record);
}

// Works the other way from ApplyStringency: the values stay and the levels are moved to fit them.
// Each parameter is searched with the other levels as they were on entry, which is why the
// findings gather in a separate record.
void CSearchExpert::FindStringencyLevels(SearchConditionRecord& record) const {
    SearchConditionRecord result = record;
    for (int p = 0; p < kStringencyParameterCount; ++p) {
        // Gives the value the parameter would have at a level by running the full model on a copy,
        // so type, length and score tables all count.
        const auto at = [&](int level) {
            SearchConditionRecord copy = record;
            copy.m_levels[static_cast<std::size_t>(p)] = static_cast<BYTE>(level);
            ApplyStringency(copy);
            return Value(copy, p);
        };
        const int start = record.m_levels[static_cast<std::size_t>(p)];
        // A level outside the tables has no starting point for the search and is kept.
        if (start >= kLevels)
            continue;
        const double v = Value(record, p);
        const double t = at(start);
        if (v == t)
            continue;
        // Down when v lies on the side of the lower levels' values, up otherwise.
        int direction = 1;
        for (int level = start - 1; level >= 0; --level) {
            const double lower = at(level);
            if (lower != t) {
                // The product is positive when both differences point the same way. For homology
                // at level 2 (60) with 45 typed, level 1 gives 50, so (50 - 60) * (45 - 60) > 0
                // and the search goes down.
                direction = (lower - t) * (v - t) > 0 ? -1 : 1;
                break;
            }
        }
        const bool above = t > v;
        const int bound = direction < 0 ? 0 : kLevels - 1;
        // If the value is never met or passed, it lies beyond the tables and takes the end level.
        int found = bound;
        for (int level = start; level != bound;) {
            level += direction;
            const double value = at(level);
            // A level whose table value is the typed one is that value's level.
            if (value == v) {
                found = level;
                break;
            }
            // The first level past the value ends the search, and the one before it is taken. With
            // 45 typed for homology, going down from 60, 50 is still above and 40 is below, so
            // level 1 is found.
            if ((value > v) != above) {
                found = level - direction;
                break;
            }
        }
        result.m_levels[static_cast<std::size_t>(p)] = static_cast<BYTE>(found);
    }
    // Only the levels are written back, so typed values remain as they were.
    record.m_levels = result.m_levels;
}

// The type is passed in because the record being stepped may have another than the expert's own
// m_searchType.
bool CSearchExpert::MayStep(StringencyParameter p, BYTE searchType) const {
    const ParameterRule& rule = kRules[p];
    if ((m_searchLock & rule.permission) == 0)
        return false;
    return (m_searchList & rule.subSearches) != 0 || (rule.dimer && searchType < 3);
}

bool CSearchExpert::LevelsWithinBounds(BYTE mode, const SearchConditionRecord& record) const {
    if (mode == STEP_LOWER && m_searchUpper && record.m_searchType < 3) {
        // On a lower-strand step for types below 3 with an upper search, the strands' levels may
        // differ by at most 2.
        for (int p = 0; p < kStringencyParameterCount; ++p)
            if (std::abs(record.m_levels[static_cast<std::size_t>(p)] -
                         m_upperConditions.m_levels[static_cast<std::size_t>(p)]) >= 3)
                return false;
    }
    if (mode == STEP_PAIRS) {
        // Pair levels must stay within 1 of both strands. With the strands at 1 and 3 only level 2
        // passes; at 1 and 4 none does.
        for (const int p : {SP_FROM5, SP_MAX_OK, SP_DIM_LIM}) {
            const int level = record.m_levels[static_cast<std::size_t>(p)];
            if (std::abs(level - m_upperConditions.m_levels[static_cast<std::size_t>(p)]) > 1 ||
                std::abs(level - m_lowerConditions.m_levels[static_cast<std::size_t>(p)]) > 1)
                return false;
        }
    }
    return true;
}

// Moves the record one step looser or stricter. The work is done on a scratch copy, and the record
// is written only after the step has been found possible and within bounds, so a false result
// leaves it untouched.
bool CSearchExpert::Step(BYTE mode, SearchConditionRecord& record, bool relax) const {
    if (!m_autoAdjust)
        return false;
    std::array<bool, kStringencyParameterCount> examined{};
    for (int p = 0; p < kStringencyParameterCount; ++p)
        examined[static_cast<std::size_t>(p)] = MayStep(static_cast<StringencyParameter>(p), record.m_searchType) &&
                                                (mode != STEP_PAIRS || IsDimerParameter(p));
    const auto stepLevel = [relax](BYTE& level) {
        // Relaxing stops at 5 and tightening at 0. The second test for tightening keeps a level of
        // 6 from dropping to 5, which would replace a typed value by a table value.
        if (relax ? level >= kLevels - 1 : level == 0 || level >= kLevels)
            return false;
        level = static_cast<BYTE>(relax ? level + 1 : level - 1);
        return true;
    };

    SearchConditionRecord scratch = record;
    // Scratch now holds what the record's own levels stand for, the yardstick for telling typed
    // values from table values.
    ApplyStringency(scratch);
    bool changed = false;
    for (int p = 0; p < kStringencyParameterCount; ++p) {
        if (!examined[static_cast<std::size_t>(p)])
            continue;
        const double value = Value(record, p);
        const double table = Value(scratch, p);
        // When relaxing homology at level 2 (60), a typed 55 moves to 60 and the level stays,
        // since that is already a step. A typed 65 is looser than its level and asks for no change
        // here.
        if (value == table)
            changed |= stepLevel(scratch.m_levels[static_cast<std::size_t>(p)]);
        else if (relax ? Stricter(p, value, table, scratch) : Stricter(p, table, value, scratch))
            changed = true;  // takes its own level's table value
    }
    if (!changed)
        return false;
    // The levels have moved, but the values in scratch still belong to the old ones until this
    // call.
    ApplyStringency(scratch);

    // Levels that moved without changing any value step again.
    const auto sameValues = [&record](const SearchConditionRecord& s) {
        return s.m_seqRepeats == record.m_seqRepeats && s.m_maxDegeneracy == record.m_maxDegeneracy &&
               s.m_frqThreshold == record.m_frqThreshold && s.m_from5 == record.m_from5 &&
               s.m_maxOK == record.m_maxOK && s.m_fpEff == record.m_fpEff && s.m_homology == record.m_homology &&
               s.m_consensusEff == record.m_consensusEff && s.m_consensusHomology == record.m_consensusHomology &&
               s.m_limit == record.m_limit && s.m_dimLim == record.m_dimLim && s.m_gcClamp == record.m_gcClamp &&
               s.m_stabThresholds[THR_LOWER] == record.m_stabThresholds[THR_LOWER] &&
               s.m_stabThresholds[THR_UPPER] == record.m_stabThresholds[THR_UPPER] &&
               s.m_mainThresholds[THR_LOWER] == record.m_mainThresholds[THR_LOWER];
    };
    // With seqRepeats alone at level 2, relaxing passes 5 at levels 3 and 4 and stops at level 5
    // with 6. Each round moves some level or returns, and levels are bounded, so the loop ends.
    // With fpEff alone at level 4, level 5 still gives 200 and the step fails.
    while (sameValues(scratch)) {
        bool stepped = false;
        // In these rounds every examined level moves, including those that the first pass left
        // alone.
        for (int p = 0; p < kStringencyParameterCount; ++p)
            if (examined[static_cast<std::size_t>(p)])
                stepped |= stepLevel(scratch.m_levels[static_cast<std::size_t>(p)]);
        if (!stepped)
            return false;
        ApplyStringency(scratch);
    }
    // The bounds are tested on the final levels, after any repeated stepping, and before the
    // record is written.
    if (!LevelsWithinBounds(mode, scratch))
        return false;

    // Only the parameters examined take the new value, and never one stricter than the
    // record's when relaxing (looser when tightening): a value typed by the user
    // outside the tables is not undone by a step that did not concern it.
    for (int p = 0; p < kStringencyParameterCount; ++p) {
        if (!examined[static_cast<std::size_t>(p)])
            continue;
        const double value = Value(record, p);
        const double next = Value(scratch, p);
        if (relax ? Stricter(p, next, value, scratch) : Stricter(p, value, next, scratch))
            continue;
        // Value and level are taken together, so a parameter that was skipped keeps both of its
        // own.
        CopyValue(record, scratch, p);
        record.m_levels[static_cast<std::size_t>(p)] = scratch.m_levels[static_cast<std::size_t>(p)];
    }
    return true;
}

bool CSearchExpert::Relax(BYTE mode, SearchConditionRecord& record) const {
    return Step(mode, record, true);
}

bool CSearchExpert::Tighten(BYTE mode, SearchConditionRecord& record) const {
    return Step(mode, record, false);
}

// Both strands are stepped before the results are joined; calling them inside the || would skip
// the lower strand whenever the upper one moved. True means that at least one could be stepped.
bool CSearchExpert::RelaxStrands() {
    const bool upper = Relax(STEP_STRANDS, m_upperConditions);
    const bool lower = Relax(STEP_STRANDS, m_lowerConditions);
    return upper || lower;
}

// As in RelaxStrands, the separate variables make sure both strands are stepped.
bool CSearchExpert::TightenStrands() {
    const bool upper = Tighten(STEP_STRANDS, m_upperConditions);
    const bool lower = Tighten(STEP_STRANDS, m_lowerConditions);
    return upper || lower;
}

// Where LevelsWithinBounds refuses a step that strays too far, this pulls the stored levels back
// within the same distances. Values are renewed only for the parameters whose level was moved.
void CSearchExpert::BoundStringencyLevels(BYTE mode) {
    std::array<bool, kStringencyParameterCount> moved{};
    SearchConditionRecord* record = nullptr;
    const auto bringWithin = [&moved](SearchConditionRecord& r, const SearchConditionRecord& reference, int p,
                                      int distance) {
        const std::size_t i = static_cast<std::size_t>(p);
        const int difference = r.m_levels[i] - reference.m_levels[i];
        if (std::abs(difference) <= distance)
            return;
        // The level stops at the allowed distance on the side it came from: reference 1, level 5
        // and distance 2 give 3. The result lies between the two levels, so it fits a byte.
        r.m_levels[i] = static_cast<BYTE>(reference.m_levels[i] + (difference > 0 ? distance : -distance));
        moved[i] = true;
    };
    if (mode == STEP_LOWER) {
        if (!m_searchUpper || m_searchType >= 3)
            return;
        record = &m_lowerConditions;
        // A distance of 2 is the largest that LevelsWithinBounds accepts for the lower strand.
        for (int p = 0; p < kStringencyParameterCount; ++p)
            bringWithin(m_lowerConditions, m_upperConditions, p, 2);
    } else if (mode == STEP_PAIRS) {
        record = &m_pairConditions;
        // The lower strand is the reference unless the upper one is searched alone or lies farther
        // away.
        const SearchConditionRecord* reference = &m_lowerConditions;
        if (m_searchUpper && !m_searchLower) {
            reference = &m_upperConditions;
        } else if (m_searchUpper && m_searchLower) {
            int fromUpper = 0;
            int fromLower = 0;
            for (const int p : {SP_FROM5, SP_MAX_OK, SP_DIM_LIM}) {
                const std::size_t i = static_cast<std::size_t>(p);
                fromUpper += std::abs(m_pairConditions.m_levels[i] - m_upperConditions.m_levels[i]);
                fromLower += std::abs(m_pairConditions.m_levels[i] - m_lowerConditions.m_levels[i]);
            }
            // The farther strand is chosen by the summed distance of the three dimer levels: 4
            // from the upper and 2 from the lower takes the upper. A tie keeps the lower.
            if (fromUpper > fromLower)
                reference = &m_upperConditions;
        }
        for (const int p : {SP_FROM5, SP_MAX_OK, SP_DIM_LIM})
            bringWithin(m_pairConditions, *reference, p, 1);
    } else {
        return;
    }
    // If no level moved, the record is left alone, typed values included.
    if (std::none_of(moved.begin(), moved.end(), [](bool m) { return m; }))
        return;
    // The model runs on a copy because it would overwrite the typed values of parameters that did
    // not move.
    SearchConditionRecord values = *record;
    ApplyStringency(values);
    for (int p = 0; p < kStringencyParameterCount; ++p)
        if (moved[static_cast<std::size_t>(p)])
            CopyValue(*record, values, p);
}
