/*
 * Scores the windows of a sequence, one 16-bit value for each window start, and converts
 * thresholds between absolute scores and fractions of the score range. Compute picks the scan for
 * the requested kind; the scan fills m_values and the statistics, and Compute then widens a flat
 * range and scales it. The scans slide along the sequence, taking out what leaves the window and
 * adding what enters it. Stability and degeneracy read input laid out as CPairEnergyArray makes
 * it, while the other kinds read the sequence itself. The threshold conversions depend on the
 * scaled range, so Compute has to come first.
 */
#include "chemistry/score_table.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "chemistry/frequency_table.h"
#include "chemistry/strand_letters.h"
#include "chemistry/thermodynamics.h"
#include "platform/core/archive.h"

IMPLEMENT_SERIAL(CScoreTable, CObject, 0)

namespace {

// A sequence of 20 letters with a window of 5 has 20 - 5 + 1 = 16 windows. A null pool, a window
// below 1 or a window longer than the sequence gives 0, which the scans take as nothing to do.
LONG WindowCount(const CSequenceSource* pool, std::int16_t window) {
    if (!pool || window < 1)
        return 0;
    const LONG count = pool->GetSequenceLength() - window + 1;
    return count > 0 ? count : 0;
}

// Scores are stored as WORD but may be negative, so the statistics have to read them back through
// this cast.
std::int16_t Signed(WORD v) {
    return static_cast<std::int16_t>(v);
}

}  // namespace

// The pool is read at once and must not be null. Both modes give one value per letter, so an index
// here is a sequence index.
CPairEnergyArray::CPairEnergyArray(const CSequenceSource* pool, BYTE mode, std::int16_t temperature)
    : m_pool(pool), m_temperature(static_cast<float>(temperature) + kKelvinOffset) {
    const LONG length = pool->GetSequenceLength();
    const char* seq = pool->GetSequence();
    const BYTE rna = pool->GetRna();
    m_values.assign(static_cast<std::size_t>(length > 0 ? length : 0), 0);
    if (mode == pairEnergies) {
        // A pair is stored at the index of its first letter. The last letter starts no pair, so
        // its entry keeps the 0 it was given above.
        for (LONG i = 0; i + 1 < length; ++i)
            m_values[i] = static_cast<WORD>(NNPairFreeEnergy(seq[i], seq[i + 1], rna, m_temperature));
    } else {
        for (LONG i = 0; i < length; ++i)
            m_values[i] = static_cast<WORD>(DegeneracyProduct(seq + i, 1));
    }
}

// The input is a span, not a copy: the caller's array must stay alive and in place until the last
// Compute that reads it.
CScoreTable::CScoreTable(const CSequenceSource* pool, std::int16_t window, std::span<const WORD> input)
    : m_window(window),
      m_values(static_cast<std::size_t>(WindowCount(pool, window)), 0),
      m_count(WindowCount(pool, window)),
      m_input(input),
      m_pool(pool) {}

// Takes the window from the pool's frequency table. Without a pool or a table the window is 0 and
// there are no windows. The input is empty, as the frequency scan needs none.
CScoreTable::CScoreTable(const CSequenceSource* pool)
    : CScoreTable(pool, pool && pool->GetFrqTable() ? static_cast<std::int16_t>(pool->GetFrqTable()->GetK()) : 0,
                  {}) {}

void CScoreTable::NeedInput(std::size_t count) const {
    if (m_input.size() < count)
        throw std::logic_error("score table input shorter than its sequence");
}

// An unknown kind is recorded in m_kind, but the values and statistics stay as they were.
void CScoreTable::Compute(std::int16_t kind) {
    m_kind = kind;
    switch (kind) {
    case stability: ComputeStability(); break;
    case meltingTemp: ComputeMeltingTemp(); break;
    case gcPercent: ComputeGcPercent(); break;
    case degeneracy: ComputeDegeneracy(); break;
    case frequency: ComputeFrequency(); break;
    default: return;
    }
    // Keeps the span nonzero, because SetThresholds divides by it. This happens before scaling, so
    // a flat melting or GC range ends up 0.1 wide.
    if (m_minimum == m_maximum)
        m_maximum += 1;
    // Only the statistics are scaled; m_values stay in stored units, ten to one. The negative
    // factor also turns the range round: stored sums from 50 to 200 become a minimum of -5 and a
    // maximum of -20. The threshold formulas still hold, since their span is then negative too.
    if (kind == stability) {
        m_minimum *= -0.1f;
        m_maximum *= -0.1f;
        m_mean *= -0.1f;
    } else if (kind == meltingTemp || kind == gcPercent) {
        m_minimum *= 0.1f;
        m_maximum *= 0.1f;
        m_mean *= 0.1f;
    }
}

void CScoreTable::SignedStatistics() {
    m_minimum = m_maximum = m_mean = 0;
    for (LONG i = 0; i < m_count; ++i) {
        const float v = Signed(m_values[i]);
        if (i == 0 || v < m_minimum)
            m_minimum = v;
        if (i == 0 || v > m_maximum)
            m_maximum = v;
        // A running mean, which needs no large total: for 4, 8, 6 it goes 4, 6, 6.
        m_mean += (v - m_mean) / static_cast<float>(i + 1);
    }
}

// Sliding sum of the window's pair energies, kept in 16 bits as stored.
void CScoreTable::ComputeStability() {
    if (m_count > 0) {
        // The sequence has m_count + m_window - 1 letters and so one pair fewer. With 16 windows
        // of 5 letters that is 19 pairs, and the last slide reads index 18.
        NeedInput(static_cast<std::size_t>(m_count + m_window - 2));
        WORD sum = 0;
        // A window of n letters holds n - 1 pairs, so a window of one letter sums to 0.
        for (int j = 0; j + 1 < m_window; ++j)
            sum = static_cast<WORD>(sum + m_input[j]);
        for (LONG i = 0; i < m_count; ++i) {
            m_values[i] = sum;
            // The sum may wrap on the way without harm: additions and subtractions modulo 65536
            // still end at the right value when the window's true sum fits in 16 signed bits.
            if (i + 1 < m_count)
                sum = static_cast<WORD>(sum + m_input[i + m_window - 1] - m_input[i]);
        }
    }
    SignedStatistics();
}

void CScoreTable::ComputeMeltingTemp() {
    const char* seq = m_pool->GetSequence();
    const BYTE rna = m_pool->GetRna();
    const float rlnc = m_pool->GetConcentrationTerm();
    const float salt = m_pool->GetSaltCorrection();
    if (m_count > 0) {
        // Running enthalpy and entropy totals of the window. The entropy starts from a constant
        // that depends on the strand type and stays in the total while pairs come and go.
        LONG h = 0;
        LONG s = rna ? 108 : 151;
        WORD dh = 0, ds = 0;
        for (int j = 0; j + 1 < m_window; ++j) {
            NNPairEnthalpyEntropy(seq, j, dh, ds, rna);
            h += dh;
            s += ds;
        }
        for (LONG i = 0; i < m_count; ++i) {
            // The result is in tenths of a degree Celsius: 2731.5 is ten times 273.15, and 0.5
            // rounds positive results before the cast truncates. With h 1200, s - rlnc 3600 and no
            // salt term, 3333.3 - 2731.5 + 0.5 = 602.3 is stored as 602, which is 60.2 degrees.
            const float tm = static_cast<float>(h) * 10000.0f / (static_cast<float>(s) - rlnc) + salt - 2731.5f + 0.5f;
            m_values[i] = static_cast<WORD>(static_cast<int>(tm));
            // The pair starting at i leaves and the pair starting at i + m_window - 1 enters. With
            // a window of 5, moving from 0 to 1 drops pair 0 and adds pair 4. A one-letter window
            // has no pairs to exchange.
            if (i + 1 < m_count && m_window > 1) {
                NNPairEnthalpyEntropy(seq, i, dh, ds, rna);
                h -= dh;
                s -= ds;
                NNPairEnthalpyEntropy(seq, i + m_window - 1, dh, ds, rna);
                h += dh;
                s += ds;
            }
        }
    }
    SignedStatistics();
}

void CScoreTable::ComputeGcPercent() {
    const char* seq = m_pool->GetSequence();
    // Only the plain letters G and C count; a degenerate letter such as S adds nothing.
    auto isGc = [](char c) { return c == 'G' || c == 'C'; };
    if (m_count > 0) {
        LONG gc = 0;
        for (int j = 0; j < m_window; ++j)
            gc += isGc(seq[j]);
        for (LONG i = 0; i < m_count; ++i) {
            // Tenths of a percent, rounded down: 7 of 18 letters give 7000 / 18 = 388, shown as
            // 38.8 in the scaled statistics.
            m_values[i] = static_cast<WORD>(1000 * gc / m_window);
            if (i + 1 < m_count)
                gc += isGc(seq[i + m_window]) - isGc(seq[i]);
        }
    }
    SignedStatistics();
}

// Values are 1000 log10 of the window's degeneracy product, capped; the minimum and
// maximum follow the uncapped logarithms, the mean is that of the mean product.
void CScoreTable::ComputeDegeneracy() {
    m_minimum = m_maximum = m_mean = 0;
    if (m_count == 0)
        return;
    // One factor for each letter of the sequence, so one more than the stability scan asks for.
    NeedInput(static_cast<std::size_t>(m_count + m_window - 1));
    double product = 1.0;
    for (int j = 0; j < m_window; ++j)
        product *= m_input[j];
    double minimum = 0, maximum = 0, meanProduct = 0;
    for (LONG i = 0; i < m_count; ++i) {
        // A product of 16 gives 1000 * 1.2041 = 1204. The cap is tested on the double, before the
        // conversion to 16 bits, which a larger value would not fit.
        const double d = 1000.0 * std::log10(product);
        m_values[i] = d < kDegeneracyCap ? static_cast<WORD>(d) : kDegeneracyCap;
        if (i == 0 || d < minimum)
            minimum = d;
        if (i == 0 || d > maximum)
            maximum = d;
        // Averaging products differs from averaging logarithms: products 1 and 100 have the mean
        // 50.5, which gives 1703 and not 1000.
        meanProduct += (product - meanProduct) / static_cast<double>(i + 1);
        // Sliding divides by the factor that leaves, so the input factors must not be 0.
        if (i + 1 < m_count)
            product = product / m_input[i] * m_input[i + m_window];
    }
    if (maximum >= kDegeneracyCap)
        maximum = kDegeneracyCap;
    // Keep the minimum below the capped maximum.
    if (minimum >= kDegeneracyCap)
        minimum = kDegeneracyCap - 1;
    m_minimum = static_cast<float>(minimum);
    m_maximum = static_cast<float>(maximum);
    m_mean = static_cast<float>(1000.0 * std::log10(meanProduct));
}

// A word and its reverse complement count together; the range is that of the
// whole k-mer table.
void CScoreTable::ComputeFrequency() {
    // The mean stays 0 for this kind, as nothing below sets it.
    m_minimum = m_maximum = m_mean = 0;
    const CFrqTable* table = m_pool->GetFrqTable();
    if (!table)
        return;
    // The window always follows the table's k, which may have changed since.
    if (table->GetK() != static_cast<WORD>(m_window)) {
        m_window = static_cast<std::int16_t>(table->GetK());
        m_count = WindowCount(m_pool, m_window);
        m_values.assign(static_cast<std::size_t>(m_count), 0);
    }
    const char* seq = m_pool->GetSequence();
    // Sized after the window may have changed above, so that it fits the k now in use.
    std::vector<char> reverse(static_cast<std::size_t>(m_window) + 1);
    const auto slowWindow = [&](LONG i) {
        ReverseComplement(seq + i, reverse.data(), m_window, 0);
        return static_cast<float>(table->Frequency(seq + i)) + table->Frequency(reverse.data());
    };
    // Windows exist only for a table with counts: an empty table has k 0, which
    // leaves no window.
    if (m_count > 0) {
        // Words of plain letters are indexed as the window slides, the word and its
        // reverse complement together; a window holding any other letter takes the
        // expansion search.
        const int k = m_window;
        // Two bits a letter; with k 4 the mask is 255, which drops the letter that left the
        // window.
        const DWORD mask = (DWORD{1} << (2 * k)) - 1;
        DWORD forward = 0, backward = 0;
        LONG lastOther = -1;
        for (LONG j = 0; j < m_count + k - 1; ++j) {
            DWORD code = 0;
            switch (seq[j]) {
            case 'A': code = 0; break;
            case 'C': code = 1; break;
            case 'G': code = 2; break;
            case 'T':
            case 'U': code = 3; break;
            // The letter goes in as code 0, a mere placeholder. Windows that contain it do not use
            // the codes, and after k more letters it has been shifted out of both.
            default: lastOther = j; break;
            }
            forward = ((forward << 2) | code) & mask;
            // The complement of a code is 3 - code, and it enters at the top because the reverse
            // strand reads backwards. For AACG, forward ends at 6 and backward goes 192, 240, 188,
            // 111, the index of CGTT.
            backward = (backward >> 2) | ((3 - code) << (2 * (k - 1)));
            const LONG i = j - k + 1;
            if (i < 0) continue;
            const float sum = lastOther < i
                                  ? static_cast<float>(table->CountAt(forward)) + table->CountAt(backward)
                                  : slowWindow(i);
            // Half the sum of both strands, rounded down: counts 10 and 3 give 6. A word that is
            // its own reverse complement is counted twice and halved, which leaves its own count.
            m_values[i] = static_cast<WORD>(sum * 0.5f);
        }
    }
    WORD lowest = 0, highest = 0;
    table->GetRange(lowest, highest);
    m_minimum = lowest;
    m_maximum = highest;
}

// The relative upper threshold is measured down from the maximum, the lower one up from the
// minimum. In a range of 40 to 80, thresholds 70 and 50 both become 0.25.
void CScoreTable::SetThresholds(float upper, float lower) {
    m_upper = upper;
    m_lower = lower;
    const float span = m_maximum - m_minimum;
    m_relativeUpper = (m_maximum - upper) / span;
    m_relativeLower = (lower - m_minimum) / span;
}

void CScoreTable::SetRelativeThresholds(float upper, float lower) {
    m_relativeUpper = upper;
    m_relativeLower = lower;
    ApplyRelativeThresholds();
}

// The inverse of SetThresholds: 0.25 in a range of 40 to 80 gives 80 - 10 = 70 and 40 + 10 = 50.
// Call it again after the range changes to keep the fractions and move the absolute values.
void CScoreTable::ApplyRelativeThresholds() {
    const float span = m_maximum - m_minimum;
    m_upper = m_maximum - span * m_relativeUpper;
    m_lower = m_minimum + span * m_relativeLower;
}

// Stores the four values as given, without deriving one pair from the other; the caller must see
// that they agree.
void CScoreTable::SetAllThresholds(float upper, float lower, float relativeUpper, float relativeLower) {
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
        for (LONG i = 0; i < m_count; ++i)
            ar << m_values[i];
        return;
    }

    // Everything is read into locals and assigned at the end, so an exception leaves the table as
    // it was.
    WORD kind = 0, window = 0;
    DWORD count = 0;
    float stats[7] = {};
    ar >> kind >> window >> count;
    for (float& f : stats)
        ar >> f;
    // The count is checked against the bytes left before the vector is made, so a damaged count
    // cannot ask for a huge allocation. A kind numbered above frequency would need this bound
    // raised.
    if (kind > frequency || count > static_cast<DWORD>(std::numeric_limits<LONG>::max()) ||
        count > ar.Remaining() / sizeof(WORD))
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    std::vector<WORD> values(count);
    for (WORD& v : values)
        ar >> v;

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
    // The old input belongs to the values just replaced. With it gone, a Compute that needs input
    // throws in NeedInput and does not mix the two.
    m_input = {};
}
