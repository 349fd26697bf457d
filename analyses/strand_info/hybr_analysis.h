#pragma once
// What the hybridization time window computes and reports: the half-time of a
// probe's hybridization at its concentration, and five times it.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CParameters;
class CSequenceDataPool;

// The shortest probe the window takes.
inline constexpr LONG kMinHybrLength = 12;

// "= 45.4 sec", "= 3 min 46.9 sec", "= 1 h 0.0 min".
CString HybrTimeText(float seconds);

struct HybrAnalysis {
    // Length and molar concentration from the settings, both units back to 1.
    void Prepare(const CSequenceDataPool& pool);
    // One concentration from the other, then the times.
    void Compute(const CSequenceDataPool& pool);
    // Length and concentration back into the settings ([HybrConc] in pM).
    void StoreInto(CParameters& parameters) const;

    // Commits of the three entries; each tells whether the values changed and so
    // must be applied. The caller has validated the number (length of at least 12,
    // concentrations above 0). A concentration is taken in the unit shown beside it
    // and keeps only the precision that is displayed.
    bool CommitLength(LONG length);
    bool CommitMolar(float value);
    bool CommitMass(float value);

    // Everything after the title block.
    void WriteReport(CString& out) const;

    BYTE m_rna = 0;
    BYTE m_massEntered = 0;
    float m_molar = 0;       // nM
    float m_mass = 0;        // ng/ml
    float m_shownMolar = 0;  // in m_molarUnit
    float m_shownMass = 0;   // in m_massUnit
    float m_total = 0;       // 5 half-times, s
    float m_half = 0;        // s
    LONG m_length = 0;
    WORD m_molarUnit = 1;  // 1 nM, 1000 uM
    WORD m_massUnit = 1;   // 1 ng/ml, 1000 ug/ml
};
