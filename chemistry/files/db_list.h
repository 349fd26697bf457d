#pragma once
// The record list of a strand database: records in list order with the list pane's
// highlighted range and count.
#include <algorithm>
#include <vector>

#include "chemistry/files/db_record.h"
#include "platform/core/archive.h"
#include "platform/core/object.h"

// The 16 bytes of a stored record before its texts: flags, display lines, level, dimer,
// best and perfect-match efficiency, Tm, month, day, year, then the u32 number.
void StoreDBRecordHead(CArchive& ar, const DBRecord& record);
void LoadDBRecordHead(CArchive& ar, DBRecord& record);

class CDBList : public CObject {
    DECLARE_SERIAL(CDBList)
public:
    // Empty, nothing highlighted.
    CDBList() = default;
    // Frees the texts of every record.
    ~CDBList() override;
    CDBList(const CDBList&) = delete;
    CDBList& operator=(const CDBList&) = delete;

    int GetSize() const { return static_cast<int>(m_records.size()); }
    // Throw std::out_of_range outside the list.
    const DBRecord& GetAt(int index) const { return m_records.at(static_cast<std::size_t>(index)); }
    DBRecord& ElementAt(int index) { return m_records.at(static_cast<std::size_t>(index)); }
    // Appends a copy of the record and returns its index; from then on the list owns
    // the record's texts. When it throws, the texts stay the caller's.
    int Add(const DBRecord& record);
    // Inserts before index (0 .. size); the list owns the texts from then on.
    void InsertAt(int index, const DBRecord& record);
    // Takes the record out of the list and returns it; its texts become the caller's.
    DBRecord RemoveAt(int index);
    // Sorts the records stably by less (a strict weak order).
    template <class Less>
    void Sort(Less less) {
        std::stable_sort(m_records.begin(), m_records.end(), less);
    }

    // The highlighted range as the list pane last set it; -1 for none.
    void GetSelection(LONG& first, LONG& last) const {
        first = m_firstHighlighted;
        last = m_lastHighlighted;
    }
    void SetSelection(LONG first, LONG last) {
        m_firstHighlighted = first;
        m_lastHighlighted = last;
    }
    // Kept by Inc and Dec, not recounted from the flags.
    LONG GetHighlightedCount() const { return m_highlightedCount; }
    // Never above the number of records.
    void IncHighlighted();
    // Never below 0.
    void DecHighlighted();

    // Highlighted count (u32), first and last highlighted (i32), the record count (u32),
    // then each record field by field with its texts as counted strings. Loading
    // appends; a count or index that does not fit the file or the list throws
    // CArchiveException and leaves the list as it was.
    void Serialize(CArchive& ar) override;

private:
    std::vector<DBRecord> m_records;
    LONG m_firstHighlighted = -1;
    LONG m_lastHighlighted = -1;
    LONG m_highlightedCount = 0;
};
