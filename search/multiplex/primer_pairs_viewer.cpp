/*
 * Keeps a sortable list of primer pairs over an array owned by the document or its search engine,
 * makes a chosen pair the document's primers and writes the pairs as a report. Prepare fetches the
 * array, the mode and a copy of the conditions, and until then the list counts as empty. Sorting
 * reorders that shared array in place, so the selection, a plain index, is found again by the
 * pair's two positions. Some notifications delete the viewer, and the code that sent them must not
 * use it afterwards.
 */
#include "search/multiplex/primer_pairs_viewer.h"

#include <algorithm>
#include <vector>

#include "app/dialogs/ps_options_dlg.h"
#include "app/documents/sequence_doc.h"
#include "app/reports/report_writer.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/common/number_format.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "search/engine/search_expert.h"
#include "search/multiplex/mplx_report_text.h"
#include "search/search_ids.h"

IMPLEMENT_DYNAMIC(CPrimerPairsViewer, CDocViewer)

CPrimerPairsViewer::CPrimerPairsViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

void CPrimerPairsViewer::InitFromDoc() {
    // Without global parameters the keys stay at kDefaultPairSortKeys.
    if (CParameters* global = GetGlobalParameters())
        m_sortKeys = global->m_sortPairs;
}

void CPrimerPairsViewer::Prepare() {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    // Cleared first, so that a missing document or search engine leaves an empty list and not the
    // pointer of an earlier call.
    m_pairs = nullptr;
    if (!doc)
        return;
    m_pool = doc->GetPool();
    if (GetType() == VT_PAIRS_MULTIPLEXING) {
        m_pairs = &doc->GetMultiplexedPairs();
        // Multiplexed pairs use 'B', which makes SelectPair set both primers; pairs of a search
        // bring the mode they were found with.
        m_pairMode = 'B';
        m_conditions = doc->GetMultiplexedPairSnapshot();
    } else if (auto* engine = dynamic_cast<CSearchExpert*>(doc->GetSearchExpert())) {
        m_pairs = &engine->m_pairs;
        m_pairMode = engine->m_pairMode;
        m_conditions = engine->m_pairSnapshot;
    }
    m_sequenceLength = m_pool ? m_pool->GetSequenceLength() : 0;
    m_firstNumber = m_pool ? m_pool->m_firstNumber : 1;
    // Starts with the pair that matches the document's current primers, or -1. This needs m_pairs
    // to be set and has to come before SortPairs, which carries the selection along. The sequence
    // length is set earlier as well, because the sort takes it as an argument.
    m_selected =
        m_pool ? FindPair(m_pool->GetUpper()->GetCurrent().m_position, m_pool->GetLower()->GetCurrent().m_position)
               : -1;
    SortPairs();
}

void CPrimerPairsViewer::UpdateTitle() {
    SetTitleId(GetType() == VT_PAIRS_MULTIPLEXING ? 399 : 398);
}

// The keys also go into the global parameters, where InitFromDoc of the next viewer picks them up.
void CPrimerPairsViewer::SetSortOrder(const PairSortKeys& keys) {
    m_sortKeys = keys;
    if (CParameters* global = GetGlobalParameters()) {
        global->m_sortPairs = keys;
        MarkGroupModified(SG_PRIMER_PAIRS);
    }
    SortPairs();
}

// Fewer than two pairs leave the order as it is and send no broadcast.
void CPrimerPairsViewer::SortPairs() {
    if (!m_pairs || m_pairs->GetSize() < 2)
        return;
    const bool keep = m_selected >= 0 && m_selected < m_pairs->GetSize();
    // A copy and not a reference, because the sort moves other records into this slot.
    const PrimerPairRecord selected = keep ? (*m_pairs)[m_selected] : PrimerPairRecord{};
    SortPairRecords(*m_pairs, m_sortKeys, m_sequenceLength);
    // If the pair 120/480 moves from index 4 to 0, the selection becomes 0. Of several records
    // with the same two positions the first one is taken.
    if (keep)
        m_selected = FindPair(selected.m_upperPosition, selected.m_lowerPosition);
    Notify(NOTIFY_RESULTS_CHANGED, nullptr);
}

LONG CPrimerPairsViewer::FindPair(LONG upper, LONG lower) const {
    return m_pairs ? FindPairRecord(*m_pairs, upper, lower) : -1;
}

void CPrimerPairsViewer::SelectPair(LONG index) {
    auto* doc = dynamic_cast<CSequenceDoc*>(GetDocument());
    // The list may have shrunk since the row was drawn.
    if (index < 0 || !m_pairs || index >= m_pairs->GetSize() || !doc) {
        m_selected = -1;
        return;
    }
    // The index is stored before the document is changed, so GetSelected already gives the new
    // pair to whatever reacts to the new primers.
    m_selected = index;
    // Copied, so the values stay the same whatever the calls on the document do to the array.
    const PrimerPairRecord r = (*m_pairs)[index];
    const auto upperLength = static_cast<std::int16_t>(r.m_upperLength);
    const auto lowerLength = static_cast<std::int16_t>(r.m_lowerLength);
    // The mode letter names the primer that is left alone: 'U' sets only the lower one, 'L' only
    // the upper one, and any other mode sets both.
    if (m_pairMode == 'U')
        doc->SetPrimerFromSequence(CSequenceDataPool::kLower, r.m_lowerPosition, lowerLength, TRUE, TRUE, FALSE, TRUE);
    else if (m_pairMode == 'L')
        doc->SetPrimerFromSequence(CSequenceDataPool::kUpper, r.m_upperPosition, upperLength, FALSE, TRUE, FALSE, TRUE);
    else
        doc->SetPrimerPair(r.m_upperPosition, upperLength, r.m_lowerPosition, lowerLength);
    // A PCR window that is already open is kept; a second one is not opened.
    if (!doc->FindViewer(VT_PCR))
        doc->OpenViewer(VT_PCR, 0);
}

// May delete the viewer, so the caller must not touch it after this call. If pairs remain, a
// selection past the new end is cleared before the views hear of the change and read it.
void CPrimerPairsViewer::PairsChanged() {
    if (!m_pairs || m_pairs->IsEmpty()) {
        delete this;
        return;
    }
    if (m_selected >= m_pairs->GetSize())
        m_selected = -1;
    Notify(NOTIFY_MPLX_PAIRS_CHANGED, nullptr);
}

// Cases that delete the viewer return at once, since calling the base class would use a destroyed
// object.
void CPrimerPairsViewer::OnNotify(UINT code, void* record) {
    switch (code) {
        case NOTIFY_SEQUENCE_REPLACED: delete this; return;
        case NOTIFY_DNA_RNA:
        case NOTIFY_TARNU_LENGTH:
        case NOTIFY_SCORE_TABLES:
        case NOTIFY_LIMITS:
        case NOTIFY_PCR_PARAMS:
            // A change of these settings closes the list of multiplexed pairs, while the list of a
            // search stays open. Neither passes the notification on to the base class.
            if (GetType() == VT_PAIRS_MULTIPLEXING)
                delete this;
            return;
        // The first number is a cached copy used for every printed position, so it is renewed
        // before the base class handles the notification.
        case NOTIFY_NUMBERING_CHANGED:
            if (m_pool)
                m_firstNumber = m_pool->m_firstNumber;
            break;
        default: break;
    }
    CDocViewer::OnNotify(code, record);
}

void CPrimerPairsViewer::Report(CReportWriter& writer) {
    writer.WriteTitleBlock(mplx_report::LoadText(GetType() == VT_PAIRS_MULTIPLEXING ? 399 : 398).c_str());
    const CParameters* global = GetGlobalParameters();
    // Without global parameters the full analysis is written.
    if (global && global->m_psOptions[PS_PAIRS_LIST_ONLY] != 0)
        WriteList(writer);
    else
        WriteFullAnalysis(writer);
}

// The column widths 4 + 14 + 7 + 7 + 7 make up the 39 characters of the rules. The rows split the
// 14 into two position fields of 7, so a change of one width has to be made in the headings, the
// row format and the rules together.
void CPrimerPairsViewer::WriteList(CReportWriter& writer) const {
    using mplx_report::WriteRight;
    writer.WriteRepeated(39, '-');
    writer.WriteChar('\n');
    WriteRight(writer, "#", 4);
    WriteRight(writer, "Positions", 14);
    WriteRight(writer, "Prod.", 7);
    WriteRight(writer, "Opt.", 7);
    WriteRight(writer, "%GC", 7);
    writer.WriteChar('\n');
    writer.WriteSpaces(4);
    WriteRight(writer, "of Primers", 14);
    WriteRight(writer, "Len.", 7);
    WriteRight(writer, "Ta", 6);
    writer.WriteChar('\n');
    writer.WriteRepeated(39, '-');
    writer.WriteChar('\n');
    // GetPairCount gives 0 for a null array, so the loop never dereferences one.
    const LONG count = GetPairCount();
    for (LONG i = 0; i < count; ++i) {
        const PrimerPairRecord& r = (*m_pairs)[i];
        CString line;
        line.Format("%4ld%7ld%7ld%7ld%7.1f%7.1f\n", static_cast<long>(i + 1),
                    static_cast<long>(PositionNumber(r.m_upperPosition, m_firstNumber)),
                    static_cast<long>(PositionNumber(r.m_lowerPosition, m_firstNumber)),
                    static_cast<long>(ProductLength(m_sequenceLength, r.m_upperPosition, r.m_upperLength,
                                                    r.m_lowerPosition, r.m_lowerLength)),
                    static_cast<std::int16_t>(r.m_annealingTemp) * 0.1, static_cast<std::int16_t>(r.m_productGC) * 0.1);
        mplx_report::WriteLines(writer, line.c_str());
    }
    writer.WriteRepeated(39, '-');
}

void CPrimerPairsViewer::WriteFullAnalysis(CReportWriter& writer) const {
    using mplx_report::WriteLabelled;
    using mplx_report::WriteRight;
    CString tu, tl, tm, tg;
    WORD upperUnit = 1, lowerUnit = 1;
    // The factor 0.001 brings the stored concentration to nM, which is unit 1. FormatQuantity can
    // change the unit, and 1000 makes the row below say micromolar instead.
    FormatQuantity(tu, m_conditions.m_upConc * 0.001f, upperUnit);
    FormatQuantity(tl, m_conditions.m_lpConc * 0.001f, lowerUnit);
    FormatFloatAuto(tm, m_conditions.m_pMnvConc, 0, 1);
    FormatFloatAuto(tg, m_conditions.m_pMgConc, 0, 1);
    // The widest text plus 3 for a space and a two-column unit. If "Concentration" with 13 columns
    // is the widest, w is 16 and the rules are 34 long. A row fills the same width: 18 for the
    // label, 13 for the value, 1 and 2.
    const int w = 3 + std::max({ReportColumns("Concentration"), ReportColumns(tu.c_str()), ReportColumns(tl.c_str()),
                                ReportColumns(tm.c_str()), ReportColumns(tg.c_str())});
    const auto rule = [&writer, w] {
        writer.WriteRepeated(w + 18, '-');
        writer.WriteChar('\n');
    };
    const auto row = [&](const char* label, const CString& value, const char* unit) {
        WriteLabelled(writer, label, 18, "");
        WriteRight(writer, value.c_str(), w - 3);
        writer.WriteChar(' ');
        writer.WriteText(unit);
        writer.WriteChar('\n');
    };
    rule();
    writer.WriteSpaces(18);
    WriteRight(writer, "Concentration", w);
    writer.WriteChar('\n');
    rule();
    // The micro sign is two bytes in UTF-8 but one column on paper, so both units take two
    // columns.
    row("Upper Primer", tu, upperUnit == 1000 ? "\xC2\xB5M" : "nM");
    row("Lower Primer", tl, lowerUnit == 1000 ? "\xC2\xB5M" : "nM");
    row("Monovalent Cation", tm, "mM");
    row("Free Mg[2+]", tg, "mM");
    rule();
    CString salt;
    salt.Format("Total Na[+] Equivalent: %.1f\n\n",
                static_cast<double>(EffectiveMonovalentSalt(m_conditions.m_pMnvConc, m_conditions.m_pMgConc)));
    mplx_report::WriteLines(writer, salt.c_str());
    const LONG count = GetPairCount();
    for (LONG i = 0; i < count; ++i) {
        const PrimerPairRecord r = (*m_pairs)[i];
        writer.WriteRepeated(80, '-');
        CString text;
        text.Format("\nPair #%ld\n", static_cast<long>(i + 1));
        mplx_report::WriteLines(writer, text.c_str());
        text.Format("%ld\n", static_cast<long>(ProductLength(m_sequenceLength, r.m_upperPosition, r.m_upperLength,
                                                             r.m_lowerPosition, r.m_lowerLength)));
        WriteLabelled(writer, "Product Length:", 32, text.c_str());
        // The literal is split because C is a hexadecimal digit: written in one piece, the escape
        // would run on and take the C as part of its number.
        text.Format(
            "%.1f \xC2\xB0"
            "C\n",
            static_cast<std::int16_t>(r.m_annealingTemp) * 0.1);
        WriteLabelled(writer, "Optimal Annealing Temperature:", 32, text.c_str());
        text.Format("%.1f\n\n", static_cast<std::int16_t>(r.m_productGC) * 0.1);
        WriteLabelled(writer, "%GC:", 32, text.c_str());
        WritePrimerAnalysis(writer, 'U', r.m_upperPosition, r.m_upperLength);
        WritePrimerAnalysis(writer, 'L', r.m_lowerPosition, r.m_lowerLength);
    }
    writer.WriteRepeated(80, '-');
}

// Writes the block for one primer of a pair. The strand letter selects the concentration, appears
// in the primer's name, and for 'L' has the letters reversed before anything is calculated.
void CPrimerPairsViewer::WritePrimerAnalysis(CReportWriter& writer, char strand, LONG position, WORD length) const {
    using mplx_report::WriteLabelled;
    const char* sequence = m_pool ? m_pool->GetSequence() : nullptr;
    // A stored pair that no longer fits the sequence is left out rather than read past it.
    if (!sequence || position < 0 || length == 0 || position + length > m_sequenceLength)
        return;
    const BOOL rna = m_pool->GetRna();
    // Works on a copy, so that reversing the lower primer leaves the pool's sequence untouched.
    std::vector<char> letters(sequence + position, sequence + position + length);
    if (strand == 'L')
        ReverseInPlace(letters.data(), length, TRUE, rna);
    letters.push_back('\0');
    const char* p = letters.data();
    CString text;
    // An upper primer of 21 letters at position number 120 is headed by the sequence name and
    // ":120U21".
    text.Format("%s:%ld%c%d\n", m_pool->m_name.c_str(), static_cast<long>(PositionNumber(position, m_firstNumber)),
                strand, static_cast<int>(length));
    mplx_report::WriteLines(writer, text.c_str());
    WriteStrandLine(writer, p, static_cast<short>(length));
    writer.WriteChar('\n');
    const double degeneracy = DegeneracyProduct(p, length);
    const float salt = EffectiveMonovalentSalt(m_conditions.m_pMnvConc, m_conditions.m_pMgConc);
    const float conc = strand == 'U' ? m_conditions.m_upConc : m_conditions.m_lpConc;
    // Up to 50 letters the nearest-neighbour method is used, which takes concentration and salt;
    // from 51 on the value comes from the GC content, and the primer concentration plays no part.
    const auto meltingTemp = [&](const char* letters) {
        return length <= 50 ? NNMeltingTemp(letters, 0, length, RLnConcentration(4 * conc), SaltCorrection(salt), rna)
                            : GCMeltingTempOfString(letters, length, rna);
    };
    const float tm = meltingTemp(p);
    // A product above 1 means that the primer has ambiguous letters and stands for several
    // sequences. Tm is then printed as two values, one for the letters as they are and one for the
    // resolved copy. That copy has one element more than the primer, zero from the start, for the
    // closing NUL.
    if (degeneracy > 1.0) {
        std::vector<char> resolved(static_cast<std::size_t>(length) + 1);
        ResolveDegenerateBases(resolved.data(), p, length);
        text.Format(
            "%8.1f%s%8.1f \xC2\xB0"
            "C\n",
            static_cast<double>(tm), " to ", static_cast<double>(meltingTemp(resolved.data())));
    } else {
        text.Format(
            "%8.1f \xC2\xB0"
            "C\n",
            static_cast<double>(tm));
    }
    WriteLabelled(writer, "Tm:", 18, text.c_str());
    CString label;
    label.Format(
        "deltaG (%d \xC2\xB0"
        "C):",
        static_cast<int>(m_conditions.m_degrC));
    // The energy comes in tenths with the sign turned round, so 350 prints as -35.0. The
    // temperature is passed in kelvin.
    text.Format("%8.1f kcal/mol\n",
                -0.1 * StretchFreeEnergy(p, 0, length, rna, static_cast<float>(m_conditions.m_degrC + 273.15)));
    WriteLabelled(writer, label.c_str(), 18, text.c_str());
    text.Format("%8d\n", static_cast<int>(static_cast<std::int16_t>(PrimingEfficiencyOfPrimer(m_pool, p, length))));
    WriteLabelled(writer, "P.E.#:", 18, text.c_str());
    if (degeneracy > 1.0) {
        // Up to 10000 the number is written out, above that in exponent form. The label is 16 wide
        // here because the value takes 10 columns, so it ends at column 26 like the 18 + 8 of the
        // other lines.
        text.Format(degeneracy > 10000.0 ? "%10.2E\n" : "%10.0f\n", degeneracy);
        WriteLabelled(writer, "Degeneracy:", 16, text.c_str());
    }
    const float e = ExtinctionCoefficientNN(p, 0, length, rna);
    // With a coefficient of 200 this line gives 5.00 nmol, and with a molecular mass of 6000 the
    // next one gives 30.0 micrograms, the same amount by weight.
    text.Format("%8.2f nmol/A260\n", 1000.0 / static_cast<double>(e));
    WriteLabelled(writer, "1/E:", 18, text.c_str());
    text.Format("%8.1f \xC2\xB5g/A260\n", static_cast<double>(MrOfStretch(p, 0, length, rna) / e));
    WriteLabelled(writer, "", 18, text.c_str());
}
