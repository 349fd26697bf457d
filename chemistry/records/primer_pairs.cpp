/*
 * Stores primer pairs in a growable array and moves them, with the settings snapshot, to and from
 * an archive field by field. Array growth goes through SetSize, which Add, copying and loading
 * share, so the block, count and capacity change together there or by the swap that ends a load.
 * Reads fill a temporary first and take it over last, so an archive exception leaves the old
 * contents intact. Write and Read must keep the same field order.
 */
#include "chemistry/records/primer_pairs.h"

#include <algorithm>
#include <cmath>

#include "chemistry/settings/parameter_values.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

void PrimerPairRecord::Write(CArchive& ar) const {
    ar << m_upperPosition << m_lowerPosition << m_upperLength << m_lowerLength << m_annealingTemp << m_productGC;
}

void PrimerPairRecord::Read(CArchive& ar) {
    PrimerPairRecord read;
    ar >> read.m_upperPosition >> read.m_lowerPosition >> read.m_upperLength >> read.m_lowerLength >>
        read.m_annealingTemp >> read.m_productGC;
    *this = read;
}

WORD RoundToTenths(float value) {
    // The product is formed in double before the cut. Small negatives such as -0.04 reach 0.1 and
    // give 0; 7000 would give 70000 and is held at 65535, since a plain cast would not fit a WORD.
    const double tenths = std::trunc(10.0 * static_cast<double>(value) + 0.5);
    return static_cast<WORD>(std::clamp(tenths, 0.0, 65535.0));
}

CPrimerPairArray::CPrimerPairArray(const CPrimerPairArray& other) : CObject() {
    *this = other;
}

CPrimerPairArray& CPrimerPairArray::operator=(const CPrimerPairArray& other) {
    if (this == &other)
        return *this;
    m_growBy = other.m_growBy;
    // Emptying first drops the old block, so the next call allocates afresh under the copied
    // grow-by and has no old records to carry over.
    SetSize(0);
    SetSize(other.m_count);
    std::copy(other.m_data.get(), other.m_data.get() + other.m_count, m_data.get());
    return *this;
}

void CPrimerPairArray::SetSize(LONG count, LONG growBy) {
    if (growBy != -1)
        m_growBy = growBy;
    if (count <= 0) {
        m_data.reset();
        m_count = 0;
        m_capacity = 0;
        return;
    }
    if (count > m_capacity) {
        // Automatic growth from empty gives capacity 4, then 8 at the fifth Add; at 800 records
        // the step is 100. The sum is capped before it can overflow.
        const LONG increment = m_growBy > 0 ? m_growBy : std::clamp<LONG>(m_count / 8, 4, 1024);
        const LONG capacity = std::max<LONG>(
            count, m_capacity > LONG(0x7FFFFFFF) - increment ? LONG(0x7FFFFFFF) : m_capacity + increment);
        // Growth moves the records, so references from operator[] do not survive it.
        auto data = std::make_unique<PrimerPairRecord[]>(static_cast<std::size_t>(capacity));
        std::copy(m_data.get(), m_data.get() + m_count, data.get());
        m_data = std::move(data);
        m_capacity = capacity;
    } else if (count > m_count) {
        // Shrinking keeps the block, so slots past the count may still hold old records and must
        // be cleared before reuse.
        std::fill(m_data.get() + m_count, m_data.get() + count, PrimerPairRecord{});
    }
    m_count = count;
}

LONG CPrimerPairArray::Add(const PrimerPairRecord& record) {
    const LONG index = m_count;
    SetSize(m_count + 1);
    m_data[static_cast<std::size_t>(index)] = record;
    return index;
}

void CPrimerPairArray::WriteRecords(CArchive& ar) const {
    for (LONG i = 0; i < m_count; ++i)
        m_data[static_cast<std::size_t>(i)].Write(ar);
}

void CPrimerPairArray::ReadRecords(CArchive& ar, DWORD count) {
    // Checked before allocating: with 40 bytes left, a count of 3 is refused because only two
    // records fit.
    if (count > ar.Remaining() / PrimerPairRecord::kSize || count > 0x7FFFFFFF)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    CPrimerPairArray read;
    read.m_growBy = m_growBy;
    read.SetSize(static_cast<LONG>(count));
    for (LONG i = 0; i < read.m_count; ++i)
        read[i].Read(ar);
    std::swap(m_data, read.m_data);
    std::swap(m_count, read.m_count);
    std::swap(m_capacity, read.m_capacity);
}

void CPrimerPairArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD>(m_count));
        WriteRecords(ar);
        return;
    }
    ReadRecords(ar, ar.ReadCount());
}

bool CPrimerPairArray::operator==(const CPrimerPairArray& other) const {
    // Capacity and grow-by do not count; comparing sizes first keeps std::equal within the other
    // block.
    return m_count == other.m_count && std::equal(m_data.get(), m_data.get() + m_count, other.m_data.get());
}

PairSnapshot PairSnapshot::Take(const ParameterValues& settings) {
    PairSnapshot snapshot;
    snapshot.m_degrC = static_cast<WORD>(settings.m_degrC);
    snapshot.m_upConc = settings.m_upConc;
    snapshot.m_lpConc = settings.m_lpConc;
    snapshot.m_pMnvConc = settings.m_pMnvConc;
    snapshot.m_pMgConc = settings.m_pMgConc;
    return snapshot;
}

void PairSnapshot::Write(CArchive& ar) const {
    // The zero word fills the snapshot up to 20 bytes, and Read skips it.
    ar << m_degrC << WORD(0) << m_upConc << m_lpConc << m_pMnvConc << m_pMgConc;
}

void PairSnapshot::Read(CArchive& ar) {
    PairSnapshot read;
    WORD unused = 0;
    ar >> read.m_degrC >> unused >> read.m_upConc >> read.m_lpConc >> read.m_pMnvConc >> read.m_pMgConc;
    *this = read;
}
