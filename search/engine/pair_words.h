#pragma once
// Two strands of up to 64 bases side by side, one bit per base: the pairs of each
// antiparallel alignment as one word, for the dimer, 3'-dimer and hairpin tests that
// would otherwise ask BasesPair for every place of every alignment. A and R are read
// as the dimer tests hold them: A 5' to 3', R the reverse complement of the partner,
// so that A's base i pairs with R's place k where BasesPair(A[i], R[k]) says so.
#include <array>
#include <cstdint>

#include "platform/core/types.h"

// Whether BasesPair(a, b, 0, rna) pairs, for every pair of bytes.
using BasePairTable = std::array<std::array<bool, 256>, 256>;
const BasePairTable& BasePairsOf(BOOL rna);

// ComplementBase(letter, rna) for every byte.
const std::array<char, 256>& ComplementsOf(BOOL rna);

class PairWords {
public:
    static constexpr int kMaxBases = 64;

    // A and R of 1 to kMaxBases letters each, which must outlive this. diagonals: At()
    // is wanted (the letter masks it needs when the strands hold other letters than
    // A, C, G and T, or are RNA).
    PairWords(const char* a, int lengthA, const char* r, int lengthR, BOOL rna, bool diagonals);

    // A strand of 1 to kMaxBases letters against itself: A the letters and R their
    // reverse complement, or with swapped A their reverse complement and R the letters.
    PairWords(const char* letters, int length, BOOL rna, bool swapped);

    PairWords(const PairWords&) = delete;
    PairWords& operator=(const PairWords&) = delete;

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
    std::uint64_t RPairingWith(int i) const;
    // Bit i: A's base i pairs with R's place k.
    std::uint64_t APairingWith(int k) const;

    int LengthA() const { return m_lengthA; }
    int LengthR() const { return m_lengthR; }

    // The lowest count bits, none for a count of 0 or less.
    static std::uint64_t LowBits(int count) {
        if (count <= 0)
            return 0;
        return count >= kMaxBases ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    }

private:
    // Bit k of R to A's bit k - shift.
    static std::uint64_t Shifted(std::uint64_t bits, int shift) { return shift >= 0 ? bits >> shift : bits << -shift; }

    void MakeDiagonals();
    std::uint64_t APairingWithLetter(char letter) const;

    const char* m_a;
    const char* m_r;
    int m_lengthA;
    int m_lengthR;
    // Only for strands that are not all bases.
    const BasePairTable* m_pairs = nullptr;
    // DNA of A, C, G and T pairs where the letters are equal, which two bit planes of
    // the base codes tell at once: low bit, high bit and the places there are.
    bool m_bases = false;
    std::uint64_t m_aPlanes[3] = {};
    std::uint64_t m_rPlanes[3] = {};
    // Otherwise, per distinct letter of R: its places in R, and the bases of A that
    // pair with it.
    int m_rCount = 0;
    char m_rLetters[kMaxBases];
    std::uint64_t m_rOf[kMaxBases];
    std::uint64_t m_aPairing[kMaxBases];
    // The reverse complement of a strand against itself.
    char m_complement[kMaxBases];
};

// The starts of the runs of a given number (1 to kMaxBases) of consecutive set bits, by
// a fixed series of shifts, so that the test takes no branch on the bits. The starts
// of the runs within a & b are those within a and within b.
class RunFinder {
public:
    explicit RunFinder(int length);
    std::uint64_t Starts(std::uint64_t bits) const {
        switch (m_count) {
            // The common lengths of 2 to 8 bits.
            case 0: return bits;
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
