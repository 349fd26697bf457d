#pragma once
// Writes a strand database as the text the database document saves: one line per
// record, tab-separated, no header.
#include "chemistry/files/db_list.h"
#include "platform/core/archive.h"

// Each record as number, "*" when it has the selected mark, TAB, "month day year", then
// TAB and each of ID, sequence, reference and comments as they stand (an absent text
// writes nothing), and LF. The computed values and the other flags are not written.
void WriteDatabaseText(CArchive& ar, const CDBList& list);
