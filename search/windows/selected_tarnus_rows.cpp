/*
 * Builds and sorts the table of marked start positions, and formats it as text. Build sets the
 * length, the side and the meaning of the third value, then has Fill work out the figures of each
 * marked position that fits into the sequence. Recompute and SetSide refresh figures in place and
 * leave the order alone, so a caller that wants sorted rows calls Sort afterwards. Stabilities are
 * held as positive tenths in the score table and turn negative when shown.
 */
#include "search/windows/selected_tarnus_rows.h"

#include <algorithm>

#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/position_set.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

// Longer tarnus get the %GC formula.
constexpr int kLongestNearestNeighbour = 50;
constexpr int kPentamer = 5;
// The width of a report line: 7 characters for the number and four columns of 10.
constexpr int kReportRule = 47;
constexpr double kExponentAbove = 10000;

// An index outside the table, or a missing table, counts as stability 0, so callers may ask near
// the end of the sequence without a check of their own.
std::int16_t Pentamer(const CSequenceDataPool& pool, LONG i) {
    const CScoreTable* table = pool.GetPentamerTable();
    return table && i >= 0 && i < table->GetCount() ? static_cast<std::int16_t>(table->Value(i)) : 0;
}

// Reduces a difference to -1, 0 or 1. Converting the difference itself to int would turn 0.3 into
// 0 and make unequal values look equal.
int Sign(double d) {
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

}  // namespace

double SelectedTarnuRows::Third(const CSequenceDataPool& pool, LONG i) const {
    if (m_degeneracy)
        return DegeneracyProduct(pool.GetSequence() + i, static_cast<WORD>(m_length));
    // The 3' end lies at the right of the stretch for the upper side and at its left for the
    // other. With length 20 at position 100 the upper side reads pentamer 115, which covers 115 to
    // 119, and the lower side reads pentamer 100. A table value of 85 becomes -8.5.
    return Pentamer(pool, m_upperSide ? i + m_length - kPentamer : i) * -0.1;
}

void SelectedTarnuRows::Fill(const CSequenceDataPool& pool, SelectedTarnuRow& row) const {
    const LONG i = row.m_position;
    const char* letters = pool.GetSequence();
    // Length 50 still takes the nearest-neighbour formula; 51 is the first to take the %GC one.
    const float tm = m_length <= kLongestNearestNeighbour
                         ? NNMeltingTemp(letters, static_cast<int>(i), static_cast<WORD>(m_length),
                                         pool.GetConcentrationTerm(), pool.GetSaltCorrection(), pool.GetRna())
                         : GCMeltingTempOfString(letters + i, static_cast<WORD>(m_length), pool.GetRna());
    // Adding 0.5 before the cut rounds positive temperatures to the nearest tenth: 61.27 gives
    // 613.2 and is stored as 613.
    row.m_tm = static_cast<std::int16_t>(tm * 10 + 0.5);
    row.m_third = Third(pool, i);
    std::int16_t clamp = Pentamer(pool, i);
    // Takes the largest value of all pentamers inside the stretch. Length 20 has 16 of them,
    // starting at i to i + 15.
    for (LONG k = i + 1; k <= i + m_length - kPentamer; ++k)
        clamp = std::max(clamp, Pentamer(pool, k));
    row.m_gcClamp = clamp;
}

void SelectedTarnuRows::Build(const CSequenceDataPool& pool, const CBitArray& table, bool upperSide) {
    m_rows.clear();
    m_upperSide = upperSide;
    m_length = pool.GetTarnuLength();
    const CScoreTable* main = pool.GetMainTable();
    m_degeneracy = main && main->GetKind() == CScoreTable::degeneracy;
    // A stretch shorter than a pentamer has no stability to look up, so it gets no rows. The flags
    // above are set before this exit, so ShowsDegeneracy is right for an empty list too.
    if (table.GetCount() == 0 || m_length < kPentamer)
        return;
    // The last start that fits: length 20 in a sequence of 100 gives 80. A sequence shorter than
    // the stretch makes this negative, and the loop does not run.
    const LONG last = std::min<LONG>(pool.GetSequenceLength() - m_length, table.GetSize() - 1);
    for (LONG i = 0; i <= last; ++i) {
        if (!table.Test(i))
            continue;
        SelectedTarnuRow row;
        row.m_position = i;
        Fill(pool, row);
        m_rows.push_back(row);
    }
}

void SelectedTarnuRows::Recompute(const CSequenceDataPool& pool) {
    m_length = pool.GetTarnuLength();
    const CScoreTable* main = pool.GetMainTable();
    m_degeneracy = main && main->GetKind() == CScoreTable::degeneracy;
    // Rows that would now run past the end of the sequence are skipped and keep their earlier
    // figures, since Fill would read letters beyond it.
    for (SelectedTarnuRow& row : m_rows)
        if (row.m_position + m_length <= pool.GetSequenceLength())
            Fill(pool, row);
}

void SelectedTarnuRows::SetSide(const CSequenceDataPool& pool, bool upperSide) {
    // Stored even when the rows show degeneracy, so that a later Recompute with a stability table
    // uses the chosen side.
    m_upperSide = upperSide;
    if (m_degeneracy)
        return;
    for (SelectedTarnuRow& row : m_rows)
        row.m_third = Third(pool, row.m_position);
}

// Looks for the column holding priority 1, then 2 and so on, and stops at the first priority that
// no column holds. Keys {-1, 2, 1, 0, 0} compare Tm first and position on a tie. Positions and
// degeneracy rise, while Tm, 3' stability and clamp fall as stored, so a third value of -6.0 comes
// before -8.5 but a clamp shown as -9.0 comes before -7.0.
int SelectedTarnuRows::Compare(const SelectedTarnuRow& a, const SelectedTarnuRow& b, const SortKeys& keys) const {
    for (int priority = 1; priority < kColumns; ++priority) {
        const auto column = std::find(keys.begin(), keys.end(), static_cast<signed char>(priority));
        if (column == keys.end())
            return 0;
        int order = 0;
        switch (column - keys.begin()) {
            case 1: order = Sign(static_cast<double>(a.m_position) - b.m_position); break;
            case 2: order = Sign(static_cast<double>(b.m_tm) - a.m_tm); break;
            case 3: order = m_degeneracy ? Sign(a.m_third - b.m_third) : Sign(b.m_third - a.m_third); break;
            case 4: order = Sign(static_cast<double>(b.m_gcClamp) - a.m_gcClamp); break;
            default: break;
        }
        if (order != 0)
            return order;
    }
    return 0;
}

void SelectedTarnuRows::Sort(const SortKeys& keys) {
    if (m_rows.size() < 2)
        return;
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [&](const SelectedTarnuRow& a, const SelectedTarnuRow& b) { return Compare(a, b, keys) < 0; });
}

LONG SelectedTarnuRows::FindRow(LONG position) const {
    // A linear search, because after Sort the positions are in no order that a faster search could
    // use.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].m_position == position)
            return static_cast<LONG>(i);
    return -1;
}

CString SelectedTarnuRows::ThirdText(double value, int width) const {
    CString text;
    // Stabilities keep one decimal and degeneracies none. Above 10000 the exponent form keeps the
    // column narrow: 20000 becomes 2E+04, while 10000 itself is still written out.
    if (!m_degeneracy)
        text.Format("%*.1f", width, value);
    else if (value <= kExponentAbove)
        text.Format("%*.0f", width, value);
    else
        text.Format("%*.0E", width, value);
    return text;
}

void SelectedTarnuRows::WriteReport(CString& out, LONG firstNumber) const {
    const CString rule('-', kReportRule);
    CString line;
    out += rule;
    out += "\n";
    line.Format("%7s%10s%10s%10s%10s\n", "#", "Tarnu", "Tm", m_degeneracy ? "Degen." : "int.stab.", "GC");
    out += line;
    line.Format("%7s%10s%10s%10s%10s\n", "", "Position", "", "3'deltaG", "Clamp");
    out += line;
    out += rule;
    out += "\n";
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const SelectedTarnuRow& row = m_rows[i];
        // The first column numbers the rows in their present order, so it changes meaning after a
        // sort; the position identifies the row.
        line.Format("%7ld%10ld%10.1f", static_cast<long>(i + 1),
                    static_cast<long>(PositionNumber(row.m_position, firstNumber)), row.m_tm * 0.1);
        out += line;
        out += ThirdText(row.m_third, 10);
        line.Format("%10.1f\n", -(row.m_gcClamp * 0.1));
        out += line;
    }
    out += rule;
}
