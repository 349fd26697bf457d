/*
 * Holds two primer records, the current one and the one it replaced, and keeps their pentamer
 * energies in step with their letters. A new primer enters through SetFromSequence or SetFromText,
 * which clamp the request and pass it to SetLetters; that backs up the current record before
 * overwriting it, so a later swap can bring it back. The pool must be set before energies are
 * computed, because the DNA/RNA flag and the pentamer table are read from it.
 */
#include "chemistry/sequence/primer_slot.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "chemistry/sequence/score_table.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/archive.h"

IMPLEMENT_SERIAL(CSavedTarnu, CObject, 0)

namespace {

constexpr int kPentamer = 5;

}  // namespace

void TarnuRecord::Write(CArchive& ar) const {
    ar.Write(m_letters, sizeof m_letters);
    for (const std::int16_t dg : m_pentamerDG)
        ar << dg;
    ar << m_length << m_position << m_rangeLow << m_rangeHigh;
}

void TarnuRecord::Read(CArchive& ar) {
    TarnuRecord record;
    ar.ReadExact(record.m_letters, sizeof record.m_letters);
    for (std::int16_t& dg : record.m_pentamerDG)
        ar >> dg;
    ar >> record.m_length >> record.m_position >> record.m_rangeLow >> record.m_rangeHigh;
    // The array has 202 places, so the scan can return 201 or 202; both are refused, which leaves
    // a NUL within every accepted record.
    const auto letters = ::strnlen(record.m_letters, sizeof record.m_letters);
    if (record.m_length < 0 || record.m_length > kMaxLetters || letters > kMaxLetters)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    *this = record;
}

void CSavedTarnu::SetLetters(const char* letters, LONG position, int length, BOOL complement) {
    m_previous = m_current;
    TarnuRecord& record = m_current;
    // Clearing the whole array supplies the terminating NUL, so length must be at most 200, and
    // letters must not point into m_current.
    std::memset(record.m_letters, 0, sizeof record.m_letters);
    std::memcpy(record.m_letters, letters, static_cast<std::size_t>(length));
    if (complement)
        ReverseInPlace(record.m_letters, length, TRUE, m_pool->GetRna());
    record.m_position = position;
    record.m_length = static_cast<std::int16_t>(length);
    ComputePentamerDG(record);
}

void CSavedTarnu::SetFromSequence(LONG position, std::int16_t length, BOOL complement) {
    const LONG sequenceLength = m_pool->GetSequenceLength();
    position = std::clamp<LONG>(position, 0, std::max<LONG>(sequenceLength, 0));
    // With 1000 letters in the sequence, position 950 and length 80 give n = 50; a position at the
    // very end gives 0 and so an empty record.
    const int n = std::clamp<LONG>(length, 0, std::min<LONG>(TarnuRecord::kMaxLetters, sequenceLength - position));
    SetLetters(m_pool->GetSequence() + position, position, n, complement);
}

void CSavedTarnu::SetFromText(const char* text, LONG position, std::int16_t length) {
    const auto available = ::strnlen(text, TarnuRecord::kMaxLetters);
    const int n = static_cast<int>(std::clamp<std::size_t>(length > 0 ? length : 0, 0, available));
    SetLetters(text, position, n, FALSE);
}

void CSavedTarnu::BackupAndSetPosition(LONG position) {
    m_previous = m_current;
    m_current.m_position = position;
}

void CSavedTarnu::SwapWithPrevious() {
    std::swap(m_current, m_previous);
}

void CSavedTarnu::MirrorPositions(LONG sequenceLength) {
    // Both records are mirrored so that an undo still fits the new strand: in 1000 letters, 20 at
    // 100 move to 880, and a second call moves them back.
    for (TarnuRecord* record : {&m_current, &m_previous})
        if (!record->IsEmpty())
            record->m_position = sequenceLength - record->m_length - record->m_position;
}

void CSavedTarnu::Clear() {
    m_current = TarnuRecord{};
    m_previous = TarnuRecord{};
}

bool CSavedTarnu::IsEmpty(BOOL current) const {
    return (current ? m_current : m_previous).IsEmpty();
}

void CSavedTarnu::ComputePentamerDG(TarnuRecord& record) const {
    if (record.IsEmpty()) {
        record = TarnuRecord{};
        return;
    }
    std::fill(std::begin(record.m_pentamerDG), std::end(record.m_pentamerDG), std::int16_t{0});
    const BYTE rna = m_pool->GetRna();
    // 20 letters fill places 0 to 15; the other places keep the 0 from the fill, as does the whole
    // array for fewer than 5 letters.
    for (int k = 0; k + kPentamer <= record.m_length; ++k)
        record.m_pentamerDG[k] = StretchFreeEnergy(record.m_letters, k, kPentamer, rna, kStabilityTemperature);
    const CScoreTable* pentamers = m_pool->GetPentamerTable();
    record.m_rangeLow = pentamers ? pentamers->GetMinimum() : 0.0f;
    record.m_rangeHigh = pentamers ? pentamers->GetMaximum() : 0.0f;
}

void CSavedTarnu::RecomputePentamers() {
    ComputePentamerDG(m_current);
    if (!m_previous.IsEmpty())
        ComputePentamerDG(m_previous);
}

void CSavedTarnu::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        m_current.Write(ar);
        m_previous.Write(ar);
        return;
    }
    TarnuRecord current, previous;
    current.Read(ar);
    previous.Read(ar);
    m_current = current;
    m_previous = previous;
}
