#include "search/engine/dimer_tests.h"

#include <algorithm>
#include <array>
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

}  // namespace

bool HasDimer(const char* first, const char* second, int firstLength, int secondLength, const DimerLimits& limits) {
    return DuplexCore(Text(second, secondLength), Text(first, firstLength), limits);
}

bool HasDimerReverse(const char* first, const char* second, int firstLength, int secondLength,
                     const DimerLimits& limits) {
    return DuplexCore(Backwards(first, firstLength), Text(second, secondLength), limits);
}

bool HasStable3Dimer(const char* first, const char* second, int firstLength, int secondLength,
                     const DimerLimits& limits) {
    return Stable3Core(Text(second, secondLength), Text(first, firstLength), limits);
}

bool HasStable3DimerReverse(const char* first, const char* second, int firstLength, int secondLength,
                            const DimerLimits& limits) {
    return Stable3Core(Backwards(first, firstLength), Text(second, secondLength), limits);
}
