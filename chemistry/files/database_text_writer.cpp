/*
 * Writes each record as one line of tab-separated text, formatting the number, mark and date
 * together and then adding the four texts.
 */
#include "chemistry/files/database_text_writer.h"

#include <initializer_list>

#include "chemistry/common/archive_helpers.h"

void WriteDatabaseText(CArchive& ar, const CDBList& list) {
    for (int i = 0; i < list.GetSize(); ++i) {
        const DBRecord& record = list.GetAt(i);
        CString head;
        head.Format("%ld%s\t%d %d %d", static_cast<long>(record.m_number), (record.m_flags & DBF_SELECTED) ? "*" : "",
                    record.m_month, record.m_day, record.m_year);
        WriteCStringBytes(ar, head);
        for (const char* text : {record.m_id, record.m_sequence, record.m_reference, record.m_comments}) {
            // The tab goes out for a null text too, so later fields keep their places when read
            // back.
            ar << '\t';
            if (text)
                WriteTextBytes(ar, text);
        }
        WriteLineFeed(ar);
    }
}
