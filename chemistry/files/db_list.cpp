/*
 * Keeps the records of a strand database and moves them to and from an archive. The list owns the
 * text buffers through plain pointers: adding a record takes them over, removing one hands them to
 * the caller, and the destructor frees the rest. Storing and loading share one fixed field order,
 * and loaded records pass through a temporary list before they join this one.
 */
#include "chemistry/files/db_list.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "chemistry/common/archive_helpers.h"

IMPLEMENT_SERIAL(CDBList, CObject, 0)

namespace {

// Sixteen bytes of values, the number and four text lengths.
constexpr std::uint64_t kMinStoredRecordSize = 16 + 4 + 4 * 4;

void StoreRecord(CArchive& ar, const DBRecord& r) {
    StoreDBRecordHead(ar, r);
    for (const char* text : {r.m_id, r.m_sequence, r.m_reference, r.m_comments})
        WriteCountedString(ar, text);
}

// Fills the record, which owns what has been read when this throws.
void LoadRecord(CArchive& ar, DBRecord& r) {
    LoadDBRecordHead(ar, r);
    for (char** text : {&r.m_id, &r.m_sequence, &r.m_reference, &r.m_comments})
        ReadCountedString(ar, *text);
}

// For an empty list only -1 passes.
bool IsIndexOrNone(LONG index, std::size_t size) {
    return index == -1 || (index >= 0 && static_cast<std::size_t>(index) < size);
}

}  // namespace

void StoreDBRecordHead(CArchive& ar, const DBRecord& r) {
    ar << r.m_flags << r.m_displayLines << r.m_multiplexLevel << r.m_dimerStability << r.m_bestEfficiency
       << r.m_perfectEfficiency << r.m_tm << r.m_month << r.m_day << r.m_year << r.m_number;
}

// Must read in exactly the order StoreDBRecordHead writes, since the archive holds no field names.
void LoadDBRecordHead(CArchive& ar, DBRecord& r) {
    ar >> r.m_flags >> r.m_displayLines >> r.m_multiplexLevel >> r.m_dimerStability >> r.m_bestEfficiency >>
        r.m_perfectEfficiency >> r.m_tm >> r.m_month >> r.m_day >> r.m_year >> r.m_number;
}

CDBList::~CDBList() {
    for (DBRecord& record : m_records)
        FreeDBRecordStrings(record);
}

int CDBList::Add(const DBRecord& record) {
    m_records.push_back(record);
    return GetSize() - 1;
}

void CDBList::InsertAt(int index, const DBRecord& record) {
    // An index equal to the size is allowed and appends.
    if (index < 0 || index > GetSize())
        throw std::out_of_range("CDBList::InsertAt");
    m_records.insert(m_records.begin() + index, record);
}

DBRecord CDBList::RemoveAt(int index) {
    // A bad index throws here, before anything changes. The copy takes the text pointers along,
    // and erasing a record does not free them.
    DBRecord record = m_records.at(static_cast<std::size_t>(index));
    m_records.erase(m_records.begin() + index);
    if (m_highlightedCount > GetSize())
        m_highlightedCount = GetSize();
    return record;
}

void CDBList::IncHighlighted() {
    if (m_highlightedCount < GetSize())
        ++m_highlightedCount;
}

void CDBList::DecHighlighted() {
    if (m_highlightedCount > 0)
        --m_highlightedCount;
}

void CDBList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_highlightedCount) << m_firstHighlighted << m_lastHighlighted
           << static_cast<DWORD>(m_records.size());
        for (const DBRecord& record : m_records)
            StoreRecord(ar, record);
        return;
    }
    DWORD count = 0;
    LONG first = -1;
    LONG last = -1;
    DWORD size = 0;
    ar >> count >> first >> last >> size;
    // Dividing avoids the overflow that size times 36 could cause. With 100 bytes left, at most 2
    // records are accepted.
    if (size > ar.Remaining() / kMinStoredRecordSize)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    // Indexes are checked against the joined list: loading 5 records into a list of 3 allows
    // indexes up to 7.
    const std::size_t total = m_records.size() + size;
    if (count > total || !IsIndexOrNone(first, total) || !IsIndexOrNone(last, total))
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);

    // Read into a list of its own, so that a failure leaves this one untouched.
    CDBList loaded;
    loaded.m_records.reserve(size);
    for (DWORD i = 0; i < size; ++i) {
        // The record joins the temporary list before its texts are read, so a throw midway still
        // frees those already read.
        DBRecord& record = loaded.m_records.emplace_back();
        LoadRecord(ar, record);
    }
    // Reserving first means the insert need not allocate. A failure after it would leave both
    // lists owning the same texts.
    m_records.reserve(total);
    m_records.insert(m_records.end(), loaded.m_records.begin(), loaded.m_records.end());
    loaded.m_records.clear();  // the texts are this list's now
    m_highlightedCount = static_cast<LONG>(count);
    m_firstHighlighted = first;
    m_lastHighlighted = last;
}
