#pragma once
// The amount, volume and concentration of one strand of a sequence document: mass or
// OD or amount in a volume yields a concentration, through the strand's molar mass
// and its per-OD divisor.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CParameters;
class CSequenceDataPool;

// The strands the window converts for.
enum ConcStrandKind : BYTE {
    CSK_CURRENT_PLUS = 0,
    CSK_CURRENT_MINUS = 1,
    CSK_SEQUENCE = 2,  // double-stranded
    CSK_UPPER = 3,
    CSK_LOWER = 4,
    CSK_PRODUCT = 5,  // double-stranded
};
inline constexpr int kConcStrandKinds = 6;

// The five quantities, in the order the form reads them.
enum class ConcField { mass, od, amount, volume, concentration };

struct ConcAnalysis {
    // Units 1, the document's [Solution], [OD], [ConstVol] and [ConcSeq]; a chosen
    // strand that does not exist falls back to the current tarnu.
    void InitFrom(const CSequenceDataPool& pool, const CParameters& settings);
    // The molar masses and divisors of every kind, then the chosen kind's pair; under
    // constant volume the OD follows a new divisor so that the amount stays.
    void Prepare(CSequenceDataPool& pool);
    // Mass, volume and amount from OD and concentration, and the values as shown.
    void Compute();

    bool StrandExists(int kind) const { return kind >= 0 && kind < kConcStrandKinds && m_molarMass[kind] >= 0.0f; }
    // Whether the strand of the kind exists for the pool's primers and product.
    static bool StrandAvailable(const CSequenceDataPool& pool, int kind);

    // The typed value (in base units: µg, OD, pmol, µL, nM) applied to OD and
    // concentration as the field's rule says; Compute derives the rest.
    void ApplyField(ConcField field, float value);
    // Whether the value can be taken: above 0, and none of the five quantities it
    // leads to would show as 0 (or lose its number).
    bool CheckValue(ConcField field, float value) const;

    float ShownValue(ConcField field) const;
    WORD UnitOf(ConcField field) const;
    // "µg"/"mg", "OD(260)", "pmol"/"nmol", "µL"/"mL", "nM"/"µM".
    CString UnitLabel(ConcField field) const;
    // "%4.2f nmol/OD, %2.1f µg/OD" (single strands) or "%5.3f ..." (double strands);
    // empty for a strand that does not exist.
    CString PerODText(int kind) const;

    // The report after its title: a block for every strand that exists. The window's
    // own values are left as they were.
    void WriteReport(CString& out, CSequenceDataPool& pool) const;
    void WriteBlock(CString& out, int kind) const;

    BYTE m_constantVolume = 0;
    BYTE m_strandKind = CSK_CURRENT_PLUS;
    WORD m_massUnit = 1;
    WORD m_amountUnit = 1;
    WORD m_volumeUnit = 1;
    WORD m_concentrationUnit = 1;
    float m_molarMass[kConcStrandKinds] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    float m_extinction[kConcStrandKinds] = {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
    float m_selectedMolarMass = -1.0f;
    float m_selectedExtinction = -1.0f;
    float m_mass = 0;           // µg
    float m_od = 0;             // A260 units
    float m_amount = 0;         // pmol
    float m_volume = 0;         // µL
    float m_concentration = 0;  // nM
    float m_shownMass = 0;
    float m_shownOD = 0;
    float m_shownAmount = 0;
    float m_shownVolume = 0;
    float m_shownConcentration = 0;
};

// The value as FormatQuantity shows it, read back; the unit follows.
float ShownQuantity(float value, WORD& unit);
// The value as FormatFloatAuto shows it with at least one decimal, read back.
float ShownAuto(float value, WORD unit);
