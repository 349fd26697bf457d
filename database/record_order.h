#pragma once
// The multi-key order of the database list: one key priority per column (0 not a
// key, 1.. priority, -1 no button), and the eight column comparators.
#include <array>

#include "chemistry/files/db_record.h"

constexpr int kDatabaseColumns = 9;
using DatabaseSortKeys = std::array<signed char, kDatabaseColumns>;

// -1, 0, 1 for one column's rule (columns 1 .. 8).
int CompareRecordNumbers(const DBRecord& a, const DBRecord& b);
int CompareRecordDates(const DBRecord& a, const DBRecord& b);
int CompareRecordIds(const DBRecord& a, const DBRecord& b);
int CompareRecordSequences(const DBRecord& a, const DBRecord& b);
int CompareRecordReferences(const DBRecord& a, const DBRecord& b);
int CompareRecordDimers(const DBRecord& a, const DBRecord& b);
int CompareRecordEfficiencies(const DBRecord& a, const DBRecord& b);
int CompareRecordTms(const DBRecord& a, const DBRecord& b);

// Priority 1, 2, ... in turn: the column holding it decides unless its rule finds the
// records equal; column 0 is passed over; equal when a priority is held by no column.
int CompareRecords(const DatabaseSortKeys& keys, const DBRecord& a, const DBRecord& b);
