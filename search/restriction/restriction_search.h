#pragma once
// The restriction-site search in nucleic acid: every place in a range of the sequence
// where an enzyme's recognition site (IUPAC codes allowed) lies on either strand,
// linear or circular. No window code: the task that runs it in the Searching dialog
// gives the step that reports progress and honours Stop.
#include <functional>

#include "platform/core/types.h"

class CRestrictionSitesIOBuffer;

// 0 when the sequence letter matches the site letter, 1 when it does not. An
// ambiguity code or U in the sequence matches only a site letter N or X.
int MatchSiteBase(char sequenceLetter, char siteLetter);
// The site text equals its own reversal.
bool IsSymmetricSite(const char* site);

struct RestrictionSearchSteps {
    // Once, with the number of enzymes of the list.
    std::function<void(int enzymes)> begin;
    // After each enzyme searched; may throw to stop the search.
    std::function<void()> afterEnzyme;
};

struct RestrictionSearchOutcome {
    // The list filled up: the enzyme at which it did was the last one searched.
    bool capped = false;
    // Entries whose site has more upper-case letters than a pattern holds (not searched).
    int tooLongSites = 0;
    int firstTooLong = -1;
};

// Searches the buffer's enzyme list over its sequence and writes the range used, the
// position list, the entries used, the number searched and the cut counts. The
// range is held to the sequence; a sequence of no letters searches nothing.
RestrictionSearchOutcome SearchRestrictionSites(CRestrictionSitesIOBuffer& buffer,
                                                const RestrictionSearchSteps& steps = {});
