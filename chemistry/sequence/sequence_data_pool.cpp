/*
 * Keeps the letters of one sequence in step with what is computed from them: letter counts, score
 * tables and primer slots. New letters from the pending record, a scanner or an edit go through
 * InstallSequence, which takes the buffer, then LimitTarnu, then the counts and tables. That order
 * matters, because later steps read the length, tarnu length and RNA flag set by earlier ones.
 * Changes of graph kind, tarnu length or DNA/RNA recompute just the parts that depend on them. A
 * load fills local variables and checks them before it replaces the pool's members.
 */
#include "chemistry/sequence/sequence_data_pool.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "chemistry/common/archive_helpers.h"
#include "chemistry/common/chemistry_ids.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/frequency_table.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/strand_text.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

IMPLEMENT_SERIAL(CSequenceDataPool, CObject, 0)

namespace {

constexpr std::int16_t kPentamerWindow = 5;
// Fixed for the pentamer table whatever the settings say, and also the fallback of Temperature for
// a pool without settings.
constexpr std::int16_t kPentamerTemperature = 25;
// The table marker of the archive form.
constexpr DWORD kTablePresent = 0;
constexpr DWORD kTableAbsent = 0xFFFFFFFF;

// The accession, else the file name without its extension, else "New".
CString SequenceName(const CString& accession, const CString& fileName) {
    if (!accession.IsEmpty())
        return accession;
    std::string name = fileName.c_str();
    // Cuts at the last dot: "a.b.seq" becomes "a.b", while ".seq" leaves nothing and falls through
    // to the string resource.
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    if (!name.empty())
        return CString(name.c_str());
    CString text;
    text.LoadString(IDS_NEW_SEQUENCE);
    return text;
}

// The T and U counts move to the letter the sequence now uses.
void MoveTU(CompositionCounts& counts, bool toRna) {
    // The counts are added, not swapped, so a mixed sequence merges: T 3 and U 2 become T 0 and U
    // 5 for RNA.
    DWORD& t = counts.m_count[CompositionCounts::LetterIndex('T')];
    DWORD& u = counts.m_count[CompositionCounts::LetterIndex('U')];
    if (toRna) {
        u += t;
        t = 0;
    } else {
        t += u;
        u = 0;
    }
}

// No element count goes before the numbers, so the size and order of m_count are part of the
// archive form, and ReadComposition must loop the same way.
void WriteComposition(CArchive& ar, const CompositionCounts& counts) {
    for (const DWORD count : counts.m_count)
        ar << count;
}

CompositionCounts ReadComposition(CArchive& ar) {
    CompositionCounts counts;
    for (DWORD& count : counts.m_count)
        ar >> count;
    return counts;
}

void WriteTable(CArchive& ar, const CScoreTable* table) {
    if (!table) {
        ar << kTableAbsent;
        return;
    }
    ar << kTablePresent;
    ar.WriteObject(table);
}

// Callers go on after this as if their check had passed, without a return of their own, so it must
// leave by the exception.
[[noreturn]] void BadPool(const CArchive& ar) {
    AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
}

// A stored table, checked to have windows over a sequence of length letters: its own
// window when window is 0, else that window.
std::unique_ptr<CScoreTable> ReadTable(CArchive& ar, LONG length, std::int16_t window) {
    DWORD marker = 0;
    ar >> marker;
    if (marker == kTableAbsent)
        return nullptr;
    if (marker != kTablePresent)
        BadPool(ar);
    std::unique_ptr<CScoreTable> table(ReadNewObjectAs<CScoreTable>(ar));
    if (!table)
        return nullptr;
    const std::int16_t stored = table->GetWindow();
    // A length of 100 with a window of 5 has 96 windows; a length of 3 would give -1, raised to 0.
    // A stored window below 1 must come with a table count of 0.
    const LONG windows = stored < 1 ? 0 : std::max<LONG>(0, length - stored + 1);
    if ((window != 0 && stored != window) || table->GetCount() != windows)
        BadPool(ar);
    return table;
}

}  // namespace

void PendingSequence::Reset() {
    m_fileName.Empty();
    m_name.Empty();
    // Null once a pool has taken the buffer; delete[] then does nothing, so letters in use by a
    // pool are not freed here.
    delete[] m_sequence;
    m_sequence = nullptr;
    m_length = 0;
    m_firstNumber = 1;
}

PendingSequence& ThePendingSequence() {
    static PendingSequence pending;
    return pending;
}

// Builds no tables, so the three table pointers stay null and methods that use them test for that.
// The one-byte minus strand fits a tarnu length of 0 and lets EmptyMinusStrand write its
// terminator.
CSequenceDataPool::CSequenceDataPool()
    : m_minusStrand(new char[1]{}),
      m_upper(std::make_unique<CSavedTarnu>(this)),
      m_lower(std::make_unique<CSavedTarnu>(this)) {
    InstallSequence(nullptr, 0, 1);
}

CSequenceDataPool::CSequenceDataPool(CParameters* parameters)
    : m_parameters(parameters),
      m_upper(std::make_unique<CSavedTarnu>(this)),
      m_lower(std::make_unique<CSavedTarnu>(this)) {
    PendingSequence& pending = ThePendingSequence();
    m_name = SequenceName(pending.m_name, pending.m_fileName);
    // The exchange leaves the pending record without a buffer, so ownership is never held twice
    // and a later Reset cannot free these letters.
    InstallSequence(std::exchange(pending.m_sequence, nullptr), pending.m_length, pending.m_firstNumber);
    pending.m_length = 0;
    m_tarnuLength = parameters ? parameters->m_tarnuLength : 0;
    // Needs the sequence length installed above: a setting of 21 over 10 letters becomes 10.
    LimitTarnu();
    if (m_sequenceLength > 0)
        CountAndBuildTables(FALSE);
    else
        AllocateMinusStrand();
}

CSequenceDataPool::~CSequenceDataPool() = default;

// Takes ownership of letters, and reset frees the buffer held before, so the two must not be the
// same. Null becomes an empty string of length 0, which keeps m_sequence readable; a negative
// length also counts as 0. The first number is bounded with the corrected length.
void CSequenceDataPool::InstallSequence(char* letters, LONG length, LONG firstNumber) {
    if (!letters) {
        letters = new char[1]{};
        length = 0;
    }
    m_sequence.reset(letters);
    m_sequenceLength = std::max<LONG>(0, length);
    m_firstNumber = BoundFirstNumber(firstNumber, m_sequenceLength);
}

void CSequenceDataPool::LimitTarnu() {
    // The limit is applied in 32 bits before the cast: 40000 letters give 32767, which still fits
    // the 16-bit member.
    const LONG longest = std::min<LONG>(m_sequenceLength, kMaxTarnuLength);
    m_tarnuLength = static_cast<std::int16_t>(std::clamp<LONG>(m_tarnuLength, 0, longest));
    // Uses the tarnu length just limited. With 100 letters and a tarnu of 20 the last start is 80;
    // an unlimited length could make the upper bound negative, and std::clamp needs bounds in
    // order.
    m_currentPosition = std::clamp<LONG>(m_currentPosition, 0, m_sequenceLength - m_tarnuLength);
}

void CSequenceDataPool::AllocateMinusStrand() {
    // The braces zero the buffer, so the text starts empty, which tells a reader to fill it. Any
    // change of m_tarnuLength has to be followed by this call, or the buffer has the wrong size.
    m_minusStrand.reset(new char[static_cast<std::size_t>(m_tarnuLength) + 1]{});
}

float CSequenceDataPool::GetConcentrationTerm() const {
    return m_parameters ? m_parameters->m_rlnConc : 0.0f;
}

float CSequenceDataPool::GetSaltCorrection() const {
    return m_parameters ? m_parameters->m_saltCorrection : 0.0f;
}

const CFrqTable* CSequenceDataPool::GetFrqTable() const {
    return m_parameters ? m_parameters->m_frqTable : nullptr;
}

std::int16_t CSequenceDataPool::Temperature() const {
    return m_parameters ? m_parameters->m_degrC : kPentamerTemperature;
}

void CSequenceDataPool::SetSequenceFromScanner(CTextScanner& scanner) {
    char* letters = std::exchange(scanner.m_sequence, nullptr);
    // Named as a new pool is, so that a file without an accession keeps its file name.
    CString fileName;
    scanner.GetFileName(fileName);
    SetSequence(letters, scanner.m_length, scanner.m_firstNumber, SequenceName(scanner.m_name, fileName));
}

void CSequenceDataPool::SetSequence(char* letters, LONG length, LONG firstNumber, const CString& name) {
    m_name = name;
    ReplaceSequence(letters, length, firstNumber);
}

void CSequenceDataPool::ReplaceSequence(char* letters, LONG length, LONG firstNumber) {
    // Read before the resets below, which would otherwise lose the fact that a frequency table was
    // in use.
    const BOOL hadFrequency = m_frequencyTable != nullptr;
    m_mainTable.reset();
    m_pentamerTable.reset();
    m_frequencyTable.reset();
    InstallSequence(letters, length, firstNumber);
    // A pool made without letters has no tarnu yet: the settings give its length.
    if (m_tarnuLength < 1 && m_parameters)
        m_tarnuLength = m_parameters->m_tarnuLength;
    LimitTarnu();
    // The flag follows the new letters, not the old ones.
    m_rna = 0;
    m_composition = {};
    // RecountProduct returns without writing when a primer is missing, so the old product's counts
    // have to be cleared here.
    m_productComposition = {};
    CountAndBuildTables(hadFrequency);
    RecountProduct();
}

void CSequenceDataPool::RecountProduct() {
    const TarnuRecord& upper = m_upper->GetCurrent();
    const TarnuRecord& lower = m_lower->GetCurrent();
    if (upper.IsEmpty() || lower.IsEmpty())
        return;
    CountCompositionRegion(&m_productComposition, GetSequence(), m_sequenceLength, upper.m_position,
                           static_cast<WORD>(upper.m_length), lower.m_position, static_cast<WORD>(lower.m_length));
}

// Sets the RNA flag but does not clear it, so callers start with m_rna at 0. The flag is settled
// before the tables are built, since they read it through GetRna.
void CSequenceDataPool::CountAndBuildTables(BOOL withFrequency) {
    CountComposition(&m_composition, GetSequence(), m_sequenceLength);
    if (std::memchr(GetSequence(), 'U', static_cast<std::size_t>(m_sequenceLength)))
        m_rna = 1;
    BuildScoreTables(withFrequency, TRUE);
    AllocateMinusStrand();
}

// Resolves a requested graph to one that can be shown: Tm at a tarnu length of 50 stays Tm, at 51
// it becomes GC%. The other three kinds do not depend on the length.
std::int16_t CSequenceDataPool::MainKindFor(int graph) const {
    switch (graph) {
        case CScoreTable::stability: return CScoreTable::stability;
        case CScoreTable::gcPercent: return CScoreTable::gcPercent;
        case CScoreTable::degeneracy: return CScoreTable::degeneracy;
        default:
            // Tm, the default graph, also for a kind the settings should not hold.
            return m_tarnuLength <= kMaxTmWindow ? CScoreTable::meltingTemp : CScoreTable::gcPercent;
    }
}

// Expects m_mainTable to exist. The table object is kept and refilled, so callers that want its
// relative thresholds on the new values apply them afterwards.
std::int16_t CSequenceDataPool::ComputeMainTable(std::int16_t kind) {
    if (kind == CScoreTable::stability) {
        m_mainTable->ComputeStabilityAt(Temperature());
    } else if (kind == CScoreTable::degeneracy) {
        // A local array whose values are lent to the table; it has to live until Compute returns,
        // and the table's input is emptied before the array goes.
        const CPairEnergyArray input(this, CPairEnergyArray::degeneracies, 0);
        m_mainTable->SetInput(input.GetValues());
        m_mainTable->Compute(kind);
        // The input goes with this call.
        m_mainTable->SetInput({});
    } else {
        m_mainTable->Compute(kind);
    }
    return kind;
}

void CSequenceDataPool::ComputePentamerTable() {
    m_pentamerTable->SetDerived(true);
    // Does not use Temperature(), so a change of the settings' temperature needs no recompute of
    // this table.
    m_pentamerTable->ComputeStabilityAt(kPentamerTemperature);
}

// Replaces the main table with a new object, so thresholds set on the old one are lost unless the
// caller saves them. Passing FALSE leaves the existing pentamer or frequency table in place.
void CSequenceDataPool::BuildScoreTables(BOOL withFrequency, BOOL withPentamer) {
    if (withPentamer) {
        m_pentamerTable = std::make_unique<CScoreTable>(this, kPentamerWindow, std::span<const WORD>());
        ComputePentamerTable();
    }
    m_mainTable = std::make_unique<CScoreTable>(this, m_tarnuLength, std::span<const WORD>());
    // The kind used is not written back to the settings. With Tm set, a tarnu of 60 shows GC%, and
    // a rebuild at 20 shows Tm again.
    ComputeMainTable(MainKindFor(m_parameters ? int{m_parameters->m_graph} : int{CScoreTable::meltingTemp}));
    if (withFrequency)
        BuildFrequencyTable();
}

void CSequenceDataPool::BuildFrequencyTable() {
    // Dropped first, so that no table of an earlier k-mer table survives when the settings now
    // have none.
    m_frequencyTable.reset();
    // Without a k-mer table there is nothing to count.
    if (!GetFrqTable())
        return;
    m_frequencyTable = std::make_unique<CScoreTable>(this);
    m_frequencyTable->SetDerived(true);
    m_frequencyTable->Compute(CScoreTable::frequency);
}

// Kind is input and output: 1 (Tm) with a tarnu of 60 comes back as 2 (GC%). It is resolved and
// stored in the settings even when there is no main table to recompute.
void CSequenceDataPool::SetGraphType(BYTE& kind) {
    const std::int16_t shown = MainKindFor(kind);
    if (m_mainTable) {
        ComputeMainTable(shown);
        if (shown != CScoreTable::degeneracy)
            m_mainTable->ApplyRelativeThresholds();
    }
    kind = static_cast<BYTE>(shown);
    if (m_parameters)
        m_parameters->m_graph = kind;
}

void CSequenceDataPool::SetTarnuLength(std::int16_t length) {
    m_tarnuLength = length;
    LimitTarnu();
    if (m_mainTable) {
        float upper = 0, lower = 0, relativeUpper = 0, relativeLower = 0;
        // Read before the rebuild destroys the old table. Only the relative pair is put back; the
        // absolute pair belongs to values of the old window length.
        m_mainTable->GetAllThresholds(upper, lower, relativeUpper, relativeLower);
        BuildScoreTables(FALSE, FALSE);
        m_mainTable->SetRelativeThresholds(relativeUpper, relativeLower);
    }
    AllocateMinusStrand();
}

// Acts only while stability is the graph shown; other kinds are left as they are. The relative
// thresholds are applied again because the values under them have changed.
void CSequenceDataPool::RecomputeStabilityGraph() {
    if (!m_mainTable || m_mainTable->GetKind() != CScoreTable::stability)
        return;
    ComputeMainTable(CScoreTable::stability);
    m_mainTable->ApplyRelativeThresholds();
}

void CSequenceDataPool::RecomputeTmGraph() {
    // The length test keeps the Tm limit of MainKindFor, which this direct call to
    // ComputeMainTable would bypass.
    if (!m_mainTable || m_mainTable->GetKind() != CScoreTable::meltingTemp || m_tarnuLength > kMaxTmWindow)
        return;
    ComputeMainTable(CScoreTable::meltingTemp);
    m_mainTable->ApplyRelativeThresholds();
}

// The flag flips first because the steps below follow it, and the letters are converted before the
// tables read them. The slots come after the pentamer table, which they can reach through
// CSequenceSource. A degeneracy graph is left as it is. The minus strand is emptied because its
// text was written in the old alphabet.
void CSequenceDataPool::ToggleDnaRna() {
    m_rna = m_rna ? 0 : 1;
    MoveTU(m_composition, m_rna != 0);
    MoveTU(m_productComposition, m_rna != 0);
    ConvertTU(m_sequence.get(), m_rna != 0);
    if (m_mainTable && m_mainTable->GetKind() != CScoreTable::degeneracy) {
        ComputeMainTable(MainKindFor(m_mainTable->GetKind()));
        m_mainTable->ApplyRelativeThresholds();
    }
    if (m_pentamerTable)
        ComputePentamerTable();
    m_upper->RecomputePentamers();
    m_lower->RecomputePentamers();
    EmptyMinusStrand();
}

void CSequenceDataPool::ClearPrimers() {
    m_upper->Clear();
    m_lower->Clear();
    // Cleared by hand, since RecountProduct leaves the counts unchanged for empty slots.
    m_productComposition = {};
}

void CSequenceDataPool::FormatPrimerName(CString& text, char slot, char separator) const {
    const TarnuRecord& record = GetSlot(slot)->GetCurrent();
    // An upper primer of 20 letters at number 101 in sequence "abc" with ':' gives "abc:101U20". A
    // slot letter other than 'U' is labelled "L", matching GetSlot.
    text.Format("%s%c%ld%s%d", m_name.c_str(), separator,
                static_cast<long>(PositionNumber(record.m_position, m_firstNumber)), slot == kUpper ? "U" : "L",
                record.m_length);
}

// The two halves must list the fields in the same order and widths, as the form has no field
// names. The settings pointer is not part of it, so a loaded pool keeps the one it has.
void CSequenceDataPool::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_rna << m_readingFrame << static_cast<WORD>(m_tarnuLength) << m_unknownPartLength << m_unknownPartGC
           << m_sequenceLength << m_firstNumber << m_currentPosition;
        WriteCountedString(ar, m_sequenceLength > 0 ? m_sequence.get() : nullptr);
        WriteCountedString(ar, m_minusStrand[0] ? m_minusStrand.get() : nullptr);
        ar << m_name;
        WriteComposition(ar, m_composition);
        WriteComposition(ar, m_productComposition);
        WriteTable(ar, m_mainTable.get());
        WriteTable(ar, m_pentamerTable.get());
        WriteTable(ar, m_frequencyTable.get());
        ar.WriteObject(m_upper.get());
        ar.WriteObject(m_lower.get());
        return;
    }

    BYTE rna = 0, readingFrame = 0;
    std::int16_t tarnuLength = 0;
    LONG unknownLength = 0, unknownGC = 0, length = 0, firstNumber = 0, position = 0;
    ar >> rna >> readingFrame >> tarnuLength >> unknownLength >> unknownGC >> length >> firstNumber >> position;
    char* text = nullptr;
    ReadCountedString(ar, text);
    // Owned at once, so that a later throw frees the text; the raw pointer is then set back to
    // null for the second read.
    std::unique_ptr<char[]> sequence(text);
    text = nullptr;
    ReadCountedString(ar, text);
    std::unique_ptr<char[]> minusStrand(text);
    // The letters must be what the length says, and the tarnu a window of them.
    const LONG letters = sequence ? static_cast<LONG>(std::strlen(sequence.get())) : 0;
    // With 100 letters and a tarnu of 20, positions 0 to 80 pass. The tarnu is compared with the
    // length first, so the subtraction cannot go negative. The first number must be one that
    // BoundFirstNumber leaves unchanged.
    if (length < 0 || letters != length || tarnuLength < 0 || tarnuLength > length || position < 0 ||
        position > length - tarnuLength || firstNumber != BoundFirstNumber(firstNumber, length))
        BadPool(ar);
    CString name;
    ar >> name;
    const CompositionCounts composition = ReadComposition(ar);
    const CompositionCounts productComposition = ReadComposition(ar);
    std::unique_ptr<CScoreTable> mainTable = ReadTable(ar, length, tarnuLength);
    std::unique_ptr<CScoreTable> pentamerTable = ReadTable(ar, length, kPentamerWindow);
    std::unique_ptr<CScoreTable> frequencyTable = ReadTable(ar, length, 0);
    std::unique_ptr<CSavedTarnu> upper(ReadNewObjectAs<CSavedTarnu>(ar));
    std::unique_ptr<CSavedTarnu> lower(ReadNewObjectAs<CSavedTarnu>(ar));
    // Both slots are used without a null test throughout the class, so a form without one is
    // refused.
    if (!upper || !lower)
        BadPool(ar);
    // Primer positions lie in the sequence, so that their numbers fit.
    for (const CSavedTarnu* slot : {upper.get(), lower.get()})
        for (const TarnuRecord* record : {&slot->GetCurrent(), &slot->GetPrevious()})
            if (record->m_position < 0 || record->m_position > length)
                BadPool(ar);

    // No check refuses the form from here on. The tarnu length is set before AllocateMinusStrand,
    // which sizes its buffer by it.
    m_rna = rna;
    m_readingFrame = readingFrame;
    m_tarnuLength = tarnuLength;
    m_unknownPartLength = unknownLength;
    m_unknownPartGC = unknownGC;
    InstallSequence(sequence.release(), length, firstNumber);
    m_currentPosition = position;
    AllocateMinusStrand();
    // A stored text of another length than the tarnu does not fit the buffer.
    if (minusStrand && static_cast<LONG>(std::strlen(minusStrand.get())) == tarnuLength)
        std::memcpy(m_minusStrand.get(), minusStrand.get(), static_cast<std::size_t>(tarnuLength));
    m_name = name;
    m_composition = composition;
    m_productComposition = productComposition;
    m_mainTable = std::move(mainTable);
    m_pentamerTable = std::move(pentamerTable);
    m_frequencyTable = std::move(frequencyTable);
    // The archive created these tables and the slots below without this pool, so they are tied to
    // it before they read letters through it.
    for (CScoreTable* table : {m_mainTable.get(), m_pentamerTable.get(), m_frequencyTable.get()})
        if (table)
            table->SetPool(this);
    m_upper = std::move(upper);
    m_lower = std::move(lower);
    m_upper->SetOwner(this);
    m_lower->SetOwner(this);
}
