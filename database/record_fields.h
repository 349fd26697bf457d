#pragma once
// Cleaning of a record's texts, so that no text breaks the tab-separated file.
#include "chemistry/files/db_record.h"
#include "platform/core/cstring.h"

// ID, reference and comments: every TAB becomes a blank, every CR LF pair ";", then
// every remaining CR and LF ";". The sequence loses TABs, CRs and LFs. In place (the
// texts never grow).
void CleanRecordFields(DBRecord& record);

// An upper-case copy of the record's sequence (empty for an absent one).
CString UpperSequence(const DBRecord& record);

// A deep copy: the four texts copied.
DBRecord CopyRecordDeep(const DBRecord& record);
