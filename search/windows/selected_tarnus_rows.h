#pragma once
// The rows of the Selected Tarnus list: one per marked start position of a memory
// table, with Tm, 3'-terminal stability (or degeneracy) and GC clamp, sorted by up
// to four keys.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CBitArray;
class CSequenceDataPool;

struct SelectedTarnuRow {
    LONG m_position = 0;
    std::int16_t m_tm = 0;       // degC x 10
    std::int16_t m_gcClamp = 0;  // largest pentamer stability, 0.1 kcal/mol, positive = stabilizing
    double m_third = 0;          // 3'-terminal stability in kcal/mol, or the degeneracy
};

class SelectedTarnuRows {
public:
    static constexpr int kColumns = 5;
    // One key byte per column: -1 never a key, 0 not a key, n the n-th key.
    using SortKeys = std::array<signed char, kColumns>;

    // Rows for the members whose tarnu fits into the sequence, in position order.
    void Build(const CSequenceDataPool& pool, const CBitArray& table, bool upperSide);
    // Tm, third value and GC clamp again for the rows there are (no re-sort).
    void Recompute(const CSequenceDataPool& pool);
    // The third value for the other side (degeneracy stays).
    void SetSide(const CSequenceDataPool& pool, bool upperSide);
    // Rows with equal keys keep their order.
    void Sort(const SortKeys& keys);
    // -1 when no row has the position.
    LONG FindRow(LONG position) const;

    // The report body after the title block (rules, headers, one line per row).
    void WriteReport(CString& out, LONG firstNumber) const;
    // The third value as the list and the report show it, in a field of width.
    CString ThirdText(double value, int width) const;

    const std::vector<SelectedTarnuRow>& Rows() const { return m_rows; }
    bool ShowsDegeneracy() const { return m_degeneracy; }
    bool IsUpperSide() const { return m_upperSide; }

private:
    void Fill(const CSequenceDataPool& pool, SelectedTarnuRow& row) const;
    double Third(const CSequenceDataPool& pool, LONG position) const;
    // Negative when a comes first.
    int Compare(const SelectedTarnuRow& a, const SelectedTarnuRow& b, const SortKeys& keys) const;

    std::vector<SelectedTarnuRow> m_rows;
    bool m_upperSide = true;
    bool m_degeneracy = false;
    int m_length = 0;
};
