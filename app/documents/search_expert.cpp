#include "app/documents/search_expert.h"

#include "chemistry/sequence/sequence_data_pool.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

namespace {

SearchExpertMaker g_maker = nullptr;

}  // namespace

void RegisterSearchExpertMaker(SearchExpertMaker maker) {
    g_maker = maker;
}

CSearchExpert* MakeSearchExpert(CSequenceDoc* doc, const CSequenceDataPool* pool) {
    return g_maker ? g_maker(doc, pool) : new CSearchExpert(pool);
}

CSearchExpert::CSearchExpert(const CSequenceDataPool* pool) : m_pool(pool) {
    MakeTables();
}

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
}

void CSearchExpert::OnSequenceEdited() {
    MakeTables();
}

void CSearchExpert::ResetData() {
    for (CBitArray& table : m_tables)
        table.RemoveAll();
    m_scratch.RemoveAll();
    m_searchState = 0;
}

void CSearchExpert::MakeTables() {
    const LONG length = m_pool ? m_pool->GetSequenceLength() : 0;
    for (CBitArray& table : m_tables)
        table = CBitArray(length);
    m_scratch = CBitArray(length);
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
        read[i] = CBitArray(m_tables[i].GetSize());
        read[i].Serialize(ar);
    }
    m_tables.swap(read);
    m_currentTable = current;
}
