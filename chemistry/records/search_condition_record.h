#pragma once
// One full set of primer and probe search conditions, as the search engine keeps four
// of them and saved work stores them: 104 bytes, little-endian, field by field. The
// stringency levels of the fifteen parameters travel with their values.
#include <array>
#include <cstdint>

#include "chemistry/settings/parameter_values.h"
#include "platform/core/types.h"

class CArchive;

// The fifteen stringency parameters in the record's order of their levels.
enum StringencyParameter : int {
    SP_SEQ_REPEATS,
    SP_FROM5,
    SP_MAX_OK,
    SP_FP_EFF,
    SP_CONSENSUS_EFF,
    SP_FRQ_THRESHOLD,
    SP_LIMIT,
    SP_DIM_LIM,
    SP_GC_CLAMP,
    SP_STAB_L_THR,
    SP_STAB_U_THR,
    SP_VAL_L_THR,
    SP_VAL_U_THR,
    SP_HOMOLOGY,
    SP_CONSENSUS_HOMOLOGY,
    kStringencyParameterCount
};

// Where a parameter's level sits among the settings' [..._] keys.
LevelIndex SettingsLevelOf(StringencyParameter parameter);

constexpr BYTE kMostStringentLevel = 0;
constexpr BYTE kLeastStringentLevel = 5;

// The four thresholds of a score table as the engine and the record hold them.
enum ThresholdIndex : int { THR_LOWER, THR_UPPER, THR_RELATIVE_LOWER, THR_RELATIVE_UPPER };
using ThresholdSet = std::array<float, 4>;

struct SearchConditionRecord {
    static constexpr int kSize = 104;

    BYTE m_searchType = 0;
    BYTE m_stringency = 0;
    BYTE m_graphType = 0;
    BYTE m_seqRepeats = 0;
    std::array<BYTE, kStringencyParameterCount> m_levels{};
    // Filled only for the search dialogs; the engine's own records keep them 0.
    WORD m_searchLock = 0;
    WORD m_searchList = 0;
    std::int16_t m_tarnuLength = 0;
    WORD m_from5 = 0;
    std::int16_t m_maxOK = 0;
    WORD m_fpEff = 0;
    WORD m_homology = 0;
    WORD m_consensusEff = 0;
    WORD m_consensusHomology = 0;
    DWORD m_maxDegeneracy = 0;
    DWORD m_frqThreshold = 0;
    LONG m_maxPair = 0;  // the search dialogs' only
    float m_limit = 0;
    float m_dimLim = 0;
    float m_gcClamp = 0;
    ThresholdSet m_stabThresholds{};  // the pentamer table's
    ThresholdSet m_mainThresholds{};  // the main score table's

    // The references to the owning document and engine are written as 0 and skipped
    // when read: they mean nothing outside the running program.
    void Write(CArchive& ar) const;
    // Reads the whole record; a short archive throws before anything is taken.
    void Read(CArchive& ar);

    bool operator==(const SearchConditionRecord&) const = default;
};

// The 5'-terminal bases the dimer tests ignore at a stringency level for a tarnu of
// length L and a search type (0-2 PCR primers, 3 sequencing primers, else probes).
WORD From5ForLevel(std::int16_t tarnuLength, BYTE searchType, BYTE level);

// A stability limit in kcal/mol as the tenths it names (-7.1 gives 71): rounded, since
// a truncated product of the float would lose one tenth.
std::int16_t KcalToTenths(float kcal);
