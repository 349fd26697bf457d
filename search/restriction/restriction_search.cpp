#include "search/restriction/restriction_search.h"

#include <algorithm>
#include <array>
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

RestrictionSearchOutcome SearchRestrictionSites(CRestrictionSitesIOBuffer& buffer, const RestrictionSearchSteps& steps) {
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

    PositionList& list = buffer.m_positions;
    int k = 0;
    LONG searched = 0;
    StrandTable table;
    std::string reverse;
    for (int i = 0; i < enzymes && !outcome.capped; ++i) {
        counts[static_cast<std::size_t>(i)] = 0;
        const int siteLength = sites->GetSite(i);
        if (siteLength == 0) {
            int letters = 0;
            for (const char* c = sites->GetSiteText(i); *c; ++c)
                letters += (*c >= 'A' && *c <= 'Z');
            if (letters > CSites::kMaxPatternLength && outcome.tooLongSites++ == 0)
                outcome.firstTooLong = i;
            continue;
        }
        const char* pattern = sites->GetPattern();
        list[static_cast<std::size_t>(k++)] = kSiteMarker + i;

        table.assign(static_cast<std::size_t>(siteLength), {});
        AddPattern(table, pattern, siteLength, kForward);
        // The other strand unless the site is its own reverse complement: a site that
        // only reads the same backwards (TTATT) still lies differently there.
        reverse.assign(static_cast<std::size_t>(siteLength) + 1, '\0');
        ReverseComplement(pattern, reverse.data(), siteLength, std::strchr(pattern, 'U') != nullptr);
        reverse.resize(static_cast<std::size_t>(siteLength));
        if (reverse != pattern)
            AddPattern(table, reverse.data(), siteLength, kReverse);

        const LONG last = length <= 0 ? start - 1 : circular ? end : end - siteLength + 1;
        LONG found = 0;
        for (LONG p = start; p <= last; ++p) {
            BYTE strands = table[0][static_cast<BYTE>(text[p])];
            for (int j = 1; strands && j < siteLength; ++j)
                strands &= table[static_cast<std::size_t>(j)][static_cast<BYTE>(text[p + j])];
            if (!strands)
                continue;
            if (k >= kMaxRecordedEntries) {
                counts[static_cast<std::size_t>(i) + 1] = kCountEndMark;
                outcome.capped = true;
                break;
            }
            list[static_cast<std::size_t>(k++)] = p;
            ++found;
        }
        counts[static_cast<std::size_t>(i)] = found;
        ++searched;
        if (steps.afterEnzyme)
            steps.afterEnzyme();
    }
    list[static_cast<std::size_t>(k)] = kSiteMarker;
    list[static_cast<std::size_t>(k) + 1] = kListEnd;
    buffer.m_entriesUsed = k + 2;
    counts[static_cast<std::size_t>(enzymes)] = kCountEndMark;
    buffer.m_enzymesSearched = searched;
    buffer.m_cutCounts = std::move(counts);
    return outcome;
}
