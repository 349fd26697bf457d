/*
 * Gives the database the search ranges of a document, taken from its search if it has one and
 * otherwise spanning the whole sequence.
 */
#include "database/search_ranges.h"

#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "chemistry/sequence/sequence_data_pool.h"

PrimerSearchRanges GetSearchRanges(CSequenceDoc* doc) {
    PrimerSearchRanges ranges;
    if (doc && doc->GetSearchExpert()) {
        const CSearchExpertBase& search = *doc->GetSearchExpert();
        ranges.m_upperStart = search.m_upperStart;
        ranges.m_upperEnd = search.m_upperEnd;
        ranges.m_lowerStart = search.m_lowerStart;
        ranges.m_lowerEnd = search.m_lowerEnd;
        return ranges;
    }
    const long length = doc && doc->GetPool() ? doc->GetPool()->GetSequenceLength() : 0;
    // Ends are inclusive, so 100 letters give 0 to 99. A missing document or an empty sequence
    // gives 0 to 0.
    ranges.m_upperEnd = ranges.m_lowerEnd = length > 0 ? length - 1 : 0;
    return ranges;
}
