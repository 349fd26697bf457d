#include "search/engine/dimer_tests.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "search/engine/pair_words.h"

namespace {

// A 5' to 3' and R, the reverse complement of B: A[i] pairs with B where it equals
// R[i + shift], so each shift is one antiparallel alignment.
struct Alignment {
    const std::string& a;
    const std::string& r;
    const BasePairTable& pairs;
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
    const Alignment alignment{a, r, BasePairsOf(limits.rna)};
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
    const Alignment alignment{a, r, BasePairsOf(limits.rna)};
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

constexpr int kWordBases = PairWords::kMaxBases;

bool DuplexWords(const PairWords& words, const DimerLimits& limits) {
    const int lengthA = words.LengthA();
    const int lengthR = words.LengthR();
    const int examined = limits.tarnuLength - static_cast<int>(limits.from5);
    if (examined <= 0)
        return false;
    const int run = limits.maxOK + 1;
    if (run > std::min(lengthA, lengthR))
        return false;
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
    const std::uint64_t inEndOfA = runs.Starts(PairWords::LowBits(lengthA) & ~PairWords::LowBits(firstA));
    const int last = std::min(lengthR - run, std::max(examined, lengthR - firstA) - run);
    for (int shift = -(lengthA - run); shift <= last; ++shift) {
        const std::uint64_t inEndOfR = PairWords::LowBits(examined - shift - run + 1);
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

// A's letters are a.
bool Stable3Words(const PairWords& words, const char* a, const DimerLimits& limits) {
    const int lengthA = words.LengthA();
    const int lengthR = words.LengthR();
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
    if (!a || !r || lengthA <= 0 || lengthR <= 0)
        return false;
    return DuplexWords(PairWords(a, lengthA, r, lengthR, limits.rna, true), limits);
}

bool Stable3(const char* a, int lengthA, const char* r, int lengthR, const DimerLimits& limits) {
    if (lengthA > kWordBases || lengthR > kWordBases)
        return Stable3Core(Text(a, lengthA), Text(r, lengthR), limits);
    if (!a || !r || lengthA <= 0 || lengthR <= 0)
        return false;
    return Stable3Words(PairWords(a, lengthA, r, lengthR, limits.rna, false), a, limits);
}

// A strand against itself letter by letter: A the text and R its reverse complement,
// or the other way round.
bool SelfDuplexWalk(const char* letters, int length, bool minus, const DimerLimits& limits) {
    const std::string text = Text(letters, length);
    std::string complement(text.size() + 1, '\0');
    ReverseComplement(text.c_str(), complement.data(), static_cast<LONG>(text.size()), limits.rna);
    complement.resize(text.size());
    return minus ? DuplexCore(complement, text, limits) : DuplexCore(text, complement, limits);
}

// The strand chain's own 3'-dimer test, letter by letter: on each diagonal from the
// tarnu's 3'-terminal base, the run of pairs from there and its stability.
bool SelfStable3Walk(const char* s, int length, bool minus, const DimerLimits& limits) {
    const BOOL rna = limits.rna;
    const long limit = limits.limitTenths;
    for (int step = 0; step <= length - 2; ++step) {
        const int d = minus ? step : length - 2 - step;
        int run = 0;
        for (int k = 0; d + k <= length - 1; ++k) {
            const int a = minus ? k : length - 1 - k;
            const int b = minus ? length - 1 - d - k : d + k;
            const int next = BasesPair(s[a], ComplementBase(s[b], rna), run, rna);
            if (next == 0)
                break;
            run = next;
        }
        if (run < 2)
            continue;
        const int start = minus ? 0 : d;
        if (StretchFreeEnergy(s, start, static_cast<WORD>(run), rna, limits.kelvin) > limit)
            return true;
    }
    return false;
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

bool HasDimerOrStable3Dimer(const char* first, const char* second, int firstLength, int secondLength,
                            const DimerLimits& limits) {
    if (firstLength > kWordBases || secondLength > kWordBases || !first || !second || firstLength <= 0 ||
        secondLength <= 0)
        return HasStable3Dimer(first, second, firstLength, secondLength, limits) ||
               HasDimer(first, second, firstLength, secondLength, limits);
    // One set of words for both tests.
    const PairWords words(second, secondLength, first, firstLength, limits.rna, true);
    return Stable3Words(words, second, limits) || DuplexWords(words, limits);
}

bool HasSelfDimer(const char* letters, int length, bool minus, const DimerLimits& limits) {
    if (length > kWordBases)
        return SelfDuplexWalk(letters, length, minus, limits);
    if (!letters || length <= 0)
        return false;
    return DuplexWords(PairWords(letters, length, limits.rna, minus), limits);
}

bool HasSelfDimerLetterWalk(const char* letters, int length, bool minus, const DimerLimits& limits) {
    return SelfDuplexWalk(letters, length, minus, limits);
}

bool HasSelfStable3Dimer(const char* letters, int length, bool minus, const DimerLimits& limits) {
    if (length > kWordBases)
        return SelfStable3Walk(letters, length, minus, limits);
    if (length < 2)
        return false;
    // The tarnu against its reverse complement R, whose place k pairs with the text's
    // letter length - 1 - k. The diagonal that starts at the 3'-terminal base with the
    // base d (+ strand: last letter and letter d; - strand: first letter and letter
    // length - 1 - d) is R's bit length - 1 - d or d; it stays while its run goes on,
    // and its run is checked when it ends.
    const PairWords words(letters, length, limits.rna, false);
    const std::uint64_t diagonals =
        PairWords::LowBits(length) & (minus ? PairWords::LowBits(length - 1) : ~std::uint64_t{1});
    std::uint64_t reaching = words.RPairingWith(minus ? 0 : length - 1) & diagonals;
    for (int run = 1; reaching; ++run) {
        std::uint64_t next = 0;
        if (run < length)
            next = reaching & (minus ? words.RPairingWith(run) >> run : words.RPairingWith(length - 1 - run) << run);
        if (run >= 2) {
            for (std::uint64_t ended = reaching & ~next; ended; ended &= ended - 1) {
                const int k = std::countr_zero(ended);
                const int start = minus ? 0 : length - 1 - k;
                if (StretchFreeEnergy(letters, start, static_cast<WORD>(run), limits.rna, limits.kelvin) >
                    limits.limitTenths)
                    return true;
            }
        }
        reaching = next;
    }
    return false;
}

bool HasSelfStable3DimerLetterWalk(const char* letters, int length, bool minus, const DimerLimits& limits) {
    return SelfStable3Walk(letters, length, minus, limits);
}

bool HasDimerLetterWalk(const char* first, const char* second, int firstLength, int secondLength,
                        const DimerLimits& limits) {
    return DuplexCore(Text(second, secondLength), Text(first, firstLength), limits);
}

bool HasStable3DimerLetterWalk(const char* first, const char* second, int firstLength, int secondLength,
                               const DimerLimits& limits) {
    return Stable3Core(Text(second, secondLength), Text(first, firstLength), limits);
}
