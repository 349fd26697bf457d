/*
 * Computes the properties of one strand, such as melting temperature, free energy, priming
 * efficiency and amounts per OD, and formats them as a text block. A Prepare function first points
 * a KeyInfoRecord at letters held by the pool and copies the settings; ComputeKeyInfo then fills
 * in the results, and the text functions only read them. The record holds bare pointers, so it is
 * usable only while the strand and the name stay in place. The same kind letter has to be passed
 * at each stage.
 */
#include "analyses/strand_info/key_info_analysis.h"

#include <memory>
#include <vector>

#include "app/reports/report_writer.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

constexpr int kValueColumn = 18;
constexpr int kTerminalLetters = 5;
constexpr short kLongestNNStrand = 50;

void TakeSettings(KeyInfoRecord& record, const CSequenceDataPool& pool) {
    const CParameters* settings = pool.GetParameters();
    record.m_sequenceName = &pool.m_name;
    // Without settings the three conditions are set to 0, so nothing is left over from an earlier
    // call.
    record.m_temperature = settings ? settings->m_degrC : 0;
    record.m_concentration = settings ? settings->m_conc : 0.0f;
    record.m_salt = settings ? settings->m_effMnvConc : 0.0f;
}

float TmOf(const char* letters, short length, const CSequenceDataPool& pool) {
    const WORD n = static_cast<WORD>(length);
    // The nearest-neighbour formula serves strands of up to 50 letters; one of 51 already takes
    // the GC formula.
    if (length <= kLongestNNStrand)
        return NNMeltingTemp(letters, 0, n, pool.GetConcentrationTerm(), pool.GetSaltCorrection(), pool.GetRna());
    return GCMeltingTempOfString(letters, n, pool.GetRna());
}

void AppendFormatted(CString& out, const char* format, double value) {
    CString text;
    text.Format(format, value);
    out += text;
}

}  // namespace

void AppendPadded(CString& out, const char* text, int column) {
    out += text;
    // "Length:" takes 7 columns, so 11 blanks follow it to reach column 18.
    AppendRepeated(out, column - ReportColumns(text), ' ');
}

void PrepareCurrentTarnuRecord(KeyInfoRecord& record, CSequenceDataPool& pool) {
    // The pointer goes into the middle of the sequence, so the letters do not end at the strand's
    // end. Readers have to stop after m_length letters.
    record.m_letters = pool.GetSequence() + pool.m_currentPosition;
    record.m_length = pool.GetTarnuLength();
    record.m_positionNumber = PositionNumber(pool.m_currentPosition, pool.m_firstNumber);
    TakeSettings(record, pool);
    char* minus = pool.GetMinusStrand();
    // Only an empty minus strand is filled; text already there is kept.
    // CCurrentTarnuViewer::Prepare relies on this step when it fetches the strand.
    if (minus && minus[0] == '\0')
        ReverseComplement(record.m_letters, minus, record.m_length, pool.GetRna());
}

bool PreparePrimerRecord(KeyInfoRecord& record, const CSequenceDataPool& pool, char slot) {
    const TarnuRecord& primer = pool.GetSlot(slot)->GetCurrent();
    if (primer.m_letters[0] == '\0')
        return false;
    record.m_letters = primer.m_letters;
    record.m_length = primer.m_length;
    record.m_positionNumber = PositionNumber(primer.m_position, pool.m_firstNumber);
    TakeSettings(record, pool);
    return true;
}

bool ComputePerOD(const char* letters, short length, BOOL rna, float& nmolPerOD, float& microgramsPerOD) {
    const WORD n = static_cast<WORD>(length);
    const float extinction = length > 0 ? ExtinctionCoefficientNN(letters, 0, n, rna) : 0.0f;
    // Written as a negation so that a NaN also ends here. A length of 0 gives an extinction of 0
    // and takes this way too, which keeps the divisions below from dividing by zero.
    if (!(extinction > 0.0f)) {
        nmolPerOD = 0.0f;
        microgramsPerOD = 0.0f;
        return false;
    }
    // An extinction of 200 gives 5 nmol per OD; with a molar mass of 6000 the same strand gives 30
    // micrograms.
    nmolPerOD = 1000.0f / extinction;
    microgramsPerOD = MrOfStretch(letters, 0, n, rna) / extinction;
    return true;
}

void ComputeKeyInfo(KeyInfoRecord& record, const CSequenceDataPool& pool, char kind) {
    const short n = record.m_length;
    const BOOL rna = pool.GetRna();
    const float kelvin = static_cast<float>(record.m_temperature) + kKelvinOffset;
    // This has to come before the IsDegenerate test below, which reads it.
    record.m_degeneracy = DegeneracyProduct(record.m_letters, static_cast<WORD>(n));
    record.m_tm = TmOf(record.m_letters, n, pool);
    if (record.IsDegenerate()) {
        // The extra element keeps a terminator after the n letters. For a strand that is not
        // degenerate m_tmRichest is left as it was, so readers must ask IsDegenerate first.
        std::vector<char> richest(static_cast<std::size_t>(n) + 1, '\0');
        ResolveDegenerateBases(richest.data(), record.m_letters, static_cast<WORD>(n));
        record.m_tmRichest = TmOf(richest.data(), n, pool);
    }
    record.m_freeEnergy = StabilityToKcal(StretchFreeEnergy(record.m_letters, 0, static_cast<WORD>(n), rna, kelvin));
    // The last five letters would start before a shorter strand.
    record.m_hasTerminalFreeEnergy = n >= kTerminalLetters;
    record.m_terminalFreeEnergy = 0.0f;
    if (record.m_hasTerminalFreeEnergy) {
        const float terminalKelvin = kind == 'L' ? kelvin : kStabilityTemperature;
        // For 20 letters the stretch starts at index 15 and covers 15 to 19, the 3' end.
        record.m_terminalFreeEnergy = StabilityToKcal(
            StretchFreeEnergy(record.m_letters, n - kTerminalLetters, kTerminalLetters, rna, terminalKelvin));
    }
    record.m_primingEfficiency = PrimingEfficiencyOfPrimer(&pool, record.m_letters, static_cast<WORD>(n));
    record.m_hasExtinction = ComputePerOD(record.m_letters, n, rna, record.m_nmolPerOD, record.m_microgramsPerOD);
    // For 'C' the second efficiency is not touched here; CCurrentTarnuViewer::Compute sets it
    // afterwards from the minus strand.
    if (kind == 'U' || kind == 'L')
        record.m_secondEfficiency = PrimerSiteEfficiency(pool, record, kind);
}

WORD PrimerSiteEfficiency(const CSequenceDataPool& pool, const KeyInfoRecord& record, char kind) {
    const short n = record.m_length;
    if (n <= 0)
        return 0;
    const char* sequence = pool.GetSequence();
    const LONG length = pool.GetSequenceLength();
    // The record keeps the displayed number, so it is turned back into an index into the sequence.
    const LONG first = PositionIndex(record.m_positionNumber, pool.m_firstNumber);
    std::vector<char> stretch(static_cast<std::size_t>(n) + 1, '\0');
    if (kind == 'U') {
        for (short k = 0; k < n; ++k) {
            const LONG i = first + k;
            // With first at -2, the places 0 and 1 become '*' and place 2 takes sequence[0]. The
            // test also keeps the read inside the sequence.
            stretch[static_cast<std::size_t>(k)] = i >= 0 && i < length ? sequence[i] : '*';
        }
        return PrimingEfficiencyAtSite(&pool, record.m_letters, stretch.data(), static_cast<WORD>(n));
    }
    // Reading backwards while complementing gives the reverse complement: a site at 100 with 20
    // letters is read from 119 down to 100.
    LONG j = first + n - 1;
    for (short k = 0; k < n; ++k, --j)
        stretch[static_cast<std::size_t>(k)] = j >= 0 && j < length ? ComplementBase(sequence[j], pool.GetRna()) : '*';
    // The copy gives the primer a terminator right after its n letters, as the stretch has.
    std::vector<char> primer(record.m_letters, record.m_letters + n);
    primer.push_back('\0');
    return PrimingEfficiencyAtSite(&pool, stretch.data(), primer.data(), static_cast<WORD>(n));
}

CString KeyInfoHeading(char kind, const KeyInfoRecord& record) {
    CString text;
    // A record without a name gives an empty name; an unknown kind gives an empty heading.
    const char* name = record.m_sequenceName ? static_cast<const char*>(*record.m_sequenceName) : "";
    if (kind == 'C')
        text = "Current Tarnu (+ strand)";
    else if (kind == 'U')
        text.Format("%s:%ldU%d %s", name, static_cast<long>(record.m_positionNumber), record.m_length, "Upper Primer");
    else if (kind == 'L')
        text.Format("%s:%ldL%d %s", name, static_cast<long>(record.m_positionNumber), record.m_length, "Lower Primer");
    return text;
}

CString DegeneracyText(double degeneracy, bool report) {
    CString text;
    // 10000 is still written in full, while 10001 becomes 1.00E+04 in the report, which just fills
    // the 8 columns.
    if (degeneracy <= 10000.0)
        text.Format(report ? "%8.0f" : "%.0f", degeneracy);
    else
        text.Format(report ? "%8.2E" : "%.2e", degeneracy);
    return text;
}

CString EfficiencyText(char kind, const KeyInfoRecord& record) {
    CString text;
    if (kind == 'C')
        text.Format("%d", record.m_primingEfficiency);
    else
        text.Format("%d/%d", record.m_secondEfficiency, record.m_primingEfficiency);
    return text;
}

void WriteTarnuInfoBlock(CString& out, char kind, const KeyInfoRecord* record) {
    if (!record)
        return;
    out += KeyInfoHeading(kind, *record);
    out += "\n\n";
    WriteStrandLine(out, record->m_letters, record->m_length);
    out += '\n';

    AppendPadded(out, "Length:", kValueColumn);
    CString length;
    length.Format("%8d-mer\n", record->m_length);
    out += length;

    AppendPadded(out, kind == 'L' ? "3'" : "5'", kValueColumn);
    CString number;
    number.Format("%8ld\n", static_cast<long>(record->m_positionNumber));
    out += number;

    AppendPadded(out, "Tm:", kValueColumn);
    CString tm;
    if (record->IsDegenerate())
        tm.Format("%8.1f%s%8.1f", static_cast<double>(record->m_tm), " to ", static_cast<double>(record->m_tmRichest));
    else
        tm.Format("%8.1f", static_cast<double>(record->m_tm));
    out += tm;
    CString conditions;
    // The literal is split after the degree sign because C is a hex digit: joined, it would be
    // read as part of the \xB0 escape.
    conditions.Format(
        " \xC2\xB0"
        "C (salt %.1f mM; tarnu %.1f pM)\n",
        static_cast<double>(record->m_salt), static_cast<double>(record->m_concentration));
    out += conditions;

    CString label;
    label.Format(
        "deltaG (%d \xC2\xB0"
        "C):",
        record->m_temperature);
    AppendPadded(out, label, kValueColumn);
    AppendFormatted(out, "%8.1f kcal/mol\n", static_cast<double>(record->m_freeEnergy));

    if (record->m_hasTerminalFreeEnergy) {
        AppendPadded(out, "3'deltaG", kValueColumn);
        AppendFormatted(out, "%8.1f kcal/mol\n", static_cast<double>(record->m_terminalFreeEnergy));
    } else {
        // The label line stays without a value, so the rows below keep their places.
        out += "3'deltaG\n";
    }

    AppendPadded(out, "Degeneracy:", kValueColumn);
    out += DegeneracyText(record->m_degeneracy, true);
    out += '\n';

    AppendPadded(out, "P.E.#:", kValueColumn);
    const CString efficiency = EfficiencyText(kind, *record);
    // Pads to the 8 columns of the other values: "350/420" has 7 characters and gets one blank.
    AppendRepeated(out, 8 - efficiency.GetLength(), ' ');
    out += efficiency;
    out += '\n';

    if (record->m_hasExtinction) {
        AppendPadded(out, "1/E:", kValueColumn);
        AppendFormatted(out, "%8.2f nmol/A260\n", static_cast<double>(record->m_nmolPerOD));
        // Blanks in place of a label put the second amount right under the first.
        AppendRepeated(out, kValueColumn, ' ');
        AppendFormatted(out, "%8.1f \xC2\xB5g/A260", static_cast<double>(record->m_microgramsPerOD));
    } else {
        out += "1/E:";
    }
}

void WriteTarnuInfoBlock(CReportWriter& writer, char kind, const KeyInfoRecord* record) {
    CString out;
    WriteTarnuInfoBlock(out, kind, record);
    WriteReportText(writer, out);
}
