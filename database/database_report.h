#pragma once
// The text report of a strand database: the records in list order with their texts
// and, for a full analysis against a linked sequence, the conditions and each
// record's properties. Lines end with LF; the report writer makes them CR LF.
#include "chemistry/files/db_list.h"
#include "platform/core/cstring.h"

// What the report needs of the linked sequence document.
struct DatabaseReportContext {
    BOOL m_linked = FALSE;
    CString m_linkedTitle;
    float m_salt = 0;           // mM, effective
    float m_concentration = 0;  // pM
    LONG m_positiveFrom = 0;    // position numbers of the search ranges
    LONG m_positiveTo = 0;
    LONG m_negativeFrom = 0;
    LONG m_negativeTo = 0;
    int m_degrC = 0;
    BOOL m_rna = FALSE;
    int m_levelCount = 0;  // for the multiplex tags
};

// The multiplex tag of a record: "D", "SC", "M", "C" or "NC".
const char* MultiplexTag(const DBRecord& record, int levelCount);
// The short month name of strings 4410-4421 ("" outside 1-12).
CString ShortMonthName(int month);

// full: the "Full Analysis" choice (used only when linked); selectedOnly: the
// "Selected Primers Only" choice (used only when some record is marked).
CString DatabaseReportText(const CDBList* list, const DatabaseReportContext& context, BOOL full, BOOL selectedOnly);
