/*
 * Turns base pairing between two short strands into 64-bit words, one bit per base. The
 * constructors pick one of two forms: DNA made up of A, C, G and T alone is kept as bit planes,
 * while RNA and strands with other letters go through a pairing table and, for At(), masks per
 * distinct letter of R. The choice is held in m_bases, and each query branches on it but returns
 * the same kind of word either way. The pairing and complement tables are built on first use and
 * shared from then on.
 */
#include "search/engine/pair_words.h"

#include <algorithm>
#include <memory>

#include "chemistry/strands/strand_letters.h"

namespace {

// A, C, G and T as two bits, the complement's code being the code ^ 3; any other
// letter as 4.
constexpr std::array<std::uint8_t, 256> kBaseCodes = [] {
    std::array<std::uint8_t, 256> codes{};
    codes.fill(4);
    codes['A'] = 0;
    codes['C'] = 1;
    codes['G'] = 2;
    codes['T'] = 3;
    return codes;
}();

// The planes of a strand; false when it holds another letter than A, C, G and T.
bool Planes(const char* letters, int length, std::uint64_t* planes) {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    unsigned other = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned code = kBaseCodes[static_cast<unsigned char>(letters[i])];
        // Codes 0 to 3 leave bit 2 clear, so one OR over the whole strand shows at the end whether
        // a 4 occurred, with no branch in the loop.
        other |= code;
        // ACGT has the codes 0, 1, 2, 3 and gives low 1010 and high 1100 in binary, the first base
        // in the lowest bit.
        low |= static_cast<std::uint64_t>(code & 1) << i;
        high |= static_cast<std::uint64_t>((code >> 1) & 1) << i;
    }
    planes[0] = low;
    planes[1] = high;
    planes[2] = PairWords::LowBits(length);
    return (other & 4) == 0;
}

// Swaps neighbouring bits, then pairs, then groups of four, and last the byte order, so that bit 0
// ends at bit 63.
std::uint64_t ReversedBits(std::uint64_t bits) {
    bits = ((bits >> 1) & 0x5555555555555555u) | ((bits & 0x5555555555555555u) << 1);
    bits = ((bits >> 2) & 0x3333333333333333u) | ((bits & 0x3333333333333333u) << 2);
    bits = ((bits >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((bits & 0x0F0F0F0F0F0F0F0Fu) << 4);
    return __builtin_bswap64(bits);
}

// The planes of the reverse complement of a strand of bases.
void ReverseComplementPlanes(const std::uint64_t* planes, int length, std::uint64_t* complement) {
    const int unused = PairWords::kMaxBases - length;
    // Inverting both planes is the code ^ 3. Reversal leaves the strand at the top of the word,
    // and the shift brings it back to bit 0; a length of 0 would shift by 64, which is undefined.
    // AACG, low 0100 and high 1000, becomes low 1101 and high 1110, which is CGTT.
    complement[0] = ReversedBits(~planes[0] & planes[2]) >> unused;
    complement[1] = ReversedBits(~planes[1] & planes[2]) >> unused;
    complement[2] = planes[2];
}

// The places of a strand of bases that hold the base of the code.
std::uint64_t Equal(const std::uint64_t* planes, unsigned code) {
    // A plane is inverted where the code's bit is 0, so a match reads 1 in both. Places past the
    // end then look like an A, which is why the result is masked with planes[2].
    const std::uint64_t low = planes[0] ^ (code & 1 ? 0 : ~std::uint64_t{0});
    const std::uint64_t high = planes[1] ^ (code & 2 ? 0 : ~std::uint64_t{0});
    return planes[2] & low & high;
}

unsigned CodeAt(const std::uint64_t* planes, int place) {
    return static_cast<unsigned>(((planes[0] >> place) & 1) | (((planes[1] >> place) & 1) << 1));
}

}  // namespace

const BasePairTable& BasePairsOf(BOOL rna) {
    // Two tables of 65536 entries each are made on the heap, which keeps them off the stack while
    // they are filled.
    static const auto tables = [] {
        auto made = std::make_unique<std::array<BasePairTable, 2>>();
        for (int form = 0; form < 2; ++form)
            for (int a = 0; a < 256; ++a)
                for (int b = 0; b < 256; ++b)
                    (*made)[form][a][b] =
                        BasesPair(static_cast<char>(a), static_cast<char>(b), 0, form ? TRUE : FALSE) > 0;
        return made;
    }();
    return (*tables)[rna ? 1 : 0];
}

const std::array<char, 256>& ComplementsOf(BOOL rna) {
    static const auto tables = [] {
        std::array<std::array<char, 256>, 2> made{};
        for (int form = 0; form < 2; ++form)
            for (int c = 0; c < 256; ++c)
                made[form][c] = ComplementBase(static_cast<char>(c), form ? TRUE : FALSE);
        return made;
    }();
    return tables[rna ? 1 : 0];
}

PairWords::PairWords(const char* a, int lengthA, const char* r, int lengthR, BOOL rna, bool diagonals)
    : m_a(a), m_r(r), m_lengthA(lengthA), m_lengthR(lengthR) {
    // If A passes and R does not, m_aPlanes stays filled but unread, because m_bases remains
    // false.
    if (!rna && Planes(a, lengthA, m_aPlanes) && Planes(r, lengthR, m_rPlanes)) {
        m_bases = true;
        return;
    }
    m_pairs = &BasePairsOf(rna);
    // Without the masks m_rCount stays 0 and At() would report no pairs; RPairingWith and
    // APairingWith read the letters themselves and do not need them.
    if (diagonals)
        MakeDiagonals();
}

PairWords::PairWords(const char* letters, int length, BOOL rna, bool swapped)
    : m_a(letters), m_r(m_complement), m_lengthA(length), m_lengthR(length) {
    std::uint64_t planes[3];
    m_bases = !rna && Planes(letters, length, planes);
    if (m_bases) {
        std::copy(planes, planes + 3, swapped ? m_rPlanes : m_aPlanes);
        ReverseComplementPlanes(planes, length, swapped ? m_aPlanes : m_rPlanes);
        return;
    }
    m_pairs = &BasePairsOf(rna);
    // The reverse complement's letters, for the letter masks.
    const std::array<char, 256>& complements = ComplementsOf(rna);
    for (int k = 0; k < length; ++k)
        m_complement[k] = complements[static_cast<unsigned char>(letters[length - 1 - k])];
    if (swapped) {
        m_a = m_complement;
        m_r = letters;
    }
    MakeDiagonals();
}

// Groups R's places by letter, so At() does one AND per distinct letter instead of a lookup per
// base. For R = ANA the letters are A and N, with the places 101 and 010.
void PairWords::MakeDiagonals() {
    m_rCount = 0;
    for (int k = 0; k < m_lengthR; ++k) {
        int x = 0;
        while (x < m_rCount && m_rLetters[x] != m_r[k])
            ++x;
        if (x == m_rCount) {
            m_rLetters[m_rCount] = m_r[k];
            m_rOf[m_rCount++] = 0;
        }
        m_rOf[x] |= std::uint64_t{1} << k;
    }
    for (int x = 0; x < m_rCount; ++x)
        m_aPairing[x] = APairingWithLetter(m_rLetters[x]);
}

std::uint64_t PairWords::APairingWithLetter(char letter) const {
    std::uint64_t bits = 0;
    for (int i = 0; i < m_lengthA; ++i)
        bits |= static_cast<std::uint64_t>(
                    (*m_pairs)[static_cast<unsigned char>(m_a[i])][static_cast<unsigned char>(letter)])
                << i;
    return bits;
}

std::uint64_t PairWords::RPairingWith(int i) const {
    // R is the partner's reverse complement, so bases that pair have equal codes.
    if (m_bases)
        return Equal(m_rPlanes, CodeAt(m_aPlanes, i));
    std::uint64_t bits = 0;
    const auto& row = (*m_pairs)[static_cast<unsigned char>(m_a[i])];
    for (int k = 0; k < m_lengthR; ++k)
        bits |= static_cast<std::uint64_t>(row[static_cast<unsigned char>(m_r[k])]) << k;
    return bits;
}

std::uint64_t PairWords::APairingWith(int k) const {
    return m_bases ? Equal(m_aPlanes, CodeAt(m_rPlanes, k)) : APairingWithLetter(m_r[k]);
}

RunFinder::RunFinder(int length) {
    // Bit i stays while bits i .. i + covered - 1 are all set.
    for (int covered = 1; covered < length;) {
        // A step no longer than the stretch already covered leaves no gap between the two windows.
        // Length 6 gives the steps 1, 2, 2 (covered 2, 4, 6), length 1 gives none, and 64 needs
        // six of the eight slots.
        const int step = std::min(covered, length - covered);
        m_steps[m_count++] = step;
        covered += step;
    }
}
