#pragma once
// Marks of the places along a strand, 64 to a word from place 0, the lowest bit first:
// what a step finds at each place, combined over the places of each candidate a word
// at a time instead of candidate by candidate.
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/types.h"

class CPlaceBits {
public:
    static constexpr int kBits = 64;

    // places places, none marked.
    explicit CPlaceBits(LONG places = 0);

    bool Test(LONG i) const {
        return i >= 0 && i < m_places && ((m_words[static_cast<std::size_t>(i / kBits)] >> (i % kBits)) & 1u);
    }
    // Places 16 w .. 16 w + 15, as a word of a position set holds them; none beyond.
    WORD Word16(LONG w) const {
        const auto k = static_cast<std::size_t>(w / 4);
        return w >= 0 && k < m_words.size() ? static_cast<WORD>(m_words[k] >> (16 * (w % 4))) : WORD{0};
    }
    // Marks each place first .. last (within the set) for which holds(i); the
    // others keep their marks.
    template <class Holds>
    void Mark(LONG first, LONG last, Holds&& holds);
    // Each place becomes marked when any (AnyOf) or every (AllOf) place of p .. p +
    // span - 1 was; places beyond the set count as unmarked. A span below 1 marks
    // none.
    void AnyOf(LONG span);
    void AllOf(LONG span);
    void Or(const CPlaceBits& other);
    // Clears the marks outside first .. last.
    void KeepOnly(LONG first, LONG last);

private:
    template <class Combine>
    void Slide(LONG span, Combine&& combine);

    LONG m_places;
    std::vector<std::uint64_t> m_words;
};

template <class Holds>
void CPlaceBits::Mark(LONG first, LONG last, Holds&& holds) {
    if (first < 0)
        first = 0;
    if (last >= m_places)
        last = m_places - 1;
    for (LONG i = first; i <= last;) {
        const LONG base = i / kBits * kBits;
        std::uint64_t bits = 0;
        if (i == base && base + kBits - 1 <= last) {
            // A whole word: the verdicts as bytes, in a loop of known length that
            // needs no branch, then each eight bytes of 0 or 1 gathered into eight bits
            // by one product (byte k, read as the k-th lowest, lands on bit 56 + k).
            static_assert(std::endian::native == std::endian::little);
            unsigned char verdicts[kBits];
            for (int b = 0; b < kBits; ++b)
                verdicts[b] = static_cast<bool>(holds(base + b));
            for (int k = 0; k < kBits / 8; ++k) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, verdicts + 8 * k, 8);
                bits |= ((eight * 0x0102040810204080ull) >> 56) << (8 * k);
            }
            i += kBits;
        } else {
            for (const LONG end = last < base + kBits - 1 ? last : base + kBits - 1; i <= end; ++i)
                bits |= std::uint64_t{static_cast<bool>(holds(i))} << (i - base);
        }
        m_words[static_cast<std::size_t>(base / kBits)] |= bits;
    }
}
