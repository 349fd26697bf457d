#pragma once
// Where a primer could prime on a template, and how well.
//
// The efficiency scale puts a perfect 50-mer of alternating C and G at 1000. The
// search is a word-index diagonal scan, a banded local alignment of the best
// diagonals, and a position-weighted walk from the primer's 3' end (or, for a
// reverse-complemented query, from its 5' end).
#include "chemistry/common/deletable.h"
#include "platform/core/types.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CSequenceDataPool;

// What BestEfficiency and SecondBestEfficiency return when there is no such site.
// Read as a signed 16-bit value it is -1, which is how stored results keep it.
inline constexpr WORD kNoPrimingSite = 0xFFFF;

// Longest query searched: a 16-bit score of 12 per matched letter cannot overflow.
inline constexpr WORD kMaxPrimingQueryLength = 32767 / 12;

// Sites kept unless the caller asks for another number.
inline constexpr WORD kDefaultPrimingSites = 20;

// One site: the primer and template texts aligned letter for letter ('-' a gap,
// '*' in the template where the primer extends past the aligned part).
struct PrimingSiteRecord {
    std::string m_primerText;
    std::string m_templateText;
    short m_efficiency = 0;  // or percent identity; 0 or less marks an unused entry
    LONG m_firstNumber = 0;  // position numbers of the aligned template stretch
    LONG m_lastNumber = 0;
};

// Sort order of sites: efficiency descending, then first position number ascending.
bool ComparePrimingSites(const PrimingSiteRecord& a, const PrimingSiteRecord& b);

// Empties the texts of records from .. n-1.
void FreePrimingSiteTexts(PrimingSiteRecord* records, int n, int from);

// Created for one task and deleted by its owner, also through CDeletable.
class CPrimingSiteFinder : public CDeletable {
public:
    // The template is not copied; it must outlive the searches, and letters changed in
    // place need SetTemplate again (a search notes where the template holds the words
    // of its query's other strand).
    CPrimingSiteFinder(const char* templateText, LONG templateLength, BOOL rna, WORD sitesToKeep = kDefaultPrimingSites,
                       LONG firstNumber = 0);
    // The pool's sequence with its length, first number and DNA/RNA flag; keeps 20 sites.
    explicit CPrimingSiteFinder(const CSequenceDataPool* pool);
    ~CPrimingSiteFinder() override;

    CPrimingSiteFinder(const CPrimingSiteFinder&) = delete;
    CPrimingSiteFinder& operator=(const CPrimingSiteFinder&) = delete;

    // The query is not copied: a caller may change the letters between searches.
    void SetQuery(const char* primer, WORD length);
    void SetTemplate(const char* templateText, LONG templateLength);
    // Lists where each word of the template ends, for many searches on one template:
    // a search then takes its word hits from the list instead of reading the whole
    // template, and finds the same sites. SetTemplate drops the list.
    void IndexTemplateWords();
    // Takes the template of a finder made alike and its word list, which the two then
    // share: finders that search one template side by side, each on its own thread,
    // need the list built once.
    void ShareTemplateWords(const CPrimingSiteFinder& indexed);

    // Searches the current query on the current template and keeps the best sites.
    // walkFrom3: rate from the query's 3' end (a query as given); clear for a
    // reverse-complemented query. percentIdentity: rate by identity instead.
    void FindSites(BOOL walkFrom3, BOOL percentIdentity, BOOL sort);
    // Whether FindSites would keep at least needed sites rated above limit, found with
    // no more alignments than it takes to tell; keeps no sites.
    bool HasSitesAbove(BOOL walkFrom3, BOOL percentIdentity, WORD limit, int needed);

    // FindSites(strand, 0, 1), then hands over up to maximum sites in display
    // orientation; the other entries of out are left empty.
    void CopyTopSites(PrimingSiteRecord* out, BOOL strand, int maximum);

    // kNoPrimingSite when no (second) site was found.
    WORD BestEfficiency() const;
    WORD SecondBestEfficiency() const;
    // The same, without a value that could pass for an efficiency.
    std::optional<WORD> BestSiteEfficiency() const;
    std::optional<WORD> SecondBestSiteEfficiency() const;
    // 0-based template index of the best site; -1 when none.
    LONG BestSitePosition() const;

    // The kept sites: entries with an efficiency of 0 or less are unused.
    const std::vector<PrimingSiteRecord>& Sites() const { return m_sites; }
    WORD SiteCount() const { return m_found; }
    void FreeSites();

    // Raw score of a perfect match of text[0 .. length-1], rated on its 50 bases
    // nearest the walk's start.
    double SelfMatchScore(const char* text, int length, BOOL walkFrom3) const;
    short GetReferenceScore() const;

    // Efficiency of one aligned site; both texts hold length characters.
    WORD PrimingScore(const char* primer, const char* templateText, int length, BOOL walkFrom3) const;
    // The same for NUL-terminated texts (the shorter length counts).
    WORD PrimingScore(const char* primer, const char* templateText, BOOL walkFrom3) const;
    // Score of a run of matches: runStart counts from the walk's start; text holds
    // textLength letters.
    float RunScore(const char* text, int textLength, int runStart, int runLength, float penalty, BOOL walkFrom3) const;
    static float RunBonus(int count, int firstRunStart);
    static short PercentIdentity(const char* primer, const char* templateText);

private:
    struct Candidate {
        short m_score = 0;
        LONG m_diagonal = 0;
        LONG m_start = 0;
        LONG m_last = 0;
    };
    // Local alignment of the query against one stretch of the template: m_length letters
    // of each text, read from the alignment's own room or, for a candidate taken as it
    // stands, from the query and the template themselves.
    struct Alignment {
        std::vector<char> m_room;
        const char* m_primer = nullptr;
        const char* m_template = nullptr;
        std::size_t m_length = 0;
        int m_queryFirst = 0;
        int m_queryLast = 0;
        LONG m_templateFirst = 0;
        LONG m_templateLast = 0;
    };
    class CandidateList;
    // The letters of a rated site by walk step: step k reads index base - k of the texts
    // when the walk runs from their ends (reverse), k - base otherwise.
    struct WalkTexts {
        const char* primer;
        const char* templateText;
        int base;
        bool reverse;
        int Index(int k) const { return reverse ? base - k : k - base; }
    };
    // The rating walk over steps from .. to - 1 of the texts, the steps before from and
    // from to on holding no match and no penalty.
    WORD WalkScore(const WalkTexts& texts, int from, int to) const;
    // RunScore of the run whose first letter in text order is first.
    float RunScoreOf(const char* first, int runStart, int runLength, float penalty, BOOL walkFrom3) const;

    bool Searchable() const;
    void ClearSites();
    void FindCandidates();
    // Aligns candidate c into the site of the same index; false when it has none.
    bool AlignIntoSite(std::size_t c);
    // The value of the site an alignment gives, without making the site.
    short AlignmentValue(const Alignment& alignment, BOOL walkFrom3, BOOL percentIdentity);
    short TextsValue(const char* primer, const char* templateText, int length, BOOL walkFrom3,
                     BOOL percentIdentity) const;
    // The site's texts: the primer's letters outside the aligned part, '*' in the
    // template there; each text holds CompletedLength letters.
    std::size_t CompletedLength(const Alignment& alignment) const;
    void WriteCompleted(const Alignment& alignment, char* primer, char* templateText) const;

    // Not const: the scan notes the word hits of the query's reverse complement on the
    // way, for the search on the other strand that usually follows.
    void ScanDiagonals(std::vector<Candidate>& candidates);
    // The same scan for a query of up to 32 letters on an indexed template, diagonal by
    // diagonal (see the definition); false, having done nothing, for other searches.
    bool ScanIndexedDiagonals(std::vector<Candidate>& candidates);
    void RescoreCandidates(std::vector<Candidate>& candidates) const;
    bool AlignCandidate(const Candidate& candidate, std::vector<BYTE>& directions, Alignment& alignment) const;
    // The alignment of a candidate whose diagonal holds the query letter for letter, when
    // that is the alignment AlignCandidate would make; false otherwise.
    bool AlignsAsItStands(const Candidate& candidate, Alignment& alignment) const;
    void CompleteToPrimer(const Alignment& alignment, PrimingSiteRecord& site) const;
    void ToDisplayOrientation(PrimingSiteRecord& site, BOOL strand) const;
    template <typename Visit>
    void ForEachSite(Visit visit) const;

    std::vector<PrimingSiteRecord> m_sites;
    // Working room of a search, kept from one search to the next.
    std::vector<Candidate> m_candidates;
    std::vector<BYTE> m_directions;
    Alignment m_alignment;
    std::vector<LONG> m_alignmentFirst;
    std::vector<LONG> m_alignmentLast;
    std::vector<BYTE> m_alignState;
    std::vector<std::size_t> m_alignOrder;
    std::vector<short> m_alignValues;
    std::vector<char> m_valueRoom;
    // The matrix row of each letter of the query searched, read once a search.
    std::vector<BYTE> m_queryRows;
    // Whether the query holds neither '*' nor '-': then its letters outside an aligned
    // part change nothing in the walk that rates the site.
    bool m_queryWalksAsAligned = false;
    std::vector<int> m_wordHeads;
    std::vector<BYTE> m_wordHits;
    std::array<std::array<short, 15>, 15> m_intMatrix{};
    std::array<std::array<float, 15>, 15> m_floatMatrix{};
    // Free energy of a nearest-neighbour pair by the rows of its letters; the row of each
    // byte and of its complement.
    std::array<std::array<short, 4>, 4> m_pairEnergy{};
    std::array<BYTE, 256> m_pairRow{};
    std::array<BYTE, 256> m_complementRow{};
    // Bytes whose letter scores more against its own kind than against any other, and above 0.
    std::array<bool, 256> m_bestAgainstItself{};
    std::array<std::array<signed char, 16>, 15> m_byteMatrix{};  // m_intMatrix as bytes, for the band
    BYTE m_rna = 0;
    const char* m_query = nullptr;
    WORD m_queryLength = 0;
    const char* m_template = nullptr;
    LONG m_templateLength = 0;
    LONG m_firstNumber = 0;
    WORD m_wordLength = 6;
    WORD m_wordIncrement = 6;
    WORD m_sitesToKeep = kDefaultPrimingSites;
    WORD m_found = 0;
    float m_referenceScore = 0.0f;
    // Of the reverse complement of the query searched last: which words it holds and
    // where the template ends one of them, in order. Emptied when the template
    // changes, when used, and when there are too many to keep.
    struct NotedHit {
        LONG m_position;
        unsigned m_word;
    };
    std::vector<BYTE> m_otherStrandWords;
    std::vector<NotedHit> m_otherStrandHits;
    bool m_otherStrandReady = false;
    // The template's word index: the positions where word w ends, ascending, are
    // ends[starts[w] .. starts[w + 1] - 1]. Null when not built; read only once built.
    // packed holds the template's two-bit codes, 32 to a word, after 32 empty letters.
    struct WordIndex {
        std::vector<LONG> starts;
        std::vector<LONG> ends;
        std::vector<std::uint64_t> packed;
        // The matrix column of each template letter.
        std::vector<BYTE> columns;
    };
    std::shared_ptr<const WordIndex> m_index;
    // The word list's matrix column of each template letter; null without the list.
    const BYTE* IndexedColumns() const {
        return m_index && !m_index->columns.empty() ? m_index->columns.data() : nullptr;
    }
    // The noted hits of the query taken from the index; latest[w] is the last place in
    // the query where its word w ends.
    void HitsFromIndex(const BYTE* query, int queryLength, const int* latest, std::vector<NotedHit>& hits);
    std::vector<NotedHit> m_mergedHits;
    std::vector<std::size_t> m_hitRuns;
    std::vector<std::size_t> m_mergedRuns;
    // Working room of ScanIndexedDiagonals: a diagonal by its offset (template index less
    // query index) and its hits, bit 2j for the word from query index j on; and the last
    // queries searched with their diagonals, by offset, for a query shifted from one.
    struct DiagonalHits {
        // Made without a value: room for them is made often and written at once.
        DiagonalHits() {}  // NOLINT(cppcoreguidelines-pro-type-member-init)
        DiagonalHits(LONG offset, std::uint64_t hits) : m_offset(offset), m_hits(hits) {}
        LONG m_offset;
        std::uint64_t m_hits;
    };
    struct RememberedQuery {
        const void* m_index = nullptr;  // the word index they were found on
        std::vector<char> m_query;
        std::uint64_t m_codes = 0;  // its letters' two-bit codes, the first lowest
        std::vector<DiagonalHits> m_diagonals;
    };
    std::array<RememberedQuery, 2> m_rememberedQueries;
    void ForgetQueries();
    std::size_t m_nextRemembered = 0;
    std::vector<DiagonalHits> m_diagonalRoom;
    std::vector<DiagonalHits> m_mergedDiagonals;
    std::vector<LONG> m_reachedOffsets;
    std::vector<LONG> m_mergedOffsets;
    std::vector<std::uint32_t> m_severalHits;
    std::vector<std::uint32_t> m_wordPlaces;
    std::vector<std::uint32_t> m_offsetBuckets;
};

// Efficiency of a perfect match of the primer, walking from its 3' end; truncated.
WORD PrimingEfficiencyOfPrimer(const char* primer, WORD length, BOOL rna);
WORD PrimingEfficiencyOfPrimer(const CSequenceDataPool* pool, const char* primer, WORD length);

// Efficiency of the primer on the given template stretch of the same length
// ('*' where the stretch lies outside the sequence), walking from the 3' end.
WORD PrimingEfficiencyAtSite(const char* primer, const char* templateStretch, WORD length, BOOL rna);
WORD PrimingEfficiencyAtSite(const CSequenceDataPool* pool, const char* primer, const char* templateStretch,
                             WORD length);
