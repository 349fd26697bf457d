/*
 * Orders two database records by several columns in turn. CompareRecords looks up which column
 * holds priority 1, 2 and so on, and calls that column's comparator from a table until one tells
 * the records apart. The comparators return -1, 0 or 1 and share no state.
 */
#include "database/record_order.h"

#include <cstring>

namespace {

// Takes long long so that the difference of two 32-bit numbers cannot overflow before its sign is
// read.
int Sign(long long difference) {
    return difference < 0 ? -1 : difference > 0 ? 1 : 0;
}

// Byte order; an absent text before a present one.
int CompareTexts(const char* a, const char* b) {
    // With one text absent the two flags give the order, 0 - 1 = -1 for an absent a; two absent
    // texts are equal.
    if (!a || !b)
        return Sign(static_cast<int>(a != nullptr) - static_cast<int>(b != nullptr));
    return Sign(std::strcmp(a, b));
}

using Comparator = int (*)(const DBRecord&, const DBRecord&);
// Indexed by column number, so the order must follow the columns. Column 0 has no rule, and its
// null entry must not be called.
constexpr Comparator kComparators[kDatabaseColumns] = {
    nullptr,
    CompareRecordNumbers,
    CompareRecordDates,
    CompareRecordIds,
    CompareRecordSequences,
    CompareRecordReferences,
    CompareRecordDimers,
    CompareRecordEfficiencies,
    CompareRecordTms,
};

}  // namespace

int CompareRecordNumbers(const DBRecord& a, const DBRecord& b) {
    return Sign(static_cast<long long>(a.m_number) - b.m_number);
}

int CompareRecordDates(const DBRecord& a, const DBRecord& b) {
    if (a.m_year != b.m_year)
        return Sign(static_cast<int>(a.m_year) - b.m_year);
    if (a.m_month != b.m_month)
        return Sign(static_cast<int>(a.m_month) - b.m_month);
    return Sign(static_cast<int>(a.m_day) - b.m_day);
}

int CompareRecordIds(const DBRecord& a, const DBRecord& b) {
    return CompareTexts(a.m_id, b.m_id);
}

int CompareRecordSequences(const DBRecord& a, const DBRecord& b) {
    return CompareTexts(a.m_sequence, b.m_sequence);
}

int CompareRecordReferences(const DBRecord& a, const DBRecord& b) {
    return CompareTexts(a.m_reference, b.m_reference);
}

int CompareRecordDimers(const DBRecord& a, const DBRecord& b) {
    return Sign(static_cast<int>(a.m_dimerStability) - b.m_dimerStability);
}

int CompareRecordEfficiencies(const DBRecord& a, const DBRecord& b) {
    // Descending; the unknown value (-1) sorts last.
    if (a.m_bestEfficiency != b.m_bestEfficiency)
        return Sign(static_cast<int>(b.m_bestEfficiency) - a.m_bestEfficiency);
    // Equal best values are ordered by the perfect efficiency, this time ascending.
    return Sign(static_cast<int>(a.m_perfectEfficiency) - b.m_perfectEfficiency);
}

int CompareRecordTms(const DBRecord& a, const DBRecord& b) {
    // The operands are swapped for a descending order: 60 against 55 gives -1 and comes first.
    return Sign(static_cast<int>(b.m_tm) - a.m_tm);
}

// With priority 1 on column 3 and 2 on column 1, IDs decide first and numbers break ties. A gap
// ends the search: with priorities 1 and 3 but no 2, the third is never reached. If two columns
// hold the same priority, the lower column counts.
int CompareRecords(const DatabaseSortKeys& keys, const DBRecord& a, const DBRecord& b) {
    for (int priority = 1; priority <= kDatabaseColumns; ++priority) {
        int column = -1;
        for (int c = 0; c < kDatabaseColumns; ++c)
            if (keys[static_cast<std::size_t>(c)] == priority) {
                column = c;
                break;
            }
        if (column < 0)
            return 0;
        if (column == 0)
            continue;
        if (const int result = kComparators[column](a, b))
            return result;
    }
    return 0;
}
