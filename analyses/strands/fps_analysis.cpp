/*
 * Finds where a primer anneals on both strands and formats the result as text. Prepare copies the
 * primer, threshold and numbering out of the pool and makes the engine; Compute uses the engine up
 * to fill the two site lists. The labels, counts and report read only those copies, so they stay
 * usable after the engine is gone. A new Compute therefore needs a new Prepare.
 */
#include "analyses/strands/fps_analysis.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "app/viewers/analysis_header.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_letters.h"

namespace {

constexpr int kPrimerCapacity = 200;

// SiteCount stops at the first efficiency that is not above 0, so blank records make a list read
// as empty.
void ClearSites(PrimingSiteRecord* sites) {
    for (int i = 0; i < kShownPrimingSites; ++i)
        sites[i] = PrimingSiteRecord{};
}

}  // namespace

void FPSAnalysis::Prepare(const CSequenceDataPool& pool) {
    ClearSites(m_negative);
    ClearSites(m_positive);
    m_engine = std::make_unique<CPrimingSiteFinder>(&pool);
    m_name = pool.m_name;
    m_threshold = pool.GetParameters()->m_fpEff;
    m_rna = pool.GetRna();
    const TarnuRecord& record =
        pool.GetSlot(m_type == VT_FPS_UPPER ? CSequenceDataPool::kUpper : CSequenceDataPool::kLower)->GetCurrent();
    // The buffer holds 200 letters and its terminator, whatever the record claims.
    m_length = std::clamp<short>(record.m_length, 0, kPrimerCapacity);
    m_position = PositionNumber(record.m_position, pool.m_firstNumber);
    std::memcpy(m_primer, record.m_letters, static_cast<std::size_t>(m_length));
    m_primer[m_length] = '\0';
}

// Runs once per Prepare: the engine is released at the end, and a second call returns at once.
// That also keeps the reversed m_primer from being taken for the original.
void FPSAnalysis::Compute() {
    if (!m_engine)
        return;
    m_engine->SetQuery(m_primer, static_cast<WORD>(m_length));
    // The self match in thousandths of the reference score, with the fraction cut off: 45 against
    // 50 gives 900. It has to come before ReverseInPlace, as it scores the primer as Prepare
    // copied it.
    m_perfect =
        static_cast<short>(1000.0 * m_engine->SelfMatchScore(m_primer, m_length, TRUE) / m_engine->GetReferenceScore());
    m_engine->CopyTopSites(m_negative, 1, kShownPrimingSites);
    ReverseInPlace(m_primer, m_length, TRUE, m_rna);
    m_engine->CopyTopSites(m_positive, 0, kShownPrimingSites);
    m_engine.reset();
}

// Relies on filled records standing first: efficiencies 300, 120, 0, 0, 0 count as 2, and a record
// after a zero would not be shown.
int FPSAnalysis::SiteCount(int strand) const {
    const PrimingSiteRecord* sites = Sites(strand);
    int count = 0;
    while (count < kShownPrimingSites && sites[count].m_efficiency > 0)
        ++count;
    return count;
}

CString FPSAnalysis::PrimerTitle() const {
    const bool upper = m_type == VT_FPS_UPPER;
    CString text;
    text.Format("%s %s:%ld%c%d", upper ? "Upper Primer -" : "Lower Primer -", static_cast<const char*>(m_name),
                static_cast<long>(m_position), upper ? 'U' : 'L', static_cast<int>(m_length));
    return text;
}

CString FPSAnalysis::NumberLabel(LONG number) {
    CString text;
    text.Format("(%ld)", static_cast<long>(number));
    return text;
}

namespace {

// The number of the primer's other end; there is no position 0.
LONG OtherEnd(LONG position, short length) {
    // Position -5 with length 10 gives -5 + 9 = 4, then 5 because the range crosses the absent 0:
    // five letters from -5 to -1 and five from 1 to 5. Position 101 with length 20 gives 120.
    LONG end = position + length - 1;
    if (position < 0 && end >= 0)
        ++end;
    return end;
}

}  // namespace

// m_position is the 5' end of the Upper Primer but the 3' end of the Lower. At position 101 with
// length 20 the Upper runs from (101) to (120), the Lower from (120) to (101).
CString FPSAnalysis::PrimerStartLabel() const {
    return NumberLabel(m_type == VT_FPS_UPPER ? m_position : OtherEnd(m_position, m_length));
}

CString FPSAnalysis::PrimerEndLabel() const {
    return NumberLabel(m_type == VT_FPS_UPPER ? OtherEnd(m_position, m_length) : m_position);
}

void FPSAnalysis::WriteStrandHeader(CString& out, int strand) const {
    out += PrimerTitle();
    out += ' ';
    out += strand == 0 ? " (positive strand)" : " (negative strand)";
    out += '\n';
    CString line;
    line.Format("Priming efficiency of the perfect match is %d", static_cast<int>(m_perfect));
    out += line;
    // The comparison is strict, so an efficiency equal to the threshold gets no remark.
    if (AboveThreshold(m_perfect))
        out += " (above the threshold)";
    out += "\n\n";
}

void FPSAnalysis::WriteSiteAlignment(CString& out, const PrimingSiteRecord& site) const {
    const CString start = PrimerStartLabel();
    const CString end = PrimerEndLabel();
    const CString first = NumberLabel(site.m_firstNumber);
    const CString last = NumberLabel(site.m_lastNumber);
    // The column where the letters of both lines start. With start "(101)" and first "(98)" it is
    // 1 + 7 = 8: the primer line gets no padding before "5'(101) ", the strand line one space
    // before "3'(98) ".
    const int w = 1 + std::max(2 + first.GetLength(), 2 + start.GetLength());

    AppendRepeated(out, w - 1 - (2 + start.GetLength()), ' ');
    out += "5'";
    out += start;
    out += ' ';
    out += site.m_primerText.c_str();
    out += ' ';
    out += end;
    out += "3'\n";

    AppendRepeated(out, w, ' ');
    const std::string& primer = site.m_primerText;
    const std::string& strandText = site.m_templateText;
    // One character per primer letter keeps the bars under their pairs. Where the strand text is
    // shorter a space is written, and only the strand's letter is raised to upper case before
    // comparing.
    for (std::size_t k = 0; k < primer.size(); ++k) {
        const char letter =
            k < strandText.size() ? static_cast<char>(std::toupper(static_cast<unsigned char>(strandText[k]))) : ' ';
        out += primer[k] == ComplementBase(letter, m_rna) && k < strandText.size() ? '|' : ' ';
    }
    out += '\n';

    AppendRepeated(out, w - 1 - (2 + first.GetLength()), ' ');
    out += "3'";
    out += first;
    out += ' ';
    out += strandText.c_str();
    out += ' ';
    out += last;
    out += "5'";
}

// Blank lines go between sites, not after the last, so the caller adds what separates this list
// from the next text.
void FPSAnalysis::WriteSiteList(CString& out, int strand) const {
    const int count = SiteCount(strand);
    if (count == 0) {
        out += "Not found";
        return;
    }
    const PrimingSiteRecord* sites = Sites(strand);
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += "\n\n";
        CString line;
        line.Format("Priming efficiency: %d", static_cast<int>(sites[i].m_efficiency));
        out += line;
        if (AboveThreshold(sites[i].m_efficiency))
            out += " (above the threshold)";
        out += '\n';
        WriteSiteAlignment(out, sites[i]);
    }
}

void FPSAnalysis::WriteReport(CString& out) const {
    WriteStrandHeader(out, 0);
    WriteSiteList(out, 0);
    out += "\n\n";
    WriteStrandHeader(out, 1);
    WriteSiteList(out, 1);
}
