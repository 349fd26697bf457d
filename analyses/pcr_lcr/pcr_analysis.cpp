/*
 * Works out how a primer pair behaves in PCR and writes the result as a plain-text report. Prepare
 * copies concentrations, positions and lengths out of the sequence pool, and it has to run before
 * Compute, which reads the sequence and product lengths it left behind. Compute fills the
 * remaining members: melting temperatures, priming efficiencies, GC, annealing temperature,
 * hairpins and dimers. Comments, AnnealingText and WriteReport are const and only turn those
 * members into text. A no-product flag set by Compute decides in each of them whether the
 * product's numbers may be used.
 */
#include "analyses/pcr_lcr/pcr_analysis.h"

#include <cmath>
#include <string>

#include "app/reports/report_writer.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/common/number_format.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/dimers.h"
#include "chemistry/strands/hairpins.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/string_table.h"

namespace {

// The primer table's widths are tied together: a label of 13 and five columns of 11 make 68.
// Changing one of them means changing the rule width too.
constexpr int kRuleWidth = 68;
constexpr int kLabelWidth = 13;
constexpr int kColumnWidth = 11;
constexpr int kConcLabelWidth = 18;
constexpr const char* kDashes = "-----";

// An id with no string gives an empty text, so callers may append or format the result without a
// null test.
CString Text(UINT id) {
    const char* text = LookupString(id);
    return CString(text ? text : "");
}

// Blanks before the text up to width characters.
void AppendRight(CString& out, const CString& text, int width) {
    // The width is counted in report columns, not bytes. "60.5" in a column of 11 gets 7 blanks
    // before it.
    AppendRepeated(out, width - ReportColumns(text.c_str()), ' ');
    out += text;
}

// The text, then blanks up to width characters.
void AppendPadded(CString& out, const CString& text, int width) {
    out += text;
    AppendRepeated(out, width - ReportColumns(text.c_str()), ' ');
}

void AppendRule(CString& out, int width) {
    AppendRepeated(out, width, '-');
    out += '\n';
}

CString Formatted(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

float PercentGC(const CompositionCounts& counts) {
    const DWORD total = counts.m_count[CompositionCounts::kTotal];
    // The zero test keeps an empty composition from dividing by zero; 30 of 60 letters gives 50.
    return total == 0 ? 0.0f : 100.0f * static_cast<float>(counts.m_count[CompositionCounts::kGC]) / total;
}

float PrimerGC(const TarnuRecord& primer) {
    CompositionCounts counts;
    CountComposition(&counts, primer.m_letters, primer.m_length);
    return PercentGC(counts);
}

// The free energy of the last five letters, when the primer has five.
bool TerminalStability(const TarnuRecord& primer, float& value) {
    if (primer.m_length < 5) {
        value = 0;
        return false;
    }
    // The table has one entry per start of a five-letter window, so length - 5 is the last window,
    // and index 0 for a primer of exactly five. Entries are positive tenths: 93 becomes -9.3
    // kcal/mol.
    value = static_cast<float>(primer.m_pentamerDG[primer.m_length - 5]) * -0.1f;
    return true;
}

// Melting temperature of the first stem found, or 0 when there is none. The result 0 stays below
// the limit in Comments, so a primer without a hairpin raises no remark.
std::int16_t HairpinTmOf(const TarnuRecord& primer, BOOL rna, short degrC, float kelvin, float salt) {
    HairpinStemRecord stems[3];
    // The limit of 3 has to match the size of the array above.
    if (FindHairpins(stems, primer.m_letters, primer.m_length, 3, kHairpinKeepBest, rna, kelvin) <= 0)
        return 0;
    // Only the first record is used. Its second arm is passed as a pointer into the primer's own
    // letters, so the primer must outlive the call.
    const HairpinStemRecord& stem = stems[0];
    return HairpinTm(stem, primer.m_letters + stem.m_second, stem.m_length, rna, degrC, salt);
}

// A 3'-end record that counts as a dimer: a run of at least 5.0 kcal/mol.
bool IsEndDimer(const DuplexRecord& record) {
    return record.m_length > 0 && record.m_stability >= 50;
}

// Searches both strands against each other and reports separately whether a 3'-end dimer sits at
// the end of the first and of the second. The same primer may be passed twice to test it against
// itself.
void FindEndDimers(const TarnuRecord& first, const TarnuRecord& second, BOOL rna, float kelvin, bool& atFirst,
                   bool& atSecond) {
    DimerSearchResult result;
    result.m_strand1 = first.m_letters;
    result.m_length1 = first.m_length;
    result.m_strand2 = second.m_letters;
    result.m_length2 = second.m_length;
    FindDimers(&result, rna, kelvin);
    atFirst = IsEndDimer(result.m_end1);
    atSecond = IsEndDimer(result.m_end2);
}

}  // namespace

void PCRAnalysis::CopySettings(const CParameters& parameters) {
    m_upperConc = parameters.m_upConc;
    m_lowerConc = parameters.m_lpConc;
    m_monovalent = parameters.m_pMnvConc;
    m_mg = parameters.m_pMgConc;
}

// The mirror of CopySettings; a setting added to one has to be added to the other.
void PCRAnalysis::StoreSettings(CParameters& parameters) const {
    parameters.m_upConc = m_upperConc;
    parameters.m_lpConc = m_lowerConc;
    parameters.m_pMnvConc = m_monovalent;
    parameters.m_pMgConc = m_mg;
}

// Both primer slots must be present in the pool. When the pool has parameters they replace the
// concentrations held here, so edited values have to go through StoreSettings first to survive;
// without parameters the present values stay.
void PCRAnalysis::Prepare(const CSequenceDataPool& pool) {
    if (const CParameters* parameters = pool.GetParameters())
        CopySettings(*parameters);
    const TarnuRecord& upper = pool.GetUpper()->GetCurrent();
    const TarnuRecord& lower = pool.GetLower()->GetCurrent();
    m_upperLength = upper.m_length;
    m_lowerLength = lower.m_length;
    m_upperPosition = upper.m_position;
    m_lowerPosition = lower.m_position;
    m_sequenceLength = pool.GetSequenceLength();
    m_firstNumber = pool.m_firstNumber;
    m_productLength = static_cast<LONG>(pool.m_productComposition.m_count[CompositionCounts::kTotal]);
}

void PCRAnalysis::Compute(const CSequenceDataPool& pool) {
    const TarnuRecord& upper = pool.GetUpper()->GetCurrent();
    const TarnuRecord& lower = pool.GetLower()->GetCurrent();
    const BOOL rna = pool.GetRna();
    // Without parameters the temperature falls back to 25 degrees, which is 298.15 K in the next
    // line.
    const short degrC = pool.GetParameters() ? pool.GetParameters()->m_degrC : 25;
    const float kelvin = static_cast<float>(degrC) + 273.15f;
    const char* sequence = pool.GetSequence();

    // The magnesium is folded into one sodium equivalent first, because the primer, product and
    // hairpin temperatures below all depend on it, and the report prints it.
    m_naEquivalent = EffectiveMonovalentSalt(m_monovalent, m_mg);
    const float saltTerm = SaltCorrection(m_naEquivalent);
    m_upperTm = NNMeltingTemp(upper.m_letters, 0, static_cast<WORD>(upper.m_length),
                              RLnConcentration(4.0f * m_upperConc), saltTerm, rna);
    m_lowerTm = NNMeltingTemp(lower.m_letters, 0, static_cast<WORD>(lower.m_length),
                              RLnConcentration(4.0f * m_lowerConc), saltTerm, rna);
    m_upperStabilityKnown = TerminalStability(upper, m_upperStability);
    m_lowerStabilityKnown = TerminalStability(lower, m_lowerStability);

    m_upperPE = static_cast<std::int16_t>(PrimingEfficiencyOfPrimer(&pool, upper.m_letters, upper.m_length));
    m_lowerPE = static_cast<std::int16_t>(PrimingEfficiencyOfPrimer(&pool, lower.m_letters, lower.m_length));
    // The primers' own sites, '*' where they lie outside the sequence.
    auto inside = [this](LONG index) { return index >= 0 && index < m_sequenceLength; };
    // The site starts as all '*' and only positions inside the sequence are overwritten. A primer
    // at position -2 therefore keeps '*' in its first two places and nothing is read before the
    // sequence.
    std::string site(static_cast<std::size_t>(upper.m_length), '*');
    for (LONG i = 0; i < upper.m_length; ++i)
        if (inside(upper.m_position + i))
            site[i] = sequence[upper.m_position + i];
    m_upperSitePE =
        static_cast<std::int16_t>(PrimingEfficiencyAtSite(&pool, upper.m_letters, site.c_str(), upper.m_length));
    site.assign(static_cast<std::size_t>(lower.m_length), '*');
    for (LONG i = 0; i < lower.m_length; ++i) {
        // The lower primer lies on the other strand, so its site is read backwards and
        // complemented. At position 100 with length 20, i = 0 takes index 119 and i = 19 takes
        // index 100.
        const LONG index = lower.m_position + lower.m_length - 1 - i;
        if (inside(index))
            site[i] = ComplementBase(sequence[index], rna);
    }
    m_lowerSitePE =
        static_cast<std::int16_t>(PrimingEfficiencyAtSite(&pool, site.c_str(), lower.m_letters, lower.m_length));

    m_upperGC = PrimerGC(upper);
    m_lowerGC = PrimerGC(lower);
    // Overlapping primers have no product, whatever the product's composition counts
    // (an Upper Primer starting inside the Lower one counts the whole circle).
    m_noProduct = m_productLength < 1 || ProductLength(m_sequenceLength, upper.m_position, upper.m_length,
                                                       lower.m_position, lower.m_length) == 0;
    // Without a product this member, like the product's Tm and difference below, is not set again,
    // so readers must test m_noProduct first.
    if (!m_noProduct)
        m_productGC = PercentGC(pool.m_productComposition);

    m_minPrimerTm = m_upperTm < m_lowerTm ? m_upperTm : m_lowerTm;
    m_primersTmDifference = std::fabs(m_upperTm - m_lowerTm);
    if (m_noProduct) {
        m_annealingTemp = 0;
        m_annealingMax = 0;
    } else {
        // The ceiling is 3 degrees above the cooler primer, but never over 72: a minimum Tm of 60
        // gives 63, and 70 gives 72 rather than 73.
        m_annealingMax = m_minPrimerTm + 3.0f;
        if (m_annealingMax > 72.0f)
            m_annealingMax = 72.0f;
        // The last term lowers the Tm of short products: 5 degrees at 100 letters, 1 degree at
        // 500. The division is sound because m_noProduct is set for any length below 1.
        m_productTm = 0.41f * m_productGC + 0.1f * saltTerm + 81.5f - 500.0f / static_cast<float>(m_productLength);
        m_productPrimerDifference = m_productTm - m_minPrimerTm;
        // With a primer at 60 and a product at 85 this gives 18 + 59.5 - 25 = 52.5. With 50 and 95
        // it gives 56.5, which the ceiling of 53 then cuts.
        m_annealingTemp = 0.3f * m_minPrimerTm + 0.7f * m_productTm - 25.0f;
        if (m_annealingTemp > m_annealingMax)
            m_annealingTemp = m_annealingMax;
    }

    m_upperHairpinTm = HairpinTmOf(upper, rna, degrC, kelvin, m_naEquivalent);
    m_lowerHairpinTm = HairpinTmOf(lower, rna, degrC, kelvin, m_naEquivalent);

    // Against itself a primer needs just one of the two end flags, so the second is dropped. For
    // the pair, a dimer at either end counts.
    bool ignored = false;
    FindEndDimers(upper, upper, rna, kelvin, m_upperDimer, ignored);
    FindEndDimers(lower, lower, rna, kelvin, m_lowerDimer, ignored);
    bool atUpper = false;
    bool atLower = false;
    FindEndDimers(upper, lower, rna, kelvin, atUpper, atLower);
    m_pairDimer = atUpper || atLower;
}

// Builds the remarks in the order they are printed. Without a product, that remark is returned
// alone, since the tests below use product values.
std::vector<CString> PCRAnalysis::Comments() const {
    std::vector<CString> comments;
    if (m_noProduct) {
        comments.push_back(Text(4240));
        return comments;
    }
    // The known flag excludes primers under five letters, whose stability is a placeholder 0. The
    // limit is strict, so exactly -10.0 raises nothing.
    const bool upperHigh = m_upperStabilityKnown && m_upperStability < -10.0f;
    const bool lowerHigh = m_lowerStabilityKnown && m_lowerStability < -10.0f;
    if (upperHigh && lowerHigh)
        comments.push_back(Text(4241));
    else if (upperHigh)
        comments.push_back(Text(4242));
    else if (lowerHigh)
        comments.push_back(Text(4243));
    // A minimum Tm of 81 gives 4244 with a product of 6000 letters but 4245 with one of 7000; a
    // minimum of 77 gives 4245 at any length.
    if (m_minPrimerTm > 75.0f)
        comments.push_back(Text(m_minPrimerTm > 79.9f && m_productLength < 7000 ? 4244 : 4245));
    if (std::fabs(m_productTm - m_minPrimerTm) > 23.0f)
        comments.push_back(Text(4246));
    CString hairpin;
    if (m_upperHairpinTm > 65) {
        // The string is used as a format and has to take exactly one int; the same holds for 4248.
        hairpin.Format(Text(4247).c_str(), static_cast<int>(m_upperHairpinTm));
        comments.push_back(hairpin);
    }
    if (m_lowerHairpinTm > 65) {
        hairpin.Format(Text(4248).c_str(), static_cast<int>(m_lowerHairpinTm));
        comments.push_back(hairpin);
    }
    // One remark covers both self-dimers, so the pair is tested before the single cases. The dimer
    // between the two primers is independent and may follow any of them.
    if (m_upperDimer && m_lowerDimer)
        comments.push_back(Text(4251));
    else if (m_upperDimer)
        comments.push_back(Text(4249));
    else if (m_lowerDimer)
        comments.push_back(Text(4250));
    if (m_pairDimer)
        comments.push_back(Text(4513));
    return comments;
}

// The pointer is to the string table's text or a literal, so the caller must not free it.
const char* PCRAnalysis::ProductPrimerLabel() const {
    const char* text = LookupString(UpperHasLowerTm() ? 4232 : 4233);
    return text ? text : "";
}

CString PCRAnalysis::AnnealingText() const {
    if (m_noProduct)
        return Text(4253);
    CString text;
    // The string 4236 has to take two floating-point values, the annealing temperature first and
    // its maximum second.
    text.Format(Text(4236).c_str(), static_cast<double>(m_annealingTemp), static_cast<double>(m_annealingMax));
    return text;
}

void PCRAnalysis::WriteReport(CString& out) const {
    out += Text(4231);
    out += ' ';
    out += AnnealingText();
    out += "\n\n";

    AppendRule(out, kRuleWidth);
    AppendRepeated(out, kLabelWidth, ' ');
    for (const UINT heading : {4225u, 4227u, 4228u, 4229u, 4230u})
        AppendRight(out, Text(heading), kColumnWidth);
    out += '\n';
    AppendRule(out, kRuleWidth);

    AppendPadded(out, Text(4219), kLabelWidth);
    // The product row must fill the same five columns as the primer rows. Position and priming
    // efficiency do not apply to a product and always get dashes; length, Tm and GC get them only
    // when there is no product.
    AppendRight(out, kDashes, kColumnWidth);
    if (m_noProduct) {
        for (int i = 0; i < 3; ++i)
            AppendRight(out, kDashes, kColumnWidth);
    } else {
        CString length;
        length.Format("%ld", static_cast<long>(m_productLength));
        AppendRight(out, length, kColumnWidth);
        AppendRight(out, Formatted("%.1f", m_productTm), kColumnWidth);
        AppendRight(out, Formatted("%.1f", m_productGC), kColumnWidth);
    }
    AppendRight(out, kDashes, kColumnWidth);
    out += '\n';

    auto primerRow = [&](UINT label, LONG position, int length, float tm, float gc, int pe, int sitePE) {
        AppendPadded(out, Text(label), kLabelWidth);
        CString field;
        // The stored position is an index into the sequence; it is printed in the numbering that
        // begins at m_firstNumber.
        field.Format("%ld", static_cast<long>(PositionNumber(position, m_firstNumber)));
        AppendRight(out, field, kColumnWidth);
        field.Format("%d", length);
        AppendRight(out, field, kColumnWidth);
        AppendRight(out, Formatted("%.1f", tm), kColumnWidth);
        AppendRight(out, Formatted("%.1f", gc), kColumnWidth);
        // The first number is the primer's own efficiency, the second its efficiency at the site
        // where it lies.
        field.Format("%d/%d", pe, sitePE);
        AppendRight(out, field, kColumnWidth);
        out += '\n';
    };
    primerRow(4220, m_upperPosition, m_upperLength, m_upperTm, m_upperGC, m_upperPE, m_upperSitePE);
    primerRow(4221, m_lowerPosition, m_lowerLength, m_lowerTm, m_lowerGC, m_lowerPE, m_lowerSitePE);
    AppendRule(out, kRuleWidth);
    out += '\n';

    if (!m_noProduct) {
        out += ProductPrimerLabel();
        out += Formatted(" %.1f", m_productPrimerDifference);
        out += '\n';
    }
    out += Text(4234);
    out += Formatted(" %.1f", m_primersTmDifference);
    out += "\n\n";

    // The concentration table; the units are copies, so writing changes no display.
    WORD upperUnit = m_upperUnit;
    WORD lowerUnit = m_lowerUnit;
    CString values[4];
    FormatQuantity(values[0], m_upperConc * 0.001f, upperUnit);
    FormatQuantity(values[1], m_lowerConc * 0.001f, lowerUnit);
    FormatFloatAuto(values[2], m_monovalent, 0, 1);
    FormatFloatAuto(values[3], m_mg, 0, 1);
    const CString heading = Text(4224);
    int widest = ReportColumns(heading.c_str());
    // The column grows to its widest entry, heading included, so long values do not break the
    // alignment.
    for (const CString& value : values)
        widest = std::max(widest, ReportColumns(value.c_str()));
    // The three extra columns hold the blank and the unit after each value. With a widest entry of
    // 5 the column is 8 and the rule 26.
    const int width = 3 + widest;
    AppendRule(out, width + kConcLabelWidth);
    AppendRepeated(out, kConcLabelWidth, ' ');
    AppendRight(out, heading, width);
    out += '\n';
    AppendRule(out, width + kConcLabelWidth);
    const UINT labels[4] = {4220, 4221, 4222, 4223};
    // Read after the values are formatted, because FormatQuantity may change the unit it is given
    // and the label has to agree with the number printed.
    const UINT units[4] = {upperUnit == 1 ? 4237u : 4238u, lowerUnit == 1 ? 4237u : 4238u, 4239u, 4239u};
    for (int i = 0; i < 4; ++i) {
        AppendPadded(out, Text(labels[i]), kConcLabelWidth);
        AppendRight(out, values[i], width - 3);
        out += ' ';
        out += Text(units[i]);
        out += '\n';
    }
    AppendRule(out, width + kConcLabelWidth);
    out += '\n';

    out += Text(4235);
    out += Formatted(" %.1f", m_naEquivalent);

    const std::vector<CString> comments = Comments();
    for (std::size_t i = 0; i < comments.size(); ++i) {
        // The heading goes out with the first remark, so a report without remarks ends at the
        // sodium equivalent. Each remark starts with its line break, which leaves none at the end.
        if (i == 0) {
            out += "\n\n";
            out += Text(4252);
        }
        out += '\n';
        out += comments[i];
    }
}
