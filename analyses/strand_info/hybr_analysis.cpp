#include "analyses/strand_info/hybr_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/viewers/analysis_header.h"
#include "chemistry/common/number_format.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_properties.h"

namespace {

// [HybrConc] of the defaults, pM.
constexpr float kDefaultHybrConc = 200000.0f;

// The quantity as FormatQuantity shows it, read back; the unit may change.
float Shown(float value, WORD& unit) {
    CString text;
    FormatQuantity(text, value, unit);
    return std::strtof(text, nullptr);
}

CString RightAligned(const CString& text, int width) {
    CString out;
    AppendRepeated(out, width - text.GetLength(), ' ');
    out += text;
    return out;
}

}  // namespace

CString HybrTimeText(float seconds) {
    CString text;
    if (seconds > 3600.0f) {
        const float hours = std::trunc(seconds * (1.0f / 3600.0f));
        text.Format("= %.0f h %.1f min", hours, (seconds - 3600.0f * hours) / 60.0f);
    } else if (seconds > 60.0f) {
        const float minutes = std::trunc(seconds * (1.0f / 60.0f));
        text.Format("= %.0f min %.1f sec", minutes, seconds - 60.0f * minutes);
    } else if (seconds > 1.0f) {
        text.Format("= %.1f sec", seconds);
    } else {
        text.Format("= %.6f sec", seconds);
    }
    return text;
}

void HybrAnalysis::Prepare(const CSequenceDataPool& pool) {
    const CParameters& parameters = *pool.GetParameters();
    m_molarUnit = 1;
    m_massUnit = 1;
    m_rna = pool.GetRna();
    // Both divide the half-time: settings that hold no usable value give the least
    // length the window takes and the default concentration.
    m_length = std::max(parameters.m_hybrFragmentLen, kMinHybrLength);
    m_molar = (parameters.m_hybrConc > 0.0f ? parameters.m_hybrConc : kDefaultHybrConc) * 0.001f;
    m_shownMolar = Shown(m_molar, m_molarUnit);
    m_massEntered = 0;
}

void HybrAnalysis::Compute(const CSequenceDataPool& pool) {
    const float m50 = MeanResidueMass(50.0f, pool.GetRna());
    const float length = static_cast<float>(m_length);
    if (m_massEntered) {
        m_molar = (m_mass * 1000.0f) / m50 / length;
        m_shownMolar = Shown(m_molar, m_molarUnit);
        m_massEntered = 0;
    } else {
        m_mass = m50 * length * m_molar * 0.001f;
        m_shownMass = Shown(m_mass, m_massUnit);
    }
    m_half = (length * 0.693147f) / (std::sqrt(length) * m_molar * 3.5e-4f);
    m_total = 5.0f * m_half;
}

void HybrAnalysis::StoreInto(CParameters& parameters) const {
    parameters.m_hybrFragmentLen = m_length;
    parameters.m_hybrConc = m_molar * 1000.0f;
}

bool HybrAnalysis::CommitLength(LONG length) {
    if (length == m_length)
        return false;
    m_length = length;
    return true;
}

namespace {

// An entry in the unit shown beside it; the value keeps only the displayed precision.
bool CommitQuantity(float value, float& shown, WORD& unit, float& stored) {
    if (value == shown)
        return false;
    shown = Shown(static_cast<float>(unit) * value, unit);
    stored = static_cast<float>(unit) * shown;
    return true;
}

}  // namespace

bool HybrAnalysis::CommitMolar(float value) {
    return CommitQuantity(value, m_shownMolar, m_molarUnit, m_molar);
}

bool HybrAnalysis::CommitMass(float value) {
    if (!CommitQuantity(value, m_shownMass, m_massUnit, m_mass))
        return false;
    m_massEntered = 1;
    return true;
}

void HybrAnalysis::WriteReport(CString& out) const {
    CString length;
    length.Format("%ld", static_cast<long>(m_length));
    WORD molarUnit = m_molarUnit;
    WORD massUnit = m_massUnit;
    CString molar;
    CString mass;
    FormatQuantity(molar, m_molar, molarUnit);
    FormatQuantity(mass, m_mass, massUnit);
    const int w = std::max({length.GetLength(), molar.GetLength(), mass.GetLength()});
    constexpr int kColumn = 15;

    CString label = m_rna ? "RNA Length:" : "DNA Length:";
    out += label;
    AppendRepeated(out, kColumn - label.GetLength(), ' ');
    out += RightAligned(length, w);
    out += "nt.\n";
    label = "Concentration:";
    out += label;
    AppendRepeated(out, kColumn - label.GetLength(), ' ');
    out += RightAligned(molar, w);
    out += molarUnit == 1 ? "nM\n" : "\xC2\xB5M\n";
    AppendRepeated(out, kColumn, ' ');
    out += RightAligned(mass, w);
    out += massUnit == 1 ? "ng/ml\n" : "\xC2\xB5g/ml\n";
    out += "T\xC2\xBD ";
    out += HybrTimeText(m_half);
    out += '\n';
    out += "T  ";
    out += HybrTimeText(m_total);
}
