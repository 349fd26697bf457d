/*
 * Computes a 16-bit value for each window along a sequence, then the range and thresholds in
 * display units. Compute or ComputeStabilityAt selects the kind, runs a pass over the windows and
 * ends in FinishStatistics, which scales the statistics but leaves the stored values raw. A
 * derived table drops its values, and Value and CopyValues rebuild them from the pool's letters
 * with the saved pair energies or the held k-mer table, so those letters must stay as they were
 * when the table was computed. SetDerived therefore has to come before the computation. Thresholds
 * are not moved by a computation; ApplyRelativeThresholds does that afterwards.
 */
#include "chemistry/sequence/score_table.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "chemistry/sequence/frequency_table.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/archive.h"

IMPLEMENT_SERIAL(CScoreTable, CObject, 0)

namespace {

LONG WindowCount(const CSequenceSource* pool, std::int16_t window) {
    if (!pool || window < 1)
        return 0;
    // 100 letters and a window of 5 give 96 starts; a sequence shorter than the window gives 0.
    const LONG count = pool->GetSequenceLength() - window + 1;
    return count > 0 ? count : 0;
}

std::int16_t Signed(WORD v) {
    return static_cast<std::int16_t>(v);
}

// Minimum, maximum and running mean of values read as signed, taken value by value as
// the values are made.
struct SignedStatistics {
    float m_minimum = 0, m_maximum = 0, m_mean = 0;
    LONG m_count = 0;

    void Add(WORD value) {
        const float v = Signed(value);
        // The first value sets both ends; otherwise a series of only negative values would keep
        // the initial 0 as its maximum.
        if (m_count == 0 || v < m_minimum)
            m_minimum = v;
        if (m_count == 0 || v > m_maximum)
            m_maximum = v;
        // The mean moves by its share of each difference, so no large total builds up: 10 and then
        // 20 give 10 + (20 - 10) / 2 = 15.
        m_mean += (v - m_mean) / static_cast<float>(m_count + 1);
        ++m_count;
    }
};

// Tm x 10 as stored: truncated toward zero, in 16 bits. A value no integer holds
// (settings out of range give infinities or NaN) is held to the 16-bit limits, NaN to
// 0, instead of being converted.
WORD StoredTm(float tm) {
    if (std::isnan(tm))
        return 0;
    if (!(std::fabs(tm) < 2147483648.0f))
        return static_cast<WORD>(tm > 0 ? 0x7FFF : 0x8000);
    // Negative results keep their sign in two's complement: -12.7 becomes -12, stored as 0xFFF4,
    // which Signed turns back into -12.
    return static_cast<WORD>(static_cast<int>(tm));
}

// A function of a letter as a table of every byte.
std::array<BYTE, 256> TableOf(int (*of)(char)) {
    std::array<BYTE, 256> table{};
    // Entry i belongs to the char with that byte value, so lookups must cast their letter to
    // unsigned char; a plain char may be negative and index before the table.
    for (int i = 0; i < 256; ++i)
        table[static_cast<std::size_t>(i)] = static_cast<BYTE>(of(static_cast<char>(i)));
    return table;
}

// The free-energy row of every byte.
const std::array<BYTE, 256>& PairRows() {
    static const std::array<BYTE, 256> rows = TableOf(NNPairRow);
    return rows;
}

// The enthalpy-entropy kind of every byte.
const std::array<BYTE, 256>& PairKinds() {
    static const std::array<BYTE, 256> kinds = TableOf(NNPairKind);
    return kinds;
}

// The base-4 code of a plain letter, -1 for any other.
constexpr std::array<signed char, 256> kPlainCodes = [] {
    std::array<signed char, 256> codes{};
    for (signed char& c : codes)
        c = -1;
    codes['A'] = 0;
    codes['C'] = 1;
    codes['G'] = 2;
    codes['T'] = 3;
    codes['U'] = 3;
    return codes;
}();

// A word counted with its reverse complement, halved.
WORD FrequencyOf(const CFrqTable& table, const char* word, int k) {
    DWORD forward = 0, backward = 0;
    for (int j = 0; j < k; ++j) {
        const int code = kPlainCodes[static_cast<unsigned char>(word[j])];
        // One letter without a plain code abandons the two indices built so far and looks the
        // whole word up by its text. The buffer limits k to kMaxK.
        if (code < 0) {
            // A degenerate word: the table's best expansions of it and of its complement.
            char reverse[CFrqTable::kMaxK + 1];
            ReverseComplement(word, reverse, k, 0);
            const float sum = static_cast<float>(table.Frequency(word)) + table.Frequency(reverse);
            return static_cast<WORD>(sum * 0.5f);
        }
        forward = forward * 4 + static_cast<DWORD>(code);
        // The complement of a code is 3 - code, and filling from the low digits reverses the word
        // in the same pass. For AAC, forward is 1 and backward is 3 + 12 + 32 = 47, the index of
        // GTT.
        backward |= static_cast<DWORD>(3 - code) << (2 * j);
    }
    const float sum = static_cast<float>(table.CountAt(forward)) + table.CountAt(backward);
    // A word that is its own reverse complement gets its own count back; an odd sum loses its
    // half, so 3 and 4 give 3.
    return static_cast<WORD>(sum * 0.5f);
}

}  // namespace

CPairEnergyArray::CPairEnergyArray(const CSequenceSource* pool, BYTE mode, std::int16_t temperature)
    : m_temperature(static_cast<float>(temperature) + kKelvinOffset) {
    const LONG length = pool->GetSequenceLength();
    const char* seq = pool->GetSequence();
    const BYTE rna = pool->GetRna();
    m_values.assign(static_cast<std::size_t>(length > 0 ? length : 0), 0);
    if (mode == pairEnergies) {
        for (LONG i = 0; i + 1 < length; ++i)
            m_values[i] = static_cast<WORD>(NNPairFreeEnergy(seq[i], seq[i + 1], rna, m_temperature));
    } else {
        for (LONG i = 0; i < length; ++i)
            m_values[i] = static_cast<WORD>(DegeneracyProduct(seq + i, 1));
    }
}

CScoreTable::CScoreTable(const CSequenceSource* pool, std::int16_t window, std::span<const WORD> input)
    : m_window(window), m_count(WindowCount(pool, window)), m_input(input), m_pool(pool) {}

CScoreTable::CScoreTable(const CSequenceSource* pool)
    : CScoreTable(pool, pool && pool->GetFrqTable() ? static_cast<std::int16_t>(pool->GetFrqTable()->GetK()) : 0, {}) {}

CScoreTable::~CScoreTable() {
    HoldFrqTable(nullptr);
}

void CScoreTable::HoldFrqTable(const CFrqTable* table) {
    // Returning early keeps this table from giving up its ownership of a table it is about to hold
    // again, or from registering twice.
    if (table == m_heldFrqTable)
        return;
    // Holding a table is no change to its counts; the owner list is what keeps it.
    if (m_heldFrqTable)
        const_cast<CFrqTable*>(m_heldFrqTable)->RemoveOwner(this);
    m_heldFrqTable = table;
    if (table)
        const_cast<CFrqTable*>(table)->AddOwner(this);
}

void CScoreTable::ResizeValues() {
    if (m_derived && (m_kind == stability || m_kind == frequency)) {
        // Swapping with an empty vector gives the memory back, which clear() need not do. The
        // empty vector is also what marks the table as derived, and m_kind must already be set
        // when this runs.
        std::vector<WORD>().swap(m_values);
        return;
    }
    m_values.assign(static_cast<std::size_t>(m_count), 0);
}

WORD CScoreTable::Value(LONG i) const {
    if (!m_values.empty())
        return m_values[static_cast<std::size_t>(i)];
    if (!m_derived || !m_pool || i < 0 || i >= m_count)
        return 0;
    const char* seq = m_pool->GetSequence();
    if (m_kind == frequency)
        return m_heldFrqTable ? FrequencyOf(*m_heldFrqTable, seq + i, m_window) : 0;
    const std::array<BYTE, 256>& rows = PairRows();
    WORD sum = 0;
    // A window of 5 letters has 4 pairs, j = i to i + 3. Negative energies work as WORDs because
    // the sum wraps: 65531 (-5) plus 20 gives 15.
    for (LONG j = i; j + 1 < i + m_window; ++j)
        sum = static_cast<WORD>(
            sum +
            m_pairEnergies[rows[static_cast<unsigned char>(seq[j])]][rows[static_cast<unsigned char>(seq[j + 1])]]);
    return sum;
}

std::vector<WORD> CScoreTable::GetValues() const {
    // A table that has a count but no stored values, such as one not yet computed, is returned as
    // that many zeros.
    if (!IsDerived())
        return m_values.empty() ? std::vector<WORD>(static_cast<std::size_t>(m_count), 0) : m_values;
    std::vector<WORD> values(static_cast<std::size_t>(m_count));
    for (LONG i = 0; i < m_count; ++i)
        values[static_cast<std::size_t>(i)] = Value(i);
    return values;
}

void CScoreTable::CopyValues(LONG first, LONG count, WORD* out) const {
    if (count <= 0)
        return;
    if (!m_values.empty()) {
        std::copy_n(m_values.begin() + first, count, out);
        return;
    }
    // Counts of words cannot be slid from one window to the next, and a window below 2 has no
    // pairs, which would leave the ring below without a place to read.
    if (!IsDerived() || !m_pool || m_kind == frequency || m_window < 2) {
        for (LONG k = 0; k < count; ++k)
            out[k] = Value(first + k);
        return;
    }
    const char* seq = m_pool->GetSequence();
    const std::array<BYTE, 256>& rows = PairRows();
    const auto pair = [&](LONG j) {
        return m_pairEnergies[rows[static_cast<unsigned char>(seq[j])]][rows[static_cast<unsigned char>(seq[j + 1])]];
    };
    // The sums are taken modulo 2^16 as Value takes them, so sliding gives the same.
    // The window's pair energies are kept in turn, each looked up once, to be taken off
    // again as the window moves past them.
    const auto pairs = static_cast<std::size_t>(m_window - 1);
    std::vector<WORD> inWindow(pairs);
    WORD sum = 0;
    for (std::size_t j = 0; j < pairs; ++j) {
        inWindow[j] = pair(first + static_cast<LONG>(j));
        sum = static_cast<WORD>(sum + inWindow[j]);
    }
    out[0] = sum;
    std::size_t oldest = 0;
    for (LONG k = 1; k < count; ++k) {
        // With a window of 5 and first = 0, step k = 1 brings in pair 4 while pair 0 leaves. The
        // new pair takes the place of the one that left, so the following place then holds the
        // oldest.
        const WORD next = pair(first + k + m_window - 2);
        sum = static_cast<WORD>(sum - inWindow[oldest] + next);
        inWindow[oldest] = next;
        oldest = oldest + 1 == pairs ? 0 : oldest + 1;
        out[k] = sum;
    }
}

void CScoreTable::NeedInput(std::size_t count) const {
    if (m_input.size() < count)
        throw std::logic_error("score table input shorter than its sequence");
}

void CScoreTable::Compute(std::int16_t kind) {
    switch (kind) {
        case stability:
            m_kind = kind;
            // Stored whatever the derived flag: the input goes after this call.
            m_values.assign(static_cast<std::size_t>(m_count), 0);
            // 100 letters and a window of 5 need 96 + 5 - 2 = 99 pairs. Without the test for 0, an
            // empty table with window 0 would ask for -2, a huge number once unsigned.
            if (m_count > 0)
                NeedInput(static_cast<std::size_t>(m_count + m_window - 2));
            ComputeStability([this](LONG j) { return m_input[static_cast<std::size_t>(j)]; });
            break;
        case meltingTemp:
        case gcPercent:
        case degeneracy:
            m_kind = kind;
            m_values.assign(static_cast<std::size_t>(m_count), 0);
            if (kind == meltingTemp)
                ComputeMeltingTemp();
            else if (kind == gcPercent)
                ComputeGcPercent();
            else
                ComputeDegeneracy();
            break;
        case frequency:
            m_kind = kind;
            // Nothing is allocated beforehand, since the window and count may first have to follow
            // the k-mer table.
            ComputeFrequency();
            break;
        // An unknown kind is only recorded; values and statistics stay as they were, so they must
        // not be scaled again.
        default: m_kind = kind; return;
    }
    FinishStatistics();
}

void CScoreTable::FinishStatistics() {
    // The thresholds divide by maximum - minimum, so a flat table gets a range of one stored unit.
    // This comes before the scaling: a constant stability of 75 ends as -7.5 and -7.6. Because the
    // scaling works in place, this runs once after each fresh set of statistics.
    if (m_minimum == m_maximum)
        m_maximum += 1;
    if (m_kind == stability) {
        m_minimum *= -0.1f;
        m_maximum *= -0.1f;
        m_mean *= -0.1f;
    } else if (m_kind == meltingTemp || m_kind == gcPercent) {
        m_minimum *= 0.1f;
        m_maximum *= 0.1f;
        m_mean *= 0.1f;
    }
}

void CScoreTable::ComputeStabilityAt(std::int16_t temperature) {
    m_kind = stability;
    const float kelvin = static_cast<float>(temperature) + kKelvinOffset;
    const BYTE rna = m_pool ? m_pool->GetRna() : 0;
    static constexpr char kRowLetters[] = "ACGT";
    // The letters stand in the order of the rows NNPairRow returns, because lookups index by those
    // rows. The 16 energies are kept in the object so that a derived table can rebuild its values
    // at this temperature later.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            m_pairEnergies[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                static_cast<WORD>(NNPairFreeEnergy(kRowLetters[row], kRowLetters[column], rna, kelvin));
    ResizeValues();
    const char* seq = m_pool ? m_pool->GetSequence() : "";
    const std::array<BYTE, 256>& rows = PairRows();
    ComputeStability([&](LONG j) {
        return m_pairEnergies[rows[static_cast<unsigned char>(seq[j])]][rows[static_cast<unsigned char>(seq[j + 1])]];
    });
    FinishStatistics();
}

// Sliding sum of the window's pair energies, kept in 16 bits as stored; the
// statistics follow the values as they are made.
template <class Energy>
void CScoreTable::ComputeStability(Energy&& energy) {
    SignedStatistics statistics;
    // ResizeValues leaves the vector empty for a derived table; the pass then yields only the
    // statistics.
    const bool store = !m_values.empty();
    if (m_count > 0) {
        WORD sum = 0;
        for (int j = 0; j + 1 < m_window; ++j)
            sum = static_cast<WORD>(sum + energy(j));
        for (LONG i = 0; i < m_count; ++i) {
            if (store)
                m_values[static_cast<std::size_t>(i)] = sum;
            statistics.Add(sum);
            // With a window of 5, going from start 0 to 1 adds pair 4 and drops pair 0. Stopping
            // before the last start avoids reading a pair beyond the sequence. For a window of 1
            // both are the same pair and the sum stays 0.
            if (i + 1 < m_count)
                sum = static_cast<WORD>(sum + energy(i + m_window - 1) - energy(i));
        }
    }
    m_minimum = statistics.m_minimum;
    m_maximum = statistics.m_maximum;
    m_mean = statistics.m_mean;
}

void CScoreTable::ComputeMeltingTemp() {
    const char* seq = m_pool->GetSequence();
    const BYTE rna = m_pool->GetRna();
    const float rlnc = m_pool->GetConcentrationTerm();
    const float salt = m_pool->GetSaltCorrection();
    // The pair values of every two kinds of letter, looked up for each pair.
    static constexpr char kKindLetters[] = "ACGUT";
    // Both tables are indexed by NNPairKind, so kKindLetters has to keep the order of those kinds,
    // with U ahead of T.
    WORD pairEnthalpy[5][5], pairEntropy[5][5];
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            const char pair[] = {kKindLetters[x], kKindLetters[y], '\0'};
            NNPairEnthalpyEntropy(pair, 0, pairEnthalpy[x][y], pairEntropy[x][y], rna);
        }
    const std::array<BYTE, 256>& kinds = PairKinds();
    const auto kindAt = [&](LONG j) { return kinds[static_cast<unsigned char>(seq[j])]; };
    SignedStatistics statistics;
    if (m_count > 0) {
        // The totals are whole numbers, so sliding them gives exactly what summing each window
        // afresh would, with no rounding error building up along the sequence.
        LONG h = 0;
        LONG s = rna ? 108 : 151;
        for (int j = 0; j + 1 < m_window; ++j) {
            h += pairEnthalpy[kindAt(j)][kindAt(j + 1)];
            s += pairEntropy[kindAt(j)][kindAt(j + 1)];
        }
        for (LONG i = 0; i < m_count; ++i) {
            // The sum is in tenths of a degree, salt included: 2731.5 is 273.15 times 10. The
            // final 0.5 makes the truncation in StoredTm round positive results: 3385.3 with no
            // salt term gives 654.3, stored as 654 for 65.4 degC.
            const float tm = static_cast<float>(h) * 10000.0f / (static_cast<float>(s) - rlnc) + salt - 2731.5f + 0.5f;
            const WORD value = StoredTm(tm);
            m_values[static_cast<std::size_t>(i)] = value;
            statistics.Add(value);
            if (i + 1 < m_count && m_window > 1) {
                const LONG in = i + m_window - 1;
                // The WORDs are promoted to int before the subtraction, so a smaller incoming
                // value gives a negative step instead of wrapping.
                h += pairEnthalpy[kindAt(in)][kindAt(in + 1)] - pairEnthalpy[kindAt(i)][kindAt(i + 1)];
                s += pairEntropy[kindAt(in)][kindAt(in + 1)] - pairEntropy[kindAt(i)][kindAt(i + 1)];
            }
        }
    }
    m_minimum = statistics.m_minimum;
    m_maximum = statistics.m_maximum;
    m_mean = statistics.m_mean;
}

void CScoreTable::ComputeGcPercent() {
    const char* seq = m_pool->GetSequence();
    // Only the plain capitals count; a degenerate letter such as S adds nothing, though it still
    // counts in the window length.
    auto isGc = [](char c) { return c == 'G' || c == 'C'; };
    SignedStatistics statistics;
    if (m_count > 0) {
        LONG gc = 0;
        for (int j = 0; j < m_window; ++j)
            gc += isGc(seq[j]);
        for (LONG i = 0; i < m_count; ++i) {
            // Multiplying before the integer division keeps the tenths: 2 of 5 letters give 400,
            // shown as 40.0 %, and 1 of 3 gives 333.
            const WORD value = static_cast<WORD>(1000 * gc / m_window);
            m_values[static_cast<std::size_t>(i)] = value;
            statistics.Add(value);
            if (i + 1 < m_count)
                gc += isGc(seq[i + m_window]) - isGc(seq[i]);
        }
    }
    m_minimum = statistics.m_minimum;
    m_maximum = statistics.m_maximum;
    m_mean = statistics.m_mean;
}

// Values are 1000 log10 of the window's degeneracy product, capped; the minimum and
// maximum follow the uncapped logarithms, the mean is that of the mean product.
void CScoreTable::ComputeDegeneracy() {
    m_minimum = m_maximum = m_mean = 0;
    if (m_count == 0)
        return;
    // Each letter of the sequence is read, one more than the pairs that stability needs.
    NeedInput(static_cast<std::size_t>(m_count + m_window - 1));
    double product = 1.0;
    for (int j = 0; j < m_window; ++j)
        product *= m_input[static_cast<std::size_t>(j)];
    double minimum = 0, maximum = 0, meanProduct = 0;
    for (LONG i = 0; i < m_count; ++i) {
        // A product of 16 gives 1204. The cap is reached at about 10^65.5, which takes 109 letters
        // of degeneracy 4; a double holds such products without overflow.
        const double d = 1000.0 * std::log10(product);
        // A product of 0 (a degeneracy of 0 in the input) has no logarithm to convert.
        m_values[static_cast<std::size_t>(i)] = !(d < kDegeneracyCap) ? kDegeneracyCap
                                                : d > 0               ? static_cast<WORD>(d)
                                                                      : WORD{0};
        if (i == 0 || d < minimum)
            minimum = d;
        if (i == 0 || d > maximum)
            maximum = d;
        meanProduct += (product - meanProduct) / static_cast<double>(i + 1);
        if (i + 1 < m_count)
            product = product / m_input[static_cast<std::size_t>(i)] * m_input[static_cast<std::size_t>(i + m_window)];
    }
    if (maximum >= kDegeneracyCap)
        maximum = kDegeneracyCap;
    // Keep the minimum below the capped maximum.
    if (minimum >= kDegeneracyCap)
        minimum = kDegeneracyCap - 1;
    m_minimum = static_cast<float>(minimum);
    m_maximum = static_cast<float>(maximum);
    // Averaging products weights the mean toward highly degenerate windows: 1 and 100 average to
    // 50.5 and give 1703, where the mean of the logarithms would be 1000.
    m_mean = static_cast<float>(1000.0 * std::log10(meanProduct));
}

// A word and its reverse complement count together; the range is that of the
// whole k-mer table.
void CScoreTable::ComputeFrequency() {
    m_minimum = m_maximum = m_mean = 0;
    const CFrqTable* table = m_pool->GetFrqTable();
    // Without a k-mer table the window count stays, and reads give 0; FinishStatistics then turns
    // the zero range into 0 to 1.
    if (!table) {
        HoldFrqTable(nullptr);
        std::vector<WORD>().swap(m_values);
        return;
    }
    // The window always follows the table's k, which may have changed since.
    if (table->GetK() != static_cast<WORD>(m_window)) {
        m_window = static_cast<std::int16_t>(table->GetK());
        m_count = WindowCount(m_pool, m_window);
    }
    // The sizing uses m_count, so it has to follow the update of window and count above.
    ResizeValues();
    if (m_values.empty()) {
        // Derived: the values come from this table when they are read.
        HoldFrqTable(table);
    } else {
        // Stored counts no longer depend on the k-mer table, so the ownership is given up.
        HoldFrqTable(nullptr);
        const char* seq = m_pool->GetSequence();
        for (LONG i = 0; i < m_count; ++i)
            m_values[static_cast<std::size_t>(i)] = FrequencyOf(*table, seq + i, m_window);
    }
    WORD lowest = 0, highest = 0;
    // The range does not depend on which words occur in this sequence, and the mean stays 0 for
    // this kind.
    table->GetRange(lowest, highest);
    m_minimum = lowest;
    m_maximum = highest;
}

void CScoreTable::SetThresholds(float upper, float lower) {
    m_upper = upper;
    m_lower = lower;
    // A range of 20 to 70 with upper 60 and lower 30 gives 0.2 for both. For stability the span is
    // negative, but so are the differences: from -5 to -10, an upper of -9 also gives 0.2. The
    // table must have been computed, as the span is 0 before that.
    const float span = m_maximum - m_minimum;
    m_relativeUpper = (m_maximum - upper) / span;
    m_relativeLower = (lower - m_minimum) / span;
}

void CScoreTable::SetRelativeThresholds(float upper, float lower) {
    m_relativeUpper = upper;
    m_relativeLower = lower;
    ApplyRelativeThresholds();
}

void CScoreTable::ApplyRelativeThresholds() {
    const float span = m_maximum - m_minimum;
    // The inverse of SetThresholds: 70 - 50 * 0.2 = 60. Calling it after a new computation moves
    // the lines to the new range at the same relative height.
    m_upper = m_maximum - span * m_relativeUpper;
    m_lower = m_minimum + span * m_relativeLower;
}

void CScoreTable::SetAllThresholds(float upper, float lower, float relativeUpper, float relativeLower) {
    // The four numbers are stored as given, with no check that the absolute and relative pairs
    // agree.
    m_upper = upper;
    m_lower = lower;
    m_relativeUpper = relativeUpper;
    m_relativeLower = relativeLower;
}

void CScoreTable::GetAllThresholds(float& upper, float& lower, float& relativeUpper, float& relativeLower) const {
    GetThresholds(upper, lower);
    relativeUpper = m_relativeUpper;
    relativeLower = m_relativeLower;
}

void CScoreTable::GetThresholds(float& upper, float& lower) const {
    upper = m_upper;
    lower = m_lower;
}

void CScoreTable::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<WORD>(m_kind) << static_cast<WORD>(m_window) << static_cast<DWORD>(m_count);
        ar << m_minimum << m_maximum << m_mean << m_upper << m_lower << m_relativeUpper << m_relativeLower;
        // Going through Value writes out the derived values too, so the archive has the same form
        // for both sorts of table.
        for (LONG i = 0; i < m_count; ++i)
            ar << Value(i);
        return;
    }

    WORD kind = 0, window = 0;
    DWORD count = 0;
    float stats[7] = {};
    ar >> kind >> window >> count;
    for (float& f : stats)
        ar >> f;
    // The count is held against the bytes that remain before the vector is made, so a damaged
    // count cannot ask for a huge allocation. A negative kind reads as a large WORD and is refused
    // as well.
    if (kind > frequency || count > static_cast<DWORD>(std::numeric_limits<LONG>::max()) ||
        count > ar.Remaining() / sizeof(WORD))
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    std::vector<WORD> values(count);
    for (WORD& v : values)
        ar >> v;

    // Members change only from here on, after the last read that can throw.
    m_kind = static_cast<std::int16_t>(kind);
    m_window = static_cast<std::int16_t>(window);
    m_count = static_cast<LONG>(count);
    m_values.swap(values);
    m_minimum = stats[0];
    m_maximum = stats[1];
    m_mean = stats[2];
    m_upper = stats[3];
    m_lower = stats[4];
    m_relativeUpper = stats[5];
    m_relativeLower = stats[6];
    m_input = {};
    // The loaded values are now the only source: the flag is cleared so that an empty table is not
    // taken for a derived one, and a k-mer table held from before is released.
    m_derived = false;
    HoldFrqTable(nullptr);
}
