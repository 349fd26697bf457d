#include "chemistry/strands/priming_sites.h"

#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/strands/band_alignment.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/string_table.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

constexpr UINT kReferenceStringId = 149;  // (CG)25, the 1000 of the efficiency scale
constexpr int kWalkLength = 50;           // letters rated from the walk's start
constexpr float kPenaltyLimit = 25.0f;    // the walk stops once the penalty reaches it
constexpr int kBandWidth = band_alignment::kWidth;
constexpr int kUnknownCode = 15;  // N: a zero row and column, hashed as A

// Letter codes 1..15 index the matrices (code - 1); lower case as upper case.
// Bytes that are no IUPAC letter score as N, so any template can be searched.
constexpr std::array<BYTE, 256> MakeLetterCodes() {
    std::array<BYTE, 256> codes{};
    for (auto& code : codes)
        code = kUnknownCode;
    const char* letters = "ACGTURPYQMWS-KDHVB";
    const BYTE values[] = {1, 2, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 9, 10, 11, 12, 13, 14};
    for (int i = 0; letters[i]; ++i) {
        const char c = letters[i];
        codes[static_cast<BYTE>(c)] = values[i];
        if (c >= 'A' && c <= 'Z')
            codes[static_cast<BYTE>(c - 'A' + 'a')] = values[i];
    }
    return codes;
}
constexpr std::array<BYTE, 256> kLetterCodes = MakeLetterCodes();

// Two bits of each code for the word hash, by code - 1.
constexpr BYTE kTwoBitOfCode[15] = {0, 1, 2, 3, 0, 1, 0, 0, 1, 2, 0, 0, 0, 1, 0};

constexpr std::array<BYTE, 256> MakeTwoBits() {
    std::array<BYTE, 256> bits{};
    for (int c = 0; c < 256; ++c)
        bits[c] = kTwoBitOfCode[kLetterCodes[c] - 1];
    return bits;
}
constexpr std::array<BYTE, 256> kTwoBits = MakeTwoBits();

inline int CodeIndex(char c) {
    return kLetterCodes[static_cast<BYTE>(c)] - 1;
}

// Rows: primer letter; columns: template letter; order A C G T/U R Y M W S K.
// D, H, V, B and N score 0 against everything.
using Table10 = short[10][10];
using FloatTable10 = float[10][10];

constexpr Table10 kDnaIntegerScores = {
    {8, -6, -3, -5, 3, -5, 1, 2, -4, -3},  {-4, 12, -6, -3, -5, 5, 4, -3, 3, -4}, {-2, -6, 12, -6, 5, -6, -3, -3, 3, 3},
    {-4, -2, -4, 8, -4, 3, -2, 2, -2, 0},  {3, -6, 5, -4, 3, -3, -1, -1, -1, 0},  {-4, 6, -5, 3, -4, 3, -1, -2, 2, -2},
    {2, 3, -4, -3, -2, 0, 2, -2, -1, -3},  {2, -3, -3, 1, -2, -1, -2, 2, -4, -2}, {-2, 3, 3, -4, 2, -1, -2, -4, 5, -1},
    {-2, -3, 4, 1, -1, -2, -3, -2, -2, 2},
};

constexpr FloatTable10 kDnaFloatScores = {
    {8, -5, -3.2f, -4.5f, 3, -4.5f, 1, 2, -4, -3}, {-4, 12, -5, -3.2f, -4.5f, 5, 4, -3, 3, -4},
    {-2.7f, -5, 12, -5, 5, -6, -3, -3, 3, 3},      {-4, -2.7f, -4, 8, -4, 3, -2, 2, -2, 0},
    {3, -5, 5, -4, 3, -3, -1, -1, -1, 0},          {-4, 6, -5, 3, -4, 3, -1, -2, 2, -2},
    {2, 3, -4, -3, -2, 0, 2, -2, -1, -3},          {2, -3, -3, 1, -2, -1, -2, 2, -4, -2},
    {-2, 3, 3, -4, 2, -1, -2, -4, 5, -1},          {-2, -3, 4, 1, -1, -2, -3, -2, -2, 2},
};

// RNA: the integer and the float scores are the same.
constexpr Table10 kRnaScores = {
    {8, -5, -1, -4, 4, -4, 1, 2, -3, -3},  {-3, 12, -5, -1, -4, 5, 4, -2, 4, -3}, {0, -5, 12, -5, 6, -5, -2, -2, 3, 3},
    {-3, 0, -3, 8, -3, 4, -1, 2, -1, 2},   {4, -5, 5, -4, 3, -3, -1, -1, -1, 0},  {-3, 6, -4, 2, -4, 3, -1, -2, 2, -2},
    {2, 3, -3, -1, -2, 0, 2, -2, -1, -3},  {2, -2, -2, 2, -2, -1, -2, 2, -4, -2}, {-1, 3, 3, -3, 2, -1, -2, -4, 5, -1},
    {-2, -2, 4, 1, -1, -2, -3, -2, -2, 2},
};

// The band keeps 16-bit cells and looks the scores up as bytes (band_alignment.h).
constexpr bool FitsTheBand(const Table10& table) {
    for (const auto& row : table) {
        for (const short score : row) {
            if (score < -128 || score > 12)
                return false;
        }
    }
    return true;
}
static_assert(FitsTheBand(kDnaIntegerScores) && FitsTheBand(kRnaScores));

// Bonus by the rounded number of weighted run bases, 0 to 19; 20 or more as 0.
constexpr float kRunBonus[20] = {80, 0, 0, 0, 0, 0, 0.3f, 1, 5, 20, 60, 68, 71, 73, 75, 77, 78, 78.5f, 79, 79.5f};

// Weight of a mismatch or gap k steps from the walk's start.
constexpr float kFirstPositionWeights[4] = {1.2f, 1.2f / 2.0f, 1.2f / 3.0f, 1.2f / 4.0f};
inline float PositionWeight(int k) {
    return k <= 3 ? kFirstPositionWeights[k] : 1.0f;
}

// Later matches count less the more penalty was collected before them.
inline float Damping(float penalty) {
    return 10.0f / (penalty + 10.0f);
}

// Weight of a nearest-neighbour pair d steps from the walk's start.
inline float DistanceWeight(int d) {
    if (d >= kWalkLength)
        return 1.0f;
    return 10.0f / static_cast<float>((d + 1) * 5) + 1.0f - 0.02f * static_cast<float>(d);
}

// The same from a table of the walk's distances, worked out once.
inline float DistanceWeightOf(int d) {
    static const std::array<float, kWalkLength> weights = [] {
        std::array<float, kWalkLength> made{};
        for (int k = 0; k < kWalkLength; ++k)
            made[static_cast<std::size_t>(k)] = DistanceWeight(k);
        return made;
    }();
    return d >= 0 && d < kWalkLength ? weights[static_cast<std::size_t>(d)] : DistanceWeight(d);
}

// Penalty of the m-th letter of one gap.
inline float GapPenalty(int m) {
    if (m == 0)
        return 5.0f;
    return m <= 4 ? 1.0f : 2.0f;
}

// The reference text, at most 50 letters.
std::pair<const char*, int> ReferenceText() {
    const char* text = LookupString(kReferenceStringId);
    if (text == nullptr)
        return {"", 0};
    return {text, static_cast<int>(std::min<std::size_t>(std::strlen(text), kWalkLength))};
}

// Per-diagonal state of the scan; a score of 0 means no run.
struct DiagonalRun {
    LONG m_diagonal = 0;
    LONG m_start = 0;
    LONG m_last = 0;
    int m_candidate = -1;  // list entry holding this run, when it was offered
    int m_score = 0;
};

// The score of a run once the word ending at t is joined to it: a word that overlaps
// the run's last gains only its new letters, one after a gap loses a point per letter.
inline LONG JoinedScore(const DiagonalRun& run, LONG t, int k, LONG increment, int wordScore) {
    LONG gap = (t - k) - run.m_last;
    LONG gain = wordScore;
    if (gap < 0) {
        gain = increment * (t - run.m_last);
        gap = 0;
    }
    return run.m_score - gap + gain;
}

// Empty letters before the packed template: a diagonal of a query of up to 32 letters
// starts at most 31 letters before the template.
constexpr std::size_t kPackedLead = 32;
constexpr std::uint64_t kEvenBits = 0x5555555555555555ull;

// The first position from t on where a query word ends, or length; hash follows the
// letters read. This loop is the scan's whole cost on most templates: it takes eight
// letters a step, their codes made apart from the running word, so that the only
// chain from step to step is one shift.
// The codes of two letters, the first more significant, by their two bytes read as a
// little-endian 16-bit number: half the look-ups of one table per letter.
const std::array<BYTE, 65536>& PairCodes() {
    static const std::array<BYTE, 65536> codes = [] {
        std::array<BYTE, 65536> made{};
        for (std::size_t pair = 0; pair < made.size(); ++pair)
            made[pair] = static_cast<BYTE>(kTwoBits[pair & 0xFF] << 2 | kTwoBits[pair >> 8]);
        return made;
    }();
    return codes;
}

// pairHits tells, for the k + 1 letters of two neighbouring words, whether either is
// a hit: one look-up for two places.
inline LONG NextWordHit(const BYTE* text, LONG t, LONG length, unsigned& hash, unsigned mask, const BYTE* hits,
                        const BYTE* pairHits) {
    const unsigned pairMask = mask << 2 | 3;
    const std::array<BYTE, 65536>& pairs = PairCodes();
    const auto pairAt = [&](LONG at) {
        std::uint16_t two;
        std::memcpy(&two, text + at, 2);
        return static_cast<unsigned>(pairs[two]);
    };
    std::uint64_t words = hash;
    for (; t + 8 <= length; t += 8) {
        const unsigned codes = pairAt(t) << 12 | pairAt(t + 2) << 8 | pairAt(t + 4) << 4 | pairAt(t + 6);
        const std::uint64_t next = words << 16 | codes;
        const unsigned any = pairHits[static_cast<unsigned>(next >> 12) & pairMask] |
                             pairHits[static_cast<unsigned>(next >> 8) & pairMask] |
                             pairHits[static_cast<unsigned>(next >> 4) & pairMask] |
                             pairHits[static_cast<unsigned>(next) & pairMask];
        if (any) {
            for (int i = 0;; ++i) {
                const unsigned h = static_cast<unsigned>(next >> (14 - 2 * i)) & mask;
                if (hits[h]) {
                    hash = h;
                    return t + i;
                }
            }
        }
        words = next;
    }
    auto h = static_cast<unsigned>(words) & mask;
    for (; t < length; ++t) {
        h = ((h << 2) | kTwoBits[text[t]]) & mask;
        if (hits[h])
            break;
    }
    hash = h;
    return t;
}

// Word index of a query of length q in words of k letters: each word's hash lists the
// positions where it ends, latest first (heads, then chain), and hits marks the words
// the query holds (1) and, once marked, its reverse complement holds (2).
struct QueryWordIndex {
    // heads and hits are the caller's room, kept between searches at -1 and 0 in every
    // entry: only the entries of the query's words are set, and put back afterwards.
    QueryWordIndex(const BYTE* query, int q, int k, std::vector<int>& headsRoom, std::vector<BYTE>& hitsRoom)
        : heads(headsRoom),
          chain(static_cast<std::size_t>(q), -1),
          hits(hitsRoom),
          m_length(q),
          m_wordLength(k),
          m_mask((1u << (2 * k)) - 1) {
        const std::size_t words = std::size_t{1} << (2 * k);
        if (heads.size() != words || hits.size() != words) {
            heads.assign(words, -1);
            hits.assign(words, 0);
        }
        m_touched.reserve(static_cast<std::size_t>(2 * q));
        unsigned hash = 0;
        for (int i = 0; i < q; ++i) {
            hash = ((hash << 2) | kTwoBits[query[i]]) & m_mask;
            if (i >= k - 1) {
                chain[static_cast<std::size_t>(i)] = heads[hash];
                heads[hash] = i;
                hits[hash] = 1;
                m_touched.push_back(hash);
            }
        }
    }
    ~QueryWordIndex() {
        for (const unsigned hash : m_touched) {
            heads[hash] = -1;
            hits[hash] = 0;
        }
    }
    QueryWordIndex(const QueryWordIndex&) = delete;
    QueryWordIndex& operator=(const QueryWordIndex&) = delete;

    // Marks the words of the query's reverse complement, also in words.
    void MarkReverseComplement(const char* query, BOOL rna, std::vector<BYTE>& words) {
        std::vector<char> reverse(static_cast<std::size_t>(m_length) + 1);
        ReverseComplement(query, reverse.data(), m_length, rna);
        unsigned other = 0;
        for (int i = 0; i < m_length; ++i) {
            other = ((other << 2) | kTwoBits[static_cast<BYTE>(reverse[static_cast<std::size_t>(i)])]) & m_mask;
            if (i >= m_wordLength - 1) {
                words[other] = 1;
                hits[other] |= 2;
                m_touched.push_back(other);
            }
        }
    }

    std::vector<int>& heads;
    std::vector<int> chain;
    std::vector<BYTE>& hits;

private:
    int m_length;
    int m_wordLength;
    unsigned m_mask;
    std::vector<unsigned> m_touched;
};

}  // namespace

bool ComparePrimingSites(const PrimingSiteRecord& a, const PrimingSiteRecord& b) {
    if (a.m_efficiency != b.m_efficiency)
        return a.m_efficiency > b.m_efficiency;
    return a.m_firstNumber < b.m_firstNumber;
}

void FreePrimingSiteTexts(PrimingSiteRecord* records, int n, int from) {
    for (int i = std::max(from, 0); i < n; ++i) {
        records[i].m_primerText.clear();
        records[i].m_primerText.shrink_to_fit();
        records[i].m_templateText.clear();
        records[i].m_templateText.shrink_to_fit();
    }
}

CPrimingSiteFinder::CPrimingSiteFinder(const char* templateText, LONG templateLength, BOOL rna, WORD sitesToKeep,
                                       LONG firstNumber)
    : m_sites(sitesToKeep), m_rna(rna ? 1 : 0), m_firstNumber(firstNumber), m_sitesToKeep(sitesToKeep) {
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col) {
            m_intMatrix[row][col] = m_rna ? kRnaScores[row][col] : kDnaIntegerScores[row][col];
            m_floatMatrix[row][col] = m_rna ? kRnaScores[row][col] : kDnaFloatScores[row][col];
        }
    }
    for (int c = 0; c < 256; ++c) {
        const auto row = static_cast<std::size_t>(CodeIndex(static_cast<char>(c)));
        const short own = m_intMatrix[row][row];
        bool best = own > 0;
        for (std::size_t other = 0; other < m_intMatrix[row].size(); ++other)
            best = best && (other == row || m_intMatrix[row][other] < own);
        m_bestAgainstItself[static_cast<std::size_t>(c)] = best;
    }
    // The pair energies at the stability temperature depend on the letters' rows only.
    const char rowLetters[] = "ACGT";
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            m_pairEnergy[x][y] = NNPairFreeEnergy(rowLetters[x], rowLetters[y], m_rna, kStabilityTemperature);
    for (int c = 0; c < 256; ++c) {
        m_pairRow[c] = static_cast<BYTE>(NNPairRow(static_cast<char>(c)));
        m_complementRow[c] = static_cast<BYTE>(NNPairRow(ComplementBase(static_cast<char>(c), m_rna)));
    }
    m_byteMatrix = band_alignment::MakeByteScores(m_intMatrix);
    SetTemplate(templateText, templateLength);
    const auto [reference, length] = ReferenceText();
    m_referenceScore = static_cast<float>(SelfMatchScore(reference, length, FALSE));
}

CPrimingSiteFinder::CPrimingSiteFinder(const CSequenceDataPool* pool)
    : CPrimingSiteFinder(pool->GetSequence(), pool->GetSequenceLength(), pool->GetRna(), kDefaultPrimingSites,
                         pool->m_firstNumber) {}

CPrimingSiteFinder::~CPrimingSiteFinder() = default;

void CPrimingSiteFinder::SetQuery(const char* primer, WORD length) {
    m_query = primer;
    m_queryLength = primer ? length : 0;
}

void CPrimingSiteFinder::SetTemplate(const char* templateText, LONG templateLength) {
    m_otherStrandReady = false;
    m_otherStrandHits.clear();
    ForgetQueries();
    m_index.reset();
    m_template = templateText;
    m_templateLength = templateText ? std::max<LONG>(templateLength, 0) : 0;
}

void CPrimingSiteFinder::IndexTemplateWords() {
    const int k = m_wordLength;
    const std::size_t words = std::size_t{1} << (2 * k);
    const unsigned mask = static_cast<unsigned>(words - 1);
    auto index = std::make_shared<WordIndex>();
    std::vector<LONG>& starts = index->starts;
    starts.assign(words + 1, 0);
    // Read through locals: the stores into the lists could otherwise change the members.
    const LONG length = m_templateLength;
    if (length >= k) {
        const auto* text = reinterpret_cast<const BYTE*>(m_template);
        const auto n = static_cast<std::size_t>(length);
        // The letters' two-bit codes and matrix columns, then the words hashed as the
        // scan hashes them; counted first, then placed in order.
        std::vector<BYTE>& columns = index->columns;
        columns.resize(n);
        std::vector<BYTE> codes(n);
        for (std::size_t t = 0; t < n; ++t) {
            codes[t] = kTwoBits[text[t]];
            columns[t] = static_cast<BYTE>(CodeIndex(static_cast<char>(text[t])));
        }
        const BYTE* const code = codes.data();
        auto forEachWord = [&](auto visit) {
            unsigned hash = 0;
            for (std::size_t t = 0; t + 1 < static_cast<std::size_t>(k); ++t)
                hash = (hash << 2) | code[t];
            for (std::size_t t = static_cast<std::size_t>(k) - 1; t < n; ++t) {
                hash = ((hash << 2) | code[t]) & mask;
                visit(t, hash);
            }
        };
        LONG* const counts = starts.data();
        forEachWord([&](std::size_t, unsigned hash) { ++counts[hash + 1]; });
        for (std::size_t w = 0; w < words; ++w)
            counts[w + 1] += counts[w];
        std::vector<LONG>& ends = index->ends;
        ends.resize(static_cast<std::size_t>(starts[words]));
        std::vector<LONG> next(starts.begin(), starts.end() - 1);
        LONG* const placed = ends.data();
        LONG* const nextOf = next.data();
        forEachWord([&](std::size_t t, unsigned hash) { placed[nextOf[hash]++] = static_cast<LONG>(t); });
        // Room for 32 letters read from any place a diagonal of a short query reaches.
        std::vector<std::uint64_t>& packed = index->packed;
        packed.assign(n / 32 + 4, 0);
        std::uint64_t* const packedWords = packed.data();
        for (std::size_t t = 0; t < n; ++t) {
            const std::size_t at = t + kPackedLead;
            packedWords[at / 32] |= std::uint64_t{code[t]} << (2 * (at % 32));
        }
    }
    ForgetQueries();
    m_index = std::move(index);
}

void CPrimingSiteFinder::ForgetQueries() {
    // A new word index may come where an old one was: nothing found on the old one stays.
    for (RememberedQuery& remembered : m_rememberedQueries) {
        remembered.m_index = nullptr;
        remembered.m_query.clear();
        remembered.m_diagonals.clear();
    }
}

void CPrimingSiteFinder::ShareTemplateWords(const CPrimingSiteFinder& indexed) {
    SetTemplate(indexed.m_template, indexed.m_templateLength);
    m_index = indexed.m_index;
}

void CPrimingSiteFinder::HitsFromIndex(const BYTE* query, int queryLength, const int* latest,
                                       std::vector<NotedHit>& hits) {
    const int k = m_wordLength;
    const std::vector<LONG>& starts = m_index->starts;
    const std::vector<LONG>& ends = m_index->ends;
    const auto mask = static_cast<unsigned>(starts.size() - 2);
    hits.clear();
    std::vector<std::size_t>& bounds = m_hitRuns;
    bounds.assign(1, 0);
    unsigned word = 0;
    for (int i = 0; i < queryLength; ++i) {
        word = ((word << 2) | kTwoBits[query[i]]) & mask;
        // Each word of the query once, at its last place in it.
        if (i < k - 1 || latest[word] != i)
            continue;
        for (LONG at = starts[word]; at < starts[word + 1]; ++at)
            hits.push_back({ends[static_cast<std::size_t>(at)], word});
        if (hits.size() > bounds.back())
            bounds.push_back(hits.size());
    }
    // One word ends at each position, so the order by position, the scan's order, is
    // one: each word's places come in order, and the runs are merged pairwise.
    // Which run gives the next hit is as good as random: the merge picks it without a
    // branch, taking from the first run unless the second's hit lies before (as std::merge).
    const auto merge = [](const NotedHit* a, const NotedHit* aEnd, const NotedHit* b, const NotedHit* bEnd,
                          NotedHit* out) {
        static_assert(sizeof(NotedHit) == sizeof(std::uint64_t));
        while (a != aEnd && b != bEnd) {
            const bool second = b->m_position < a->m_position;
            std::uint64_t first, other;
            std::memcpy(&first, a, sizeof first);
            std::memcpy(&other, b, sizeof other);
            const std::uint64_t pick = std::uint64_t{0} - static_cast<std::uint64_t>(second);
            const std::uint64_t taken = (other & pick) | (first & ~pick);
            std::memcpy(out++, &taken, sizeof taken);
            a += !second;
            b += second;
        }
        out = std::copy(a, aEnd, out);
        std::copy(b, bEnd, out);
    };
    std::vector<NotedHit>& merged = m_mergedHits;
    std::vector<std::size_t>& mergedBounds = m_mergedRuns;
    while (bounds.size() > 2) {
        merged.resize(hits.size());
        mergedBounds.assign(1, 0);
        for (std::size_t r = 0; r + 1 < bounds.size(); r += 2) {
            const NotedHit* from = hits.data() + bounds[r];
            const NotedHit* middle = hits.data() + bounds[r + 1];
            NotedHit* out = merged.data() + bounds[r];
            if (r + 2 < bounds.size()) {
                merge(from, middle, middle, hits.data() + bounds[r + 2], out);
                mergedBounds.push_back(bounds[r + 2]);
            } else {
                std::copy(from, middle, out);
                mergedBounds.push_back(bounds[r + 1]);
            }
        }
        hits.swap(merged);
        bounds.swap(mergedBounds);
    }
}

void CPrimingSiteFinder::FreeSites() {
    FreePrimingSiteTexts(m_sites.data(), static_cast<int>(m_sites.size()), 0);
    std::fill(m_sites.begin(), m_sites.end(), PrimingSiteRecord{});
    m_found = 0;
}

// The best runs seen so far; a run replaces the lowest entry when it scores above it.
class CPrimingSiteFinder::CandidateList {
public:
    explicit CandidateList(std::vector<Candidate>& entries) : m_entries(entries) {
        if (!m_entries.empty())
            KeepMinimum();
    }

    int Minimum() const { return m_minimum; }

    // Kept out of line: offers are rare, and the scan's loop stays small. Only a run
    // above the minimum is offered.
    [[gnu::noinline]] void Offer(DiagonalRun& run) {
        if (run.m_candidate >= 0) {
            Candidate& held = m_entries[run.m_candidate];
            if (held.m_diagonal == run.m_diagonal && held.m_start == run.m_start) {
                const int before = held.m_score;
                held.m_last = run.m_last;
                held.m_score = static_cast<short>(std::max<int>(held.m_score, run.m_score));
                if (held.m_score != before)
                    KeepMinimum();
                return;
            }
        }
        const std::size_t replaced = m_lowest;
        m_entries[replaced] = Candidate{static_cast<short>(run.m_score), run.m_diagonal, run.m_start, run.m_last};
        run.m_candidate = static_cast<int>(replaced);
        // The entries ahead of the first lowest score more than it: the next lowest, if
        // one scores the same, lies after it.
        for (std::size_t e = replaced + 1; e < m_entries.size(); ++e) {
            if (m_entries[e].m_score == m_minimum) {
                m_lowest = e;
                return;
            }
        }
        KeepMinimum();
    }

private:
    // The first of the lowest entries is the one replaced next.
    void KeepMinimum() {
        std::size_t lowest = 0;
        for (std::size_t e = 1; e < m_entries.size(); ++e)
            lowest = m_entries[e].m_score < m_entries[lowest].m_score ? e : lowest;
        m_lowest = lowest;
        m_minimum = m_entries[lowest].m_score;
    }

    std::vector<Candidate>& m_entries;
    std::size_t m_lowest = 0;
    int m_minimum = 0;
};

// Word hits along each diagonal, joined into runs; the best runs become candidates.
void CPrimingSiteFinder::ScanDiagonals(std::vector<Candidate>& candidates) {
    if (ScanIndexedDiagonals(candidates))
        return;
    const int k = m_wordLength;
    const int q = m_queryLength;
    const LONG increment = m_wordIncrement;
    const int wordScore = k * m_wordIncrement;
    const unsigned wordMask = (1u << (2 * k)) - 1;
    const auto* query = reinterpret_cast<const BYTE*>(m_query);
    const auto* text = reinterpret_cast<const BYTE*>(m_template);
    const LONG length = m_templateLength;

    QueryWordIndex index(query, q, k, m_wordHeads, m_wordHits);
    const int* const heads = index.heads.data();
    const int* const chain = index.chain.data();
    std::vector<BYTE>& hitTable = index.hits;
    const std::size_t words = hitTable.size();
    unsigned hash = 0;
    // The template's hits of the query are those the scan of the other strand noted,
    // when that was searched on this template just before.
    // With the template's word index built, they come from the index.
    const bool indexed = m_index && m_index->starts.size() == words + 1;
    const bool useNoted = indexed || (m_otherStrandReady && m_otherStrandWords.size() == words &&
                                      std::equal(hitTable.begin(), hitTable.end(), m_otherStrandWords.begin(),
                                                 [](BYTE mine, BYTE noted) { return (mine != 0) == (noted != 0); }));
    std::vector<NotedHit> noted;
    if (indexed)
        HitsFromIndex(query, q, heads, noted);
    else if (useNoted)
        noted.swap(m_otherStrandHits);
    m_otherStrandReady = false;
    m_otherStrandHits.clear();
    std::vector<BYTE> otherWords;
    if (!useNoted) {
        otherWords.assign(words, 0);
        index.MarkReverseComplement(m_query, m_rna, otherWords);
    }
    // Two neighbouring words at a time, by their k + 1 letters.
    std::vector<BYTE> pairHits(useNoted ? 0 : words * 4);
    for (std::size_t letters = 0; letters < pairHits.size(); ++letters)
        pairHits[letters] = hitTable[letters >> 2] | hitTable[letters & wordMask];
    // A template with more hits than this is scanned again for the other strand.
    const std::size_t kMaxNoted = std::max<std::size_t>(1u << 16, static_cast<std::size_t>(length) / 8);
    bool noting = !useNoted;

    CandidateList list(candidates);
    // Diagonal d = (q - 1) - queryIndex + templateIndex lives in ring slot d mod q.
    std::vector<DiagonalRun> ringTable(q);
    DiagonalRun* const ring = ringTable.data();
    hash = 0;
    for (int t = 0; t < k - 1; ++t)
        hash = (hash << 2) | kTwoBits[text[t]];
    // Diagonal t sees its last word at t and then leaves the ring. Most positions have
    // no hit, so leaving runs are swept up just before the next hit, in their order.
    LONG swept = k - 2;  // leaves done up to this position
    // Remainders by q come by two multiplications, not a division: a hit needs two.
    const std::uint64_t reciprocal = ~std::uint64_t{0} / static_cast<std::uint64_t>(q) + 1;
    const auto slotOf = [reciprocal, q](LONG position) {
        const std::uint64_t fraction = reciprocal * static_cast<std::uint32_t>(position);
        return static_cast<LONG>((static_cast<unsigned __int128>(fraction) * static_cast<std::uint64_t>(q)) >> 64);
    };
    // Runs in the ring: a sweep ends once none is left, which on a long template with
    // few hits is soon after it begins.
    int active = 0;
    auto sweepTo = [ring, q, &list, &slotOf, &active](LONG from, LONG to) {
        // The slot follows s without a division at every step.
        for (LONG s = from, slot = slotOf(from); s <= to && active > 0; ++s, slot = slot + 1 == q ? 0 : slot + 1) {
            DiagonalRun& done = ring[slot];
            if (done.m_score != 0 && done.m_diagonal == s) {
                if (done.m_score > list.Minimum())
                    list.Offer(done);
                done = DiagonalRun{};
                --active;
            }
        }
    };
    // Positions where a query word ends, in order: from the scan or as noted.
    std::size_t nextNoted = 0;
    auto nextHit = [&](LONG from) -> LONG {
        if (useNoted) {
            while (nextNoted < noted.size() && noted[nextNoted].m_position < from)
                ++nextNoted;
            if (nextNoted == noted.size())
                return length;
            // The word was noted with its place: the template is not read again.
            hash = noted[nextNoted].m_word;
            return noted[nextNoted++].m_position;
        }
        for (LONG t = from;; ++t) {
            t = NextWordHit(text, t, length, hash, wordMask, hitTable.data(), pairHits.data());
            if (t >= length)
                return t;
            const BYTE what = hitTable[hash];
            if ((what & 2) && noting) {
                if (m_otherStrandHits.size() < kMaxNoted) {
                    m_otherStrandHits.push_back({t, hash});
                } else {
                    noting = false;
                    std::vector<NotedHit>().swap(m_otherStrandHits);
                }
            }
            if (what & 1)
                return t;
        }
    };
    for (LONG t = k - 1; (t = nextHit(t)) < length; ++t) {
        int word = heads[hash];
        sweepTo(swept + 1, std::min(t - 1, swept + q));
        swept = t;
        const int leaving = static_cast<int>(slotOf(t));
        for (; word >= 0; word = chain[word]) {
            int slot = leaving + (q - 1 - word);
            if (slot >= q)
                slot -= q;
            DiagonalRun& run = ring[slot];
            if (run.m_score == 0) {
                run = DiagonalRun{(q - 1) - word + t, t - (k - 1), t, -1, wordScore};
                ++active;
                continue;
            }
            const LONG score = JoinedScore(run, t, k, increment, wordScore);
            if (score < run.m_score && run.m_score > list.Minimum())
                list.Offer(run);
            if (score < wordScore) {
                run.m_start = t - (k - 1);
                run.m_last = t;
                run.m_candidate = -1;
                run.m_score = wordScore;
            } else {
                run.m_last = t;
                run.m_score = static_cast<int>(score);
            }
        }
        sweepTo(t, t);
    }
    sweepTo(swept + 1, std::min(length - 1, swept + q));
    for (int slot = 0; slot < q; ++slot) {
        if (ring[slot].m_score > list.Minimum())
            list.Offer(ring[slot]);
    }
    if (noting) {
        m_otherStrandWords.swap(otherWords);
        m_otherStrandReady = true;
    }
}

// What the scan does, for a query of up to 32 letters, without going along the template
// or sorting its hits. Each diagonal with a hit is found from one of its hits in the word
// index, and all its hits are read at once from the packed letters. On such a diagonal a
// hit lies at most q - k letters after the one before, so it always gains more than the
// gap costs: the run never shrinks or starts again, and the list hears of it only when it
// leaves. The leaves are replayed in the scan's order: each after the hits at its last
// position; diagonals past the template's end last, in ring order. A diagonal with one
// hit only matters when it leaves while the list still has room: every run scores at
// least one word, so once the list is full a lone hit is never offered, and it is full
// after as many lone hits as it has entries.
bool CPrimingSiteFinder::ScanIndexedDiagonals(std::vector<Candidate>& candidates) {
    // The words this scan reads at once; the finder's are always these.
    constexpr int k = 6;
    constexpr LONG increment = 6;
    constexpr int wordScore = k * increment;
    const int q = m_queryLength;
    const LONG length = m_templateLength;
    static_assert(32 - 2 * k < wordScore);
    if (!m_index || m_index->packed.empty() || m_wordLength != k || m_wordIncrement != increment || q > 32 ||
        length < q)
        return false;
    const auto mask = static_cast<unsigned>(m_index->starts.size() - 2);
    const std::vector<LONG>& starts = m_index->starts;
    const std::vector<LONG>& ends = m_index->ends;
    const std::uint64_t* const packed = m_index->packed.data();
    const auto* query = reinterpret_cast<const BYTE*>(m_query);
    m_otherStrandReady = false;
    m_otherStrandHits.clear();

    // The query's codes and its words by where they end.
    std::uint64_t queryCodes = 0;
    std::array<unsigned, 32> wordAt{};
    unsigned word = 0;
    for (int i = 0; i < q; ++i) {
        queryCodes |= std::uint64_t{kTwoBits[query[i]]} << (2 * i);
        word = ((word << 2) | kTwoBits[query[i]]) & mask;
        wordAt[static_cast<std::size_t>(i)] = word;
    }
    const std::uint64_t queryLetters = q == 32 ? kEvenBits : kEvenBits & ((std::uint64_t{1} << (2 * q)) - 1);
    // Bit 2j stands for the word from query index j on.
    const std::uint64_t queryWords = kEvenBits & ((std::uint64_t{1} << (2 * (q - k + 1))) - 1);
    // Diagonals of these offsets (template index less query index) lie wholly inside the
    // template and leave inside it.
    const LONG insideLast = length - q;
    // The hits of the diagonal of offset, read from the packed letters.
    const auto hitsOf = [&](LONG offset) {
        const auto at = static_cast<std::size_t>(offset + static_cast<LONG>(kPackedLead));
        const unsigned shift = 2 * static_cast<unsigned>(at % 32);
        // Shifted in two steps: a shift by 64 would be undefined.
        const std::uint64_t codes = packed[at / 32] >> shift | (packed[at / 32 + 1] << 1) << (63 - shift);
        const std::uint64_t differ = codes ^ queryCodes;
        std::uint64_t same = ~(differ | differ >> 1) & queryLetters;
        if (static_cast<std::uint64_t>(offset) > static_cast<std::uint64_t>(insideLast)) [[unlikely]] {
            // Only the letters inside the template.
            if (offset < 0)
                same &= ~std::uint64_t{0} << (2 * -offset);
            else
                same &= (std::uint64_t{1} << (2 * (length - offset))) - 1;
        }
        const std::uint64_t two = same & same >> 2;
        return two & two >> 4 & two >> 8;
    };

    // The query's diagonals with hits, by offset: taken from those of a query searched
    // before that this one is shifted from, or found afresh.
    const auto* const queryText = m_query;
    RememberedQuery* from = nullptr;
    int shift = 0;  // this query's letter j is the other's letter j + shift
    for (RememberedQuery& remembered : m_rememberedQueries) {
        if (remembered.m_index != m_index.get() || remembered.m_query.size() != static_cast<std::size_t>(q))
            continue;
        // Letters that agree agree in their codes: those are compared first.
        const char* const other = remembered.m_query.data();
        const std::uint64_t otherCodes = remembered.m_codes;
        for (int s = 1; s <= q - k && !from; ++s) {
            const auto kept = static_cast<std::size_t>(q - s);
            const std::uint64_t keptCodes = (std::uint64_t{1} << (2 * kept)) - 1;
            if ((queryCodes & keptCodes) == (otherCodes >> (2 * s) & keptCodes) &&
                std::memcmp(queryText, other + s, kept) == 0) {
                from = &remembered;
                shift = s;
            } else if ((queryCodes >> (2 * s) & keptCodes) == (otherCodes & keptCodes) &&
                       std::memcmp(queryText + s, other, kept) == 0) {
                from = &remembered;
                shift = -s;
            }
        }
        if (from)
            break;
    }
    RememberedQuery& kept = from ? *from : m_rememberedQueries[m_nextRemembered];
    if (!from)
        m_nextRemembered = (m_nextRemembered + 1) % m_rememberedQueries.size();
    std::vector<DiagonalHits>& diagonals = m_diagonalRoom;
    diagonals.clear();
    if (from) {
        // A diagonal's hits move with the letters; those of words the query gained are
        // read afresh, for every diagonal one of them reaches.
        std::vector<LONG>& reached = m_reachedOffsets;
        reached.clear();
        const int firstNew = shift > 0 ? q - k + 1 - shift : 0;
        const int lastNew = shift > 0 ? q - k : -shift - 1;
        // One word's places come in order; those of the next are merged in.
        for (int j = firstNew; j <= lastNew; ++j) {
            const int place = j + k - 1;
            const unsigned w = wordAt[static_cast<std::size_t>(place)];
            const std::size_t done = reached.size();
            for (LONG at = starts[w]; at < starts[w + 1]; ++at)
                reached.push_back(ends[static_cast<std::size_t>(at)] - place);
            if (done > 0) {
                std::vector<LONG>& merged = m_mergedOffsets;
                merged.resize(reached.size());
                const auto middle = reached.begin() + static_cast<std::ptrdiff_t>(done);
                std::merge(reached.begin(), middle, middle, reached.end(), merged.begin());
                reached.swap(merged);
            }
        }
        if (lastNew > firstNew)
            reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
        // Merged in offset order; a diagonal both had and reached takes its hits afresh.
        const std::vector<DiagonalHits>& had = from->m_diagonals;
        diagonals.resize(had.size() + reached.size());
        DiagonalHits* out = diagonals.data();
        const DiagonalHits* old = had.data();
        const DiagonalHits* const oldEnd = old + had.size();
        const auto moveOn = [&](const DiagonalHits& d) {
            const std::uint64_t hits = shift > 0 ? d.m_hits >> (2 * shift) : (d.m_hits << (2 * -shift)) & queryWords;
            *out = {d.m_offset + shift, hits};
            out += hits != 0;
        };
        for (const LONG offset : reached) {
            for (; old != oldEnd && old->m_offset + shift < offset; ++old)
                moveOn(*old);
            if (old != oldEnd && old->m_offset + shift == offset)
                ++old;
            *out++ = {offset, hitsOf(offset)};
        }
        for (; old != oldEnd; ++old)
            moveOn(*old);
        diagonals.resize(static_cast<std::size_t>(out - diagonals.data()));
    } else {
        // Each diagonal with a hit once, from its first hit, with every word of the query
        // once at every place in it where it ends (the room is kept at 0 between searches).
        std::vector<std::uint32_t>& places = m_wordPlaces;
        if (places.size() != mask + std::size_t{1})
            places.assign(mask + std::size_t{1}, 0);
        for (int i = k - 1; i < q; ++i)
            places[wordAt[static_cast<std::size_t>(i)]] |= std::uint32_t{1} << i;
        for (int i = k - 1; i < q; ++i) {
            const unsigned w = wordAt[static_cast<std::size_t>(i)];
            const std::uint32_t wordPlaces = places[w];
            if (wordPlaces == 0)
                continue;
            places[w] = 0;
            const LONG* const first = ends.data() + starts[w];
            const LONG* const last = ends.data() + starts[w + 1];
            for (std::uint32_t left = wordPlaces; left != 0; left &= left - 1) {
                const int place = std::countr_zero(left);
                const std::uint64_t before = (std::uint64_t{1} << (2 * (place - (k - 1)))) - 1;
                for (const LONG* end = first; end != last; ++end) {
                    const LONG offset = *end - place;
                    const std::uint64_t hits = hitsOf(offset);
                    if ((hits & before) == 0)
                        diagonals.push_back({offset, hits});
                }
            }
        }
        // In offset order: by the offset's leading bits into about one bucket each, then
        // the few out of place moved back.
        const std::size_t count = diagonals.size();
        const unsigned bucketBits = static_cast<unsigned>(std::bit_width(count));
        const auto span = static_cast<std::uint64_t>(length + q);
        const unsigned spanBits = static_cast<unsigned>(std::bit_width(span));
        const unsigned drop = spanBits > bucketBits ? spanBits - bucketBits : 0;
        const auto bucketOf = [&](const DiagonalHits& d) {
            return static_cast<std::size_t>(static_cast<std::uint64_t>(d.m_offset + q) >> drop);
        };
        std::vector<std::uint32_t>& buckets = m_offsetBuckets;
        buckets.assign((std::size_t{1} << bucketBits) + 2, 0);
        for (const DiagonalHits& d : diagonals)
            ++buckets[bucketOf(d) + 1];
        for (std::size_t b = 1; b < buckets.size(); ++b)
            buckets[b] += buckets[b - 1];
        std::vector<DiagonalHits>& sorted = m_mergedDiagonals;
        sorted.resize(count);
        for (const DiagonalHits& d : diagonals)
            sorted[buckets[bucketOf(d)]++] = d;
        for (std::size_t e = 1; e < count; ++e) {
            const DiagonalHits moved = sorted[e];
            std::size_t at = e;
            for (; at > 0 && sorted[at - 1].m_offset > moved.m_offset; --at)
                sorted[at] = sorted[at - 1];
            sorted[at] = moved;
        }
        diagonals.swap(sorted);
    }
    kept.m_index = m_index.get();
    kept.m_query.assign(queryText, queryText + q);
    kept.m_codes = queryCodes;
    kept.m_diagonals.swap(diagonals);
    const std::vector<DiagonalHits>& found = kept.m_diagonals;

    // Each diagonal leaves after the hits at its last position, in offset order; those
    // past the template's end leave last, in ring order.
    CandidateList list(candidates);
    const auto leave = [&](const DiagonalHits& d) {
        std::uint64_t more = d.m_hits;
        // Once the list is full a lone hit no longer enters it.
        if ((more & (more - 1)) == 0 && list.Minimum() >= wordScore)
            return;
        const LONG firstEnd = d.m_offset + std::countr_zero(more) / 2 + (k - 1);
        DiagonalRun run{d.m_offset + (q - 1), firstEnd - (k - 1), firstEnd, -1, wordScore};
        for (more &= more - 1; more != 0; more &= more - 1) {
            const LONG end = d.m_offset + std::countr_zero(more) / 2 + (k - 1);
            run.m_score = static_cast<int>(JoinedScore(run, end, k, increment, wordScore));
            run.m_last = end;
        }
        if (run.m_score > list.Minimum())
            list.Offer(run);
    };
    std::size_t pastEnd = found.size();
    while (pastEnd > 0 && found[pastEnd - 1].m_offset > insideLast)
        --pastEnd;
    // Until the list is full every diagonal in turn; then only those of several hits,
    // listed without a branch on which kind each is.
    std::size_t e = 0;
    for (; e < pastEnd && list.Minimum() < wordScore; ++e)
        leave(found[e]);
    std::vector<std::uint32_t>& several = m_severalHits;
    several.resize(pastEnd - e + 1);
    std::uint32_t* listed = several.data();
    for (; e < pastEnd; ++e) {
        *listed = static_cast<std::uint32_t>(e);
        listed += (found[e].m_hits & (found[e].m_hits - 1)) != 0;
    }
    for (const std::uint32_t* at = several.data(); at != listed; ++at)
        leave(found[*at]);
    if (pastEnd < found.size()) {
        std::vector<DiagonalHits>& last = m_mergedDiagonals;
        last.assign(found.begin() + static_cast<std::ptrdiff_t>(pastEnd), found.end());
        const auto slot = [q](const DiagonalHits& d) { return (d.m_offset + (q - 1)) % q; };
        std::sort(last.begin(), last.end(),
                  [&](const DiagonalHits& a, const DiagonalHits& b) { return slot(a) < slot(b); });
        for (const DiagonalHits& d : last)
            leave(d);
    }
    return true;
}

// Each candidate's score becomes that of the best ungapped segment of its diagonal.
void CPrimingSiteFinder::RescoreCandidates(std::vector<Candidate>& candidates) const {
    const LONG q = m_queryLength;
    const BYTE* const columns = IndexedColumns();
    for (Candidate& candidate : candidates) {
        if (candidate.m_score <= 0)
            continue;
        const LONG offset = candidate.m_diagonal - (q - 1);  // template index - query index
        const LONG from = std::max({candidate.m_start, offset, LONG{0}});
        const LONG to = std::min({candidate.m_last, offset + q - 1, m_templateLength - 1});
        const BYTE* const rows = m_queryRows.data();
        auto bestSegment = [&](auto column) {
            int sum = 0;
            int best = 0;
            for (LONG t = from; t <= to; ++t) {
                sum = std::max(sum + m_intMatrix[rows[t - offset]][column(t)], 0);
                best = std::max(best, sum);
            }
            return best;
        };
        candidate.m_score = static_cast<short>(columns ? bestSegment([&](LONG t) { return columns[t]; })
                                                       : bestSegment([&](LONG t) { return CodeIndex(m_template[t]); }));
    }
    std::erase_if(candidates, [](const Candidate& c) { return c.m_score <= 0; });
}

// Banded local alignment with affine gaps around the candidate's diagonal.
bool CPrimingSiteFinder::AlignCandidate(const Candidate& candidate, std::vector<BYTE>& directions,
                                        Alignment& alignment) const {
    using namespace band_alignment;
    const int q = m_queryLength;
    const int width = static_cast<int>(std::min<LONG>(m_templateLength, kBandWidth));
    // Cell (i, b) pairs query index i with template index base + i + b.
    const LONG base = candidate.m_diagonal - (q - 1) - width / 2;
    // Read through a local: the traceback's letter stores could otherwise change it.
    const LONG templateLength = m_templateLength;
    auto inTemplate = [base, templateLength](int i, int b) {
        const LONG t = base + i + b;
        return t >= 0 && t < templateLength;
    };

    alignment.m_queryFirst = 0;
    alignment.m_templateFirst = 0;
    // The matrix row of each query letter and the matrix column of each template letter
    // of the band, read once.
    // Read through locals: the byte stores could otherwise change the members.
    const char* const query = m_query;
    const char* const templateText = m_template;
    const int bandLetters = q + kBandWidth - 1;
    const int inFrom = static_cast<int>(std::clamp<LONG>(-base, 0, bandLetters));
    const int inTo = static_cast<int>(std::clamp<LONG>(m_templateLength - base, inFrom, bandLetters));
    // A band inside an indexed template reads the columns where they stand.
    std::array<BYTE, kMaxPrimingQueryLength + kBandWidth> columnRoom;
    const BYTE* const indexed = IndexedColumns();
    const BYTE* columns = nullptr;
    if (indexed && inFrom == 0 && inTo == bandLetters) {
        columns = indexed + base;
    } else {
        std::fill_n(columnRoom.begin(), inFrom, BYTE{0});
        if (indexed)
            std::copy_n(indexed + base + inFrom, inTo - inFrom, columnRoom.begin() + inFrom);
        else
            for (int j = inFrom; j < inTo; ++j)
                columnRoom[static_cast<std::size_t>(j)] = static_cast<BYTE>(CodeIndex(templateText[base + j]));
        std::fill(columnRoom.begin() + inTo, columnRoom.begin() + bandLetters, BYTE{0});
        columns = columnRoom.data();
    }
    band_alignment::Band band;
    band.queryRows = m_queryRows.data();
    band.columns = columns;
    band.queryLength = q;
    band.width = width;
    band.base = base;
    band.templateLength = m_templateLength;
    band.scores = &m_intMatrix;
    band.byteScores = &m_byteMatrix;
    directions.resize(static_cast<std::size_t>(q) * width);
    const band_alignment::BandBest bandBest = band_alignment::FillBand(band, directions.data());
    const int best = bandBest.score, bestRow = bandBest.row, bestCol = bandBest.column;
    if (best <= 0)
        return false;

    // Back from the best cell to where the score started, the texts written from their
    // ends: at most two letters a query letter and the band's width more.
    const std::size_t room = 2 * static_cast<std::size_t>(q) + kBandWidth;
    if (alignment.m_room.size() < 2 * room)
        alignment.m_room.resize(2 * room);
    char* const primerEnd = alignment.m_room.data() + room;
    char* primerAt = primerEnd;
    char* templateAt = primerEnd + room;
    const BYTE* const ways = directions.data();
    int i = bestRow, b = bestCol;
    int queryFirst = 0;
    LONG templateFirst = 0;
    alignment.m_queryLast = bestRow;
    alignment.m_templateLast = base + bestRow + bestCol;
    enum { kInScore, kInUp, kInLeft } state = kInScore;
    for (;;) {
        const BYTE direction = ways[static_cast<std::size_t>(i) * width + b];
        const LONG t = base + i + b;
        if (state == kInScore) {
            const BYTE from = direction & 3;
            if (from == kFromNone)
                break;
            if (from == kFromUp) {
                state = kInUp;
                continue;
            }
            if (from == kFromLeft) {
                state = kInLeft;
                continue;
            }
            *--primerAt = query[i];
            *--templateAt = templateText[t];
            queryFirst = i;
            templateFirst = t;
            --i;
            if (i < 0 || !inTemplate(i, b) || (ways[static_cast<std::size_t>(i) * width + b] & 3) == kFromNone)
                break;
        } else if (state == kInUp) {
            *--primerAt = query[i];
            *--templateAt = '-';
            queryFirst = i;
            if (!(direction & kUpExtends))
                state = kInScore;
            --i;
            ++b;
        } else {
            *--primerAt = '-';
            *--templateAt = templateText[t];
            templateFirst = t;
            if (!(direction & kLeftExtends))
                state = kInScore;
            --b;
        }
    }
    alignment.m_queryFirst = queryFirst;
    alignment.m_templateFirst = templateFirst;
    alignment.m_length = static_cast<std::size_t>(primerEnd - primerAt);
    alignment.m_primer = primerAt;
    alignment.m_template = templateAt;
    return true;
}

// The primer letters outside the aligned part are added; the template shows '*' there.
std::size_t CPrimingSiteFinder::CompletedLength(const Alignment& alignment) const {
    return static_cast<std::size_t>(alignment.m_queryFirst) + alignment.m_length +
           static_cast<std::size_t>(m_queryLength - 1 - alignment.m_queryLast);
}

void CPrimingSiteFinder::WriteCompleted(const Alignment& alignment, char* primer, char* templateText) const {
    const auto before = static_cast<std::size_t>(alignment.m_queryFirst);
    const auto after = static_cast<std::size_t>(m_queryLength - 1 - alignment.m_queryLast);
    const std::size_t aligned = alignment.m_length;
    std::memcpy(primer, m_query, before);
    std::memcpy(primer + before, alignment.m_primer, aligned);
    std::memcpy(primer + before + aligned, m_query + alignment.m_queryLast + 1, after);
    std::memset(templateText, '*', before);
    std::memcpy(templateText + before, alignment.m_template, aligned);
    std::memset(templateText + before + aligned, '*', after);
}

void CPrimingSiteFinder::CompleteToPrimer(const Alignment& alignment, PrimingSiteRecord& site) const {
    const std::size_t length = CompletedLength(alignment);
    site.m_primerText.resize(length);
    site.m_templateText.resize(length);
    WriteCompleted(alignment, site.m_primerText.data(), site.m_templateText.data());
    site.m_firstNumber = PositionNumber(alignment.m_templateFirst, m_firstNumber);
    site.m_lastNumber = PositionNumber(alignment.m_templateLast, m_firstNumber);
}

bool CPrimingSiteFinder::Searchable() const {
    return m_query != nullptr && m_template != nullptr && m_queryLength >= m_wordLength &&
           m_queryLength <= kMaxPrimingQueryLength && m_templateLength >= m_wordLength && m_sitesToKeep != 0;
}

void CPrimingSiteFinder::ClearSites() {
    // The texts keep their room: a search after a search allocates nothing for them.
    for (PrimingSiteRecord& site : m_sites) {
        site.m_primerText.clear();
        site.m_templateText.clear();
        site.m_efficiency = 0;
        site.m_firstNumber = site.m_lastNumber = 0;
    }
    m_found = 0;
}

void CPrimingSiteFinder::FindCandidates() {
    m_queryRows.resize(m_queryLength);
    m_queryWalksAsAligned = true;
    for (std::size_t i = 0; i < m_queryRows.size(); ++i) {
        m_queryRows[i] = static_cast<BYTE>(CodeIndex(m_query[i]));
        m_queryWalksAsAligned = m_queryWalksAsAligned && m_query[i] != '*' && m_query[i] != '-';
    }
    m_candidates.assign(m_sitesToKeep, Candidate{});
    ScanDiagonals(m_candidates);
    RescoreCandidates(m_candidates);
}

bool CPrimingSiteFinder::AlignsAsItStands(const Candidate& candidate, Alignment& alignment) const {
    const int q = m_queryLength;
    const LONG offset = candidate.m_diagonal - (q - 1);
    if (offset < 0 || offset + q > m_templateLength || std::memcmp(m_query, m_template + offset, q) != 0)
        return false;
    // Every letter scores best against its own kind, so the whole diagonal outscores any
    // other way unless another diagonal of the band matches kind for kind all along.
    for (int i = 0; i < q; ++i) {
        if (!m_bestAgainstItself[static_cast<BYTE>(m_query[i])])
            return false;
    }
    const LONG width = std::min<LONG>(m_templateLength, kBandWidth);
    const LONG base = offset - width / 2;
    for (LONG b = 0; b < width; ++b) {
        const LONG from = base + b;
        if (b == width / 2 || from < 0 || from + q > m_templateLength)
            continue;
        int i = 0;
        while (i < q && CodeIndex(m_query[i]) == CodeIndex(m_template[from + i]))
            ++i;
        if (i == q)
            return false;
    }
    alignment.m_primer = m_query;
    alignment.m_template = m_template + offset;
    alignment.m_length = static_cast<std::size_t>(q);
    alignment.m_queryFirst = 0;
    alignment.m_queryLast = q - 1;
    alignment.m_templateFirst = offset;
    alignment.m_templateLast = offset + q - 1;
    return true;
}

bool CPrimingSiteFinder::AlignIntoSite(std::size_t c) {
    // A candidate that is the query itself, as in a search of a sequence's own stretch
    // on the sequence, aligns letter for letter.
    if (!AlignsAsItStands(m_candidates[c], m_alignment) && !AlignCandidate(m_candidates[c], m_directions, m_alignment))
        return false;
    CompleteToPrimer(m_alignment, m_sites[c]);
    if (m_alignmentFirst.size() < m_candidates.size()) {
        m_alignmentFirst.resize(m_candidates.size());
        m_alignmentLast.resize(m_candidates.size());
    }
    m_alignmentFirst[c] = m_alignment.m_templateFirst;
    m_alignmentLast[c] = m_alignment.m_templateLast;
    return true;
}

short CPrimingSiteFinder::AlignmentValue(const Alignment& alignment, BOOL walkFrom3, BOOL percentIdentity) {
    if (!percentIdentity && m_queryWalksAsAligned) {
        // Outside the aligned part the walk meets query letters against '*': no match and
        // no penalty. It only ends the run before, which the walk's end does as well, so
        // the walk over the aligned part alone rates the site the same.
        const int length = static_cast<int>(CompletedLength(alignment));
        const int steps = std::min(length, kWalkLength);
        const int aligned = static_cast<int>(alignment.m_length);
        const int from = walkFrom3 ? m_queryLength - 1 - alignment.m_queryLast : alignment.m_queryFirst;
        const WalkTexts texts{alignment.m_primer, alignment.m_template, walkFrom3 ? aligned - 1 + from : from,
                              walkFrom3 != 0};
        return static_cast<short>(WalkScore(texts, from, std::min(steps, from + aligned)));
    }
    // The site's texts as CompleteToPrimer makes them, in room kept for them.
    const std::size_t length = CompletedLength(alignment);
    if (m_valueRoom.size() < 2 * (length + 1))
        m_valueRoom.resize(2 * (length + 1));
    char* const primer = m_valueRoom.data();
    char* const templateText = primer + length + 1;
    WriteCompleted(alignment, primer, templateText);
    primer[length] = '\0';
    templateText[length] = '\0';
    return TextsValue(primer, templateText, static_cast<int>(length), walkFrom3, percentIdentity);
}

short CPrimingSiteFinder::TextsValue(const char* primer, const char* templateText, int length, BOOL walkFrom3,
                                     BOOL percentIdentity) const {
    return percentIdentity ? PercentIdentity(primer, templateText)
                           : static_cast<short>(PrimingScore(primer, templateText, length, walkFrom3));
}

void CPrimingSiteFinder::FindSites(BOOL walkFrom3, BOOL percentIdentity, BOOL sort) {
    ClearSites();
    if (!Searchable())
        return;
    FindCandidates();

    std::vector<bool> duplicate(m_candidates.size(), false);
    int found = 0;
    for (std::size_t c = 0; c < m_candidates.size(); ++c) {
        if (!AlignIntoSite(c))
            continue;
        PrimingSiteRecord& site = m_sites[c];
        site.m_efficiency = AlignmentValue(m_alignment, walkFrom3, percentIdentity);
        ++found;
        // Two candidates that align to the same stretch are one site.
        for (std::size_t earlier = 0; earlier < c; ++earlier) {
            const PrimingSiteRecord& kept = m_sites[earlier];
            if (!duplicate[earlier] && !kept.m_primerText.empty() && kept.m_firstNumber == site.m_firstNumber &&
                kept.m_lastNumber == site.m_lastNumber) {
                duplicate[c] = true;
                site.m_efficiency = 0;
                --found;
                break;
            }
        }
    }
    m_found = static_cast<WORD>(found);
    if (sort)
        std::stable_sort(m_sites.begin(), m_sites.end(), ComparePrimingSites);
}

bool CPrimingSiteFinder::HasSitesAbove(BOOL walkFrom3, BOOL percentIdentity, WORD limit, int needed) {
    ClearSites();
    if (needed <= 0)
        return true;
    if (!Searchable())
        return false;
    FindCandidates();
    const std::size_t n = m_candidates.size();
    // The kept sites are the first candidate of each aligned stretch, so a strong
    // candidate counts once no earlier one aligns to its stretch. The likely strong
    // ones go first, and an earlier one is aligned only when its band reaches the
    // stretch: most searches end, or prove there are too few, with few alignments.
    // Only the sites' values and stretches count: they come from the alignments.
    enum : BYTE { kNotAligned, kNoSite, kSite };
    std::vector<BYTE>& state = m_alignState;
    state.assign(n, kNotAligned);
    std::vector<short>& values = m_alignValues;
    values.resize(n);
    if (m_alignmentFirst.size() < n) {
        m_alignmentFirst.resize(n);
        m_alignmentLast.resize(n);
    }
    auto aligned = [&](std::size_t c) {
        if (state[c] == kNotAligned) {
            const Candidate& candidate = m_candidates[c];
            state[c] = kNoSite;
            if (AlignsAsItStands(candidate, m_alignment) || AlignCandidate(candidate, m_directions, m_alignment)) {
                state[c] = kSite;
                values[c] = AlignmentValue(m_alignment, walkFrom3, percentIdentity);
                m_alignmentFirst[c] = m_alignment.m_templateFirst;
                m_alignmentLast[c] = m_alignment.m_templateLast;
            }
        }
        return state[c] == kSite;
    };
    const auto numbers = [&](std::size_t c) {
        return std::pair{PositionNumber(m_alignmentFirst[c], m_firstNumber),
                         PositionNumber(m_alignmentLast[c], m_firstNumber)};
    };
    // Highest score first, equal ones in list order: an insertion sort of a few entries.
    std::vector<std::size_t>& order = m_alignOrder;
    order.resize(n);
    for (std::size_t c = 0; c < n; ++c) {
        std::size_t at = c;
        for (; at > 0 && m_candidates[order[at - 1]].m_score < m_candidates[c].m_score; --at)
            order[at] = order[at - 1];
        order[at] = c;
    }
    const LONG q = m_queryLength;
    const LONG width = std::min<LONG>(m_templateLength, kBandWidth);
    int count = 0;
    for (const std::size_t c : order) {
        if (!aligned(c))
            continue;
        const short value = values[c];
        if (value <= 0 || static_cast<WORD>(value) <= limit)
            continue;
        const LONG first = m_alignmentFirst[c];
        const LONG last = m_alignmentLast[c];
        bool repeated = false;
        for (std::size_t earlier = 0; earlier < c && !repeated; ++earlier) {
            // The template letters an alignment of this candidate can reach.
            const LONG base = m_candidates[earlier].m_diagonal - (q - 1) - width / 2;
            if (first < base || last > base + q + width - 2 || !aligned(earlier))
                continue;
            repeated = numbers(earlier) == numbers(c);
        }
        if (!repeated && ++count >= needed)
            break;
    }
    ClearSites();
    return count >= needed;
}

template <typename Visit>
void CPrimingSiteFinder::ForEachSite(Visit visit) const {
    int seen = 0;
    for (std::size_t i = 0; i < m_sites.size() && seen < m_found; ++i) {
        if (m_sites[i].m_efficiency > 0) {
            ++seen;
            visit(i);
        }
    }
}

std::optional<WORD> CPrimingSiteFinder::BestSiteEfficiency() const {
    std::optional<WORD> best;
    ForEachSite([&](std::size_t i) {
        const auto value = static_cast<WORD>(m_sites[i].m_efficiency);
        if (!best || value > *best)
            best = value;
    });
    return best;
}

std::optional<WORD> CPrimingSiteFinder::SecondBestSiteEfficiency() const {
    std::optional<WORD> best, second;
    ForEachSite([&](std::size_t i) {
        const auto value = static_cast<WORD>(m_sites[i].m_efficiency);
        if (!best || value > *best) {
            second = best;
            best = value;
        } else if (!second || value > *second) {
            second = value;
        }
    });
    return second;
}

WORD CPrimingSiteFinder::BestEfficiency() const {
    return BestSiteEfficiency().value_or(kNoPrimingSite);
}

WORD CPrimingSiteFinder::SecondBestEfficiency() const {
    return SecondBestSiteEfficiency().value_or(kNoPrimingSite);
}

LONG CPrimingSiteFinder::BestSitePosition() const {
    int bestIndex = -1;
    ForEachSite([&](std::size_t i) {
        if (bestIndex < 0 || m_sites[i].m_efficiency > m_sites[bestIndex].m_efficiency)
            bestIndex = static_cast<int>(i);
    });
    return bestIndex < 0 ? -1 : PositionIndex(m_sites[bestIndex].m_firstNumber, m_firstNumber);
}

void CPrimingSiteFinder::ToDisplayOrientation(PrimingSiteRecord& site, BOOL strand) const {
    auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    if (strand) {
        for (char& c : site.m_templateText)
            c = ComplementBase(upper(c), m_rna);
        return;
    }
    ReverseInPlace(site.m_primerText.data(), static_cast<LONG>(site.m_primerText.size()), TRUE, m_rna);
    std::reverse(site.m_templateText.begin(), site.m_templateText.end());
    for (char& c : site.m_templateText)
        c = upper(c);
    std::swap(site.m_firstNumber, site.m_lastNumber);
}

void CPrimingSiteFinder::CopyTopSites(PrimingSiteRecord* out, BOOL strand, int maximum) {
    FindSites(strand, FALSE, TRUE);
    int handed = 0;
    ForEachSite([&](std::size_t i) {
        if (handed >= maximum)
            return;
        PrimingSiteRecord site = std::move(m_sites[i]);
        m_sites[i].m_primerText.clear();
        m_sites[i].m_templateText.clear();
        ToDisplayOrientation(site, strand);
        out[handed++] = std::move(site);
    });
    for (int i = handed; i < maximum; ++i)
        out[i] = PrimingSiteRecord{};
    FreePrimingSiteTexts(m_sites.data(), static_cast<int>(m_sites.size()), 0);
}

float CPrimingSiteFinder::RunScore(const char* text, int textLength, int runStart, int runLength, float penalty,
                                   BOOL walkFrom3) const {
    if (text == nullptr || runStart < 0 || runLength < 2 || runStart + runLength > textLength)
        return 0.0f;
    return RunScoreOf(walkFrom3 ? text + textLength - runStart - runLength : text + runStart, runStart, runLength,
                      penalty, walkFrom3);
}

float CPrimingSiteFinder::RunScoreOf(const char* first, int runStart, int runLength, float penalty,
                                     BOOL walkFrom3) const {
    // Pair free energies from the walk's far side towards its start; pair j sits at
    // distance runStart + runLength - 1 - j from the start.
    const int pairs = runLength - 1;
    // Runs of a rated walk fit on the stack; only a caller's longer text needs the heap.
    std::array<short, kWalkLength> nearby;
    std::vector<short> far;
    if (pairs > kWalkLength)
        far.resize(static_cast<std::size_t>(pairs));
    short* energy = pairs > kWalkLength ? far.data() : nearby.data();
    const auto* letters = reinterpret_cast<const BYTE*>(first);
    for (int j = 0; j < pairs; ++j) {
        if (walkFrom3) {
            energy[j] = m_pairEnergy[m_pairRow[letters[j]]][m_pairRow[letters[j + 1]]];
        } else {
            // The query is the primer's reverse complement: read it back as the primer.
            const int i = runLength - 1 - j;
            energy[j] = m_pairEnergy[m_complementRow[letters[i]]][m_complementRow[letters[i - 1]]];
        }
    }
    int sum = 0;
    for (int j = 0; j < pairs; ++j)
        sum += static_cast<int>(DistanceWeightOf(runStart + runLength - 1 - j) * energy[j] + 0.5f);
    float score = Damping(penalty) * static_cast<float>(sum);

    // A stable pentamer at the 3' end primes better.
    if (runStart <= 2 && runLength >= 6) {
        int strongest = 90;
        for (int j = 0; j + 4 <= pairs; ++j)
            strongest = std::max(strongest, energy[j] + energy[j + 1] + energy[j + 2] + energy[j + 3]);
        const float factor = runStart == 0 ? 3.0f : (runStart == 1 ? 1.0f : 0.5f);
        score += static_cast<float>(strongest - 90) * factor;
    }
    return score;
}

float CPrimingSiteFinder::RunBonus(int count, int firstRunStart) {
    const float bonus = (count <= 0 || count >= 20) ? kRunBonus[0] : kRunBonus[count];
    if (firstRunStart == 0)
        return bonus;
    return firstRunStart == 1 ? bonus / 4.0f : 0.0f;
}

WORD CPrimingSiteFinder::PrimingScore(const char* primer, const char* templateText, int length, BOOL walkFrom3) const {
    if (primer == nullptr || templateText == nullptr || length <= 0)
        return 0;
    const int steps = std::min(length, kWalkLength);
    return WalkScore({primer, templateText, walkFrom3 ? length - 1 : 0, walkFrom3 != 0}, 0, steps);
}

WORD CPrimingSiteFinder::WalkScore(const WalkTexts& texts, int from, int to) const {
    const BOOL walkFrom3 = texts.reverse ? TRUE : FALSE;
    auto matrix = [&](char p, char t) { return m_floatMatrix[CodeIndex(p)][CodeIndex(t)]; };

    float penalty = 0.0f;
    float score = 0.0f;
    int run = 0, runStart = 0, gapLetters = 0, bonusCount = 0, firstRunStart = -1;
    auto scoreRun = [&] {
        // The run's first letter in text order: the walk from the 3' end reads backwards.
        const int first = texts.Index(walkFrom3 ? runStart + run - 1 : runStart);
        score += RunScoreOf(texts.primer + first, runStart, run, penalty, walkFrom3);
        if (firstRunStart < 0)
            firstRunStart = runStart;
        bonusCount += static_cast<int>(Damping(penalty) * static_cast<float>(run) + 0.5f);
    };
    for (int k = from; k < to && penalty < kPenaltyLimit; ++k) {
        const int at = texts.Index(k);
        const char p = texts.primer[at];
        const char t = texts.templateText[at];
        if (p == t) {
            if (run == 0)
                runStart = k;
            ++run;
            gapLetters = 0;
            if (run == 1) {
                const int next = texts.Index(k + 1);
                const bool nextMatches = k + 1 < to && texts.primer[next] == texts.templateText[next];
                if (!nextMatches)
                    score += Damping(penalty) * matrix(p, t);
            }
            continue;
        }
        if (run >= 2)
            scoreRun();
        if (p == '-' || t == '-') {
            penalty += GapPenalty(gapLetters) * PositionWeight(k);
            ++gapLetters;
        } else if (t != '*') {
            const float x = matrix(p, t);
            if (x < 0.0f)
                penalty += PositionWeight(k) * -x;
        }
        run = 0;
    }
    if (penalty < kPenaltyLimit && run >= 2)
        scoreRun();
    if (firstRunStart >= 0)
        score += RunBonus(bonusCount, firstRunStart);
    if (score < 0.0f)
        score = 0.0f;
    return static_cast<WORD>(static_cast<int>(score * 1000.0f / m_referenceScore + 0.5f));
}

WORD CPrimingSiteFinder::PrimingScore(const char* primer, const char* templateText, BOOL walkFrom3) const {
    if (primer == nullptr || templateText == nullptr)
        return 0;
    const auto length = std::min(std::strlen(primer), std::strlen(templateText));
    return PrimingScore(primer, templateText, static_cast<int>(length), walkFrom3);
}

short CPrimingSiteFinder::PercentIdentity(const char* primer, const char* templateText) {
    if (primer == nullptr || templateText == nullptr)
        return 0;
    const std::size_t length = std::strlen(primer);
    if (length == 0)
        return 0;
    const std::size_t compared = std::min(length, std::strlen(templateText));
    std::size_t equal = 0;
    for (std::size_t i = 0; i < compared; ++i)
        equal += primer[i] == templateText[i];
    return static_cast<short>(100.0 * static_cast<double>(equal) / static_cast<double>(length) + 0.5);
}

double CPrimingSiteFinder::SelfMatchScore(const char* text, int length, BOOL walkFrom3) const {
    if (text == nullptr || length < 0)
        length = 0;
    const int rated = std::min(length, kWalkLength);
    return static_cast<double>(RunScore(text, length, 0, rated, 0.0f, walkFrom3)) +
           static_cast<double>(RunBonus(rated, 0)) + 0.5;
}

short CPrimingSiteFinder::GetReferenceScore() const {
    return static_cast<short>(m_referenceScore);
}

namespace {

// A finder without a template rates any text alike; one per kind, made once, read only.
const CPrimingSiteFinder& RatingFinder(BOOL rna) {
    static const CPrimingSiteFinder dna(nullptr, 0, FALSE, 0);
    static const CPrimingSiteFinder other(nullptr, 0, TRUE, 0);
    return rna ? other : dna;
}

}  // namespace

WORD PrimingEfficiencyOfPrimer(const char* primer, WORD length, BOOL rna) {
    const CPrimingSiteFinder& finder = RatingFinder(rna);
    const auto scaled = static_cast<float>(finder.SelfMatchScore(primer, primer ? length : 0, TRUE) * 1000.0);
    return static_cast<WORD>(static_cast<int>(scaled / static_cast<float>(finder.GetReferenceScore())));
}

WORD PrimingEfficiencyAtSite(const char* primer, const char* templateStretch, WORD length, BOOL rna) {
    return RatingFinder(rna).PrimingScore(primer, templateStretch, length, TRUE);
}

// The pool forms rate with the pool's DNA/RNA flag; the template plays no part.
WORD PrimingEfficiencyOfPrimer(const CSequenceDataPool* pool, const char* primer, WORD length) {
    return PrimingEfficiencyOfPrimer(primer, length, pool ? pool->GetRna() : FALSE);
}

WORD PrimingEfficiencyAtSite(const CSequenceDataPool* pool, const char* primer, const char* templateStretch,
                             WORD length) {
    return PrimingEfficiencyAtSite(primer, templateStretch, length, pool ? pool->GetRna() : FALSE);
}
