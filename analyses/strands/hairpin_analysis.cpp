/*
 * Turns one strand into a sorted list of hairpin stems and writes that list as text. Prepare takes
 * the strand, its length and its numbering from the pool, and Compute searches exactly those, so
 * Prepare has to run first. It must run again when the pool's strand changes, since m_strand is a
 * plain pointer and not a copy. The label, header and picture methods then read the sorted m_stems
 * by index, and WriteReport joins their output.
 */
#include "analyses/strands/hairpin_analysis.h"

#include <algorithm>

#include "app/viewers/analysis_header.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/string_table.h"

void HairpinAnalysis::Prepare(const CSequenceDataPool& pool) {
    m_firstNumber = pool.m_firstNumber;
    if (m_type == VT_HAIRPIN_CURRENT) {
        m_strand = pool.GetSequence() + pool.m_currentPosition;
        m_length = pool.GetTarnuLength();
        m_offset = pool.m_currentPosition;
        return;
    }
    const TarnuRecord& record =
        pool.GetSlot(m_type == VT_HAIRPIN_UPPER ? CSequenceDataPool::kUpper : CSequenceDataPool::kLower)->GetCurrent();
    m_strand = record.m_letters;
    m_length = record.m_length;
    // PositionOf does not read the offset for the primer types; it numbers them as index + 1.
    m_offset = 1;
}

void HairpinAnalysis::Compute(const CSequenceDataPool& pool) {
    const float kelvin = static_cast<float>(pool.GetParameters()->m_degrC) + 273.15f;
    m_count = FindHairpins(m_stems, m_strand, m_length, m_minStem, kHairpinListAll, pool.GetRna(), kelvin);
    // Holds the count to the size of m_stems, so the sort and every later loop stay inside the
    // array; a negative result becomes an empty list.
    m_count = std::clamp<short>(m_count, 0, kMaxHairpinStems);
    // A stable sort: reports come out the same every time.
    std::stable_sort(m_stems, m_stems + m_count, [](const HairpinStemRecord& a, const HairpinStemRecord& b) {
        return CompareStemsByEnergy(&a, &b) < 0;
    });
}

CString HairpinAnalysis::StemHeader(int index) const {
    const HairpinStemRecord& stem = m_stems[index];
    CString text;
    text.Format(LookupString(4135), index + 1, static_cast<int>(stem.m_length), StabilityToKcal(stem.m_stability),
                static_cast<int>(HairpinLoopLength(stem)));
    return text;
}

LONG HairpinAnalysis::PositionOf(LONG index) const {
    if (m_type == VT_HAIRPIN_CURRENT)
        return PositionNumber(m_offset + index, m_firstNumber);
    return index + 1;
}

CString HairpinAnalysis::TopArmLabel(int index) const {
    const HairpinLayout h = LayoutHairpin(m_stems[index], m_length);
    CString text;
    text.Format("%ld-%ld", static_cast<long>(PositionOf(h.m_first5)), static_cast<long>(PositionOf(h.m_last5)));
    return text;
}

CString HairpinAnalysis::BottomArmLabel(int index) const {
    const HairpinLayout h = LayoutHairpin(m_stems[index], m_length);
    CString text;
    // The 3' arm is shown reversed, so its last index comes first: with m_first3 = 10 and a length
    // of 4 the indices are 13 and 10, and a primer's label reads "14-11".
    text.Format("%ld-%ld", static_cast<long>(PositionOf(h.m_first3 + m_stems[index].m_length - 1)),
                static_cast<long>(PositionOf(h.m_first3)));
    return text;
}

int HairpinAnalysis::PositionColumnWidth() const {
    int width = 0;
    // Labels "1-4" and "14-11" give 5 + 2 = 7; an empty listing gives 2.
    for (int i = 0; i < m_count; ++i)
        width = std::max({width, TopArmLabel(i).GetLength(), BottomArmLabel(i).GetLength()});
    return width + 2;
}

void HairpinAnalysis::WriteStemPicture(CString& out, int index, int column) const {
    const CString top = TopArmLabel(index);
    const CString bottom = BottomArmLabel(index);
    CString duplex;
    WriteDuplex(duplex, m_stems[index], m_strand, m_length);
    const CString* labels[3] = {&top, nullptr, &bottom};
    int line = 0;
    int start = 0;
    // Runs one step past the last character, so that the final line, which has no line break to
    // end it, is written too.
    for (int i = 0; i <= duplex.GetLength(); ++i) {
        if (i < duplex.GetLength() && duplex[i] != '\n')
            continue;
        const CString* label = labels[std::min(line, 2)];
        const int width = label ? label->GetLength() : 0;
        if (label)
            out += *label;
        // The column must be at least as wide as the label. PositionColumnWidth ensures this: in a
        // column of 7, "1-4" is followed by 4 blanks.
        AppendRepeated(out, column - width, ' ');
        out += duplex.Mid(start, i - start);
        if (i < duplex.GetLength())
            out += '\n';
        start = i + 1;
        ++line;
    }
}

void HairpinAnalysis::WriteReport(CString& out) const {
    if (m_count <= 0) {
        WriteNoStemsNote(out, m_minStem);
        return;
    }
    const int column = PositionColumnWidth();
    for (int i = 0; i < m_count; ++i) {
        if (i > 0)
            out += "\n\n";
        out += StemHeader(i);
        out += '\n';
        WriteStemPicture(out, i, column);
    }
}

short HeldMinimumStem(long stored) {
    // Clamps before narrowing, so a large number cannot wrap into range: 0 gives 2, and 70000
    // gives 3.
    return static_cast<short>(std::clamp(stored, 2L, 3L));
}
