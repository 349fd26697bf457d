/*
 * Works out and prints the base composition of one strand, chosen by a key letter, with the
 * melting temperatures, masses and tables that follow from it. Prepare fills the letter counts
 * from the pool, Compute derives the figures from them, and the Write methods only format what is
 * stored, so they have to be called in that order. An empty strand gets no computed figures, and
 * its report stops after the composition table. Widths are measured in report columns, because
 * labels and values contain characters of more than one byte.
 */
#include "analyses/strand_info/composition_analysis.h"

#include <cmath>

#include "app/reports/report_writer.h"
#include "app/viewers/analysis_header.h"
#include "app/viewers/viewer_types.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/sequence/strand_td.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

// Salt, SSC strength and the fall of Tm from 1000 mM to that salt.
const SaltFormamideRow kFixedRows[kSaltFormamideRows] = {
    {1, 0.006f, 45.97f}, {10, 0.06f, 29.42f}, {50, 0.3f, 18.02f}, {165, 1.0f, 9.95f},
    {330, 2.0f, 5.66f},  {500, 3.0f, 3.33f},  {1000, 6.0f, 0.0f},
};

// The largest length a WORD holds; above it the cast for the shared formula would wrap, 65536
// becoming 0.
constexpr int kLongestGCLength = 0xFFFF;

// Pads by displayed columns and not by bytes: the degree sign takes two bytes in UTF-8 and would
// otherwise shift what follows.
void AppendPaddedText(CString& out, const CString& text, int width) {
    out += text;
    AppendRepeated(out, width - ReportColumns(text), ' ');
}

// The format must contain exactly one floating-point conversion, since a single double is passed.
CString Formatted(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

// The Tm by the %GC formula with the whole letter total, beyond what the 16-bit
// length of the shared formula holds.
float GCMeltingTempOfTotal(float gcPercent, DWORD total, BOOL rna) {
    if (total <= static_cast<DWORD>(kLongestGCLength))
        return GCMeltingTemp(gcPercent, static_cast<WORD>(total), rna);
    // For DNA with 50 %GC and 100000 letters: 20.5 + 81.5 - 0.005 - 3.83, about 98.2. The RNA line
    // gives about 109.2 for the same input.
    const float n = static_cast<float>(total);
    if (rna)
        return 0.7f * gcPercent + 78.0f - 500.0f / n - 3.83f;
    return 0.41f * gcPercent + 81.5f - 500.0f / n - 3.83f;
}

}  // namespace

// An odd remainder goes to the right: "Base" in 7 columns gets 1 space before and 2 after.
// padAfter false spares the last column of a line its trailing spaces.
void AppendCentered(CString& out, const char* text, int width, bool padAfter) {
    const int length = ReportColumns(text);
    const int before = (width - length) / 2;
    AppendRepeated(out, before, ' ');
    out += text;
    if (padAfter)
        AppendRepeated(out, width - length - (before > 0 ? before : 0), ' ');
}

// Gives as many decimals as the first significant digit needs: 0.006 has a logarithm of about
// -2.2, floor -3, so 3 decimals; 0.3 gives 1, and 1.0 or more gives 0. The strength must be above
// zero, as the logarithm has no finite value there.
int SscDecimals(float strength) {
    const int floor = static_cast<int>(std::floor(std::log10(strength)));
    return floor < 0 ? -floor : 0;
}

// Types that are not composition windows give 0, a key that Prepare refuses.
char CompositionAnalysis::KeyOfType(short type) {
    switch (type) {
        case VT_COMP_UPPER: return 'U';
        case VT_COMP_LOWER: return 'L';
        case VT_COMP_CURRENT: return 'C';
        case VT_COMP_SEQUENCE: return 'S';
        case VT_COMP_PRODUCT: return 'P';
        default: return 0;
    }
}

// Primers and the current oligo are counted afresh from their letters; the whole sequence and the
// product take the counts the pool already holds, so those must be up to date. An unknown key
// returns false and leaves the counts as they were.
bool CompositionAnalysis::Prepare(const CSequenceDataPool& pool) {
    switch (m_key) {
        case 'U':
        case 'L': {
            const TarnuRecord& primer = pool.GetSlot(m_key)->GetCurrent();
            CountComposition(&m_counts, primer.m_letters, primer.m_length);
            return true;
        }
        case 'C':
            // Counts straight from the sequence buffer, so the current position plus the oligo
            // length must not pass its end.
            CountComposition(&m_counts, pool.GetSequence() + pool.m_currentPosition, pool.GetTarnuLength());
            return true;
        case 'S': m_counts = pool.m_composition; return true;
        case 'P': m_counts = pool.m_productComposition; return true;
        default: return false;
    }
}

void CompositionAnalysis::Compute(const CSequenceDataPool& pool) {
    m_rna = pool.GetRna();
    const DWORD total = Total();
    m_td = TdOfStrand(m_key, &pool);
    if (total == 0) {
        // No letters, no ratio: nothing is divided by the empty total.
        m_td = kTmNotComputed;
        // The remaining figures and tables keep their earlier contents, so they must not be shown
        // for an empty strand; WriteReport checks HasValues first.
        return;
    }
    const float n = static_cast<float>(total);
    const float gc = static_cast<float>(m_counts.m_count[CompositionCounts::kGC]) * 100.0f / n;
    const float at = static_cast<float>(m_counts.m_count[CompositionCounts::kAT]) * 100.0f / n;
    m_tm = GCMeltingTempOfTotal(gc, total, m_rna);
    // 2 * (GC + total) equals 2 per A or T and 4 per G or C, because the total counts each G and C
    // once more. Ten of each kind give 2 * (10 + 20) = 60.
    if (HasWallace())
        m_wallaceTm = 2 * static_cast<LONG>(m_counts.m_count[CompositionCounts::kGC] + total);
    // The strand's own type is in m_tm; this is the value for the opposite type, so the two
    // formulas change places. With 50 %GC and 20 letters DNA gives 73.17, RNA 84.17, and the
    // hybrid formula below 78.17.
    if (m_rna)
        m_tmOtherType = 0.41f * gc + 81.5f - 500.0f / n - 3.83f;
    else
        m_tmOtherType = 0.7f * gc + 78.0f - 500.0f / n - 3.83f;
    m_tmHybrid = 0.8f * gc + 67.0f - 500.0f / n - 3.83f;
    m_a260a280 = A260A280Ratio(&m_counts);
    m_mr = MrFromComposition(&m_counts, m_rna);
    if (!m_rna) {
        // The factor 0.002 combines two strands with the change to thousands: a mean residue mass
        // of 300 over 1000 letters gives 600, printed as "600.0K".
        m_mrDouble = MeanResidueMass(at, FALSE) * n * 0.002f;
        m_microgramsPerOD = MicrogramsPerOD(at, FALSE);
    }
    // Switches the formamide terms without branching. 10% lowers Tm by 6.5 for DNA and 3.5 for
    // RNA, 50% by 32.5 and 17.5.
    const float r = m_rna ? 1.0f : 0.0f;
    for (int i = 0; i < kSaltFormamideRows; ++i) {
        SaltFormamideRow& row = m_saltTable[i];
        // The fixed salt figures are copied first, then the temperatures filled in. A DNA Tm of 90
        // at 50 mM gives 71.98 without formamide, 65.48 at 10% and 39.48 at 50%.
        row = kFixedRows[i];
        row.m_tm0 = m_tm - row.m_tmDecrement;
        row.m_tm10 = row.m_tm0 - 6.5f + 3.0f * r;
        row.m_tm50 = row.m_tm0 - 32.5f + 15.0f * r;
    }
    // Row i stands for i mismatches, each costing 120 / n degrees: 5 degrees for 24 letters, so
    // three mismatches take 15 off Td.
    if (HasTd())
        for (int i = 0; i < kMismatchRows; ++i)
            m_mismatchTm[i] = m_td - static_cast<float>(i * 120) / n;
}

// Counts the letters that WriteCompositionTable prints a row for; its two sum rows are not
// included.
int CompositionAnalysis::LetterRows() const {
    int rows = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (m_counts.OfLetter(letter) > 0)
            ++rows;
    return rows;
}

// Fills the caller's array and returns how many lines were used. The array needs room for nine:
// DNA with both Td and the 2-and-4-degree Tm uses them all, RNA at most seven. The group number
// selects the column widths in WriteTmSection.
int CompositionAnalysis::TmLines(TmLine* lines) const {
    int count = 0;
    auto add = [&](int group, const char* label, const CString& value, const char* note) {
        lines[count++] = {group, label, value, note};
    };
    if (HasTd())
        add(1, "Td", Formatted(" = %.1f\xC2\xB0", static_cast<double>(m_td)), "[nearest neighbor method]");
    add(1, "Tm", Formatted(" = %.1f\xC2\xB0", static_cast<double>(m_tm)), "[%GC method]");
    if (HasWallace()) {
        CString value;
        value.Format(" = %ld\xC2\xB0", static_cast<long>(m_wallaceTm));
        add(1, "Tm", value,
            m_rna ? "[2(A+U)\xC2\xB0 + 4(G+C)\xC2\xB0 method]" : "[2(A+T)\xC2\xB0 + 4(G+C)\xC2\xB0 method]");
    }
    add(2, m_rna ? "Tm(DNA)[1M Na]" : "Tm(RNA)[1M Na]",
        Formatted(" = %.1f\xC2\xB0", static_cast<double>(m_tmOtherType)), "[%GC method]");
    add(2, "Tm(DNA:RNA)[1M Na]", Formatted(" = %.1f\xC2\xB0", static_cast<double>(m_tmHybrid)), "[%GC method]");
    add(3, "A260/A280", Formatted(" = %.2f", static_cast<double>(m_a260a280)), "[single strand]");
    // Masses from 1000 upwards are shown in thousands: 6117 becomes "6.1K".
    add(3, "Mr",
        m_mr < 1000.0f ? Formatted(" = %.0f", static_cast<double>(m_mr))
                       : Formatted(" = %.1fK", static_cast<double>(m_mr * 0.001f)),
        "[one strand]");
    if (!m_rna) {
        add(3, "Mr", Formatted(" = %.1fK", static_cast<double>(m_mrDouble)), "[two strands]");
        add(3, "\xC2\xB5g/OD", Formatted(" = %.1f", static_cast<double>(m_microgramsPerOD)), "[dsDNA]");
    }
    return count;
}

void CompositionAnalysis::WriteTmSection(CString& out) const {
    TmLine lines[9];
    const int count = TmLines(lines);
    // Indexed by group, so entry 0 is unused. Each width fits the longest label of its group, such
    // as the 18 columns of "Tm(DNA:RNA)[1M Na]"; a longer label needs a larger number here.
    const int labelWidth[4] = {0, 2, 18, 9};
    const int valueWidth = ReportColumns(Formatted(" = %.1f\xC2\xB0", 100.0));
    const int mrWidth = ReportColumns(m_mr < 1000.0f ? Formatted(" = %.0f", static_cast<double>(m_mr))
                                                     : Formatted(" = %.1fK", static_cast<double>(m_mr * 0.001f)));
    const int doubleWidth = ReportColumns(Formatted(" = %.1fK", static_cast<double>(m_mrDouble)));
    // The third group's values vary in length with the mass, so the wider of the two Mr texts sets
    // the column, plus one space before the note.
    const int thirdWidth = (mrWidth > doubleWidth ? mrWidth : doubleWidth) + 1;
    for (int i = 0; i < count; ++i) {
        const TmLine& line = lines[i];
        AppendPaddedText(out, line.label, labelWidth[line.group]);
        AppendPaddedText(out, line.value, line.group == 3 ? thirdWidth : valueWidth);
        out += line.note;
        // Line breaks go between lines and not after the last; WriteReport adds the spacing that
        // follows.
        if (i + 1 < count)
            out += '\n';
    }
}

void CompositionAnalysis::WriteCompositionTable(CString& out) const {
    const DWORD total = Total();
    auto row = [&](const char* label, DWORD count) {
        AppendCentered(out, label, 7);
        CString text;
        // Label 7, space 1 and number 8 make 16 columns; a share such as " [25.0%]" adds 8 and
        // reaches the 24 of the rules.
        text.Format(" %8ld", static_cast<long>(count));
        out += text;
        // An empty strand still gets its rows, but without a share, as that would divide by zero.
        if (total > 0) {
            text.Format(" [%.1f%%]",
                        static_cast<double>(static_cast<float>(count) * 100.0f / static_cast<float>(total)));
            out += text;
        }
        out += '\n';
    };
    AppendRepeated(out, 24, '-');
    out += '\n';
    AppendCentered(out, "Base", 7);
    out += ' ';
    AppendRepeated(out, 16 - ReportColumns("Number & %"), ' ');
    out += "Number & %\n";
    AppendRepeated(out, 24, '-');
    out += '\n';
    // Letters that do not occur get no row, whereas the two sums below are printed even when they
    // are zero.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (m_counts.OfLetter(letter) == 0)
            continue;
        const char label[2] = {letter, '\0'};
        row(label, m_counts.OfLetter(letter));
    }
    row(m_rna ? "A + U" : "A + T", m_counts.m_count[CompositionCounts::kAT]);
    row("G + C", m_counts.m_count[CompositionCounts::kGC]);
    AppendRepeated(out, 24, '-');
}

void CompositionAnalysis::WriteSaltFormamideTable(CString& out) const {
    AppendRepeated(out, 38, '-');
    out += '\n';
    // A copy of the shared title, of which RNA changes just the first letter.
    CString title = kSaltTableTitle;
    if (m_rna)
        title.SetAt(0, 'R');
    out += title;
    out += '\n';
    AppendRepeated(out, 38, '-');
    out += '\n';
    CString text;
    text.Format("%7s%7s%7s%7s%7s\n", "[mM]", "xSSC", "0%", "10%", "50%");
    out += text;
    AppendRepeated(out, 38, '-');
    out += '\n';
    for (const SaltFormamideRow& row : m_saltTable) {
        // "%7.*f" takes its precision from the argument before the value, so the strengths print
        // as 0.006, 0.06, 0.3 and 1.
        text.Format("%7d%7.*f%7.1f%7.1f%7.1f\n", row.m_salt, SscDecimals(row.m_sscStrength),
                    static_cast<double>(row.m_sscStrength), static_cast<double>(row.m_tm0),
                    static_cast<double>(row.m_tm10), static_cast<double>(row.m_tm50));
        out += text;
    }
    AppendRepeated(out, 38, '-');
}

void CompositionAnalysis::WriteMismatchTable(CString& out) const {
    AppendRepeated(out, 38, '-');
    out += '\n';
    out += kMismatchTableTitle;
    out += '\n';
    AppendRepeated(out, 38, '-');
    out += '\n';
    // The four columns of 9, 10, 9 and 10 add up to the 38 of the rules; the last one goes without
    // trailing padding.
    AppendCentered(out, "mism. #", 9);
    AppendCentered(out, "Tm", 10);
    AppendCentered(out, "mism. #", 9);
    AppendCentered(out, "Tm", 10, false);
    out += '\n';
    AppendRepeated(out, 38, '-');
    out += '\n';
    // Two halves side by side: each line shows i and i + 3 mismatches, so 0 to 2 stand on the left
    // and 3 to 5 on the right. The array must hold at least six values.
    for (int i = 0; i < 3; ++i) {
        CString text;
        text.Format("%d", i);
        AppendCentered(out, text, 9);
        AppendCentered(out, Formatted("%.1f", static_cast<double>(m_mismatchTm[i])), 10);
        text.Format("%d", i + 3);
        AppendCentered(out, text, 9);
        AppendCentered(out, Formatted("%.1f", static_cast<double>(m_mismatchTm[i + 3])), 10, false);
        out += '\n';
    }
    AppendRepeated(out, 38, '-');
}

// The pool serves the header alone; the figures are those of the last Prepare and Compute.
// Sections end without a line break, so the blank lines between them are written here. The
// mismatch table starts from Td and is left out without one.
void CompositionAnalysis::WriteReport(CString& out, const CSequenceDataPool& pool) const {
    WriteAnalysisHeader(out, m_key, pool);
    out += '\n';
    if (!HasValues()) {
        WriteCompositionTable(out);
        return;
    }
    WriteTmSection(out);
    out += "\n\n";
    WriteCompositionTable(out);
    out += "\n\n";
    WriteSaltFormamideTable(out);
    if (HasTd()) {
        out += "\n\n";
        WriteMismatchTable(out);
    }
}
