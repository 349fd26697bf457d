/*
 * Keeps the memory tables and search ranges of a sequence document in step with its sequence pool.
 * Replaced letters or a new pool lead to fresh empty tables and to ranges that are clamped but
 * otherwise kept, while construction and ResetData put the ranges back to their defaults. Table
 * sizes follow the pool, so the tables must be made for the right sequence before Serialize loads
 * saved ones.
 */
#include "app/documents/search_expert.h"

#include <algorithm>

#include "app/documents/search_services.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/notify_codes.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

CSearchExpertBase* MakeSearchExpert(CSequenceDoc* doc, CSequenceDataPool* pool) {
    CSearchServices* services = GetSearchServices();
    return services ? services->MakeEngine(doc, pool) : new CSearchExpertBase(doc, pool);
}

CSearchExpertBase::CSearchExpertBase(CSequenceDoc* doc, CSequenceDataPool* pool) : m_document(doc), m_pool(pool) {
    MakeTables();
    ResetRanges();
}

CBitArray& CSearchExpertBase::GetTable(int index) {
    return index >= 0 && index < kTableCount ? m_tables[static_cast<std::size_t>(index)] : m_scratch;
}

const CBitArray& CSearchExpertBase::GetTable(int index) const {
    return index >= 0 && index < kTableCount ? m_tables[static_cast<std::size_t>(index)] : m_scratch;
}

void CSearchExpertBase::SetCurrentTableIndex(std::int16_t index) {
    if (index >= 0 && index < kTableCount)
        m_tableIndex = index;
}

// A position marked in two tables counts twice, as the three counts are simply added.
LONG CSearchExpertBase::CountMarked() const {
    LONG count = 0;
    for (const CBitArray& table : m_tables)
        count += table.GetCount();
    return count;
}

void CSearchExpertBase::AttachPool(CSequenceDataPool* pool) {
    m_pool = pool;
    MakeTables();
    SyncRanges();
}

void CSearchExpertBase::OnSequenceEdited() {
    MakeTables();
    SyncRanges();
}

void CSearchExpertBase::ResetData() {
    for (CBitArray& table : m_tables)
        table.RemoveAll();
    m_scratch.RemoveAll();
    m_state = 0;
    ResetRanges();
}

// With N = 1000 and L = 20 the ends become 980 and the product lengths 150 to 1000. With N = 300
// the minimum is 2L = 40 instead.
void CSearchExpertBase::ResetRanges() {
    const LONG n = m_pool ? m_pool->GetSequenceLength() : 0;
    const LONG l = m_pool ? m_pool->GetTarnuLength() : 0;
    m_currentStart = m_upperStart = m_lowerStart = 0;
    m_currentEnd = m_upperEnd = m_lowerEnd = std::max<LONG>(n - l, 0);
    m_productMin = 2 * l <= 150 && n >= 400 ? 150 : 2 * l;
    m_productMax = n;
    SyncRanges();
}

void CSearchExpertBase::SyncRanges() {
    const LONG n = m_pool ? m_pool->GetSequenceLength() : 0;
    const std::int16_t l = m_pool ? m_pool->GetTarnuLength() : 0;
    if (l <= m_palindromeMin)
        m_palindromeMin = static_cast<std::int16_t>(std::max(l - 1, 0));
    else if (l >= 7)
        m_palindromeMin = 7;
    const LONG lastStart = std::max<LONG>(n - l, 0);
    ClampRangeEnds(lastStart);
    // Below 400 letters the minimum is put back to 2L on each call; from 400 on, a larger chosen
    // value stays. The next line handles very short sequences: N = 30 and L = 20 give 40, then 30.
    if (m_productMin < 2 * l || n < 400)
        m_productMin = 2 * l;
    m_productMin = std::min(m_productMin, n);
    if (m_productMax == 0 || m_productMax > n)
        m_productMax = n;
}

// Ends are lowered but not raised, so after a longer sequence arrives they stay where they were.
void CSearchExpertBase::ClampRangeEnds(LONG lastStart) {
    m_upperEnd = std::min(m_upperEnd, lastStart);
    m_lowerEnd = std::min(m_lowerEnd, lastStart);
}

// Assigning new arrays drops all marks, and the state goes back to 0 because earlier results no
// longer fit the letters.
void CSearchExpertBase::MakeTables() {
    const LONG length = m_pool ? m_pool->GetSequenceLength() : 0;
    for (CBitArray& table : m_tables)
        table = CBitArray(length);
    m_scratch = CBitArray(length);
    m_state = 0;
}

void CSearchExpertBase::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_tableIndex;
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
    // The copies take the size of the present tables, which is what the stored ones have to match.
    // The swap comes after all three have been read.
    for (std::size_t i = 0; i < read.size(); ++i) {
        read[i] = CBitArray(m_tables[i].GetSize());
        read[i].Serialize(ar);
    }
    m_tables.swap(read);
    m_tableIndex = current;
}

bool CSearchExpertBase::HasSequence() const {
    return m_pool && m_pool->GetSequenceLength() > 0;
}

CParameters* CSearchExpertBase::GetSettings() const {
    return m_pool ? m_pool->GetParameters() : nullptr;
}

void CSearchExpertBase::NotifyTableChanged(LONG table) {
    NotifyDocument(NOTIFY_TABLE_CHANGED, table);
}

// The record lives on the stack, so listeners must not keep its address after Notify returns.
void CSearchExpertBase::NotifyDocument(UINT code, LONG second) {
    if (!m_document)
        return;
    NotifyRecord record;
    record.m_second = second;
    m_document->Notify(code, &record);
}

bool CSearchExpertBase::IsNewDocument() const {
    return m_document && m_document->GetCloseWithLastWindow();
}
