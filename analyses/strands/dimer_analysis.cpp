/*
 * Finds the most stable dimers of two strands, or of one strand with itself, and a hairpin stem
 * where the type calls for one, then writes them as text. Prepare points the search results at
 * letters held by the pool, Compute fills those results and the stem, and GetBlocks picks the
 * records that both the report and the window drawing show. The calls must come in that order,
 * because each step reads members set by the one before. Strand letters are borrowed through
 * pointers, so the pool's buffers must stay in place and unchanged while the results are read.
 */
#include "analyses/strands/dimer_analysis.h"

#include <algorithm>

#include "app/viewers/analysis_header.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

// Stores the pointers themselves and copies no letters. The lengths go along because a strand may
// be a stretch inside a longer sequence, with no terminator of its own.
void SetStrands(DimerSearchResult& result, const char* strand1, short length1, const char* strand2, short length2) {
    result.m_strand1 = strand1;
    result.m_length1 = length1;
    result.m_strand2 = strand2;
    result.m_length2 = length2;
}

void SetSelf(DimerSearchResult& result, const TarnuRecord& record) {
    SetStrands(result, record.m_letters, record.m_length, record.m_letters, record.m_length);
}

}  // namespace

// A kind other than the two end kinds gets the overall record, so kDimerOverall needs no case.
const DuplexRecord& DimerRecordOfKind(const DimerSearchResult& result, int kind) {
    switch (kind) {
        case kDimerAtEnd1: return result.m_end1;
        case kDimerAtEnd2: return result.m_end2;
        default: return result.m_overall;
    }
}

// Strand 2 runs backwards under strand 1, so paired indices have a constant sum: i + j = m_start1
// + m_start2. Its last letter, j = m_length2 - 1, therefore stands in the column returned here.
// With starts 2 and 9 and 10 letters, strand 2 moves 2 columns right; with starts 0 and 5 the
// result is -4 and strand 1 moves 4 columns right instead.
int DimerOffset(const DimerSearchResult& result, const DuplexRecord& record) {
    return static_cast<int>(record.m_start1) + static_cast<int>(record.m_start2) - result.m_length2 + 1;
}

void WriteDimerDiagram(CString& out, const DimerSearchResult& result, int kind, BOOL rna) {
    const DuplexRecord& r = DimerRecordOfKind(result, kind);
    const int n1 = result.m_length1;
    const int n2 = result.m_length2;
    const int o = DimerOffset(result, r);

    AppendRepeated(out, std::max(0, -o), ' ');
    out += "5' ";
    for (int i = 0; i < n1; ++i)
        out += result.m_strand1[i];
    out += " 3'\n";

    // Three blanks match the width of the "5' " label. The further blanks skip the overhang of the
    // strand that starts first, so the marks begin where both strands have a letter.
    out += "   ";
    AppendRepeated(out, o >= 0 ? o : -o, ' ');
    int i = o >= 0 ? o : 0;
    // With o = -4 and n2 = 10 the overlap starts at i = 0 and j = 5; the last 4 letters of strand
    // 2 hang out to the left.
    int j = o >= 0 ? n2 - 1 : n2 - 1 + o;
    for (; i < n1 && j >= 0; ++i, --j) {
        if (i >= r.m_start1 && i < r.m_start1 + r.m_length)
            out += '|';
        else if (BasesPair(result.m_strand1[i], ComplementBase(result.m_strand2[j], rna), 0, rna) != 0)
            out += ':';
        else
            out += ' ';
    }
    out += '\n';

    AppendRepeated(out, std::max(0, o), ' ');
    out += "3' ";
    for (int k = n2 - 1; k >= 0; --k)
        out += result.m_strand2[k];
    out += " 5'";
}

void DimerAnalysis::Prepare(CSequenceDataPool& pool) {
    switch (m_type) {
        case VT_DUPLEX_UPPER: SetSelf(m_resultA, pool.GetUpper()->GetCurrent()); break;
        case VT_DUPLEX_LOWER: SetSelf(m_resultA, pool.GetLower()->GetCurrent()); break;
        case VT_DUPLEX_CURRENT: {
            const char* tarnu = pool.GetSequence() + pool.m_currentPosition;
            const short length = pool.GetTarnuLength();
            SetStrands(m_resultA, tarnu, length, tarnu, length);
            char* minus = pool.GetMinusStrand();
            // A first character of zero means the minus strand has yet to be made; a filled buffer
            // is used as it stands.
            if (minus[0] == '\0')
                ReverseComplement(tarnu, minus, length, pool.GetRna());
            SetStrands(m_resultB, minus, length, minus, length);
            break;
        }
        default: {
            const TarnuRecord& upper = pool.GetUpper()->GetCurrent();
            const TarnuRecord& lower = pool.GetLower()->GetCurrent();
            SetStrands(m_resultA, upper.m_letters, upper.m_length, lower.m_letters, lower.m_length);
            break;
        }
    }
}

void DimerAnalysis::Compute(const CSequenceDataPool& pool) {
    const short degrC = pool.GetParameters()->m_degrC;
    const float kelvin = static_cast<float>(degrC) + 273.15f;
    const BOOL rna = pool.GetRna();
    FindDimers(&m_resultA, rna, kelvin);
    // For the other types Prepare leaves m_resultB without strands, so it is not searched.
    if (m_type == VT_DUPLEX_CURRENT)
        FindDimers(&m_resultB, rna, kelvin);
    if (!HasHairpin())
        return;
    const short found = FindHairpins(m_stems, m_resultA.m_strand1, m_resultA.m_length1, static_cast<short>(m_minStem),
                                     kHairpinKeepBest, rna, kelvin);
    if (found <= 0) {
        // HasStem tests this length, so a stem from an earlier Compute cannot show after a search
        // that found none. Loop, Tm and DG keep their old values, which the report and the drawing
        // read only when HasStem is true.
        m_stems[0].m_length = 0;
        return;
    }
    const HairpinStemRecord& stem = m_stems[0];
    m_loop = static_cast<short>(HairpinLoopLength(stem));
    m_hairpinTm = HairpinTm(stem, m_resultA.m_strand1 + stem.m_second, stem.m_length, rna, degrC,
                            pool.GetParameters()->m_effMnvConc);
    m_hairpinDG = -0.1f * static_cast<float>(stem.m_stability);
    // A stability of 0 gives minus zero, which would print as "-0.00", so it is stored as 0.01. A
    // stability of 1 gives -0.1 and stays; 25 gives -2.5.
    if (m_hairpinDG > -0.1f && m_hairpinDG < 0.01f)
        m_hairpinDG = 0.01f;
}

// The array needs room for 3 entries. They point into this object's own results, so they are valid
// only while it lives.
int DimerAnalysis::GetBlocks(Block blocks[3]) const {
    switch (m_type) {
        case VT_DUPLEX_UPPER:
        case VT_DUPLEX_LOWER:
            // Both strands are the primer: the dimer at strand 2's 3' end is the mirror
            // image of the one at strand 1's.
            blocks[0] = {kDimerAtEnd2, &m_resultA.m_end1, &m_resultA, kDimerAtEnd2};
            blocks[1] = {kDimerOverall, &m_resultA.m_overall, &m_resultA, kDimerOverall};
            return 2;
        case VT_DUPLEX_CURRENT:
            // The two end blocks come from different searches, the plus strand's from m_resultA
            // and the minus strand's from m_resultB. BlockTitle relies on this when it turns
            // kDimerAtEnd2 into "Current-".
            blocks[0] = {kDimerAtEnd1, &m_resultA.m_end1, &m_resultA, kDimerAtEnd1};
            blocks[1] = {kDimerAtEnd2, &m_resultB.m_end2, &m_resultB, kDimerAtEnd2};
            blocks[2] = {kDimerOverall, &m_resultA.m_overall, &m_resultA, kDimerOverall};
            return 3;
        default:
            blocks[0] = {kDimerAtEnd1, &m_resultA.m_end1, &m_resultA, kDimerAtEnd1};
            blocks[1] = {kDimerAtEnd2, &m_resultA.m_end2, &m_resultA, kDimerAtEnd2};
            blocks[2] = {kDimerOverall, &m_resultA.m_overall, &m_resultA, kDimerOverall};
            return 3;
    }
}

CString DimerAnalysis::BlockTitle(const Block& block) const {
    CString text;
    const bool current = m_type == VT_DUPLEX_CURRENT;
    if (current)
        text = block.m_kind == kDimerAtEnd2 ? "Current- Tarnu: " : "Current+ Tarnu: ";
    const bool overall = block.m_kind == kDimerOverall;
    CString phrase;
    if (block.m_title->m_length > 0) {
        phrase = overall ? "the most stable dimer overall: " : "the most stable 3'-dimer: ";
        CString numbers;
        numbers.Format("%d bp, %.1f kcal/mol", static_cast<int>(block.m_title->m_length),
                       StabilityToKcal(block.m_title->m_stability));
        phrase += numbers;
    } else {
        phrase = overall ? "no dimer formation" : "no 3'-terminal dimer formation";
    }
    // Without the "Current" prefix the phrase opens the title, so its first letter is raised: 't'
    // - 'a' + 'A' is 'T'. This needs phrases that begin with a lower-case ASCII letter.
    if (!current)
        phrase.SetAt(0, static_cast<char>(phrase[0] - 'a' + 'A'));
    text += phrase;
    return text;
}

CString DimerAnalysis::HairpinTitle() const {
    CString text;
    // The "C" is a literal of its own because a hex escape takes in every hex digit after it, and
    // C is one. The bytes before it are the degree sign in UTF-8.
    if (m_hairpinTm >= 0)
        text.Format(
            "Hairpin: DG = %.2f kcal/mol, Loop = %d nt, Tm = %d \xC2\xB0"
            "C",
            m_hairpinDG, static_cast<int>(m_loop), static_cast<int>(m_hairpinTm));
    else
        text.Format("Hairpin: DG = %.2f kcal/mol, Loop = %d nt", m_hairpinDG, static_cast<int>(m_loop));
    return text;
}

char DimerAnalysis::HeaderKey() const {
    switch (m_type) {
        case VT_DUPLEX_UPPER: return 'U';
        case VT_DUPLEX_LOWER: return 'L';
        case VT_DUPLEX_CURRENT: return 'C';
        default: return 'B';
    }
}

void DimerAnalysis::WriteReport(CString& out, const CSequenceDataPool& pool) const {
    WriteAnalysisHeader(out, HeaderKey(), pool);
    out += '\n';
    Block blocks[3];
    const int count = GetBlocks(blocks);
    for (int b = 0; b < count; ++b) {
        out += BlockTitle(blocks[b]);
        out += '\n';
        // The diagram ends without a line break, so a blank line is added only when more follows.
        // A block with no dimer has just its title line.
        if (blocks[b].m_title->m_length > 0) {
            WriteDimerDiagram(out, *blocks[b].m_result, blocks[b].m_diagramKind, pool.GetRna());
            if (HasHairpin() || b + 1 < count)
                out += "\n\n";
        }
    }
    if (!HasHairpin())
        return;
    if (HasStem()) {
        out += HairpinTitle();
        out += '\n';
        WriteDuplex(out, m_stems[0], m_resultA.m_strand1, m_resultA.m_length1);
    } else {
        WriteNoStemsNote(out, static_cast<short>(m_minStem));
    }
}
