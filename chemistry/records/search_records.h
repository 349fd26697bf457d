#pragma once
// What the primer and probe search records about its last run: the state and the
// interruption codes of a running search, the statistics block (116 bytes) and the
// summary of the conditions it used (144 bytes), both little-endian, field by field.
#include <array>
#include <cstdint>

#include "platform/core/types.h"

class CArchive;

// The engine's state byte.
enum SearchState : BYTE {
    SEARCH_RUNNING = 0,
    SEARCH_PAUSED_AT_PAIR_LIMIT = 1,
    SEARCH_CONTINUE_AFTER_PAIR_LIMIT = 2,
    SEARCH_COMPLETED = 3,
    SEARCH_STOPPED = 4,
    SEARCH_FAILED = 5,
};

// Interruption codes, carried by the program's error code with a silent user exception.
constexpr int kNoCandidateLeft = 34;  // a strand step rejected everything, nothing to relax
constexpr int kStoppedByUser = 35;
constexpr int kNoPairFound = 36;  // no pair and nothing to relax
constexpr int kPairLimitReached = 37;

struct SearchStatistics {
    static constexpr int kSize = 116;
    static constexpr int kRowCount = 11;

    BYTE m_searchType = 0;
    BYTE m_upperSearched = 0;
    BYTE m_lowerSearched = 0;
    WORD m_searchList = 0;
    DWORD m_pairsAccepted = 0;
    LONG m_upperLeft = 0;
    LONG m_lowerLeft = 0;
    DWORD m_upperRejected = 0;
    DWORD m_lowerRejected = 0;
    std::array<DWORD, kRowCount> m_upperRejectedInRow{};
    std::array<DWORD, kRowCount> m_lowerRejectedInRow{};

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);
    bool operator==(const SearchStatistics&) const = default;
};

// The conditions of one strand as the summary keeps them (48 bytes).
struct StrandConditionBlock {
    static constexpr int kSize = 48;

    BYTE m_seqRepeats = 0;
    std::int16_t m_maxOK = 0;
    WORD m_from5 = 0;
    WORD m_fpEff = 0;
    WORD m_consensusEff = 0;
    WORD m_consensusHomology = 0;
    WORD m_homology = 0;
    DWORD m_frqThreshold = 0;
    float m_limit = 0;
    float m_dimLim = 0;
    float m_gcClamp = 0;
    float m_stabLower = 0;
    float m_stabUpper = 0;
    float m_mainLower = 0;
    float m_mainUpper = 0;

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);
    bool operator==(const StrandConditionBlock&) const = default;
};

struct SearchSummary {
    static constexpr int kSize = 144;

    BYTE m_searchType = 0;
    BYTE m_graphType = 0;
    WORD m_tarnuLength = 0;
    LONG m_upperStart = 0;
    LONG m_lowerStart = 0;
    LONG m_upperEnd = 0;
    LONG m_lowerEnd = 0;
    LONG m_productMin = 0;
    LONG m_productMax = 0;
    DWORD m_maxDegeneracy = 0;
    BYTE m_adjustLenTm = 0;
    BYTE m_adjustLenPE = 0;
    BYTE m_inverse = 0;
    // The frequency file's reference is written as 0; readers take the document's [FrqDB].
    StrandConditionBlock m_upper;
    StrandConditionBlock m_lower;
    std::int16_t m_pairMaxOK = 0;
    WORD m_pairFrom5 = 0;
    float m_pairDimLim = 0;

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);
    bool operator==(const SearchSummary&) const = default;
};
