#include "search/engine/dimer_tests.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <string>

#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

// Whether two letters pair, by BasesPair, for every byte pair: the tests ask it for
// every pair of every alignment of every candidate and every primer pair.
using PairTable = std::array<std::array<bool, 256>, 256>;

const PairTable& PairsOf(BOOL rna) {
    static const auto tables = [] {
        auto made = std::make_unique<std::array<PairTable, 2>>();
        for (int form = 0; form < 2; ++form)
            for (int a = 0; a < 256; ++a)
                for (int b = 0; b < 256; ++b)
                    (*made)[form][a][b] =
                        BasesPair(static_cast<char>(a), static_cast<char>(b), 0, form ? TRUE : FALSE) > 0;
        return made;
    }();
    return (*tables)[rna ? 1 : 0];
}

// A 5' to 3' and R, the reverse complement of B: A[i] pairs with B where it equals
// R[i + shift], so each shift is one antiparallel alignment.
struct Alignment {
    const std::string& a;
    const std::string& r;
    const PairTable& pairs;
    bool Pairs(int i, int k, BOOL) const {
        return pairs[static_cast<unsigned char>(a[static_cast<std::size_t>(i)])]
                    [static_cast<unsigned char>(r[static_cast<std::size_t>(k)])];
    }
};

bool DuplexCore(const std::string& a, const std::string& r, const DimerLimits& limits) {
    const int lengthA = static_cast<int>(a.size());
    const int lengthR = static_cast<int>(r.size());
    // Bases of A from here on, and places of R below this, belong to the 3' ends.
    const int examined = limits.tarnuLength - static_cast<int>(limits.from5);
    if (examined <= 0)
        return false;
    const int firstA = lengthA - examined;
    const Alignment alignment{a, r, PairsOf(limits.rna)};
    for (int shift = -(lengthA - 1); shift <= lengthR - 1; ++shift) {
        const int from = std::max(0, -shift);
        const int to = std::min(lengthA, lengthR - shift);
        if (to - from <= limits.maxOK)
            continue;
        int runA = 0;
        int runB = 0;
        for (int i = from; i < to; ++i) {
            const int k = i + shift;
            if (!alignment.Pairs(i, k, limits.rna)) {
                runA = runB = 0;
                continue;
            }
            runA = i >= firstA ? runA + 1 : 0;
            runB = k < examined ? runB + 1 : 0;
            if (runA > limits.maxOK || runB > limits.maxOK)
                return true;
        }
    }
    return false;
}

bool StableEnd(const std::string& a, int start, int run, const DimerLimits& limits) {
    return run >= 2 &&
           StretchFreeEnergy(a.c_str(), start, static_cast<WORD>(run), limits.rna, limits.kelvin) > limits.limitTenths;
}

bool Stable3Core(const std::string& a, const std::string& r, const DimerLimits& limits) {
    const int lengthA = static_cast<int>(a.size());
    const int lengthR = static_cast<int>(r.size());
    const Alignment alignment{a, r, PairsOf(limits.rna)};
    // From A's 3'-terminal base, paired with each place of R, toward both 5' ends.
    for (int k0 = 0; k0 < lengthR; ++k0) {
        int run = 0;
        for (int i = lengthA - 1, k = k0; i >= 0 && k >= 0 && alignment.Pairs(i, k, limits.rna); --i, --k) {
            ++run;
            if (StableEnd(a, i, run, limits))
                return true;
        }
    }
    // From B's 3'-terminal base (R's first place), paired with each base of A.
    for (int i0 = 0; i0 < lengthA; ++i0) {
        int run = 0;
        for (int i = i0, k = 0; i < lengthA && k < lengthR && alignment.Pairs(i, k, limits.rna); ++i, ++k) {
            ++run;
            if (StableEnd(a, i0, run, limits))
                return true;
        }
    }
    return false;
}

std::string Text(const char* letters, int length) {
    return letters && length > 0 ? std::string(letters, static_cast<std::size_t>(length)) : std::string();
}

std::string Backwards(const char* letters, int length) {
    std::string text = Text(letters, length);
    return std::string(text.rbegin(), text.rend());
}

// Strands of up to 64 bases, one bit per base: each alignment's pairs are a word, made
// from two bit planes of the bases, or from a mask per distinct letter, instead of one
// table look-up per place.
constexpr int kWordBases = 64;

// A, C, G and T as two bits, any other letter as 4.
constexpr std::array<std::uint8_t, 256> kBaseCodes = [] {
    std::array<std::uint8_t, 256> codes{};
    codes.fill(4);
    codes['A'] = 0;
    codes['C'] = 1;
    codes['G'] = 2;
    codes['T'] = 3;
    return codes;
}();

std::uint64_t LowBits(int count) {
    if (count <= 0)
        return 0;
    return count >= kWordBases ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

class PairWords {
public:
    // A 5' to 3' and R as in Alignment; both of 1 to 64 bases. The diagonals are for
    // At() when the strands hold other letters than A, C, G and T.
    PairWords(const char* a, int lengthA, const char* r, int lengthR, BOOL rna, bool diagonals)
        : m_a(a), m_r(r), m_lengthA(lengthA), m_lengthR(lengthR), m_pairs(PairsOf(rna)) {
        // DNA of A, C, G and T pairs where the letters are equal, which the planes tell
        // at once; other letters and RNA pair by the table.
        if (!rna && Planes(a, lengthA, m_aPlanes) && Planes(r, lengthR, m_rPlanes)) {
            m_bases = true;
            return;
        }
        if (!diagonals)
            return;
        for (int k = 0; k < lengthR; ++k)
            m_rOf[Slot(m_rLetters, m_rCount, m_rOf, r[k])] |= std::uint64_t{1} << k;
        for (int x = 0; x < m_rCount; ++x)
            m_aPairing[x] = APairingWith(m_rLetters[x]);
    }

    // Bit i: A's base i pairs with R's place i + shift.
    std::uint64_t At(int shift) const {
        if (m_bases) {
            const std::uint64_t low = Shifted(m_rPlanes[0], shift) ^ m_aPlanes[0];
            const std::uint64_t high = Shifted(m_rPlanes[1], shift) ^ m_aPlanes[1];
            return Shifted(m_rPlanes[2], shift) & m_aPlanes[2] & ~(low | high);
        }
        std::uint64_t bits = 0;
        for (int x = 0; x < m_rCount; ++x)
            bits |= m_aPairing[x] & Shifted(m_rOf[x], shift);
        return bits;
    }

    // Bit k: R's place k pairs with A's base i.
    std::uint64_t RPairingWith(int i) const {
        if (m_bases)
            return Equal(m_rPlanes, m_a[i]);
        std::uint64_t bits = 0;
        const auto& row = m_pairs[static_cast<unsigned char>(m_a[i])];
        for (int k = 0; k < m_lengthR; ++k)
            bits |= static_cast<std::uint64_t>(row[static_cast<unsigned char>(m_r[k])]) << k;
        return bits;
    }

    // Bit i: A's base i pairs with R's place k.
    std::uint64_t APairingWith(int k) const { return m_bases ? Equal(m_aPlanes, m_r[k]) : APairingWith(m_r[k]); }

private:
    std::uint64_t APairingWith(char letter) const {
        std::uint64_t bits = 0;
        for (int i = 0; i < m_lengthA; ++i)
            bits |= static_cast<std::uint64_t>(
                        m_pairs[static_cast<unsigned char>(m_a[i])][static_cast<unsigned char>(letter)])
                    << i;
        return bits;
    }

    // Bit k of R to A's bit k - shift.
    static std::uint64_t Shifted(std::uint64_t bits, int shift) { return shift >= 0 ? bits >> shift : bits << -shift; }

    // Low and high bit of each base's code, and the places there are.
    static bool Planes(const char* letters, int length, std::uint64_t* planes) {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        unsigned other = 0;
        for (int i = 0; i < length; ++i) {
            const unsigned code = kBaseCodes[static_cast<unsigned char>(letters[i])];
            other |= code;
            low |= static_cast<std::uint64_t>(code & 1) << i;
            high |= static_cast<std::uint64_t>((code >> 1) & 1) << i;
        }
        planes[0] = low;
        planes[1] = high;
        planes[2] = LowBits(length);
        return (other & 4) == 0;
    }

    // The places of a strand of bases that hold the base.
    static std::uint64_t Equal(const std::uint64_t* planes, char base) {
        const unsigned code = kBaseCodes[static_cast<unsigned char>(base)];
        const std::uint64_t low = planes[0] ^ (code & 1 ? 0 : ~std::uint64_t{0});
        const std::uint64_t high = planes[1] ^ (code & 2 ? 0 : ~std::uint64_t{0});
        return planes[2] & low & high;
    }

    static int Slot(char* letters, int& count, std::uint64_t* masks, char letter) {
        for (int x = 0; x < count; ++x)
            if (letters[x] == letter)
                return x;
        letters[count] = letter;
        masks[count] = 0;
        return count++;
    }

    const char* m_a;
    const char* m_r;
    int m_lengthA;
    int m_lengthR;
    const PairTable& m_pairs;
    bool m_bases = false;
    std::uint64_t m_aPlanes[3] = {};
    std::uint64_t m_rPlanes[3] = {};
    int m_rCount = 0;
    // Per distinct letter of R: its places in R, and the bases of A that pair with it.
    char m_rLetters[kWordBases];
    std::uint64_t m_rOf[kWordBases];
    std::uint64_t m_aPairing[kWordBases];
};

// The starts of runs of a given number of consecutive set bits, by a fixed series of
// shifts: the starts of the runs within a & b are those within a and within b.
class RunFinder {
public:
    explicit RunFinder(int length) {
        // Bit i stays while bits i .. i + covered - 1 are all set.
        for (int covered = 1; covered < length;) {
            const int step = std::min(covered, length - covered);
            m_steps[m_count++] = step;
            covered += step;
        }
    }
    std::uint64_t Starts(std::uint64_t bits) const {
        switch (m_count) {
            // The common lengths of 2 to 8 pairs.
            case 1: return bits & bits >> m_steps[0];
            case 2: bits &= bits >> m_steps[0]; return bits & bits >> m_steps[1];
            case 3:
                bits &= bits >> m_steps[0];
                bits &= bits >> m_steps[1];
                return bits & bits >> m_steps[2];
            default:
                for (int k = 0; k < m_count; ++k)
                    bits &= bits >> m_steps[k];
                return bits;
        }
    }

private:
    int m_steps[8] = {};
    int m_count = 0;
};

bool DuplexWords(const char* a, int lengthA, const char* r, int lengthR, const DimerLimits& limits) {
    const int examined = limits.tarnuLength - static_cast<int>(limits.from5);
    if (examined <= 0 || lengthA <= 0 || lengthR <= 0)
        return false;
    const int run = limits.maxOK + 1;
    if (run > std::min(lengthA, lengthR))
        return false;
    const PairWords words(a, lengthA, r, lengthR, limits.rna, true);
    if (run <= 0) {
        // A single pair is already more than a negative maxOK, wherever it lies.
        for (int shift = -(lengthA - 1); shift <= lengthR - 1; ++shift)
            if (words.At(shift))
                return true;
        return false;
    }
    const RunFinder runs(run);
    // Runs within A's examined bases, or within the places of R below examined. A run
    // needs as many places of R after its start in A, and of R's examined places.
    const int firstA = std::max(lengthA - examined, 0);
    const std::uint64_t inEndOfA = runs.Starts(LowBits(lengthA) & ~LowBits(firstA));
    const int last = std::min(lengthR - run, std::max(examined, lengthR - firstA) - run);
    for (int shift = -(lengthA - run); shift <= last; ++shift) {
        const std::uint64_t inEndOfR = LowBits(examined - shift - run + 1);
        if (runs.Starts(words.At(shift)) & (inEndOfA | inEndOfR))
            return true;
    }
    return false;
}

// The free energy of A's bases start .. start + run - 1 as StretchFreeEnergy sums it,
// one neighbour pair at a time.
class EndEnergies {
public:
    EndEnergies(const char* a, const DimerLimits& limits) : m_a(a), m_limits(limits) {}
    int Pair(int i) const { return StretchFreeEnergy(m_a, i, 2, m_limits.rna, m_limits.kelvin); }
    bool Stable(int sum) const { return static_cast<short>(sum) > m_limits.limitTenths; }

private:
    const char* m_a;
    const DimerLimits& m_limits;
};

bool Stable3Words(const char* a, int lengthA, const char* r, int lengthR, const DimerLimits& limits) {
    if (lengthA <= 0 || lengthR <= 0)
        return false;
    const PairWords words(a, lengthA, r, lengthR, limits.rna, false);
    const EndEnergies energies(a, limits);
    // From A's 3'-terminal base paired with R's place k0, toward both 5' ends: bit k0
    // stays while the run goes on. The run is A's last bases whatever k0 is.
    std::uint64_t reaching = words.RPairingWith(lengthA - 1);
    int sum = 0;
    for (int t = 1; t < lengthA && t < lengthR; ++t) {
        reaching &= words.RPairingWith(lengthA - 1 - t) << t;
        if (!reaching)
            break;
        sum += energies.Pair(lengthA - 1 - t);
        if (energies.Stable(sum))
            return true;
    }
    // From R's first place paired with A's base i0, toward A's 3' end: bit i0 stays.
    reaching = words.APairingWith(0);
    int sums[kWordBases];
    for (int t = 1; t < lengthR && reaching; ++t) {
        reaching &= words.APairingWith(t) >> t;
        for (std::uint64_t left = reaching; left; left &= left - 1) {
            const int i0 = std::countr_zero(left);
            sums[i0] = (t == 1 ? 0 : sums[i0]) + energies.Pair(i0 + t - 1);
            if (energies.Stable(sums[i0]))
                return true;
        }
    }
    return false;
}

bool Duplex(const char* a, int lengthA, const char* r, int lengthR, const DimerLimits& limits) {
    if (lengthA > kWordBases || lengthR > kWordBases)
        return DuplexCore(Text(a, lengthA), Text(r, lengthR), limits);
    return a && r && DuplexWords(a, lengthA, r, lengthR, limits);
}

bool Stable3(const char* a, int lengthA, const char* r, int lengthR, const DimerLimits& limits) {
    if (lengthA > kWordBases || lengthR > kWordBases)
        return Stable3Core(Text(a, lengthA), Text(r, lengthR), limits);
    return a && r && Stable3Words(a, lengthA, r, lengthR, limits);
}

// A strand of up to 64 bases backwards, on the stack; longer ones as a string.
class BackwardsText {
public:
    BackwardsText(const char* letters, int length) {
        if (!letters || length <= 0)
            return;
        if (length > kWordBases) {
            m_long = Backwards(letters, length);
            m_text = m_long.c_str();
            return;
        }
        for (int i = 0; i < length; ++i)
            m_short[i] = letters[length - 1 - i];
        m_text = m_short;
    }
    const char* Letters() const { return m_text; }

private:
    char m_short[kWordBases] = {};
    std::string m_long;
    const char* m_text = nullptr;
};

}  // namespace

bool HasDimer(const char* first, const char* second, int firstLength, int secondLength, const DimerLimits& limits) {
    return Duplex(second, secondLength, first, firstLength, limits);
}

bool HasDimerReverse(const char* first, const char* second, int firstLength, int secondLength,
                     const DimerLimits& limits) {
    const BackwardsText a(first, firstLength);
    return Duplex(a.Letters(), firstLength, second, secondLength, limits);
}

bool HasStable3Dimer(const char* first, const char* second, int firstLength, int secondLength,
                     const DimerLimits& limits) {
    return Stable3(second, secondLength, first, firstLength, limits);
}

bool HasStable3DimerReverse(const char* first, const char* second, int firstLength, int secondLength,
                            const DimerLimits& limits) {
    const BackwardsText a(first, firstLength);
    return Stable3(a.Letters(), firstLength, second, secondLength, limits);
}

bool HasDimerLetterWalk(const char* first, const char* second, int firstLength, int secondLength,
                        const DimerLimits& limits) {
    return DuplexCore(Text(second, secondLength), Text(first, firstLength), limits);
}

bool HasStable3DimerLetterWalk(const char* first, const char* second, int firstLength, int secondLength,
                               const DimerLimits& limits) {
    return Stable3Core(Text(second, secondLength), Text(first, firstLength), limits);
}
