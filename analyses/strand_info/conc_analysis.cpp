/*
 * Derives the mass, amount and volume of a strand solution from its OD and concentration, and
 * turns a typed value back into those two. Prepare works out a molar mass and an extinction for
 * each strand kind and picks out those of the chosen one; Compute then derives the quantities and
 * their shown forms. After ApplyField a Compute has to follow before the quantities agree again.
 * The report repeats Prepare and Compute for one strand after another on a copy.
 */
#include "analyses/strand_info/conc_analysis.h"

#include <cmath>
#include <cstdlib>

#include "app/reports/report_writer.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/common/number_format.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "platform/core/string_table.h"

namespace {

constexpr UINT kSingleStrandPerOD = 4208;
constexpr UINT kDoubleStrandPerOD = 4209;
constexpr UINT kFirstKindLabel = 4199;
constexpr UINT kFirstUnitLabel = 4210;

// The negative defaults mark a strand that is missing or cannot be measured, so a test for > 0 is
// enough to skip it.
struct StrandPair {
    float molarMass = -1.0f;
    float extinction = -1.0f;
};

StrandPair SingleStrand(const char* letters, LONG length, BOOL rna) {
    if (length < 1)
        return {};
    const WORD n = static_cast<WORD>(length);
    const float extinction = ExtinctionCoefficientNN(letters, 0, n, rna);
    // A strand without absorbance cannot be measured by it.
    if (!(extinction > 0.0f))
        return {};
    return {MrOfStretch(letters, 0, n, rna), extinction};
}

// Works from the composition alone. at is a percentage, 40 of 100 letters giving 40.0, and the
// extinction is set so that molar mass over extinction returns the micrograms per OD.
StrandPair DoubleStrand(const CompositionCounts& counts, BOOL rna) {
    const DWORD total = counts.m_count[CompositionCounts::kTotal];
    if (total < 1)
        return {};
    const float n = static_cast<float>(total);
    const float at = static_cast<float>(counts.m_count[CompositionCounts::kAT]) * 100.0f / n;
    const float molarMass = 2.0f * MeanResidueMass(at, rna) * n;
    const float perOD = MicrogramsPerOD(at, rna);
    if (!(perOD > 0.0f) || !(molarMass > 0.0f))
        return {};
    return {molarMass, molarMass / perOD};
}

bool ProductExists(const CSequenceDataPool& pool) {
    return !pool.GetUpper()->IsEmpty(TRUE) && !pool.GetLower()->IsEmpty(TRUE) &&
           pool.m_productComposition.m_count[CompositionCounts::kTotal] >= 1;
}

// The quantities a change leads to, derived as Compute derives them.
struct Derived {
    float od;
    float concentration;
    float mass;
    float volume;
    float amount;
};

// A molar mass of 6000, an extinction of 200, an OD of 2 and a concentration of 50 give a mass of
// 60, a volume of 200000 and an amount of 10000. The concentration cancels out of the amount.
// Neither divisor may be zero.
Derived Derive(float molarMass, float extinction, float od, float concentration) {
    const float mass = molarMass * od / extinction;
    const float volume = od * 1e9f / extinction / concentration;
    const float amount = volume * concentration * 0.001f;
    return {od, concentration, mass, volume, amount};
}

}  // namespace

// Formats the value and parses the text back, so the result carries just the digits that are
// shown. unit is passed by reference and can change, so value and unit have to be kept together.
float ShownQuantity(float value, WORD& unit) {
    CString text;
    FormatQuantity(text, value, unit);
    return static_cast<float>(std::atof(text));
}

float ShownAuto(float value, WORD unit) {
    CString text;
    FormatFloatAuto(text, value, unit, 1);
    return static_cast<float>(std::atof(text));
}

bool ConcAnalysis::StrandAvailable(const CSequenceDataPool& pool, int kind) {
    switch (kind) {
        case CSK_UPPER: return !pool.GetUpper()->IsEmpty(TRUE);
        case CSK_LOWER: return !pool.GetLower()->IsEmpty(TRUE);
        case CSK_PRODUCT: return ProductExists(pool);
        default: return kind >= 0 && kind < kConcStrandKinds;
    }
}

void ConcAnalysis::InitFrom(const CSequenceDataPool& pool, const CParameters& settings) {
    m_massUnit = m_amountUnit = m_volumeUnit = m_concentrationUnit = 1;
    m_concentration = settings.m_solution;
    m_od = settings.m_od;
    m_constantVolume = settings.m_constVol ? 1 : 0;
    m_strandKind = settings.m_concSeq;
    if (!StrandAvailable(pool, m_strandKind))
        m_strandKind = CSK_CURRENT_PLUS;
    // The negative extinction tells the first Prepare that there is no earlier strand, so the OD
    // from the settings is not rescaled.
    m_selectedExtinction = -1.0f;
}

void ConcAnalysis::Prepare(CSequenceDataPool& pool) {
    const BOOL rna = pool.GetRna();
    StrandPair pairs[kConcStrandKinds];
    const char* plus = pool.GetSequence() + pool.m_currentPosition;
    const LONG length = pool.GetTarnuLength();
    pairs[CSK_CURRENT_PLUS] = SingleStrand(plus, length, rna);
    char* minus = pool.GetMinusStrand();
    // An empty first character marks the pool's minus strand buffer as not yet filled. It is
    // filled in place, which is why the pool is not const here.
    if (minus && minus[0] == '\0')
        ReverseComplement(plus, minus, length, rna);
    if (minus)
        pairs[CSK_CURRENT_MINUS] = SingleStrand(minus, length, rna);
    pairs[CSK_SEQUENCE] = DoubleStrand(pool.m_composition, rna);
    for (const int kind : {int(CSK_UPPER), int(CSK_LOWER)}) {
        const TarnuRecord& primer =
            pool.GetSlot(kind == CSK_UPPER ? CSequenceDataPool::kUpper : CSequenceDataPool::kLower)->GetCurrent();
        if (!primer.IsEmpty())
            pairs[kind] = SingleStrand(primer.m_letters, primer.m_length, rna);
    }
    if (ProductExists(pool))
        pairs[CSK_PRODUCT] = DoubleStrand(pool.m_productComposition, rna);
    for (int kind = 0; kind < kConcStrandKinds; ++kind) {
        m_molarMass[kind] = pairs[kind].molarMass;
        m_extinction[kind] = pairs[kind].extinction;
    }
    const float previous = m_selectedExtinction;
    m_selectedMolarMass = m_molarMass[m_strandKind];
    m_selectedExtinction = m_extinction[m_strandKind];
    // Keeps the volume when the strand changes. The volume depends on OD over extinction, so an OD
    // of 2 at 200 becomes 3 at 300. If either strand is missing, the OD stays as it is.
    if (m_constantVolume && previous > 0.0f && m_selectedExtinction > 0.0f)
        m_od = m_od * m_selectedExtinction / previous;
}

void ConcAnalysis::Compute() {
    // A strand that does not exist has nothing to divide by; its values stay.
    if (!(m_selectedExtinction > 0.0f) || !(m_concentration > 0.0f))
        return;
    const Derived derived = Derive(m_selectedMolarMass, m_selectedExtinction, m_od, m_concentration);
    m_mass = derived.mass;
    m_volume = derived.volume;
    m_amount = derived.amount;
    m_shownMass = ShownQuantity(m_mass, m_massUnit);
    m_shownAmount = ShownQuantity(m_amount, m_amountUnit);
    m_shownVolume = ShownQuantity(m_volume, m_volumeUnit);
    m_shownConcentration = ShownQuantity(m_concentration, m_concentrationUnit);
    m_shownOD = ShownAuto(m_od, 0);
}

// Changes only the typed quantity, the OD and the concentration. The ratios need the old values,
// so each is read before it is overwritten, and the ones divided by must not be zero.
void ConcAnalysis::ApplyField(ConcField field, float value) {
    const float E = m_selectedExtinction;
    const float M = m_selectedMolarMass;
    switch (field) {
        case ConcField::mass: {
            m_mass = value;
            const float od = value * E / M;
            // With constant volume, an OD going from 2 to 3 takes the concentration from 50 to 75.
            // Otherwise the concentration holds and the next Compute gives a larger volume.
            if (m_constantVolume)
                m_concentration = m_concentration * (od / m_od);
            m_od = od;
            break;
        }
        case ConcField::od:
            if (m_constantVolume)
                m_concentration = m_concentration * (value / m_od);
            m_od = value;
            break;
        case ConcField::amount: {
            const float r = value / m_amount;
            m_amount = value;
            m_od = m_od * r;
            if (m_constantVolume)
                m_concentration = m_concentration * r;
            break;
        }
        case ConcField::volume:
            m_volume = value;
            // With constant volume the OD stays and the concentration follows from the typed
            // volume. Otherwise the concentration stays and the OD scales by new over old volume:
            // 300000 over 200000 turns 2 into 3.
            if (m_constantVolume)
                m_concentration = m_od * 1e9f / E / value;
            else
                m_od = m_od * value / (m_od * 1e9f / E / m_concentration);
            break;
        case ConcField::concentration:
            // With constant volume a higher concentration means more substance, so the OD rises
            // with it; otherwise the OD stays and the volume shrinks in the next Compute.
            if (m_constantVolume)
                m_od = m_od * value / m_concentration;
            m_concentration = value;
            break;
    }
}

// Plays the change through on a copy and accepts it only if all five quantities still have a
// usable shown value. The first test also turns away NaN.
bool ConcAnalysis::CheckValue(ConcField field, float value) const {
    if (!(value > 0.0f))
        return false;
    ConcAnalysis trial = *this;
    trial.ApplyField(field, value);
    if (!(trial.m_selectedExtinction > 0.0f))
        return false;
    const Derived derived =
        Derive(trial.m_selectedMolarMass, trial.m_selectedExtinction, trial.m_od, trial.m_concentration);
    // These are copies, because ShownQuantity can write through its reference and a mere check
    // must not alter the units in use.
    WORD massUnit = m_massUnit;
    WORD amountUnit = m_amountUnit;
    WORD volumeUnit = m_volumeUnit;
    WORD concentrationUnit = m_concentrationUnit;
    const float shown[] = {ShownQuantity(derived.mass, massUnit), ShownAuto(derived.od, 0),
                           ShownQuantity(derived.amount, amountUnit), ShownQuantity(derived.volume, volumeUnit),
                           ShownQuantity(derived.concentration, concentrationUnit)};
    for (const float v : shown)
        // An overflow or a lost number would be taken as a value as well.
        if (v == 0.0f || !std::isfinite(v))
            return false;
    return true;
}

float ConcAnalysis::ShownValue(ConcField field) const {
    switch (field) {
        case ConcField::mass: return m_shownMass;
        case ConcField::od: return m_shownOD;
        case ConcField::amount: return m_shownAmount;
        case ConcField::volume: return m_shownVolume;
        case ConcField::concentration: return m_shownConcentration;
    }
    return 0.0f;
}

WORD ConcAnalysis::UnitOf(ConcField field) const {
    switch (field) {
        case ConcField::mass: return m_massUnit;
        case ConcField::od: return 0;
        case ConcField::amount: return m_amountUnit;
        case ConcField::volume: return m_volumeUnit;
        case ConcField::concentration: return m_concentrationUnit;
    }
    return 1;
}

CString ConcAnalysis::UnitLabel(ConcField field) const {
    // The labels lie in pairs, plain then thousands, so an amount with unit 1000 takes 4210 + 2 +
    // 1 = 4213.
    const UINT thousands = UnitOf(field) == 1000 ? 1 : 0;
    switch (field) {
        case ConcField::mass: return LookupString(kFirstUnitLabel + thousands);
        case ConcField::od: return "OD(260)";
        case ConcField::amount: return LookupString(kFirstUnitLabel + 2 + thousands);
        case ConcField::volume: return LookupString(kFirstUnitLabel + 4 + thousands);
        case ConcField::concentration: return LookupString(kFirstUnitLabel + 6 + thousands);
    }
    return CString();
}

// Gives two figures for one OD: an extinction of 200 and a molar mass of 6000 give 5.0 and 30.0.
// Both format strings have to take two doubles in that order. A kind without data gives an empty
// text.
CString ConcAnalysis::PerODText(int kind) const {
    CString text;
    if (!StrandExists(kind) || !(m_extinction[kind] > 0.0f))
        return text;
    const bool doubleStrand = kind == CSK_SEQUENCE || kind == CSK_PRODUCT;
    const float E = m_extinction[kind];
    text.Format(LookupString(doubleStrand ? kDoubleStrandPerOD : kSingleStrandPerOD), static_cast<double>(1000.0f / E),
                static_cast<double>(m_molarMass[kind] / E));
    return text;
}

// Prints the shown values, so Compute has to have run for this kind; the argument itself only
// picks the heading and the text per OD.
void ConcAnalysis::WriteBlock(CString& out, int kind) const {
    out += LookupString(kFirstKindLabel + static_cast<UINT>(kind));
    out += ' ';
    out += PerODText(kind);
    out += "\n\n";
    constexpr ConcField kFields[] = {ConcField::mass, ConcField::od, ConcField::amount, ConcField::volume,
                                     ConcField::concentration};
    const char* const kWords[] = {"", "or", "or", "in", "yields"};
    CString values[5];
    int width = 0;
    // The first pass finds the longest number so that the second can align all five on the right;
    // a longest text of 5 characters gives a field of 6.
    for (int i = 0; i < 5; ++i) {
        FormatFloatAuto(values[i], ShownValue(kFields[i]), UnitOf(kFields[i]), 1);
        if (values[i].GetLength() > width)
            width = values[i].GetLength();
    }
    width += 1;
    for (int i = 0; i < 5; ++i) {
        CString line;
        line.Format("%6s %*s ", kWords[i], width, static_cast<const char*>(values[i]));
        out += line;
        out += UnitLabel(kFields[i]);
        if (i < 4)
            out += '\n';
    }
}

void ConcAnalysis::WriteReport(CString& out, CSequenceDataPool& pool) const {
    // The walk runs on a copy: a strand made the chosen one on the way must not leave
    // its OD (or a missing strand's divisor) in the window.
    ConcAnalysis walk = *this;
    for (int kind = 0; kind < kConcStrandKinds; ++kind) {
        if (!StrandAvailable(pool, kind) || !StrandExists(kind))
            continue;
        // With constant volume each Prepare rescales the OD from the strand before, so 2 at an
        // extinction of 200 becomes 3 at 300 and then 1.5 at 150.
        walk.m_strandKind = static_cast<BYTE>(kind);
        walk.Prepare(pool);
        if (!walk.StrandExists(kind))
            continue;
        if (kind != CSK_CURRENT_PLUS)
            out += "\n\n";
        walk.Compute();
        walk.WriteBlock(out, kind);
    }
}
