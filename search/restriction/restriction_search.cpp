#include "search/restriction/restriction_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "chemistry/files/enzyme_list.h"
#include "chemistry/records/restriction_results.h"
#include "chemistry/strands/strand_letters.h"

namespace {

// The sequence letters a site letter accepts, as a string; nullptr for any letter.
const char* AcceptedLetters(char siteLetter) {
    switch (siteLetter) {
        case 'A': return "A";
        case 'G': return "G";
        case 'T': return "T";
        case 'C': return "C";
        case 'R': return "AG";
        case 'Y': return "TC";
        case 'M': return "AC";
        case 'K': return "TG";
        case 'S': return "CG";
        case 'W': return "AT";
        case 'H': return "ACT";
        case 'B': return "CGT";
        case 'V': return "ACG";
        case 'D': return "AGT";
        case 'N':
        case 'X': return nullptr;
        default: return "";
    }
}

constexpr BYTE kForward = 1;
// Sites up to this long are matched bit-parallel, both strands in one 64-bit word.
constexpr int kShiftAndLength = 32;
constexpr BYTE kReverse = 2;

// Per pattern position, which strands' letters accept each sequence byte: one lookup
// a letter tests both strands at once.
using StrandTable = std::vector<std::array<BYTE, 256>>;

void AddPattern(StrandTable& table, const char* pattern, int length, BYTE bit) {
    for (int j = 0; j < length; ++j) {
        auto& row = table[static_cast<std::size_t>(j)];
        const char* accepted = AcceptedLetters(pattern[j]);
        if (!accepted) {
            for (BYTE& cell : row)
                cell |= bit;
            continue;
        }
        for (; *accepted; ++accepted)
            row[static_cast<BYTE>(*accepted)] |= bit;
    }
}

// Bit (offset + j) of the mask of every sequence byte that pattern letter j accepts.
void AddMasks(std::array<std::uint64_t, 256>& masks, const char* pattern, int length, int offset) {
    for (int j = 0; j < length; ++j) {
        const std::uint64_t bit = std::uint64_t{1} << (offset + j);
        const char* accepted = AcceptedLetters(pattern[j]);
        if (!accepted) {
            for (std::uint64_t& mask : masks)
                mask |= bit;
            continue;
        }
        for (; *accepted; ++accepted)
            masks[static_cast<BYTE>(*accepted)] |= bit;
    }
}

// The sequence stretch a search reads: the letters (laid out past the end for a
// circular search) and the range.
struct SearchSpan {
    const char* text;
    LONG length;
    LONG start;
    LONG end;
    bool circular;
};

// An enzyme's pattern and, unless it is its own reverse complement, that complement:
// a site that only reads the same backwards (TTATT) still lies differently there.
struct SitePattern {
    int enzyme = 0;
    std::string forward;
    std::string reverse;
    int Length() const { return static_cast<int>(forward.size()); }
    int Bits() const { return Length() * (reverse.empty() ? 1 : 2); }
};

SitePattern MakePattern(int enzyme, const char* pattern, int length) {
    SitePattern site;
    site.enzyme = enzyme;
    site.forward.assign(pattern, static_cast<std::size_t>(length));
    std::string reverse(static_cast<std::size_t>(length) + 1, '\0');
    ReverseComplement(pattern, reverse.data(), length, std::strchr(pattern, 'U') != nullptr);
    reverse.resize(static_cast<std::size_t>(length));
    if (reverse != site.forward)
        site.reverse = std::move(reverse);
    return site;
}

// The last start of a pattern of the length.
LONG LastStart(const SearchSpan& span, int length) {
    if (span.length <= 0)
        return span.start - 1;
    return span.circular ? span.end : span.end - length + 1;
}

// Patterns of up to kShiftAndLength letters, bit-parallel, several in one 64-bit word:
// each strand of each pattern has its own bits. A carry into the next pattern's first
// bit is covered by that bit's start, which is set at every letter anyway.
void SearchWord(const std::vector<SitePattern>& group, const SearchSpan& span, std::vector<std::vector<LONG>>& found) {
    std::array<std::uint64_t, 256> masks{};
    std::uint64_t starts = 0;
    std::uint64_t ends = 0;
    std::array<int, 64> owner{};
    std::vector<std::uint64_t> endsOf(group.size(), 0);
    int offset = 0;
    int longest = 0;
    for (std::size_t m = 0; m < group.size(); ++m) {
        const SitePattern& site = group[m];
        const int length = site.Length();
        longest = std::max(longest, length);
        for (const std::string* strand : {&site.forward, &site.reverse}) {
            if (strand->empty())
                continue;
            AddMasks(masks, strand->c_str(), length, offset);
            starts |= std::uint64_t{1} << offset;
            const std::uint64_t end = std::uint64_t{1} << (offset + length - 1);
            ends |= end;
            endsOf[m] |= end;
            owner[static_cast<std::size_t>(offset + length - 1)] = static_cast<int>(m);
            offset += length;
        }
    }
    if (span.length <= 0)
        return;
    const LONG stop = span.circular ? span.end + longest - 1 : span.end;
    std::uint64_t state = 0;
    for (LONG q = span.start; q <= stop; ++q) {
        state = ((state << 1) | starts) & masks[static_cast<BYTE>(span.text[q])];
        for (std::uint64_t hits = state & ends; hits;) {
            const int m = owner[static_cast<std::size_t>(std::countr_zero(hits))];
            // Both strands ending here are one position.
            hits &= ~endsOf[static_cast<std::size_t>(m)];
            const int length = group[static_cast<std::size_t>(m)].Length();
            const LONG p = q - length + 1;
            if (p >= span.start && p <= LastStart(span, length))
                found[static_cast<std::size_t>(m)].push_back(p);
        }
    }
}

// A longer pattern, letter by letter from each start.
void SearchLong(const SitePattern& site, const SearchSpan& span, std::vector<LONG>& found) {
    const int length = site.Length();
    StrandTable table(static_cast<std::size_t>(length));
    AddPattern(table, site.forward.c_str(), length, kForward);
    if (!site.reverse.empty())
        AddPattern(table, site.reverse.c_str(), length, kReverse);
    const LONG last = LastStart(span, length);
    for (LONG p = span.start; p <= last; ++p) {
        BYTE strands = table[0][static_cast<BYTE>(span.text[p])];
        for (int j = 1; strands && j < length; ++j)
            strands &= table[static_cast<std::size_t>(j)][static_cast<BYTE>(span.text[p + j])];
        if (strands)
            found.push_back(p);
    }
}

// The positions of each pattern of the group, ascending.
void SearchGroup(const std::vector<SitePattern>& group, const SearchSpan& span, std::vector<std::vector<LONG>>& found) {
    found.assign(group.size(), {});
    if (group.size() == 1 && group[0].Length() > kShiftAndLength)
        SearchLong(group[0], span, found[0]);
    else
        SearchWord(group, span, found);
}

}  // namespace

int MatchSiteBase(char sequenceLetter, char siteLetter) {
    const char* accepted = AcceptedLetters(siteLetter);
    if (!accepted)
        return 0;
    return std::strchr(accepted, sequenceLetter) && sequenceLetter != '\0' ? 0 : 1;
}

bool IsSymmetricSite(const char* site) {
    const std::size_t n = std::strlen(site);
    for (std::size_t i = 0; i < n / 2; ++i)
        if (site[i] != site[n - 1 - i])
            return false;
    return true;
}

RestrictionSearchOutcome SearchRestrictionSites(CRestrictionSitesIOBuffer& buffer,
                                                const RestrictionSearchSteps& steps) {
    RestrictionSearchOutcome outcome;
    CSites* sites = buffer.GetSites();
    const int enzymes = sites ? sites->GetCount() : 0;
    std::vector<LONG> counts(static_cast<std::size_t>(enzymes) + 1, 0);
    if (steps.begin)
        steps.begin(enzymes);

    const char* sequence = buffer.GetSequence();
    const LONG length = sequence ? buffer.m_sequenceLength : 0;
    LONG start = 0;
    LONG end = length - 1;
    if (!buffer.m_entire) {
        start = buffer.m_rangeStart;
        end = buffer.m_rangeEnd;
        if (start > end)
            start = end;
        // Held to the sequence, so no start or end reads outside its letters.
        end = std::clamp<LONG>(end, 0, std::max<LONG>(length - 1, 0));
        start = std::clamp<LONG>(start, 0, end);
    }
    if (length <= 0)
        start = end = 0;
    buffer.m_rangeStart = start;
    buffer.m_rangeEnd = end;

    const bool circular = buffer.m_circular != 0;
    // A circular search reads past the end into the beginning: the letters laid out
    // far enough for the longest pattern, so the scan needs no modulo.
    std::string wrapped;
    if (circular && length > 0) {
        LONG longest = 0;
        for (int i = 0; i < enzymes; ++i)
            longest = std::max<LONG>(longest, sites->GetSite(i));
        wrapped.resize(static_cast<std::size_t>(end + longest));
        for (std::size_t i = 0; i < wrapped.size(); ++i)
            wrapped[i] = sequence[i % static_cast<std::size_t>(length)];
    }
    const char* text = circular ? wrapped.data() : sequence;

    const SearchSpan span{text, length, start, end, circular};
    PositionList& list = buffer.m_positions;
    int k = 0;
    LONG searched = 0;
    std::vector<SitePattern> group;
    std::vector<std::vector<LONG>> found;
    for (int i = 0; i < enzymes && !outcome.capped;) {
        // The next enzymes whose patterns fit one word together, or one long one.
        group.clear();
        int bits = 0;
        for (; i < enzymes; ++i) {
            const int siteLength = sites->GetSite(i);
            if (siteLength == 0) {
                int letters = 0;
                for (const char* c = sites->GetSiteText(i); *c; ++c)
                    letters += (*c >= 'A' && *c <= 'Z');
                if (letters > CSites::kMaxPatternLength && outcome.tooLongSites++ == 0)
                    outcome.firstTooLong = i;
                continue;
            }
            SitePattern site = MakePattern(i, sites->GetPattern(), siteLength);
            if (siteLength > kShiftAndLength) {
                if (group.empty()) {
                    group.push_back(std::move(site));
                    ++i;
                }
                break;
            }
            if (bits + site.Bits() > 64)
                break;
            bits += site.Bits();
            group.push_back(std::move(site));
        }
        if (group.empty())
            break;
        SearchGroup(group, span, found);
        // Written in list order; a full list ends the search at the enzyme that filled it.
        for (std::size_t m = 0; m < group.size() && !outcome.capped; ++m) {
            const int enzyme = group[m].enzyme;
            list[static_cast<std::size_t>(k++)] = kSiteMarker + enzyme;
            LONG recorded = 0;
            for (const LONG p : found[m]) {
                if (k >= kMaxRecordedEntries) {
                    counts[static_cast<std::size_t>(enzyme) + 1] = kCountEndMark;
                    outcome.capped = true;
                    break;
                }
                list[static_cast<std::size_t>(k++)] = p;
                ++recorded;
            }
            counts[static_cast<std::size_t>(enzyme)] = recorded;
            ++searched;
            if (steps.afterEnzyme)
                steps.afterEnzyme();
        }
    }
    list[static_cast<std::size_t>(k)] = kSiteMarker;
    list[static_cast<std::size_t>(k) + 1] = kListEnd;
    buffer.m_entriesUsed = k + 2;
    counts[static_cast<std::size_t>(enzymes)] = kCountEndMark;
    buffer.m_enzymesSearched = searched;
    buffer.m_cutCounts = std::move(counts);
    return outcome;
}
