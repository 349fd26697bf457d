/*
 * Ties the multiplexing engine to a sequence document: the sequence, search ranges and parameters
 * go in, and picks, pair updates, names and report text come out. InitFromDoc creates the engine
 * over the document's pair array, and Prepare then loads it; picks, saved work and reports build
 * on that order. Notifications run both ways: a pick is announced to the window, while changes in
 * the document undo picks or cause a new preparation. The engine stays null until a sequence
 * document has been found, so the methods test it first. Levels count from 1, and the pick made at
 * level k is entry k.
 */
#include "search/multiplex/mplx_viewer.h"

#include "app/documents/sequence_doc.h"
#include "app/reports/report_writer.h"
#include "app/shell/main_frame.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/analysis_header.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "search/engine/search_expert.h"
#include "search/multiplex/mplx_report_text.h"
#include "search/multiplex/primer_pairs_viewer.h"

IMPLEMENT_DYNAMIC(CMplxViewer, CDocViewer)

CMplxViewer::CMplxViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc) : CDocViewer(type, flags, pDoc) {}

// The engine empties the document's multiplexing pairs; an open pairs list follows.
CMplxViewer::~CMplxViewer() {
    // Reset by hand because members are destroyed only after this body has run, and the open list
    // must be told when the pairs are already gone.
    m_engine.reset();
    if (CSequenceDoc* doc = Document())
        if (auto* pairs = dynamic_cast<CPrimerPairsViewer*>(doc->FindViewer(VT_PAIRS_MULTIPLEXING)))
            pairs->PairsChanged();
}

// Null both without a document and for one of another type, so callers need a single test.
CSequenceDoc* CMplxViewer::Document() const {
    return dynamic_cast<CSequenceDoc*>(GetDocument());
}

void CMplxViewer::InitFromDoc() {
    CSequenceDoc* doc = Document();
    if (!doc)
        return;
    m_engine = std::make_unique<CMplxEngine>(doc->GetMultiplexedPairs(), doc->GetMultiplexedPairSnapshot());
    // The list viewer is looked up at each call instead of being kept, since it can be opened or
    // closed while the engine lives.
    m_engine->SetPairsChanged([doc] {
        if (auto* pairs = dynamic_cast<CPrimerPairsViewer*>(doc->FindViewer(VT_PAIRS_MULTIPLEXING)))
            pairs->PairsChanged();
    });
    // Without parameters the engine receives an empty snapshot.
    m_engine->SetSnapshotSource(
        [doc] { return doc->GetParameters() ? PairSnapshot::Take(*doc->GetParameters()) : PairSnapshot{}; });
    if (doc->GetParameters())
        m_zoom = doc->GetParameters()->m_zoomMplx;
}

void CMplxViewer::Prepare() {
    CSequenceDoc* doc = Document();
    auto* search = doc ? dynamic_cast<CSearchExpert*>(doc->GetSearchExpert()) : nullptr;
    // If anything is missing the engine keeps what it had; nothing has been changed up to here.
    if (!m_engine || !search || !doc->GetPool() || !doc->GetParameters())
        return;
    CSequenceDataPool* pool = doc->GetPool();
    m_firstNumber = pool->m_firstNumber;
    m_name = pool->m_name;
    MplxSetup setup;
    setup.sequence = pool->GetSequence();
    setup.sequenceLength = pool->GetSequenceLength();
    setup.length = pool->GetTarnuLength();
    setup.rna = pool->GetRna();
    setup.startU = search->m_upperStart;
    setup.endU = search->m_upperEnd;
    setup.startL = search->m_lowerStart;
    setup.endL = search->m_lowerEnd;
    // The setup takes the addresses of the search's own tables, 0 for upper and 1 for lower, not
    // copies of them.
    setup.upperTable = &search->GetTable(0);
    setup.lowerTable = &search->GetTable(1);
    // The dimer test and the pair values are renewed at each preparation and handed over before it
    // starts, so the engine does not prepare with those of an earlier sequence or length.
    m_engine->SetDimerTest(SearchEngineDimerTest(*search));
    m_engine->SetPairValues(
        PcrPairValues(setup.sequence, setup.sequenceLength, WORD(setup.length), *doc->GetParameters(), setup.rna));
    m_engine->Prepare(setup);
}

void CMplxViewer::UpdateTitle() {
    SetTitleId(397);
}

// Without an engine the archive is left untouched in both directions, so nothing is consumed that
// was not written.
void CMplxViewer::Serialize(CArchive& ar) {
    if (!m_engine)
        return;
    if (ar.IsStoring())
        m_engine->Write(ar);
    else
        m_engine->Read(ar);
}

bool CMplxViewer::PickPrimer(LONG position, char strand) {
    if (!m_engine || !m_engine->PickPrimer(position, strand))
        return false;
    NotifyRecord record;
    // Read only after the engine has accepted the pick: the first pick, made at level 1, is
    // announced with the level that follows it.
    record.m_second = m_engine->CurrentLevel();
    Notify(NOTIFY_MPLX_PICK, &record);
    return true;
}

void CMplxViewer::UndoToLevel(int level) {
    if (m_engine)
        m_engine->UndoToLevel(level);
}

void CMplxViewer::ShowPairs() {
    if (CSequenceDoc* doc = Document())
        doc->OpenViewer(VT_PAIRS_MULTIPLEXING, 0);
}

void CMplxViewer::Reprepare() {
    // The argument 2 takes back the first pick too, as in GoToPick, where level 2 stands for pick
    // 1. The undo comes first because the picks belong to the old candidates, and it happens even
    // if Prepare then returns early.
    if (m_engine)
        m_engine->UndoToLevel(2);
    Prepare();
}

void CMplxViewer::OnNotify(UINT code, void* record) {
    const auto* note = static_cast<const NotifyRecord*>(record);
    switch (code) {
        // The object is gone after the delete, so the handler must return at once and not reach
        // the base class call below.
        case NOTIFY_SEQUENCE_REPLACED: delete this; return;
        case NOTIFY_TARNU_LENGTH:
        case NOTIFY_SEARCH_RANGES:
            // The candidates were read for the old length and ranges: the window
            // resets and the engine reads them again.
            if (m_engine && m_engine->CurrentLevel() > 1)
                Notify(NOTIFY_MPLX_RESET, nullptr);
            // Runs with or without picks, since the candidates are out of date in either case.
            Reprepare();
            return;
        // These changes only undo picks; the candidates are not read again here, and with no pick
        // made there is nothing to do.
        case NOTIFY_DNA_RNA:
        case NOTIFY_SCORE_TABLES:
        case NOTIFY_LIMITS:
        case NOTIFY_PCR_PARAMS:
            if (m_engine && m_engine->CurrentLevel() > 1) {
                Notify(NOTIFY_MPLX_RESET, nullptr);
                // Without a window nothing else undoes the picks.
                m_engine->UndoToLevel(2);
            }
            return;
        case NOTIFY_GRAPH_ZOOM:
            // The notification names the viewer whose zoom changed, and one meant for another
            // viewer is dropped before the base class sees it.
            if (!note || note->m_first != this)
                return;
            m_zoom = static_cast<BYTE>(note->m_second & 0xFF);
            break;
        default: break;
    }
    CDocViewer::OnNotify(code, record);
}

const CPrimerPairArray* CMplxViewer::GetPairs() const {
    CSequenceDoc* doc = Document();
    return doc ? &doc->GetMultiplexedPairs() : nullptr;
}

void CMplxViewer::SetZoom(BYTE zoom) {
    if (zoom == m_zoom)
        return;
    if (CSequenceDoc* doc = Document())
        doc->SetGraphZoom(this, zoom);
}

void CMplxViewer::GoToPick(int level) {
    const MplxPickEntry pick = m_engine ? m_engine->Pick(level - 1) : MplxPickEntry{};
    CSequenceDoc* doc = Document();
    // Strand 0 marks an entry without a pick, and the document's position then stays where it is.
    // Level 3, for example, moves to pick 2.
    if (doc && pick.m_strand != 0)
        doc->SetCurrentPosition(pick.m_position, this);
}

void CMplxViewer::ShowHoverPosition(bool show, LONG position) {
    CMainFrame* main = GetMainFrame();
    if (!main)
        return;
    CString text;
    // When show is false the text stays empty, which clears the position pane.
    if (show)
        text.Format("%ld", static_cast<long>(PositionNumber(position, m_firstNumber)));
    main->SetStatusValues("", text.c_str());
}

// Number 120 on the lower strand with length 20 and the name "gene" gives "gene:120L20". A strand
// value other than 'U' is written as L.
CString CMplxViewer::PickName(const MplxPickEntry& pick) const {
    CString name;
    name.Format("%s:%ld%s%d", m_name.c_str(), static_cast<long>(PositionNumber(pick.m_position, m_firstNumber)),
                pick.m_strand == 'U' ? "U" : "L", static_cast<int>(m_engine ? m_engine->Length() : 0));
    return name;
}

std::vector<MultiplexedPrimer> CMplxViewer::MultiplexedPrimers() const {
    std::vector<MultiplexedPrimer> primers;
    if (!m_engine)
        return primers;
    // The current level has no pick yet, so level 3 yields picks 1 and 2. The second bound keeps
    // the index within the engine's picks should the level run past the last one.
    for (int k = 1; k < m_engine->CurrentLevel() && k <= CMplxEngine::kMaxPicks; ++k) {
        const MplxPickEntry pick = m_engine->Pick(k);
        if (pick.m_strand == 0)
            break;
        const std::vector<char> letters = m_engine->PrimerLetters(pick.m_position, static_cast<char>(pick.m_strand));
        // The length is given explicitly, so the terminating NUL does not become part of the
        // string.
        primers.push_back({PickName(pick), std::string(letters.data(), static_cast<std::size_t>(m_engine->Length()))});
    }
    return primers;
}

void CMplxViewer::WritePickBlock(CReportWriter& writer, const MplxPickEntry& pick) const {
    CSequenceDoc* doc = Document();
    const ParameterValues* settings = doc ? doc->GetParameters() : nullptr;
    if (!settings || !m_engine)
        return;
    // NUL-terminated: the length is the engine's.
    const std::vector<char> letters = m_engine->PrimerLetters(pick.m_position, static_cast<char>(pick.m_strand));
    const auto length = static_cast<WORD>(m_engine->Length());
    const char* p = letters.data();
    const BOOL rna = doc->GetPool() ? doc->GetPool()->GetRna() : FALSE;
    WriteStrandLine(writer, p, static_cast<short>(length));
    writer.WriteChar('\n');
    const float salt = settings->m_effMnvConc;
    // A primer of exactly 50 letters still uses the first formula; 51 letters go to the second.
    const float tm = length <= 50
                         ? NNMeltingTemp(p, 0, length, RLnConcentration(settings->m_conc), SaltCorrection(salt), rna)
                         : GCMeltingTempOfString(p, length, rna);
    constexpr int kLabels = 14;
    CString text;
    // The literal is split after the degree sign because C is a hex digit: in one piece, the
    // escape would read on as \xB0C.
    text.Format(
        "%8.1f \xC2\xB0"
        "C (salt %.1f mM; tarnu %.1f pM)\n",
        static_cast<double>(tm), static_cast<double>(salt), static_cast<double>(settings->m_conc));
    mplx_report::WriteLabelled(writer, "Tm:", kLabels, text.c_str());
    CString label;
    label.Format(
        "deltaG (%d \xC2\xB0"
        "C):",
        static_cast<int>(settings->m_degrC));
    const short energy = StretchFreeEnergy(p, 0, length, rna, static_cast<float>(settings->m_degrC + 273.15));
    // The energy comes in tenths with the sign reversed: 325 prints as -32.5.
    text.Format("%8.1f kcal/mol\n", -0.1 * energy);
    mplx_report::WriteLabelled(writer, label.c_str(), kLabels, text.c_str());
    const double degeneracy = DegeneracyProduct(p, length);
    if (degeneracy > 1.0) {
        // A product of 1 means no ambiguous letters and gets no line. Up to 10000 it prints as a
        // whole number, above that with an exponent: 20000 becomes 2.00E+04.
        text.Format(degeneracy > 10000.0 ? "%8.2E\n" : "%8.0f\n", degeneracy);
        mplx_report::WriteLabelled(writer, "Degeneracy:", kLabels, text.c_str());
    }
    const float e = ExtinctionCoefficientNN(p, 0, length, rna);
    // The reciprocal scaled by 1000: an e of 200 prints as 5.00.
    text.Format("%8.2f nmol/A260\n", 1000.0 / static_cast<double>(e));
    mplx_report::WriteLabelled(writer, "1/E:", kLabels, text.c_str());
    // Continues the 1/E entry under an empty label. It ends without a line feed because Report
    // puts two before the next pick, which close this line and leave one blank.
    text.Format("%8.1f \xC2\xB5g/A260", static_cast<double>(MrOfStretch(p, 0, length, rna) / e));
    mplx_report::WriteLabelled(writer, "", kLabels, text.c_str());
}

void CMplxViewer::Report(CReportWriter& writer) {
    writer.WriteTitle(397);
    const int current = m_engine ? m_engine->CurrentLevel() : 0;
    // Level 0 stands for no engine and level 1 for no pick yet; both give the same note.
    if (current < 2) {
        writer.WriteString(mplx_report::LoadText(4384));
    } else {
        for (int k = 1; k < current; ++k) {
            const MplxPickEntry pick = m_engine->Pick(k);
            if (k > 1)
                mplx_report::WriteLines(writer, "\n\n");
            mplx_report::WriteLines(writer, PickName(pick).c_str());
            writer.WriteChar('\n');
            WritePickBlock(writer, pick);
        }
    }
    const CPrimerPairArray* pairs = GetPairs();
    if (!pairs || pairs->IsEmpty()) {
        mplx_report::WriteLines(writer, "\n\n");
        mplx_report::WriteLines(writer, mplx_report::LoadText(4287).c_str());
        writer.WriteChar('.');
    }
}
