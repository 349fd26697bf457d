#include "search/engine/place_bits.h"

#include <algorithm>

CPlaceBits::CPlaceBits(LONG places)
    : m_places(std::max<LONG>(places, 0)), m_words(static_cast<std::size_t>((m_places + kBits - 1) / kBits), 0) {}

// Doubling: after each pass place p stands for p .. p + covered - 1; the last pass
// adds the places up to p + span - 1, overlapping those already taken.
template <class Combine>
void CPlaceBits::Slide(LONG span, Combine&& combine) {
    const std::size_t n = m_words.size();
    // Place p + shift of the words as they stand, read before word k is written, as
    // written words lie below those read.
    const auto shifted = [&](std::size_t k, LONG shift) {
        const std::size_t from = k + static_cast<std::size_t>(shift / kBits);
        const int bits = static_cast<int>(shift % kBits);
        const std::uint64_t low = from < n ? m_words[from] : 0;
        if (bits == 0)
            return low;
        const std::uint64_t high = from + 1 < n ? m_words[from + 1] : 0;
        return (low >> bits) | (high << (kBits - bits));
    };
    const auto pass = [&](LONG shift) {
        for (std::size_t k = 0; k < n; ++k)
            m_words[k] = combine(m_words[k], shifted(k, shift));
    };
    LONG covered = 1;
    while (2 * covered <= span) {
        pass(covered);
        covered *= 2;
    }
    if (covered < span)
        pass(span - covered);
}

void CPlaceBits::AnyOf(LONG span) {
    if (span < 1) {
        std::fill(m_words.begin(), m_words.end(), 0);
        return;
    }
    Slide(span, [](std::uint64_t a, std::uint64_t b) { return a | b; });
}

void CPlaceBits::AllOf(LONG span) {
    if (span < 1) {
        std::fill(m_words.begin(), m_words.end(), 0);
        return;
    }
    // Places beyond the set read as unmarked, so windows running past it are not all
    // marked; the unused bits of the last word are clear.
    Slide(span, [](std::uint64_t a, std::uint64_t b) { return a & b; });
}

void CPlaceBits::Or(const CPlaceBits& other) {
    for (std::size_t k = 0; k < m_words.size() && k < other.m_words.size(); ++k)
        m_words[k] |= other.m_words[k];
}

void CPlaceBits::KeepOnly(LONG first, LONG last) {
    first = std::max<LONG>(first, 0);
    last = std::min<LONG>(last, m_places - 1);
    for (std::size_t k = 0; k < m_words.size(); ++k) {
        const LONG base = static_cast<LONG>(k) * kBits;
        std::uint64_t keep = 0;
        if (first <= last && base + kBits - 1 >= first && base <= last) {
            const int from = static_cast<int>(std::max<LONG>(first - base, 0));
            const int to = static_cast<int>(std::min<LONG>(last - base, kBits - 1));
            keep = (~std::uint64_t{0} >> (kBits - 1 - to)) & (~std::uint64_t{0} << from);
        }
        m_words[k] &= keep;
    }
}
