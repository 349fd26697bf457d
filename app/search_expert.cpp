/*
 * Keeps the marked positions and the search ranges that belong to one sequence. Construction sizes
 * the tables from the pool and then sets the default ranges. A later change of pool or sequence
 * makes the tables again but only fits the existing ranges to the new lengths. Without a pool,
 * both lengths count as zero.
 */
#include "app/search_expert.h"

#include <algorithm>

#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

namespace {

SearchExpertMaker g_maker = nullptr;

}  // namespace

void RegisterSearchExpertMaker(SearchExpertMaker maker) {
    g_maker = maker;
}

// The fallback object comes from new and nothing here keeps it, so the caller has to delete it.
CSearchExpert* MakeSearchExpert(CSequenceDoc* doc, const CSequenceDataPool* pool) {
    return g_maker ? g_maker(doc, pool) : new CSearchExpert(pool);
}

CSearchExpert::CSearchExpert(const CSequenceDataPool* pool) : m_pool(pool) {
    MakeTables();
    ResetRanges();
}

// A bad index still yields a usable reference, so callers need no check, but what they write then
// lands in the scratch table.
CBitArray& CSearchExpert::GetTable(int index) {
    return index >= 0 && index < kTableCount ? m_tables[static_cast<std::size_t>(index)] : m_scratch;
}

const CBitArray& CSearchExpert::GetTable(int index) const {
    return index >= 0 && index < kTableCount ? m_tables[static_cast<std::size_t>(index)] : m_scratch;
}

void CSearchExpert::SetCurrentTableIndex(std::int16_t index) {
    if (index >= 0 && index < kTableCount)
        m_currentTable = index;
}

LONG CSearchExpert::CountMarked() const {
    LONG count = 0;
    for (const CBitArray& table : m_tables)
        count += table.GetCount();
    return count;
}

void CSearchExpert::AttachPool(const CSequenceDataPool* pool) {
    m_pool = pool;
    MakeTables();
    SyncRanges();
}

void CSearchExpert::OnSequenceEdited() {
    MakeTables();
    SyncRanges();
}

void CSearchExpert::ResetData() {
    for (CBitArray& table : m_tables)
        table.RemoveAll();
    m_scratch.RemoveAll();
    m_searchState = 0;
    ResetRanges();
}

void CSearchExpert::ResetRanges() {
    const LONG n = m_pool ? m_pool->GetSequenceLength() : 0;
    const LONG l = m_pool ? m_pool->GetTarnuLength() : 0;
    m_currentStart = m_upperStart = m_lowerStart = 0;
    m_currentEnd = m_upperEnd = m_lowerEnd = std::max<LONG>(n - l, 0);
    // With N = 1000 and L = 20 the minimum is 150, since 2L is 40; with N = 300 it is 40.
    m_productMin = 2 * l <= 150 && n >= 400 ? 150 : 2 * l;
    m_productMax = n;
    SyncRanges();
}

void CSearchExpert::SyncRanges() {
    const LONG n = m_pool ? m_pool->GetSequenceLength() : 0;
    const std::int16_t l = m_pool ? m_pool->GetTarnuLength() : 0;
    // A tarnu of 5 against a minimum of 7 gives 4, and a length of 0 stops at 0 instead of going
    // negative.
    if (l <= m_palindromeMin)
        m_palindromeMin = static_cast<std::int16_t>(std::max(l - 1, 0));
    else if (l >= 7)
        m_palindromeMin = 7;
    const LONG lastStart = std::max<LONG>(n - l, 0);
    m_upperEnd = std::min(m_upperEnd, lastStart);
    m_lowerEnd = std::min(m_lowerEnd, lastStart);
    if (m_productMin < 2 * l || n < 400)
        m_productMin = 2 * l;
    // This comes after the 2L rule so that the sequence length wins: N = 30 and L = 20 give 40
    // first, then 30.
    m_productMin = std::min(m_productMin, n);
    // A maximum of 0 counts as not set and becomes the whole sequence.
    if (m_productMax == 0 || m_productMax > n)
        m_productMax = n;
}

void CSearchExpert::MakeTables() {
    const LONG length = m_pool ? m_pool->GetSequenceLength() : 0;
    for (CBitArray& table : m_tables)
        table = CBitArray(length);
    m_scratch = CBitArray(length);
    // The statistics belonged to the discarded tables, so the search counts as not done.
    m_searchState = 0;
}

void CSearchExpert::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_currentTable;
        for (CBitArray& table : m_tables)
            table.Serialize(ar);
        return;
    }
    std::int16_t current = 0;
    ar >> current;
    if (current < 0 || current >= kTableCount)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    // Each table reads into copies, so a bad one leaves every table as it was.
    std::array<CBitArray, kTableCount> read;
    for (std::size_t i = 0; i < read.size(); ++i) {
        // The copy takes the present table's size first, because loading checks the stored size
        // against it.
        read[i] = CBitArray(m_tables[i].GetSize());
        read[i].Serialize(ar);
    }
    // Nothing of the object changes before this point; an exception from any of the three reads
    // leaves the tables and the index alone.
    m_tables.swap(read);
    m_currentTable = current;
}
