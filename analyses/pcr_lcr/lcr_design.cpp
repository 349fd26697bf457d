/*
 * Designs the four probes of a ligase chain reaction around a junction base, plus two mutated,
 * tailed variants. Compute fills m_current from m_junction; SelectProbes copies that set to
 * m_selection, and the variants are built from the copy. The report describes the selection and
 * its variants, not the current set. Changes are passed on through Announce after the state is
 * complete. The sequence and its length have to be in place before anything is computed or loaded.
 */
#include "analyses/pcr_lcr/lcr_design.h"

#include <cstring>
#include <memory>

#include "app/reports/report_writer.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/common/archive_helpers.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/string_table.h"

namespace {

constexpr int kDetailLabelWidth = 18;
// Longer texts than a probe with its tail can be come from no design.
constexpr DWORD kMaxStoredText = 32767;

CString Text(UINT id) {
    const char* text = LookupString(id);
    return CString(text ? text : "");
}

void AppendPadded(CString& out, const CString& text, int width) {
    out += text;
    AppendRepeated(out, width - ReportColumns(text.c_str()), ' ');
}

CString Formatted(const char* format, double value) {
    CString text;
    text.Format(format, value);
    return text;
}

// Zero is accepted because LetterAt returns it for a position outside the sequence.
bool IsMutationBase(char base) {
    return base == 0 || base == 'A' || base == 'C' || base == 'G' || base == 'T' || base == 'U';
}

}  // namespace

void LCRDesign::Announce(UINT) {}

// Zero outside the sequence lets callers look past either end, as the tail building does.
char LCRDesign::LetterAt(LONG index) const {
    return index >= 0 && index < m_sequenceLength ? m_sequence[index] : 0;
}

float LCRDesign::StretchTm(LONG start, int length) const {
    return NNMeltingTemp(m_sequence, static_cast<int>(start), static_cast<WORD>(length), m_rlnC, m_saltTerm, m_rna);
}

// Lengthens a stretch from start, one base at a time, until its Tm reaches the target, then keeps
// whichever of the last two lengths lies nearer; a tie goes to the longer. For target 60, 58.5 at
// 19 bases and 61.0 at 20 gives 20, but 59.5 at 19 gives 19. If the sequence ends or the length
// limit is hit first, it returns false with length and tm at 0.
bool LCRDesign::GrowToTm(LONG start, float target, int direction, int& length, float& tm) const {
    length = 0;
    tm = 0;
    if (start < 0 || start >= m_sequenceLength)
        return false;
    int grown = 1;
    float value = 0;
    float previous = 0;
    while (value < target) {
        const LONG next = start + static_cast<LONG>(direction) * grown;
        if (next < 0 || next >= m_sequenceLength || grown >= kMaxLCRProbeLength)
            return false;
        ++grown;
        previous = value;
        // Growing left keeps start as the last base: from 100 with 20 bases the stretch begins at
        // 81.
        value = StretchTm(direction < 0 ? start - grown + 1 : start, grown);
    }
    if (value - target <= target - previous) {
        length = grown;
        tm = value;
    } else {
        length = grown - 1;
        tm = previous;
    }
    return true;
}

// Looks for a position where a probe grown from p and a partner grown the other way from the
// adjacent base both reach their Tm, the partner's target being 5 degrees higher. With direction
// -1 the probe ends at p and the partner begins at p + 1. The result equals the p passed in just
// when that position works unmoved; -1 means the search gave up.
LONG LCRDesign::FindJunction(LONG p, float target, int direction) const {
    const LONG limit = direction < 0 ? -1 : m_sequenceLength;
    int state = 0;
    bool probe = false;
    bool partner = false;
    int length = 0;
    float tm = 0;
    for (int steps = 0;; ++steps) {
        if (probe && partner)
            return p;
        if (steps > kMaxLCRProbeLength)
            return -1;
        // The walk may turn either way; it ends at both ends of the sequence.
        if (p + direction == limit || p < 0 || p >= m_sequenceLength)
            return -1;
        probe = GrowToTm(p, target, direction, length, tm);
        if (!probe) {
            // A failed probe moves p up and a failed partner moves it down. state remembers the
            // way taken, so a failure that would turn the walk back ends it instead of letting it
            // swing between two positions.
            if (state == -1)
                return -1;
            state = 1;
            ++p;
            continue;
        }
        const LONG neighbour = p - direction;
        partner = neighbour >= 0 && neighbour < m_sequenceLength &&
                  GrowToTm(neighbour, target + 5.0f, -direction, length, tm);
        if (!partner) {
            if (state == 1)
                return -1;
            state = -1;
            --p;
            continue;
        }
    }
}

// Replaces the current probes by those for m_junction. The junction counts as usable just when
// both searches return it unchanged: direction -1 tests the upper pair, +1 the lower pair.
// Otherwise the current set stays empty and m_computed is false, and listeners are told either
// way.
void LCRDesign::Compute() {
    for (LCRProbe& probe : m_current)
        probe = LCRProbe{};
    const LONG j = m_junction;
    LONG found = FindJunction(j, m_targetTm, -1);
    if (found == j)
        found = FindJunction(j, m_targetTm, +1);
    if (found != j) {
        m_computed = false;
        Announce(NOTIFY_LCR_COMPUTED);
        return;
    }
    // The result of GrowToTm needs no test, as the searches above have already grown these same
    // four stretches with these targets. Lower probes are read from the sequence and then
    // reverse-complemented.
    auto grow = [this](LCRProbe& probe, LONG start, float target, int direction, bool lower) {
        int n = 0;
        GrowToTm(start, target, direction, n, probe.tm);
        const LONG first = direction < 0 ? start - n + 1 : start;
        std::string letters(m_sequence + first, static_cast<std::size_t>(n));
        if (lower && n > 0)
            ReverseComplement(m_sequence + first, letters.data(), n, m_rna);
        probe.text = std::move(letters);
    };
    // The two originals share the junction base: the upper one ends on it, and the lower one ends
    // on its complement after reversal. The common probes start just beyond it. With j = 100 and
    // 20 bases each, the upper original covers 81 to 100 and the upper common 101 to 120.
    grow(m_current[kUpperOriginal], j, m_targetTm, -1, false);
    grow(m_current[kUpperCommon], j + 1, m_targetTm + 5.0f, +1, false);
    grow(m_current[kLowerOriginal], j, m_targetTm, +1, true);
    grow(m_current[kLowerCommon], j - 1, m_targetTm + 5.0f, -1, true);
    m_computed = true;
    Announce(NOTIFY_LCR_COMPUTED);
}

void LCRDesign::CopySelection() {
    for (int i = 0; i < 4; ++i)
        m_selection[i] = m_current[i];
}

void LCRDesign::FreeVariants() {
    m_upperVariant = LCRProbe{};
    m_lowerVariant = LCRProbe{};
}

void LCRDesign::FreeSelection() {
    for (LCRProbe& probe : m_selection)
        probe = LCRProbe{};
    FreeVariants();
}

// Makes the current probes the selected ones and sets the mutation base back to the sequence's own
// letter. Old variants are dropped first, so without build none are left over from the former
// selection.
void LCRDesign::SelectProbes(bool build) {
    CopySelection();
    m_selected = m_junction;
    m_mutationBase = LetterAt(m_junction);
    FreeVariants();
    if (build)
        BuildVariants();
    Announce(NOTIFY_LCR_SELECTED);
}

// Computes anew and carries the result into the selection. Variants are rebuilt only if there were
// some, with the mutation base already set; when no design is found, selection and variants are
// both emptied.
void LCRDesign::Recompute() {
    const bool hadVariant = m_upperVariant.Exists();
    Compute();
    if (m_computed) {
        CopySelection();
        if (hadVariant)
            BuildVariants();
    } else {
        FreeSelection();
    }
    Announce(NOTIFY_LCR_SELECTED);
}

// Choosing the letter the sequence already has means no mutation, so the variants are removed
// rather than built.
void LCRDesign::SetMutation(char base) {
    // Without a selection there is no base to mutate.
    if (m_selected < 0 || base == LetterAt(m_selected)) {
        FreeVariants();
    } else {
        m_mutationBase = base;
        BuildVariants();
    }
    Announce(NOTIFY_LCR_MUTATION);
}

void LCRDesign::BuildVariants() {
    BuildVariant(true);
    BuildVariant(false);
}

// A variant is the tail, then the selected original probe with its last letter exchanged for the
// mutation. It depends on the selection, tail length and mutation base, so a change of one of
// these calls for a rebuild.
void LCRDesign::BuildVariant(bool upper) {
    LCRProbe& variant = upper ? m_upperVariant : m_lowerVariant;
    const LCRProbe& original = m_selection[upper ? kUpperOriginal : kLowerOriginal];
    if (!original.Exists()) {
        variant = LCRProbe{};
        return;
    }
    const char x = m_rna ? 'U' : 'T';
    const int t = m_tailLength;
    const int n = original.Length();
    const LONG s = m_selected;
    std::string text(static_cast<std::size_t>(t), 'A');
    // i counts outward from the probe, while the text runs towards it, hence the index t - 1 - i.
    // With s = 100, n = 20 and t = 2, the upper tail compares bases 80 and 79 and writes to
    // text[1] and text[0].
    for (int i = 0; i < t; ++i) {
        // Each tail letter mismatches the probe's own strand at its place.
        const char top = upper ? LetterAt(s - n - i) : LetterAt(s + n + i);
        // The tail is made of A, which would pair where the upper strand has A or, for the lower
        // probe, T or U; T or U is put there instead. Past the sequence's end A stays.
        if (top == (upper ? 'A' : x))
            text[static_cast<std::size_t>(t - 1 - i)] = x;
    }
    text += *original.text;
    // An empty probe without a tail has no last letter to mutate.
    if (!text.empty())
        text.back() = upper ? m_mutationBase : ComplementBase(m_mutationBase, m_rna);
    // The Tm covers the n probe bases after the tail, including the mutated one; the tail itself
    // doesn't count because it is made not to pair.
    variant.tm = NNMeltingTemp(text.c_str(), t, static_cast<WORD>(n), m_rlnC, m_saltTerm, m_rna);
    variant.text = std::move(text);
}

// Writes the strand and its figures. The free energy leaves the tail out, while degeneracy,
// extinction and mass take in the whole text.
void LCRDesign::WriteProbeDetails(CString& out, const LCRProbe& probe, WORD tail) const {
    const char* text = probe.Letters();
    const int length = probe.Length();
    WriteStrandLine(out, text, static_cast<short>(length));
    out += '\n';
    AppendPadded(out, Text(4496), kDetailLabelWidth);
    out += Formatted("%8.1f", probe.tm);
    out += ' ';
    out += Text(4497);
    out += " (";
    out += Text(4498);
    out += Formatted(" %.1f ", m_effectiveSalt);
    out += Text(4499);
    out += "; ";
    out += Text(4500);
    out += Formatted(" %.1f ", m_strandConcentration);
    out += Text(4501);
    out += ")\n";
    CString label;
    label.Format(Text(4502).c_str(), static_cast<int>(m_temperature));
    AppendPadded(out, label, kDetailLabelWidth);
    // The length is kept from going below zero when the text is no longer than its tail.
    const int probePart = length > tail ? length - tail : 0;
    const float kelvin = static_cast<float>(m_temperature) + 273.15f;
    // The factor turns a stretch value of 215 into -21.5 in the report.
    out += Formatted("%8.1f", -0.1 * StretchFreeEnergy(text, tail, static_cast<WORD>(probePart), m_rna, kelvin));
    out += ' ';
    out += Text(4503);
    out += '\n';
    const double degeneracy = DegeneracyProduct(text, static_cast<WORD>(length));
    if (degeneracy > 1.0) {
        AppendPadded(out, Text(4504), kDetailLabelWidth);
        // Large products switch to exponent form to keep the column: 10000 is still written out,
        // 20000 becomes 2.00E+04.
        out += Formatted(degeneracy <= 10000.0 ? "%8.0f" : "%8.2E", degeneracy);
        out += '\n';
    }
    // A text of no known letters absorbs nothing: no figure per A260 then.
    const float extinction = ExtinctionCoefficientNN(text, 0, static_cast<WORD>(length), m_rna);
    AppendPadded(out, Text(4507), kDetailLabelWidth);
    if (extinction > 0) {
        out += Formatted("%8.2f", 1000.0 / extinction);
    } else {
        out += "   -----";
    }
    out += ' ';
    out += Text(4505);
    out += '\n';
    AppendRepeated(out, kDetailLabelWidth, ' ');
    if (extinction > 0)
        out += Formatted("%8.1f", MrOfStretch(text, 0, static_cast<WORD>(length), m_rna) / extinction);
    else
        out += "   -----";
    out += ' ';
    out += Text(4506);
}

void LCRDesign::WriteProbeBlock(CString& out, UINT label, const LCRProbe& probe, char strand, LONG first,
                                WORD tail) const {
    out += Text(label);
    if (probe.Exists()) {
        CString name;
        // The name joins the sequence name, the number of the first base, the strand letter and
        // the length, such as name:81U20 when numbering gives 81.
        name.Format("%s:%ld%c%d", m_name.c_str(), static_cast<long>(PositionNumber(first, m_firstNumber)), strand,
                    probe.Length());
        out += name;
        out += '\n';
        WriteProbeDetails(out, probe, tail);
    } else {
        out += Text(4495);
    }
    out += "\n\n";
}

void LCRDesign::WriteReport(CString& out) const {
    const LONG s = m_selected;
    const LCRProbe* set = m_selection;
    // first is the leftmost sequence position: an upper probe of 20 bases ending at s = 100 starts
    // at 81, while the lower original starts at s itself. For the upper variant the length
    // includes the tail, so a tail of 2 moves it to 79.
    WriteProbeBlock(out, 4492, set[kUpperOriginal], 'U', s - set[kUpperOriginal].Length() + 1, 0);
    WriteProbeBlock(out, 4492, set[kLowerOriginal], 'L', s, 0);
    WriteProbeBlock(out, 4493, set[kUpperCommon], 'U', s + 1, 0);
    WriteProbeBlock(out, 4493, set[kLowerCommon], 'L', s - set[kLowerCommon].Length(), 0);
    WriteProbeBlock(out, 4494, m_upperVariant, 'U', s - m_upperVariant.Length() + 1, m_tailLength);
    WriteProbeBlock(out, 4494, m_lowerVariant, 'L', s, m_tailLength);
}

// Stores the flags and positions, then ten Tm values, then ten texts, with the selection and
// variants ahead of the current set in both lists. Reading must keep this order. Loaded data goes
// to locals first and is taken over after the checks, so a thrown exception leaves the design as
// it was.
void LCRDesign::SerializeDesign(CArchive& ar) {
    LCRProbe* selected[6] = {&m_selection[0], &m_selection[1], &m_selection[2],
                             &m_selection[3], &m_upperVariant, &m_lowerVariant};
    if (ar.IsStoring()) {
        ar << static_cast<BYTE>(m_computed ? 1 : 0) << static_cast<BYTE>(m_mutationBase) << m_junction << m_selected;
        for (const LCRProbe* probe : selected)
            ar << probe->tm;
        for (const LCRProbe& probe : m_current)
            ar << probe.tm;
        for (const LCRProbe* probe : selected)
            WriteCountedString(ar, probe->Letters());
        for (const LCRProbe& probe : m_current)
            WriteCountedString(ar, probe.Letters());
        return;
    }
    BYTE computed = 0;
    BYTE base = 0;
    LONG junction = 0;
    LONG selection = 0;
    ar >> computed >> base >> junction >> selection;
    float tms[10];
    for (float& tm : tms)
        ar >> tm;
    LCRProbe probes[10];
    for (int i = 0; i < 10; ++i) {
        char* text = nullptr;
        ReadCountedString(ar, text);
        // The buffer is owned before the length test, so it is freed even when that test throws.
        std::unique_ptr<char[]> owned(text);
        if (text) {
            const std::size_t length = ::strnlen(text, kMaxStoredText + 1);
            if (length > kMaxStoredText)
                throw CArchiveException(CArchiveException::badIndex);
            probes[i].text = std::string(text, length);
        }
        probes[i].tm = tms[i];
    }
    // The views index the sequence by both positions and show the base.
    const LONG last = m_sequenceLength - 1;
    // A selection of -1 stands for none, but the junction must lie in the sequence. With an empty
    // sequence last is -1 and any stored junction is refused.
    if (computed > 1 || !IsMutationBase(static_cast<char>(base)) || junction < 0 || junction > last || selection < -1 ||
        selection > last)
        throw CArchiveException(CArchiveException::badIndex);
    m_computed = computed != 0;
    m_mutationBase = static_cast<char>(base);
    m_junction = junction;
    m_selected = selection;
    // The first six probes go to the selection and variants, the remaining four to the current
    // set, matching the order of storing.
    for (int i = 0; i < 6; ++i)
        *selected[i] = std::move(probes[i]);
    for (int i = 0; i < 4; ++i)
        m_current[i] = std::move(probes[6 + i]);
}
