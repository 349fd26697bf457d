/*
 * Converts a set of search conditions to and from its fixed 104-byte form, and derives two values
 * the search needs. Write and Read list the fields in the same order, with zero fillers that Read
 * discards, so a change to one must be mirrored in the other. The remaining functions are
 * independent lookups and conversions that keep no state.
 */
#include "chemistry/records/search_condition_record.h"

#include <algorithm>
#include <cmath>

#include "platform/core/archive.h"

LevelIndex SettingsLevelOf(StringencyParameter parameter) {
    // Indexed by StringencyParameter, so the entries must follow that enum's order. The enum's
    // closing count is not a valid argument.
    static constexpr LevelIndex kSettings[kStringencyParameterCount] = {
        LEVEL_SEQ_REPEATS,   LEVEL_FROM5,     LEVEL_MAX_OK,    LEVEL_FP_EFF,   LEVEL_CONSENSUS_EFF,
        LEVEL_FRQ_THRESHOLD, LEVEL_LIMIT,     LEVEL_DIM_LIM,   LEVEL_GC_CLAMP, LEVEL_STAB_L_THR,
        LEVEL_STAB_U_THR,    LEVEL_VAL_L_THR, LEVEL_VAL_U_THR, LEVEL_HOMOLOGY, LEVEL_CONSENSUS_HOMOLOGY};
    return kSettings[parameter];
}

void SearchConditionRecord::Write(CArchive& ar) const {
    ar << m_searchType << m_stringency << m_graphType << m_seqRepeats;
    for (const BYTE level : m_levels)
        ar << level;
    // Pads the 4 leading bytes and 15 levels to 20; the zero word further down likewise brings the
    // nine 16-bit fields to offset 40.
    ar << BYTE(0);
    ar << m_searchLock << m_searchList << m_tarnuLength << m_from5 << m_maxOK << m_fpEff << m_homology << m_consensusEff
       << m_consensusHomology;
    ar << WORD(0);
    ar << m_maxDegeneracy << m_frqThreshold << m_maxPair << m_limit << m_dimLim << m_gcClamp;
    for (const float value : m_stabThresholds)
        ar << value;
    for (const float value : m_mainThresholds)
        ar << value;
    ar << DWORD(0) << DWORD(0);
}

void SearchConditionRecord::Read(CArchive& in) {
    // Filled completely before it replaces the record, so a throw midway changes nothing.
    SearchConditionRecord read;
    BYTE unused8 = 0;
    WORD unused16 = 0;
    DWORD reference = 0;
    in >> read.m_searchType >> read.m_stringency >> read.m_graphType >> read.m_seqRepeats;
    for (BYTE& level : read.m_levels)
        in >> level;
    in >> unused8;
    in >> read.m_searchLock >> read.m_searchList >> read.m_tarnuLength >> read.m_from5 >> read.m_maxOK >>
        read.m_fpEff >> read.m_homology >> read.m_consensusEff >> read.m_consensusHomology;
    in >> unused16;
    in >> read.m_maxDegeneracy >> read.m_frqThreshold >> read.m_maxPair >> read.m_limit >> read.m_dimLim >>
        read.m_gcClamp;
    for (float& value : read.m_stabThresholds)
        in >> value;
    for (float& value : read.m_mainThresholds)
        in >> value;
    in >> reference >> reference;
    *this = read;
}

WORD From5ForLevel(std::int16_t tarnuLength, BYTE searchType, BYTE level) {
    const int L = tarnuLength;
    int values[6];
    if (searchType <= 2) {
        // For L = 20 the levels give 2, 9, 13, 13, 13, 16. For L = 10 the raw values 2, 9, 3, 3,
        // 3, 6 become 2, 9, 9, 9, 9, 9 below.
        const int raw[6] = {L >= 9 ? 2 : 0, L >= 9 ? 9 : 0, L - 7, L - 7, L - 7, L - 4};
        std::copy(raw, raw + 6, values);
    } else if (searchType == 3) {
        const int raw[6] = {0, L >= 9 ? 2 : 0, L >= 9 ? 9 : 0, L - 7, L - 6, L - 6};
        std::copy(raw, raw + 6, values);
    } else {
        // Probes ignore their full length at every level.
        return static_cast<WORD>(std::max(L, 0));
    }
    // No level ignores fewer bases than a more stringent one.
    values[0] = std::max(values[0], 0);
    // Starting from a non-negative first value, the running maximum also removes negatives that
    // short lengths produce.
    for (int i = 1; i < 6; ++i)
        values[i] = std::max(values[i], values[i - 1]);
    // Levels above 5 are treated as the least stringent.
    return static_cast<WORD>(values[std::min<int>(level, 5)]);
}

std::int16_t KcalToTenths(float kcal) {
    // The sign is reversed, so a positive limit of 0.5 gives -5.
    return static_cast<std::int16_t>(std::lround(-10.0 * static_cast<double>(kcal)));
}
